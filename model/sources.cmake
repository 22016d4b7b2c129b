target_sources(zymcore PRIVATE
  model/region.cpp
  model/random.cpp
  model/infectious_agent.cpp
  model/laboratory.cpp
)
