target_sources(zymcore PRIVATE
  experiments/experiment_records.cpp
)
# The epidemic curve, live and per experiment.
target_sources(zymcore PRIVATE
  experiments/curve_graph.cpp
)
