#include "tools/study/study.h"
#include "tools/study/study_tasks.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace zym::study;

namespace {

TEST(StudySeeds, AreTheSweepsOwnFromTheDesignAlone)
{
    // The hash over the standard's vectors, one of them past one block.
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256Hex(std::string(1000, 'a')), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");

    Design d;
    d.seed = 41;
    EXPECT_EQ(shardSeed(d, 3, "grippe", 1, 0, 3, 0), 41u + 3u * 104729u);
    d.seed = 2147483646;
    EXPECT_EQ(shardSeed(d, 1, "grippe", 1, 0, 3, 0), (2147483646ull + 104729ull) % 2147483647ull);
    // Per combination: as `sha256sum` gives them, whatever the shard's number.
    d.seeds = SeedScheme::PerCombination;
    d.seed = 41;
    EXPECT_EQ(shardSeed(d, 0, "grippe", 1, 0, 3, 0), 1578494181u);
    EXPECT_EQ(shardSeed(d, 9, "grippe", 1, 0, 3, 0), 1578494181u);
    d.seed = 7;
    EXPECT_EQ(shardSeed(d, 0, "SIDA", 5, 20, 1, 3), 1159030910u);
}

TEST(StudyPlan, CutsEachCombinationIntoShardsInTheSettingsOrder)
{
    Design d;
    d.agents = {"grippe", "rage"};
    d.densities = {1, 2};
    d.runs = 5;
    d.shardRuns = 2;
    const std::vector<Shard> shards = planShards(d);
    ASSERT_EQ(long(shards.size()), shardCount(d));
    EXPECT_EQ(shards.size(), 12u);
    EXPECT_EQ(runCount(d), 20);
    const std::vector<int> runs{2, 2, 1};
    for (size_t k = 0; k < shards.size(); ++k) {
        EXPECT_EQ(shards[k].index, int(k));
        EXPECT_EQ(shards[k].agent, k < 6 ? "grippe" : "rage");
        EXPECT_EQ(shards[k].density, k % 6 < 3 ? 1 : 2);
        EXPECT_EQ(shards[k].runs, runs[k % 3]);
        EXPECT_EQ(shards[k].within, int(k % 3));
    }
    EXPECT_EQ(shardPrefix(d, shards[4]), "4,grippe,2,0,1," + std::to_string(shards[4].seed) + ",");
    d.seeds = SeedScheme::PerCombination;
    EXPECT_EQ(shardPrefix(d, planShards(d)[4]).substr(0, 2), "1,") << "the index within its combination";
}

TEST(StudyArguments, TakeTheDesignAndRefuseWhatWouldMislead)
{
    const StudyParse p = parseStudyArguments({"--agents", "variole,SIDA", "--coverages", "0%,40%,80%", "--densities",
                                              "4,5", "--runs", "400", "--shard-runs", "auto", "--seeds",
                                              "per-combination", "--out", "x.csv", "--jobs", "3", "--quiet"});
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.design.coverages, (std::vector<int>{0, 8, 16}));
    EXPECT_EQ(p.options.design.shardRuns, 200) << "auto does not depend on the jobs";
    // The design's words: what made the rows, not where they went nor how fast.
    EXPECT_EQ(designWords(p.options.design),
              "--agents variole,SIDA --densities 4,5 --coverages 0,8,16 --mobilities 1 --runs 400 --shard-runs 200 "
              "--seed 1 --seeds per-combination");
    EXPECT_EQ(parseStudyArguments({"--runs", "50", "--shard-runs", "auto"}).options.design.shardRuns, 50);
    // A document's agents are checked once it is read.
    EXPECT_EQ(parseStudyArguments({"--agents", "mine", "--agents-from", "d.zym"}).error, "");

    const struct {
        std::vector<std::string> args;
        std::string error;
    } refused[] = {
        {{"--densities", "2,2"}, "--densities names 2 twice, or a value equal to it; allowed: each value once"},
        {{"--coverages", "8,40%"}, "--coverages names 40% twice, or a value equal to it; allowed: each value once"},
        {{"--agents", "grippe,grippe"}, "--agents names grippe twice; allowed: each agent once"},
        {{"--coverages", "42%"}, "--coverages item '42%' is not allowed; allowed: percentages from 0% to 100% in steps of 5"},
        {{"--densities", "6"}, "--densities item '6' is not allowed; allowed: whole numbers from 0 to 5"},
        {{"--mobilities", ""}, "--mobilities is empty"},
        {{"--agents", "peste"},
         "--agents item 'peste' is not a built-in agent; allowed: grippe, variole, rage, SIDA (or the agents of a "
         "document with --agents-from)"},
        {{"--agents", "a\"b"}, "--agents item 'a\"b' cannot be a CSV field; allowed: a name without quotes"},
        {{"--shard-runs", "0"}, "--shard-runs '0' is not allowed; allowed: a whole number from 1 to 1000, or auto"},
        {{"--runs", "2", "--shard", "1"}, "--shard '1' is not allowed; allowed: a whole number from 0 to 0"},
        {{"--seed", "1", "--seed", "2"}, "--seed is given twice; allowed: once"},
        {{"--help", "x"}, "--help takes nothing after it: 'x'"},
    };
    for (const auto& r : refused) EXPECT_EQ(parseStudyArguments(r.args).error, r.error) << r.args.front();

