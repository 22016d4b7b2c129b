#include "tools/batch/batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>

using namespace zym::batch;

TEST(BatchArguments, AcceptsTheDocumentedRanges)
{
    const ParseResult r = parseArguments({"--agent", "SIDA", "--density", "0", "--coverage", "20", "--mobility", "3",
                                          "--runs", "1000", "--seed", "2147483647", "--csv", "out.csv"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.agent, "SIDA");
    EXPECT_EQ(r.options.settings, (zym::PopulationSettings{0, 20, 3}));
    EXPECT_EQ(r.options.runs, 1000);
    EXPECT_EQ(r.options.seed, 2147483647u);
    EXPECT_EQ(r.options.csvPath, "out.csv");

    const ParseResult defaults = parseArguments({});
    EXPECT_EQ(defaults.error, "");
    EXPECT_EQ(defaults.options.agent, "grippe");
    EXPECT_EQ(defaults.options.settings, (zym::PopulationSettings{5, 0, 1}));
    EXPECT_EQ(defaults.options.runs, 1);
    EXPECT_FALSE(defaults.options.seed.has_value());
    EXPECT_TRUE(parseArguments({"--help"}).options.help);
    EXPECT_FALSE(defaults.options.average);
    EXPECT_TRUE(parseArguments({"--runs", "3", "--average"}).options.average);
}

TEST(BatchArguments, RejectsWithOneLineNamingTheArgument)
{
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--density", "6"}, "--density"},    {{"--coverage", "-1"}, "--coverage"}, {{"--mobility", "0"}, "--mobility"},
        {{"--runs", "0"}, "--runs"},          {{"--runs", "1001"}, "--runs"},       {{"--seed", "2147483648"}, "--seed"},
        {{"--seed", "12x"}, "--seed"},        {{"--density", ""}, "--density"},     {{"--density", " 3"}, "--density"},
        {{"--agent", "grip"}, "--agent"},     {{"--frobnicate"}, "--frobnicate"},   {{"--runs"}, "--runs"},
        {{"--coverage", "5.0"}, "--coverage"},
    };
    for (const auto& [args, named] : cases) {
        const ParseResult r = parseArguments(args);
        EXPECT_NE(r.error.find(named), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
    EXPECT_NE(parseArguments({"--mobility", "4"}).error.find("from 1 to 3"), std::string::npos);
}

namespace {

std::string batchOutput(Options o, uint32_t seed)
{
    std::ostringstream out;
    runBatch(o, seed, out);
    return out.str();
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

}  // namespace

TEST(BatchRun, WritesTheHeaderAndEveryDaySlotOfEveryRun)
{
    Options o;
    o.agent = "rage";
    o.settings = {1, 4, 2};
    o.runs = 3;
    const std::vector<std::string> out = lines(batchOutput(o, 7));
    ASSERT_GE(out.size(), 6u + 3u);
    EXPECT_EQ(out[0], "# seed 7");
    EXPECT_EQ(out[1], "# agent rage 27 40 45 45 5 25");
    EXPECT_EQ(out[2], "# settings 1 4 2");
    EXPECT_EQ(out[3], "# fieldRect 108 10 644 854");
    EXPECT_EQ(out[4], "# fieldRegion 114 16 638 848");
    EXPECT_EQ(out[5], "run,day,particles,uninfected_unvaccinated,uninfected_vaccinated");
    int expectedRun = 1, expectedDay = 0;
    for (size_t k = 6; k < out.size(); ++k) {
        int run, day, p, uu, uv;
        ASSERT_EQ(sscanf(out[k].c_str(), "%d,%d,%d,%d,%d", &run, &day, &p, &uu, &uv), 5) << out[k];
        if (run != expectedRun) {
            EXPECT_EQ(run, expectedRun + 1);
            EXPECT_GT(expectedDay, 1);  // the previous run had days
            expectedRun = run;
            expectedDay = 0;
        }
        EXPECT_EQ(day, expectedDay++);
        EXPECT_EQ(uu + uv <= 200, true);
        if (day == 0) {
            EXPECT_EQ(uv, 40);  // 20% of 200
            EXPECT_EQ(uu, 160);
        }
    }
    EXPECT_EQ(expectedRun, 3);
}

TEST(BatchRun, ASeedReplaysTheSameBytesAndAFullLaboratoryIsReplaced)
{
    Options o;
    o.settings = {1, 0, 1};
    o.runs = 15;
    const std::string fifteen = batchOutput(o, 99);
    EXPECT_EQ(batchOutput(o, 99), fifteen);
    EXPECT_NE(batchOutput(o, 100), fifteen);
    // The sixteenth run goes on in a new laboratory with the sequence going on:
    // the first fifteen runs are unchanged and a sixteenth follows.
    o.runs = 16;
    const std::string sixteen = batchOutput(o, 99);
    ASSERT_EQ(sixteen.compare(0, fifteen.size(), fifteen), 0);
    EXPECT_EQ(sixteen.compare(fifteen.size(), 3, "16,"), 0);
}

TEST(BatchRun, AverageFollowsTheRunsWithTheirWeightedMean)
{
    Options o;
    o.runs = 5;
    o.settings = {2, 2, 3};
    const std::string plain = batchOutput(o, 3);
    o.average = true;
    const std::string averaged = batchOutput(o, 3);
    // The runs' rows are unchanged; the average follows them.
    ASSERT_EQ(averaged.compare(0, plain.size(), plain), 0);
    const std::vector<std::string> tail = lines(averaged.substr(plain.size()));
    ASSERT_GT(tail.size(), 2u);
    EXPECT_EQ(tail[0], "# averaged 5");

    // Each run's values by day, carried at its last recorded day (the
    // rows hold day 0 to D, the merge reads 0 to D - 1).
    std::vector<std::vector<std::array<int, 3>>> runs;
    for (const std::string& line : lines(plain)) {
        int run, day, p, uu, uv;
        if (sscanf(line.c_str(), "%d,%d,%d,%d,%d", &run, &day, &p, &uu, &uv) != 5) continue;
        if (size_t(run) > runs.size()) runs.emplace_back();
        runs.back().push_back({p, uu, uv});
    }
    ASSERT_EQ(runs.size(), 5u);
    size_t longest = 0;
    for (const auto& r : runs) longest = std::max(longest, r.size() - 1);
    ASSERT_EQ(tail.size(), 1 + longest);
    for (size_t t = 0; t < longest; ++t) {
        int day, v[3];
        ASSERT_EQ(sscanf(tail[1 + t].c_str(), "avg,%d,%d,%d,%d", &day, &v[0], &v[1], &v[2]), 4) << tail[1 + t];
        EXPECT_EQ(day, int(t));
        for (int c = 0; c < 3; ++c) {
            int sum = 0;
            for (const auto& r : runs) sum += r[std::min(t, r.size() - 2)][size_t(c)];
            EXPECT_EQ(v[c], sum / 5) << "day " << t << " series " << c;
        }
    }

    // Past fifteen runs the full laboratory merges and goes on: one average of all.
    o.runs = 17;
    o.settings = {1, 0, 1};
    const std::vector<std::string> all = lines(batchOutput(o, 4));
    EXPECT_EQ(std::count(all.begin(), all.end(), "# averaged 17"), 1);
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const std::string& l) { return l.rfind("# averaged", 0) == 0; }), 1);
}

