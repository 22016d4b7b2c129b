#pragma once
// The printed page of a comparison, a handout: above the graph, one entry a
// compared experiment (its swatch, its whole comment, its agent and
// population, who was infected among the unvaccinated and among the
// vaccinated); the graph of comparison_graph.h, every experiment whole from
// its day 0; under it the table of their numbers and what the scales
// measure. Drawn in the laboratory window's coordinates, as the report is.

#include <string>
#include <vector>

#include "experiments/comparison_graph.h"
#include "experiments/experiment_comparison.h"
#include "model/canvas.h"
#include "model/laboratory.h"

namespace zym {

struct ComparisonPage {
    std::vector<ComparedCurve> curves;  // in the comparison's order
    std::string title{};  // MacRoman; empty: the page's own title
};

// The page's bottom line and the lowest pixel of the graph with its table.
inline constexpr int kComparisonPageBottomLine = 678;
inline constexpr int kComparisonPageGraphBottom = 640;

// Draws the page; returns the frame the graph was drawn in.
ComparisonFrame drawComparisonPage(Canvas& canvas, const ExperimentStore& store, const ComparisonPage& page);

// text in lines no wider than `room` at the canvas's size and style, cut at
// spaces (inside a word when a word alone is too wide); past `most` lines
// the last one ends with "…".
std::vector<std::string> wrappedText(const Canvas& canvas, const std::string& text, int room, int most);

}  // namespace zym