    // Every setting of the description is an axis, by its list option, over
    // the values it takes and no other, and --help names it.
    for (const zym::RunSetting& s : zym::runSettings()) {
        const std::string option(s.listOption);
        const int lo = s.choices.empty() ? s.range.lo : s.choices.front();
        const StudyParse p = parseStudyArguments({option, std::to_string(lo)});
        ASSERT_EQ(p.error, "") << option;
        const Design& d = p.options.design;
        if (s.group == zym::RunSettingGroup::Agent) {
            ASSERT_EQ(d.agentAxes.size(), 1u) << option;
            EXPECT_EQ(d.agentAxes[0].values, std::vector<int>{lo}) << option;
        } else {
            EXPECT_EQ(d.*populationAxis(s.name), std::vector<int>{lo}) << option;
        }
        EXPECT_NE(designWords(d).find(option + " " + std::to_string(lo)), std::string::npos) << option;
        EXPECT_NE(parseStudyArguments({option, std::to_string(s.range.hi + 1)}).error, "") << option;
        EXPECT_NE(studyUsage().find("  " + option + " LIST"), std::string::npos) << option;
    }
}

// An agent's parameters varied: each combination of values is an agent of
// its own in the rows, the seeds and the provenance, run as the base agent
// with those values; the base's own values give the base's rows.
TEST(StudyAgentAxes, VaryAnAgentsParametersAsAgentsOfTheirOwn)
{
    const StudyParse p = parseStudyArguments(
        {"--contagious-length", "15,30", "--transmissibility", "20", "--densities", "2", "--runs", "3", "--summary"});
    ASSERT_EQ(p.error, "");
    const Design& d = p.options.design;
    ASSERT_EQ(d.agentAxes.size(), 2u);
    EXPECT_EQ(d.agentAxes[0].name, "transmissibility") << "in the description's order";
    EXPECT_TRUE(studyColumnLine(d).ends_with(",peak_contagious_day,transmissibility,contagious_length"));
    const std::vector<Shard> shards = planShards(d);
    ASSERT_EQ(shards.size(), 2u);
    EXPECT_EQ(shards[1].agent, "grippe/transmissibility=20/contagious_length=30");
    EXPECT_EQ(shards[1].baseAgent, "grippe");
    EXPECT_TRUE(provenance(d, "v").find("# agent grippe/transmissibility=20/contagious_length=30 20 50 0 30 5 25\n") !=
                std::string::npos)
        << provenance(d, "v");

    // grippe's own transmissibility (40) and contagious period (15): grippe's rows.
    const Design own = parseStudyArguments({"--contagious-length", "15", "--transmissibility", "40", "--densities", "2",
                                            "--runs", "3", "--summary"})
                           .options.design;
    Design plain = own;
    plain.agentAxes.clear();
    const std::string varied = shardRows(own, planShards(own)[0]), base = shardRows(plain, planShards(plain)[0]);
    ASSERT_FALSE(base.empty());
    std::string expected;
    for (size_t from = 0; from < base.size();) {
        const size_t end = base.find('\n', from);
        std::string line = base.substr(from, end - from);
        line.replace(line.find(",grippe,"), 8, ",grippe/transmissibility=40/contagious_length=15,");
        expected += line + ",40,15\n";
        from = end + 1;
    }
    EXPECT_EQ(varied, expected);

    // A period that no agent can have is refused before anything runs.
    const Design late = parseStudyArguments({"--agents", "rage", "--contagious-length", "150,210"}).options.design;
    EXPECT_EQ(variantFault(late, nullptr),
              "agent rage/contagious_length=210: contagious_length 210 is not 0 to 165 (the contagious period ends by "
              "day 210)");
    EXPECT_EQ(parseStudyArguments({"--contagious-length", "14"}).error,
              "--contagious-length item '14' is not allowed; allowed: whole numbers from 0 to 210 in steps of 15");
    EXPECT_EQ(parseStudyArguments({"--infection", "3"}).error,
              "--infection item '3' is not allowed; allowed: 2, 5, 8, 10, 25, 100");
}

