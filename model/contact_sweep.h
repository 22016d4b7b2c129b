#pragma once
// How a day of the run finds, for each individual in turn, the particles it
// touches and the particles due to move. Two implementations give the same
// touches and moves in the same order: the straightforward loops over every
// particle slot, and the accelerated sweep, which keeps particles by cell and
// by height so that an individual looks only at the few that concern it.
// The run chooses one when it starts; both reach the particles only through
// the run's rules (RunRules), which tell them of every emission, landing
// and removal.

#include "model/basic_types.h"

namespace zym {

class ContactSweep {
public:
    virtual ~ContactSweep() = default;

    // A run starts on the laboratory's population, with no particle yet.
    virtual void runStarting() {}
    // A day starts: every particle in flight waits for its move.
    virtual void dayStarting() {}
    // Individual i moved sideways with its three regions.
    virtual void figureMoved(int /*i*/) {}

    // The contacts of individual i's step: touchIndividual(i, j) for every
    // particle slot j, in increasing order, whose centre lies in i's contact
    // region, as the slots stand while the touches are made.
    virtual void touchParticles(int i) = 0;
    // The moves of its step: moveParticle(j, limit) for every slot j in increasing
    // order whose particle has not moved today, the count re-read after
    // every removal, slot j not revisited when another particle fills it.
    virtual void moveParticles(int limit) = 0;

    // A particle was emitted into the last slot, with its centre there.
    virtual void particleEmitted(int /*slot*/, Point /*centre*/) {}
    // The particle in slot j moved and is still in flight, centred there.
    virtual void particleLanded(int /*slot*/, Point /*centre*/) {}
    // The particle in slot j is removed; when j is below the last slot
    // `last`, the particle of the last slot takes slot j.
    virtual void particleRemoving(int /*slot*/, int /*last*/) {}
};

}  // namespace zym
