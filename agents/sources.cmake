# The agent catalogue and the agent parameters as data.
target_sources(zymcore PRIVATE
  agents/agent_catalogue.cpp
  agents/agent_parameters.cpp
)