// Introductions as an axis: innermost, a column of their own, and seeds
// that stay those of the particle for 0, so adding the axis moves no
// earlier combination's seed.
TEST(StudyIntroductions, AreAnAxisWithAColumnOfTheirOwn)
{
    const StudyParse p = parseStudyArguments(
        {"--introductions", "0,5", "--coverages", "0,4", "--runs", "2", "--seeds", "per-combination", "--summary"});
    ASSERT_EQ(p.error, "");
    const Design& d = p.options.design;
    const std::vector<Shard> shards = planShards(d);
    ASSERT_EQ(shards.size(), 4u);
    EXPECT_EQ(shards[1].coverage, 0);
    EXPECT_EQ(shards[1].introduction, 5);
    EXPECT_EQ(shards[2].coverage, 4);
    EXPECT_EQ(shards[2].introduction, 0);
    EXPECT_TRUE(studyColumnLine(d).ends_with(",peak_contagious_day,introduction"));
    EXPECT_TRUE(designWords(d).find(" --mobilities 1 --introductions 0,5 --runs 2 ") != std::string::npos);
    const std::string from = provenance(d, "v");
    EXPECT_EQ(from.find("# agent grippe "), from.rfind("# agent grippe ")) << "each agent once: " << from;

    Design plain = d;
    plain.introductions.clear();
    EXPECT_EQ(shards[0].seed, planShards(plain)[0].seed);
    EXPECT_NE(shards[1].seed, shards[0].seed);
    EXPECT_EQ(shards[1].seed, shardSeed(d, 1, "grippe", 5, 0, 1, 0, 5));

    // Five individuals infected at day 0: the rows say so, the first day
    // has people ill already, and a row ends with its introduction.
    const std::string rows = shardRows(d, shards[1]);
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(rows.substr(0, rows.find('\n')).ends_with(",5"));
    EXPECT_NE(rows, shardRows(d, shards[0]));
    EXPECT_EQ(parseStudyArguments({"--introductions", "3,3"}).error,
              "--introductions names 3 twice, or a value equal to it; allowed: each value once");
}

// Tasks cut the shards in order and change no byte; a task's text is read
// back whole, whatever pieces it comes in, and a task cut short, of another
// study or of shards the study has not, is left aside.
TEST(StudyTasks, CutTheShardsAndComeBackWholeOrNotAtAll)
{
    Design d;
    d.coverages = {0, 1, 2};
    d.runs = 5;
    d.shardRuns = 2;
    const std::vector<Shard> shards = planShards(d);  // 9 shards of 2, 2 and 1 runs
    const std::vector<Task> tasks = planTasks(shards, 4);
    ASSERT_EQ(tasks.size(), 4u);
    long next = 0, runs = 0;
    for (const Task& t : tasks) {
        EXPECT_EQ(t.first, next);
        EXPECT_GE(t.end - t.first, 2);
        next = t.end;
        runs += t.runs;
    }
    EXPECT_EQ(next, 9);
    EXPECT_EQ(runs, 15);
    EXPECT_EQ(planTasks(shards, 100).size(), 9u) << "never more tasks than shards";
    d.runs = 1000000;
    d.shardRuns = 200;
    EXPECT_EQ(defaultTaskCount(d), 200);  // 3 x 10^6 runs, 15000 a task

    ShardRows made(9);
    for (size_t k = 0; k < 9; ++k) {
        made.rows[k] = "row of " + std::to_string(k) + "\n" + (k % 2 ? "another\n" : "");
        made.made[k] = 1;
    }
    const std::string one = taskText("key", tasks[1], made), two = taskText("key", tasks[2], made);
    const std::string foreign = taskText("other", tasks[0], made);
    const std::string cut = one.substr(0, one.size() - 10);
    const std::string stream = "noise\n" + foreign + cut + two + one;
    // The stream in pieces of any size gives the same rows.
    for (size_t piece : {size_t(1), size_t(7), stream.size()}) {
        ShardRows got(9);
        std::vector<std::pair<long, long>> read;
        std::string buffer;
        for (size_t at = 0; at < stream.size(); at += piece) {
            buffer += stream.substr(at, piece);
            buffer.erase(0, readTaskTexts(buffer, "key", got, &read));
        }
        EXPECT_EQ(buffer, "") << piece;
        ASSERT_EQ(read.size(), 2u) << piece;
        EXPECT_EQ(read[0], std::make_pair(tasks[2].first, tasks[2].end));
        for (long k = 0; k < 9; ++k) {
            const bool in = (k >= tasks[1].first && k < tasks[1].end) || (k >= tasks[2].first && k < tasks[2].end);
            EXPECT_EQ(bool(got.made[size_t(k)]), in) << k;
            if (in) {
                EXPECT_EQ(got.rows[size_t(k)], made.rows[size_t(k)]);
            }
        }
    }
    ShardRows fewer(3);
    EXPECT_EQ(readTaskTexts(two, "key", fewer), two.size());
    EXPECT_EQ(fewer.missing(), 3) << "shards past the study's are not its";

    // Kept beside an output, read back, and gone with the folder; none
    // beside what is not a regular file.
    const std::string dir = testing::TempDir() + "study-tasks";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string folder = taskFolder(dir + "/out.csv");
    EXPECT_EQ(folder, dir + "/out.csv.tasks");
    EXPECT_FALSE(keepTask(folder, "key", tasks[3], made).failed());
    std::ofstream(folder + "/shards-00000000-00000002.csv") << cut;
    ShardRows back(9);
    EXPECT_EQ(readTaskFolder(folder, "key", back), 1);
    EXPECT_EQ(back.missing(), 9 - (tasks[3].end - tasks[3].first));
    EXPECT_TRUE(back.complete(tasks[3]));
    removeTaskFolder(folder);
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(taskFolder("/dev/null"), "");
    EXPECT_EQ(taskFolder(""), "");
    EXPECT_EQ(taskFolder(dir), "") << "a folder";
    std::filesystem::remove_all(dir);
}

}  // namespace
