/*
 * Checks the sweep report against hand-computed numbers: summary text is assembled from rows in
 * the reader's column order, parsed by readSummary into a SummaryFile, reduced into one
 * CombinationReport per combination, and written back out by writeReport. Threshold answers from
 * answerThreshold feed both the written rows and thresholdSentence, so each test follows the path
 * a real summary file takes. The refusal cases check that a bad file gives the offending line
 * number, an error message and no rows at all.
 */
#include "tools/sweep_report/sweep_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

using namespace zym::sweep;

namespace {

// readSummary takes a stream, so the text is wrapped in one; the result carries either the rows
// and provenance or an error with its line.
SummaryFile read(const std::string& text)
{
    std::istringstream in(text);
    return readSummary(in);
}

// A summary row; the run number tells the runs of one combination apart.
std::string row(const char* agent, int coverage, int population, int infected, int run = 1, int density = 5)
{
    // Sixteen bytes hold any "%.4f" rate from 0 to 1; an empty population writes 0.0000 instead of
    // dividing by zero, e.g. 1 of 10 gives "0.1000".
    char rate[16];
    std::snprintf(rate, sizeof rate, "%.4f", population > 0 ? double(infected) / population : 0.0);
    // Thirteen fields, as many as the reader's columns; shard, mobility, seed and day stay fixed,
    // so two rows of one combination differ only by run, which the duplicate check keys on. The
    // last field must not pass the day (100), or the row is refused as a peak after the last day.
    return "0," + std::string(agent) + "," + std::to_string(density) + "," + std::to_string(coverage) + ",1,7," +
           std::to_string(run) + ",100," + std::to_string(population) + "," + std::to_string(infected) + "," + rate +
           ",3,2\n";
}

std::vector<std::string> fieldsOf(const std::string& line)
{
    // Splits on commas without quoting, which is enough for the numbers and agent names these
    // tests write.
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, ',');) out.push_back(f);
    // getline yields nothing for a trailing empty field, so it is added back: "a,b," gives three
    // fields, and report rows end in empty threshold fields.
    if (!line.empty() && line.back() == ',') out.emplace_back();
    return out;
}

// The report's rows (no '#' lines, no column line), split into fields.
std::vector<std::vector<std::string>> reportRows(const std::vector<CombinationReport>& reports,
                                                 const std::vector<ThresholdAnswer>& answers = {})
{
    std::ostringstream out;
    // No provenance lines are passed, so the first line written must be the column line, which the
    // check below relies on.
    writeReport(out, {}, reports, answers);
    std::istringstream in(out.str());
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, kReportColumns);
    while (std::getline(in, line)) rows.push_back(fieldsOf(line));
    return rows;
}

}  // namespace

