/*
 * Runs a stored experiment again. replayRefusal checks that the experiment kept its random states,
 * that an agent in the laboratory's catalogue matches its header's name and parameters, and that
 * there is room. replayExperiment then selects that agent. It seeds the generator with the stored
 * population state to build the population with the stored settings, then with the run state to
 * run it. On every path after the states are read, it restores the generator's earlier state.
 */
#include "experiments/experiment_replay.h"

#include <algorithm>

#include "model/experiment_header.h"
#include "model/experiment_store.h"

namespace zym {

namespace {

// The slot of the catalogue's agent (the divider aside) whose name and
// parameters are the ones header h records; 0 when none is.
int agentSlotOf(const Laboratory& lab, const ConstExperimentHeader& h)
{
    // Slots count from 1; agentCount + 1 makes up for the slot skipped right after the built-in
    // agents, and kAgentSlots caps the search.
    const int last = std::min<int>(lab.agentCount + 1, Laboratory::kAgentSlots);
    for (int k = 1; k <= last; ++k) {
        if (k == lab.builtInAgentCount + 1) continue;
        const InfectiousAgent& a = lab.agentTable[size_t(k)];
        const int16_t parameters[ConstExperimentHeader::kParameters] = {
            a.transmissibility, a.propagation, a.contagiousStart, a.contagiousLength, a.infectionDenominator,
            a.vaccinatedInfectionDenominator};
        bool same = true;
        for (int p = 0; p < ConstExperimentHeader::kParameters && same; ++p)
            same = h.parameter(HeaderParameter(p)) == uint16_t(parameters[p]);
        for (int i = 1; i <= ConstExperimentHeader::kNameWords && same; ++i) {
            // Name bytes past nameLength count as zero, like a header name's padding, and each
            // word packs two bytes, low byte first.
            auto byte = [&](int p) { return p < a.nameLength ? uint16_t(a.name[size_t(p)]) : uint16_t(0); };
            same = h.nameWord(i) == uint16_t(byte(2 * i - 2) | byte(2 * i - 1) << 8);
        }
        if (same) return k;
    }
    return 0;
}

}  // namespace

ReplayRefusal replayRefusal(const Laboratory& into, const ExperimentStore& from, int k, int* agentSlot)
{
    if (!replayAt(from, k)) return ReplayRefusal::NoStoredState;
    const int slot = agentSlotOf(into, headerAt(from, experimentStart(from, k)));
    if (slot == 0) return ReplayRefusal::AgentNotInCatalogue;
    if (!hasRoomForExperiment(into)) return ReplayRefusal::NoRoom;
    // agentSlot is written only when nothing refuses.
    if (agentSlot) *agentSlot = slot;
    return ReplayRefusal::None;
}

ReplayRefusal replayExperiment(Laboratory& into, const ExperimentStore& from, int k, const Environment& env,
                               RunHost& host)
{
    int slot = 0;
    if (const ReplayRefusal refusal = replayRefusal(into, from, k, &slot); refusal != ReplayRefusal::None)
        return refusal;
    // Taken before the population changes the store `from` may be.
    const ExperimentReplay replay = *replayAt(from, k);
    const PopulationSettings settings = headerAt(from, experimentStart(from, k)).settings();
    // Saved so the caller's random sequence goes on as if no replay had happened.
    const uint32_t before = env.random.state();

    into.currentAgent = slot;
    env.random.setSeed(replay.populationState);
    if (!generatePopulation(into, env, settings, host)) {
        // A population that fails still gets the generator restored, and the replay is reported as
        // NoRoom.
        env.random.setSeed(before);
        return ReplayRefusal::NoRoom;
    }
    env.random.setSeed(replay.runState);
    runEpidemic(into, env, settings, host);
    env.random.setSeed(before);
    return ReplayRefusal::None;
}

}  // namespace zym
