/*
 * Tests the batch tool from end to end. parseArguments turns argument lists into Options or a
 * one-line error. runBatch runs the epidemics, writes day, band or summary rows and returns its
 * laboratory. exportDocument and replayDocumentExperiment work on saved documents read back. Many
 * checks reach the same result by two routes, comparing live rows with a saved document's export,
 * summaries worked out here from the day rows, and averages recomputed from each run's rows. The
 * helpers split output into lines, runs and fields so that these comparisons can be made field by
 * field.
 */
#include "tools/batch/batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <sstream>
#include <utility>

#include "experiments/experiment_csv.h"
#include "experiments/experiment_records.h"
#include "experiments/experiment_statistics.h"
#include "experiments/experiment_summary.h"
#include "experiments/run_settings.h"
#include "model/epidemic.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"
#include "model/standard_environment.h"

using namespace zym::batch;

TEST(BatchArguments, AcceptsTheDocumentedRanges)
{
    // Each option is set at an edge of its range: density 0, coverage 20, mobility 3, 1000 runs
    // and a seed of 2147483647.
    const ParseResult r = parseArguments({"--agent", "SIDA", "--density", "0", "--coverage", "20", "--mobility", "3",
                                          "--runs", "1000", "--seed", "2147483647", "--csv", "out.csv"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.agent, "SIDA");
    EXPECT_EQ(r.options.settings, (zym::PopulationSettings{0, 20, 3}));
    EXPECT_EQ(r.options.runs, 1000);
    EXPECT_EQ(r.options.seed, 2147483647u);
    EXPECT_EQ(r.options.csvPath, "out.csv");

    // With no arguments the defaults are grippe, settings 5 0 1, one run, no seed, no averaging
    // and day rows.
    const ParseResult defaults = parseArguments({});
    EXPECT_EQ(defaults.error, "");
    EXPECT_EQ(defaults.options.agent, "grippe");
    EXPECT_EQ(defaults.options.settings, (zym::PopulationSettings{5, 0, 1}));
    EXPECT_EQ(defaults.options.runs, 1);
    EXPECT_FALSE(defaults.options.seed.has_value());
    EXPECT_TRUE(parseArguments({"--help"}).options.help);
    EXPECT_FALSE(defaults.options.average);
    EXPECT_TRUE(parseArguments({"--runs", "3", "--average"}).options.average);

    EXPECT_EQ(defaults.options.settings.introduction, 0);
    // --introduce fills the fourth settings field, checked here at 0, 1, 5 and 1000.
    for (const char* k : {"0", "1", "5", "1000"})
        EXPECT_EQ(parseArguments({"--introduce", k}).options.settings,
                  (zym::PopulationSettings{5, 0, 1, int16_t(std::stoi(k))}))
            << k;

    EXPECT_EQ(defaults.options.rows, Rows::Days);
    // --summary and --band may each go with --average or --export, in any order.
    const std::pair<std::vector<std::string>, Rows> rows[] = {
        {{"--runs", "3", "--average", "--summary"}, Rows::Summary},
        {{"--band", "--average"}, Rows::Band},
        {{"--export", "d.zym", "--summary"}, Rows::Summary},
        {{"--band", "--csv", "o.csv", "--export", "d.zym"}, Rows::Band},
    };
    for (const auto& [args, expected] : rows) {
        const ParseResult r = parseArguments(args);
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.options.rows, expected);
    }
}

// The population settings are parsed, checked and explained from the
// settings' description; the agents' parameters are not options of the tool.
TEST(BatchArguments, FollowTheSettingsDescription)
{
    const std::string help = usage();
    // Population settings are options whose range comes from their description; any other setting,
    // such as an agent's parameter, must be rejected as an unknown argument.
    for (const zym::RunSetting& s : zym::runSettings()) {
        const std::string option(s.option);
        if (s.group != zym::RunSettingGroup::Population) {
            EXPECT_NE(parseArguments({option, std::to_string(s.range.lo)}).error.find("unknown argument"),
                      std::string::npos)
                << option;
            continue;
        }
        // The usage text carries the help line of each population setting.
        EXPECT_NE(help.find(zym::runSettingHelp(s)), std::string::npos) << option;
        for (const long v : {long(s.range.lo), long(s.range.hi)})
            EXPECT_EQ(parseArguments({option, std::to_string(v)}).error, "") << option << " " << v;
        // One past the top of the range gives exactly this message, for example "--mobility '4' is
        // not allowed; allowed: a whole number from 1 to 3".
        EXPECT_EQ(parseArguments({option, std::to_string(s.range.hi + 1)}).error,
                  option + " '" + std::to_string(s.range.hi + 1) + "' is not allowed; allowed: a whole number from " +
                      std::to_string(s.range.lo) + " to " + std::to_string(s.range.hi));
    }
    EXPECT_TRUE(parseArguments({"--describe"}).options.describe);
    // --describe takes no value after it.
    EXPECT_EQ(parseArguments({"--describe", "x"}).error, "--describe takes nothing after it: 'x'");
}

// --describe's column lists are the ones the tool writes.
TEST(BatchArguments, DescribesTheColumnsItWrites)
{
    std::ostringstream out;
    zym::describeRunSettings(out);
    const std::string json = out.str();
    // Finds the JSON list under key, strips quotes and blanks, and so turns ["a", "b"] into "a,b",
    // the form of a CSV column line. Gives an empty string when the key is absent.
    const auto list = [&](const std::string& key) {
        const size_t from = json.find("\"" + key + "\": [");
        if (from == std::string::npos) return std::string();
        const size_t open = json.find('[', from), close = json.find(']', open);
        std::string columns;
        for (char c : json.substr(open + 1, close - open - 1))
            if (c != '"' && c != ' ') columns += c;
        return columns;
    };
    // Each described list must match the column line the tool writes for that kind of row.
    EXPECT_EQ(list("days"), zym::dayRowColumnLine(zym::RowBand::None));
    EXPECT_EQ(list("band"), zym::dayRowColumnLine(zym::RowBand::Of));
    EXPECT_EQ(list("summary"), std::string(zym::kSummaryColumns));
    for (const zym::RunSetting& s : zym::runSettings())
        EXPECT_NE(json.find("{\"name\": \"" + std::string(s.name) + "\", \"option\": \"" + std::string(s.option) + "\""),
                  std::string::npos)
            << s.name;
    // Equal counts of opening and closing braces, a rough sign that every JSON object is closed.
    EXPECT_EQ(std::count(json.begin(), json.end(), '{'), std::count(json.begin(), json.end(), '}'));
}

