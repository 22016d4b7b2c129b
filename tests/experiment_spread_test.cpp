// An experiment's summary, and what an average keeps beside its mean: the
// exact sums it divides, the band of every run merged, through merges of
// merges, deletions and documents.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "documents/laboratory_document.h"
#include "experiments/averaging.h"
#include "experiments/experiment_records.h"
#include "experiments/experiment_summary.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"

using namespace zym;

namespace {

// A run's three series, day by day; the store's final slot after them
// repeats the last day.
struct Series3 {
    std::vector<int> particles, unvaccinated, vaccinated;
    int days() const { return int(particles.size()); }
};

// Appends an experiment holding `run` with the given key (transmissibility)
// and averaged count; returns its position.
int appendRun(Laboratory& lab, const Series3& run, int transmissibility = 40, int weight = 0)
{
    ExperimentStore& s = lab.store;
    if (s.liveSlot > s.currentStart || s.experimentCount > 1) {
        s.experimentCount++;
        s.liveSlot = int16_t(s.liveSlot + ExperimentStore::kHeaderSlots);
    }
    s.currentStart = s.liveSlot;
    const int e = s.currentStart;
    const ExperimentHeader h = headerAt(s, e);
    for (int p = 0; p < 6; ++p) h.parameter(HeaderParameter(p)) = uint16_t(p == 0 ? transmissibility : 7 * p);
    h.introduction() = h.spare() = 0;
    h.density() = 5;
    h.coverage() = 0;
    h.mobility() = 1;
    h.averagedCount() = uint16_t(weight);
    h.labelWord(1) = uint16_t(s.experimentCount);
    for (int i = 2; i <= 5; ++i) h.labelWord(i) = 0;
    const int d = run.days();
    for (int t = 0; t <= d; ++t) {
        const size_t from = size_t(std::min(t, d - 1));
        s.particles[size_t(e + t)] = uint16_t(run.particles[from]);
        s.uninfectedUnvaccinated[size_t(e + t)] = uint16_t(run.unvaccinated[from]);
        s.uninfectedVaccinated[size_t(e + t)] = uint16_t(run.vaccinated[from]);
    }
    s.liveSlot = int16_t(e + d);
    h.dayCount() = uint16_t(d);
    setSpread(s, s.experimentCount, {});
    return s.experimentCount;
}

std::unique_ptr<Laboratory> emptyLaboratory()
{
    auto lab = std::make_unique<Laboratory>();
    resetLaboratory(*lab, {5, 0, 1});
    return lab;
}

// A random epidemic-like run of `days` days in a population of 1000.
Series3 randomRun(std::mt19937& rng, int days)
{
    Series3 r;
    int u = 700, v = 300;
    for (int t = 0; t < days; ++t) {
        r.particles.push_back(int(rng() % 1001));
        u -= int(rng() % 3) * (u > 2);
        v -= int(rng() % 2) * (v > 1);
        r.unvaccinated.push_back(u);
        r.vaccinated.push_back(v);
    }
    return r;
}

// What merging every run in `runs` must give: floor of the exact mean, and
// the lowest and highest value, each run carried past its end at its last day.
struct Expected {
    std::array<std::vector<int>, 3> mean, low, high;
};

Expected expectedMerge(const std::vector<Series3>& runs)
{
    int m = 0;
    for (const Series3& r : runs) m = std::max(m, r.days());
    Expected x;
    for (int c = 0; c < 3; ++c) {
        for (int t = 0; t < m; ++t) {
            uint64_t sum = 0;
            int low = 1 << 30, high = -1;
            for (const Series3& r : runs) {
                const std::vector<int>& v = c == 0 ? r.particles : c == 1 ? r.unvaccinated : r.vaccinated;
                const int value = v[size_t(std::min(t, r.days() - 1))];
                sum += uint64_t(value);
                low = std::min(low, value);
                high = std::max(high, value);
            }
            x.mean[size_t(c)].push_back(int(sum / runs.size()));
            x.low[size_t(c)].push_back(low);
            x.high[size_t(c)].push_back(high);
        }
    }
    return x;
}

// Merges around experiment k; returns the average's position.
int mergeAround(Laboratory& lab, int k)
{
    locateExperiment(lab, k);
    const MergeOutcome outcome = mergeExperiments(lab);
    return outcome.basePosition;
}

void expectMerged(const Laboratory& lab, int k, const std::vector<Series3>& runs)
{
    const Expected x = expectedMerge(runs);
    const ExperimentStore& s = lab.store;
    const int e = experimentStart(s, k);
    ASSERT_EQ(int(headerAt(s, e).dayCount()), int(x.mean[0].size()));
    EXPECT_EQ(int(headerAt(s, e).averagedCount()), int(runs.size()));
    const ExperimentSpread* spread = spreadAt(s, k);
    ASSERT_NE(spread, nullptr);
    EXPECT_EQ(spread->weight, runs.size());
    for (int c = 0; c < 3; ++c)
        for (size_t t = 0; t < x.mean[0].size(); ++t) {
            SCOPED_TRACE(testing::Message() << "series " << c << " day " << t);
            ASSERT_EQ(seriesValue(s, DaySeries(c), e + int(t)), x.mean[size_t(c)][t]);
            const std::optional<DayRange> range = dayRange(s, k, DaySeries(c), int(t));
            ASSERT_TRUE(range);
            ASSERT_EQ(range->low, x.low[size_t(c)][t]);
            ASSERT_EQ(range->high, x.high[size_t(c)][t]);
        }
}

}  // namespace

