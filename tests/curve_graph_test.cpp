#include "experiments/curve_graph.h"

#include <cstdlib>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "experiments/averaging.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"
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

struct Line {
    int fromV, toV;
    RgbColour colour;
    friend bool operator==(const Line&, const Line&) = default;
};

// What a column drawing drew at x: the vertical lines there (the scale's
// ticks and the key's line are horizontal).
std::vector<Line> columnLines(const RecordingCanvas& canvas, int x)
{
    std::vector<Line> out;
    for (const CanvasOp& op : canvas.linesAt(x))
        if (op.from.h == x) out.push_back({op.from.v, op.to.v, op.colour});
    return out;
}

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
        const auto lines = columnLines(canvas, x);
        if (lines.empty()) return -2;
        if (lines[0].colour == curveBackground) return -1;
        return lines[0].toV - kTop;
    }
    // The day labels' letters, without the outline drawn under them.
    std::vector<std::pair<std::string, Point>> labels() const
    {
        std::vector<std::pair<std::string, Point>> out;
        for (const CanvasOp& op : canvas.opsOf(CanvasOp::Text))
            if (op.colour != kLightBase && isDayLabel(op.text)) out.push_back({op.text, op.to});
        return out;
    }
    static bool isDayLabel(const std::string& text)
    {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    }

    std::unique_ptr<Laboratory> lab = std::make_unique<Laboratory>();
    ScreenGeometry geometry =
        deriveScreenGeometry(Rect{106, 8, 646, 856}, Rect{98, 864, 203, 996}, Rect{106, 1000, 646, 1008});
    RecordingCanvas canvas;
    RecordedControls controls;
    CurveGraph graph;
};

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
    // Each label's dark letters lie on an outline in the lightest colour
    // around them, so that they read on the red band too; the letters are
    // drawn once.
    std::vector<CanvasOp> texts;
    for (const CanvasOp& op : canvas.ops)
        if ((op.kind == CanvasOp::Text || op.kind == CanvasOp::TextOutline) && isDayLabel(op.text)) texts.push_back(op);
    ASSERT_EQ(texts.size(), 4u);
    for (size_t k = 0; k < 2; ++k) {
        const CanvasOp& outline = texts[2 * k];
        const CanvasOp& letters = texts[2 * k + 1];
        EXPECT_EQ(outline.kind, CanvasOp::TextOutline);
        EXPECT_EQ(outline.colour, kLightBase);
        EXPECT_EQ(outline.text, letters.text);
        EXPECT_EQ(outline.from, letters.from) << "around the letters";
        EXPECT_EQ(letters.kind, CanvasOp::Text);
        EXPECT_LT(int(letters.colour.red) + letters.colour.green + letters.colour.blue, 3 * 0x4000);
    }
    EXPECT_EQ(controls.scrollEnabled, (std::vector<bool>{false}));
    EXPECT_EQ(graph.state.drawnScroll, 100);
    EXPECT_FALSE(graph.state.graphDrawing);
}

