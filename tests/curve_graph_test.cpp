#include "experiments/curve_graph.h"

#include <cstdlib>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/field_rendering.h"
#include "recording_canvas.h"

using namespace zym;
using zym::testing::CanvasOp;
using zym::testing::RecordingCanvas;

namespace {

struct RecordedControls : GraphControls {
    std::vector<std::string> scaleTexts;
    std::vector<int> scrollValues;
    std::vector<bool> scrollEnabled;
    void setScaleText(std::string_view t) override { scaleTexts.emplace_back(t); }
    void setScrollValue(int v) override { scrollValues.push_back(v); }
    void setScrollEnabled(bool e) override { scrollEnabled.push_back(e); }
};

const RgbColour kBand1 = lighten(curveBaseColour);
const RgbColour kLightBase = lighten(lighten(curveBaseColour));

// A curve band 100 pixels high from y = 100 (curveHeight 100), over a field
// from y = 108 to 644, and a population of 100: one individual is one pixel.
class CurveGraphTest : public ::testing::Test {
protected:
    static constexpr int kTop = 100;
    static constexpr int kH = 100;
    static constexpr int kE = 11;

    CurveGraphTest() : graph(*lab, geometry, canvas, &controls) { lab->individualCount = 100; }

    // Stores day d of the current experiment.
    void setDay(int d, int uninfected, int vaccinated, int particles)
    {
        lab->store.uninfectedUnvaccinated[size_t(kE + d)] = uint16_t(uninfected);
        lab->store.uninfectedVaccinated[size_t(kE + d)] = uint16_t(vaccinated);
        lab->store.particles[size_t(kE + d)] = uint16_t(particles);
    }
    // An experiment of dayCount days in which day d leaves d % 100 uninfected,
    // so a column's first band ends d % 100 pixels below the top.
    void recordExperiment(int dayCount)
    {
        lab->store.particles[kE - 1] = uint16_t(dayCount);
        for (int d = 0; d <= dayCount; ++d) setDay(d, d % 100, 0, 0);
    }
    // The day (modulo 100) whose column is drawn at x, or -1 when x is erased.
    int dayShownAt(int x) const
    {
        const auto lines = canvas.linesAt(x);
        if (lines.empty()) return -2;
        if (lines[0].colour == curveBackground) return -1;
        return lines[0].to.v - kTop;
    }
    // The labels' letters, without the outline drawn under them.
    std::vector<std::pair<std::string, Point>> labels() const
    {
        std::vector<std::pair<std::string, Point>> out;
        for (const CanvasOp& op : canvas.opsOf(CanvasOp::Text))
            if (op.colour != kLightBase) out.push_back({op.text, op.to});
        return out;
    }

    std::unique_ptr<Laboratory> lab = std::make_unique<Laboratory>();
    ScreenGeometry geometry =
        deriveScreenGeometry(Rect{106, 8, 646, 856}, Rect{98, 864, 203, 996}, Rect{106, 1000, 646, 1008});
    RecordingCanvas canvas;
    RecordedControls controls;
    CurveGraph graph;
};

struct Line {
    int fromV, toV;
    RgbColour colour;
    friend bool operator==(const Line&, const Line&) = default;
};

std::vector<Line> columnLines(const RecordingCanvas& canvas, int x)
{
    std::vector<Line> out;
    for (const CanvasOp& op : canvas.linesAt(x)) out.push_back({op.from.v, op.to.v, op.colour});
    return out;
}

void PrintTo(const Line& l, std::ostream* os)
{
    *os << l.fromV << "->" << l.toV << " (" << l.colour.red << "," << l.colour.green << "," << l.colour.blue << ")";
}

}  // namespace

TEST(Lighten, MovesAQuarterOfTheWayToWhite)
{
    EXPECT_EQ(lighten(RgbColour{0xC000, 0, 65535}), (RgbColour{0xD000, 16384, 65535}));
    EXPECT_EQ(lighten(RgbColour{1, 2, 3}), (RgbColour{16385, 16386, 16386}));  // 16385.5 rounds up
}

