#include "model/run_rules.h"

#include <algorithm>
#include <vector>

#include "model/experiment_header.h"
#include "model/experiment_store.h"
#include "model/particle_steps.h"

namespace zym {

void RunRules::runStarting(const PopulationSettings& settings, ContactSweep& sweep)
{
    sweep_ = &sweep;
    draws_ = host_.draws();

    host_.runStarting();
    lab_.laboratoryModified = true;
    lab_.runActive = true;
    noteReplayAtStart();
    setParticleCount(0);
    lab_.activeInfections = 0;
    writeExperimentHeader(lab_, settings);
    lab_.unvaccinatedThreshold = int16_t(survivalThreshold(agent().infectionDenominator));
    lab_.vaccinatedThreshold = int16_t(survivalThreshold(agent().vaccinatedInfectionDenominator));
    sweep.runStarting();
    particleField_ = ParticleField::of(env_.geometry.fieldRegion);
    propagation_ = agent().propagation;

    introduction_ = std::max<int>(settings.introduction, 0);
    introducedPending_ = 0;
    if (introduction_ == 0) {
        // One particle released at a random point of the field.
        const Rect& field = env_.geometry.fieldRect;
        const int h = randomInt(env_.random, field.left + 5, field.right - 5);
        const int v = randomInt(env_.random, field.top + 5, field.bottom - 5);
        emitParticle(sweep, h, v);
    } else {
        introducedPending_ = introduceInfections(introduction_);
    }
    lab_.introducedInfections = int16_t(introducedPending_);

    for (int i = 1; i <= lab_.individualCount; ++i) {
        const Individual& ind = lab_.individualTable[size_t(i)];
        ownSteps_[size_t(i)] = hasOwnSteps(ind);
        moveLimit_[size_t(i)] = int16_t(ind.row + 53);
    }
    // Limits grow with the index (rows do), but the table holds either way.
    const int n = lab_.individualCount;
    int lowest = 0, highest = -1;
    for (int i = 1; i <= n; ++i) {
        lowest = i == 1 ? moveLimit_[1] : std::min<int>(lowest, moveLimit_[size_t(i)]);
        highest = std::max<int>(highest, moveLimit_[size_t(i)]);
    }
    lowestLimit_ = lowest;
    firstAtLimit_.assign(size_t(std::max(0, highest - lowest + 1)), int16_t(n + 1));
    for (int i = n; i >= 1; --i) firstAtLimit_[size_t(moveLimit_[size_t(i)] - lowest)] = int16_t(i);
    for (size_t k = firstAtLimit_.size(); k-- > 1;)
        firstAtLimit_[k - 1] = std::min(firstAtLimit_[k - 1], firstAtLimit_[k]);
    lab_.runControl.runStarting();
    // A run that goes on from another may start with contagious individuals.
    contagiousNow_ = 0;
    for (int i = 1; i <= n; ++i) contagiousNow_ += lab_.individualTable[size_t(i)].contagiousLeft > 0;
    recordContagiousToday();
}

bool RunRules::particleMeetsField(int top, int left) const
{
    return env_.geometry.fieldRegion.intersects(Rect{top, left, top + 6, left + 6});
}

void RunRules::recordContagiousToday() { recordContagious(lab_.store, contagiousNow_); }

int RunRules::introduceInfections(int k)
{
    // The candidates in table order; a partial shuffle draws k of them, one
    // draw each, and takes them all (without a draw) when k leaves no choice.
    std::vector<int> candidates;
    for (int i = 1; i <= lab_.individualCount; ++i) {
        const Individual& ind = lab_.individualTable[size_t(i)];
        if (!ind.infected && !ind.vaccinated) candidates.push_back(i);
    }
    const int n = int(candidates.size());
    const int chosen = std::min(k, n);
    if (chosen < n)
        for (int c = 0; c < chosen; ++c)
            std::swap(candidates[size_t(c)], candidates[size_t(randomInt(env_.random, c, n - 1))]);
    const InfectiousAgent& a = agent();
    for (int c = 0; c < chosen; ++c) {
        // Infected as a touch infects: latent from day 0, then the agent's periods.
        Individual& ind = lab_.individualTable[size_t(candidates[size_t(c)])];
        ind.needsRepaint = true;
        ind.infected = true;
        ind.latencyLeft = a.contagiousStart;
        ind.emissionBudget = a.transmissibility;
        lab_.activeInfections = int16_t(lab_.activeInfections + 1);
    }
    return chosen;
}

bool RunRules::infectionPending() const
{
    for (int i = 1; i <= lab_.individualCount; ++i) {
        const HealthState state = healthState(lab_.individualTable[size_t(i)]);
        if (state == HealthState::Latent || state == HealthState::Contagious) return true;
    }
    return false;
}

void RunRules::noteReplayAtStart()
{
    // Only a first run on a population generated with its state recorded
    // can be run again; a run that goes on from the days of another cannot.
    ExperimentStore& s = lab_.store;
    const int k = experimentPosition(s, s.currentStart);
    ExperimentReplay replay = size_t(k) >= 1 && size_t(k) <= s.replays.size() ? s.replays[size_t(k - 1)]
                                                                               : ExperimentReplay{};
    if (s.liveSlot == s.currentStart && replay.populationState != 0 && replay.runState == 0)
        replay.runState = env_.random.state();
    else
        replay = {};
    setReplay(s, k, replay);
}

void RunRules::runEnded()
{
    // A run stopped early is not what its states give again.
    ExperimentStore& s = lab_.store;
    const int k = experimentPosition(s, s.currentStart);
    if (size_t(k) >= 1 && size_t(k) <= s.replays.size()) {
        ExperimentReplay replay = s.replays[size_t(k - 1)];
        replay.dayCount = currentHeader(s).dayCount();
        setReplay(s, k, lab_.runControl.stopRequested() ? ExperimentReplay{} : replay);
    }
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
    // The individuals a run infects at its start are counted from its first
    // day on: its day-0 slot keeps the whole population, which is what the
    // summaries, the graph and the exports take the population from.
    if (introducedPending_ > 0) {
        uint16_t& uninfected = s.uninfectedUnvaccinated[slot];
        uninfected = uint16_t(uninfected - std::min<int>(uninfected, introducedPending_));
        introducedPending_ = 0;
    }
    s.liveSlot = int16_t(slot);
    // The header counts every recorded day as it comes, so that the chain of
    // experiments holds at every turn the run gives (a save made then is a
    // whole laboratory).
    currentHeader(s).dayCount() = uint16_t(s.liveSlot - s.currentStart);
    // A day recorded after a save is a change the user would lose on close.
    lab_.laboratoryModified = true;
    host_.showDayNumber(day + 1);
}

void RunRules::startDay(bool resetMoved)
{
    const int p = particleCount();
    if (resetMoved)
        for (int j = 1; j <= p; ++j) lab_.particleTable[size_t(j)].movedToday = false;
    sweep_->dayStarting();
}

// The rules reached through the ContactSweep interface: a sweep of another
// class, and the tests' calls.
template bool RunRules::moveParticle(ContactSweep&, int, int);
template void RunRules::touchIndividual(ContactSweep&, int, int);
template void RunRules::ownSteps(ContactSweep&, int);

}  // namespace zym
