#pragma once
// Population generation in detail. generatePopulation() builds the figures'
// regions the accelerated way; the straightforward way (a grown outline per
// figure, a region subtraction per overlapping pair) stays available so that
// tests and benchmarks can compare the two region for region.

#include "model/epidemic.h"

namespace zym {

enum class GenerationMethod {
    Straightforward,  // every region built and subtracted on its own
    Accelerated,      // the contact shape grown once, the overlap removal on row masks
};

bool generatePopulationWith(Laboratory& lab, const Environment& env, const PopulationSettings& settings,
                            RunHost& host, GenerationMethod method);

}  // namespace zym