TEST(BatchArguments, RejectsWithOneLineNamingTheArgument)
{
    // Each bad argument list, paired with the text its error must name: numbers out of range,
    // malformed or empty; unknown agents or options; missing values; and options that clash or do
    // not go with --export.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--density", "6"}, "--density"},    {{"--coverage", "-1"}, "--coverage"}, {{"--mobility", "0"}, "--mobility"},
        {{"--runs", "0"}, "--runs"},          {{"--runs", "1001"}, "--runs"},       {{"--seed", "2147483648"}, "--seed"},
        {{"--seed", "12x"}, "--seed"},        {{"--density", ""}, "--density"},     {{"--density", " 3"}, "--density"},
        {{"--agent", "grip"}, "--agent"},     {{"--frobnicate"}, "--frobnicate"},   {{"--runs"}, "--runs"},
        {{"--coverage", "5.0"}, "--coverage"},
        {{"--summary", "--band"}, "--summary and --band"},
        {{"--band", "--runs", "2", "--summary"}, "--summary and --band"},
        {{"--export", "d.zym", "--summary", "--band"}, "--summary and --band"},
        {{"--export", "d.zym", "--average", "--summary"}, "--average"},
        {{"--band=1"}, "--band=1"},
        {{"--introduce", "1001"}, "--introduce"}, {{"--introduce", "-1"}, "--introduce"},
        {{"--introduce", "five"}, "--introduce"}, {{"--introduce"}, "--introduce"},
        {{"--export", "d.zym", "--introduce", "5"}, "--introduce"},
    };
    for (const auto& [args, named] : cases) {
        const ParseResult r = parseArguments(args);
        EXPECT_NE(r.error.find(named), std::string::npos) << r.error;
        // Every error must fit on one line.
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
    EXPECT_NE(parseArguments({"--mobility", "4"}).error.find("from 1 to 3"), std::string::npos);
    EXPECT_NE(parseArguments({"--introduce", "1001"}).error.find("from 0 to 1000"), std::string::npos);
    // The message for an unknown option lists the allowed ones, --introduce and the row kinds
    // among them.
    EXPECT_NE(parseArguments({"--frobnicate"}).error.find("--introduce"), std::string::npos);
    // The lists of what is allowed name the new options.
    EXPECT_NE(parseArguments({"--frobnicate"}).error.find("--summary, --band"), std::string::npos);
    EXPECT_NE(parseArguments({"--export", "d.zym", "--runs", "2"}).error.find("--csv, --summary, --band"),
              std::string::npos);
}

namespace {

// Runs the batch with an explicit seed and returns everything it wrote.
std::string batchOutput(Options o, uint32_t seed)
{
    std::ostringstream out;
    runBatch(o, seed, out);
    return out.str();
}

// Splits text at newlines; a trailing newline adds no empty last line.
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
    // Density 1, coverage 4 and mobility 2, with the built-in rage agent.
    o.settings = {1, 4, 2};
    o.runs = 3;
    const std::vector<std::string> out = lines(batchOutput(o, 7));
    // Six preamble lines, then at least one row for each of the three runs.
    ASSERT_GE(out.size(), 6u + 3u);
    EXPECT_EQ(out[0], "# seed 7");
    EXPECT_EQ(out[1], "# agent rage 27 40 45 45 5 25");
    EXPECT_EQ(out[2], "# settings 1 4 2");
    // Each fieldRegion coordinate lies 6 inside the matching fieldRect one on every side.
    EXPECT_EQ(out[3], "# fieldRect 108 10 644 854");
    EXPECT_EQ(out[4], "# fieldRegion 114 16 638 848");
    EXPECT_EQ(out[5], "run,day,particles,uninfected_unvaccinated,uninfected_vaccinated,contagious");
    int expectedRun = 1, expectedDay = 0;
    for (size_t k = 6; k < out.size(); ++k) {
        int run, day, p, uu, uv, contagious;
        ASSERT_EQ(sscanf(out[k].c_str(), "%d,%d,%d,%d,%d,%d", &run, &day, &p, &uu, &uv, &contagious), 6) << out[k];
        // Only the infected can be contagious.
        EXPECT_LE(contagious, 200 - uu - uv) << out[k];
        // A new run number must be the next one, starting again at day 0, and the run before it
        // must have written at least two rows.
        if (run != expectedRun) {
            EXPECT_EQ(run, expectedRun + 1);
            EXPECT_GT(expectedDay, 1);  // the previous run had days
            expectedRun = run;
            expectedDay = 0;
        }
        EXPECT_EQ(day, expectedDay++);
        // The two uninfected counts never exceed the population of 200.
        EXPECT_EQ(uu + uv <= 200, true);
        if (day == 0) {
            EXPECT_EQ(uv, 40);  // 20% of 200
            EXPECT_EQ(uu, 160);
        }
    }
    // All three runs appeared.
    EXPECT_EQ(expectedRun, 3);
}

