#pragma once
// The rules of an epidemic run: the days, each individual's step, and what
// happens to a particle when it is emitted, moves, touches an individual or
// is removed. A contact sweep (contact_sweep.h) decides which touches and
// moves an individual's step makes; these rules make them.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "model/contact_sweep.h"
#include "model/epidemic.h"

namespace zym {

class StraightforwardSweep;
class AcceleratedSweep;

// Where a moved particle's 6 x 6 bounds meet a field that is a rectangle:
// tops from top for rows, lefts from left for columns, both tested at once
// as unsigned differences. A field of another shape is asked as a region.
struct ParticleField {
    bool rectangle = false;
    int top = 0, left = 0;
    unsigned rows = 0, columns = 0;

    static ParticleField of(const Region& field)
    {
        if (!field.isRectangle()) return {};
        // From 5 above or left of the field to its last row or column.
        const Rect& b = field.bounds();
        return {true, b.top - 5, b.left - 5, unsigned(b.height() + 5), unsigned(b.width() + 5)};
    }
    bool meets(int particleTop, int particleLeft) const
    {
        return (unsigned(particleTop - top) < rows) & (unsigned(particleLeft - left) < columns);
    }
};

class RunRules {
public:
    // The laboratory, environment and host must outlive the rules.
    RunRules(Laboratory& lab, const Environment& env, RunHost& host) : lab_(lab), env_(env), host_(host) {}

    // The whole run, the sweep choosing the touches and moves, until a stop
    // rule ends it; a day is appended to the current experiment each pass.
    // With a sweep of a known class the day's loop calls it directly (the
    // loop is in epidemic_run.cpp, with the choice of the sweep).
    void run(const PopulationSettings& settings, ContactSweep& sweep) { runWith(settings, sweep); }
    void run(const PopulationSettings& settings, StraightforwardSweep& sweep) { runWith(settings, sweep); }
    void run(const PopulationSettings& settings, AcceleratedSweep& sweep) { runWith(settings, sweep); }

    // Bytes past the last individual in the day's loop's tables of marks by
    // individual (own steps, notes to read), which it reads eight at a time.
    static constexpr size_t kMarkPadding = 7;

    Laboratory& laboratory() const { return lab_; }
    const Environment& environment() const { return env_; }
    int particleCount() const { return lab_.particleCount(); }
    // Whether the run's host draws (RunHost::draws), asked once as the run starts.
    bool draws() const { return draws_; }

    // Particle j's move of the day when its y is at most limit; returns
    // whether it moved (it may have been removed since).
    bool moveParticle(int j, int limit) { return moveParticle(*sweep_, j, limit); }
    // Particle j touches individual i. The particle is absorbed (removed,
    // and the last particle takes slot j) only when the touch infects i;
    // a touch that does not infect changes no slot. Once i is infected,
    // further touches only mark it for repainting. Both sweeps rely on
    // this: a touch never renumbers any slot but j, and only the touch
    // that infects.
    void touchIndividual(int i, int j) { touchIndividual(*sweep_, i, j); }
    // The same, telling the sweep of a known class (the one running) directly
    // (particle_steps.h, included where they are made).
    template <class Sweep>
    bool moveParticle(Sweep& sweep, int j, int limit);
    template <class Sweep>
    void touchIndividual(Sweep& sweep, int i, int j);

    // The oval's centre, the point the contact test uses.
    static Point centreOf(const Particle& p)
    {
        return {roundHalfAwayInRange(p.x) + 3, roundHalfAwayInRange(p.y) + 3};
    }

private:
    const InfectiousAgent& agent() const { return lab_.selectedAgent(); }
    void setParticleCount(int p) { lab_.store.particles[size_t(lab_.store.liveSlot)] = uint16_t(p); }

    template <class Sweep>
    void runWith(const PopulationSettings& settings, Sweep& sweep);
    void runStarting(const PopulationSettings& settings, ContactSweep& sweep);
    // Infects up to k uninfected unvaccinated individuals chosen at random,
    // as touches infect; returns how many.
    int introduceInfections(int k);
    // Whether an individual is still latent or contagious.
    bool infectionPending() const;
    // Records the random state the run starts from, or forgets the
    // experiment's states when the run cannot be given again.
    void noteReplayAtStart();
    void runEnded();
    // Records how many individuals are contagious at the end of the day the
    // store is at (contagiousNow_).
    void recordContagiousToday();
    void advanceDay();
    // Every particle waits for its move. The accelerated sweep keeps that in
    // a table of its own and never reads movedToday, which it then leaves
    // as the particle's last move or emission set it (resetMoved false).
    void startDay(bool resetMoved);
    template <class Sweep>
    void individualStep(Sweep& sweep, int i);
    // The day's steps of a run that draws nothing: only the individuals with
    // own steps, notes to read or particles due take one; an idle one's step
    // would change nothing but its repaint.
    void busySteps(AcceleratedSweep& sweep);
    // The first individual from `from` on whose move limit reaches `limit`,
    // or at least every one before it falls short; n + 1 when none does.
    int firstReaching(int limit, int from) const
    {
        if (limit <= lowestLimit_) return from;
        const size_t k = size_t(limit - lowestLimit_);
        return std::max<int>(from, k < firstAtLimit_.size() ? firstAtLimit_[k] : lab_.individualCount + 1);
    }
    // What individual i does of itself in its step: moving, latency, contagion.
    template <class Sweep>
    void ownSteps(Sweep& sweep, int i);
    // Whether the individual has anything to do of itself (ownSteps).
    static bool hasOwnSteps(const Individual& ind)
    {
        return ind.mobile || (ind.infected && ind.latencyLeft >= 0) || ind.contagiousLeft > 0;
    }
    template <class Sweep>
    void emitParticle(Sweep& sweep, double x, double y);
    template <class Sweep>
    void removeParticle(Sweep& sweep, int j);

    Laboratory& lab_;
    const Environment& env_;
    RunHost& host_;
    ContactSweep* sweep_ = nullptr;
    bool draws_ = true;
    // How this run introduces the epidemic (the settings' introduction), and
    // the individuals infected at day 0 whose counts the first day takes off.
    int introduction_ = 0;
    int introducedPending_ = 0;
    // The individuals contagious now: counted as the run starts, then kept
    // up by the own steps, the only ones to change a contagious period.
    int contagiousNow_ = 0;
    ParticleField particleField_;
    // The agent's propagation, read as the run starts: no agent changes
    // while a run goes on (the window's agent commands wait for its end).
    int propagation_ = 0;
    // Whether a particle's 6 x 6 bounds at (top, left) meet the field's region.
    [[gnu::noinline]] bool particleMeetsField(int top, int left) const;
    // By individual, for the day's loop: whether it has own steps, and the
    // limit of its particle moves (its row + 53).
    std::array<uint8_t, Laboratory::kMaxIndividuals + 1 + kMarkPadding> ownSteps_{};
    std::array<int16_t, Laboratory::kMaxIndividuals + 1> moveLimit_{};
    // By move limit from the lowest: the first individual whose limit reaches it.
    std::vector<int16_t> firstAtLimit_;
    int lowestLimit_ = 0;
};

}  // namespace zym
