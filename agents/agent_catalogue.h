#pragma once
// The catalogue of infectious agents as data: the four built-in agents, the
// divider record and up to eight user agents in the laboratory's agent
// table, and what selecting, copying, removing and storing an agent does to
// it. The agent pop-up mirrors the table item for item; the shell keeps it
// in step after each operation here.

#include <string>
#include <string_view>
#include <vector>

#include "model/laboratory.h"

namespace zym {

// The record of the first user agent, just after the divider.
inline constexpr int kFirstUserAgent = Laboratory::kBuiltInAgents + 2;

// Whether record a is an agent the user can pick: a built-in agent, or a
// user agent of the catalogue (never the divider, never past the last).
bool isSelectableAgent(const Laboratory& lab, int a);
// Whether record a is a user agent (which alone can be changed or removed).
bool isUserAgent(const Laboratory& lab, int a);
// Whether another user agent fits.
bool canAddAgent(const Laboratory& lab);

// The names of the user agents, records 6 to agentCount + 1, in order.
std::vector<std::string> userAgentNames(const Laboratory& lab);

// The name of a copy of an agent named name: the name without a one-letter
// suffix after a blank, at most 20 characters of it, a blank, and the letter
// after the highest capital suffix (up to the grave accent) that a user agent
// already gives that base. "grippe" gives "grippe B", then "grippe C". A
// one-character name, or two whose first is a blank, keeps every character.
// The result has 2 to 22 characters.
std::string makeCopyName(std::string_view name, const std::vector<std::string>& userNames);

// Appends a copy of the current agent under its copy name and makes it
// current; the laboratory counts as modified. Returns the new record, or 0
// (nothing done) when the catalogue is full or the current agent is none.
int addAgentCopy(Laboratory& lab);

// Removes the current user agent: the records after it move down by one and
// agent 1 becomes current; the laboratory counts as modified. Returns the
// removed record, or 0 (nothing done) when the current agent is built in.
int removeCurrentAgent(Laboratory& lab);

}  // namespace zym
