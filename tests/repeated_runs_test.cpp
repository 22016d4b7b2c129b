// The same epidemic again and again in a laboratory of its own: a stop keeps
// exactly the finished runs, and the average they make is copied into
// another laboratory whole, or not at all.

#include "experiments/repeated_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "documents/laboratory_document.h"
#include "drawing_or_not.h"
#include "experiments/experiment_csv.h"
#include "experiments/experiment_records.h"
#include "experiments/experiment_summary.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"
#include "model/standard_environment.h"

using namespace zym;

namespace {

constexpr PopulationSettings kSmall{1, 4, 2};  // 200 individuals, 20 % vaccinated

std::unique_ptr<Laboratory> newLaboratory()
{
    auto lab = std::make_unique<Laboratory>();
    resetLaboratory(*lab, kSmall);
    lab->currentAgent = 1;  // grippe
    return lab;
}

// Stops the runs at a chosen point: after a run, while the next population
// is generated, or on a day of the next run.
enum class StopAt { AfterRun, Generation, Day };

class StoppingHost final : public RunHost {
public:
    RepeatedRuns* runs = nullptr;
    int stopAfter = 0;  // finished runs
    StopAt at = StopAt::AfterRun;
    int finished = 0;

    void populationTurn() override { stopIf(StopAt::Generation); }
    void dayTurn() override { stopIf(StopAt::Day); }

    void stopIf(StopAt where)
    {
        if (finished == stopAfter && at == where && !runs->stopRequested()) runs->requestStop();
    }
};

// Everything the store holds up to its live slot, and the spreads.
void expectSameStore(const ExperimentStore& a, const ExperimentStore& b)
{
    ASSERT_EQ(a.liveSlot, b.liveSlot);
    EXPECT_EQ(a.experimentCount, b.experimentCount);
    EXPECT_EQ(a.currentStart, b.currentStart);
    EXPECT_EQ(a.lastExperimentNumber, b.lastExperimentNumber);
    const auto n = long(a.liveSlot) + 1;
    EXPECT_TRUE(std::equal(a.particles.begin(), a.particles.begin() + n, b.particles.begin()));
    EXPECT_TRUE(std::equal(a.uninfectedUnvaccinated.begin(), a.uninfectedUnvaccinated.begin() + n,
                           b.uninfectedUnvaccinated.begin()));
    EXPECT_TRUE(std::equal(a.uninfectedVaccinated.begin(), a.uninfectedVaccinated.begin() + n,
                           b.uninfectedVaccinated.begin()));
    for (int k = 1; k <= a.experimentCount; ++k) {
        const ExperimentSpread* x = spreadAt(a, k);
        const ExperimentSpread* y = spreadAt(b, k);
        ASSERT_EQ(x == nullptr, y == nullptr) << "experiment " << k;
        if (!x) continue;
        EXPECT_EQ(x->weight, y->weight);
        for (int c = 0; c < kDaySeriesCount; ++c) {
            EXPECT_EQ(x->series[size_t(c)].sum, y->series[size_t(c)].sum);
            EXPECT_EQ(x->series[size_t(c)].low, y->series[size_t(c)].low);
            EXPECT_EQ(x->series[size_t(c)].high, y->series[size_t(c)].high);
        }
    }
}

std::unique_ptr<RepeatedRuns> repeated(int runs, uint32_t seed, RunHost& host, StoppingHost* stopping = nullptr)
{
    auto r = std::make_unique<RepeatedRuns>(RepeatedRuns::Setup{kSmall, runs, true}, newLaboratory);
    if (stopping) stopping->runs = r.get();
    const StandardEnvironment standard(seed);
    r->run(standard.env, host, [&](const RepeatedRuns::FinishedRun& f) {
        if (!stopping) return;
        stopping->finished = f.run;
        if (stopping->at == StopAt::AfterRun && f.run == stopping->stopAfter) r->requestStop();
    });
    return r;
}

}  // namespace

// Whenever the stop comes, the laboratory is what asking for the finished
// runs alone would have left: the interrupted run leaves no trace, one
// finished run is that run, and past fifteen the merges already made stay.
TEST(RepeatedRuns, AStopKeepsTheFinishedRunsExactly)
{
    struct Row {
        int finished;
        StopAt at;
        const char* where;
    } rows[] = {
        {0, StopAt::Generation, "generating"}, {0, StopAt::Day, "running"},
        {1, StopAt::AfterRun, "between runs"}, {1, StopAt::Day, "running"},
        {3, StopAt::Generation, "generating"}, {3, StopAt::Day, "running"},
        {16, StopAt::AfterRun, "between runs"}, {16, StopAt::Day, "running"},
    };
    const uint32_t seed = 77;
    for (const Row& row : rows) {
        SCOPED_TRACE("stopped after " + std::to_string(row.finished) + " runs, " + row.where);
        StoppingHost stopping;
        stopping.stopAfter = row.finished;
        stopping.at = row.at;
        const auto stopped = repeated(row.finished + 5, seed, stopping, &stopping);
        EXPECT_TRUE(stopped->stopRequested());
        ASSERT_EQ(stopped->finishedRuns(), row.finished);
        if (row.finished == 0) {
            EXPECT_EQ(stopped->averagedPosition(), 0);
            continue;
        }
        RunHost quiet;
        const auto asked = repeated(row.finished, seed, quiet);
        EXPECT_EQ(stopped->averagedPosition(), asked->averagedPosition());
        EXPECT_EQ(stopped->runsNotTakenOff(), asked->runsNotTakenOff());
        expectSameStore(stopped->laboratory().store, asked->laboratory().store);
        const ExperimentStore& s = stopped->laboratory().store;
        EXPECT_EQ(headerAt(s, experimentStart(s, stopped->averagedPosition())).averagedCount(), row.finished);
    }
}

