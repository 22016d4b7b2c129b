#include "experiments/repeated_runs.h"

#include <algorithm>
#include <utility>

#include "experiments/averaging.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"

namespace zym {

namespace {

// The newest experiment merged with every run like it, as the graph view's
// merge does; the laboratory then shows its newest again. The position of
// the merged experiment, 0 when nothing matched.
int mergeRuns(Laboratory& lab)
{
    locateExperiment(lab, lab.store.experimentCount);
    const MergeOutcome merged = mergeExperiments(lab);
    locateExperiment(lab, lab.store.experimentCount);
    return merged.matches.empty() ? 0 : merged.basePosition;
}

}  // namespace

RepeatedRuns::RepeatedRuns(Setup setup, std::function<std::unique_ptr<Laboratory>()> newLaboratory)
    : setup_(setup), newLaboratory_(std::move(newLaboratory)), lab_(newLaboratory_())
{
}

void RepeatedRuns::requestStop()
{
    stop_ = true;
    if (lab_) lab_->runControl.requestStop();
}

void RepeatedRuns::run(const Environment& env, RunHost& host, const OnFinished& onFinished)
{
    for (int run = 1; run <= setup_.runs && !stop_; ++run) {
        if (!hasRoomForExperiment(*lab_) && setup_.average) mergeRuns(*lab_);
        // Still no room (or no merging): a new laboratory. After a merge
        // this only happens to runs thousands of days long.
        if (!hasRoomForExperiment(*lab_)) lab_ = newLaboratory_();
        // What the store was before this run, should it be dropped.
        ExperimentStore before = lab_->store;
        generatePopulation(*lab_, env, setup_.settings, host);
        if (!stop_) runEpidemic(*lab_, env, setup_.settings, host);
        if (stop_) {
            lab_->store = std::move(before);
            break;
        }
        ++finished_;
        // The run is the newest experiment; its days run to the live slot.
        const ExperimentStore& s = lab_->store;
        const int e = s.currentStart;
        const ExperimentSummary summary = summarizeExperiment(s, e, s.liveSlot - e).value_or(ExperimentSummary{});
        if (!summary.tookOff()) ++notTakenOff_;
        if (onFinished) onFinished(FinishedRun{run, *lab_, summary});
    }
    if (setup_.average && finished_ > 0) averagedPosition_ = mergeRuns(*lab_);
}

int roomForAddedExperiment(const Laboratory& lab)
{
    const ExperimentStore& s = lab.store;
    const int newest = experimentStart(s, s.experimentCount);
    int e = newest;
    if (s.liveSlot > newest) {
        if (s.experimentCount >= ExperimentStore::kMaxExperiments) return -1;
        e = s.liveSlot + ExperimentStore::kHeaderSlots;
    }
    // At least one day, whose final slot is the store's last at most.
    return e < ExperimentStore::kLastSlot ? ExperimentStore::kLastSlot - e : -1;
}

int addExperimentCopy(Laboratory& into, const Laboratory& from, int position)
{
    const ExperimentStore& fs = from.store;
    if (position < 1 || position > fs.experimentCount) return 0;
    const int fe = experimentStart(fs, position);
    const ConstExperimentHeader fh = headerAt(fs, fe);
    if (!fh.valid()) return 0;
    const int days = std::min<int>(fh.dayCount(), ExperimentStore::kLastSlot - fe);
    const int room = roomForAddedExperiment(into);
    if (days < 1 || room < 0 || days > room) return 0;

    ExperimentStore& s = into.store;
    int e = experimentStart(s, s.experimentCount);
    if (s.liveSlot > e) {
        // A new experiment, numbered as a new population's would be; its
        // header takes the newest one's final slot, whose day is kept.
        keepFinalDay(s, s.experimentCount);
        s.experimentCount = int16_t(s.experimentCount + 1);
        const int number = nextExperimentNumber(into);
        s.lastExperimentNumber = int16_t(std::max<int>(s.lastExperimentNumber, number));
        e = s.liveSlot + ExperimentStore::kHeaderSlots;
        const ExperimentHeader h = headerAt(s, e);
        h.number() = uint16_t(number);
        for (int i = 2; i <= ExperimentHeader::kLabelWords; ++i) h.labelWord(i) = 0;
    }
    const ExperimentHeader h = headerAt(s, e);
    for (int k = 0; k < ExperimentHeader::kParameters; ++k)
        h.parameter(HeaderParameter(k)) = fh.parameter(HeaderParameter(k));
    h.introduction() = fh.introduction();
    h.spare() = fh.spare();
    for (int i = 1; i <= ExperimentHeader::kNameWords; ++i) h.nameWord(i) = fh.nameWord(i);
    h.averagedCount() = fh.averagedCount();
    h.density() = fh.density();
    h.coverage() = fh.coverage();
    h.mobility() = fh.mobility();
    h.scroll() = 100;
    h.dayCount() = uint16_t(days);
    for (int t = 0; t <= days; ++t) {
        s.particles[size_t(e + t)] = fs.particles[size_t(fe + t)];
        s.uninfectedUnvaccinated[size_t(e + t)] = fs.uninfectedUnvaccinated[size_t(fe + t)];
        s.uninfectedVaccinated[size_t(e + t)] = fs.uninfectedVaccinated[size_t(fe + t)];
    }
    s.liveSlot = int16_t(e + days);
    s.currentStart = int16_t(e);
    const ExperimentSpread* spread = spreadAt(fs, position);
    setSpread(s, s.experimentCount, spread ? *spread : ExperimentSpread{});
    const ExperimentReplay* replay = replayAt(fs, position);
    setReplay(s, s.experimentCount, replay ? *replay : ExperimentReplay{});
    setFinalDay(s, s.experimentCount, {});
    // Its final day is its own again: the values it ended on.
    if (const FinalDay* kept = finalDayAt(fs, position)) {
        s.particles[size_t(s.liveSlot)] = kept->values[0];
        s.uninfectedUnvaccinated[size_t(s.liveSlot)] = kept->values[1];
        s.uninfectedVaccinated[size_t(s.liveSlot)] = kept->values[2];
    }
    const std::vector<uint16_t>* contagious = contagiousAt(fs, position);
    setContagious(s, s.experimentCount, contagious ? *contagious : std::vector<uint16_t>{});
    into.populationDiscarded = true;
    into.laboratoryModified = true;
    return s.experimentCount;
}

}  // namespace zym
