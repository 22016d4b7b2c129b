#include "experiments/averaging.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "experiments/experiment_csv.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"

using namespace zym;

namespace {

// One stored experiment: its particle counts by day (the other two series
// hold value + 100 and value + 200), its averaged count, its agent's first
// parameter and its density.
struct StoredRun {
    std::vector<int> days;
    int weight = 0;
    int transmissibility = 40;
    int density = 5;
    int introduction = 0;  // how its run started: 0 one particle, K infected individuals
};

std::unique_ptr<Laboratory> storeOf(const std::vector<StoredRun>& runs)
{
    auto lab = std::make_unique<Laboratory>();
    resetLaboratory(*lab, {5, 0, 1});
    ExperimentStore& s = lab->store;
    for (size_t k = 0; k < runs.size(); ++k) {
        if (k > 0) {
            s.experimentCount++;
            s.liveSlot = int16_t(s.liveSlot + ExperimentStore::kHeaderSlots);
            s.currentStart = s.liveSlot;
        }
        const int e = s.currentStart;
        const StoredRun& r = runs[k];
        const ExperimentHeader h = headerAt(s, e);
        for (int p = 0; p < 6; ++p) h.parameter(HeaderParameter(p)) = uint16_t(p == 0 ? r.transmissibility : 7 * p);
        h.introduction() = uint16_t(r.introduction);
        h.spare() = 0;
        h.density() = uint16_t(r.density);
        h.coverage() = 0;
        h.mobility() = 1;
        h.averagedCount() = uint16_t(r.weight);
        h.labelWord(1) = uint16_t(k + 1);
        for (int i = 2; i <= 5; ++i) h.labelWord(i) = 0;
        const int d = int(r.days.size());
        for (int t = 0; t < d; ++t) {
            s.particles[size_t(e + t)] = uint16_t(r.days[size_t(t)]);
            s.uninfectedUnvaccinated[size_t(e + t)] = uint16_t(r.days[size_t(t)] + 100);
            s.uninfectedVaccinated[size_t(e + t)] = uint16_t(r.days[size_t(t)] + 200);
        }
        // The final slot after the recorded days, as a run leaves it.
        s.particles[size_t(e + d)] = 999;
        s.liveSlot = int16_t(e + d);
        h.dayCount() = uint16_t(d);
    }
    locateExperiment(*lab, s.experimentCount);
    lab->populationDiscarded = false;
    return lab;
}

std::vector<int> particlesOf(const Laboratory& lab, int position)
{
    const int e = experimentStart(lab, position);
    std::vector<int> v;
    for (int t = 0; t < headerAt(lab.store, e).dayCount(); ++t) v.push_back(lab.store.particles[size_t(e + t)]);
    return v;
}

}  // namespace

TEST(Averaging, MergesMatchesIntoTheLongestWithCarriedValuesAndWeights)
{
    struct Case {
        const char* what;
        std::vector<StoredRun> runs;
        int shown;                  // position merged around
        std::vector<int> expected;  // the averaged particles
        int count;                  // experiments left
        int basePosition;
        int weight;
        int label = 1;  // the base's number
    } cases[] = {
        {"10 and 6 days: the shorter is carried at its day-5 value",
         {{{10, 10, 10, 10, 10, 10, 10, 10, 10, 10}}, {{0, 2, 4, 6, 8, 20}}},
         2, {5, 6, 7, 8, 9, 15, 15, 15, 15, 15}, 1, 1, 2},
        {"equal lengths: the older is the base",
         {{{4, 4, 4}}, {{0, 1, 2}}}, 2, {2, 2, 3}, 1, 1, 2},
        {"weights 3 to 1: 10 and 2 give 8", {{{10}, 3}, {{2}}}, 2, {8}, 1, 1, 4},
        {"a different agent parameter or density is not merged",
         {{{10}}, {{2}, 0, 41}, {{2}, 0, 40, 4}, {{6}}}, 4, {8}, 3, 1, 2},
        {"single match: days unchanged, weight 1", {{{3, 5}}, {{1}, 0, 39}}, 1, {3, 5}, 2, 1, 1},
        // Runs started from 5 infected individuals merge with each other,
        // never with runs started from one particle.
        {"a different introduction is not merged",
         {{{10}}, {{2, 2}, 0, 40, 5, 5}, {{6}}, {{4}, 0, 40, 5, 5}}, 4, {3, 3}, 3, 2, 2, 2},
        {"shown shorter than another match: merged into the longer",
         {{{1}}, {{9, 9, 9}}, {{3, 3}}}, 3, {4, 4, 4}, 1, 1, 3, 2},
        // 40000 x 1000 + 30000 x 1: a 16-bit product or sum would wrap.
        {"weights that would wrap 16 bits", {{{1000}, 40000}, {{1}, 30000}}, 1, {571}, 1, 1, 65535},
    };
    for (const Case& c : cases) {
        auto lab = storeOf(c.runs);
        locateExperiment(*lab, c.shown);
        std::vector<int> deletedItems;
        const MergeOutcome out = mergeExperiments(*lab, [&](int item) { deletedItems.push_back(item); });
        EXPECT_EQ(lab->store.experimentCount, c.count) << c.what;
        EXPECT_EQ(out.basePosition, c.basePosition) << c.what;
        EXPECT_EQ(particlesOf(*lab, out.basePosition), c.expected) << c.what;
        const ConstExperimentHeader h = headerAt(std::as_const(lab->store), experimentStart(*lab, out.basePosition));
        EXPECT_EQ(h.averagedCount(), c.weight) << c.what;
        // The base keeps its label; the other series are averaged alike.
        EXPECT_EQ(h.number(), c.label) << c.what;
        EXPECT_EQ(lab->store.uninfectedVaccinated[size_t(h.start())], c.expected[0] + 200) << c.what;
        EXPECT_EQ(int(deletedItems.size()), int(c.runs.size()) - c.count) << c.what;
        EXPECT_EQ(lab->populationDiscarded, c.count < int(c.runs.size())) << c.what;
    }
}

