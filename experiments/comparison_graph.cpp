#include "experiments/comparison_graph.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "experiments/curve_graph.h"
#include "model/experiment_store.h"
#include "model/field_rendering.h"
#include "model/text_drawing.h"
#include "model/ui_text.h"

namespace zym {

namespace {

constexpr RgbColour kWhite{0xFFFF, 0xFFFF, 0xFFFF};
// The fifths of the scales across the graph, faint.
constexpr RgbColour kGrid{0xD800, 0xD800, 0xD800};
// The legend's frame, as the graph's key has it.
constexpr RgbColour kLegendFrame{0xB400, 0xAA00, 0x9800};
constexpr int kLegendTextSize = 9;
constexpr int kSmallestLegendTextSize = 7;
constexpr int kLegendRowHeight = 15;
constexpr int kSwatchWidth = 22;
constexpr int kSwatchHeight = 9;
constexpr int kBoundaryThickness = 2;
// The contagious line's dots: their size and the columns from one to the next.
constexpr int kDotSize = 2;
constexpr int kDotSpacing = 4;
// "…" in MacRoman.
constexpr char kEllipsis = '\xC9';

// One column of a curve: where its two boundaries and its particle line are.
struct ColumnLevels {
    int x = 0;
    int firstBoundary = 0;   // below the never infected, unvaccinated
    int secondBoundary = 0;  // above the vaccinated never infected
    int particles = 0;
    int contagious = -1;  // -1: not recorded
};

// A series' value between two days of the experiment whose day-0 slot is
// start, `fraction` of the way to the later one; its final day as it ended.
double between(const ExperimentStore& s, int start, const FinalDay* kept, DaySeries series, int day, double fraction,
               bool last)
{
    const double a = experimentDayValue(s, start, kept, series, day);
    return last || fraction <= 0 ? a : a + (double(experimentDayValue(s, start, kept, series, day + 1)) - a) * fraction;
}

// The columns of a curve, from its day 0 to its last day.
std::vector<ColumnLevels> levelsOf(const ExperimentStore& s, const ComparisonAxes& axes, const ComparedCurve& curve)
{
    std::vector<ColumnLevels> out;
    if (curve.lastDay < 0 || curve.population <= 0) return out;
    const int top = axes.curveTop, bottom = axes.curveBottom, h = bottom - top;
    const int lastX = axes.x(curve.lastDay);
    const int k = experimentPosition(s, curve.start);
    const FinalDay* kept = finalDayAt(s, k);
    const std::vector<uint16_t>* contagious = contagiousAt(s, k);
    for (int x = axes.dayZeroX; x <= lastX; ++x) {
        const double at = std::min(axes.dayAt(x), double(curve.lastDay));
        const int day = int(at);
        const bool last = day >= curve.lastDay;
        const double fraction = at - day;
        const double u = between(s, curve.start, kept, DaySeries::UninfectedUnvaccinated, day, fraction, last);
        const double v = between(s, curve.start, kept, DaySeries::UninfectedVaccinated, day, fraction, last);
        const double p = between(s, curve.start, kept, DaySeries::Particles, day, fraction, last);
        // Within the band whatever the counts say (a damaged document's exceed the population).
        const int first = std::clamp(top + int(roundHalfAway(u / curve.population * h)), top, bottom);
        const int second = std::clamp(bottom - int(roundHalfAway(v / curve.population * h)), first, bottom);
        const int particles =
            std::clamp(bottom - int(roundHalfAway(p / std::max(axes.particleTop, 1) * h)), top, bottom);
        int ill = -1;
        if (contagious && size_t(day) < contagious->size()) {
            const double a = (*contagious)[size_t(day)];
            const double c = last || fraction <= 0 || size_t(day + 1) >= contagious->size()
                                 ? a
                                 : a + ((*contagious)[size_t(day + 1)] - a) * fraction;
            ill = std::clamp(bottom - int(roundHalfAway(c / curve.population * h)), top, bottom);
        }
        out.push_back({x, first, second, particles, ill});
    }
    return out;
}

// A line from one column's level to the next one's, `thickness` pixels
// thick, on a white edge so that it reads where lines cross.
void trace(Canvas& c, const ComparisonAxes& axes, int x, int from, int to, int thickness, RgbColour colour)
{
    const int top = axes.curveTop, bottom = axes.curveBottom;
    const int a = std::clamp(std::min(from, to), top, bottom),
              b = std::clamp(std::max(from, to) + thickness - 1, top, bottom);
    c.setForeColour(kWhite);
    c.moveTo(x, std::max(a - 1, top));
    c.lineTo(x, std::min(b + 1, bottom));
    c.setForeColour(colour);
    c.moveTo(x, a);
    c.lineTo(x, b);
}

// An experiment's lines: its boundaries thick (the second only when it has
// vaccinated individuals), its particles thin, those contagious each day
// dotted, all in its pattern.
void drawLines(Canvas& c, const ComparisonAxes& axes, const ComparedCurve& curve, const ExperimentStore& s,
               const std::vector<ColumnLevels>& levels)
{
    const ComparedLineStyle style = comparedLineStyle(curve.index);
    const bool vaccinated = s.uninfectedVaccinated[size_t(curve.start)] > 0;
    for (size_t k = 0; k < levels.size(); ++k) {
        const ColumnLevels& l = levels[k];
        const ColumnLevels& before = k > 0 ? levels[k - 1] : l;
        if (!style.drawnAt(l.x - axes.dayZeroX)) continue;
        trace(c, axes, l.x, before.particles, l.particles, 1, style.colour);
        trace(c, axes, l.x, before.firstBoundary, l.firstBoundary, kBoundaryThickness, style.colour);
        if (vaccinated) trace(c, axes, l.x, before.secondBoundary, l.secondBoundary, kBoundaryThickness, style.colour);
    }
    // Dots over the lines, so that the contagious read where they meet a boundary.
    for (const ColumnLevels& l : levels) {
        const int column = l.x - axes.dayZeroX;
        if (l.contagious < 0 || column % kDotSpacing != 0 || !style.drawnAt(column)) continue;
        const int top = std::clamp(l.contagious - 1, axes.curveTop + 1, axes.curveBottom - kDotSize);
        c.setForeColour(kWhite);
        c.frameRect(Rect{top - 1, l.x - 1, top + kDotSize + 1, l.x + kDotSize + 1});
        c.setForeColour(style.colour);
        c.paintRect(Rect{top, l.x, top + kDotSize, l.x + kDotSize});
    }
}

int fifth(const ComparisonAxes& axes, int k)
{
    return axes.curveBottom - int(roundHalfAway(double(axes.curveBottom - axes.curveTop) * k / 5.0));
}

// The faint fifths across the graph, and the axes themselves.
void drawGrid(Canvas& c, const ComparisonAxes& axes)
{
    c.setForeColour(kGrid);
    for (int k = 1; k <= 5; ++k) {
        c.moveTo(axes.dayZeroX, fifth(axes, k));
        c.lineTo(axes.lastX, fifth(axes, k));
    }
    c.setForeColour(graphLabelInk);
    c.moveTo(axes.dayZeroX - 1, axes.curveTop);
    c.lineTo(axes.dayZeroX - 1, axes.curveBottom + 1);
    c.lineTo(axes.lastX + 1, axes.curveBottom + 1);
    c.lineTo(axes.lastX + 1, axes.curveTop);
}

// The two scales: fifths of each experiment's population in percent left of
// day 0, particles right of the last day, each under its heading.
void drawScales(Canvas& c, const ComparisonFrame& f, const ComparisonAxes& axes)
{
    c.setTextSize(kLegendTextSize);
    c.setTextBold(false);
    c.setForeColour(graphLabelInk);
    drawText(c, f.left + 1, f.top + 10, uiText("ComparisonGraph", "individus"), kAlignLeft);
    drawText(c, f.right, f.top + 10, uiText("ComparisonGraph", "particules"), kAlignRight);
    for (int k = 0; k <= 5; ++k) {
        const int y = fifth(axes, k);
        c.setForeColour(graphLabelInk);
        c.moveTo(axes.dayZeroX - 5, y);
        c.lineTo(axes.dayZeroX - 2, y);
        c.moveTo(axes.lastX + 2, y);
        c.lineTo(axes.lastX + 5, y);
        const int baseline = y + 4;
        const std::string percent = withArguments(uiText("ComparisonGraph", "%1 %"), {std::to_string(20 * k)});
        drawText(c, std::max(axes.dayZeroX - 8, f.left + 1 + c.textWidth(percent)), baseline, percent, kAlignRight);
        const std::string particles = std::to_string(axes.particleTop / 5 * k);
        drawText(c, std::min(axes.lastX + 8, f.right - c.textWidth(particles)), baseline, particles, kAlignLeft);
    }
}

// The days under the axis, from day 0 at round steps.
void drawDayLabels(Canvas& c, const ComparisonFrame& f, const ComparisonAxes& axes)
{
    c.setTextSize(kLegendTextSize);
    c.setTextBold(false);
    c.setForeColour(graphLabelInk);
    const int step = dayLabelStep(axes.longestDay);
    const int baseline = axes.curveBottom + 12;
    for (int day = 0; day <= axes.longestDay; day += step) {
        const int x = axes.x(day);
        c.moveTo(x, axes.curveBottom + 2);
        c.lineTo(x, axes.curveBottom + 3);
        if (day == 0) {
            drawText(c, x, baseline, uiText("ComparisonGraph", "0 jour"), kAlignLeft);
        } else if (x + c.textWidth(std::to_string(day)) / 2 < f.right - 4) {
            drawText(c, x, baseline, std::to_string(day), kAlignCentre);
        }
    }
}

// What a legend row says after the name: the coverage, which tells the
// experiments of a lesson apart, then the summary.
std::string legendText(const ComparedCurve& curve)
{
    return "   " + withArguments(uiText("ComparisonGraph", "couverture %1 % — %2"),
                              {std::to_string(curve.coveragePercent), curve.summary});
}

// The text of a legend row, cut with "…" to fit `room` pixels.
std::string fitted(const Canvas& c, std::string text, int room)
{
    if (c.textWidth(text) <= room) return text;
    while (!text.empty() && c.textWidth(text + kEllipsis) > room) text.pop_back();
    return text + kEllipsis;
}

// The legend in a box over the graph, in the corner where it hides the
// fewest columns of the curves.
void drawLegend(Canvas& c, const ComparisonAxes& axes, const std::vector<ComparedCurve>& curves,
                const std::vector<std::vector<ColumnLevels>>& levels)
{
    if (curves.empty()) return;
    const int room = axes.lastX - axes.dayZeroX - 12;
    const int textRoom = room - 8 - kSwatchWidth - 6 - 8;
    c.setTextBold(false);
    // Smaller rather than cut; cut only at the smallest size.
    int size = kLegendTextSize;
    const auto widest = [&] {
        int w = 0;
        for (const ComparedCurve& curve : curves) {
            c.setTextBold(true);
            const int name = c.textWidth(curve.name);
            c.setTextBold(false);
            w = std::max(w, name + c.textWidth(legendText(curve)));
        }
        return w;
    };
    for (c.setTextSize(size); size > kSmallestLegendTextSize && widest() > textRoom;) c.setTextSize(--size);
    // Under the experiments, what each kind of line stands for.
    const std::string key = uiText("ComparisonGraph", "traits épais : jamais infectés — pointillés : contagieux ce "
                                                      "jour-là — traits fins : particules en vol");
    // Four corners inside the axes; the key's row only where it fits.
    const int top = axes.curveTop + 6, bottom = axes.curveBottom - 6;
    const bool keyed = 6 + int(curves.size() + 1) * kLegendRowHeight + 2 <= bottom - top;
    const int width =
        std::min(std::max(8 + kSwatchWidth + 6 + widest(), keyed ? 8 + c.textWidth(key) : 0) + 8, room);
    const int height = 6 + int(curves.size() + (keyed ? 1 : 0)) * kLegendRowHeight + 2;

    const int left = axes.dayZeroX + 6, right = axes.lastX - 6;
    const Rect corners[] = {{top, right - width, top + height, right},
                            {bottom - height, right - width, bottom, right},
                            {top, left, top + height, left + width},
                            {bottom - height, left, bottom, left + width}};
    Rect box = corners[0];
    long fewest = -1;
    for (const Rect& r : corners) {
        long hidden = 0;
        for (const auto& curve : levels)
            for (const ColumnLevels& l : curve) {
                if (l.x < r.left || l.x >= r.right) continue;
                for (int y : {l.firstBoundary, l.secondBoundary, l.particles, l.contagious})
                    hidden += y >= r.top && y < r.bottom;
            }
        if (fewest < 0 || hidden < fewest) {
            fewest = hidden;
            box = r;
        }
    }

    c.setForeColour(curveBackground);
    c.paintRect(box);
    c.setForeColour(kLegendFrame);
    c.frameRect(box);
    for (size_t i = 0; i < curves.size(); ++i) {
        const ComparedCurve& curve = curves[i];
        const int rowTop = box.top + 5 + int(i) * kLegendRowHeight;
        const Rect swatch{rowTop + 1, box.left + 8, rowTop + 2 + kSwatchHeight, box.left + 8 + kSwatchWidth};
        drawComparisonSwatch(c, swatch, curve);
        const int textLeft = swatch.right + 6, textRight = box.right - 8;
        c.setForeColour(graphLabelInk);
        c.setTextBold(true);
        const std::string name = fitted(c, curve.name, (textRight - textLeft) * 2 / 3);
        drawText(c, textLeft, rowTop + 10, name, kAlignLeft, TextWeight::Bold);
        const int after = textLeft + c.textWidth(name);
        c.setTextBold(false);
        drawText(c, after, rowTop + 10, fitted(c, legendText(curve), textRight - after), kAlignLeft);
    }
    c.setForeColour(graphLabelInk);
    if (keyed)
        drawText(c, box.left + 8, box.top + 5 + int(curves.size()) * kLegendRowHeight + 10,
             fitted(c, key, box.width() - 16), kAlignLeft);
}

constexpr int kTableHeadingHeight = 14;
constexpr int kTableRowHeight = 26;
constexpr int kTableTextSize = 9;
// Each column's share of the table's width, in hundredths.
constexpr int kTableColumns[] = {14, 9, 16, 17, 15, 12, 7, 10};

}  // namespace

int comparisonTableHeight(int experiments) { return kTableHeadingHeight + experiments * kTableRowHeight + 2; }

void drawComparisonTable(Canvas& c, int top, int left, int right, const std::vector<ComparedCurve>& curves)
{
    std::vector<std::pair<std::string, std::optional<ExperimentNumbers>>> named;
    for (const ComparedCurve& curve : curves) named.emplace_back(curve.name, curve.numbers);
    const NumbersTable table = numbersTable(named);
    const int width = right - left;
    std::vector<int> xs{left};
    for (int share : kTableColumns) xs.push_back(xs.back() + width * share / 100);
    xs.back() = right;

    c.setTextSize(kTableTextSize);
    c.setForeColour(graphLabelInk);
    const auto cell = [&](size_t column, int baseline, const std::string& text, bool bold) {
        const int from = xs[column] + (column == 0 ? kSwatchWidth + 8 : 4), room = xs[column + 1] - 4 - from;
        c.setTextBold(bold);
        drawText(c, from, baseline, fitted(c, text, room), kAlignLeft, bold ? TextWeight::Bold : TextWeight::Plain);
    };
    for (size_t k = 0; k < table.headings.size(); ++k) cell(k, top + 10, table.headings[k], true);
    c.moveTo(left, top + kTableHeadingHeight - 1);
    c.lineTo(right, top + kTableHeadingHeight - 1);
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const int rowTop = top + kTableHeadingHeight + int(r) * kTableRowHeight;
        if (r < curves.size())
            drawComparisonSwatch(c, Rect{rowTop + 4, left + 2, rowTop + 4 + kSwatchHeight, left + 2 + kSwatchWidth},
                                 curves[r]);
        c.setForeColour(graphLabelInk);
        for (size_t k = 0; k < table.rows[r].size(); ++k) {
            const std::string& text = table.rows[r][k];
            const size_t cut = text.find('\n');
            cell(k, rowTop + 12, text.substr(0, cut), k == 0);
            if (cut != std::string::npos) cell(k, rowTop + 23, text.substr(cut + 1), false);
        }
        c.setForeColour(kGrid);
        c.moveTo(left, rowTop + kTableRowHeight);
        c.lineTo(right, rowTop + kTableRowHeight);
        c.setForeColour(graphLabelInk);
    }
    c.setTextBold(false);
}

