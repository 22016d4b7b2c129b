#pragma once
// The parts of the run's rules that tell the sweep of what they change: an
// individual's own steps, and a particle emitted, moved, touching an
// individual and removed. They are made for each sweep class where that
// class is known, so that the sweep's bookkeeping is called directly, most
// of it inlined, on the path every particle move takes.

#include <array>

#include "model/run_rules.h"

namespace zym {

namespace particle_steps {

// Starting directions of a particle, cosine and sine; vertical grows downwards.
inline constexpr double kDirections[6][2] = {
    {0.0, 0.0}, {0.309, 0.951}, {-0.809, 0.588}, {-0.809, -0.588}, {0.309, -0.951}, {1.0, 0.0},
};

// A move turns a particle by s = k / 100 for a drawn k in -10..10, scaled
// by c = 1 - s^2 / 2; the 21 pairs are worked out once, by the same
// operations (each correctly rounded, at compile time as at run time).
struct Turn {
    double s, c;
};
constexpr std::array<Turn, 21> turnTable()
{
    std::array<Turn, 21> byDraw{};
    for (int k = -10; k <= 10; ++k) {
        const double s = k / 100.0;
        byDraw[size_t(k + 10)] = {s, 1 - s * s / 2};
    }
    return byDraw;
}
inline constexpr std::array<Turn, 21> kTurns = turnTable();

}  // namespace particle_steps

template <class Sweep>
void RunRules::ownSteps(Sweep& sweep, int i)
{
    Individual& ind = lab_.individualTable[size_t(i)];
    const InfectiousAgent& a = agent();
    const Rect& field = env_.geometry.fieldRect;

    if (ind.mobile) {
        int d = roundHalfAwayInRange(ind.dx);
        if (ind.x > field.right - ind.dx - 15) {
            d = roundHalfAwayInRange(field.left - ind.x);
            ind.x = field.left;
        } else if (ind.x < field.left - ind.dx) {
            d = roundHalfAwayInRange(field.right - 15 - ind.x);
            ind.x = field.right - 15;
        } else {
            ind.x += ind.dx;
        }
        if (draws_) {
            host_.eraseIndividual(i);
            ind.bodyRegion.offset(d, 0);
            ind.outlineRegion.offset(d, 0);
        }
        ind.contactRegion.offset(d, 0);
        sweep.figureMoved(i);
    }

    if (ind.infected && ind.latencyLeft >= 0) {
        if (ind.latencyLeft == 0) {
            contagiousNow_ -= ind.contagiousLeft > 0;
            ind.contagiousLeft = a.contagiousLength;
            contagiousNow_ += ind.contagiousLeft > 0;
        }
        ind.latencyLeft = int16_t(ind.latencyLeft - 1);
    }

    if (ind.contagiousLeft > 0) {
        const int r = randomInt(env_.random, 1, 4 * ind.contagiousLeft);
        if (ind.emissionBudget >= r) {
            ind.emissionBudget = int16_t(ind.emissionBudget - 4);
            emitParticle(sweep, ind.x, ind.row);
        }
        ind.contagiousLeft = int16_t(ind.contagiousLeft - 1);
        if (ind.contagiousLeft == 0) {
            lab_.activeInfections = int16_t(lab_.activeInfections - 1);
            --contagiousNow_;
        }
    }
    ownSteps_[size_t(i)] = hasOwnSteps(ind);
}

template <class Sweep>
void RunRules::emitParticle(Sweep& sweep, double x, double y)
{
    using particle_steps::kDirections;
    const int p = particleCount();
    if (p >= Laboratory::kMaxParticles) return;
    setParticleCount(p + 1);
    if (draws_) host_.showParticleCount();
    Particle& particle = lab_.particleTable[size_t(p + 1)];
    const int top = roundHalfAwayInRange(y + 16), left = roundHalfAwayInRange(x);
    particle.bounds = Rect{top, left, top + 12, left + 12};
    const int k = randomIntIn<1, 5>(env_.random);
    particle.dx = 5 * kDirections[k][0];
    particle.dy = 5 * kDirections[k][1];
    particle.x = x;
    particle.y = y + 16;
    particle.distance = 0;
    // A particle emitted during a day starts moving the next day.
    particle.movedToday = true;
    sweep.particleEmitted(p + 1, centreOf(particle));
}

template <class Sweep>
void RunRules::removeParticle(Sweep& sweep, int j)
{
    const int p = particleCount();
    sweep.particleRemoving(j, p);
    if (j < p) lab_.particleTable[size_t(j)] = lab_.particleTable[size_t(p)];
    setParticleCount(p - 1);
    if (draws_) host_.showParticleCount();
}

template <class Sweep>
bool RunRules::moveParticle(Sweep& sweep, int j, int limit)
{
    Particle& p = lab_.particleTable[size_t(j)];
    if (p.y > limit) return false;
    const bool shown = draws_ && !lab_.runControl.hideParticles();
    if (shown) {
        // The 6 x 6 oval at the particle's rounded position; its top-left
        // corner is already the bounds' (set at emission or the last move).
        p.bounds.bottom = p.bounds.top + 6;
        p.bounds.right = p.bounds.left + 6;
        host_.eraseParticle(j);
    }
    const particle_steps::Turn& turn = particle_steps::kTurns[size_t(randomIntIn<-10, 10>(env_.random) + 10)];
    const double s = turn.s, c = turn.c;
    const double dx = (p.dx - s * p.dy) * c;
    const double dy = (s * p.dx + p.dy) * c;
    p.dx = dx;
    p.dy = dy;
    p.x += dx;
    p.y += dy;
    p.distance = int16_t(p.distance + 5);
    p.movedToday = true;
    const int left = roundHalfAwayInRange(p.x), top = roundHalfAwayInRange(p.y);
    if (draws_) p.bounds = Rect{top, left, top + 6, left + 6};
    const bool inField = particleField_.rectangle ? particleField_.meets(top, left) : particleMeetsField(top, left);
    // One branch for both ends of a particle's flight.
    if (!(inField & (p.distance < propagation_))) {
        removeParticle(sweep, j);
    } else {
        sweep.particleLanded(j, {left + 3, top + 3});
        if (shown) host_.drawParticle(j);
    }
    return true;
}

template <class Sweep>
void RunRules::touchIndividual(Sweep& sweep, int i, int j)
{
    Individual& ind = lab_.individualTable[size_t(i)];
    ind.needsRepaint = true;
    if (ind.infected) return;
    const int threshold = ind.vaccinated ? lab_.vaccinatedThreshold : lab_.unvaccinatedThreshold;
    if (randomIntIn<1, 1000>(env_.random) <= threshold) return;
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
    if (draws_ && !lab_.runControl.hideParticles()) host_.eraseParticle(j);
    removeParticle(sweep, j);
}

}  // namespace zym
