#pragma once
// The four built-in agents: their stored names (documents, experiment
// headers and the batch tool's --agent keep these), their parameters, and
// the names a person reads in the interface's language.

#include <string>

#include "model/infectious_agent.h"
#include "model/laboratory.h"

namespace zym {

// The stored names, slot 1 first.
inline constexpr const char* kBuiltInAgentNames[Laboratory::kBuiltInAgents] = {"grippe", "variole", "rage", "SIDA"};

// Built-in agent k (1 to 4) as installed in a new laboratory.
InfectiousAgent builtInAgent(int k);

// The name to show for an agent (MacRoman, without its padding): a built-in
// agent's name in the interface's language; any other agent's name as
// stored. An agent counts as built in when both its name and its parameters
// are those of a built-in agent, so a user agent that took a built-in name
// keeps it.
std::string shownAgentName(const InfectiousAgent& agent);

}  // namespace zym