TEST(Averaging, DeletesOldestFirstByListItemAndKeepsTheChainWhole)
{
    // Five experiments, 1, 3 and 5 alike: 3 is the longest.
    auto lab = storeOf({{{1, 1}}, {{5}, 0, 41}, {{3, 3, 3}}, {{6}, 0, 41}, {{2}}});
    locateExperiment(*lab, 5);
    std::vector<int> items;
    const MergeOutcome out = mergeExperiments(*lab, [&](int item) { items.push_back(item); });
    EXPECT_EQ(out.matches, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(out.base, 3);
    // Position 1 (item 5 of 5), then position 5 - 1 = 4 (item 1 of 4).
    EXPECT_EQ(items, (std::vector<int>{5, 1}));
    ASSERT_EQ(lab->store.experimentCount, 3);
    EXPECT_EQ(particlesOf(*lab, 1), (std::vector<int>{5}));
    EXPECT_EQ(particlesOf(*lab, 2), (std::vector<int>{2, 2, 2}));  // (1 + 3 + 2) / 3, day 2 carrying 1
    EXPECT_EQ(particlesOf(*lab, 3), (std::vector<int>{6}));
    EXPECT_EQ(experimentStart(*lab, 3) + 1, lab->store.liveSlot);
}

TEST(Averaging, AnUnrunExperimentTakesNoPart)
{
    auto lab = storeOf({{{4, 4}}, {{2, 2}}, {{}}});
    // Merging around the unrun newest does nothing.
    const MergeOutcome none = mergeExperiments(*lab);
    EXPECT_TRUE(none.matches.empty());
    EXPECT_EQ(lab->store.experimentCount, 3);
    // Around another, it is neither matched nor deleted.
    lab->populationDiscarded = false;
    locateExperiment(*lab, 1);
    const MergeOutcome out = mergeExperiments(*lab);
    EXPECT_EQ(out.matches, (std::vector<int>{1, 2}));
    EXPECT_EQ(lab->store.experimentCount, 2);
    EXPECT_EQ(particlesOf(*lab, 1), (std::vector<int>{3, 3}));
    EXPECT_EQ(headerAt(lab->store, experimentStart(*lab, 2)).dayCount(), 0);
}

TEST(ExperimentCsv, ExportsThePreambleAndTheRecordedDays)
{
    auto lab = storeOf({{{3, 4}, 2}, {{5, 6, 7}}});
    std::ostringstream older, newest;
    // An average stored without its band: the band's columns, left empty.
    writeExperimentCsv(older, lab->store, experimentStart(*lab, 1), {std::string("grippe\0\0", 8) + "    ", std::string("abc\0\0\0\0\0\0\0", 10)});
    EXPECT_EQ(older.str(),
              "# agent grippe 40 7 14 21 28 35\n# settings 5 0 1\n# averaged 2\n# label abc\n"
              "run,day,particles,uninfected_unvaccinated,uninfected_vaccinated,particles_min,particles_max,"
              "uninfected_unvaccinated_min,uninfected_unvaccinated_max,uninfected_vaccinated_min,uninfected_vaccinated_max,contagious\n"
              "1,0,3,103,203,,,,,,,\n1,1,4,104,204,,,,,,,\n");
    // A run: the counts alone, byte for byte; the newest still owns its
    // final slot, so it is exported too.
    writeExperimentCsv(newest, lab->store, experimentStart(*lab, 2), {"rage", "no.2"});
    EXPECT_EQ(newest.str(),
              "# agent rage 40 7 14 21 28 35\n# settings 5 0 1\n# averaged 1\n# label no.2\n"
              "run,day,particles,uninfected_unvaccinated,uninfected_vaccinated,contagious\n"
              "1,0,5,105,205,\n1,1,6,106,206,\n1,2,7,107,207,\n1,3,999,0,0,\n");
}

// Merged runs: each row carries the lowest and highest run of each count,
// a shorter run taking part at its last day.
TEST(ExperimentCsv, AMergedAverageCarriesItsBand)
{
    auto lab = storeOf({{{2, 8, 4}}, {{6, 0}}, {{1, 5, 9}}});
    locateExperiment(*lab, 3);
    const MergeOutcome out = mergeExperiments(*lab);
    ASSERT_EQ(lab->store.experimentCount, 1);
    std::ostringstream csv;
    writeExperimentCsv(csv, lab->store, experimentStart(*lab, out.basePosition), {"grippe", "no.1"});
    EXPECT_EQ(csv.str(),
              "# agent grippe 40 7 14 21 28 35\n# settings 5 0 1\n# averaged 3\n# label no.1\n"
              "run,day,particles,uninfected_unvaccinated,uninfected_vaccinated,particles_min,particles_max,"
              "uninfected_unvaccinated_min,uninfected_unvaccinated_max,uninfected_vaccinated_min,uninfected_vaccinated_max,contagious\n"
              "1,0,3,103,203,1,6,101,106,201,206,\n"
              "1,1,4,104,204,0,8,100,108,200,208,\n"
              "1,2,4,104,204,0,9,100,109,200,209,\n");
}