TEST_F(CurveGraphTest, ColumnStacksTheThreeSharesWithParticleLineAndGridDots)
{
    lab->store.currentStart = kE;
    setDay(6, 40, 30, 20);  // previous column: 20 particles
    setDay(7, 50, 25, 30);  // 25 infected so far
    graph.drawCurveDay(500, 7);
    const std::vector<Line> expected{
        {100, 150, kBand1},                     // never infected, unvaccinated: 50 px
        {150, 151, outlineColour},              // separator
        {151, 175, infectedColour},             // down to 200 - 25
        {175, 176, outlineColour},              // separator
        {176, 200, vaccinatedColour},           // to the bottom
        {180, 170, outlineColour},              // particles 20 -> 30
        {120, 120, kLightBase},                 // grid dots every 20 px
        {140, 140, kLightBase},
        {160, 160, lighten(infectedColour)},
        {180, 180, lighten(vaccinatedColour)},
    };
    EXPECT_EQ(columnLines(canvas, 500), expected);
    EXPECT_EQ(canvas.pen, (Point{500, 180}));
}

TEST_F(CurveGraphTest, UninfectedColumnHasNoSeparatorsAndGridDaysAreLighter)
{
    lab->store.currentStart = kE;
    setDay(99, 100, 0, 0);
    setDay(100, 100, 0, 0);
    graph.drawCurveDay(500, 100);
    const std::vector<Line> expected{
        {100, 200, kLightBase},  // one band, lightened on day 100
        {200, 200, outlineColour},
        {120, 120, kLightBase}, {140, 140, kLightBase}, {160, 160, kLightBase}, {180, 180, kLightBase},
    };
    EXPECT_EQ(columnLines(canvas, 500), expected);

    // The grid day's other bands are lightened too; day 0 is no grid day.
    canvas.ops.clear();
    setDay(100, 50, 25, 0);
    graph.drawCurveDay(501, 100);
    const auto lines = columnLines(canvas, 501);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[2].colour, lighten(infectedColour));
    EXPECT_EQ(lines[4].colour, lighten(vaccinatedColour));
    canvas.ops.clear();
    graph.drawCurveDay(502, 0);
    EXPECT_EQ(columnLines(canvas, 502).front().colour, kBand1);
}

TEST_F(CurveGraphTest, ParticleLineIsClippedAtTheTopOfTheBand)
{
    struct Case {
        int p0, p1;
        bool drawn;
        int fromV, toV;
    };
    const Case cases[] = {
        {10, 30, true, 190, 170},   {150, 30, true, 100, 170}, {30, 150, true, 170, 100},
        {99, 100, true, 101, 100},  {100, 100, false, 0, 0},   {150, 400, false, 0, 0},
    };
    lab->store.currentStart = kE;
    for (const Case& c : cases) {
        canvas.ops.clear();
        setDay(1, 100, 0, c.p0);
        setDay(2, 100, 0, c.p1);
        graph.drawCurveDay(500, 2);
        const auto lines = columnLines(canvas, 500);
        // Band, then the particle line if any, then four dots.
        ASSERT_EQ(lines.size(), c.drawn ? 6u : 5u) << c.p0 << " -> " << c.p1;
        if (c.drawn) {
            EXPECT_EQ(lines[1], (Line{c.fromV, c.toV, outlineColour})) << c.p0 << " -> " << c.p1;
        }
    }
}

TEST_F(CurveGraphTest, ColumnDrawsNothingOutsideTheStoreOrWithoutPopulation)
{
    lab->store.currentStart = 29990;
    graph.drawCurveDay(500, 10);  // slot 30000: the last one
    EXPECT_FALSE(canvas.ops.empty());
    canvas.ops.clear();
    graph.drawCurveDay(500, 11);
    graph.drawCurveDay(500, 32767);
    lab->store.currentStart = kE;
    graph.drawCurveDay(500, -1);
    graph.drawCurveDay(500, -12);
    lab->store.currentStart = -5;
    graph.drawCurveDay(500, 5);
    lab->store.currentStart = kE;
    lab->individualCount = 0;
    graph.drawCurveDay(500, 3);
    EXPECT_TRUE(canvas.ops.empty());

    // Slot 0 has no previous slot: the column is drawn without a particle line.
    lab->individualCount = 100;
    lab->store.currentStart = 0;
    setDay(-kE, 100, 0, 50);
    graph.drawCurveDay(500, 0);
    EXPECT_EQ(columnLines(canvas, 500).size(), 5u);
}