// Forty runs go through two full laboratories and end as one average of
// forty; the runs that never took off are those that infected nobody.
TEST(RepeatedRuns, FortyRunsEndAsOneAverageOfForty)
{
    int infectedNobody = 0;
    RepeatedRuns runs({kSmall, 40, true}, newLaboratory);
    const StandardEnvironment standard(5);
    RunHost quiet;
    int most = 0;
    runs.run(standard.env, quiet, [&](const RepeatedRuns::FinishedRun& f) {
        const ExperimentStore& s = f.laboratory.store;
        const size_t e = size_t(s.currentStart), last = size_t(s.liveSlot);
        infectedNobody += s.uninfectedUnvaccinated[e] + s.uninfectedVaccinated[e] ==
                          s.uninfectedUnvaccinated[last] + s.uninfectedVaccinated[last];
        most = std::max(most, int(s.experimentCount));
    });
    EXPECT_EQ(most, ExperimentStore::kMaxExperiments);
    EXPECT_EQ(runs.finishedRuns(), 40);
    EXPECT_EQ(runs.runsNotTakenOff(), infectedNobody);
    EXPECT_GT(infectedNobody, 0);
    EXPECT_LT(infectedNobody, 40);
    const ExperimentStore& s = runs.laboratory().store;
    EXPECT_EQ(s.experimentCount, 1);
    ASSERT_EQ(runs.averagedPosition(), 1);
    EXPECT_EQ(headerAt(s, experimentStart(s, 1)).averagedCount(), 40);
    ASSERT_NE(spreadAt(s, 1), nullptr);
    EXPECT_EQ(spreadAt(s, 1)->weight, 40u);
}

namespace {

// The laboratories an average is copied into.
enum class Into {
    Fresh,            // just reset: one experiment with no day
    AfterARun,        // its newest experiment has days
    UnrunWithComment, // a population placed but not run, its experiment commented
    Full,             // fifteen experiments
    RoomForItsDays,   // a long experiment leaves room for exactly the average's days
    RoomForOneDayLess,
};

// A laboratory whose first experiment records `days` days of nothing.
void recordDays(Laboratory& lab, int days)
{
    ExperimentStore& s = lab.store;
    headerAt(s, s.currentStart).dayCount() = uint16_t(days);
    s.liveSlot = int16_t(s.currentStart + days);
}

}  // namespace

