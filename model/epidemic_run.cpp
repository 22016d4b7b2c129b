#include "model/epidemic_run.h"

#include <bit>
#include <cstring>
#include <memory>
#include <type_traits>

#include "model/accelerated_sweep.h"
#include "model/particle_steps.h"
#include "model/run_rules.h"
#include "model/straightforward_sweep.h"

namespace zym {

namespace {

// A particle count unchanged for this many days in a row ends the run.
constexpr int kSameCountLimit = 50;

}  // namespace

// The day's loop, made for each sweep class (their calls are then direct)
// and for any other sweep.
template <class Sweep>
void RunRules::runWith(const PopulationSettings& settings, Sweep& sweep)
{
    ExperimentStore& s = lab_.store;
    if (s.liveSlot >= ExperimentStore::kLastSlot) return;  // no slot left for a day
    runStarting(settings, sweep);
    int sameCount = 1, lastCount = 0;
    const int n = lab_.individualCount;
    for (;;) {
        advanceDay();
        startDay(!std::is_same_v<Sweep, AcceleratedSweep>);
        if constexpr (std::is_same_v<Sweep, AcceleratedSweep>) {
            if (draws_)
                for (int i = 1; i <= n; ++i) individualStep(sweep, i);
            else
                busySteps(sweep);
        } else {
            for (int i = 1; i <= n; ++i) individualStep(sweep, i);
        }
        recordContagiousToday();
        host_.dayTurn();
        const int p = particleCount();
        if (p == lastCount) {
            ++sameCount;
        } else {
            lastCount = p;
            sameCount = 1;
        }
        // A stop request (the window is closing) also ends a pause.
        while (lab_.runControl.paused() && !lab_.runControl.stopRequested()) host_.pauseTurn();
        // A count that no longer changes ends the run; but a run that
        // started from infected individuals waits for them (and those they
        // infect) to be done: a long latency would otherwise end it before
        // anyone is contagious, and it would look as if nothing could spread.
        const bool still = sameCount >= kSameCountLimit && (introduction_ == 0 || !infectionPending());
        if (lab_.runControl.stopRequested() || (p == 0 && lab_.activeInfections <= 0) ||
            s.liveSlot >= ExperimentStore::kLastSlot || still)
            break;
    }
    runEnded();
}

template <class Sweep>
void RunRules::individualStep(Sweep& sweep, int i)
{
    if (ownSteps_[size_t(i)]) ownSteps(sweep, i);
    host_.paintIndividual(i);
    sweep.touchParticles(i);
    sweep.moveParticles(moveLimit_[size_t(i)]);
}

namespace {

// The first individual from i, before end, for whom either table holds a
// mark; end when none does. Eight at a time, the last eight masked to end
// (both tables hold seven bytes past their last individual): a loop byte by
// byte up to end ended at a place the processor could not foresee.
int firstMarked(const uint8_t* a, const uint8_t* b, int i, int end)
{
    if constexpr (std::endian::native != std::endian::little) {
        for (; i < end; ++i)
            if (a[i] | b[i]) return i;
        return end;
    }
    for (; i < end; i += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        const int left = end - i;
        const uint64_t wanted = left >= 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * left)) - 1;
        // The first marked byte holds the lowest set bit, on this byte order.
        if (const uint64_t marks = (x | y) & wanted) return i + std::countr_zero(marks) / 8;
    }
    return end;
}

}  // namespace

void RunRules::busySteps(AcceleratedSweep& sweep)
{
    const int n = lab_.individualCount;
    const uint8_t* own = ownSteps_.data();
    // What makes an individual busy changes with every step taken (a landing
    // leaves notes, a move makes particles due): asked again after each.
    for (int i = 1; i <= n; ++i) {
        const int due = std::min(firstReaching(sweep.nextDue(), i), n + 1);
        i = firstMarked(own, sweep.asking(), i, due);
        if (i > n) break;
        if (ownSteps_[size_t(i)]) ownSteps(sweep, i);
        sweep.touchParticles(i);
        sweep.moveParticles(moveLimit_[size_t(i)]);
    }
}

template void RunRules::runWith(const PopulationSettings&, ContactSweep&);
template void RunRules::runWith(const PopulationSettings&, StraightforwardSweep&);
template void RunRules::runWith(const PopulationSettings&, AcceleratedSweep&);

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

}  // namespace zym
