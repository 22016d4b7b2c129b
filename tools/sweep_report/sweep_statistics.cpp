#include "tools/sweep_report/sweep_statistics.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace zym::sweep {

namespace {

std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ',')) out.push_back(field);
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

std::string decimal(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", v);
    return text;
}

std::string decimal(const std::optional<double>& v) { return v ? decimal(*v) : std::string(); }

}  // namespace

SummaryFile readSummary(std::istream& in)
{
    SummaryFile file;
    std::string line;
    bool columns = false;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line.front() == '#') {
            file.provenance.push_back(line.substr(line.size() > 1 && line[1] == ' ' ? 2 : 1));
            continue;
        }
        const std::string where = "line " + std::to_string(number) + ": ";
        if (!columns) {
            if (line != kSummaryColumns) {
                file.error = where + "not the summary columns (" + kSummaryColumns + ")";
                return file;
            }
            columns = true;
            continue;
        }
        const std::vector<std::string> f = fields(line);
        if (f.size() != 13) {
            file.error = where + std::to_string(f.size()) + " fields where there are 13 columns";
            return file;
        }
        SummaryRow row;
        row.agent = f[1];
        const std::optional<long> density = whole(f[2]), coverage = whole(f[3]), mobility = whole(f[4]),
                                  population = whole(f[8]), infected = whole(f[9]);
        if (row.agent.empty() || !density || !coverage || !mobility || !population || !infected ||
            *population < 0 || *infected < 0 || *infected > *population) {
            file.error = where + "a setting or count is not a whole number, or more infected than the population";
            return file;
        }
        row.density = int(*density);
        row.coverage = int(*coverage);
        row.mobility = int(*mobility);
        row.population = int(*population);
        row.infected = int(*infected);
        file.rows.push_back(row);
    }
    if (!columns) file.error = "no summary column line (" + std::string(kSummaryColumns) + ")";
    return file;
}

double quantile(const std::vector<double>& sorted, double q)
{
    if (sorted.empty()) return 0;
    const double at = q * double(sorted.size() - 1);
    const size_t below = size_t(std::floor(at));
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (at - double(below)) * (sorted[above] - sorted[below]);
}

double studentT975(int df)
{
    // Exact to the three decimals of the usual tables up to 30 degrees of
    // freedom; beyond, the normal quantile with its first corrections.
    static const double table[] = {0,      12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228,
                                   2.201,  2.179,  2.160, 2.145, 2.131, 2.120, 2.110, 2.101, 2.093, 2.086,
                                   2.080,  2.074,  2.069, 2.064, 2.060, 2.056, 2.052, 2.048, 2.045, 2.042};
    if (df < 1) return 0;
    if (df <= 30) return table[df];
    const double z = 1.959964;
    const double n = df;
    return z + (z * z * z + z) / (4 * n) + (5 * std::pow(z, 5) + 16 * z * z * z + 3 * z) / (96 * n * n);
}

std::vector<CombinationReport> reduce(const std::vector<SummaryRow>& rows)
{
    std::vector<Combination> order;
    std::vector<std::vector<double>> rates;
    for (const SummaryRow& row : rows) {
        const Combination c{row.agent, row.density, row.coverage, row.mobility};
        auto at = std::find(order.begin(), order.end(), c);
        if (at == order.end()) {
            order.push_back(c);
            rates.emplace_back();
            at = order.end() - 1;
        }
        rates[size_t(at - order.begin())].push_back(row.population > 0 ? double(row.infected) / row.population : 0.0);
    }
    std::vector<CombinationReport> reports;
    for (size_t k = 0; k < order.size(); ++k) {
        std::vector<double>& r = rates[k];
        CombinationReport report;
        report.settings = order[k];
        report.runs = int(r.size());
        const double n = double(r.size());
        double sum = 0, tookOffSum = 0;
        int tookOff = 0;
        for (double v : r) {
            sum += v;
            if (v > 0) {
                ++tookOff;
                tookOffSum += v;
            }
        }
        report.mean = sum / n;
        if (r.size() >= 2) {
            double squares = 0;
            for (double v : r) squares += (v - report.mean) * (v - report.mean);
            const double half = studentT975(int(r.size()) - 1) * std::sqrt(squares / (n - 1)) / std::sqrt(n);
            report.ci95Low = report.mean - half;
            report.ci95High = report.mean + half;
        }
        std::sort(r.begin(), r.end());
        report.median = quantile(r, 0.5);
        report.p10 = quantile(r, 0.1);
        report.p90 = quantile(r, 0.9);
        report.tookOffShare = tookOff / n;
        if (tookOff > 0) report.meanTookOff = tookOffSum / tookOff;
        reports.push_back(report);
    }
    return reports;
}

void writeReport(std::ostream& out, const std::vector<std::string>& provenance,
                 const std::vector<CombinationReport>& reports)
{
    for (const std::string& line : provenance) out << "# " << line << '\n';
    out << kReportColumns << '\n';
    for (const CombinationReport& r : reports) {
        const Combination& c = r.settings;
        out << c.agent << ',' << c.density << ',' << c.coverage << ',' << c.coverage * 5 << ',' << c.mobility << ','
            << r.runs << ',' << decimal(r.mean) << ',' << decimal(r.ci95Low) << ',' << decimal(r.ci95High) << ','
            << decimal(r.median) << ',' << decimal(r.p10) << ',' << decimal(r.p90) << ',' << decimal(r.tookOffShare)
            << ',' << decimal(r.meanTookOff) << '\n';
    }
}

}  // namespace zym::sweep
