#pragma once
// The epidemic run in detail. runEpidemic() uses the accelerated contact and
// move sweeps; the straightforward loops stay available so that tests and
// benchmarks can compare the two day for day.

#include <array>
#include <cstdint>
#include <vector>

#include "model/epidemic.h"

namespace zym {

enum class SweepMethod {
    Straightforward,  // every individual tests and sweeps every particle slot
    Accelerated,      // a grid of particle centres and a queue of particles by height
};

void runEpidemicWith(Laboratory& lab, const Environment& env, const PopulationSettings& settings, RunHost& host,
                     SweepMethod method);

}  // namespace zym