int ComparisonAxes::x(int day) const
{
    if (longestDay <= 0) return dayZeroX;
    return dayZeroX + int(roundHalfAway(double(day) * double(lastX - dayZeroX) / double(longestDay)));
}

double ComparisonAxes::dayAt(int column) const
{
    if (lastX <= dayZeroX) return 0;
    return double(column - dayZeroX) * double(longestDay) / double(lastX - dayZeroX);
}

int roundScaleTop(int most)
{
    // Five steps of 1, 2, 3, 4, 5, 6 or 8 times a power of ten.
    const int need = std::max((most + 4) / 5, 1);
    for (long power = 1;; power *= 10)
        for (long m : {1L, 2L, 3L, 4L, 5L, 6L, 8L})
            if (m * power >= need) return int(std::min(m * power * 5, 1L << 30));
}

int dayLabelStep(int lastDay)
{
    for (long power = 1;; power *= 10)
        for (long m : {1L, 2L, 5L})
            if (m * power * 8 >= lastDay) return int(m * power);
}

ComparisonAxes comparisonAxes(const ComparisonFrame& f, const ExperimentStore& s,
                              const std::vector<ComparedCurve>& curves)
{
    ComparisonAxes axes;
    axes.dayZeroX = f.left + kComparisonScaleRoom;
    axes.lastX = std::max(f.right - kComparisonParticleRoom, axes.dayZeroX + 1);
    axes.curveTop = f.top + kComparisonHeadingRoom;
    axes.curveBottom = std::max(f.top + f.height - kComparisonDayRoom, axes.curveTop + 1);
    int most = 0;
    for (const ComparedCurve& c : curves) {
        axes.longestDay = std::max(axes.longestDay, c.lastDay);
        for (int t = 0; t <= c.lastDay; ++t) most = std::max<int>(most, s.particles[size_t(c.start + t)]);
    }
    axes.particleTop = roundScaleTop(most);
    return axes;
}

