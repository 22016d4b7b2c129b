#pragma once
// The graph of a comparison: every compared experiment as lines only, each
// in a colour and a dash pattern of its own that still tell them apart on a
// black-and-white copy. Its two boundaries (never infected unvaccinated,
// vaccinated never infected) read on the left scale, the share of its own
// population; its particles in flight, thinner, on the right scale, in
// particles. Every experiment starts at day 0 on the left and the day axis
// is fitted to the longest, so all of them are seen whole. The window draws
// it over its graph area, the printed page into a band of its own.

#include <vector>

#include "experiments/experiment_comparison.h"
#include "model/canvas.h"
#include "model/laboratory.h"

namespace zym {

// Where a comparison is drawn.
struct ComparisonFrame {
    int top = 0;     // the graph with its axes' labels: top .. top + height
    int height = 0;
    int left = 0;    // the graph's columns, both scales included: left .. right
    int right = 0;
    int eraseTop = 0;     // painted with the background first: eraseTop ..
    int eraseBottom = 0;  // .. eraseBottom - 1
    // The legend in a box over the graph (the window); the page writes its
    // own above the graph.
    bool legendInside = true;
};

// Room left of day 0 for the individuals' scale, right of the last day for
// the particles' one; a row above the curves for the scales' headings and
// one below them for the days.
inline constexpr int kComparisonScaleRoom = 48;
inline constexpr int kComparisonParticleRoom = 44;
inline constexpr int kComparisonHeadingRoom = 14;
inline constexpr int kComparisonDayRoom = 14;

// The axes of a comparison in a frame.
struct ComparisonAxes {
    int dayZeroX = 0;   // x of day 0
    int lastX = 0;      // x of the longest experiment's last day
    int longestDay = 0; // the last day of the longest experiment
    int curveTop = 0;   // 100 % of a population, and particleTop particles
    int curveBottom = 0;  // 0 % and no particle
    int particleTop = 0;  // particles at curveTop: a round number

    // x of a day (days past the longest's lie right of lastX).
    int x(int day) const;
    // The day a column stands for, with its fraction towards the next one.
    double dayAt(int x) const;
};

// The axes of the experiments in the frame: the longest ends at the right,
// the particles' scale holds the most particles any of them had.
ComparisonAxes comparisonAxes(const ComparisonFrame& frame, const ExperimentStore& store,
                              const std::vector<ComparedCurve>& curves);

// A round number at or above `most` (at least 5) that divides into five
// round steps: the particles' scale's top.
int roundScaleTop(int most);

// Days between two labels of the day axis: a round number giving at most
// eight labels up to lastDay.
int dayLabelStep(int lastDay);

// Draws the comparison of `curves` from the store into the frame; returns
// its axes.
ComparisonAxes drawComparison(Canvas& canvas, const ExperimentStore& store, const ComparisonFrame& frame,
                              const std::vector<ComparedCurve>& curves);

// The table of the compared experiments' numbers, one row each under its
// headings, from `top` between left and right, in the comparison's order;
// each row begins with the experiment's swatch.
void drawComparisonTable(Canvas& canvas, int top, int left, int right, const std::vector<ComparedCurve>& curves);
// The table's height for that many experiments.
int comparisonTableHeight(int experiments);

// The small picture that stands for a curve in a legend or a table, inside
// r: its boundary thick and its particles thin, in its colour and pattern.
void drawComparisonSwatch(Canvas& canvas, const Rect& r, const ComparedCurve& curve);

}  // namespace zym
