#pragma once
// The same epidemic run again and again, each time on a new population, in
// a laboratory of its own: what the batch tool does from a command line and
// what the window's repeat command does for the user. With averaging, a
// full laboratory merges its runs and goes on, so the 15 experiments never
// stop the runs, and the runs end merged into one averaged experiment.
//
// A stop (from the host's turns or from the callback) ends the run in
// progress after its current day and drops it; the finished runs stay, and
// are averaged as if no more had been asked for.

#include <functional>
#include <memory>

#include "experiments/experiment_summary.h"
#include "model/epidemic.h"
#include "model/laboratory.h"

namespace zym {

class RepeatedRuns {
public:
    struct Setup {
        PopulationSettings settings;
        int runs = 1;
        // Merge a full laboratory's runs and go on, and merge them all at
        // the end; without it a full laboratory is replaced by a new one.
        bool average = false;
    };

    // A run just finished: it is the newest experiment of `laboratory`.
    struct FinishedRun {
        int run = 0;  // 1 for the first
        const Laboratory& laboratory;
        // Days 0 to its final slot.
        ExperimentSummary summary;
    };
    using OnFinished = std::function<void(const FinishedRun&)>;

    // newLaboratory makes every laboratory the runs go into: reset, with its
    // agents and the one that runs selected. The first is made at once.
    RepeatedRuns(Setup setup, std::function<std::unique_ptr<Laboratory>()> newLaboratory);

    // Generates and runs each population in turn, calling onFinished after
    // every run that ended by its own rules. Runs once; the random draws
    // come from env, in the order a user making the runs would draw them.
    void run(const Environment& env, RunHost& host, const OnFinished& onFinished = {});

    // No run after this one; the one in progress ends after its day and is
    // dropped, a population being generated is dropped before it runs.
    void requestStop();
    bool stopRequested() const { return stop_; }

    // The laboratory as the runs leave it (replaced when full, without
    // averaging).
    Laboratory& laboratory() { return *lab_; }
    const Laboratory& laboratory() const { return *lab_; }
    std::unique_ptr<Laboratory> takeLaboratory() { return std::move(lab_); }

    int finishedRuns() const { return finished_; }
    // Finished runs whose epidemic never took off (ExperimentSummary::tookOff).
    int runsNotTakenOff() const { return notTakenOff_; }
    // With averaging, the position in laboratory() of the experiment the
    // finished runs were merged into; 0 when no run finished.
    int averagedPosition() const { return averagedPosition_; }

private:
    Setup setup_;
    std::function<std::unique_ptr<Laboratory>()> newLaboratory_;
    std::unique_ptr<Laboratory> lab_;
    bool stop_ = false;
    int finished_ = 0;
    int notTakenOff_ = 0;
    int averagedPosition_ = 0;
};

// The days an experiment added to the laboratory now could hold (0 to its
// final slot); -1 when there is no room for another experiment: 15 stored,
// or no slot left for a header and a day. A newest experiment that has no
// day yet is the one that would be taken.
int roomForAddedExperiment(const Laboratory& lab);

// Copies experiment `position` of `from` (its header, its days with the
// final slot, and the spread of an average) into `into` as its newest
// experiment, numbered as a new experiment is; a newest experiment of
// `into` with no day yet gives its place and keeps its label. The
// population on the field is set aside, as after a merge, and the
// laboratory is modified. Returns the new experiment's position, or 0, with
// nothing changed, when `into` has no room for it or its days.
int addExperimentCopy(Laboratory& into, const Laboratory& from, int position);

}  // namespace zym
