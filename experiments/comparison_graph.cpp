#include "experiments/comparison_graph.h"

#include <algorithm>
#include <array>
#include <string>

#include "experiments/curve_graph.h"
#include "model/experiment_store.h"
#include "model/field_rendering.h"
#include "model/text_drawing.h"
#include "model/ui_text.h"

namespace zym {

namespace {

constexpr int kDaysPerColumn[] = {1, 1, 2, 5, 10};
constexpr RgbColour kWhite{0xFFFF, 0xFFFF, 0xFFFF};
// The legend's frame, as the graph's key has it.
constexpr RgbColour kLegendFrame{0xB400, 0xAA00, 0x9800};
constexpr int kLegendTextSize = 9;
constexpr int kSmallestLegendTextSize = 7;
constexpr int kLegendRowHeight = 15;
constexpr int kSwatchWidth = 22;
constexpr int kSwatchHeight = 9;
// The day labels' baseline below the band's top.
constexpr int kDayLabelDrop = 12;
// "…" in MacRoman.
constexpr char kEllipsis = '\xC9';

// One column of a curve: where its two boundaries and its particle line are.
struct ColumnLevels {
    int x = 0;
    int firstBoundary = 0;   // below the never infected, unvaccinated
    int secondBoundary = 0;  // above the vaccinated never infected
    int particles = 0;       // the particle line's end, clipped at the top
    bool infected = false;   // someone was infected by this day
    bool vaccinated = false; // someone vaccinated is still uninfected
};

int share(int count, int population, int h)
{
    return population > 0 ? int(roundHalfAway(double(count) / double(population) * double(h))) : 0;
}

// The columns of a curve that the frame shows, in order.
std::vector<ColumnLevels> levelsOf(const ExperimentStore& s, const ComparisonFrame& f, const ComparedCurve& curve,
                                   const ComparisonColumns& cols, int daysPerColumn)
{
    std::vector<ColumnLevels> out;
    if (curve.lastDay < 0 || curve.population <= 0) return out;
    const int top = f.top, h = f.height, bottom = top + h;
    const int lastColumn = curve.lastDay / daysPerColumn;
    const FinalDay* kept = finalDayAt(s, experimentPosition(s, curve.start));
    for (int c = std::max(cols.shift, 0); c <= lastColumn; ++c) {
        const int x = cols.x(c);
        if (x > f.right) break;
        const int day = c * daysPerColumn;
        const int u = experimentDayValue(s, curve.start, kept, DaySeries::UninfectedUnvaccinated, day);
        const int v = experimentDayValue(s, curve.start, kept, DaySeries::UninfectedVaccinated, day);
        const int p = experimentDayValue(s, curve.start, kept, DaySeries::Particles, day);
        // Within the band whatever the counts say (a damaged document's exceed the population).
        const int first = std::clamp(top + share(u, curve.population, h), top, bottom);
        const int second = std::clamp(bottom - share(v, curve.population, h), first, bottom);
        out.push_back({x, first, second, p < h ? bottom - p : top, u + v < curve.population, v != 0});
    }
    return out;
}

// The shown experiment's columns, as the graph view draws an experiment:
// its three areas, black where they meet, the particle line and the dots of
// the horizontal grid.
void drawAreas(Canvas& c, const ComparisonFrame& f, const std::vector<ColumnLevels>& levels)
{
    const int top = f.top, h = f.height, bottom = top + h;
    const int step = int(roundHalfAway(double(h) / 5.0));
    for (size_t k = 0; k < levels.size(); ++k) {
        const ColumnLevels& l = levels[k];
        c.moveTo(l.x, top);
        c.setForeColour(lighten(curveBaseColour));
        c.lineTo(l.x, l.firstBoundary);
        const int x = l.x;
        const int y1 = l.firstBoundary;
        int y2 = y1;
        if (l.infected) {
            c.setForeColour(outlineColour);
            c.lineTo(x, y1 + 1);
            y2 = l.secondBoundary;
            c.setForeColour(infectedColour);
            c.lineTo(x, y2);
        }
        if (l.vaccinated) {
            c.setForeColour(outlineColour);
            c.lineTo(x, y2 + 1);
            c.setForeColour(vaccinatedColour);
            c.lineTo(x, bottom);
        }
        if (k > 0) {
            c.setForeColour(outlineColour);
            c.moveTo(x, levels[k - 1].particles);
            c.lineTo(x, l.particles);
        }
        for (int j = 1; j <= 4; ++j) {
            const int y = top + j * step;
            c.setForeColour(y < y1 ? lighten(lighten(curveBaseColour)) : y < y2 ? lighten(infectedColour)
                                                                            : lighten(vaccinatedColour));
            c.moveTo(x, y);
            c.lineTo(x, y);
        }
    }
}

// A line from one column's level to the next one's, `thickness` pixels
// thick, on a white edge so that it reads over every area.
void trace(Canvas& c, const ComparisonFrame& f, int x, int from, int to, int thickness, RgbColour colour)
{
    const int bottom = f.top + f.height;
    const int a = std::clamp(std::min(from, to), f.top, bottom), b = std::clamp(std::max(from, to) + thickness - 1, f.top, bottom);
    c.setForeColour(kWhite);
    c.moveTo(x, std::max(a - 1, f.top));
    c.lineTo(x, std::min(b + 1, bottom));
    c.setForeColour(colour);
    c.moveTo(x, a);
    c.lineTo(x, b);
}

// An experiment compared with the shown one: its boundaries as solid lines
// (the second only when it has vaccinated individuals), its particles dashed.
void drawOutlines(Canvas& c, const ComparisonFrame& f, const ComparedCurve& curve, const ExperimentStore& s,
                  const std::vector<ColumnLevels>& levels, const ComparisonColumns& cols)
{
    const bool vaccinated = s.uninfectedVaccinated[size_t(curve.start)] > 0;
    for (size_t k = 0; k < levels.size(); ++k) {
        const ColumnLevels& l = levels[k];
        const ColumnLevels& before = k > 0 ? levels[k - 1] : l;
        const int column = l.x - cols.dayZeroX + cols.shift;
        if (column % 6 < 4) trace(c, f, l.x, before.particles, l.particles, 1, curve.colour);
        trace(c, f, l.x, before.firstBoundary, l.firstBoundary, 2, curve.colour);
        if (vaccinated) trace(c, f, l.x, before.secondBoundary, l.secondBoundary, 2, curve.colour);
    }
}

// The vertical scale: fifths of each experiment's population, in percent,
// left of day 0.
void drawScale(Canvas& c, const ComparisonFrame& f, int dayZeroX)
{
    // Right-aligned beside the ticks, but never left of the frame, whatever the font.
    const int top = f.top, h = f.height, bottom = top + h;
    const int step = int(roundHalfAway(double(h) / 5.0));
    c.setTextSize(kLegendTextSize);
    c.setTextBold(false);
    for (int k = 0; k <= 5; ++k) {
        const int y = k == 5 ? bottom : top + k * step;
        c.setForeColour(graphLabelInk);
        c.moveTo(dayZeroX - 5, y);
        c.lineTo(dayZeroX - 2, y);
        // Centred on its tick, inside the band at its top and bottom: nothing
        // is drawn outside what the graph erases.
        const std::string text = withArguments(uiText("ComparisonGraph", "%1 %"), {std::to_string(100 - 20 * k)});
        drawText(c, std::max(dayZeroX - 8, f.left + 1 + c.textWidth(text)), std::clamp(y + 4, top + 10, bottom - 2),
                 text, kAlignRight);
    }
}

// Day labels every 100 columns, day 0 included, over the top of the band.
void drawDayLabels(Canvas& c, const ComparisonFrame& f, const ComparisonColumns& cols, int daysPerColumn)
{
    c.setTextSize(kLegendTextSize);
    c.setTextBold(false);
    const int first = (std::max(cols.shift, 0) + 99) / 100 * 100;
    for (int column = first; cols.x(column) <= f.right - 12; column += 100) {
        const std::string text =
            column == 0 ? uiText("ComparisonGraph", "0 jour") : std::to_string(column * daysPerColumn);
        drawOutlinedText(c, cols.x(column) + (column == 0 ? 2 : 0), f.top + kDayLabelDrop, text,
                         column == 0 ? kAlignLeft : kAlignCentre);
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
void drawLegend(Canvas& c, const ComparisonFrame& f, const ComparisonColumns& cols, const std::vector<ComparedCurve>& curves,
                const std::vector<std::vector<ColumnLevels>>& levels)
{
    if (curves.empty()) return;
    const int room = f.right - cols.dayZeroX - 16;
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
    const int width = std::min(8 + kSwatchWidth + 6 + widest() + 8, room);
    const int height = 6 + int(curves.size()) * kLegendRowHeight + 2;

    // Four corners, right of the scale and below the day labels.
    const int top = f.top + kDayLabelDrop + 6, bottom = f.top + f.height - 6;
    const int left = cols.dayZeroX + 8, right = f.right - 6;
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
                for (int y : {l.firstBoundary, l.secondBoundary, l.particles}) hidden += y >= r.top && y < r.bottom;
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
        const Rect swatch{rowTop + 2, box.left + 8, rowTop + 2 + kSwatchHeight, box.left + 8 + kSwatchWidth};
        drawComparisonSwatch(c, swatch, curve);
        const int textLeft = swatch.right + 6, textRight = box.right - 8;
        c.setForeColour(graphLabelInk);
        c.setTextBold(true);
        const std::string name = fitted(c, curve.name, (textRight - textLeft) / 2);
        drawText(c, textLeft, rowTop + 10, name, kAlignLeft, TextWeight::Bold);
        const int after = textLeft + c.textWidth(name);
        c.setTextBold(false);
        drawText(c, after, rowTop + 10, fitted(c, legendText(curve), textRight - after), kAlignLeft);
    }
}

}  // namespace

int comparisonDaysPerColumn(int scale) { return kDaysPerColumn[CurveGraph::shownScale(scale)]; }

ComparisonColumns comparisonColumns(const ComparisonFrame& frame, const std::vector<ComparedCurve>& curves,
                                    int daysPerColumn, int position)
{
    ComparisonColumns cols;
    const int f = std::max(daysPerColumn, 1);
    cols.dayZeroX = frame.left + kComparisonScaleRoom;
    cols.visible = std::max(frame.right - cols.dayZeroX + 1, 1);
    for (const ComparedCurve& c : curves) cols.needed = std::max(cols.needed, c.lastDay / f + 1);
    if (cols.scrolls())
        cols.shift = int(roundHalfAway(double(cols.needed - cols.visible) * std::clamp(position, 0, 100) / 100.0));
    return cols;
}

int fittingComparisonScale(const ComparisonFrame& frame, const std::vector<ComparedCurve>& curves)
{
    for (int scale = 1; scale < CurveGraph::kLargestScale; ++scale)
        if (!comparisonColumns(frame, curves, comparisonDaysPerColumn(scale), 100).scrolls()) return scale;
    return CurveGraph::kLargestScale;
}

ComparisonColumns drawComparison(Canvas& c, const ExperimentStore& s, const ComparisonFrame& f,
                                 const std::vector<ComparedCurve>& curves, int daysPerColumn, int position)
{
    const int days = std::max(daysPerColumn, 1);
    const ComparisonColumns cols = comparisonColumns(f, curves, days, position);
    c.setForeColour(curveBackground);
    c.paintRect(Rect{f.eraseTop, f.left, f.eraseBottom, f.right + 1});

    std::vector<std::vector<ColumnLevels>> levels;
    for (const ComparedCurve& curve : curves) levels.push_back(levelsOf(s, f, curve, cols, days));
    // The shown one's areas first, every outline over them.
    for (size_t i = 0; i < curves.size(); ++i)
        if (curves[i].shown) drawAreas(c, f, levels[i]);
    for (size_t i = 0; i < curves.size(); ++i)
        if (!curves[i].shown) drawOutlines(c, f, curves[i], s, levels[i], cols);

    drawScale(c, f, cols.dayZeroX);
    drawDayLabels(c, f, cols, days);
    if (f.legendInside) drawLegend(c, f, cols, curves, levels);
    return cols;
}

void drawComparisonSwatch(Canvas& c, const Rect& r, const ComparedCurve& curve)
{
    if (curve.shown) {
        const int third = r.height() / 3;
        c.setForeColour(lighten(curveBaseColour));
        c.paintRect(Rect{r.top, r.left, r.top + third, r.right});
        c.setForeColour(infectedColour);
        c.paintRect(Rect{r.top + third, r.left, r.bottom - third, r.right});
        c.setForeColour(vaccinatedColour);
        c.paintRect(Rect{r.bottom - third, r.left, r.bottom, r.right});
        c.setForeColour(outlineColour);
        c.frameRect(r);
        return;
    }
    c.setForeColour(kWhite);
    c.paintRect(r);
    c.setForeColour(curve.colour);
    const int middle = r.top + r.height() / 2;
    c.paintRect(Rect{middle - 3, r.left, middle - 1, r.right});
    for (int x = r.left; x < r.right; ++x)
        if ((x - r.left) % 6 < 4) {
            c.moveTo(x, middle + 2);
            c.lineTo(x, middle + 2);
        }
}

}  // namespace zym
