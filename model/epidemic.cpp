#include <cmath>
#include <memory>

#include "model/accelerated_sweep.h"
#include "model/epidemic_run.h"
#include "model/run_rules.h"
#include "model/straightforward_sweep.h"

namespace zym {

int survivalThreshold(int denominator)
{
    if (denominator < 2) return 0;  // only a damaged document brings one: every contact infects
    return int(roundHalfAway(1000.0 * std::exp(std::log(1.0 - 1.0 / double(denominator)) / 5.0)));
}

void runEpidemicWith(Laboratory& lab, const Environment& env, const PopulationSettings& settings, RunHost& host,
                     SweepMethod method)
{
    RunRules rules(lab, env, host);
    if (method == SweepMethod::Straightforward) {
        StraightforwardSweep sweep(rules);
        rules.run(settings, sweep);
        return;
    }
    // A run started from inside another (a window's event turn) gets tables
    // of its own; the spare ones wait for the next run.
    thread_local std::unique_ptr<AcceleratedSweep> spare;
    std::unique_ptr<AcceleratedSweep> sweep = spare ? std::move(spare) : std::make_unique<AcceleratedSweep>();
    sweep->bind(rules);
    rules.run(settings, *sweep);
    spare = std::move(sweep);
}

void runEpidemic(Laboratory& lab, const Environment& env, const PopulationSettings& settings, RunHost& host)
{
    runEpidemicWith(lab, env, settings, host, SweepMethod::Accelerated);
}

bool togglePauseOrRun(Laboratory& lab, const Environment& env, const PopulationSettings& settings, RunHost& host)
{
    if (!lab.runActive) {
        runEpidemic(lab, env, settings, host);
        return true;
    }
    lab.runControl.togglePause();
    return false;
}

}  // namespace zym
