// The longer exactness check of a run that draws nothing: the same seeds
// through a host that draws and one that does not, over the four agents,
// every density and mobility, coverages and introductions varied with the
// seed; every run's day rows and summary, the average and the document
// must be the same bytes.
//   build/bench/drawing_or_not [SEEDS]   (SEEDS: 3 by default)

#include <cstdio>
#include <cstdlib>

#include "drawing_or_not.h"

using namespace zym;

int main(int argc, char** argv)
{
    const int seeds = argc > 1 ? std::atoi(argv[1]) : 3;
    const int introductions[] = {0, 0, 1, 5, 10, 0};
    int compared = 0, differing = 0;
    for (int agent = 1; agent <= 4; ++agent)
        for (int d = 0; d <= 5; ++d)
            for (int m = 1; m <= 3; ++m)
                for (int s = 1; s <= seeds; ++s) {
                    const PopulationSettings settings{int16_t(d), int16_t((s * 7 + d * 3 + m) % 21), int16_t(m),
                                                      int16_t(introductions[(s + d + m) % 6])};
                    const testing::Readable drawn = testing::repeatedThrough(true, agent, settings, uint32_t(s));
                    const testing::Readable notDrawn = testing::repeatedThrough(false, agent, settings, uint32_t(s));
                    ++compared;
                    if (drawn.rows != notDrawn.rows || drawn.document != notDrawn.document) {
                        ++differing;
                        std::printf("differ: agent %d density %d coverage %d mobility %d introduction %d seed %d\n",
                                    agent, d, settings.coverage, m, settings.introduction, s);
                    }
                }
    std::printf("%s: %d of %d repetitions\n", differing ? "not the same bytes" : "same bytes", compared - differing,
                compared);
    return differing ? 1 : 0;
}