TEST(SweepReport, ReducesEachCombinationAsComputedByHand)
{
    // Combination 1: attack rates 0, 0.1, 0.2 and 0.5 (populations of 10):
    //   mean 0.2; sorted, the median sits at 1.5 (0.15), p10 at 0.3 (0.03),
    //   p90 at 2.7 (0.2 + 0.7 x 0.3 = 0.41); three of four took off, at 0.8 / 3.
    //   Wilson for 3 of 4, z = 1.959964: centre (0.75 + z^2 / 8) / (1 + z^2 / 4)
    //   = 0.627527, half z / (1 + z^2 / 4) x sqrt(0.75 x 0.25 / 4 + z^2 / 64)
    //   = 0.326886. Above 0.15, two took off (0.2, 0.5): share 0.5, mean 0.35,
    //   Wilson for 2 of 4: 0.5 -+ 0.349961.
    // Combination 2: one run, no interval of the mean; an empty population
    //   counts 0; Wilson for 0 of 1 is 0 to z^2 / (1 + z^2) = 0.793451.
    const std::string text = std::string("# seed scheme global\n") + kReadColumns + "\n" +
                             row("grippe", 4, 10, 1, 1) + row("grippe", 4, 10, 0, 2) + row("rage", 0, 0, 0) +
                             row("grippe", 4, 10, 5, 3) + row("grippe", 4, 10, 2, 4);
    const SummaryFile file = read(text);
    ASSERT_EQ(file.error, "");
    ASSERT_EQ(file.provenance, std::vector<std::string>{"seed scheme global"});
    struct Case {
        TookOffRule rule;
        // Nineteen fields remain once the two resampled-interval fields are removed from the 21 a
        // row has.
        std::vector<std::string> first, second;  // every field but the mean's interval (6, 7)
    };
    const Case cases[] = {
        {{},
         {"grippe", "5", "4", "20", "1", "4", "0.200000", "0.150000", "0.030000", "0.410000", "0.750000", "0.266667",
          "0.300642", "0.954413", "", "", "", "", ""},
         {"rage", "5", "0", "0", "1", "1", "0.000000", "0.000000", "0.000000", "0.000000", "0.000000", "", "0.000000",
          "0.793451", "", "", "", "", ""}},
        {{0.15},
         {"grippe", "5", "4", "20", "1", "4", "0.200000", "0.150000", "0.030000", "0.410000", "0.500000", "0.350000",
          "0.150039", "0.849961", "", "", "", "", ""},
         {"rage", "5", "0", "0", "1", "1", "0.000000", "0.000000", "0.000000", "0.000000", "0.000000", "", "0.000000",
          "0.793451", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        // A rule with no threshold traces as -1, so a failure tells which case it came from.
        SCOPED_TRACE(c.rule.above.value_or(-1));
        const std::vector<std::vector<std::string>> rows = reportRows(reduce(file.rows, c.rule));
        ASSERT_EQ(rows.size(), 2u);
        for (size_t k = 0; k < 2; ++k) {
            std::vector<std::string> got = rows[k];
            ASSERT_EQ(got.size(), 21u);
            // The mean's interval comes from resampling, so it is kept aside and checked by bounds
            // rather than compared as text.
            const std::string low = got[7], high = got[8];
            got.erase(got.begin() + 7, got.begin() + 9);
            EXPECT_EQ(got, k == 0 ? c.first : c.second);
            if (k == 1) {
                // rage has a single run, so both interval fields must be empty.
                EXPECT_EQ(low + high, "");  // one run: no interval
            } else {
                // Resampled means of 0, 0.1, 0.2, 0.5 lie in [0, 0.5]; the
                // interval holds the mean and is not a point.
                EXPECT_GE(std::stod(low), 0.0);
                EXPECT_LT(std::stod(low), 0.2);
                EXPECT_GT(std::stod(high), 0.2);
                EXPECT_LE(std::stod(high), 0.5);
            }
        }
    }
}

// A study's introductions: each its own combination, line and seed, and
// an outbreak is more infected than introduced, not anyone infected.
TEST(SweepReport, IntroductionsAreCombinationsOfTheirOwn)
{
    // Drops the row's newline and appends a fourteenth field to match the header's
    // ",introduction".
    const auto withIntroduction = [](std::string r, int introduction) {
        r.pop_back();
        return r + "," + std::to_string(introduction) + "\n";
    };
    // With 5 introduced, 5 infected is not an outbreak and 9 is, so each introduction has exactly
    // one run that took off.
    const std::string text = std::string(kReadColumns) + ",introduction\n" +
                             withIntroduction(row("grippe", 0, 10, 1, 1), 0) +
                             withIntroduction(row("grippe", 0, 10, 5, 1), 5) +
                             withIntroduction(row("grippe", 0, 10, 9, 2), 5);
    const SummaryFile file = read(text);
    ASSERT_EQ(file.error, "");
    const std::vector<CombinationReport> reports = reduce(file.rows);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].tookOff, 1);
    EXPECT_EQ(reports[1].settings.introduction, 5);
    EXPECT_EQ(reports[1].tookOff, 1) << "5 infected of 5 introduced did not take off";
    EXPECT_NE(resampleSeed(reports[0].settings), resampleSeed(reports[1].settings));
    Combination plain = reports[0].settings;
    // Settings without an introduction must resample with the same seed as a four-field
    // Combination.
    EXPECT_EQ(resampleSeed(plain), resampleSeed({"grippe", 5, 0, 1})) << "no introduction: the seed it always had";
    std::ostringstream out;
    writeReport(out, {}, reports, answerThreshold(reports, 0.5));
    const std::string written = out.str();
    EXPECT_NE(written.find(std::string(kReportColumns) + ",introduction\n"), std::string::npos);
    EXPECT_NE(written.find(",5\n"), std::string::npos);
    EXPECT_EQ(answerThreshold(reports, 0.5).size(), 2u);
    EXPECT_NE(thresholdSentence(answerThreshold(reports, 0.5)[1]).find("5 infected at day 0"), std::string::npos);
    // Introductions are read as whole numbers up to 1000; 1001 is refused by name.
    EXPECT_EQ(read(std::string(kReadColumns) + ",introduction\n" + withIntroduction(row("grippe", 0, 10, 1), 1001))
                  .error,
              "introduction '1001' is not a whole number from 0 to 1000");
}

