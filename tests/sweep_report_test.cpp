#include "tools/sweep_report/sweep_statistics.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace zym::sweep;

namespace {

SummaryFile read(const std::string& text)
{
    std::istringstream in(text);
    return readSummary(in);
}

std::string row(const char* agent, int coverage, int population, int infected)
{
    return std::string("0,") + agent + ",5," + std::to_string(coverage) + ",1,7,1,100," + std::to_string(population) +
           "," + std::to_string(infected) + ",0.0000,3,2\n";
}

}  // namespace

TEST(SweepReport, ReducesEachCombinationAsComputedByHand)
{
    // Combination 1: attack rates 0, 0.1, 0.2 and 0.5 (populations of 10).
    //   mean 0.2; s^2 = (0.04 + 0.01 + 0 + 0.09) / 3; s / sqrt 4 = 0.1080123;
    //   t(0.975, 3) = 3.182, so the interval is 0.2 -+ 0.3436951;
    //   sorted, the median sits at 1.5 (0.15), p10 at 0.3 (0.03), p90 at 2.7
    //   (0.2 + 0.7 x 0.3 = 0.41); three of four took off, at 0.8 / 3.
    // Combination 2: one run, no interval; an empty population counts 0.
    const std::string text = std::string("# seed scheme global\n") + kSummaryColumns + "\n" + row("grippe", 4, 10, 1) +
                             row("grippe", 4, 10, 0) + row("rage", 0, 0, 0) + row("grippe", 4, 10, 5) +
                             row("grippe", 4, 10, 2);
    const SummaryFile file = read(text);
    ASSERT_EQ(file.error, "");
    ASSERT_EQ(file.provenance, std::vector<std::string>{"seed scheme global"});
    const std::vector<CombinationReport> reports = reduce(file.rows);
    ASSERT_EQ(reports.size(), 2u);
    std::ostringstream out;
    writeReport(out, {"seed scheme global"}, reports);
    EXPECT_EQ(out.str(), std::string("# seed scheme global\n") + kReportColumns + "\n" +
                             "grippe,5,4,20,1,4,0.200000,-0.143695,0.543695,0.150000,0.030000,0.410000,0.750000,"
                             "0.266667\n"
                             "rage,5,0,0,1,1,0.000000,,,0.000000,0.000000,0.000000,0.000000,\n");
}

TEST(SweepReport, QuantilesAndTheTQuantile)
{
    EXPECT_DOUBLE_EQ(quantile({1.0}, 0.9), 1.0);
    EXPECT_DOUBLE_EQ(quantile({0.0, 1.0}, 0.25), 0.25);
    EXPECT_DOUBLE_EQ(quantile({0.0, 1.0, 3.0}, 1.0), 3.0);
    EXPECT_DOUBLE_EQ(studentT975(1), 12.706);
    EXPECT_DOUBLE_EQ(studentT975(30), 2.042);
    // Beyond the table the expansion meets the known values to 1e-3.
    EXPECT_NEAR(studentT975(40), 2.021, 1e-3);
    EXPECT_NEAR(studentT975(120), 1.980, 1e-3);
    EXPECT_NEAR(studentT975(100000), 1.960, 1e-3);
}

TEST(SweepReport, RefusesWhatIsNotASummaryNamingTheLine)
{
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string columns = std::string(kSummaryColumns) + "\n";
    const Case cases[] = {
        {"", "no summary column line"},
        {"shard,agent,density,coverage,mobility,seed,run,day,particles\n", "line 1: not the summary columns"},
        {"# a\n" + columns + "0,grippe,5,0,1,7,1,100,1000\n", "line 3: 9 fields where there are 13 columns"},
        {columns + row("grippe", 0, 10, 11), "line 2: a setting or count"},
        {columns + "0,grippe,5,x,1,7,1,100,10,1,0.1,3,2\n", "line 2: a setting or count"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SummaryFile file = read(c.text);
        EXPECT_EQ(file.error.substr(0, c.error.size()), c.error);
    }
}