TEST_F(CurveGraphTest, ShortExperimentAtScale1EndsAtTheRightWithTwoLabels)
{
    recordExperiment(300);
    graph.state.graphScale = 1;
    graph.drawExperimentGraph(100, 0);

    for (int x = 22; x <= 688; ++x) {
        const auto lines = columnLines(canvas, x);
        ASSERT_EQ(lines, (std::vector<Line>{{108, 643, curveBackground}})) << "x " << x;
    }
    for (int x = 689; x <= 986; ++x) ASSERT_EQ(dayShownAt(x), (x - 688) % 100) << "x " << x;
    EXPECT_EQ(dayShownAt(987), -2);

    EXPECT_EQ(labels(), (std::vector<std::pair<std::string, Point>>{{"100", {802, 150}}, {"200", {902, 150}}}));
    // Each label's dark letters lie on an outline in the lightest colour, one
    // pixel around them, so that they read on the red band too.
    const auto texts = canvas.opsOf(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 10u);
    for (size_t k = 0; k < 2; ++k) {
        const CanvasOp& letters = texts[5 * k + 4];
        EXPECT_LT(int(letters.colour.red) + letters.colour.green + letters.colour.blue, 3 * 0x4000);
        for (size_t j = 0; j < 4; ++j) {
            const CanvasOp& outline = texts[5 * k + j];
            EXPECT_EQ(outline.colour, kLightBase);
            EXPECT_EQ(outline.text, letters.text);
            EXPECT_EQ(std::abs(outline.to.h - letters.to.h) + std::abs(outline.to.v - letters.to.v), 1);
        }
    }
    EXPECT_EQ(controls.scrollEnabled, (std::vector<bool>{false}));
    EXPECT_EQ(graph.state.drawnScroll, 100);
    EXPECT_FALSE(graph.state.graphDrawing);
}

TEST_F(CurveGraphTest, Scale4DrawsTenDaysAColumn)
{
    recordExperiment(300);
    for (int d = 0; d <= 300; ++d) setDay(d, d / 10, 0, d % 10 == 0 ? d / 10 : 99);
    graph.state.graphScale = 4;
    graph.drawExperimentGraph(100, 0);
    EXPECT_EQ(graph.state.daysPerColumn, 10);
    EXPECT_EQ(dayShownAt(958), -1);
    for (int x = 959; x <= 986; ++x) {
        // Column k reads day 10k, and its particle line starts at day 10(k - 1).
        const int k = x - 958;
        ASSERT_EQ(dayShownAt(x), k) << "x " << x;
        const auto lines = columnLines(canvas, x);
        ASSERT_EQ(lines.size(), 8u);  // band, separator, band, particles, dots
        EXPECT_EQ(lines[3], (Line{200 - (k - 1), 200 - k, outlineColour})) << "x " << x;
    }
    EXPECT_TRUE(canvas.opsOf(CanvasOp::Text).empty());
}

TEST_F(CurveGraphTest, LongExperimentScrollsToItsFirstDay)
{
    recordExperiment(1200);
    graph.state.graphScale = 1;
    graph.drawExperimentGraph(0, 0);
    EXPECT_EQ(dayShownAt(508), -1);
    for (int x = 509; x <= 986; ++x) ASSERT_EQ(dayShownAt(x), (x - 508) % 100) << "x " << x;
    std::vector<std::pair<std::string, Point>> expected;
    for (int k = 1; k <= 4; ++k) expected.push_back({std::to_string(100 * k), Point{522 + 100 * k, 150}});
    EXPECT_EQ(labels(), expected);
    EXPECT_EQ(controls.scrollEnabled, (std::vector<bool>{true}));

    // At position 100 the newest column, 1198, ends at 986.
    canvas.ops.clear();
    graph.drawExperimentGraph(100, 0);
    EXPECT_EQ(dayShownAt(986), 98);
    EXPECT_EQ(dayShownAt(22), (1198 - 964) % 100);
}

TEST_F(CurveGraphTest, OffsetShiftsTheWholeDrawingOnlyWhileItLasts)
{
    recordExperiment(300);
    graph.state.graphScale = 1;
    graph.drawExperimentGraph(100, 22);
    EXPECT_EQ(columnLines(canvas, 22), (std::vector<Line>{{130, 665, curveBackground}}));
    EXPECT_EQ(canvas.linesAt(700).front().from, (Point{700, 122}));
    EXPECT_EQ(labels().front().second, (Point{802, 172}));

    canvas.ops.clear();
    graph.drawCurveDay(500, 12);
    EXPECT_EQ(canvas.linesAt(500).front().from, (Point{500, 100}));
}

TEST_F(CurveGraphTest, DrawingInProgressRefusesAnotherDrawing)
{
    recordExperiment(300);
    graph.state.graphDrawing = true;
    graph.drawExperimentGraph(100, 0);
    EXPECT_TRUE(canvas.ops.empty());
    EXPECT_TRUE(controls.scrollEnabled.empty());
}