TEST(ExperimentSummary, CountsInfectedAndFindsTheFirstPeak)
{
    struct Case {
        const char* what;
        Series3 run;
        int lastDay;
        ExperimentSummary expected;
    };
    const Case cases[] = {
        {"flat", {{3, 3, 3}, {800, 800, 800}, {200, 200, 200}}, 2, {2, 1000, 0, 0.0, 3, 0}},
        {"single peak", {{1, 4, 9, 2, 0}, {800, 790, 700, 650, 650}, {200, 200, 199, 190, 190}}, 4,
         {4, 1000, 160, 0.16, 9, 2}},
        {"two equal peaks, the first counts", {{0, 5, 1, 5, 0}, {900, 880, 860, 850, 850}, {100, 100, 100, 100, 100}}, 4,
         {4, 1000, 50, 0.05, 5, 1}},
        {"never started", {{1, 0, 0}, {1000, 1000, 1000}, {0, 0, 0}}, 2, {2, 1000, 0, 0.0, 1, 0}},
        {"fewer days than recorded", {{1, 4, 9, 2, 0}, {800, 790, 700, 650, 650}, {200, 200, 199, 190, 190}}, 1,
         {1, 1000, 10, 0.01, 4, 1}},
        {"an empty population", {{1, 0}, {0, 0}, {0, 0}}, 1, {1, 0, 0, 0.0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto lab = emptyLaboratory();
        const int k = appendRun(*lab, c.run);
        const std::optional<ExperimentSummary> got =
            summarizeExperiment(lab->store, experimentStart(lab->store, k), c.lastDay);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->days, c.expected.days);
        EXPECT_EQ(got->population, c.expected.population);
        EXPECT_EQ(got->infected, c.expected.infected);
        EXPECT_DOUBLE_EQ(got->attackRate, c.expected.attackRate);
        EXPECT_EQ(got->peakParticles, c.expected.peakParticles);
        EXPECT_EQ(got->peakDay, c.expected.peakDay);
    }
    auto lab = emptyLaboratory();
    EXPECT_FALSE(summarizeExperiment(lab->store, ExperimentStore::kFirstStart, -1));
}

TEST(ExperimentSpread, MergesOfMergesDivideTheExactSumsAndKeepEveryRunsBand)
{
    std::mt19937 rng(11);
    auto lab = emptyLaboratory();
    std::vector<Series3> runs;
    // Three rounds: runs of varied lengths next to an unrelated experiment,
    // merged; the average merged again with new runs each time.
    const int other = appendRun(*lab, randomRun(rng, 7), 39);
    (void)other;
    int average = 0;
    for (int round = 0; round < 3; ++round) {
        for (int r = 0; r < 3; ++r) {
            runs.push_back(randomRun(rng, 5 + int(rng() % 40)));
            appendRun(*lab, runs.back());
        }
        average = mergeAround(*lab, lab->store.experimentCount);
        SCOPED_TRACE(round);
        expectMerged(*lab, average, runs);
    }
    // A run on its own has its own values as band; the unrelated experiment
    // kept none.
    EXPECT_EQ(spreadAt(lab->store, 1), nullptr);
    const std::optional<DayRange> own = dayRange(lab->store, 1, DaySeries::Particles, 3);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->low, own->high);

    // Deleting the experiment before the average moves its spread with it;
    // merging it with one more run still divides the exact sums.
    locateExperiment(*lab, 1);
    ASSERT_TRUE(deleteExperiment(*lab, lab->store.experimentCount));
    average -= 1;
    expectMerged(*lab, average, runs);
    runs.push_back(randomRun(rng, 60));
    appendRun(*lab, runs.back());
    average = mergeAround(*lab, average);
    expectMerged(*lab, average, runs);

    // Deleting the average leaves no spread behind for the experiment that
    // takes its position.
    appendRun(*lab, randomRun(rng, 4), 38, 3);
    locateExperiment(*lab, average);
    ASSERT_TRUE(deleteExperiment(*lab, lab->store.experimentCount - average + 1));
    EXPECT_EQ(spreadAt(lab->store, average), nullptr);
    EXPECT_FALSE(dayRange(lab->store, average, DaySeries::Particles, 0)) << "an average without band has no range";
}

TEST(ExperimentSpread, AnAverageWithoutSumsMergesFromItsStoredMean)
{
    // An average read from a document without the extension: its stored
    // mean counts for its weight, its band is that mean.
    auto lab = emptyLaboratory();
    const Series3 stored{{10, 20}, {900, 800}, {100, 90}};
    const Series3 run{{4, 5, 6}, {950, 850, 700}, {100, 100, 80}};
    appendRun(*lab, stored, 40, 3);
    appendRun(*lab, run);
    const int k = mergeAround(*lab, 2);
    expectMerged(*lab, k, {stored, stored, stored, run});
}

