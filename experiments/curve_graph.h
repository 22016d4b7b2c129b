#pragma once
// The epidemic curve: one vertical column per day (or group of days) showing,
// top to bottom, the share never infected and unvaccinated, the share
// infected so far and the share vaccinated and never infected, with the
// particles in flight as a line over it, and in the graph view the
// individuals contagious each day as another. The live curve of a run and the
// graph view (four scales, horizontal scrolling) draw the same columns; the
// graph view adds, for an averaged experiment that kept its band, how far
// apart its runs were, and a vertical scale and a key to its colours. While
// the graph view compares experiments, the graph is their comparison
// (comparison_graph.h) at the same scale and scroll position.
// Event thread only.

#include <cstdint>
#include <string_view>
#include <string>
#include <vector>

#include "experiments/comparison_graph.h"
#include "experiments/experiment_comparison.h"
#include "model/basic_types.h"
#include "model/canvas.h"
#include "model/laboratory.h"
#include "model/screen_geometry.h"

namespace zym {

inline constexpr RgbColour curveBaseColour{0xC000, 0x8000, 0x5000};
inline constexpr RgbColour curveBackground{0xEE00, 0xEE00, 0xEE00};
// The line of the individuals contagious each day: green, apart from every area's colour.
inline constexpr RgbColour contagiousColour{0x0000, 0xA000, 0x2000};

// A quarter of the way to white: each component c becomes the nearest
// integer to 0.75 c + 16384 (halves up), at most 65535.
RgbColour lighten(RgbColour colour);

// The day labels' colour: dark brown letters, outlined in the lightest
// colour of the graph by drawOutlinedText.
inline constexpr RgbColour graphLabelInk{0x3800, 0x2400, 0x1C00};

// A label that reads on every band of the graph, on the screen and on paper:
// dark letters on a one-pixel outline in the lightest colour of the graph.
void drawOutlinedText(Canvas& canvas, int x, int baseline, std::string_view text, int alignment);

// Part codes of the graph's scroll control that its live action handles.
enum ScrollPart : int {
    kUpArrowPart = 20,
    kDownArrowPart = 21,
    kThumbPart = 129,
};

// The graph view's controls: the scale text ('graf' 105) and the scroll
// control ('graf' 101). The shell implements them; the defaults do nothing.
class GraphControls {
public:
    virtual ~GraphControls() = default;
    virtual void setScaleText(std::string_view /*text*/) {}
    virtual void setScrollValue(int /*value*/) {}
    virtual void setScrollEnabled(bool /*enabled*/) {}
};

// The graph's working state; one set for the one laboratory.
struct GraphState {
    uint8_t daysPerColumn = 1;  // 1 in the live curve; 1, 2, 5 or 10 in the graph view
    uint8_t graphScale = 1;     // a scale; another value reads as 1 in showScaleLabel
    int16_t graphScroll = 100;  // scroll position 0..100 of the graph view
    int16_t drawnScroll = 0;    // position of the last graph drawing
    bool graphDrawing = false;  // a graph drawing is in progress
};

class CurveGraph {
public:
    // Horizontal range of the graph view, in window coordinates.
    static constexpr int kGraphLeft = 22;
    static constexpr int kGraphRight = 986;
    // Above this many columns the graph scrolls.
    static constexpr int kVisibleColumns = 480;
    // Baseline of the day labels (before the vertical offset).
    static constexpr int kLabelBaseline = 150;
    // Vertical offset the scroll control's live action draws with: it draws
    // on the same window canvas as every other caller, so none.
    static constexpr int kScrollTrackingOffset = 0;
    // The scales 1 to kLargestScale: 1, 2, 5 and 10 days a column. A stored
    // scale outside them is shown as scale 1.
    static constexpr int kLargestScale = 4;
    static constexpr bool isScale(int scale) { return scale >= 1 && scale <= kLargestScale; }
    static constexpr uint8_t shownScale(int scale) { return uint8_t(isScale(scale) ? scale : 1); }
    // The live curve shows at most this many columns after the first.
    static constexpr int kLiveCurveColumns = 127;

    // The laboratory, geometry, canvas and controls must outlive the graph;
    // controls may be null.
    CurveGraph(Laboratory& lab, const ScreenGeometry& geometry, Canvas& canvas, GraphControls* controls = nullptr);

    // The canvas later drawings go to (the printer's while printing).
    void setCanvas(Canvas& canvas) { canvas_ = &canvas; }
    void setControls(GraphControls* controls) { controls_ = controls; }
    Canvas& canvas() const { return *canvas_; }
    GraphControls* controls() const { return controls_; }

    GraphState state;
    // The experiments the graph view compares the shown one with; while
    // there are any and the graph view is open, drawExperimentGraph draws
    // the comparison. Kept while the laboratory view is shown.
    ExperimentComparison comparison;
    // The title of the comparison's page (MacRoman); empty: the page's own.
    std::string comparisonTitle;

    // Draws the column of the current experiment's day (slot currentStart +
    // day) at x over the curve band, with individualCount as the population.
    // Draws nothing for a negative day, a slot outside the store or an empty
    // population.
    void drawCurveDay(int x, int day);
    // The live curve's column: one day per column.
    void drawLiveCurveDay(int x, int day);
    // The live curve up to lastDay, the newest days at the right of the
    // curve area: a run shows it so at the start of every day, and the
    // laboratory view again as the run left it.
    void drawLiveCurve(int lastDay);
    // Draws the whole current experiment over x 22..986 at the current scale
    // and scroll position 0..100, every vertical coordinate shifted by
    // offset; labels every 100th column; draws an averaged experiment's band,
    // the vertical scale and the key; enables the scroll control when the
    // experiment has more than 480 columns. Does nothing while a drawing is
    // in progress.
    void drawExperimentGraph(int position, int offset);
    // The shown experiment and those compared with it, and where the window
    // draws them (every vertical coordinate shifted by offset), their
    // numbers' table under the frame.
    std::vector<ComparedCurve> comparedCurves();
    ComparisonFrame comparisonFrame(int offset) const;
    // Reads a value that is not a scale as 1 and writes the scale text.
    void showScaleLabel();
    // One scale up (command 'aech') or down ('dech'), stored in the current
    // experiment's header with the view back at the newest days; nothing at
    // the largest or smallest scale.
    void increaseScale();
    void decreaseScale();
    // Live action of the scroll control: value is the control's value, part
    // the part being tracked.
    void graphScrollAction(int value, int part);

private:
    // The lighter band around the column's boundaries and particle line:
    // painted is what the column's areas painted, in order.
    struct PaintedRun {
        int from, to;
        RgbColour colour;
    };
    void drawColumnBand(int x, int day, const PaintedRun* painted, int count);
    // The vertical scale and the key, in the room left of the first column
    // (drawn at firstColumnX) when they fit there.
    void drawScaleAndKey(int firstColumnX);
    void changeScale(int step);
    // The current experiment's day count; 0 when its header lies outside the store.
    int currentDayCount() const;

    Laboratory& lab_;
    const ScreenGeometry& geometry_;
    Canvas* canvas_;
    GraphControls* controls_;
    int curveTopShift_ = 0;  // the offset of the graph drawing in progress
    // The band of the experiment being drawn by drawExperimentGraph; null
    // for a run, an average stored without one and the live curve.
    const ExperimentSpread* band_ = nullptr;
    // The contagious counts of the experiment being drawn by
    // drawExperimentGraph; null when it has none and for the live curve.
    const std::vector<uint16_t>* contagious_ = nullptr;
};

}  // namespace zym
