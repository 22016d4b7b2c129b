#pragma once
// The epidemic run in detail. runEpidemic() uses the accelerated contact
// sweep; the straightforward loops stay available so that tests and
// benchmarks can compare the two day for day (contact_sweep.h).

#include <array>
#include <cstdint>
#include <vector>

#include "model/epidemic.h"

namespace zym {

enum class SweepMethod {
    Straightforward,  // every individual tests and sweeps every particle slot
    Accelerated,      // notes of landings, a grid of particle centres and a queue by height
};

void runEpidemicWith(Laboratory& lab, const Environment& env, const PopulationSettings& settings, RunHost& host,
                     SweepMethod method);

}  // namespace zym
