#include "experiments/curve_graph.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "experiments/experiment_statistics.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"
#include "model/field_rendering.h"
#include "model/text_drawing.h"
#include "model/ui_text.h"

namespace zym {

namespace {

constexpr int kLastSlot = ExperimentStore::kLastSlot;

bool isSlot(long slot) { return slot >= 0 && slot <= kLastSlot; }

// Days per column and scale text of each scale.
constexpr int kDaysPerColumn[CurveGraph::kLargestScale + 1] = {0, 1, 2, 5, 10};
constexpr const char* kScaleText[CurveGraph::kLargestScale + 1] = {"", "100", "200", "500", "1000"};

constexpr RgbColour kLabelInk = graphLabelInk;

// The key's frame, in the colour of the window's control borders.
constexpr RgbColour kKeyFrame{0xB400, 0xAA00, 0x9800};
// Text size of the scale and the key, in the canvas's units.
constexpr int kKeyTextSize = 9;
// Rows of the key, and its swatches.
constexpr int kKeyRowHeight = 15;
constexpr int kSwatchWidth = 14;
constexpr int kSwatchHeight = 9;

uint16_t lightenComponent(uint16_t c)
{
    const double v = std::floor(0.75 * double(c) + 16384.0 + 0.5);
    return uint16_t(std::min(v, 65535.0));
}

}  // namespace

RgbColour lighten(RgbColour colour)
{
    return RgbColour{lightenComponent(colour.red), lightenComponent(colour.green), lightenComponent(colour.blue)};
}

void drawOutlinedText(Canvas& c, int x, int baseline, std::string_view text, int alignment)
{
    // The halo is a shape, the letters are drawn once: a page's text reads
    // the label once.
    c.setForeColour(lighten(lighten(curveBaseColour)));
    drawTextOutline(c, x, baseline, text, alignment);
    c.setForeColour(graphLabelInk);
    drawText(c, x, baseline, text, alignment);
}

CurveGraph::CurveGraph(Laboratory& lab, const ScreenGeometry& geometry, Canvas& canvas, GraphControls* controls)
    : lab_(lab), geometry_(geometry), canvas_(&canvas), controls_(controls)
{
}

void CurveGraph::drawCurveDay(int x, int day)
{
    const int n = lab_.individualCount;
    const long i = long(lab_.store.currentStart) + day;
    if (n <= 0 || day < 0 || !isSlot(lab_.store.currentStart) || !isSlot(i)) return;

    const ExperimentStore& store = lab_.store;
    const int top = geometry_.curveTop + curveTopShift_;
    const int h = geometry_.curveHeight;
    const int bottom = top + h;
    const int start = store.currentStart;
    // The final day of an experiment the next one follows is read from what was kept of it.
    const FinalDay* kept = finalDayAt(store, experimentPosition(store, start));
    const unsigned uninfected = unsigned(experimentDayValue(store, start, kept, DaySeries::UninfectedUnvaccinated, day));
    const unsigned vaccinated = unsigned(experimentDayValue(store, start, kept, DaySeries::UninfectedVaccinated, day));
    const auto share = [&](unsigned count) { return int(roundHalfAway(double(count) / double(n) * double(h))); };

    // Days 100, 200, ... stand out in lighter colours.
    const bool grid = day > 0 && day % 100 == 0;
    const RgbColour firstBand = grid ? lighten(lighten(curveBaseColour)) : lighten(curveBaseColour);
    const RgbColour secondBand = grid ? lighten(infectedColour) : infectedColour;
    const RgbColour thirdBand = grid ? lighten(vaccinatedColour) : vaccinatedColour;

    Canvas& c = *canvas_;
    // What the areas paint, kept for the band to paint again lighter.
    PaintedRun painted[5];
    int count = 0;
    int pen = top;
    const auto paint = [&](RgbColour colour, int to) {
        painted[count++] = PaintedRun{pen, to, colour};
        c.setForeColour(colour);
        c.lineTo(x, to);
        pen = to;
    };
    c.moveTo(x, top);
    const int y1 = top + share(uninfected);
    paint(firstBand, y1);

    int y2 = y1;
    if (uninfected + vaccinated < unsigned(n)) {
        paint(outlineColour, y1 + 1);
        y2 = bottom - share(vaccinated);
        paint(secondBand, y2);
    }
    if (vaccinated != 0) {
        paint(outlineColour, y2 + 1);
        paint(thirdBand, bottom);
    }
    if (band_) drawColumnBand(x, day, painted, count);

    // Particles in flight, one pixel each measured up from the bottom and
    // clipped at the top, as a line from the previous column's count.
    const long previous = i - state.daysPerColumn;
    if (isSlot(previous)) {
        const int p0 = store.particles[size_t(previous)];
        const int p1 = experimentDayValue(store, start, kept, DaySeries::Particles, day);
        c.setForeColour(outlineColour);
        if (p0 < h) {
            c.moveTo(x, bottom - p0);
            c.lineTo(x, p1 < h ? bottom - p1 : top);
        } else if (p1 < h) {
            c.moveTo(x, top);
            c.lineTo(x, bottom - p1);
        }
    }

    // The individuals contagious that day, on the population's scale up from
    // the bottom, as a line from the previous column's count.
    if (contagious_ && day >= state.daysPerColumn && size_t(day) < contagious_->size()) {
        const int c0 = (*contagious_)[size_t(day - state.daysPerColumn)], c1 = (*contagious_)[size_t(day)];
        c.setForeColour(contagiousColour);
        c.moveTo(x, std::max(top, bottom - share(unsigned(c0))));
        c.lineTo(x, std::max(top, bottom - share(unsigned(c1))));
    }

    // Four dots of a horizontal grid at fifths of the height, in the
    // lightened colour of the band they fall in.
    const int step = int(roundHalfAway(double(h) / 5.0));
    for (int k = 1; k <= 4; ++k) {
        const int dy = k * step;
        c.setForeColour(dy < y1 - top   ? lighten(lighten(curveBaseColour))
                        : dy < y2 - top ? lighten(infectedColour)
                                        : lighten(vaccinatedColour));
        c.moveTo(x, top + dy);
        c.lineTo(x, top + dy);
    }
}

void CurveGraph::drawColumnBand(int x, int day, const PaintedRun* painted, int count)
{
    const ExperimentSpread& band = *band_;
    const int n = lab_.individualCount;
    const int top = geometry_.curveTop + curveTopShift_;
    const int h = geometry_.curveHeight;
    const int bottom = top + h;
    const auto share = [&](int individuals) {
        return int(roundHalfAway(double(individuals) / double(n) * double(h)));
    };
    const auto range = [&](DaySeries series, int d) {
        const SeriesSpread& of = band.of(series);
        const size_t t = size_t(std::clamp(d, 0, band.days() - 1));
        return std::pair<int, int>(of.low[t], of.high[t]);
    };

    // What the areas painted from `from` to `to`, again, lighter: once for
    // the band of a boundary, twice for the particles' (a paler ribbon, told
    // apart where both lie). The boundaries of the mean stay black.
    Canvas& c = *canvas_;
    const auto repaint = [&](int from, int to, bool twice) {
        from = std::max(from, top);
        to = std::min(to, bottom);
        for (int k = 0; k < count; ++k) {
            const PaintedRun& run = painted[k];
            const int a = std::max(std::min(run.from, run.to), from), b = std::min(std::max(run.from, run.to), to);
            if (a > b) continue;
            const RgbColour lighter = lighten(run.colour);
            c.setForeColour(run.colour == outlineColour ? outlineColour : twice ? lighten(lighter) : lighter);
            c.moveTo(x, a);
            c.lineTo(x, b);
        }
    };

    // A column stands for the day it draws, whatever the scale: its band is
    // that day's lowest and highest run, which hold the mean the column
    // shows. Each boundary between areas moves with its own count; where
    // the two bands meet they are painted once.
    std::pair<int, int> spans[2];
    int spanCount = 0;
    if (const auto [low, high] = range(DaySeries::UninfectedUnvaccinated, day); low != high)
        spans[spanCount++] = {top + share(low), top + share(high)};
    if (const auto [low, high] = range(DaySeries::UninfectedVaccinated, day); low != high)
        spans[spanCount++] = {bottom - share(high), bottom - share(low)};
    if (spanCount == 2 && spans[1].first <= spans[0].second + 1) {
        spans[0] = {std::min(spans[0].first, spans[1].first), std::max(spans[0].second, spans[1].second)};
        spanCount = 1;
    }
    for (int i = 0; i < spanCount; ++i) repaint(spans[i].first, spans[i].second, false);

    // The particle line joins the previous column's day to this one: its
    // band spans both days' ranges, so that it always surrounds the line.
    auto [low, high] = range(DaySeries::Particles, day);
    bool spread = low != high;
    if (day >= state.daysPerColumn) {
        const auto [low0, high0] = range(DaySeries::Particles, day - state.daysPerColumn);
        spread = spread || low0 != high0;
        low = std::min(low, low0);
        high = std::max(high, high0);
    }
    // One pixel a particle up from the bottom, clipped at the top as the line is.
    if (spread && low < h) repaint(high < h ? bottom - high : top, bottom - low, true);
}

void CurveGraph::drawScaleAndKey(int firstColumnX)
{
    Canvas& c = *canvas_;
    const int n = lab_.individualCount;
    const int top = geometry_.curveTop + curveTopShift_;
    const int h = geometry_.curveHeight;
    const int bottom = top + h;
    c.setTextSize(kKeyTextSize);
    c.setTextBold(false);

    // The scale: the population's fifths, where the grid's dots are, in
    // individuals and in percent, from the bottom up.
    struct Mark {
        int y;
        int baseline;
        std::string text;
    };
    std::array<Mark, 6> marks;
    const int step = int(roundHalfAway(double(h) / 5.0));
    int scaleWidth = 0;
    for (int k = 0; k <= 5; ++k) {
        Mark& m = marks[size_t(k)];
        const int fifths = 5 - k;
        m.y = k == 5 ? bottom : top + k * step;
        // Inside the graph at its top and bottom, centred on the dots between.
        m.baseline = k == 0 ? top + 10 : k == 5 ? bottom - 2 : m.y + 4;
        m.text = withArguments(uiText("CurveGraph", "%1 (%2 %)"),
                               {std::to_string(roundHalfAway(double(n) * fifths / 5.0)), std::to_string(20 * fifths)});
        scaleWidth = std::max(scaleWidth, c.textWidth(m.text));
    }
    // Beside the first column with ticks when there is room left of it;
    // otherwise along the graph's left edge, outlined like the day labels.
    constexpr int kGap = 6;
    const bool scaleClear = firstColumnX - kGraphLeft >= scaleWidth + kGap + 4;
    const int scaleLeft = scaleClear ? firstColumnX - kGap - scaleWidth : kGraphLeft + 3;
    for (const Mark& m : marks) {
        if (scaleClear) {
            c.setForeColour(kLabelInk);
            drawText(c, firstColumnX - kGap, m.baseline, m.text, kAlignRight);
            c.moveTo(firstColumnX - 4, m.y);
            c.lineTo(firstColumnX - 2, m.y);
        } else {
            drawOutlinedText(c, scaleLeft, m.baseline, m.text, kAlignLeft);
        }
    }

    // The key: the three areas, the particle line and, for an average that
    // kept it, its band around the boundaries and around the particle line.
    enum class Swatch { Area, Line, Band, Ribbon, None };
    struct Entry {
        Swatch swatch;
        RgbColour colour;
        std::string text;
    };
    std::vector<Entry> entries = {
        {Swatch::Area, lighten(curveBaseColour), uiText("CurveGraph", "jamais infectés, non vaccinés")},
        {Swatch::Area, infectedColour, uiText("CurveGraph", "infectés")},
        {Swatch::Area, vaccinatedColour, uiText("CurveGraph", "vaccinés, jamais infectés")},
        {Swatch::Line, outlineColour, uiText("CurveGraph", "particules en vol (une par pixel)")},
    };
    if (contagious_) entries.push_back({Swatch::Line, contagiousColour, uiText("CurveGraph", "individus contagieux ce jour-là")});
    if (band_) {
        entries.push_back({Swatch::Band, outlineColour,
                           withArguments(uiText("CurveGraph", "limites : min. et max. des %1 expériences"),
                                         {std::to_string(band_->weight)})});
        entries.push_back({Swatch::Ribbon, outlineColour, uiText("CurveGraph", "particules : min. et max.")});
    }
    // An average's numbers with its runs' spread, one line each, under the key.
    if (const std::optional<ExperimentNumbers> numbers =
            experimentNumbers(lab_.store, experimentPosition(lab_.store, lab_.store.currentStart))) {
        const std::string lines = averageSummaryLines(*numbers);
        for (size_t from = 0; from < lines.size();) {
            const size_t end = std::min(lines.find('\n', from), lines.size());
            entries.push_back({Swatch::None, kLabelInk, lines.substr(from, end - from)});
            from = end + 1;
        }
    }
    int textWidth = 0;
    for (const Entry& e : entries) textWidth = std::max(textWidth, c.textWidth(e.text));
    const int width = 8 + kSwatchWidth + 6 + textWidth + 8;
    const int height = 6 + int(entries.size()) * kKeyRowHeight + 4;
    // Top left, clear of the scale, when the room left of the first column
    // holds both; otherwise right of the scale, below the day labels.
    Rect key{top + 8, kGraphLeft + 8, top + 8 + height, kGraphLeft + 8 + width};
    if (!scaleClear || key.right + 12 > scaleLeft) {
        // Within the graph, whatever the texts' widths.
        const int beside = (scaleClear ? firstColumnX - kGap : scaleLeft + scaleWidth) + 12;
        const int left = std::max(kGraphLeft + 8, std::min(beside, kGraphRight - 3 - width));
        const int keyTop = kLabelBaseline + curveTopShift_ + 10;
        key = Rect{keyTop, left, keyTop + height, left + width};
    }
    c.setForeColour(curveBackground);
    c.paintRect(key);
    c.setForeColour(kKeyFrame);
    c.frameRect(key);
    for (size_t r = 0; r < entries.size(); ++r) {
        const Entry& e = entries[r];
        const int rowTop = key.top + 6 + int(r) * kKeyRowHeight;
        const Rect swatch{rowTop + 2, key.left + 8, rowTop + 2 + kSwatchHeight, key.left + 8 + kSwatchWidth};
        switch (e.swatch) {
        case Swatch::Area:
            c.setForeColour(outlineColour);
            c.frameRect(swatch);
            c.setForeColour(e.colour);
            c.paintRect(swatch.inset(1));
            break;
        case Swatch::Line:
            c.setForeColour(e.colour);
            c.moveTo(swatch.left, swatch.top + kSwatchHeight / 2);
            c.lineTo(swatch.right - 1, swatch.top + kSwatchHeight / 2);
            break;
        case Swatch::Band:
        case Swatch::Ribbon: {
            // As the columns draw them: a boundary between two areas with
            // the areas a quarter lighter near it, or the particle line in
            // a paler ribbon, across the infected area.
            const Rect inside = swatch.inset(1);
            const RgbColour base = lighten(curveBaseColour), light = lighten(base);
            const RgbColour red = infectedColour, pink = lighten(red), pale = lighten(pink);
            const RgbColour band[] = {base, light, light, outlineColour, pink, pink, red};
            const RgbColour ribbon[] = {red, pale, pale, outlineColour, pale, pale, red};
            const RgbColour* rows = e.swatch == Swatch::Band ? band : ribbon;
            c.setForeColour(outlineColour);
            c.frameRect(swatch);
            for (int y = 0; y < inside.height() && y < int(std::size(band)); ++y) {
                c.setForeColour(rows[y]);
                c.paintRect(Rect{inside.top + y, inside.left, inside.top + y + 1, inside.right});
            }
            break;
        }
        case Swatch::None:
            break;
        }
        c.setForeColour(kLabelInk);
        drawText(c, e.swatch == Swatch::None ? swatch.left : swatch.right + 6, rowTop + 11, e.text, kAlignLeft);
    }
}

void CurveGraph::drawLiveCurveDay(int x, int day)
{
    state.daysPerColumn = 1;
    drawCurveDay(x, day);
}

void CurveGraph::drawLiveCurve(int lastDay)
{
    const int w = std::clamp(geometry_.curveWidth, 0, kLiveCurveColumns);
    const int left = geometry_.curveLeft;
    if (lastDay > w) {
        for (int k = 0; k <= w; ++k) drawLiveCurveDay(left + k, lastDay - w + k);
    } else {
        for (int k = 1; k <= lastDay; ++k) drawLiveCurveDay(left + w - lastDay + k, k);
    }
}

int CurveGraph::currentDayCount() const
{
    const ConstExperimentHeader h = currentHeader(std::as_const(lab_.store));
    return h.valid() ? h.dayCount() : 0;
}

void CurveGraph::drawExperimentGraph(int position, int offset)
{
    if (state.graphDrawing) return;
    state.graphDrawing = true;

    if (isScale(state.graphScale)) state.daysPerColumn = uint8_t(kDaysPerColumn[state.graphScale]);
    // A column stands for at least one day: the count divides by it.
    if (state.daysPerColumn == 0) state.daysPerColumn = 1;
    const int f = state.daysPerColumn;
    state.drawnScroll = int16_t(position);
    if (comparison.active() && lab_.graphViewActive) {
        // Every experiment whole from its day 0 at the left, on the same scales.
        const std::vector<ComparedCurve> curves = comparedCurves();
        const ComparisonFrame frame = comparisonFrame(offset);
        drawComparison(*canvas_, lab_.store, frame, curves);
        drawComparisonTable(*canvas_, frame.top + frame.height + 4, frame.left, frame.right, curves);
        if (controls_) controls_->setScrollEnabled(false);
        state.graphDrawing = false;
        return;
    }
    curveTopShift_ = offset;
    band_ = spreadAt(lab_.store, experimentPosition(lab_.store, lab_.store.currentStart));
    contagious_ = contagiousAt(lab_.store, experimentPosition(lab_.store, lab_.store.currentStart));

    const int dayCount = currentDayCount();
    const int n = dayCount / f;
    const int s = position == 100 ? 0 : int(roundHalfAway(double(n - kVisibleColumns) * (1.0 - double(position) / 100.0)));
    // Column number shown at x; 0 or less is left of the first day.
    const auto column = [&](int x) { return x + n - s - (kGraphRight + 2); };

    Canvas& c = *canvas_;
    for (int x = kGraphLeft; x <= kGraphRight; ++x) {
        const int col = column(x);
        if (col <= 0) {
            c.setForeColour(curveBackground);
            c.moveTo(x, geometry_.fieldRect.top + offset);
            c.lineTo(x, geometry_.fieldRect.bottom + offset - 1);
        } else {
            drawCurveDay(x, col * f);
        }
    }

    // Each label ends 14 pixels right of a column numbered a multiple of 100
    // and reads that column's day: dark on a light outline, it reads on every
    // band of the graph, on the screen and on paper.
    for (int x = kGraphLeft; x <= kGraphRight; ++x) {
        const int col = column(x);
        if (col <= 0 || col % 100 != 90 || x >= kGraphRight - 20) continue;
        drawOutlinedText(c, x + 24, kLabelBaseline + offset, std::to_string(f * (col + 10)), kAlignRight);
    }

    // Column 1 lies at x = kGraphRight + 3 - n + s.
    const int firstColumnX = std::max(kGraphLeft, kGraphRight + 3 - n + s);
    if (firstColumnX <= kGraphRight && lab_.individualCount > 0 && isSlot(lab_.store.currentStart))
        drawScaleAndKey(firstColumnX);

    band_ = nullptr;
    contagious_ = nullptr;
    curveTopShift_ = 0;
    if (controls_) controls_->setScrollEnabled(double(dayCount) / double(f) > double(kVisibleColumns));
    state.graphDrawing = false;
}

std::vector<ComparedCurve> CurveGraph::comparedCurves()
{
    return zym::comparedCurves(lab_, experimentPosition(lab_.store, lab_.store.currentStart), comparison.others());
}

ComparisonFrame CurveGraph::comparisonFrame(int offset) const
{
    ComparisonFrame f;
    f.top = geometry_.curveTop + offset;
    // The numbers' table under the graph.
    f.height = geometry_.curveHeight - comparisonTableHeight(1 + int(comparison.others().size())) - 4;
    f.left = kGraphLeft;
    f.right = kGraphRight;
    f.eraseTop = geometry_.fieldRect.top + offset;
    f.eraseBottom = geometry_.fieldRect.bottom + offset;
    return f;
}

void CurveGraph::showScaleLabel()
{
    state.graphScale = shownScale(state.graphScale);
    if (controls_) controls_->setScaleText(kScaleText[state.graphScale]);
}

void CurveGraph::increaseScale() { changeScale(1); }

void CurveGraph::decreaseScale() { changeScale(-1); }

void CurveGraph::changeScale(int step)
{
    if (state.graphScale == (step > 0 ? kLargestScale : 1)) return;
    state.graphScale = uint8_t(state.graphScale + step);
    showScaleLabel();
    // The experiment on show keeps its scale, and a new scale shows the newest days.
    if (const ExperimentHeader h = currentHeader(lab_.store); h.valid()) {
        h.scale() = state.graphScale;
        h.scroll() = 100;
    }
    state.graphScroll = 100;
    if (controls_) controls_->setScrollValue(100);
    drawExperimentGraph(100, 0);
}

void CurveGraph::graphScrollAction(int value, int part)
{
    state.graphScroll = int16_t(value);
    switch (part) {
    case kUpArrowPart:
        if (state.graphScroll > 0) {
            state.graphScroll = int16_t(std::max(state.graphScroll - 10, 0));
            if (controls_) controls_->setScrollValue(state.graphScroll);
            drawExperimentGraph(state.graphScroll, kScrollTrackingOffset);
        }
        break;
    case kDownArrowPart:
        if (state.graphScroll <= 99) {
            state.graphScroll = int16_t(std::min(state.graphScroll + 10, 100));
            if (controls_) controls_->setScrollValue(state.graphScroll);
            drawExperimentGraph(state.graphScroll, kScrollTrackingOffset);
        }
        break;
    case kThumbPart:
        if (state.graphScroll != state.drawnScroll) drawExperimentGraph(state.graphScroll, kScrollTrackingOffset);
        break;
    default:
        break;
    }
}

}  // namespace zym
