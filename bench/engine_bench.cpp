// The engine's speed: whole epidemics, the heaviest days, and generation,
// with the straightforward sweeps and generation measured in the same run
// for the ratio.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/day_clock.h"
#include "model/epidemic_run.h"
#include "model/population_generation.h"
#include "model/standard_environment.h"

using namespace zym;

namespace {

struct Setup : StandardEnvironment {
    std::unique_ptr<Laboratory> lab = std::make_unique<Laboratory>();

    Setup(uint32_t seed, int16_t propagation) : StandardEnvironment(seed)
    {
        resetLaboratory(*lab, kSettings);
        lab->selectedAgent().propagation = propagation;
        RunHost none;
        generatePopulation(*lab, env, kSettings, none);
    }
    static constexpr PopulationSettings kSettings{5, 0, 3};  // 1000 individuals, mobility 3, coverage 0
};

class DayTimer : public RunHost {
public:
    DayTimer(const Laboratory& lab, int threshold) : clock(lab, threshold) {}
    void dayTurn() override { clock.dayEnded(); }
    DayClock clock;
};

void runDays(benchmark::State& state, SweepMethod method, uint32_t seed, int16_t propagation, int threshold)
{
    long days = 0;
    for (auto _ : state) {
        Setup s(seed, propagation);
        DayTimer timer(*s.lab, threshold);
        timer.clock.start();
        runEpidemicWith(*s.lab, s.env, Setup::kSettings, timer, method);
        state.SetIterationTime(timer.clock.seconds);
        days += timer.clock.days;
    }
    state.counters["days"] = benchmark::Counter(double(days), benchmark::Counter::kIsRate);
}

// (a) A whole "grippe" epidemic on 1000 individuals at mobility 3.
void WholeEpidemic(benchmark::State& state)
{
    runDays(state, SweepMethod::Accelerated, 1, 50, 0);
}
void WholeEpidemicStraightforward(benchmark::State& state)
{
    runDays(state, SweepMethod::Straightforward, 1, 50, 0);
}

// (b) The heaviest days: a "grippe" whose particles fly 100 pixels reaches
// the 1000-particle cap; only the days ending with 900 or more count.
void HeaviestDays(benchmark::State& state)
{
    runDays(state, SweepMethod::Accelerated, 25, 100, 900);
}
void HeaviestDaysStraightforward(benchmark::State& state)
{
    runDays(state, SweepMethod::Straightforward, 25, 100, 900);
}

// (c) Generating 1000 individuals: 3000 regions and the overlap removal.
void generate(benchmark::State& state, GenerationMethod method)
{
    const StandardEnvironment standard(3);
    const Environment& env = standard.env;
    auto lab = std::make_unique<Laboratory>();
    resetLaboratory(*lab, Setup::kSettings);
    RunHost none;
    for (auto _ : state) {
        generatePopulationWith(*lab, env, Setup::kSettings, none, method);
        benchmark::DoNotOptimize(lab->individualTable[1000].bodyRegion.area());
    }
    state.counters["individuals"] = benchmark::Counter(1000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
void GeneratePopulation(benchmark::State& state)
{
    generate(state, GenerationMethod::Accelerated);
}
void GeneratePopulationStraightforward(benchmark::State& state)
{
    generate(state, GenerationMethod::Straightforward);
}

}  // namespace

BENCHMARK(WholeEpidemic)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(WholeEpidemicStraightforward)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(HeaviestDays)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(HeaviestDaysStraightforward)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(GeneratePopulation)->Unit(benchmark::kMillisecond);
BENCHMARK(GeneratePopulationStraightforward)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