TEST(SweepReport, TheThresholdAsComputedByHand)
{
    // Every run of a combination alike, so the intervals are points and the
    // crossing's interval is the crossing itself. Means by coverage:
    //   grippe at 0, 10, 20 %: 0.3, 0.15, 0.05: under 0.1 from 20 %, crossing
    //     at 10 + (0.15 - 0.1) / (0.15 - 0.05) x 10 = 15 %;
    //   grippe density 3 at 0, 10, 20, 30 %: 0.3, 0.05, 0.2, 0.05: under for
    //     good only from 30 %, crossing at 20 + 0.1 / 0.15 x 10 = 26.666667 %;
    //   rage at 0, 10 %: 0.05, 0: under throughout;
    //   variole at 0, 10 %: 0.2, 0.1: never under (0.1 is not under 0.1).
    std::string text = std::string(kReadColumns) + "\n";
    // Every point is repeated over three identical runs, so each mean's interval collapses to the
    // mean itself.
    struct Point {
        const char* agent;
        int density, coverage, infected;  // of 20
    };
    // Coverage counts steps of 5 %, so 2 is 10 %; the variole points come high coverage first, yet
    // the sentence still reports 0 to 10 %.
    const Point points[] = {{"grippe", 5, 0, 6}, {"grippe", 5, 2, 3}, {"grippe", 5, 4, 1},  {"grippe", 3, 0, 6},
                            {"grippe", 3, 2, 1}, {"grippe", 3, 4, 4}, {"grippe", 3, 6, 1},  {"rage", 5, 0, 1},
                            {"rage", 5, 2, 0},   {"variole", 5, 2, 2}, {"variole", 5, 0, 4}};
    for (const Point& p : points)
        for (int run = 1; run <= 3; ++run) text += row(p.agent, p.coverage, 20, p.infected, run, p.density);
    const SummaryFile file = read(text);
    ASSERT_EQ(file.error, "");
    const std::vector<CombinationReport> reports = reduce(file.rows);
    const std::vector<ThresholdAnswer> answers = answerThreshold(reports, 0.1);
    // One answer for each agent, density and mobility line: grippe 5, grippe 3, rage, variole.
    ASSERT_EQ(answers.size(), 4u);
    struct Expected {
        std::string under, at, low, high, sentence;
    };
    const Expected expected[] = {
        {"20.000000", "15.000000", "15.000000", "15.000000",
         "grippe, density 5, mobility 1: the mean attack rate goes under 10 % for good at a coverage of 15 % (95 % "
         "interval 15 % to 15 %); its whole 95 % interval is under 10 % from a coverage of 20 % on."},
        {"30.000000", "26.666667", "26.666667", "26.666667",
         "grippe, density 3, mobility 1: the mean attack rate goes under 10 % for good at a coverage of 26.7 % (95 % "
         "interval 26.7 % to 26.7 %); its whole 95 % interval is under 10 % from a coverage of 30 % on."},
        {"0.000000", "", "0.000000", "0.000000",
         "rage, density 5, mobility 1: the mean attack rate is under 10 % at every coverage swept (0 to 10 %); its "
         "whole 95 % interval is under 10 % from a coverage of 0 % on."},
        {"", "", "", "",
         "variole, density 5, mobility 1: the mean attack rate does not stay under 10 % within the coverages swept (0 "
         "to 10 %); its 95 % interval does not stay wholly under 10 % within the coverages swept."},
    };
    for (size_t k = 0; k < answers.size(); ++k) EXPECT_EQ(thresholdSentence(answers[k]), expected[k].sentence);
    // Every row carries its line's answer.
    for (const std::vector<std::string>& r : reportRows(reports, answers)) {
        // Maps a row back to its answer's index: grippe density 5 to 0, grippe density 3 to 1,
        // rage to 2, variole to 3.
        const size_t line = r[0] == "grippe" ? (r[1] == "5" ? 0 : 1) : r[0] == "rage" ? 2 : 3;
        SCOPED_TRACE(r[0] + " " + r[1] + " " + r[2]);
        // Fields from 16 on are the threshold (0.1) and that line's under, at, low and high, the
        // same for every coverage of the line.
        EXPECT_EQ(std::vector<std::string>(r.begin() + 16, r.end()),
                  (std::vector<std::string>{"0.100000", expected[line].under, expected[line].at, expected[line].low,
                                            expected[line].high}));
    }
}