// The individuals contagious each day: a green line on the population's
// scale from the previous column's count, named in the key; an experiment
// recorded without them draws neither.
TEST_F(CurveGraphTest, ContagiousCountsDrawTheirOwnLineNamedInTheKey)
{
    recordExperiment(300);
    graph.state.graphScale = 1;
    const auto keyNamesThem = [&] {
        for (const CanvasOp& op : canvas.opsOf(CanvasOp::Text))
            if (op.text.find("contagieux") != std::string::npos) return true;
        return false;
    };
    graph.drawExperimentGraph(100, 0);
    for (const CanvasOp& op : canvas.ops) ASSERT_NE(op.colour, contagiousColour);
    EXPECT_FALSE(keyNamesThem());

    std::vector<uint16_t> counts(301);
    for (int d = 0; d <= 300; ++d) counts[size_t(d)] = uint16_t(d % 50);
    setContagious(lab->store, 1, counts);
    canvas.ops.clear();
    graph.drawExperimentGraph(100, 0);
    for (int x = 689; x <= 986; ++x) {
        const int day = x - 688;
        std::vector<Line> green;
        for (const Line& l : columnLines(canvas, x))
            if (l.colour == contagiousColour) green.push_back(l);
        EXPECT_EQ(green, (std::vector<Line>{{kTop + kH - (day - 1) % 50, kTop + kH - day % 50, contagiousColour}}))
            << "x " << x;
    }
    EXPECT_TRUE(keyNamesThem());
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
    EXPECT_TRUE(labels().empty());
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

// --- An averaged experiment's band, the vertical scale and the key ---

namespace {

// Each day's counts of a stored run.
struct Counts {
    int uninfected, vaccinated, particles;
};

// The final colour of each pixel from `from` to `to` of the column drawn at x.
std::vector<RgbColour> pixelsOf(const RecordingCanvas& canvas, int x, int from, int to)
{
    const auto pixels = canvas.columnPixels(x);
    std::vector<RgbColour> out;
    for (int v = from; v <= to; ++v) out.push_back(pixels.count(v) ? pixels.at(v) : RgbColour{1, 2, 3});
    return out;
}

// Runs of one colour, from top to bottom, as a table reads them.
std::vector<RgbColour> runsOf(std::initializer_list<std::tuple<int, int, RgbColour>> runs)
{
    std::vector<RgbColour> out;
    for (const auto& [from, to, colour] : runs)
        for (int v = from; v <= to; ++v) out.push_back(colour);
    return out;
}

// The colours only a band paints: the particles' ribbon in any area.
bool ribbonColour(RgbColour c)
{
    return c == lighten(lighten(kBand1)) || c == lighten(lighten(infectedColour)) ||
           c == lighten(lighten(vaccinatedColour));
}

}  // namespace

class GraphBandTest : public CurveGraphTest {
protected:
    // Runs alike (one agent, one set of settings), `days` days each with
    // each day's counts from `at(run, day)`; the newest is shown.
    void storeRuns(int runs, int days, const std::function<Counts(int, int)>& at)
    {
        ExperimentStore& s = lab->store;
        int e = ExperimentStore::kFirstStart;
        for (int r = 0; r < runs; ++r) {
            if (r > 0) e += days + ExperimentStore::kHeaderSlots;
            headerAt(s, e).dayCount() = uint16_t(days);
            for (int t = 0; t <= days; ++t) {
                const Counts c = at(r, t);
                s.uninfectedUnvaccinated[size_t(e + t)] = uint16_t(c.uninfected);
                s.uninfectedVaccinated[size_t(e + t)] = uint16_t(c.vaccinated);
                s.particles[size_t(e + t)] = uint16_t(c.particles);
            }
        }
        s.experimentCount = int16_t(runs);
        s.liveSlot = int16_t(e + days);
        s.currentStart = int16_t(e);
    }
    // The merge command on the shown experiment, which then shows the average.
    MergeOutcome mergeShown()
    {
        const MergeOutcome outcome = mergeExperiments(*lab);
        locateExperiment(*lab, outcome.basePosition);
        return outcome;
    }
    // The texts of the key and the scale, in the order drawn.
    std::vector<std::string> keyTexts() const
    {
        std::vector<std::string> out;
        for (const CanvasOp& op : canvas.opsOf(CanvasOp::Text))
            if (!isDayLabel(op.text) && op.colour != kLightBase) out.push_back(op.text);
        return out;
    }
};

// Two runs of 300 days, 40 and 60 never infected and unvaccinated out of
// 100, merged by the merge command: their mean, 50, is drawn with the band
// between the two runs' boundaries; each run alone has none.
TEST_F(GraphBandTest, AMergedAverageShowsWhereItsRunsWereAndARunDoesNot)
{
    storeRuns(2, 300, [](int run, int) { return Counts{run == 0 ? 40 : 60, 0, 0}; });
    graph.state.graphScale = 1;
    graph.drawExperimentGraph(100, 0);
    // A run: its own values are its band, which draws nothing.
    EXPECT_EQ(pixelsOf(canvas, 986, 100, 200), runsOf({{100, 119, kBand1},
                                                        {120, 120, kLightBase},
                                                        {121, 139, kBand1},
                                                        {140, 140, kLightBase},
                                                        {141, 159, kBand1},
                                                        {160, 160, lighten(infectedColour)},  // a dot
                                                        {161, 179, infectedColour},
                                                        {180, 180, lighten(infectedColour)},
                                                        {181, 199, infectedColour},
                                                        {200, 200, outlineColour}}));
    for (int x = 689; x <= 986; ++x)
        for (const RgbColour c : pixelsOf(canvas, x, kTop, kTop + kH)) ASSERT_FALSE(ribbonColour(c)) << "x " << x;
    const std::vector<std::string> runTexts = keyTexts();
    EXPECT_EQ(std::count(runTexts.begin(), runTexts.end(), "particules : min. et max."), 0);

    ASSERT_EQ(mergeShown().matches.size(), 2u);
    canvas.ops.clear();
    graph.drawExperimentGraph(100, 0);
    // Column 298: the mean's boundary at 150 in black, the band from 40 to
    // 60 a quarter lighter on each side of it; the particles (none in
    // either run) have no ribbon.
    EXPECT_EQ(pixelsOf(canvas, 986, 100, 200), runsOf({{100, 119, kBand1},
                                                        {120, 120, kLightBase},
                                                        {121, 139, kBand1},
                                                        {140, 149, kLightBase},
                                                        {150, 150, outlineColour},
                                                        {151, 160, lighten(infectedColour)},
                                                        {161, 179, infectedColour},
                                                        {180, 180, lighten(infectedColour)},
                                                        {181, 199, infectedColour},
                                                        {200, 200, outlineColour}}));
    const std::vector<std::string> texts = keyTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "limites : min. et max. des 2 exp\x8Eriences"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "particules : min. et max."), texts.end());

    // The live curve never draws a band.
    canvas.ops.clear();
    graph.drawLiveCurveDay(500, 150);
    EXPECT_EQ(pixelsOf(canvas, 500, 141, 160), runsOf({{141, 149, kBand1}, {150, 150, outlineColour},
                                                      {151, 159, infectedColour}, {160, 160, lighten(infectedColour)}}));
}

