#include "model/run_rules.h"

#include "model/experiment_header.h"
#include "model/particle_steps.h"

namespace zym {

void RunRules::runStarting(const PopulationSettings& settings, ContactSweep& sweep)
{
    sweep_ = &sweep;

    host_.runStarting();
    lab_.laboratoryModified = true;
    lab_.runActive = true;
    setParticleCount(0);
    lab_.activeInfections = 0;
    writeExperimentHeader(lab_, settings);
    lab_.unvaccinatedThreshold = int16_t(survivalThreshold(agent().infectionDenominator));
    lab_.vaccinatedThreshold = int16_t(survivalThreshold(agent().vaccinatedInfectionDenominator));
    sweep.runStarting();

    const Rect& field = env_.geometry.fieldRect;
    const int h = randomInt(env_.random, field.left + 5, field.right - 5);
    const int v = randomInt(env_.random, field.top + 5, field.bottom - 5);
    emitParticle(sweep, h, v);

    for (int i = 1; i <= lab_.individualCount; ++i) {
        const Individual& ind = lab_.individualTable[size_t(i)];
        ownSteps_[size_t(i)] = hasOwnSteps(ind);
        moveLimit_[size_t(i)] = int16_t(ind.row + 53);
    }
    lab_.runControl.runStarting();
}

void RunRules::runEnded()
{
    lab_.runControl.runEnded();
    lab_.runActive = false;
    host_.runEnded();
}

void RunRules::advanceDay()
{
    ExperimentStore& s = lab_.store;
    lab_.dayNumber = uint16_t(s.liveSlot - s.currentStart);
    const int day = lab_.dayNumber;
    host_.dayRecorded(day);
    const size_t slot = size_t(s.liveSlot) + 1;
    s.particles[slot] = s.particles[slot - 1];
    s.uninfectedUnvaccinated[slot] = s.uninfectedUnvaccinated[slot - 1];
    s.uninfectedVaccinated[slot] = s.uninfectedVaccinated[slot - 1];
    s.liveSlot = int16_t(slot);
    // The header counts every recorded day as it comes, so that the chain of
    // experiments holds at every turn the run gives (a save made then is a
    // whole laboratory).
    currentHeader(s).dayCount() = uint16_t(s.liveSlot - s.currentStart);
    // A day recorded after a save is a change the user would lose on close.
    lab_.laboratoryModified = true;
    host_.showDayNumber(day + 1);
}

void RunRules::startDay()
{
    const int p = particleCount();
    for (int j = 1; j <= p; ++j) lab_.particleTable[size_t(j)].movedToday = false;
    sweep_->dayStarting();
}

// The rules reached through the ContactSweep interface: a sweep of another
// class, and the tests' calls.
template bool RunRules::moveParticle(ContactSweep&, int, int);
template void RunRules::touchIndividual(ContactSweep&, int, int);
template void RunRules::ownSteps(ContactSweep&, int);

}  // namespace zym
