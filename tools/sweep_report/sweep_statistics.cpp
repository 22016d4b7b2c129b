/*
 * Reads a study's summary rows, reduces them per combination of settings into attack-rate
 * statistics, and writes a report. readSummary checks each row field by field and refuses the
 * whole file at the first bad line. reduce groups rows by agent, density, coverage, mobility and
 * introduction in first-seen order and gives each group a mean with a bootstrap interval,
 * quantiles, and a took-off share with a Wilson interval. answerThreshold walks each line of the
 * coverage axis to find where the mean, and every bootstrap replicate of it, goes under a
 * threshold, which thresholdSentence and writeReport render. Replicates come from a generator
 * seeded by the combination's settings, so the same input always gives the same report.
 */
#include "tools/sweep_report/sweep_statistics.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <sstream>

#include "tools/batch/setting_ranges.h"

namespace zym::sweep {

namespace {

// The normal quantile wilson95 uses for its 95 % bounds.
constexpr double kZ975 = 1.959963984540054;

std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ',')) out.push_back(field);
    // getline yields nothing for a trailing empty field, so it is added back: 'a,b,' gives three
    // fields, an empty line none.
    if (!line.empty() && line.back() == ',') out.emplace_back();
    return out;
}

std::optional<long> whole(const std::string& text)
{
    long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Also rejects infinity and NaN, which from_chars would accept.
std::optional<double> number(const std::string& text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string decimal(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", v);
    return text;
}

// An absent value writes an empty field.
std::string decimal(const std::optional<double>& v) { return v ? decimal(*v) : std::string(); }

// A short number for a sentence: "10", "2.5", "51.2".
std::string shortNumber(double v, int decimals)
{
    // Fixed decimals, then trailing zeros and a bare point are dropped: 5.00 gives '5', 2.50 gives
    // '2.5'.
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    std::string s = text;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

// splitmix64: small, fast, and the same sequence everywhere.
struct Generator {
    uint64_t state;
    // Each call advances the state by a constant and scrambles it, so the sequence depends only on
    // the seed.
    uint64_t next()
    {
        uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // An index below n (multiply and shift: no division, no modulo bias to speak of).
    size_t below(size_t n) { return size_t((static_cast<unsigned __int128>(next()) * n) >> 64); }
};

// The quantile of sorted values some of which are +infinity (a crossing
// beyond the coverages swept): infinite when it reaches one.
double quantileToInfinity(const std::vector<double>& sorted, double q)
{
    // The same position as quantile: with 5 values and q = 0.975, at = 3.9, between the 4th and
    // 5th values; an exact index returns that value even when it is infinite.
    const double at = q * double(sorted.size() - 1);
    const size_t below = size_t(std::floor(at));
    const size_t above = std::min(below + 1, sorted.size() - 1);
    if (at == double(below)) return sorted[below];
    if (std::isinf(sorted[below]) || std::isinf(sorted[above])) return std::numeric_limits<double>::infinity();
    return quantile(sorted, q);
}

bool sameLine(const CombinationReport& r, const ThresholdAnswer& a)
{
    // On the same line of the coverage axis: every setting but coverage matches.
    return r.settings.agent == a.agent && r.settings.density == a.density && r.settings.mobility == a.mobility &&
           r.settings.introduction == a.introduction;
}

}  // namespace

SummaryFile readSummary(std::istream& in)
{
    SummaryFile file;
    std::string line;
    bool columns = false;
    size_t columnCount = 0;
    std::optional<size_t> introductionField;
    int lineNumber = 0;
    std::vector<int> rowLines;
    std::map<std::string, int> runs;                              // a run's key, and its line
    std::map<std::string, std::pair<std::string, int>> agentLines;  // an agent's parameters, and their line
    // Records the failure, empties the rows so no partial result is used, and returns a copy for
    // the caller to return at once; errorLine 0 stands for the whole file.
    auto refuse = [&](int at, const std::string& reason) {
        file.errorLine = at;
        file.error = reason;
        file.rows.clear();
        return file;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        // Lines ending in CR LF are read the same as LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line.front() == '#') {
            // Comment lines keep their text without '#' or '# ', agent lines included.
            const std::string text = line.substr(line.size() > 1 && line[1] == ' ' ? 2 : 1);
            file.provenance.push_back(text);
            // "agent NAME p1 .. p6": the name is all but the six parameters.
            if (text.starts_with("agent ")) {
                std::vector<std::string> words;
                std::istringstream w(text.substr(6));
                for (std::string word; w >> word;) words.push_back(word);
                // The last six words are the parameters and the rest, possibly several words, the
                // name: 'agent my flu 1 2 3 4 5 6' names 'my flu'.
                if (words.size() < 7) return refuse(lineNumber, "an agent line without its name and six parameters");
                std::string name = words[0], parameters;
                for (size_t k = 1; k + 6 < words.size(); ++k) name += ' ' + words[k];
                for (size_t k = words.size() - 6; k < words.size(); ++k) parameters += ' ' + words[k];
                // The same agent may be listed again only with identical parameters.
                const auto [at, added] = agentLines.try_emplace(name, parameters, lineNumber);
                if (!added && at->second.first != parameters)
                    return refuse(lineNumber, "agent " + name + "'s parameters differ from those of line " +
                                               std::to_string(at->second.second));
            }
            continue;
        }
        if (!columns) {
            // The columns read here come first; later ones (a newer batch
            // tool's) are carried along unread.
            if (line != kReadColumns && !line.starts_with(std::string(kReadColumns) + ','))
                return refuse(lineNumber, std::string("not the summary columns (") + kReadColumns + ")");
            columns = true;
            const std::vector<std::string> names = fields(line);
            columnCount = names.size();
            // A study's introductions, in a column of their own.
            const auto named = std::find(names.begin(), names.end(), "introduction");
            // introductionField stays empty when there is no such column; every row's introduction
            // is then 0.
            if (named != names.end()) introductionField = size_t(named - names.begin());
            continue;
        }
        const std::vector<std::string> f = fields(line);
        // Every row must have as many fields as the column line, columns carried along unread
        // included.
        if (f.size() != columnCount)
            return refuse(lineNumber, std::to_string(f.size()) + " fields where there are " +
                                          std::to_string(columnCount) + " columns");
        // Fields are checked by position; 1 (agent) and 10 (attack_rate) are not whole numbers and
        // are checked below.
        struct Checked {
            const char* column;
            size_t field;
            long lo, hi;
        };
        const Checked checked[] = {
            {"shard", 0, 0, std::numeric_limits<int>::max()},
            {"density", 2, batch::settingRange("density").lo, batch::settingRange("density").hi},
            {"coverage", 3, batch::settingRange("coverage").lo, batch::settingRange("coverage").hi},
            {"mobility", 4, batch::settingRange("mobility").lo, batch::settingRange("mobility").hi},
            {"seed", 5, batch::kSeedRange.lo, batch::kSeedRange.hi},
            {"run", 6, 1, batch::kRunsRange.hi},
            {"days", 7, 0, std::numeric_limits<int>::max()},
            {"population", 8, 0, std::numeric_limits<int>::max()},
            {"infected", 9, 0, std::numeric_limits<int>::max()},
            {"peak_particles", 11, 0, std::numeric_limits<int>::max()},
            {"peak_day", 12, 0, std::numeric_limits<int>::max()},
        };
        // Indexed by field position; the entries for 1 and 10 stay 0.
        long v[13] = {};
        for (const Checked& c : checked) {
            const std::optional<long> value = whole(f[c.field]);
            if (!value || *value < c.lo || *value > c.hi)
                return refuse(lineNumber, std::string(c.column) + " '" + f[c.field] + "' is not a whole number from " +
                                           std::to_string(c.lo) + " to " + std::to_string(c.hi));
            v[c.field] = *value;
        }
        long introduction = 0;
        if (introductionField) {
            const batch::SettingRange range = batch::settingRange("introduction");
            const std::optional<long> value = whole(f[*introductionField]);
            if (!value || *value < range.lo || *value > range.hi)
                return refuse(lineNumber, "introduction '" + f[*introductionField] + "' is not a whole number from " +
                                              std::to_string(range.lo) + " to " + std::to_string(range.hi));
            introduction = *value;
        }
        if (f[1].empty()) return refuse(lineNumber, "no agent");
        // Cross-field rules: infected at most population, peak_day at most days.
        if (v[9] > v[8]) return refuse(lineNumber, "more infected than the population");
        if (v[12] > v[7]) return refuse(lineNumber, "the peak after the last day");
        // The attack rate is written with four decimals: it says infected /
        // population to within half the last one.
        const std::optional<double> rate = number(f[10]);
        // A population of 0 gives an exact rate of 0.
        const double exact = v[8] > 0 ? double(v[9]) / double(v[8]) : 0.0;
        if (!rate || *rate < 0 || *rate > 1)
            return refuse(lineNumber, "attack_rate '" + f[10] + "' is not a number from 0 to 1");
        // Four decimals round to within 0.00005, and the 1e-9 absorbs the parse's binary error:
        // 1/3 written 0.3333 is off by 0.0000333 and passes, 0.3335 fails.
        if (std::fabs(*rate - exact) > 0.00005 + 1e-9)
            return refuse(lineNumber, "attack_rate '" + f[10] + "' is not infected / population (" + decimal(exact) + ")");
        // A run is known by shard, agent, the three settings, seed, run number and introduction,
        // so the same run appearing twice is refused.
        const std::string key = f[0] + ',' + f[1] + ',' + std::to_string(v[2]) + ',' + std::to_string(v[3]) + ',' +
                                std::to_string(v[4]) + ',' + std::to_string(v[5]) + ',' + std::to_string(v[6]) + ',' +
                                std::to_string(introduction);
        const auto [at, added] = runs.try_emplace(key, lineNumber);
        if (!added)
            return refuse(lineNumber, "the same run (shard, settings, seed and run) as line " + std::to_string(at->second));
        // Only the fields the reduction needs are kept.
        SummaryRow row;
        row.agent = f[1];
        row.density = int(v[2]);
        row.coverage = int(v[3]);
        row.mobility = int(v[4]);
        row.introduction = int(introduction);
        row.population = int(v[8]);
        row.infected = int(v[9]);
        file.rows.push_back(row);
        rowLines.push_back(lineNumber);
    }
    if (!columns) return refuse(0, "no summary column line (" + std::string(kReadColumns) + ")");
    // '#' lines may come anywhere: the agents are known once all are read.
    for (size_t k = 0; k < file.rows.size(); ++k) {
        const std::string& agent = file.rows[k].agent;
        const bool builtIn = std::find(std::begin(batch::kBuiltInAgentNames), std::end(batch::kBuiltInAgentNames),
                                       agent) != std::end(batch::kBuiltInAgentNames);
        // An agent passes when built in or defined by an agent line anywhere in the file; the
        // error names the row's own line.
        if (!builtIn && !agentLines.count(agent))
            return refuse(rowLines[k], "agent '" + agent + "' is neither built in nor named by an '# agent' line");
    }
    return file;
}

double quantile(const std::vector<double>& sorted, double q)
{
    // Linear between the order statistics around q*(n-1): for {0.1, 0.2, 0.4}, q = 0.5 gives 0.2
    // and q = 0.25 gives 0.15; an empty list gives 0.
    if (sorted.empty()) return 0;
    const double at = q * double(sorted.size() - 1);
    const size_t below = size_t(std::floor(at));
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (at - double(below)) * (sorted[above] - sorted[below]);
}

std::vector<double> bootstrapMeans(std::vector<double> values, uint64_t seed, int resamples)
{
    if (values.empty()) return {};
    // Sorting gives the bounds for the clamp and makes the draws independent of the input order.
    std::sort(values.begin(), values.end());
    // All alike (most often: no run took off): every resample is that value.
    if (values.front() == values.back()) return std::vector<double>(size_t(resamples), values.front());
    // Seeded per combination, so every report from the same rows draws the same resamples.
    Generator g{seed};
    std::vector<double> means;
    means.reserve(size_t(resamples));
    const size_t n = values.size();
    for (int b = 0; b < resamples; ++b) {
        double sum = 0;
        // n draws with replacement.
        for (size_t k = 0; k < n; ++k) sum += values[g.below(n)];
        // A mean of values within [lo, hi] stays there, rounding aside.
        means.push_back(std::clamp(sum / double(n), values.front(), values.back()));
    }
    return means;
}

uint64_t resampleSeed(const Combination& c)
{
    // FNV-1a over the settings as text.
    // An introduction is said only when there is one: the seeds of
    // combinations without stay what they were.
    const std::string text = c.agent + ',' + std::to_string(c.density) + ',' + std::to_string(c.coverage) + ',' +
                             std::to_string(c.mobility) +
                             (c.introduction != 0 ? ",introduction " + std::to_string(c.introduction) : "");
    uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char ch : text) h = (h ^ ch) * 0x100000001b3ULL;
    return h;
}

Bounds wilson95(int part, int whole)
{
    // No runs: the interval is the whole range 0 to 1.
    if (whole <= 0) return {0, 1};
    // Example: 0 of 10 runs gives a centre and half width of about 0.1388 each, so 0 to about
    // 0.2775; the interval does not collapse at p = 0, and the clamp removes rounding below 0 or
    // above 1.
    const double n = whole, p = double(part) / n, z2 = kZ975 * kZ975;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = kZ975 / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
    return {std::clamp(centre - half, 0.0, 1.0), std::clamp(centre + half, 0.0, 1.0)};
}

std::vector<CombinationReport> reduce(const std::vector<SummaryRow>& rows, const TookOffRule& rule)
{
    // Parallel vectors, one entry per combination in order of first appearance, which fixes the
    // report's row order.
    std::vector<Combination> order;
    std::vector<std::vector<double>> rates;
    std::vector<int> tookOff;
    std::vector<double> tookOffSum;
    for (const SummaryRow& row : rows) {
        const Combination c{row.agent, row.density, row.coverage, row.mobility, row.introduction};
        auto at = std::find(order.begin(), order.end(), c);
        if (at == order.end()) {
            order.push_back(c);
            rates.emplace_back();
            tookOff.push_back(0);
            tookOffSum.push_back(0);
            at = order.end() - 1;
        }
        const size_t k = size_t(at - order.begin());
        const double rate = row.population > 0 ? double(row.infected) / row.population : 0.0;
        rates[k].push_back(rate);
        // With a rule threshold a run took off when its rate exceeds it; otherwise when more were
        // infected than introduced.
        if (rule.above ? rate > *rule.above : row.infected > row.introduction) {
            ++tookOff[k];
            tookOffSum[k] += rate;
        }
    }
    std::vector<CombinationReport> reports;
    for (size_t k = 0; k < order.size(); ++k) {
        std::vector<double>& r = rates[k];
        CombinationReport report;
        report.settings = order[k];
        report.runs = int(r.size());
        const double n = double(r.size());
        double sum = 0;
        for (double v : r) sum += v;
        // n is at least 1, since each combination has the row that created it.
        report.mean = sum / n;
        report.resampledMeans = bootstrapMeans(r, resampleSeed(order[k]), kBootstrapResamples);
        // A single run gives no interval; ci95Low and ci95High stay empty.
        if (r.size() >= 2) {
            std::vector<double> sorted = report.resampledMeans;
            std::sort(sorted.begin(), sorted.end());
            report.ci95Low = quantile(sorted, 0.025);
            report.ci95High = quantile(sorted, 0.975);
        }
        // r is sorted only after bootstrapMeans took its own copy.
        std::sort(r.begin(), r.end());
        report.median = quantile(r, 0.5);
        report.p10 = quantile(r, 0.1);
        report.p90 = quantile(r, 0.9);
        report.tookOff = tookOff[k];
        report.tookOffShare = tookOff[k] / n;
        const Bounds share = wilson95(tookOff[k], report.runs);
        report.tookOffLow = share.low;
        report.tookOffHigh = share.high;
        // The mean rate of the runs that took off, empty when none did.
        if (tookOff[k] > 0) report.meanTookOff = tookOffSum[k] / tookOff[k];
        reports.push_back(std::move(report));
    }
    return reports;
}

// With xs ascending, finds the last point at or above the threshold; the crossing lies between it
// and the next point. E.g. xs 40, 45, 50, ys 0.3, 0.15, 0.05, threshold 0.1: last is 45, fall 0.1,
// crossing 45 + 0.05 / 0.1 * 5 = 47.5.
Crossing crossingUnder(const std::vector<double>& xs, const std::vector<double>& ys, double threshold)
{
    size_t last = ys.size();  // the last point at or above the threshold
    for (size_t k = ys.size(); k-- > 0;)
        if (ys[k] >= threshold) {
            last = k;
            break;
        }
    // No point reaches the threshold: under from the first coverage.
    if (last == ys.size()) return {Crossing::UnderThroughout, 0};
    // The last coverage still reaches it.
    if (last + 1 == ys.size()) return {Crossing::NeverUnder, 0};
    // fall is positive, since ys[last] is at least the threshold and ys[last + 1] is below it.
    const double fall = ys[last] - ys[last + 1];
    return {Crossing::Crosses, xs[last] + (ys[last] - threshold) / fall * (xs[last + 1] - xs[last])};
}

std::vector<ThresholdAnswer> answerThreshold(const std::vector<CombinationReport>& reports, double threshold)
{
    std::vector<ThresholdAnswer> answers;
    for (const CombinationReport& r : reports) {
        // Each line is answered once, at its first report.
        if (std::any_of(answers.begin(), answers.end(), [&](const ThresholdAnswer& a) { return sameLine(r, a); }))
            continue;
        ThresholdAnswer a;
        a.agent = r.settings.agent;
        a.density = r.settings.density;
        a.mobility = r.settings.mobility;
        a.introduction = r.settings.introduction;
        a.threshold = threshold;
        std::vector<const CombinationReport*> line;
        for (const CombinationReport& s : reports)
            if (sameLine(s, a)) line.push_back(&s);
        // Stable, so equal coverages keep the reports' order.
        std::stable_sort(line.begin(), line.end(), [](const CombinationReport* x, const CombinationReport* y) {
            return x->settings.coverage < y->settings.coverage;
        });
        std::vector<double> xs, ys;
        for (const CombinationReport* s : line) {
            // Coverage is in steps of 5 %, so xs is in percent.
            xs.push_back(5.0 * s->settings.coverage);
            ys.push_back(s->mean);
        }
        a.firstPercent = int(xs.front());
        a.lastPercent = int(xs.back());
        // Walks down from the highest coverage while each interval is wholly under; the last one
        // reached is the lowest coverage from which all are, and a missing interval stops the
        // walk.
        for (size_t k = line.size(); k-- > 0;) {
            if (!line[k]->ci95High || *line[k]->ci95High >= threshold) break;
            a.intervalUnderFromPercent = int(xs[k]);
        }
        a.crossing = crossingUnder(xs, ys, threshold);
        // The crossing of each resampled mean curve: under throughout counts
        // as the first coverage, never under as beyond the last.
        std::vector<double> crossings;
        for (int b = 0; b < kBootstrapResamples; ++b) {
            // Replicate b of every coverage's mean forms one resampled curve; each report has
            // kBootstrapResamples of them, as each has at least one run.
            for (size_t k = 0; k < line.size(); ++k) ys[k] = line[k]->resampledMeans[size_t(b)];
            const Crossing c = crossingUnder(xs, ys, threshold);
            crossings.push_back(c.kind == Crossing::Crosses           ? c.at
                                : c.kind == Crossing::UnderThroughout ? xs.front()
                                                                      : std::numeric_limits<double>::infinity());
        }
        std::sort(crossings.begin(), crossings.end());
        // A bound that falls on or next to an infinite crossing, a curve that never went under
        // within the sweep, is left empty.
        const double low = quantileToInfinity(crossings, 0.025), high = quantileToInfinity(crossings, 0.975);
        if (!std::isinf(low)) a.crossingLow = low;
        if (!std::isinf(high)) a.crossingHigh = high;
        answers.push_back(a);
    }
    return answers;
}

std::string thresholdSentence(const ThresholdAnswer& a)
{
    // 0.05 becomes '5 %'.
    const std::string t = shortNumber(100 * a.threshold, 2) + " %";
    const std::string swept = "(" + std::to_string(a.firstPercent) + " to " + std::to_string(a.lastPercent) + " %)";
    std::string s = a.agent + ", density " + std::to_string(a.density) + ", mobility " + std::to_string(a.mobility) +
                    (a.introduction != 0 ? ", " + std::to_string(a.introduction) + " infected at day 0" : "") +
                    ": the mean attack rate ";
    switch (a.crossing.kind) {
    case Crossing::Crosses:
        s += "goes under " + t + " for good at a coverage of " + shortNumber(a.crossing.at, 1) + " % (95 % interval " +
             (a.crossingLow ? shortNumber(*a.crossingLow, 1) + " %" : "below the coverages swept") + " to " +
             (a.crossingHigh ? shortNumber(*a.crossingHigh, 1) + " %" : "beyond the coverages swept") + ")";
        break;
    case Crossing::UnderThroughout: s += "is under " + t + " at every coverage swept " + swept; break;
    case Crossing::NeverUnder: s += "does not stay under " + t + " within the coverages swept " + swept; break;
    }
    if (a.intervalUnderFromPercent)
        s += "; its whole 95 % interval is under " + t + " from a coverage of " +
             std::to_string(*a.intervalUnderFromPercent) + " % on.";
    else
        s += "; its 95 % interval does not stay wholly under " + t + " within the coverages swept.";
    return s;
}

std::vector<std::string> methodLines(const TookOffRule& rule, std::optional<double> threshold)
{
    const std::string b = std::to_string(kBootstrapResamples);
    // These lines describe the computations above and must change with them.
    std::vector<std::string> lines = {
        "mean interval: 95 % bootstrap percentile interval, " + b +
            " resamples of the combination's runs from a generator seeded by its settings "
            "(within the runs' attack rates, so never outside 0 to 1)",
        "median and 10/90 % quantiles: linear between order statistics",
        std::string("took off: ") +
            (rule.above ? "an attack rate above " + shortNumber(*rule.above, 6)
                        : std::string("more infected than introduced (anyone infected)")) +
            "; its share's interval: Wilson 95 % score interval",
    };
    // The threshold line appears only when a threshold was asked.
    if (threshold)
        lines.push_back("threshold " + shortNumber(*threshold, 6) +
                        ": interval under from = the lowest coverage from which every 95 % interval of the mean is "
                        "under it; crossing = where the mean goes under it for good, linear between neighbouring "
                        "coverages; its interval = 2.5 and 97.5 % of the crossings of the " + b +
                        " resampled mean curves (the crossing's own uncertainty, where the band's crossings would "
                        "only bound the mean coverage by coverage)");
    return lines;
}

void writeReport(std::ostream& out, const std::vector<std::string>& provenance,
                 const std::vector<CombinationReport>& reports, const std::vector<ThresholdAnswer>& answers)
{
    for (const std::string& line : provenance) out << "# " << line << '\n';
    // The introduction column appears only when some combination has a nonzero introduction.
    const bool introductions = std::any_of(reports.begin(), reports.end(),
                                           [](const CombinationReport& r) { return r.settings.introduction != 0; });
    out << kReportColumns << (introductions ? ",introduction" : "") << '\n';
    for (const CombinationReport& r : reports) {
        const Combination& c = r.settings;
        // Coverage is written both as its step and as a percent, times 5.
        out << c.agent << ',' << c.density << ',' << c.coverage << ',' << c.coverage * 5 << ',' << c.mobility << ','
            << r.runs << ',' << decimal(r.mean) << ',' << decimal(r.ci95Low) << ',' << decimal(r.ci95High) << ','
            << decimal(r.median) << ',' << decimal(r.p10) << ',' << decimal(r.p90) << ',' << decimal(r.tookOffShare)
            << ',' << decimal(r.meanTookOff) << ',' << decimal(r.tookOffLow) << ',' << decimal(r.tookOffHigh);
        const auto a = std::find_if(answers.begin(), answers.end(), [&](const ThresholdAnswer& x) { return sameLine(r, x); });
        // Five empty fields keep the column count when this line has no threshold answer.
        if (a == answers.end())
            out << ",,,,,";
        else
            out << ',' << decimal(a->threshold) << ','
                << (a->intervalUnderFromPercent ? decimal(*a->intervalUnderFromPercent) : std::string()) << ','
                << (a->crossing.kind == Crossing::Crosses ? decimal(a->crossing.at) : std::string()) << ','
                << decimal(a->crossingLow) << ',' << decimal(a->crossingHigh);
        if (introductions) out << ',' << c.introduction;
        out << '\n';
    }
}

}  // namespace zym::sweep