TEST(BatchDocuments, SavedRunsExportAsTheirOwnDaysAndCarryUserAgents)
{
    Options o;
    o.runs = 3;
    o.settings = {1, 2, 2};
    std::ostringstream runs;
    const std::unique_ptr<zym::Laboratory> lab = runBatch(o, 5, runs);
    // The document the tool saves, read back and exported.
    const std::vector<uint8_t> bytes = zym::encodeLaboratory(*lab);
    auto document = std::make_unique<zym::LaboratoryDocument>();
    ASSERT_TRUE(zym::decodeLaboratory(bytes, *document).ok());
    std::ostringstream exported;
    exportDocument(*document, exported);

    // Each run's rows but its final slot, which the next experiment's header shares.
    std::vector<std::string> expected{"run,day,particles,uninfected_unvaccinated,uninfected_vaccinated"};
    std::vector<std::string> runRows = lines(runs.str());
    runRows.erase(runRows.begin(), runRows.begin() + 6);
    for (size_t k = 0; k < runRows.size(); ++k) {
        const bool lastOfRun = k + 1 == runRows.size() || runRows[k + 1].rfind(runRows[k].substr(0, 2), 0) != 0;
        if (runRows[k].find(",0,") == 1)
            expected.push_back("# experiment " + runRows[k].substr(0, 1) +
                               "; label no." + runRows[k].substr(0, 1) +
                               "; agent grippe 40 50 0 15 5 25; settings 1 2 2; averaged 1");
        if (!lastOfRun) expected.push_back(runRows[k]);
    }
    EXPECT_EQ(lines(exported.str()), expected);

    // A user agent of a document is named by --agent.
    document->agentTable[6] = zym::makeBuiltInAgent("grippe été", 44, 50, 0, 15, 5, 25);
    document->agentTable[6].setName("grippe \x8E\x74\x8E");  // MacRoman "été"
    document->agentCount = 5;
    EXPECT_EQ(agentSlotByName(*document, "grippe été"), 6);
    EXPECT_EQ(agentSlotByName(*document, "~"), 0);
    EXPECT_EQ(agentNames(*document), "grippe, variole, rage, SIDA, grippe été");
    EXPECT_NE(parseArguments({"--agent", "grippe été"}).error, "");
    Options user;
    user.agent = "grippe été";
    user.agentsFromPath = "doc.zym";
    EXPECT_EQ(parseArguments({"--agent", "grippe été", "--agents-from", "doc.zym"}).error, "");
    std::ostringstream userRuns;
    runBatch(user, 5, userRuns, document.get());
    EXPECT_EQ(lines(userRuns.str())[1], "# agent grippe été 44 50 0 15 5 25");
}

