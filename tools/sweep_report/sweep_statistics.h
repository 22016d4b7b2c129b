#pragma once
// A sweep's summary rows reduced to one row per combination of settings:
// the mean attack rate with its 95 % confidence interval, the median and
// the 10th and 90th percentiles, and the share of runs that took off.
// Qt-free, so that the numbers are tested on their own.

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zym::sweep {

// The column line of a sweep's summary rows.
inline constexpr const char* kSummaryColumns =
    "shard,agent,density,coverage,mobility,seed,run,days,population,infected,attack_rate,peak_particles,peak_day";

// The column line of a report.
inline constexpr const char* kReportColumns =
    "agent,density,coverage,coverage_percent,mobility,runs,mean_attack_rate,ci95_low,ci95_high,"
    "median_attack_rate,p10_attack_rate,p90_attack_rate,took_off_share,mean_attack_rate_took_off";

struct SummaryRow {
    std::string agent;
    int density = 0;
    int coverage = 0;  // steps of 5 %
    int mobility = 1;
    int population = 0;
    int infected = 0;
};

struct SummaryFile {
    std::vector<std::string> provenance;  // the '#' lines, without their '#'
    std::vector<SummaryRow> rows;
    std::string error;  // one line naming the line and what is wrong; empty when read
};

// Reads a summary file: '#' lines anywhere, the column line, rows.
SummaryFile readSummary(std::istream& in);

// The settings a report row is for.
struct Combination {
    std::string agent;
    int density = 0;
    int coverage = 0;
    int mobility = 1;
    friend bool operator==(const Combination&, const Combination&) = default;
};

struct CombinationReport {
    Combination settings;
    int runs = 0;
    double mean = 0;                  // of the runs' attack rates (infected / population; 0 for no population)
    std::optional<double> ci95Low;    // mean -+ t(0.975, runs - 1) x s / sqrt(runs); none for one run
    std::optional<double> ci95High;
    double median = 0;                // quantiles by linear interpolation between order statistics
    double p10 = 0;
    double p90 = 0;
    double tookOffShare = 0;          // runs with anyone infected / runs
    std::optional<double> meanTookOff;  // mean attack rate of those runs; none when none took off
};

// One report row per combination, in the order the combinations first appear.
std::vector<CombinationReport> reduce(const std::vector<SummaryRow>& rows);

// The q quantile (0..1) of sorted values, linear between order statistics
// (the value at position q x (n - 1), counted from 0).
double quantile(const std::vector<double>& sorted, double q);

// The 0.975 quantile of Student's t distribution with df degrees of freedom.
double studentT975(int df);

// The report: the provenance lines as '#' lines, then kReportColumns and the rows.
void writeReport(std::ostream& out, const std::vector<std::string>& provenance,
                 const std::vector<CombinationReport>& reports);

}  // namespace zym::sweep
