#include "experiments/curve_graph.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "model/experiment_header.h"
#include "model/field_rendering.h"
#include "model/text_drawing.h"

namespace zym {

namespace {

constexpr int kLastSlot = ExperimentStore::kLastSlot;

bool isSlot(long slot) { return slot >= 0 && slot <= kLastSlot; }

// Days per column and scale text of each scale.
constexpr int kDaysPerColumn[CurveGraph::kLargestScale + 1] = {0, 1, 2, 5, 10};
constexpr const char* kScaleText[CurveGraph::kLargestScale + 1] = {"", "100", "200", "500", "1000"};

// The day labels: dark brown letters outlined in the lightest colour of the graph.
constexpr RgbColour kLabelInk{0x3800, 0x2400, 0x1C00};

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
    const unsigned uninfected = store.uninfectedUnvaccinated[size_t(i)];
    const unsigned vaccinated = store.uninfectedVaccinated[size_t(i)];
    const auto share = [&](unsigned count) { return int(roundHalfAway(double(count) / double(n) * double(h))); };

    // Days 100, 200, ... stand out in lighter colours.
    const bool grid = day > 0 && day % 100 == 0;
    const RgbColour firstBand = grid ? lighten(lighten(curveBaseColour)) : lighten(curveBaseColour);
    const RgbColour secondBand = grid ? lighten(infectedColour) : infectedColour;
    const RgbColour thirdBand = grid ? lighten(vaccinatedColour) : vaccinatedColour;

    Canvas& c = *canvas_;
    c.moveTo(x, top);
    c.setForeColour(firstBand);
    const int y1 = top + share(uninfected);
    c.lineTo(x, y1);

    int y2 = y1;
    if (uninfected + vaccinated < unsigned(n)) {
        c.setForeColour(outlineColour);
        c.lineTo(x, y1 + 1);
        y2 = bottom - share(vaccinated);
        c.setForeColour(secondBand);
        c.lineTo(x, y2);
    }
    if (vaccinated != 0) {
        c.setForeColour(outlineColour);
        c.lineTo(x, y2 + 1);
        c.setForeColour(thirdBand);
        c.lineTo(x, bottom);
    }

    // Particles in flight, one pixel each measured up from the bottom and
    // clipped at the top, as a line from the previous column's count.
    const long previous = i - state.daysPerColumn;
    if (isSlot(previous)) {
        const int p0 = store.particles[size_t(previous)];
        const int p1 = store.particles[size_t(i)];
        c.setForeColour(outlineColour);
        if (p0 < h) {
            c.moveTo(x, bottom - p0);
            c.lineTo(x, p1 < h ? bottom - p1 : top);
        } else if (p1 < h) {
            c.moveTo(x, top);
            c.lineTo(x, bottom - p1);
        }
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
    curveTopShift_ = offset;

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
        const std::string label = std::to_string(f * (col + 10));
        const int right = x + 24, baseline = kLabelBaseline + offset;
        c.setForeColour(lighten(lighten(curveBaseColour)));
        for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
            drawText(c, right + dx, baseline + dy, label, kAlignRight);
        c.setForeColour(kLabelInk);
        drawText(c, right, baseline, label, kAlignRight);
    }

    curveTopShift_ = 0;
    if (controls_) controls_->setScrollEnabled(double(dayCount) / double(f) > double(kVisibleColumns));
    state.graphDrawing = false;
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