TEST(SweepReport, IntervalsStayWithinZeroAndOneWhenMostRunsNeverStart)
{
    // A study in which most runs end with nobody infected: 19 of 20 runs at
    // 0 and one that took off, at coverages 0 to 100 %; and a combination
    // of two runs, 0 and 1, whose resampled means are 0, 0.5 or 1.
    std::string text = std::string(kReadColumns) + "\n";
    // Twenty-one coverages of 20 runs each, only run 7 taking off: at coverage 20 it infects 1000
    // - 800 = 200 of 1000.
    for (int coverage = 0; coverage <= 20; ++coverage)
        for (int run = 1; run <= 20; ++run) text += row("grippe", coverage, 1000, run == 7 ? 1000 - 40 * coverage : 0, run);
    // Two runs at 0 and 1 resample to means 0, 0.5 or 1, so the interval must span exactly 0 to 1.
    text += row("rage", 0, 10, 0, 1) + row("rage", 0, 10, 10, 2);
    const SummaryFile file = read(text);
    ASSERT_EQ(file.error, "");
    const std::vector<CombinationReport> reports = reduce(file.rows);
    for (const CombinationReport& r : reports) {
        SCOPED_TRACE(r.settings.agent + " " + std::to_string(r.settings.coverage));
        // Every combination here has several runs, so its mean's interval must be present.
        ASSERT_TRUE(r.ci95Low && r.ci95High);
        EXPECT_GE(*r.ci95Low, 0.0);
        EXPECT_LE(*r.ci95Low, r.mean);
        EXPECT_GE(*r.ci95High, r.mean);
        EXPECT_LE(*r.ci95High, 1.0);
        EXPECT_GE(r.tookOffLow, 0.0);
        EXPECT_LE(r.tookOffHigh, 1.0);
    }
    // The rage pair is the last report, and its interval reaches both ends of [0, 1] without going
    // past them.
    EXPECT_EQ(*reports.back().ci95Low, 0.0);
    EXPECT_EQ(*reports.back().ci95High, 1.0);
    for (const ThresholdAnswer& a : answerThreshold(reports, 0.02))
        if (a.crossingLow && a.crossingHigh) {
            EXPECT_LE(*a.crossingLow, *a.crossingHigh);
        }

    // The same runs in another order give the same bytes.
    std::vector<SummaryRow> reversed = file.rows;
    std::reverse(reversed.begin(), reversed.end());
    std::vector<CombinationReport> again = reduce(reversed);
    // The test expects reversing the reduced reports to restore the order of the forward pass, so
    // both writes should match byte for byte.
    std::reverse(again.begin(), again.end());
    std::ostringstream one, two;
    writeReport(one, {}, reports, answerThreshold(reports, 0.02));
    writeReport(two, {}, again, answerThreshold(again, 0.02));
    EXPECT_EQ(one.str(), two.str());
}

