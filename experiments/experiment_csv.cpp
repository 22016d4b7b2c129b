#include "experiments/experiment_csv.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>

#include "experiments/experiment_summary.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"

namespace zym {

namespace {
void writeRows(std::ostream& out, const ExperimentStore& s, int start, int firstDay, int lastDay,
               std::string_view run, const std::function<void(std::string&, int)>& more);
}  // namespace

void writeDayRows(std::ostream& out, const ExperimentStore& s, int start, int firstDay, int lastDay,
                  std::string_view run)
{
    writeRows(out, s, start, firstDay, lastDay, run, {});
}

void writeDayRows(std::ostream& out, const ExperimentStore& s, int k, int firstDay, int lastDay,
                  std::string_view run, RowBand band)
{
    const int start = experimentStart(s, k);
    if (band == RowBand::None) {
        writeRows(out, s, start, firstDay, lastDay, run, {});
        return;
    }
    writeRows(out, s, start, firstDay, lastDay, run, [&](std::string& row, int day) {
        for (int c = 0; c < kDaySeriesCount; ++c) {
            const std::optional<DayRange> range = dayRange(s, k, DaySeries(c), day);
            row += ',';
            if (range) row += std::to_string(range->low);
            row += ',';
            if (range) row += std::to_string(range->high);
        }
    });
}

namespace {

void writeRows(std::ostream& out, const ExperimentStore& s, int start, int firstDay, int lastDay,
               std::string_view run, const std::function<void(std::string&, int)>& more)
{
    std::string row;
    firstDay = std::max(firstDay, -start);
    lastDay = std::min(lastDay, ExperimentStore::kLastSlot - start);
    for (int day = firstDay; day <= lastDay; ++day) {
        const size_t slot = size_t(start + day);
        row.clear();
        row += run;
        row += ',';
        row += std::to_string(day);
        row += ',';
        row += std::to_string(s.particles[slot]);
        row += ',';
        row += std::to_string(s.uninfectedUnvaccinated[slot]);
        row += ',';
        row += std::to_string(s.uninfectedVaccinated[slot]);
        if (more) more(row, day);
        row += '\n';
        out << row;
    }
}

}  // namespace

void writeSummaryRow(std::ostream& out, const ExperimentSummary& summary, std::string_view run)
{
    // Four decimals whatever the locale: to_chars never reads it.
    char rate[32];
    const auto written = std::to_chars(rate, rate + sizeof rate, summary.attackRate, std::chars_format::fixed, 4);
    std::string row(run);
    for (int v : {summary.days, summary.population, summary.infected}) row += ',' + std::to_string(v);
    row += ',';
    row.append(rate, written.ptr);
    for (int v : {summary.peakParticles, summary.peakDay}) row += ',' + std::to_string(v);
    row += '\n';
    out << row;
}

int lastExportedDay(const ExperimentStore& s, int start)
{
    const ConstExperimentHeader h = headerAt(s, start);
    if (!h.valid()) return -1;
    const int days = std::min<int>(h.dayCount(), ExperimentStore::kLastSlot - start);
    if (days == 0) return -1;
    const bool ownsFinalSlot = start + days == s.liveSlot && h.averagedCount() < 2;
    return ownsFinalSlot ? days : days - 1;
}

std::string withoutPadding(std::string_view text)
{
    std::string out(text);
    std::erase(out, '\0');
    return out;
}

std::string oneLine(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (uint8_t(c) < 0x20 || uint8_t(c) == 0x7F) c = ' ';
    return out;
}

std::string agentNameText(std::string_view name)
{
    std::string text = withoutPadding(name);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

void writeExperimentCsv(std::ostream& out, const ExperimentStore& s, int start, const ExperimentTexts& texts)
{
    const ConstExperimentHeader h = headerAt(s, start);
    if (!h.valid()) return;
    out << "# agent " << agentNameText(texts.agentName);
    for (int16_t p : h.parameters()) out << ' ' << p;
    const PopulationSettings settings = h.settings();
    out << '\n'
        << "# settings " << settings.density << ' ' << settings.coverage << ' ' << settings.mobility << '\n'
        << "# averaged " << (h.averagedCount() == 0 ? 1 : h.averagedCount()) << '\n'
        << "# label " << withoutPadding(texts.label) << '\n';
    if (!texts.comment.empty()) out << "# comment " << oneLine(texts.comment) << '\n';
    out << kDayRowColumns;
    // An average also says how far apart its runs were: each count's low and
    // high (left empty for an average stored without them). A run's rows
    // stay as they always were.
    const int k = experimentPosition(s, start);
    if (h.averagedCount() >= 2 && k > 0) {
        out << ',' << kBandColumns << '\n';
        writeDayRows(out, s, k, 0, lastExportedDay(s, start), "1", RowBand::Of);
        return;
    }
    out << '\n';
    writeDayRows(out, s, start, 0, lastExportedDay(s, start), "1");
}

}  // namespace zym