namespace {

// FNV-1a, 64 bits: a fingerprint of the bytes written.
uint64_t fingerprint(const std::string& bytes)
{
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::unique_ptr<zym::LaboratoryDocument> savedAndReadBack(const zym::Laboratory& lab)
{
    auto document = std::make_unique<zym::LaboratoryDocument>();
    const bool read = zym::decodeLaboratory(zym::encodeLaboratory(lab), *document).ok();
    EXPECT_TRUE(read);
    return document;
}

}  // namespace

// The rows and the export without the options that came later are the bytes
// they always were (fingerprints taken from the tool before those options).
TEST(BatchOutput, PlainRowsAndExportKeepTheirBytes)
{
    Options o;
    o.runs = 4;
    o.settings = {2, 4, 1};
    std::ostringstream runs;
    const auto lab = runBatch(o, 9, runs);
    std::ostringstream exported;
    exportDocument(*savedAndReadBack(*lab), exported);

    // Twenty runs: one merge when the laboratory is full, one at the end.
    Options a;
    a.runs = 20;
    a.settings = {1, 0, 1};
    a.average = true;
    std::ostringstream averaged;
    const auto averagedLab = runBatch(a, 3, averaged);
    std::ostringstream averagedExport;
    exportDocument(*savedAndReadBack(*averagedLab), averagedExport);

    EXPECT_EQ(fingerprint(runs.str()), 12773250567041240951u);
    EXPECT_EQ(fingerprint(exported.str()), 5881770459766264668u);
    EXPECT_EQ(fingerprint(averaged.str()), 1384690446086999981u);
    EXPECT_EQ(fingerprint(averagedExport.str()), 11220187426258083252u);
}
