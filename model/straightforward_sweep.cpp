/*
 * Both passes walk particle slots 1 to particleCount in order, passing each hit to the rules with
 * this sweep as caller.
 */
#include "model/straightforward_sweep.h"

#include "model/particle_steps.h"

namespace zym {

void StraightforwardSweep::touchParticles(int i)
{
    const Laboratory& lab = rules_.laboratory();
    const Region& contact = lab.individualTable[size_t(i)].contactRegion;
    for (int j = 1; j <= rules_.particleCount(); ++j)
        if (contact.contains(RunRules::centreOf(lab.particleTable[size_t(j)]))) rules_.touchIndividual(*this, i, j);
}

void StraightforwardSweep::moveParticles(int limit)
{
    const Laboratory& lab = rules_.laboratory();
    // Particles already moved today are skipped, so a second call moves only the rest.
    for (int j = 1; j <= rules_.particleCount(); ++j)
        if (!lab.particleTable[size_t(j)].movedToday) rules_.moveParticle(*this, j, limit);
}

}  // namespace zym