TEST_F(CurveGraphTest, UnsetScaleReadsAsOneDayPerColumn)
{
    recordExperiment(300);
    graph.state.graphScale = 0;
    graph.state.daysPerColumn = 0;  // never drawn: the column count must not divide by it
    graph.showScaleLabel();
    EXPECT_EQ(controls.scaleTexts, (std::vector<std::string>{"100"}));
    EXPECT_EQ(graph.state.graphScale, 1);

    graph.state.graphScale = 7;
    graph.drawExperimentGraph(100, 0);
    EXPECT_EQ(graph.state.daysPerColumn, 1);
    EXPECT_EQ(dayShownAt(986), 98);
}

TEST_F(CurveGraphTest, ScaleChangesStoreTheScaleAndReturnToTheNewestDays)
{
    recordExperiment(300);
    graph.state.graphScale = 1;
    graph.state.graphScroll = 30;
    graph.increaseScale();
    EXPECT_EQ(graph.state.graphScale, 2);
    EXPECT_EQ(graph.state.graphScroll, 100);
    EXPECT_EQ(controls.scaleTexts, (std::vector<std::string>{"200"}));
    EXPECT_EQ(controls.scrollValues, (std::vector<int>{100}));
    EXPECT_EQ(lab->store.particles[kE - 11], 2);   // scaleIndex
    EXPECT_EQ(lab->store.particles[kE - 10], 100);  // scrollPosition
    EXPECT_EQ(graph.state.daysPerColumn, 2);
    EXPECT_EQ(dayShownAt(986), 296 % 100);

    graph.increaseScale();
    graph.increaseScale();
    EXPECT_EQ(controls.scaleTexts.back(), "1000");
    const size_t opsAtTop = canvas.ops.size();
    graph.increaseScale();
    EXPECT_EQ(graph.state.graphScale, 4);
    EXPECT_EQ(canvas.ops.size(), opsAtTop);
    EXPECT_EQ(controls.scaleTexts.size(), 3u);

    graph.state.graphScale = 2;
    graph.decreaseScale();
    EXPECT_EQ(graph.state.graphScale, 1);
    EXPECT_EQ(controls.scaleTexts.back(), "100");
    EXPECT_EQ(lab->store.particles[kE - 11], 1);
    const size_t opsAtBottom = canvas.ops.size();
    const size_t textsAtBottom = controls.scaleTexts.size();
    graph.decreaseScale();
    EXPECT_EQ(graph.state.graphScale, 1);
    EXPECT_EQ(canvas.ops.size(), opsAtBottom);
    EXPECT_EQ(controls.scaleTexts.size(), textsAtBottom);
}

TEST_F(CurveGraphTest, ScrollActionStepsByTenWithinTheRange)
{
    recordExperiment(1200);
    graph.state.graphScale = 1;
    struct Case {
        int value, part;
        int scroll;     // graphScroll afterwards
        bool setsValue; // the control is set to it
        bool draws;
    };
    const Case cases[] = {
        {5, kUpArrowPart, 0, true, true},
        {0, kUpArrowPart, 0, false, false},
        {50, kUpArrowPart, 40, true, true},
        {95, kDownArrowPart, 100, true, true},
        {99, kDownArrowPart, 100, true, true},
        {100, kDownArrowPart, 100, false, false},
        {37, kThumbPart, 37, false, true},
        {60, 22, 60, false, false},
    };
    for (const Case& c : cases) {
        canvas.ops.clear();
        controls.scrollValues.clear();
        graph.state.drawnScroll = 100;
        graph.graphScrollAction(c.value, c.part);
        EXPECT_EQ(graph.state.graphScroll, c.scroll) << c.value << " part " << c.part;
        EXPECT_EQ(controls.scrollValues, c.setsValue ? std::vector<int>{c.scroll} : std::vector<int>{});
        EXPECT_EQ(!canvas.ops.empty(), c.draws) << c.value << " part " << c.part;
        if (c.draws) {
            EXPECT_EQ(graph.state.drawnScroll, c.scroll);
        }
    }
    // The thumb at the position last drawn draws nothing.
    canvas.ops.clear();
    graph.state.drawnScroll = 37;
    graph.graphScrollAction(37, kThumbPart);
    EXPECT_TRUE(canvas.ops.empty());
}

TEST_F(CurveGraphTest, LiveCurveDrawsOneDayPerColumn)
{
    recordExperiment(40);
    graph.state.daysPerColumn = 10;
    setDay(19, 100, 0, 5);
    setDay(20, 100, 0, 9);
    graph.drawLiveCurveDay(900, 20);
    EXPECT_EQ(graph.state.daysPerColumn, 1);
    EXPECT_EQ(columnLines(canvas, 900)[1], (Line{195, 191, outlineColour}));
}