ComparisonAxes drawComparison(Canvas& c, const ExperimentStore& s, const ComparisonFrame& f,
                              const std::vector<ComparedCurve>& curves)
{
    const ComparisonAxes axes = comparisonAxes(f, s, curves);
    c.setForeColour(curveBackground);
    c.paintRect(Rect{f.eraseTop, f.left, f.eraseBottom, f.right + 1});
    drawGrid(c, axes);

    std::vector<std::vector<ColumnLevels>> levels;
    for (const ComparedCurve& curve : curves) levels.push_back(levelsOf(s, axes, curve));
    // The first in the comparison's order over the others.
    for (size_t i = curves.size(); i-- > 0;) drawLines(c, axes, curves[i], s, levels[i]);

    drawScales(c, f, axes);
    drawDayLabels(c, f, axes);
    if (f.legendInside) drawLegend(c, axes, curves, levels);
    return axes;
}

void drawComparisonSwatch(Canvas& c, const Rect& r, const ComparedCurve& curve)
{
    const ComparedLineStyle style = comparedLineStyle(curve.index);
    c.setForeColour(kWhite);
    c.paintRect(r);
    c.setForeColour(style.colour);
    const int middle = r.top + r.height() / 2;
    for (int x = r.left; x < r.right; ++x) {
        if (!style.drawnAt(x - r.left)) continue;
        c.moveTo(x, middle - 3);
        c.lineTo(x, middle - 2);
        c.moveTo(x, middle + 2);
        c.lineTo(x, middle + 2);
    }
}

}  // namespace zym
