target_sources(zymcore PRIVATE
  experiments/experiment_records.cpp
)
