#include "agents/agent_catalogue.h"

#include <algorithm>

#include "model/built_in_agents.h"

namespace zym {

bool isSelectableAgent(const Laboratory& lab, int a)
{
    return (a >= 1 && a <= Laboratory::kBuiltInAgents) || isUserAgent(lab, a);
}

bool isUserAgent(const Laboratory& lab, int a)
{
    const int last = std::min<int>(lab.agentCount + 1, Laboratory::kAgentSlots);
    return a >= kFirstUserAgent && a <= last;
}

bool canAddAgent(const Laboratory& lab) { return lab.agentCount < Laboratory::kMaxAgents; }

std::vector<std::string> userAgentNames(const Laboratory& lab)
{
    std::vector<std::string> names;
    for (int e = kFirstUserAgent; isUserAgent(lab, e); ++e) names.push_back(lab.agentTable[size_t(e)].nameText());
    return names;
}

std::string makeCopyName(std::string_view name, const std::vector<std::string>& userNames)
{
    constexpr size_t kLongestBase = InfectiousAgent::kNameCapacity - 2;
    std::string base(name);
    const size_t length = base.size();
    // A one-letter suffix after a blank is dropped, unless nothing but a
    // blank would be left of the name.
    if (length >= 2 && base[length - 2] == ' ' && !(length == 2 && base[0] == ' ')) base.resize(length - 2);
    if (base.size() > kLongestBase) base.resize(kLongestBase);

    // The highest suffix in use for this base, from A (none) to the grave accent.
    unsigned char highest = 'A';
    for (const std::string& s : userNames) {
        if (s.size() != base.size() + 2 || s.compare(0, base.size(), base) != 0) continue;
        const auto c = static_cast<unsigned char>(s.back());
        if (c > highest && c <= '`') highest = c;
    }
    return base + ' ' + char(highest + 1);
}

int addAgentCopy(Laboratory& lab)
{
    if (!canAddAgent(lab) || !isSelectableAgent(lab, lab.currentAgent)) return 0;
    const InfectiousAgent original = lab.selectedAgent();
    // A copy of a built-in agent is named after the name the person reads.
    const std::string base = !isUserAgent(lab, lab.currentAgent) ? shownAgentName(original) : original.nameText();
    const std::string newName = makeCopyName(base, userAgentNames(lab));
    lab.agentCount = uint16_t(lab.agentCount + 1);
    lab.currentAgent = lab.agentCount + 1;
    InfectiousAgent& copy = lab.selectedAgent();
    copy = original;
    // The copy's name replaces the original's bytes, padding included.
    copy.setName(newName);
    lab.laboratoryModified = true;
    return lab.currentAgent;
}

int removeCurrentAgent(Laboratory& lab)
{
    const int removed = lab.currentAgent;
    if (!isUserAgent(lab, removed)) return 0;
    // Record agentCount + 1 keeps its old content, outside the catalogue.
    for (int e = removed; e <= lab.agentCount; ++e) lab.agentTable[size_t(e)] = lab.agentTable[size_t(e + 1)];
    lab.agentCount = uint16_t(lab.agentCount - 1);
    lab.laboratoryModified = true;
    lab.currentAgent = 1;
    return removed;
}

}  // namespace zym
