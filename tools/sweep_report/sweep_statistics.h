#pragma once
// A sweep's summary rows reduced to one row per combination of settings:
// the mean attack rate with a 95 % interval that stays within [0, 1], the
// median and the 10th and 90th percentiles, the share of runs that took off
// with its Wilson interval; and, for a threshold, where along the coverages
// each line's mean falls under it, with an interval for that crossing.
// Qt-free and free of files: the window can feed it its own runs
// (SummaryRow is agent, settings, population and infected) and get the same
// numbers as a study does for the same runs.

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "experiments/experiment_csv.h"

namespace zym::sweep {

// The first columns of a study's summary rows, the ones a report reads (the
// study's own, then the batch tool's summary columns up to peak_day); the
// later ones may follow them.
inline const std::string kReadColumns =
    std::string(kStudyColumns) + ',' +
    std::string(zym::kSummaryColumns.substr(0, zym::kSummaryColumns.find(",infected_unvaccinated")));

// The column line of a report: the first fourteen as they always were, then
// the take-off interval and the threshold's answer (empty without one).
inline constexpr const char* kReportColumns =
    "agent,density,coverage,coverage_percent,mobility,runs,mean_attack_rate,ci95_low,ci95_high,"
    "median_attack_rate,p10_attack_rate,p90_attack_rate,took_off_share,mean_attack_rate_took_off,"
    "took_off_ci95_low,took_off_ci95_high,threshold,threshold_interval_under_from_percent,"
    "threshold_crossing_percent,threshold_crossing_low_percent,threshold_crossing_high_percent";

// Resamples of the runs behind every interval of a mean.
inline constexpr int kBootstrapResamples = 2000;

struct SummaryRow {
    std::string agent;
    int density = 0;
    int coverage = 0;  // steps of 5 %
    int mobility = 1;
    int introduction = 0;  // individuals infected at day 0 (a study's column; 0: the particle)
    int population = 0;
    int infected = 0;
};

struct SummaryFile {
    std::vector<std::string> provenance;  // the '#' lines, without their '#'
    std::vector<SummaryRow> rows;
    int errorLine = 0;  // the line the error is about (from 1); 0 for the file as a whole
    std::string error;  // what is wrong; empty when read
};

// Reads and checks a summary file: '#' lines anywhere, the column line,
// rows. Refused, naming the first bad line: a row whose fields are not
// as many as the columns, a setting outside what the batch tool accepts, a count or attack
// rate that is not a number, negative, nan, or not infected / population,
// the same run twice (shard, settings, seed and run), an agent that is
// neither built in nor named by a '# agent' line, two '# agent' lines for
// one agent with different parameters.
SummaryFile readSummary(std::istream& in);

// The settings a report row is for.
struct Combination {
    std::string agent;
    int density = 0;
    int coverage = 0;
    int mobility = 1;
    int introduction = 0;
    friend bool operator==(const Combination&, const Combination&) = default;
};

// What counts as an outbreak.
struct TookOffRule {
    // None: anyone infected (a sweep's runs start from one particle, so more
    // infected than introduced); a share: an attack rate above it.
    std::optional<double> above;
};

struct CombinationReport {
    Combination settings;
    int runs = 0;
    double mean = 0;                  // of the runs' attack rates (infected / population; 0 for no population)
    std::optional<double> ci95Low;    // bootstrap percentile interval of the mean; none for one run
    std::optional<double> ci95High;
    double median = 0;                // quantiles by linear interpolation between order statistics
    double p10 = 0;
    double p90 = 0;
    int tookOff = 0;                  // runs the rule counts as outbreaks
    double tookOffShare = 0;          // tookOff / runs
    double tookOffLow = 0;            // Wilson 95 % score interval of that share
    double tookOffHigh = 0;
    std::optional<double> meanTookOff;  // mean attack rate of those runs; none when none took off
    std::vector<double> resampledMeans;  // the bootstrap means, in resample order (for the threshold)
};

// One report row per combination, in the order the combinations first appear.
std::vector<CombinationReport> reduce(const std::vector<SummaryRow>& rows, const TookOffRule& rule = {});

// The q quantile (0..1) of sorted values, linear between order statistics
// (the value at position q x (n - 1), counted from 0).
double quantile(const std::vector<double>& sorted, double q);

// The means of `resamples` resamples (with replacement, n of n) of values,
// drawn from a generator seeded with `seed`: the same values in any order
// and the same seed give the same means on every machine.
std::vector<double> bootstrapMeans(std::vector<double> values, uint64_t seed, int resamples);

// The seed of a combination's resamples: from its settings alone, so a
// combination's interval does not move when others are added.
uint64_t resampleSeed(const Combination& c);

// The Wilson 95 % score interval of `part` successes out of `whole` trials.
struct Bounds {
    double low = 0;
    double high = 0;
};
Bounds wilson95(int part, int whole);

// Where a curve (xs rising) goes under a threshold for good: after its last
// point at or above it, linear between that point and the next.
struct Crossing {
    enum Kind { Crosses, UnderThroughout, NeverUnder } kind = NeverUnder;
    double at = 0;  // for Crosses
};
Crossing crossingUnder(const std::vector<double>& xs, const std::vector<double>& ys, double threshold);

// The answer for one line of the figure (agent, density, mobility,
// introduction): its
// combinations along coverage.
struct ThresholdAnswer {
    std::string agent;
    int density = 0;
    int mobility = 1;
    int introduction = 0;
    double threshold = 0;
    int firstPercent = 0, lastPercent = 0;          // the coverages swept
    std::optional<int> intervalUnderFromPercent;    // lowest coverage from which every interval is under
    Crossing crossing;                              // of the mean, in coverage percent
    std::optional<double> crossingLow;              // 2.5 % of the resampled curves' crossings
    std::optional<double> crossingHigh;             // 97.5 %; none: not under within the coverages swept
};
std::vector<ThresholdAnswer> answerThreshold(const std::vector<CombinationReport>& reports, double threshold);

// The answer as one sentence a person can paste.
std::string thresholdSentence(const ThresholdAnswer& answer);

// The lines that name the methods behind the numbers, for the provenance.
std::vector<std::string> methodLines(const TookOffRule& rule, std::optional<double> threshold);

// The report: the provenance lines as '#' lines, then kReportColumns and the
// rows, each with its line's threshold answer when there is one; when some
// combination introduced individuals, an introduction column last.
void writeReport(std::ostream& out, const std::vector<std::string>& provenance,
                 const std::vector<CombinationReport>& reports, const std::vector<ThresholdAnswer>& answers = {});

}  // namespace zym::sweep