// Each boundary's band and the particles' ribbon, where they lie apart.
TEST_F(GraphBandTest, EachBoundaryAndTheParticlesHaveTheirBand)
{
    // Means 55, 15 and 5; the runs from 45 to 65, 10 to 25 and 2 to 8.
    storeRuns(3, 300, [](int run, int) {
        const Counts counts[] = {{45, 25, 2}, {65, 10, 8}, {55, 10, 5}};
        return counts[run];
    });
    mergeShown();
    graph.state.graphScale = 1;
    graph.drawExperimentGraph(100, 0);
    const RgbColour vaccinated = vaccinatedColour, infected = infectedColour;
    EXPECT_EQ(pixelsOf(canvas, 986, 100, 200), runsOf({{100, 119, kBand1},
                                                        {120, 120, kLightBase},
                                                        {121, 139, kBand1},
                                                        {140, 140, kLightBase},
                                                        {141, 144, kBand1},
                                                        {145, 154, kLightBase},  // the upper band, above the mean
                                                        {155, 155, outlineColour},
                                                        {156, 165, lighten(infected)},  // ... and below it
                                                        {166, 174, infected},
                                                        {175, 184, lighten(infected)},  // the lower band, dot at 180
                                                        {185, 185, outlineColour},
                                                        {186, 190, lighten(vaccinated)},
                                                        {191, 191, vaccinated},
                                                        {192, 194, lighten(lighten(vaccinated))},  // the ribbon
                                                        {195, 195, outlineColour},  // the particle line
                                                        {196, 198, lighten(lighten(vaccinated))},
                                                        {199, 200, vaccinated}}));
}

// Ten days a column: a column draws one day, 10k, and its band is that
// day's; the particle line joins day 10(k - 1) to 10k, and its ribbon spans
// both days' ranges.
TEST_F(GraphBandTest, AColumnOfTenDaysHasTheBandOfTheDayItDraws)
{
    // On days 0, 10, 20, ... the runs are far apart (40 and 70), on the
    // others close (55 and 56). Particles: 5 in one run; the other has 0 on
    // days 0, 20, 40, ... and 25 on days 10, 30, 50, ...
    storeRuns(2, 300, [](int run, int t) {
        const int uninfected = t % 10 == 0 ? (run == 0 ? 40 : 70) : (run == 0 ? 55 : 56);
        const int particles = run == 0 ? 5 : t % 20 == 0 ? 0 : t % 20 == 10 ? 25 : 5;
        return Counts{uninfected, 0, particles};
    });
    mergeShown();
    graph.state.graphScale = 4;
    graph.drawExperimentGraph(100, 0);
    ASSERT_EQ(graph.state.daysPerColumn, 10);
    for (int x = 960; x <= 986; ++x) {
        if ((x - 958) % 10 == 0) continue;  // days 100 and 200 are lighter throughout
        SCOPED_TRACE("x " + std::to_string(x));
        const auto pixels = canvas.columnPixels(x);
        // Mean (40 + 70) / 2 = 55: the band from 140 to 170 around it.
        EXPECT_EQ(pixels.at(139), kBand1);
        EXPECT_EQ(pixels.at(141), kLightBase);
        EXPECT_EQ(pixels.at(155), outlineColour);
        EXPECT_EQ(pixels.at(170), lighten(infectedColour));
        EXPECT_EQ(pixels.at(171), infectedColour);
        // The ribbon from 0 to 25 particles, whichever of the two days had which.
        EXPECT_EQ(pixels.at(174), infectedColour);
        for (int v : {175, 176, 199}) {
            EXPECT_TRUE(ribbonColour(pixels.at(v)) || pixels.at(v) == outlineColour) << v;
        }
    }
}