TEST(BatchRun, ASeedReplaysTheSameBytesAndAFullLaboratoryIsReplaced)
{
    Options o;
    o.settings = {1, 0, 1};
    o.runs = 15;
    const std::string fifteen = batchOutput(o, 99);
    // The same seed gives the same bytes; another seed changes them.
    EXPECT_EQ(batchOutput(o, 99), fifteen);
    EXPECT_NE(batchOutput(o, 100), fifteen);
    // The sixteenth run goes on in a new laboratory with the sequence going on:
    // the first fifteen runs are unchanged and a sixteenth follows.
    o.runs = 16;
    const std::string sixteen = batchOutput(o, 99);
    // The fifteen-run text must be an exact prefix of the sixteen-run text, and the next bytes
    // must begin run 16's rows.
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
    // The average's lines are everything written after the plain output.
    const std::vector<std::string> tail = lines(averaged.substr(plain.size()));
    ASSERT_GT(tail.size(), 2u);
    EXPECT_EQ(tail[0], "# averaged 5");

    // Each run's values by day, carried at its last recorded day (the
    // rows hold day 0 to D, the merge reads 0 to D - 1).
    std::vector<std::vector<std::array<int, 3>>> runs;
    for (const std::string& line : lines(plain)) {
        int run, day, p, uu, uv;
        // Lines that do not start with five numbers, such as the preamble and the column line, are
        // skipped.
        if (sscanf(line.c_str(), "%d,%d,%d,%d,%d", &run, &day, &p, &uu, &uv) != 5) continue;
        // Run numbers rise from 1, so a number past the list's size opens a new run.
        if (size_t(run) > runs.size()) runs.emplace_back();
        runs.back().push_back({p, uu, uv});
    }
    ASSERT_EQ(runs.size(), 5u);
    size_t longest = 0;
    // A run with rows for days 0 to D gives the merge D days, so the average has one row for each
    // merged day of the longest run.
    for (const auto& r : runs) longest = std::max(longest, r.size() - 1);
    ASSERT_EQ(tail.size(), 1 + longest);
    for (size_t t = 0; t < longest; ++t) {
        int day, v[3];
        ASSERT_EQ(sscanf(tail[1 + t].c_str(), "avg,%d,%d,%d,%d", &day, &v[0], &v[1], &v[2]), 4) << tail[1 + t];
        EXPECT_EQ(day, int(t));
        for (int c = 0; c < 3; ++c) {
            int sum = 0;
            // Past its end, a run takes part with its day D - 1 value, at row size - 2. The sum is
            // divided by 5 and truncated: 7, 8, 8, 9 and 9 give 41 / 5 = 8.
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
    // runBatch also returns the laboratory it ran in, which is then encoded and decoded as a saved
    // document.
    const std::unique_ptr<zym::Laboratory> lab = runBatch(o, 5, runs);
    // The document the tool saves, read back and exported.
    const std::vector<uint8_t> bytes = zym::encodeLaboratory(*lab);
    auto document = std::make_unique<zym::LaboratoryDocument>();
    ASSERT_TRUE(zym::decodeLaboratory(bytes, *document).ok());
    std::ostringstream exported;
    exportDocument(*document, exported);

    // Each run's rows, every one: its final day too, though the next
    // experiment's header took its slot.
    std::vector<std::string> expected{"run,day,particles,uninfected_unvaccinated,uninfected_vaccinated,contagious"};
    std::vector<std::string> runRows = lines(runs.str());
    // Drops the six preamble lines and keeps the run rows.
    runRows.erase(runRows.begin(), runRows.begin() + 6);
    for (size_t k = 0; k < runRows.size(); ++k) {
        // Run numbers are single digits here, so a day-0 row has ",0," at index 1, and each run's
        // rows follow its own experiment line.
        if (runRows[k].find(",0,") == 1)
            expected.push_back("# experiment " + runRows[k].substr(0, 1) +
                               "; label no." + runRows[k].substr(0, 1) +
                               "; agent grippe 40 50 0 15 5 25; settings 1 2 2; averaged 1");
        expected.push_back(runRows[k]);
    }
    EXPECT_EQ(lines(exported.str()), expected);

    // A user agent of a document is named by --agent.
    document->agentTable[6] = zym::makeBuiltInAgent("grippe été", 44, 50, 0, 15, 5, 25);
    document->agentTable[6].setName("grippe \x8E\x74\x8E");  // MacRoman "été"
    document->agentCount = 5;
    // agentSlotByName matches the UTF-8 name against the stored name and finds slot 6; an unknown
    // name gives 0.
    EXPECT_EQ(agentSlotByName(*document, "grippe été"), 6);
    EXPECT_EQ(agentSlotByName(*document, "~"), 0);
    EXPECT_EQ(agentNames(*document), "grippe, variole, rage, SIDA, grippe été");
    // Without --agents-from, a user agent's name is refused.
    EXPECT_NE(parseArguments({"--agent", "grippe été"}).error, "");
    Options user;
    user.agent = "grippe été";
    user.agentsFromPath = "doc.zym";
    EXPECT_EQ(parseArguments({"--agent", "grippe été", "--agents-from", "doc.zym"}).error, "");
    std::ostringstream userRuns;
    // The document passed last supplies the user agent, and the agent line shows its name and
    // parameters.
    runBatch(user, 5, userRuns, document.get());
    EXPECT_EQ(lines(userRuns.str())[1], "# agent grippe été 44 50 0 15 5 25");
}

TEST(BatchDocuments, ExportEndsAnExperimentLineWithACommentLongerThanItsLabel)
{
    Options o;
    o.runs = 4;
    o.settings = {1, 2, 2};
    std::ostringstream runs;
    const std::unique_ptr<zym::Laboratory> lab = runBatch(o, 5, runs);
    // Each case gives the ending its experiment line must have. A comment longer than its label is
    // added after the averaged count, with carriage returns and newlines shown as spaces. A
    // comment no longer than its label, or no comment, adds nothing.
    struct Case {
        const char* what;
        std::string comment;  // MacRoman, as stored; none for a number
        std::string ending;   // the end of the experiment's line
    } cases[] = {
        {"a sentence", "Couverture 50 %, 20 ex\x8E" "cutions; 5 infect\x8Es",
         "; label Couverture; agent grippe 40 50 0 15 5 25; settings 1 2 2; averaged 1; comment Couverture 50 %, 20 "
         "exécutions; 5 infectés"},
        {"line ends", "deux lignes\rpuis\nune autre", "; averaged 1; comment deux lignes puis une autre"},
        {"no longer than its label", "court", "; label court; agent grippe 40 50 0 15 5 25; settings 1 2 2; averaged 1"},
        {"a number", "", "; label no.4; agent grippe 40 50 0 15 5 25; settings 1 2 2; averaged 1"},
    };
    // Experiment k gets case k's comment; the "a number" case stores none and keeps its label
    // no.4.
    for (int k = 1; k <= 4; ++k) {
        if (cases[k - 1].comment.empty()) continue;
        zym::locateExperiment(*lab, k);
        zym::storeExperimentComment(*lab, cases[k - 1].comment);
    }
    auto document = std::make_unique<zym::LaboratoryDocument>();
    ASSERT_TRUE(zym::decodeLaboratory(zym::encodeLaboratory(*lab), *document).ok());
    std::ostringstream exported;
    exportDocument(*document, exported);
    std::vector<std::string> experimentLines;
    for (const std::string& line : lines(exported.str()))
        if (line.rfind("# experiment", 0) == 0) experimentLines.push_back(line);
    ASSERT_EQ(experimentLines.size(), 4u);
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE(experimentLines[size_t(k - 1)].ends_with(cases[k - 1].ending))
            << cases[k - 1].what << ": " << experimentLines[size_t(k - 1)];
}

namespace {

// FNV-1a, 64 bits: a fingerprint of the bytes written.
uint64_t fingerprint(const std::string& bytes)
{
    uint64_t h = 14695981039346656037ull;
    // Each byte is xored in and the hash is then multiplied, wrapping modulo 2^64 as unsigned
    // arithmetic does.
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

// The text as it was before the contagious column: every line but the '#'
// lines without its last field.
std::string withoutLastColumn(const std::string& text)
{
    std::string out;
    for (const std::string& line : lines(text))
        out += (line.starts_with("#") ? line : line.substr(0, line.rfind(','))) + '\n';
    return out;
}

// An export as it was before the runs kept their final day: each run's
// experiment without its last row.
std::string withoutRunsFinalDays(const std::string& text)
{
    std::vector<std::string> kept;
    bool run = false;
    for (const std::string& line : lines(text)) {
        // When a '#' line follows the rows of a run, the last row kept for that run is dropped.
        if (line.starts_with("#") && run && !kept.empty() && !kept.back().starts_with("#")) kept.pop_back();
        // Only experiment lines with "; averaged 1" count as runs; averages keep all their rows.
        if (line.starts_with("# experiment")) run = line.find("; averaged 1") != std::string::npos;
        kept.push_back(line);
    }
    // The last experiment has no '#' line after it, so its final row is dropped here instead.
    if (run && !kept.empty() && !kept.back().starts_with("#")) kept.pop_back();
    std::string out;
    for (const std::string& line : kept) out += line + '\n';
    return out;
}

std::unique_ptr<zym::LaboratoryDocument> savedAndReadBack(const zym::Laboratory& lab)
{
    auto document = std::make_unique<zym::LaboratoryDocument>();
    // Encoding and decoding let checks see a laboratory as a saved document reads back; a failed
    // read is reported, but the document is still returned.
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

    // The columns and rows that came later aside.
    EXPECT_EQ(fingerprint(withoutLastColumn(runs.str())), 12773250567041240951u);
    EXPECT_EQ(fingerprint(withoutRunsFinalDays(withoutLastColumn(exported.str()))), 5881770459766264668u);
    EXPECT_EQ(fingerprint(withoutLastColumn(averaged.str())), 1384690446086999981u);
    EXPECT_EQ(fingerprint(withoutRunsFinalDays(withoutLastColumn(averagedExport.str()))), 11220187426258083252u);
}

// Runs started from infected individuals say so after the settings, and
// their experiments' export lines end with it; an explicit 0 is the default,
// byte for byte.
TEST(BatchOutput, AnIntroductionIsWrittenOnlyWhereItIsNotOneParticle)
{
    Options plain;
    plain.runs = 3;
    plain.settings = {1, 2, 2};
    Options zero = plain;
    zero.settings.introduction = 0;
    // An explicit introduction of 0 must write exactly what the default writes, with no "#
    // introduction" line.
    EXPECT_EQ(batchOutput(zero, 5), batchOutput(plain, 5));

    Options introduced = plain;
    introduced.settings.introduction = 5;
    std::ostringstream out;
    const auto lab = runBatch(introduced, 5, out);
    const std::vector<std::string> rows = lines(out.str());
    ASSERT_GE(rows.size(), 8u);
    EXPECT_EQ(rows[2], "# settings 1 2 2");
    // With an introduction, its line comes right after the settings and moves the rest of the
    // preamble down one, so the rows start at index 7.
    EXPECT_EQ(rows[3], "# introduction 5");
    EXPECT_EQ(rows[4], "# fieldRect 108 10 644 854");
    EXPECT_EQ(rows[6], "run,day,particles,uninfected_unvaccinated,uninfected_vaccinated,contagious");
    // Day 0 of every run holds the whole population; day 1 five fewer at most
    // (nobody else is infected before the five are contagious, on day 1).
    for (size_t k = 7; k < rows.size(); ++k) {
        int run, day, p, uu, uv;
        ASSERT_EQ(sscanf(rows[k].c_str(), "%d,%d,%d,%d,%d", &run, &day, &p, &uu, &uv), 5) << rows[k];
        if (day == 0) {
            EXPECT_EQ(uu + uv, 200) << rows[k];
            // A run started from infected individuals has no particles on day 0.
            EXPECT_EQ(p, 0) << rows[k];
        }
        if (day == 1) {
            EXPECT_LE(uu + uv, 195) << rows[k];
        }
    }

    std::ostringstream exported;
    exportDocument(*savedAndReadBack(*lab), exported);
    int experiments = 0;
    for (const std::string& line : lines(exported.str())) {
        if (!line.starts_with("# experiment")) continue;
        ++experiments;
        // Each exported experiment line ends with the introduction, placed after its averaged
        // count.
        EXPECT_TRUE(line.ends_with("; settings 1 2 2; averaged 1; introduction 5")) << line;
    }
    EXPECT_EQ(experiments, 3);
}

namespace {

// A batch's or an export's output read back: the column line, and each run
// or experiment in order with the '#' lines just before it and its rows
// split into fields.
struct RunRows {
    std::vector<std::string> before;
    std::string run;
    std::vector<std::vector<std::string>> rows;
};
struct Output {
    std::string columns;
    std::vector<RunRows> runs;
    std::vector<std::string> after;  // '#' lines after the last row
};

// Reads the lines in one pass. '#' lines are held until the next row, the "run," line is kept as
// the column line, and a row opens a new group when its run field changes or '#' lines came before
// it.
Output readOutput(const std::string& text)
{
    Output o;
    std::vector<std::string> comments;
    for (const std::string& line : lines(text)) {
        if (line.starts_with("#")) {
            comments.push_back(line);
            continue;
        }
        if (line.starts_with("run,")) {
            o.columns = line;
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
        // getline yields no field after a trailing comma, so "1,0,3,103,203," gets its sixth,
        // empty field added here.
        if (line.ends_with(",")) fields.emplace_back();
        if (o.runs.empty() || o.runs.back().run != fields[0] || !comments.empty())
            o.runs.push_back({std::exchange(comments, {}), fields[0], {}});
        o.runs.back().rows.push_back(std::move(fields));
    }
    // The '#' lines that follow the last row.
    o.after = comments;
    return o;
}

int number(const std::string& field) { return std::stoi(field); }

// The summary row that day rows run,day,particles,uninfected_unvaccinated,
// uninfected_vaccinated,contagious call for, worked out here from the rows
// alone.
std::vector<std::string> summaryOf(const RunRows& r)
{
    const std::vector<std::string>& first = r.rows.front();
    const std::vector<std::string>& last = r.rows.back();
    // The population is the day-0 uninfected total, and each infected count is how far its series
    // fell by the last row. For example, 160 and 40 falling to 100 and 35 give 65 infected out of
    // 200, a rate of 0.3250.
    const int population = number(first[3]) + number(first[4]);
    const int infectedUnvaccinated = number(first[3]) - number(last[3]);
    const int infectedVaccinated = number(first[4]) - number(last[4]);
    const int infected = infectedUnvaccinated + infectedVaccinated;
    int peak = -1, peakDay = 0, contagious = -1, contagiousDay = 0;
    for (const std::vector<std::string>& row : r.rows) {
        // The strict '>' keeps the earliest day of a tied peak.
        if (number(row[2]) > peak) {
            peak = number(row[2]);
            peakDay = number(row[1]);
        }
        // Rows with an empty contagious field take no part; if every one is empty, both contagious
        // fields of the summary stay empty.
        if (!row.at(5).empty() && number(row[5]) > contagious) {
            contagious = number(row[5]);
            contagiousDay = number(row[1]);
        }
    }
    char rate[16];
    // The rate has four decimals, and is 0.0000 when the population is 0.
    snprintf(rate, sizeof rate, "%.4f", population > 0 ? double(infected) / population : 0.0);
    // "days" is the day field of the last row, not the number of rows.
    return {r.run,
            last[1],
            std::to_string(population),
            std::to_string(infected),
            rate,
            std::to_string(peak),
            std::to_string(peakDay),
            std::to_string(infectedUnvaccinated),
            std::to_string(infectedVaccinated),
            contagious < 0 ? "" : std::to_string(contagious),
            contagious < 0 ? "" : std::to_string(contagiousDay)};
}

// Each run's or experiment's summary row is what its day rows give, under
// the same '#' lines; returns the summaries for checks of their own.
std::vector<std::vector<std::string>> expectSummariesOfTheRows(const std::string& dayText, const std::string& summaryText)
{
    // Both texts are parsed alike and then matched run by run: the same '#' lines before each, day
    // rows numbered from 0, and a single summary row equal to the one worked out here.
    const Output days = readOutput(dayText);
    const Output summaries = readOutput(summaryText);
    EXPECT_EQ(summaries.columns, "run,days,population,infected,attack_rate,peak_particles,peak_day,"
                                 "infected_unvaccinated,infected_vaccinated,peak_contagious,peak_contagious_day");
    EXPECT_EQ(summaries.after, days.after);
    std::vector<std::vector<std::string>> rows;
    EXPECT_EQ(summaries.runs.size(), days.runs.size());
    for (size_t k = 0; k < std::min(summaries.runs.size(), days.runs.size()); ++k) {
        const RunRows& d = days.runs[k];
        const RunRows& s = summaries.runs[k];
        EXPECT_EQ(s.before, d.before) << "run " << d.run;
        for (size_t t = 0; t < d.rows.size(); ++t) EXPECT_EQ(number(d.rows[t][1]), int(t)) << "run " << d.run;
        EXPECT_EQ(s.rows.size(), 1u) << "run " << d.run;
        EXPECT_EQ(s.rows.front(), summaryOf(d));
        rows.push_back(s.rows.front());
    }
    return rows;
}

// Sets the kind of rows, then runs as the plain overload does.
std::string batchOutput(Options o, uint32_t seed, Rows rows)
{
    o.rows = rows;
    return batchOutput(o, seed);
}

std::string exportOutput(const zym::LaboratoryDocument& document, Rows rows)
{
    std::ostringstream out;
    exportDocument(document, out, rows);
    return out.str();
}

}  // namespace

TEST(BatchSummary, EachRowSummarisesTheDayRowsTheRunWouldHaveWritten)
{
    struct Case {
        const char* agent;
        zym::PopulationSettings settings;
        int runs;
        uint32_t seed;
        bool average;
    };
    const Case cases[] = {
        {"grippe", {5, 0, 3}, 3, 1, true},     // a large epidemic, one that stops at once, one a day long
        {"variole", {3, 10, 3}, 4, 2, true},   // vaccinated, rates of four decimals
        {"grippe", {1, 0, 1}, 3, 5, false},    // the epidemic never starts
        {"grippe", {0, 0, 1}, 2, 5, true},     // no one to infect: a rate of 0
        {"rage", {1, 4, 2}, 17, 7, true},      // past a full laboratory
    };
    // Flags that together prove the cases include a run with nobody infected, one with some
    // infected, and a rate whose last decimal is not 0.
    bool noneInfected = false, someInfected = false, fractionalRate = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.agent) + " density " + std::to_string(c.settings.density));
        Options o;
        o.agent = c.agent;
        o.settings = c.settings;
        o.runs = c.runs;
        o.average = c.average;
        const std::string days = batchOutput(o, c.seed, Rows::Days);
        const std::string summaries = batchOutput(o, c.seed, Rows::Summary);
        // The preamble is the day rows' own.
        const size_t columns = days.find("run,");
        EXPECT_EQ(summaries.substr(0, columns), days.substr(0, columns));

        const std::vector<std::vector<std::string>> rows = expectSummariesOfTheRows(days, summaries);
        // One summary per run, plus one labelled "avg" when averaging.
        ASSERT_EQ(rows.size(), size_t(c.runs + (c.average ? 1 : 0)));
        if (c.average) {
            EXPECT_EQ(rows.back()[0], "avg");
        }
        for (const std::vector<std::string>& row : rows) {
            (row[3] == "0" ? noneInfected : someInfected) = true;
            if (row[4].back() != '0') fractionalRate = true;
        }
    }
    EXPECT_TRUE(noneInfected && someInfected && fractionalRate) << "the cases no longer cover what they are for";

    // A document's experiments: runs as the tool saves them, and an average.
    Options o;
    o.runs = 4;
    o.settings = {3, 10, 3};
    o.agent = "variole";
    std::ostringstream discarded;
    // Two documents are checked through their exports: four separate runs, and eighteen runs
    // merged into a single average.
    const auto runs = savedAndReadBack(*runBatch(o, 2, discarded));
    o.average = true;
    o.runs = 18;
    const auto averaged = savedAndReadBack(*runBatch(o, 2, discarded));
    for (const zym::LaboratoryDocument* document : {runs.get(), averaged.get()}) {
        const std::vector<std::vector<std::string>> rows =
            expectSummariesOfTheRows(exportOutput(*document, Rows::Days), exportOutput(*document, Rows::Summary));
        EXPECT_EQ(rows.size(), size_t(document->store.experimentCount));
    }
    // The merged experiment's line reports all 18 runs.
    EXPECT_EQ(readOutput(exportOutput(*averaged, Rows::Summary)).runs.at(0).before.at(0).ends_with("; averaged 18"),
              true);
}

namespace {

// The value of series c (0 particles, 1 and 2 the uninfected counts) of a
// run on day t as a merge reads it: a run writes days 0 to D and the merge
// reads 0 to D - 1, carrying day D - 1 past its end.
int mergedValue(const RunRows& run, size_t t, int c)
{
    // Column 2 + c skips the run and day fields; with rows for days 0 to 4, day t is read at row
    // min(t, 3).
    return number(run.rows[std::min(t, run.rows.size() - 2)][size_t(2 + c)]);
}

}  // namespace

TEST(BatchBand, RunRowsCarryTheirOwnCountsAndTheAverageTheLowestAndHighestRun)
{
    // Runs of many lengths, merged when the laboratory fills and again at the end.
    Options o;
    o.runs = 17;
    o.settings = {2, 0, 1};
    o.average = true;
    // The same seed and options with day rows give the runs the band is checked against.
    const Output days = readOutput(batchOutput(o, 3, Rows::Days));
    Options withBand = o;
    withBand.rows = Rows::Band;
    std::ostringstream out;
    const auto lab = runBatch(withBand, 3, out);
    const Output band = readOutput(out.str());
    EXPECT_EQ(band.columns, "run,day,particles,uninfected_unvaccinated,uninfected_vaccinated,"
                            "particles_min,particles_max,uninfected_unvaccinated_min,uninfected_unvaccinated_max,"
                            "uninfected_vaccinated_min,uninfected_vaccinated_max,contagious");
    ASSERT_EQ(band.runs.size(), size_t(o.runs + 1));
    ASSERT_EQ(days.runs.size(), band.runs.size());
    // Every group but the last, which is the average.
    const std::vector<RunRows> runs(days.runs.begin(), days.runs.end() - 1);
    size_t shortest = SIZE_MAX, longest = 0;
    for (const RunRows& r : runs) {
        ASSERT_GE(r.rows.size(), 2u);
        shortest = std::min(shortest, r.rows.size() - 1);
        longest = std::max(longest, r.rows.size() - 1);
    }
    // The runs must differ in length so that carried values are tested.
    ASSERT_LT(shortest, longest) << "the runs should differ in length";

    bool someSpread = false;
    for (size_t k = 0; k < band.runs.size(); ++k) {
        const RunRows& withBand = band.runs[k];
        const RunRows& plain = days.runs[k];
        EXPECT_EQ(withBand.before, plain.before);
        ASSERT_EQ(withBand.rows.size(), plain.rows.size()) << "run " << plain.run;
        for (size_t t = 0; t < plain.rows.size(); ++t) {
            const std::vector<std::string>& row = withBand.rows[t];
            ASSERT_EQ(row.size(), 12u);
            ASSERT_EQ(plain.rows[t].size(), 6u);
            // The counts, then the band, then the contagious count last.
            EXPECT_TRUE(std::equal(plain.rows[t].begin(), plain.rows[t].begin() + 5, row.begin())) << "run " << plain.run;
            EXPECT_EQ(row[11], plain.rows[t][5]) << "run " << plain.run;
            for (int c = 0; c < 3; ++c) {
                const int value = number(row[size_t(2 + c)]);
                const int low = number(row[size_t(5 + 2 * c)]), high = number(row[size_t(6 + 2 * c)]);
                // A single run's band is its own value on both sides.
                if (plain.run != "avg") {
                    EXPECT_EQ(low, value) << "run " << plain.run << " day " << t;
                    EXPECT_EQ(high, value) << "run " << plain.run << " day " << t;
                    continue;
                }
                // The average's band must be the lowest and highest value over all 17 runs on that
                // day, as the merge reads them.
                int lowest = INT_MAX, highest = INT_MIN;
                for (const RunRows& r : runs) {
                    lowest = std::min(lowest, mergedValue(r, t, c));
                    highest = std::max(highest, mergedValue(r, t, c));
                }
                EXPECT_LE(low, value);
                EXPECT_LE(value, high);
                EXPECT_EQ(low, lowest) << "day " << t << " series " << c;
                EXPECT_EQ(high, highest) << "day " << t << " series " << c;
                // At least one day must show a real spread.
                someSpread = someSpread || low < high;
            }
        }
    }
    EXPECT_TRUE(someSpread);

    // The saved average exports the same band; an average stored without
    // one has empty band fields; a run's band is its counts.
    auto document = savedAndReadBack(*lab);
    // The seventeen averaged runs leave one experiment in the saved laboratory.
    ASSERT_EQ(document->store.experimentCount, 1);
    const Output exported = readOutput(exportOutput(*document, Rows::Band));
    EXPECT_EQ(exported.columns, band.columns);
    ASSERT_EQ(exported.runs.size(), 1u);
    ASSERT_EQ(exported.runs[0].rows.size(), band.runs.back().rows.size());
    // Field 0, the run name, is left out of the comparison.
    for (size_t t = 0; t < exported.runs[0].rows.size(); ++t)
        EXPECT_TRUE(std::equal(exported.runs[0].rows[t].begin() + 1, exported.runs[0].rows[t].end(),
                               band.runs.back().rows[t].begin() + 1, band.runs.back().rows[t].end()));
    // With the stored bands cleared, each band row must be the day row with six empty fields put
    // before the contagious column.
    document->store.spreads.clear();
    const std::vector<std::string> plainRows = lines(exportOutput(*document, Rows::Days));
    const std::vector<std::string> bandless = lines(exportOutput(*document, Rows::Band));
    ASSERT_EQ(bandless.size(), plainRows.size());
    for (size_t k = 1; k < plainRows.size(); ++k)
        EXPECT_EQ(bandless[k], plainRows[k].starts_with("#") ? plainRows[k]
                                                             : plainRows[k].substr(0, plainRows[k].rfind(',')) +
                                                                   ",,,,,," + plainRows[k].substr(plainRows[k].rfind(',')));

    o.average = false;
    o.runs = 3;
    // In a document of three plain runs, every min and max equals the row's own count.
    const Output runExport = readOutput(exportOutput(*savedAndReadBack(*runBatch(o, 3, out)), Rows::Band));
    ASSERT_EQ(runExport.runs.size(), 3u);
    for (const RunRows& r : runExport.runs)
        for (const std::vector<std::string>& row : r.rows)
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(row[size_t(5 + 2 * c)], row[size_t(2 + c)]);
                EXPECT_EQ(row[size_t(6 + 2 * c)], row[size_t(2 + c)]);
            }
}

// Three hundred runs: the laboratory fills at fifteen, merges and goes on,
// so the final average is merged from averages of averages. Every day of it
// is still the floor of the exact sum over all the runs.
TEST(BatchAverage, ThreeHundredRunsAverageToTheFloorOfTheirExactSum)
{
    Options o;
    o.runs = 300;
    o.settings = {1, 0, 1};
    o.average = true;
    // 300 runs give 301 groups, the average last, under a single "# averaged 300" line.
    const Output out = readOutput(batchOutput(o, 11));
    ASSERT_EQ(out.runs.size(), 301u);
    const RunRows& average = out.runs.back();
    EXPECT_EQ(average.run, "avg");
    EXPECT_EQ(average.before, std::vector<std::string>{"# averaged 300"});
    size_t longest = 0;
    for (size_t k = 0; k < 300; ++k) {
        ASSERT_GE(out.runs[k].rows.size(), 2u);
        longest = std::max(longest, out.runs[k].rows.size() - 1);
    }
    ASSERT_EQ(average.rows.size(), longest);
    bool roundingWouldDiffer = false;
    for (size_t t = 0; t < longest; ++t)
        for (int c = 0; c < 3; ++c) {
            int64_t sum = 0;
            for (size_t k = 0; k < 300; ++k) sum += mergedValue(out.runs[k], t, c);
            // The 64-bit sum holds the exact total over all 300 runs, and integer division floors
            // it, so each merged day must equal that floor.
            EXPECT_EQ(number(average.rows[t][size_t(2 + c)]), sum / 300) << "day " << t << " series " << c;
            // Marks a day where rounding would give a different answer from flooring: a sum of
            // 3450 is 11.5 per run, floored to 11.
            roundingWouldDiffer = roundingWouldDiffer || sum % 300 >= 150;
        }
    EXPECT_TRUE(roundingWouldDiffer);
}

TEST(BatchDocuments, EveryLaboratoryTheToolSavesOpens)
{
    // A catalogue with a user agent at the edges of what the editor gives.
    auto catalogue = std::make_unique<zym::LaboratoryDocument>();
    {
        auto lab = std::make_unique<zym::Laboratory>();
        zym::resetLaboratory(*lab, {1, 0, 1});
        lab->agentTable[6] = zym::makeBuiltInAgent("extrême", 40, 150, 195, 15, 2, 100);
        // Stored in slot 6 and counted by agentCount 5, so the catalogue document offers it.
        lab->agentCount = 5;
        ASSERT_TRUE(zym::decodeLaboratory(zym::encodeLaboratory(*lab), *catalogue).ok());
    }
    // The cases cover every agent, all three row kinds, introductions of 0, 5 and 1000, averaging,
    // a full laboratory and stored comments.
    struct Case {
        std::string agent;
        zym::PopulationSettings settings;
        int runs;
        bool average;
        Rows rows;
        std::string comment;  // stored on experiment 1 when not empty
    } cases[] = {
        {"grippe", {1, 0, 1}, 2, false, Rows::Days, ""},
        {"variole", {2, 20, 3}, 2, true, Rows::Band, "variole, tous vaccin\x8Es, mobilit\x8E forte"},
        {"rage", {1, 10, 2, 1000}, 1, false, Rows::Days, ""},
        {"SIDA", {1, 5, 1, 5}, 3, true, Rows::Band, ""},
        {"grippe", {0, 0, 1}, 1, false, Rows::Summary, "personne"},
        {"grippe", {5, 0, 3}, 1, false, Rows::Summary, ""},
        {"extrême", {1, 0, 2}, 2, true, Rows::Days, ""},
        {"grippe", {1, 4, 1}, 17, true, Rows::Days, "dix-sept ex\x8E" "cutions moyenn\x8E" "es"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.agent + " x " + std::to_string(c.runs));
        Options o;
        o.agent = c.agent;
        o.settings = c.settings;
        o.runs = c.runs;
        o.average = c.average;
        o.rows = c.rows;
        // builtInAgentSlot gives 0 for a name that is not built in, so such a case reads its agent
        // from the catalogue.
        const bool user = zym::batch::builtInAgentSlot(c.agent) == 0;
        if (user) o.agentsFromPath = "catalogue.zym";
        std::ostringstream out;
        const std::unique_ptr<zym::Laboratory> lab = runBatch(o, 11, out, user ? catalogue.get() : nullptr);
        if (!c.comment.empty()) {
            zym::locateExperiment(*lab, 1);
            zym::storeExperimentComment(*lab, c.comment);
        }
        auto document = std::make_unique<zym::LaboratoryDocument>();
        const zym::DocumentReading read = zym::decodeLaboratory(zym::encodeLaboratory(*lab), *document);
        // documentRefusalReason puts the cause of a failed read in the failure message.
        EXPECT_TRUE(read.ok()) << zym::documentRefusalReason(read);
    }
}

namespace {

// The part of an export from experiment k's '#' line to the next one.
std::string exportedExperiment(const std::string& exported, int k)
{
    // The trailing ';' keeps experiment 1 from matching experiments 10 to 15.
    const std::string mark = "# experiment " + std::to_string(k) + ";";
    const size_t from = exported.find(mark);
    if (from == std::string::npos) return {};
    const size_t to = exported.find("# experiment ", from + mark.size());
    // Runs to the end of the text when k is the last experiment.
    return exported.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// What a reader takes of experiment k: its last day, its CSV's rows (after
// the column line) and its summary row.
struct ExperimentRecord {
    int lastDay = -1;
    std::string rows;
    std::string summary;
    std::vector<std::string> numbers;  // its row of a comparison's table
    friend bool operator==(const ExperimentRecord&, const ExperimentRecord&) = default;
};

// Gathers four views of experiment k, so any later change to it shows: its last exported day, its
// CSV rows after the preamble, its summary row and its row of a numbers table.
ExperimentRecord recordOf(const zym::ExperimentStore& s, int k)
{
    ExperimentRecord r;
    const int start = zym::experimentStart(s, k);
    r.lastDay = zym::lastExportedDay(s, start);
    std::ostringstream csv;
    zym::writeExperimentCsv(csv, s, start, {"grippe", "no.1"});
    const std::string text = csv.str();
    // Starts at the first row, day 0 of run 1, dropping the preamble and the column line.
    r.rows = text.substr(text.find("\n1,0,") + 1);
    std::ostringstream summary;
    // summarizeExperiment may give nothing, which leaves the summary empty.
    if (const auto summarized = zym::summarizeExperiment(s, start)) zym::writeSummaryRow(summary, *summarized, "1");
    r.summary = summary.str();
    r.numbers = zym::numbersTable({{"1", zym::experimentNumbers(s, k)}}).rows.at(0);
    return r;
}

// Experiment k's rows in an export, without the lines around them.
std::string exportedRows(const std::string& exported, int k)
{
    std::string rows;
    bool in = false;
    for (const std::string& line : lines(exported)) {
        // Rows are kept only while the last '#' line seen was experiment k's own.
        if (line.starts_with("#")) in = line.starts_with("# experiment " + std::to_string(k) + ";");
        else if (in) rows += line + '\n';
    }
    return rows;
}

}  // namespace

TEST(BatchArguments, ReplayNamesOneExperimentOfADocument)
{
    // --experiment 15 is accepted, while 0 and 16 are refused below.
    const ParseResult r = parseArguments({"--replay", "d.zym", "--experiment", "15", "--csv", "o.csv", "--band"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.replayPath, "d.zym");
    EXPECT_EQ(r.options.experiment, 15);
    EXPECT_EQ(r.options.rows, Rows::Band);

    // Each misuse of --replay must name the option or rule it breaks, in one line.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--replay", "d.zym"}, "--replay needs --experiment"},
        {{"--experiment", "2"}, "--experiment goes with --replay"},
        {{"--replay", "d.zym", "--experiment", "0"}, "--experiment"},
        {{"--replay", "d.zym", "--experiment", "16"}, "--experiment"},
        {{"--replay", "d.zym", "--experiment", "1", "--seed", "4"}, "--replay takes no --seed"},
        {{"--replay", "", "--experiment", "1"}, "--replay needs a file name"},
        {{"--replay", "d.zym", "--experiment", "1", "--summary", "--band"}, "--summary and --band"},
    };
    for (const auto& [args, named] : cases) {
        const ParseResult bad = parseArguments(args);
        EXPECT_NE(bad.error.find(named), std::string::npos) << bad.error;
        EXPECT_EQ(bad.error.find('\n'), std::string::npos);
    }
}

// Every experiment of a saved batch replays to the rows the export writes
// for it, byte for byte, whatever rows are asked for.
TEST(BatchReplay, ASavedRunReplaysToItsExportedRows)
{
    Options o;
    o.runs = 3;
    // A fourth settings value of 5 starts the runs from infected individuals.
    o.settings = {2, 8, 2, 5};
    o.agent = "variole";
    std::ostringstream discarded;
    const auto document = savedAndReadBack(*runBatch(o, 21, discarded));
    for (Rows rows : {Rows::Days, Rows::Band, Rows::Summary}) {
        const std::string exported = exportOutput(*document, rows);
        // The export's first line, its column line, must also be the replay's first line.
        const std::string columns = exported.substr(0, exported.find('\n') + 1);
        for (int k = 1; k <= 3; ++k) {
            std::ostringstream replayed;
            ASSERT_EQ(replayDocumentExperiment(*document, "d.zym", k, replayed, rows), "");
            // After the column line, a replay must write exactly what the export writes for that
            // experiment, from its "# experiment" line on.
            EXPECT_EQ(replayed.str(), columns + exportedExperiment(exported, k)) << "experiment " << k;
        }
    }
    std::ostringstream out;
    // Only experiments 1 to 3 exist; the refusal names that range and writes nothing.
    EXPECT_NE(replayDocumentExperiment(*document, "d.zym", 4, out).find("allowed: 1 to 3"), std::string::npos);
    EXPECT_EQ(out.str(), "");
}

TEST(BatchReplay, AnExperimentWithoutItsStatesOrAnAverageIsRefusedAndNothingIsWritten)
{
    Options o;
    o.runs = 3;
    o.settings = {1, 0, 1};
    o.average = true;
    std::ostringstream discarded;
    const auto lab = runBatch(o, 6, discarded);
    auto older = savedAndReadBack(*lab);
    // With averaging, the newest experiment is the average.
    const int averaged = older->store.experimentCount;
    older->store.replays.clear();  // as a document from before the states were kept
    // Two refusals: the average in an intact document, and run 1 of a document whose stored states
    // were cleared.
    for (const auto& [document, k] : {std::pair{savedAndReadBack(*lab), averaged}, std::pair{std::move(older), 1}}) {
        std::ostringstream out;
        const std::string error = replayDocumentExperiment(*document, "d.zym", k, out);
        // The error repeats the command's own arguments.
        EXPECT_NE(error.find("--replay 'd.zym' --experiment " + std::to_string(k)), std::string::npos) << error;
        EXPECT_NE(error.find("cannot be run again"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_EQ(out.str(), "");
    }
}

// Once a run ends, its days, summary and CSV are what they were then,
// whatever comes after it, though the next experiment's header takes its
// final slot.
TEST(StableExperiments, ARunKeepsItsDaysSummaryAndCsvOnceItEnds)
{
    const zym::StandardEnvironment standard(4);
    zym::RunHost quiet;
    // Density 2, coverage 4 and mobility 1, started from 3 infected individuals.
    const zym::PopulationSettings settings{2, 4, 1, 3};
    auto lab = std::make_unique<zym::Laboratory>();
    zym::resetLaboratory(*lab, settings);
    zym::generatePopulation(*lab, standard.env, settings, quiet);
    // A population followed by a run makes experiment 1, and its record is taken as soon as the
    // run ends.
    zym::runEpidemic(*lab, standard.env, settings, quiet);
    const ExperimentRecord ended = recordOf(lab->store, 1);
    const int days = zym::headerAt(lab->store, zym::experimentStart(lab->store, 1)).dayCount();
    ASSERT_GT(days, 1);
    // The last exported day equals the day count, so day D, the run's final slot, is among its
    // rows.
    EXPECT_EQ(ended.lastDay, days);
    EXPECT_NE(ended.rows.find("\n1," + std::to_string(days) + ","), std::string::npos);
    EXPECT_NE(ended.summary.substr(ended.summary.size() - 2), ",\n") << "the contagious peak is known";

    const auto populate = [&] { zym::generatePopulation(*lab, standard.env, settings, quiet); };
    const auto run = [&] { zym::runEpidemic(*lab, standard.env, settings, quiet); };
    // Each stage builds on the one before it, on the same laboratory, and after each one
    // experiment 1 must look exactly as it did when its run ended.
    const std::pair<const char*, std::function<void()>> stages[] = {
        {"the next population", populate},
        {"the next run", run},
        {"saved and opened", [&] {
             auto document = std::make_unique<zym::LaboratoryDocument>();
             ASSERT_TRUE(zym::decodeLaboratory(zym::encodeLaboratory(*lab), *document).ok());
             // The laboratory is replaced by a fresh one that holds only what the decoded document
             // carried.
             lab = std::make_unique<zym::Laboratory>();
             zym::resetLaboratory(*lab, settings);
             zym::installDocument(*lab, *document);
         }},
        {"another population and run", [&] {
             populate();
             run();
         }},
        // The one before the newest owns the newest slot again.
        {"the newest deleted", [&] {
             zym::locateExperiment(*lab, lab->store.experimentCount);
             // deleteExperiment takes a list item, and item 1 is the newest experiment.
             ASSERT_TRUE(zym::deleteExperiment(*lab, 1));
             zym::locateExperiment(*lab, lab->store.experimentCount);
         }},
        {"the newest deleted twice, then a population", [&] {
             zym::locateExperiment(*lab, lab->store.experimentCount);
             ASSERT_TRUE(zym::deleteExperiment(*lab, 1));
             zym::locateExperiment(*lab, lab->store.experimentCount);
             populate();
         }},
    };
    for (const auto& [what, stage] : stages) {
        stage();
        EXPECT_EQ(recordOf(lab->store, 1), ended) << "after " << what;
    }

    // The tool's export of the saved laboratory says the same.
    const auto document = savedAndReadBack(*lab);
    // The export's rows and summary for experiment 1 must equal those taken when its run ended.
    EXPECT_EQ(exportedRows(exportOutput(*document, Rows::Days), 1), ended.rows);
    EXPECT_EQ(exportedRows(exportOutput(*document, Rows::Summary), 1), ended.summary);
}
