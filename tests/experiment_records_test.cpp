#include "experiments/experiment_records.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace zym;

namespace {

// A laboratory whose store holds experiments of the given day counts and
// labels, oldest first; every day slot holds a value that tells where it was
// written (particles = slot, others = slot + 1 and slot + 2).
std::unique_ptr<Laboratory> storeWith(const std::vector<int>& days, const std::vector<int>& labels)
{
    auto lab = std::make_unique<Laboratory>();
    resetLaboratory(*lab, {1, 0, 1});
    ExperimentStore& s = lab->store;
    for (size_t k = 0; k < days.size(); ++k) {
        if (k > 0) {
            s.experimentCount++;
            s.liveSlot = int16_t(s.liveSlot + 11);
            s.currentStart = s.liveSlot;
        }
        const int e = s.currentStart;
        s.uninfectedVaccinated[size_t(e - 4)] = uint16_t(labels[k]);
        for (int i = 5; i <= 8; ++i) s.uninfectedVaccinated[size_t(e - i)] = 0;
        for (int t = 0; t <= days[k]; ++t) {
            s.particles[size_t(e + t)] = uint16_t(e + t);
            s.uninfectedUnvaccinated[size_t(e + t)] = uint16_t(e + t + 1);
            s.uninfectedVaccinated[size_t(e + t)] = uint16_t(e + t + 2);
        }
        s.liveSlot = int16_t(e + days[k]);
        s.particles[size_t(e - 1)] = uint16_t(days[k]);
    }
    return lab;
}

}  // namespace

TEST(ExperimentRecords, LocateWalksTheChainAndStaysInside)
{
    auto lab = storeWith({40, 25, 3}, {1, 2, 3});
    struct Case {
        int k, start;
    } cases[] = {{1, 11}, {2, 62}, {3, 98}, {0, 11}, {-5, 11}, {4, 98}, {99, 98}};
    for (const Case& c : cases) {
        EXPECT_EQ(locateExperiment(*lab, c.k), c.start) << c.k;
        EXPECT_EQ(lab->store.currentStart, c.start);
    }
    // A damaged day count that would lead past the newest slot stops the walk.
    lab->store.particles[61] = 30000;
    EXPECT_EQ(locateExperiment(*lab, 3), 62);
    lab->store.particles[10] = 65535;
    EXPECT_EQ(locateExperiment(*lab, 3), 11);
}

TEST(ExperimentRecords, NumbersFollowTheLargestInUse)
{
    auto lab = storeWith({4, 4, 4}, {1, 2, 5});
    EXPECT_EQ(nextExperimentNumber(*lab), 6);
    EXPECT_EQ(lab->store.lastExperimentNumber, 5);

    locateExperiment(*lab, 3);
    ASSERT_TRUE(deleteExperiment(*lab, 1));
    EXPECT_EQ(nextExperimentNumber(*lab), 3);

    // Comments are skipped, whatever their value; with only comments, 2.
    auto commented = storeWith({4, 4}, {'a' | 'b' << 8, 'x' | 0xE9 << 8});
    EXPECT_EQ(nextExperimentNumber(*commented), 2);
    EXPECT_EQ(commented->store.lastExperimentNumber, 1);
}

TEST(ExperimentRecords, NumbersNeverPass64)
{
    // With 64 in use the next number is the smallest free one.
    auto lab = storeWith({2, 2, 2, 2}, {1, 64, 3, 2});
    EXPECT_EQ(nextExperimentNumber(*lab), 4);
    auto high = storeWith({2, 2}, {63, 64});
    EXPECT_EQ(nextExperimentNumber(*high), 1);
    auto below = storeWith({2}, {63});
    EXPECT_EQ(nextExperimentNumber(*below), 64);
}

TEST(ExperimentRecords, LabelTextAndComments)
{
    auto lab = storeWith({3, 3}, {1, 12});
    locateExperiment(*lab, 2);
    EXPECT_EQ(experimentLabelText(*lab), "no.12");

    struct Case {
        std::string typed;
        std::string stored;  // what the label reads back
    } cases[] = {
        {"grippe 8", std::string("grippe 8\0\0", 10)},
        {"une longue remarque", "une longu"  "e"},
        {"essai\x8E", std::string("essai\x8E\0\0\0\0", 10)},
        {"", "no.0"},    // an empty comment reads as number 0
        {"5", "no.53"},  // a single digit reads as its character code
    };
    for (const Case& c : cases) {
        storeExperimentComment(*lab, c.typed);
        EXPECT_EQ(experimentLabelText(*lab), c.stored) << c.typed;
    }
    // An accented second character makes a label slot of 32768 or more: a
    // comment, skipped by the numbering.
    storeExperimentComment(*lab, "a\xE9");
    EXPECT_GE(lab->store.uninfectedVaccinated[size_t(lab->store.currentStart - 4)], 32768);
    EXPECT_EQ(nextExperimentNumber(*lab), 2);
}

