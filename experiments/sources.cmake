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
# What an experiment amounts to, and the spread of an average.
target_sources(zymcore PRIVATE
  experiments/experiment_summary.cpp
  experiments/experiment_statistics.cpp
)
# Day series as comma-separated values.
target_sources(zymcore PRIVATE
  experiments/experiment_csv.cpp
)
# What a run can be varied by, and the columns of the CSVs, for the tools.
target_sources(zymcore PRIVATE
  experiments/run_settings.cpp
)
# Experiments compared on one graph.
target_sources(zymcore PRIVATE
  experiments/experiment_comparison.cpp
  experiments/comparison_graph.cpp
)
# The same epidemic again and again, merged as it goes.
target_sources(zymcore PRIVATE
  experiments/repeated_runs.cpp
)
# An experiment run again from the random states it kept.
target_sources(zymcore PRIVATE
  experiments/experiment_replay.cpp
)
# The laboratories that come with the program.
target_sources(zymcore PRIVATE
  experiments/example_laboratories.cpp
)
