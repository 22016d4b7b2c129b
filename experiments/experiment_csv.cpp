/*
 * Writes a stored experiment's days as comma-separated rows. Both writeDayRows overloads lead to
 * writeRows, which clamps the day range to the store and writes the run, the day and each day
 * series value. An optional callback can append band columns, and every row ends with the
 * contagious count. writeExperimentCsv writes a '#' preamble, then a column line from
 * dayRowColumnLine, then the rows; it picks the band form for an average that has a position.
 * lastExportedDay bounds those rows, and the text helpers strip padding and control characters for
 * the preamble.
 */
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
// `more`, when set, appends extra columns for a day before the contagious column; an empty
// function adds nothing.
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
    // The rows are addressed by the day-0 slot, while dayRange reads the band by position k.
    const int start = experimentStart(s, k);
    if (band == RowBand::None) {
        writeRows(out, s, start, firstDay, lastDay, run, {});
        return;
    }
    // Each series gets a low column then a high column, both left empty when dayRange has nothing
    // for that day, so every row keeps the same number of fields.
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
    // -start is the day whose slot is 0, so days before it or past kLastSlot lie outside the store
    // and are skipped; for example, start 5 turns firstDay -10 into -5.
    firstDay = std::max(firstDay, -start);
    lastDay = std::min(lastDay, ExperimentStore::kLastSlot - start);
    // Looked up once for all rows: the kept final day (null when none is kept) and the contagious
    // counts (null when not recorded).
    const int k = experimentPosition(s, start);
    const FinalDay* kept = finalDayAt(s, k);
    const std::vector<uint16_t>* contagious = contagiousAt(s, k);
    for (int day = firstDay; day <= lastDay; ++day) {
        row.clear();
        row += run;
        row += ',';
        row += std::to_string(day);
        for (int c = 0; c < kDaySeriesCount; ++c) {
            row += ',';
            row += std::to_string(experimentDayValue(s, start, kept, DaySeries(c), day));
        }
        if (more) more(row, day);
        // Empty for the days of a document recorded without them.
        row += ',';
        // The size check also leaves empty any day past the recorded counts, including the final
        // slot, so the column count stays the same.
        if (contagious && day >= 0 && size_t(day) < contagious->size()) row += std::to_string((*contagious)[size_t(day)]);
        row += '\n';
        out << row;
    }
}

}  // namespace

std::string dayRowColumnLine(RowBand band)
{
    std::string line(kDayRowColumns);
    // For example, None gives kDayRowColumns then contagious, and Of puts kBandColumns between
    // them, matching what writeRows and the band callback append.
    if (band == RowBand::Of) line += ',' + std::string(kBandColumns);
    return line + ',' + std::string(kDayRowEndColumns);
}

void writeSummaryRow(std::ostream& out, const ExperimentSummary& summary, std::string_view run)
{
    // Four decimals whatever the locale: to_chars never reads it.
    char rate[32];
    // written.ptr marks the end of the digits; the buffer is not null-terminated, so the text is
    // appended by range.
    const auto written = std::to_chars(rate, rate + sizeof rate, summary.attackRate, std::chars_format::fixed, 4);
    std::string row(run);
    for (int v : {summary.days, summary.population, summary.infected}) row += ',' + std::to_string(v);
    row += ',';
    row.append(rate, written.ptr);
    for (int v : {summary.peakParticles, summary.peakDay, summary.infectedUnvaccinated, summary.infectedVaccinated})
        row += ',' + std::to_string(v);
    // Empty when the days were recorded without the contagious counts.
    row += ',';
    // A negative peakContagious marks a summary without contagious counts; both of its fields then
    // stay empty.
    if (summary.peakContagious >= 0) row += std::to_string(summary.peakContagious);
    row += ',';
    if (summary.peakContagious >= 0) row += std::to_string(summary.peakContagiousDay);
    row += '\n';
    out << row;
}

int lastExportedDay(const ExperimentStore& s, int start)
{
    const ConstExperimentHeader h = headerAt(s, start);
    if (!h.valid()) return -1;
    // The day count is capped by the slots left after start; zero days leaves nothing to export.
    const int days = std::min<int>(h.dayCount(), ExperimentStore::kLastSlot - start);
    if (days == 0) return -1;
    // Once the next experiment's header takes the final slot, the final
    // day is read from what was kept of it.
    const bool ownsFinalSlot =
        h.averagedCount() < 2 && (start + days == s.liveSlot || finalDayAt(s, experimentPosition(s, start)));
    // For example, with 30 days: a lone run that reaches liveSlot, or whose final day was kept,
    // exports days 0..30, while an average exports 0..29.
    return ownsFinalSlot ? days : days - 1;
}

std::string withoutPadding(std::string_view text)
{
    std::string out(text);
    // Every zero byte is removed wherever it sits, not only trailing ones.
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
    // An average also says how far apart its runs were: each count's low and
    // high (left empty for an average stored without them).
    const int k = experimentPosition(s, start);
    // k > 0 is needed because the band rows are looked up by position, not by slot.
    if (h.averagedCount() >= 2 && k > 0) {
        out << dayRowColumnLine(RowBand::Of) << '\n';
        writeDayRows(out, s, k, 0, lastExportedDay(s, start), "1", RowBand::Of);
        return;
    }
    out << dayRowColumnLine(RowBand::None) << '\n';
    // Without a band the rows are addressed by start, through the overload that takes no RowBand.
    writeDayRows(out, s, start, 0, lastExportedDay(s, start), "1");
}

}  // namespace zym