TEST(ExperimentRecords, DeletingTheMiddleExperimentMovesTheLaterOnesDown)
{
    auto lab = storeWith({10, 6, 4}, {1, 2, 3});
    const int thirdStart = experimentStart(*lab, 3);
    const int thirdLive = lab->store.liveSlot;
    lab->populationDiscarded = false;
    locateExperiment(*lab, 2);
    ASSERT_TRUE(deleteExperiment(*lab, 2));
    const ExperimentStore& s = lab->store;
    EXPECT_EQ(s.experimentCount, 2);
    EXPECT_EQ(s.liveSlot, thirdLive - (6 + 11));
    EXPECT_EQ(locateExperiment(*lab, 2), thirdStart - (6 + 11));
    const int e = s.currentStart;
    EXPECT_EQ(s.particles[size_t(e - 1)], 4);
    EXPECT_EQ(s.uninfectedVaccinated[size_t(e - 4)], 3);
    for (int t = 0; t <= 4; ++t) EXPECT_EQ(s.particles[size_t(e + t)], thirdStart + t);
    // The first experiment is untouched up to its final slot, which now holds
    // the moved header's first slot.
    for (int t = 0; t < 10; ++t) EXPECT_EQ(s.uninfectedUnvaccinated[size_t(11 + t)], 11 + t + 1);
    EXPECT_FALSE(lab->populationDiscarded);
    EXPECT_TRUE(lab->laboratoryModified);
}

TEST(ExperimentRecords, DeletingTheNewestDiscardsThePopulation)
{
    auto lab = storeWith({10, 6}, {1, 2});
    lab->populationDiscarded = false;
    const int finalSlotValue = lab->store.particles[size_t(lab->store.liveSlot)];
    locateExperiment(*lab, 2);
    ASSERT_TRUE(deleteExperiment(*lab, 1));
    EXPECT_TRUE(lab->populationDiscarded);
    EXPECT_EQ(lab->store.liveSlot, 21);
    EXPECT_EQ(lab->store.particles[21], finalSlotValue);  // its final state lands in the slot now newest
}

TEST(ExperimentRecords, DeletionOutsideTheListChangesNothing)
{
    auto lab = storeWith({5, 5}, {1, 2});
    const ExperimentStore before = lab->store;
    locateExperiment(*lab, 1);
    for (int item : {0, 3, 255, -1}) EXPECT_FALSE(deleteExperiment(*lab, item)) << item;
    auto single = storeWith({5}, {1});
    EXPECT_FALSE(deleteExperiment(*single, 1));
    EXPECT_EQ(single->store.experimentCount, 1);
    EXPECT_EQ(lab->store.liveSlot, before.liveSlot);
    EXPECT_EQ(lab->store.particles, before.particles);
    EXPECT_FALSE(lab->laboratoryModified);

    // A day count running past the newest slot is cut at it: nothing is read
    // beyond liveSlot and the store stays consistent.
    auto damaged = storeWith({5, 5}, {1, 2});
    damaged->store.particles[10] = 60000;
    locateExperiment(*damaged, 1);
    ASSERT_TRUE(deleteExperiment(*damaged, 2));
    EXPECT_GE(damaged->store.liveSlot, 0);
    EXPECT_EQ(damaged->store.experimentCount, 1);
}

TEST(ExperimentStore, RoomForAnotherExperiment)
{
    struct Case {
        const char* what;
        std::vector<int> days;
        int liveSlotLeft;  // slots between liveSlot and the store's end, or -1 to leave it
        bool room;
    } cases[] = {
        {"one experiment with days", {40}, -1, true},
        {"fourteen stored", std::vector<int>(14, 3), -1, true},
        {"fifteen stored", std::vector<int>(15, 3), -1, false},
        {"the current one has no day yet", {0}, -1, true},
        {"fifteen, the newest not run: it takes the population", {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0}, -1, true},
        {"a header and a day still fit", {40}, 12, true},
        {"no slot for the header and a day", {40}, 11, false},
    };
    for (const Case& c : cases) {
        auto lab = storeWith(c.days, std::vector<int>(c.days.size(), 1));
        if (c.liveSlotLeft >= 0) {
            ExperimentStore& s = lab->store;
            s.liveSlot = int16_t(ExperimentStore::kLastSlot - c.liveSlotLeft);
            s.currentStart = int16_t(s.liveSlot - 40);
        }
        EXPECT_EQ(hasRoomForExperiment(*lab), c.room) << c.what;
    }
}