TEST(ExperimentSpread, TravelsInTheDocumentAndOlderReadersSeeTheSameBlocks)
{
    std::mt19937 rng(5);
    auto lab = emptyLaboratory();
    std::vector<Series3> runs;
    appendRun(*lab, randomRun(rng, 9), 39);
    for (int r = 0; r < 4; ++r) {
        runs.push_back(randomRun(rng, 10 + r));
        appendRun(*lab, runs.back());
    }
    const int average = mergeAround(*lab, 2);
    appendRun(*lab, randomRun(rng, 8), 37);

    const std::vector<uint8_t> bytes = encodeLaboratory(*lab);
    // Without the spreads the document is the same bytes, cut where the
    // seven blocks end: what an older reader reads.
    Laboratory& plain = *emptyLaboratory().release();
    std::unique_ptr<Laboratory> owner(&plain);
    plain.agentTable = lab->agentTable;
    plain.agentCount = lab->agentCount;
    plain.store = lab->store;
    plain.store.spreads.clear();
    const std::vector<uint8_t> blocks = encodeLaboratory(plain);
    ASSERT_LT(blocks.size(), bytes.size());
    EXPECT_TRUE(std::equal(blocks.begin(), blocks.end(), bytes.begin()));

    auto document = std::make_unique<LaboratoryDocument>();
    ASSERT_TRUE(decodeLaboratory(bytes, *document).ok());
    auto read = emptyLaboratory();
    installDocument(*read, *document);
    expectMerged(*read, average, runs);
    EXPECT_EQ(encodeLaboratory(*read), bytes);

    // Merged again after reading, still exact.
    runs.push_back(randomRun(rng, 30));
    appendRun(*read, runs.back());
    expectMerged(*read, mergeAround(*read, average), runs);
}

TEST(ExperimentSpread, ADamagedExtensionIsIgnoredNeverARefusal)
{
    auto lab = emptyLaboratory();
    appendRun(*lab, {{1, 2, 3}, {900, 890, 880}, {100, 100, 100}});
    appendRun(*lab, {{3, 2, 1}, {900, 880, 870}, {100, 99, 98}});
    mergeAround(*lab, 2);
    const std::vector<uint8_t> good = encodeLaboratory(*lab);
    lab->store.spreads.clear();
    const size_t at = encodeLaboratory(*lab).size();  // where the extension starts
    // Tag 4 bytes, version 2, length 4, count 2, then the entry: position 2
    // (the average is experiment 1), weight 8 (2), days 2 (3), and day 0 of
    // particles: sum 8 (4), low 2 (1), high 2 (3).
    const size_t entry = at + 12;
    const size_t firstSum = entry + 12;
    auto put = [](std::vector<uint8_t>& b, size_t i, uint64_t v, int bytes) {
        for (int k = 0; k < bytes; ++k) b[i + size_t(k)] = uint8_t(v >> (8 * (bytes - 1 - k)));
    };
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    const Case cases[] = {
        {"another tag", [&](auto& b) { b[at] = 'X'; }},
        {"a later version", [&](auto& b) { put(b, at + 4, 2, 2); }},
        {"a length past the end", [&](auto& b) { put(b, at + 6, b.size(), 4); }},
        {"a length short of the body", [&](auto& b) { put(b, at + 6, b.size() - at - 11, 4); }},
        {"cut in the middle", [&](auto& b) { b.resize(firstSum + 5); }},
        {"no such experiment", [&](auto& b) { put(b, entry, 3, 2); }},
        {"a weight the header does not say", [&](auto& b) { put(b, entry + 2, 3, 8); }},
        {"a weight of one", [&](auto& b) { put(b, entry + 2, 1, 8); }},
        {"more days than recorded", [&](auto& b) { put(b, entry + 10, 4, 2); }},
        {"a sum whose mean is not the stored day", [&](auto& b) { put(b, firstSum, 6, 8); }},
        {"a band that does not hold the mean", [&](auto& b) { put(b, firstSum + 8, 3, 2); }},
        {"a band above the particle table", [&](auto& b) { put(b, firstSum + 10, 1001, 2); }},
    };
    auto document = std::make_unique<LaboratoryDocument>();
    ASSERT_TRUE(decodeLaboratory(good, *document).ok());
    ASSERT_NE(spreadAt(document->store, 1), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        const DocumentReading reading = decodeLaboratory(bytes, *document);
        ASSERT_TRUE(reading.ok());
        EXPECT_EQ(spreadAt(document->store, 1), nullptr);
        EXPECT_TRUE(document->store.spreads.empty());
    }
    // Bytes after a whole extension are ignored like those after block 7.
    std::vector<uint8_t> longer = good;
    longer.insert(longer.end(), {1, 2, 3});
    ASSERT_TRUE(decodeLaboratory(longer, *document).ok());
    EXPECT_NE(spreadAt(document->store, 1), nullptr);
}
