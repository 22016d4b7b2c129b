target_sources(zymcore PRIVATE
  experiments/experiment_records.cpp
)
# The epidemic curve, live and per experiment.
target_sources(zymcore PRIVATE
  experiments/curve_graph.cpp
)
# Averaging experiments run alike.
target_sources(zymcore PRIVATE
  experiments/averaging.cpp
)
# Day series as comma-separated values.
target_sources(zymcore PRIVATE
  experiments/experiment_csv.cpp
)