TEST_F(GraphBandTest, TheScaleAndTheKeyStandLeftOfTheFirstColumnWhenThereIsRoom)
{
    storeRuns(1, 300, [](int, int) { return Counts{60, 20, 10}; });
    graph.state.graphScale = 1;
    graph.drawExperimentGraph(100, 0);
    // Fifths of the population of 100, in individuals and percent, right
    // aligned 6 pixels left of the first column (x 689), each with a tick.
    struct Mark {
        std::string text;
        int baseline;
        int tick;
    };
    const Mark marks[] = {{"100 (100 %)", 110, 100}, {"80 (80 %)", 124, 120}, {"60 (60 %)", 144, 140},
                          {"40 (40 %)", 164, 160},   {"20 (20 %)", 184, 180}, {"0 (0 %)", 198, 200}};
    std::vector<CanvasOp> scale, key;
    for (const CanvasOp& op : canvas.opsOf(CanvasOp::Text))
        if (!isDayLabel(op.text)) (op.text.find(" %)") != std::string::npos ? scale : key).push_back(op);
    ASSERT_EQ(scale.size(), std::size(marks));
    for (size_t i = 0; i < scale.size(); ++i) {
        EXPECT_EQ(scale[i].text, marks[i].text);
        EXPECT_EQ(scale[i].to, (Point{683, marks[i].baseline})) << marks[i].text;
        EXPECT_NE(std::find_if(canvas.ops.begin(), canvas.ops.end(),
                               [&](const CanvasOp& op) {
                                   return op.kind == CanvasOp::Line && op.from == Point{685, marks[i].tick} &&
                                          op.to == Point{687, marks[i].tick};
                               }),
                  canvas.ops.end())
            << marks[i].text;
    }
    // The key at the top left, on the graph's background, wholly left of
    // the scale: nothing of the curve is covered.
    const auto boxes = canvas.opsOf(CanvasOp::PaintRect);
    ASSERT_FALSE(boxes.empty());
    const Rect box = boxes.front().rect;
    EXPECT_EQ(boxes.front().colour, curveBackground);
    EXPECT_EQ(box.left, 30);
    EXPECT_EQ(box.top, 108);
    const int scaleLeft = 683 - 11 * 7;
    EXPECT_LE(box.right + 12, scaleLeft);
    ASSERT_EQ(key.size(), 4u) << "three areas and the particle line";
    for (const CanvasOp& t : key) {
        EXPECT_GT(t.from.h, box.left);
        EXPECT_LT(t.to.h, box.right) << t.text;
        EXPECT_GT(t.from.v, box.top);
        EXPECT_LT(t.from.v, box.bottom) << t.text;
    }
    for (const CanvasOp& op : canvas.ops) {
        if (op.kind == CanvasOp::Text && !isDayLabel(op.text)) {
            EXPECT_LT(op.to.h, 689) << op.text;
        }
    }
}

TEST_F(GraphBandTest, WithoutRoomTheScaleAndTheKeyGoOverTheOldestColumns)
{
    storeRuns(1, 1200, [](int, int t) { return Counts{t % 100, 0, 0}; });
    graph.state.graphScale = 1;
    graph.drawExperimentGraph(100, 0);
    ASSERT_EQ(dayShownAt(22), (1198 - 964) % 100) << "the graph is full";
    // The scale along the left edge, outlined as the day labels are; the
    // key right of it and below the day labels.
    std::vector<CanvasOp> scale;
    for (const CanvasOp& op : canvas.opsOf(CanvasOp::Text))
        if (op.text.find(" %)") != std::string::npos && op.colour != kLightBase) scale.push_back(op);
    ASSERT_EQ(scale.size(), 6u);
    for (const CanvasOp& op : scale) EXPECT_EQ(op.from.h, 25) << op.text;
    const Rect box = canvas.opsOf(CanvasOp::PaintRect).front().rect;
    EXPECT_GE(box.left, 25 + 11 * 7 + 12);
    EXPECT_GT(box.top, CurveGraph::kLabelBaseline);

    // No population, or no column: neither is drawn.
    for (const auto& setUp : std::vector<std::function<void()>>{
             [&] { lab->individualCount = 0; },
             [&] { lab->individualCount = 100; headerAt(lab->store, lab->store.currentStart).dayCount() = 2; }}) {
        setUp();
        canvas.ops.clear();
        graph.drawExperimentGraph(100, 0);
        EXPECT_TRUE(keyTexts().empty());
        EXPECT_TRUE(canvas.opsOf(CanvasOp::PaintRect).empty());
    }
}
