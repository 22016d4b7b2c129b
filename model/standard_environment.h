#pragma once
// The environment a program without a window gives the model: the standard
// laboratory window geometry, the figure templates and one random sequence
// started from a seed. The batch tool, the tests and the benchmarks all make
// it this way; the window derives its geometry from the interface file.

#include <cstdint>

#include "model/epidemic.h"

namespace zym {

class StandardEnvironment {
public:
    explicit StandardEnvironment(uint32_t seed = 1);
    // env refers to the members: the object stays where it is made.
    StandardEnvironment(const StandardEnvironment&) = delete;
    StandardEnvironment& operator=(const StandardEnvironment&) = delete;

    const ScreenGeometry geometry;
    const FigureTemplates templates;
    RandomSource random;
    const Environment env{geometry, templates, random};
};

}  // namespace zym