TEST(SweepReport, Quantiles)
{
    EXPECT_DOUBLE_EQ(quantile({1.0}, 0.9), 1.0);
    // Linear interpolation at position q x (n - 1): 0.25 x 1 = 0.25 between 0 and 1; the
    // hand-worked median of four values sits at 1.5 the same way.
    EXPECT_DOUBLE_EQ(quantile({0.0, 1.0}, 0.25), 0.25);
    // q = 1 lands on the last sorted value.
    EXPECT_DOUBLE_EQ(quantile({0.0, 1.0, 3.0}, 1.0), 3.0);
}

TEST(SweepReport, RefusesWhatIsNotASummaryNamingTheLine)
{
    struct Case {
        std::string text;
        int line;
        std::string error;
    };
    const std::string columns = std::string(kReadColumns) + "\n";
    // An agent line naming grippe with its parameters; the last case repeats it with one value
    // changed to be refused.
    const std::string agent = "# agent grippe 40 50 0 15 5 25\n";
    // Line numbers count every line from 1, '#' lines included, and 0 stands for a file with no
    // column line.
    const Case cases[] = {
        {"", 0, "no summary column line"},
        {"shard,agent,density,coverage,mobility,seed,run,day,particles\n", 1, "not the summary columns"},
        {"# a\n" + columns + "0,grippe,5,0,1,7,1,100,1000\n", 3, "9 fields where there are 13 columns"},
        {columns + row("grippe", 0, 10, 11), 2, "more infected than the population"},
        {columns + "0,grippe,5,x,1,7,1,100,10,1,0.1000,3,2\n", 2, "coverage 'x' is not a whole number from 0 to 20"},
        {columns + row("grippe", 21, 10, 1), 2, "coverage '21' is not a whole number from 0 to 20"},
        {columns + row("grippe", 0, 10, 1, 1, 6), 2, "density '6' is not a whole number from 0 to 5"},
        {columns + "0,grippe,5,0,0,7,1,100,10,1,0.1000,3,2\n", 2, "mobility '0' is not a whole number from 1 to 3"},
        {columns + "0,grippe,5,0,1,-7,1,100,10,1,0.1000,3,2\n", 2, "seed '-7' is not a whole number"},
        {columns + "0,grippe,5,0,1,7,1,100,10,1,nan,3,2\n", 2, "attack_rate 'nan' is not a number from 0 to 1"},
        {columns + "0,grippe,5,0,1,7,1,100,10,0,-0.0001,3,2\n", 2, "attack_rate '-0.0001' is not a number"},
        {columns + "0,grippe,5,0,1,7,1,100,10,1,0.2000,3,2\n", 2, "attack_rate '0.2000' is not infected / population"},
        {columns + "0,grippe,5,0,1,7,1,100,10,1,0.1000,3,101\n", 2, "the peak after the last day"},
        {columns + row("grippe", 0, 10, 1) + row("grippe", 0, 10, 2, 2) + row("grippe", 0, 10, 1), 4,
         "the same run (shard, settings, seed and run) as line 2"},
        {columns + row("grippe", 0, 10, 1) + row("typhus", 0, 10, 1), 3,
         "agent 'typhus' is neither built in nor named by an '# agent' line"},
        {agent + columns + row("grippe", 0, 10, 1) + "# agent grippe 40 50 0 15 5 26\n", 4,
         "agent grippe's parameters differ from those of line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SummaryFile file = read(c.text);
        EXPECT_EQ(file.errorLine, c.line);
        // Only the start of the message is compared, so it may carry more words after it.
        EXPECT_EQ(file.error.substr(0, c.error.size()), c.error);
        // A refused file yields no rows at all, not the rows read before the fault.
        EXPECT_TRUE(file.rows.empty());
    }
    // What the checks let through: a user agent named by its '# agent' line,
    // the same agent line twice, one run of each combination per shard.
    const SummaryFile fine = read(agent + "# agent Ma peste 1 2 3 4 5 6\n" + agent + columns +
                                  row("grippe", 0, 10, 1) + row("Ma peste", 0, 10, 1) + row("grippe", 1, 10, 0));
    EXPECT_EQ(fine.error, "");
    EXPECT_EQ(fine.rows.size(), 3u);
}
