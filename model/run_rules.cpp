#include "model/run_rules.h"

#include <algorithm>
#include <array>

#include "model/experiment_header.h"

namespace zym {

namespace {

// Starting directions of a particle, cosine and sine; vertical grows downwards.
constexpr double kDirections[6][2] = {
    {0.0, 0.0}, {0.309, 0.951}, {-0.809, 0.588}, {-0.809, -0.588}, {0.309, -0.951}, {1.0, 0.0},
};

// A move turns a particle by s = k / 100 for a drawn k in -10..10, scaled
// by c = 1 - s^2 / 2; the 21 pairs are worked out once, by the same
// operations.
struct Turn {
    double s, c;
};
struct TurnTable {
    std::array<Turn, 21> byDraw;
    TurnTable()
    {
        for (int k = -10; k <= 10; ++k) {
            const double s = k / 100.0;
            byDraw[size_t(k + 10)] = {s, 1 - s * s / 2};
        }
    }
};
const TurnTable kTurns;

}  // namespace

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
    emitParticle(h, v);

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

void RunRules::ownSteps(int i)
{
    Individual& ind = lab_.individualTable[size_t(i)];
    const InfectiousAgent& a = agent();
    const Rect& field = env_.geometry.fieldRect;

    if (ind.mobile) {
        int d = int(roundHalfAway(ind.dx));
        if (ind.x > field.right - ind.dx - 15) {
            d = int(roundHalfAway(field.left - ind.x));
            ind.x = field.left;
        } else if (ind.x < field.left - ind.dx) {
            d = int(roundHalfAway(field.right - 15 - ind.x));
            ind.x = field.right - 15;
        } else {
            ind.x += ind.dx;
        }
        host_.eraseIndividual(i);
        ind.bodyRegion.offset(d, 0);
        ind.outlineRegion.offset(d, 0);
        ind.contactRegion.offset(d, 0);
        sweep_->figureMoved(i);
    }

    if (ind.infected && ind.latencyLeft >= 0) {
        if (ind.latencyLeft == 0) ind.contagiousLeft = a.contagiousLength;
        ind.latencyLeft = int16_t(ind.latencyLeft - 1);
    }

    if (ind.contagiousLeft > 0) {
        const int r = randomInt(env_.random, 1, 4 * ind.contagiousLeft);
        if (ind.emissionBudget >= r) {
            ind.emissionBudget = int16_t(ind.emissionBudget - 4);
            emitParticle(ind.x, ind.row);
        }
        ind.contagiousLeft = int16_t(ind.contagiousLeft - 1);
        if (ind.contagiousLeft == 0) lab_.activeInfections = int16_t(lab_.activeInfections - 1);
    }
    ownSteps_[size_t(i)] = hasOwnSteps(ind);
}

void RunRules::emitParticle(double x, double y)
{
    const int p = particleCount();
    if (p >= Laboratory::kMaxParticles) return;
    setParticleCount(p + 1);
    host_.showParticleCount();
    Particle& particle = lab_.particleTable[size_t(p + 1)];
    particle.bounds = Rect{int(roundHalfAway(y + 16)), int(roundHalfAway(x)), int(roundHalfAway(y + 16)) + 12,
                           int(roundHalfAway(x)) + 12};
    const int k = randomInt(env_.random, 1, 5);
    particle.dx = 5 * kDirections[k][0];
    particle.dy = 5 * kDirections[k][1];
    particle.x = x;
    particle.y = y + 16;
    particle.distance = 0;
    // A particle emitted during a day starts moving the next day.
    particle.movedToday = true;
    sweep_->particleEmitted(p + 1, centreOf(particle));
}

void RunRules::removeParticle(int j)
{
    const int p = particleCount();
    sweep_->particleRemoving(j, p);
    if (j < p) lab_.particleTable[size_t(j)] = lab_.particleTable[size_t(p)];
    setParticleCount(p - 1);
    host_.showParticleCount();
}

bool RunRules::moveParticle(int j, int limit)
{
    Particle& p = lab_.particleTable[size_t(j)];
    if (p.y > limit) return false;
    if (!lab_.runControl.hideParticles()) {
        // The 6 x 6 oval at the particle's rounded position; its top-left
        // corner is already the bounds' (set at emission or the last move).
        p.bounds.bottom = p.bounds.top + 6;
        p.bounds.right = p.bounds.left + 6;
        host_.eraseParticle(j);
    }
    const Turn& turn = kTurns.byDraw[size_t(randomInt(env_.random, -10, 10) + 10)];
    const double s = turn.s, c = turn.c;
    const double dx = (p.dx - s * p.dy) * c;
    const double dy = (s * p.dx + p.dy) * c;
    p.dx = dx;
    p.dy = dy;
    p.x += dx;
    p.y += dy;
    p.distance = int16_t(p.distance + 5);
    p.movedToday = true;
    const int left = int(roundHalfAway(p.x)), top = int(roundHalfAway(p.y));
    p.bounds = Rect{top, left, top + 6, left + 6};
    if (!env_.geometry.fieldRegion.intersects(p.bounds) || p.distance >= agent().propagation) {
        removeParticle(j);
    } else {
        sweep_->particleLanded(j, {left + 3, top + 3});
        if (!lab_.runControl.hideParticles()) host_.drawParticle(j);
    }
    return true;
}

void RunRules::touchIndividual(int i, int j)
{
    Individual& ind = lab_.individualTable[size_t(i)];
    ind.needsRepaint = true;
    if (ind.infected) return;
    const int threshold = ind.vaccinated ? lab_.vaccinatedThreshold : lab_.unvaccinatedThreshold;
    if (randomInt(env_.random, 1, 1000) <= threshold) return;
    const InfectiousAgent& a = agent();
    ind.infected = true;
    ownSteps_[size_t(i)] = true;
    ind.latencyLeft = a.contagiousStart;
    ind.emissionBudget = a.transmissibility;
    ExperimentStore& s = lab_.store;
    uint16_t& uninfected = ind.vaccinated ? s.uninfectedVaccinated[size_t(s.liveSlot)]
                                          : s.uninfectedUnvaccinated[size_t(s.liveSlot)];
    if (uninfected > 0) --uninfected;
    lab_.activeInfections = int16_t(lab_.activeInfections + 1);
    if (!lab_.runControl.hideParticles()) host_.eraseParticle(j);
    removeParticle(j);
}

}  // namespace zym
