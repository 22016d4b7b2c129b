/*
 * Builds the built-in agents from fixed parameters and picks the name shown for any agent: its
 * stored name without padding, swapped for the translated name only when that name and every
 * compared parameter match the built-in agent of the same name.
 */
#include "model/built_in_agents.h"

#include "model/ui_text.h"

namespace zym {
namespace {

// The name is compared separately by the caller; this checks only the numeric parameters.
bool sameParameters(const InfectiousAgent& a, const InfectiousAgent& b)
{
    return a.transmissibility == b.transmissibility && a.propagation == b.propagation &&
           a.contagiousStart == b.contagiousStart && a.contagiousLength == b.contagiousLength &&
           a.infectionDenominator == b.infectionDenominator &&
           a.vaccinatedInfectionDenominator == b.vaccinatedInfectionDenominator;
}

// The name without the zero bytes and blanks that pad it.
std::string withoutPadding(const std::string& name)
{
    // With no zero byte, find gives npos and substr keeps the whole name; "rage\0\0" and "rage  "
    // both become "rage".
    std::string text = name.substr(0, name.find('\0'));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Written out one by one, so that the translation tools find each name.
std::string translatedBuiltInName(int k)
{
    switch (k) {
    case 1: return uiText("Agent", "grippe");
    case 2: return uiText("Agent", "variole");
    case 3: return uiText("Agent", "rage");
    case 4: return uiText("Agent", "SIDA");
    default: return {};
    }
}

}  // namespace

InfectiousAgent builtInAgent(int k)
{
    switch (k) {
    case 1: return makeBuiltInAgent(kBuiltInAgentNames[0], 40, 50, 0, 15, 5, 25);
    case 2: return makeBuiltInAgent(kBuiltInAgentNames[1], 12, 150, 0, 15, 5, 100);
    case 3: return makeBuiltInAgent(kBuiltInAgentNames[2], 27, 40, 45, 45, 5, 25);
    case 4: return makeBuiltInAgent(kBuiltInAgentNames[3], 8, 50, 120, 90, 2, 10);
    default: return {};
    }
}

std::string shownAgentName(const InfectiousAgent& agent)
{
    const std::string name = withoutPadding(agent.nameText());
    // Names are indexed from 0 while agents count from 1, hence k - 1; a matching name alone is
    // not enough.
    for (int k = 1; k <= Laboratory::kBuiltInAgents; ++k)
        if (name == kBuiltInAgentNames[k - 1] && sameParameters(agent, builtInAgent(k))) return translatedBuiltInName(k);
    return name;
}

}  // namespace zym
