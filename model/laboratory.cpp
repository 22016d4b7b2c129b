#include "model/laboratory.h"

namespace zym {

void installBuiltInAgents(Laboratory& lab)
{
    lab.agentTable[1] = makeBuiltInAgent("grippe", 40, 50, 0, 15, 5, 25);
    lab.agentTable[2] = makeBuiltInAgent("variole", 12, 150, 0, 15, 5, 100);
    lab.agentTable[3] = makeBuiltInAgent("rage", 27, 40, 45, 45, 5, 25);
    lab.agentTable[4] = makeBuiltInAgent("SIDA", 8, 50, 120, 90, 2, 10);
    lab.agentTable[5] = makeBuiltInAgent("~", 0, 0, 0, 0, 0, 0);
    lab.agentCount = 4;
    lab.builtInAgentCount = 4;
    lab.currentAgent = 1;
}

void writeExperimentHeader(Laboratory& lab, const PopulationSettings& settings)
{
    ExperimentStore& s = lab.store;
    const int e = s.currentStart;
    if (e < ExperimentStore::kHeaderSlots || e > ExperimentStore::kLastSlot) return;
    auto at = [e](ExperimentStore::Series& series, int back) -> uint16_t& { return series[size_t(e - back)]; };

    const bool haveAgent = lab.currentAgent >= 1 && lab.currentAgent <= Laboratory::kAgentSlots;
    InfectiousAgent none;
    InfectiousAgent& a = haveAgent ? lab.agentTable[size_t(lab.currentAgent)] : none;

    const int16_t parameters[6] = {a.transmissibility, a.propagation, a.contagiousStart, a.contagiousLength,
                                   a.infectionDenominator, a.vaccinatedInfectionDenominator};
    for (int k = 0; k < 6; ++k) at(s.particles, 9 - k) = uint16_t(haveAgent ? parameters[k] : 0);
    at(s.particles, 3) = 0;
    at(s.particles, 2) = 0;
    at(s.particles, 1) = uint16_t(s.liveSlot - e);

    if (haveAgent)
        for (int p = a.nameLength; p < InfectiousAgent::kNameCapacity; ++p) a.name[size_t(p)] = 0;
    for (int i = 1; i <= 11; ++i) {
        const uint16_t lo = haveAgent ? a.name[size_t(2 * i - 2)] : 0;
        const uint16_t hi = haveAgent ? a.name[size_t(2 * i - 1)] : 0;
        at(s.uninfectedUnvaccinated, i) = uint16_t(lo | hi << 8);
    }

    at(s.uninfectedVaccinated, 3) = uint16_t(settings.density);
    at(s.uninfectedVaccinated, 2) = uint16_t(settings.coverage);
    at(s.uninfectedVaccinated, 1) = uint16_t(settings.mobility);
}

void resetLaboratory(Laboratory& lab, const PopulationSettings& settings, ResetHost* host)
{
    ExperimentStore& s = lab.store;
    s.particles[1] = 100;
    s.particles[10] = 0;
    s.uninfectedVaccinated[7] = 1;

    s.currentStart = ExperimentStore::kFirstStart;
    s.liveSlot = ExperimentStore::kFirstStart;
    s.experimentCount = 1;
    s.lastExperimentNumber = 1;

    lab.hideParticles = false;
    lab.graphViewActive = false;
    lab.runActive = false;
    lab.populationDiscarded = true;

    writeExperimentHeader(lab, settings);
    lab.individualCount = 0;
    installBuiltInAgents(lab);
    if (host) host->builtInAgentsInstalled();
    lab.laboratoryModified = false;
    if (host) host->resetFinished();
}

}  // namespace zym
