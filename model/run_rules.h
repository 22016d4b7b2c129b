#pragma once
// The rules of an epidemic run: the days, each individual's step, and what
// happens to a particle when it is emitted, moves, touches an individual or
// is removed. A contact sweep (contact_sweep.h) decides which touches and
// moves an individual's step makes; these rules make them.

#include "model/contact_sweep.h"
#include "model/epidemic.h"

namespace zym {

class RunRules {
public:
    // The laboratory, environment and host must outlive the rules.
    RunRules(Laboratory& lab, const Environment& env, RunHost& host) : lab_(lab), env_(env), host_(host) {}

    // The whole run, the sweep choosing the touches and moves, until a stop
    // rule ends it; a day is appended to the current experiment each pass.
    void run(const PopulationSettings& settings, ContactSweep& sweep);

    Laboratory& laboratory() const { return lab_; }
    const Environment& environment() const { return env_; }
    int particleCount() const { return lab_.particleCount(); }

    // Particle j's move of the day when its y is at most limit; returns
    // whether it moved (it may have been removed since).
    bool moveParticle(int j, int limit);
    // Particle j touches individual i. The particle is absorbed (removed,
    // and the last particle takes slot j) only when the touch infects i;
    // a touch that does not infect changes no slot. Once i is infected,
    // further touches only mark it for repainting. Both sweeps rely on
    // this: a touch never renumbers any slot but j, and only the touch
    // that infects.
    void touchIndividual(int i, int j);

    // The oval's centre, the point the contact test uses.
    static Point centreOf(const Particle& p)
    {
        return {int(roundHalfAway(p.x)) + 3, int(roundHalfAway(p.y)) + 3};
    }

private:
    const InfectiousAgent& agent() const { return lab_.selectedAgent(); }
    void setParticleCount(int p) { lab_.store.particles[size_t(lab_.store.liveSlot)] = uint16_t(p); }

    void advanceDay();
    void startDay();
    void individualStep(int i);
    void emitParticle(double x, double y);
    void removeParticle(int j);

    Laboratory& lab_;
    const Environment& env_;
    RunHost& host_;
    ContactSweep* sweep_ = nullptr;
};

}  // namespace zym
