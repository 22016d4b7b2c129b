#pragma once
// The graph of a comparison: the shown experiment with its areas, as the
// graph view draws it, and each experiment compared with it as the outlines
// of its curves (the boundaries between its areas and its particle line) in
// a colour of its own. Every experiment starts at day 0 on the left; the
// vertical scale is the share of each one's own population, the horizontal
// one covers the longest. The window draws it over its graph area, the
// printed page into a band of its own.

#include <vector>

#include "experiments/experiment_comparison.h"
#include "model/canvas.h"
#include "model/laboratory.h"

namespace zym {

// Where a comparison is drawn.
struct ComparisonFrame {
    int top = 0;     // the curve band: top .. top + height
    int height = 0;
    int left = 0;    // the graph's columns, scale included: left .. right
    int right = 0;
    int eraseTop = 0;     // painted with the background first: eraseTop ..
    int eraseBottom = 0;  // .. eraseBottom - 1
    // The legend in a box over the graph (the window); the page writes its
    // own above the graph.
    bool legendInside = true;
};

// The columns of a comparison at a scale and scroll position.
struct ComparisonColumns {
    int dayZeroX = 0;  // x of day 0 when not scrolled: right of the vertical scale
    int visible = 0;   // columns from dayZeroX to the frame's right
    int needed = 0;    // columns of the longest experiment, day 0 included
    int shift = 0;     // columns scrolled past on the left
    bool scrolls() const { return needed > visible; }
    // x of column c (day c x daysPerColumn).
    int x(int column) const { return dayZeroX + column - shift; }
};

// Room left of day 0 for the vertical scale.
inline constexpr int kComparisonScaleRoom = 48;

// The columns for position 0..100: 100 shows the longest's last days at the
// right, 0 day 0 at the left, as the graph's scroll control does.
ComparisonColumns comparisonColumns(const ComparisonFrame& frame, const std::vector<ComparedCurve>& curves,
                                    int daysPerColumn, int position);

// The smallest of the graph's scales (1..4) at which the longest experiment
// fits in the frame without scrolling; the largest when none does.
int fittingComparisonScale(const ComparisonFrame& frame, const std::vector<ComparedCurve>& curves);

// Days per column of scale 1..4 (a value outside reads as 1).
int comparisonDaysPerColumn(int scale);

// Draws the comparison of `curves` (the shown experiment first) from the
// store into the frame. Returns the columns drawn.
ComparisonColumns drawComparison(Canvas& canvas, const ExperimentStore& store, const ComparisonFrame& frame,
                                 const std::vector<ComparedCurve>& curves, int daysPerColumn, int position);

// The small picture that stands for a curve in a legend, inside r: the
// three areas for the shown experiment, its outlines (solid boundary,
// dashed particles) in its colour for another.
void drawComparisonSwatch(Canvas& canvas, const Rect& r, const ComparedCurve& curve);

}  // namespace zym
