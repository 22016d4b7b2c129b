/*
 * Brings a laboratory to a starting state: built-in agents installed, the current experiment's
 * header filled from the selected agent and the population settings, and the store cut back to one
 * empty experiment. resetLaboratory sets currentStart and liveSlot to the first start before
 * writeExperimentHeader reads them, so the day count it writes is 0. The host is told when the
 * agents are in and, after laboratoryModified is cleared, when the reset is done.
 */
#include "model/laboratory.h"

#include <algorithm>

#include "model/built_in_agents.h"
#include "model/experiment_header.h"

namespace zym {

void installBuiltInAgents(Laboratory& lab)
{
    for (int k = 1; k <= Laboratory::kBuiltInAgents; ++k) lab.agentTable[size_t(k)] = builtInAgent(k);
    // The divider sits in slot 5 with zero parameters and is not counted in agentCount, so the
    // highest used slot is agentCount + 1.
    lab.agentTable[5] = makeBuiltInAgent("~", 0, 0, 0, 0, 0, 0);
    lab.agentCount = 4;
    lab.builtInAgentCount = 4;
    lab.currentAgent = 1;
}

void writeExperimentHeader(Laboratory& lab, const PopulationSettings& settings)
{
    const ExperimentHeader h = currentHeader(lab.store);
    // When currentHeader reports no valid header, nothing is written.
    if (!h.valid()) return;

    // An agent index outside 1..13 (0 before the first reset) writes zeros; none only gives the
    // reference something to bind to.
    const bool haveAgent = lab.currentAgent >= 1 && lab.currentAgent <= Laboratory::kAgentSlots;
    InfectiousAgent none;
    InfectiousAgent& a = haveAgent ? lab.agentTable[size_t(lab.currentAgent)] : none;

    const int16_t parameters[6] = {a.transmissibility, a.propagation, a.contagiousStart, a.contagiousLength,
                                   a.infectionDenominator, a.vaccinatedInfectionDenominator};
    for (int k = 0; k < 6; ++k) h.parameter(HeaderParameter(k)) = uint16_t(haveAgent ? parameters[k] : 0);
    // A negative introduction is stored as 0.
    h.introduction() = uint16_t(std::max<int16_t>(settings.introduction, 0));
    h.spare() = 0;
    // Days recorded so far: liveSlot 11 with start 11 gives 0.
    h.dayCount() = uint16_t(lab.store.liveSlot - h.start());

    // This changes the selected agent itself: its name bytes after the length become 0.
    if (haveAgent)
        for (int p = a.nameLength; p < InfectiousAgent::kNameCapacity; ++p) a.name[size_t(p)] = 0;
    for (int i = 1; i <= ExperimentHeader::kNameWords; ++i) {
        // Each word packs two name bytes, the first in the low byte: "Ab" gives word 1 = 0x41 |
        // 0x62 << 8 = 0x6241.
        const uint16_t lo = haveAgent ? a.name[size_t(2 * i - 2)] : 0;
        const uint16_t hi = haveAgent ? a.name[size_t(2 * i - 1)] : 0;
        h.nameWord(i) = uint16_t(lo | hi << 8);
    }

    h.density() = uint16_t(settings.density);
    h.coverage() = uint16_t(settings.coverage);
    h.mobility() = uint16_t(settings.mobility);
}

void resetLaboratory(Laboratory& lab, const PopulationSettings& settings, ResetHost* host)
{
    ExperimentStore& s = lab.store;
    const ExperimentHeader first = headerAt(s, ExperimentStore::kFirstStart);
    // The first experiment's header gets scroll 100, no day and number 1.
    first.scroll() = 100;
    first.dayCount() = 0;
    first.number() = 1;

    s.currentStart = ExperimentStore::kFirstStart;
    s.liveSlot = ExperimentStore::kFirstStart;
    s.experimentCount = 1;
    s.lastExperimentNumber = 1;
    s.spreads.clear();
    s.comments.clear();
    s.replays.clear();
    lab.introductionChoice = std::max<int16_t>(settings.introduction, 0);
    s.comparedPositions.clear();
    s.comparisonTitle.clear();
    s.finalDays.clear();
    s.contagious.clear();

    lab.runControl.showParticles();
    lab.graphViewActive = false;
    lab.runActive = false;
    lab.populationDiscarded = true;

    // Written before installBuiltInAgents, so the header takes the agent selected before the
    // reset; on the first reset currentAgent is 0 and the parameters are zero.
    writeExperimentHeader(lab, settings);
    lab.individualCount = 0;
    installBuiltInAgents(lab);
    if (host) host->builtInAgentsInstalled();
    // Cleared after every write of the reset, so the fresh laboratory reads as unmodified.
    lab.laboratoryModified = false;
    if (host) host->resetFinished();
}

}  // namespace zym