TEST(RepeatedRuns, AnAverageIsCopiedAsANewExperimentOrNotAtAll)
{
    RunHost quiet;
    const auto source = repeated(3, 91, quiet);
    const Laboratory& from = source->laboratory();
    const int position = source->averagedPosition();
    const ExperimentStore& fs = from.store;
    const int fe = experimentStart(fs, position);
    const int days = headerAt(fs, fe).dayCount();
    ASSERT_GT(days, 1);

    struct Row {
        const char* name;
        Into into;
        int expectedPosition;  // 0: refused
        int expectedNumber;
    } rows[] = {
        {"fresh laboratory", Into::Fresh, 1, 1},
        {"after a run", Into::AfterARun, 2, 2},
        {"unrun newest with a comment", Into::UnrunWithComment, 2, -1},
        {"fifteen experiments", Into::Full, 0, 0},
        {"room for its days", Into::RoomForItsDays, 2, 2},
        {"room for one day less", Into::RoomForOneDayLess, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto lab = newLaboratory();
        ExperimentStore& s = lab->store;
        const StandardEnvironment standard(3);
        switch (row.into) {
        case Into::Fresh: break;
        case Into::AfterARun:
            generatePopulation(*lab, standard.env, kSmall, quiet);
            runEpidemic(*lab, standard.env, kSmall, quiet);
            break;
        case Into::UnrunWithComment:
            recordDays(*lab, 40);
            generatePopulation(*lab, standard.env, kSmall, quiet);
            storeExperimentComment(*lab, "vaccins");
            break;
        case Into::Full:
            for (int k = 0; k < ExperimentStore::kMaxExperiments; ++k) {
                generatePopulation(*lab, standard.env, {0, 0, 1}, quiet);
                runEpidemic(*lab, standard.env, {0, 0, 1}, quiet);
            }
            break;
        case Into::RoomForItsDays:
        case Into::RoomForOneDayLess:
            // The copy starts a header after the live slot, and its final
            // slot is at most the store's last.
            recordDays(*lab, ExperimentStore::kLastSlot - days - ExperimentStore::kHeaderSlots - s.currentStart +
                                 (row.into == Into::RoomForOneDayLess ? 1 : 0));
            break;
        }
        lab->laboratoryModified = false;
        lab->populationDiscarded = row.into == Into::Fresh;
        const auto before = std::make_unique<ExperimentStore>(s);
        const int room = roomForAddedExperiment(*lab);

        const int added = addExperimentCopy(*lab, from, position);
        EXPECT_EQ(added, row.expectedPosition);
        if (added == 0) {
            EXPECT_TRUE(room < days);
            expectSameStore(s, *before);
            EXPECT_FALSE(lab->laboratoryModified);
            continue;
        }
        EXPECT_GE(room, days);
        EXPECT_EQ(s.experimentCount, added);
        const int e = experimentStart(s, added);
        EXPECT_EQ(s.currentStart, e);
        EXPECT_EQ(s.liveSlot, e + days);
        const ConstExperimentHeader h = headerAt(std::as_const(s), e);
        const ConstExperimentHeader fh = headerAt(fs, fe);
        EXPECT_EQ(h.dayCount(), days);
        EXPECT_EQ(h.averagedCount(), 3);
        EXPECT_EQ(h.parameters(), fh.parameters());
        EXPECT_EQ(h.settings(), fh.settings());
        for (int i = 1; i <= ExperimentHeader::kNameWords; ++i) EXPECT_EQ(h.nameWord(i), fh.nameWord(i)) << i;
        if (row.expectedNumber > 0) EXPECT_EQ(h.number(), row.expectedNumber);
        else EXPECT_EQ(withoutPadding(experimentLabelText(*lab)), "vaccins");
        for (int t = 0; t <= days; ++t) {
            EXPECT_EQ(s.particles[size_t(e + t)], fs.particles[size_t(fe + t)]) << t;
            EXPECT_EQ(s.uninfectedUnvaccinated[size_t(e + t)], fs.uninfectedUnvaccinated[size_t(fe + t)]) << t;
            EXPECT_EQ(s.uninfectedVaccinated[size_t(e + t)], fs.uninfectedVaccinated[size_t(fe + t)]) << t;
        }
        ASSERT_NE(spreadAt(s, added), nullptr);
        EXPECT_EQ(spreadAt(s, added)->series[0].sum, spreadAt(fs, position)->series[0].sum);
        // The experiments before it keep their days; the field's population is set aside.
        const int older = added - 1;
        if (older >= 1) {
            const int oe = experimentStart(s, older);
            const int od = headerAt(std::as_const(s), oe).dayCount();
            EXPECT_EQ(oe, experimentStart(*before, older));
            EXPECT_TRUE(std::equal(s.particles.begin() + oe, s.particles.begin() + oe + od,
                                   before->particles.begin() + oe));
        }
        EXPECT_TRUE(lab->populationDiscarded);
        EXPECT_TRUE(lab->laboratoryModified);
    }
}


// A host that draws nothing is spared what only drawing reads (the figures'
// overlaps, their repaint marks), and the runs come out the same to the
// last byte as the window's.
TEST(RepeatedRuns, DrawingOrNotTheRunsAreTheSame)
{
    struct Row {
        int agent;  // 1 grippe, 2 variole, 3 rage, 4 SIDA
        PopulationSettings settings;
        uint32_t seed;
    } rows[] = {
        {1, {5, 0, 3, 0}, 1},  {1, {5, 0, 1, 0}, 2},  {1, {3, 4, 2, 5}, 3},   {2, {4, 10, 3, 0}, 4},
        {2, {2, 20, 2, 1}, 5}, {3, {5, 2, 3, 1}, 6},  {4, {1, 0, 2, 10}, 7},  {1, {0, 0, 1, 0}, 8},
        {3, {3, 8, 1, 0}, 9},  {4, {4, 0, 3, 5}, 10}, {2, {5, 14, 1, 10}, 11},
    };
    for (const Row& row : rows) {
        const PopulationSettings& p = row.settings;
        SCOPED_TRACE("agent " + std::to_string(row.agent) + ", settings " + std::to_string(p.density) + " " +
                     std::to_string(p.coverage) + " " + std::to_string(p.mobility) + " " +
                     std::to_string(p.introduction) + ", seed " + std::to_string(row.seed));
        const zym::testing::Readable drawn = zym::testing::repeatedThrough(true, row.agent, p, row.seed);
        const zym::testing::Readable notDrawn = zym::testing::repeatedThrough(false, row.agent, p, row.seed);
        EXPECT_EQ(drawn.rows, notDrawn.rows);
        EXPECT_TRUE(drawn.document == notDrawn.document);
    }
}
