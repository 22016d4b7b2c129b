// Experiments compared on one graph and on the printed page: which are
// compared as the store changes, their alignment at day 0 on the same
// scales, their names and summaries.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "experiments/comparison_graph.h"
#include "experiments/curve_graph.h"
#include "experiments/averaging.h"
#include "experiments/experiment_comparison.h"
#include "experiments/experiment_statistics.h"
#include "experiments/experiment_records.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"
#include "model/field_rendering.h"
#include "model/screen_geometry.h"
#include "printing/comparison_page.h"
#include "recording_canvas.h"

using namespace zym;
using zym::testing::CanvasOp;
using zym::testing::RecordingCanvas;

namespace {

// One stored run: its population's two groups and, day by day, how many of
// each are still uninfected and how many particles fly.
struct Run {
    int days = 0;  // recorded days
    int unvaccinated = 0;
    int vaccinated = 0;
    int (*uninfected)(int day, int of) = nullptr;  // of a group of `of`
    int (*particles)(int day) = nullptr;
    std::string comment{};  // none: numbered
    int coverage = 0;
    int averaged = 0;
};

std::unique_ptr<Laboratory> laboratoryOf(const std::vector<Run>& runs)
{
    auto lab = std::make_unique<Laboratory>();
    resetLaboratory(*lab, {5, 0, 1});
    ExperimentStore& s = lab->store;
    for (size_t k = 0; k < runs.size(); ++k) {
        if (k > 0) {
            s.experimentCount++;
            s.liveSlot = int16_t(s.liveSlot + ExperimentStore::kHeaderSlots);
            s.currentStart = s.liveSlot;
        }
        const int e = s.currentStart;
        const Run& r = runs[k];
        const ExperimentHeader h = headerAt(s, e);
        h.coverage() = uint16_t(r.coverage);
        h.averagedCount() = uint16_t(r.averaged);
        h.labelWord(1) = uint16_t(k + 1);
        for (int i = 2; i <= 5; ++i) h.labelWord(i) = 0;
        if (!r.comment.empty()) storeExperimentComment(*lab, r.comment);
        for (int t = 0; t <= r.days; ++t) {
            s.uninfectedUnvaccinated[size_t(e + t)] = uint16_t(r.uninfected(t, r.unvaccinated));
            s.uninfectedVaccinated[size_t(e + t)] = uint16_t(r.uninfected(t, r.vaccinated));
            s.particles[size_t(e + t)] = uint16_t(r.particles(t));
        }
        s.liveSlot = int16_t(e + r.days);
        h.dayCount() = uint16_t(r.days);
    }
    locateExperiment(*lab, s.experimentCount);
    return lab;
}

// A group loses 1 % of its members a day for 30 days.
int slowly(int day, int of) { return of - of * std::min(day, 30) / 100; }
// Everyone uninfected until day 5, then 2 % a day for 25 days.
int late(int day, int of) { return of - of * 2 * std::clamp(day - 5, 0, 25) / 100; }
int fewParticles(int day) { return day % 7; }
int manyParticles(int day) { return 20 + day % 3; }

// A band 100 pixels high: one percent of a population is one pixel.
ComparisonFrame frame(bool legend = false)
{
    ComparisonFrame f;
    f.top = 100;
    f.height = 100;
    f.left = 22;
    f.right = 986;
    f.eraseTop = 90;
    f.eraseBottom = 210;
    f.legendInside = legend;
    return f;
}

// Whether a vertical line of that colour at x covers y.
bool covers(const RecordingCanvas& c, int x, int y, RgbColour colour)
{
    return std::ranges::any_of(c.ops, [&](const CanvasOp& op) {
        return op.kind == CanvasOp::Line && op.from.h == x && op.to.h == x && op.colour == colour &&
               std::min(op.from.v, op.to.v) <= y && y <= std::max(op.from.v, op.to.v);
    });
}

// The columns where a vertical line of that colour is drawn.
std::vector<int> columnsOf(const RecordingCanvas& c, RgbColour colour)
{
    std::vector<int> xs;
    for (const CanvasOp& op : c.ops)
        if (op.kind == CanvasOp::Line && op.from.h == op.to.h && op.colour == colour) xs.push_back(op.to.h);
    std::ranges::sort(xs);
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    return xs;
}

std::string allText(const RecordingCanvas& c)
{
    std::string out;
    for (const CanvasOp& op : c.opsOf(CanvasOp::Text)) out += op.text + "\n";
    return out;
}

class ComparisonTest : public ::testing::Test {
protected:
    // 1: 1000 unvaccinated, 60 days. 2: 100 + 100, 45 days. 3: 200 + 200,
    // 90 days, late: each group loses the same share as in 2 but 5 days later.
    std::unique_ptr<Laboratory> lab = laboratoryOf({
        {60, 1000, 0, slowly, fewParticles, "", 0, 20},
        {45, 100, 100, slowly, manyParticles, "couv. 50 %", 10},
        {90, 200, 200, late, fewParticles, "", 10},
    });
};

// Whether a vertical line of that colour covers y in a column within 4 of x
// (a dashed line leaves gaps).
bool coversNear(const RecordingCanvas& c, int x, int y, RgbColour colour)
{
    for (int dx = -4; dx <= 4; ++dx)
        if (covers(c, x + dx, y, colour)) return true;
    return false;
}

// y of a share of a population on the comparison's left scale.
int shareY(const ComparisonAxes& axes, double share)
{
    return axes.curveTop + int(roundHalfAway(share * (axes.curveBottom - axes.curveTop)));
}

TEST_F(ComparisonTest, EveryExperimentIsDrawnAsLinesFromDayZeroFittedToTheLongest)
{
    const std::vector<ComparedCurve> curves = comparedCurves(*lab, 1, {2, 3});
    ASSERT_EQ(curves.size(), 3u);
    RecordingCanvas canvas;
    const ComparisonAxes axes = drawComparison(canvas, lab->store, frame(), curves);
    const int x0 = frame().left + kComparisonScaleRoom;
    EXPECT_EQ(axes.dayZeroX, x0);
    EXPECT_EQ(axes.lastX, frame().right - kComparisonParticleRoom);
    EXPECT_EQ(axes.longestDay, 90) << "the newest run owns its final slot";
    EXPECT_EQ(axes.x(90), axes.lastX) << "the longest ends at the right";

    // Lines only: none of the shown experiment's areas.
    for (const RgbColour area : {lighten(curveBaseColour), infectedColour, vaccinatedColour})
        EXPECT_TRUE(columnsOf(canvas, area).empty());
    // Each from day 0 to its own last day, in its own colour.
    const int lastDays[] = {59, 44, 90};
    for (int i = 0; i < 3; ++i) {
        const ComparedLineStyle style = comparedLineStyle(i);
        EXPECT_EQ(curves[size_t(i)].colour, style.colour);
        const std::vector<int> xs = columnsOf(canvas, style.colour);
        ASSERT_FALSE(xs.empty()) << i;
        EXPECT_EQ(xs.front(), x0) << i;
        EXPECT_LE(xs.back(), axes.x(lastDays[i])) << i;
        EXPECT_GT(xs.back(), axes.x(lastDays[i]) - style.period) << i;
    }

    // The same share of each one's own population is the same height: 2's
    // unvaccinated half has lost 20 % on day 20, 3's (twice as many) on
    // day 15; either way 40 % of the population is left above the line.
    const RgbColour second = comparedLineStyle(1).colour, third = comparedLineStyle(2).colour;
    EXPECT_TRUE(coversNear(canvas, axes.x(20), shareY(axes, 0.4), second));
    EXPECT_TRUE(coversNear(canvas, axes.x(15), shareY(axes, 0.4), third));
    EXPECT_FALSE(covers(canvas, axes.x(20), shareY(axes, 0.4), third));
    // The vaccinated boundary, only where there are vaccinated: 2's at 40 %
    // from the bottom on day 20.
    EXPECT_TRUE(coversNear(canvas, axes.x(20), shareY(axes, 0.6), second));

    // Particles on their own scale, a round number above the most any had
    // (2's 22): 22 of 25 on day 20.
    EXPECT_EQ(axes.particleTop, 25);
    const int particlesY = axes.curveBottom - int(roundHalfAway(22.0 / 25.0 * (axes.curveBottom - axes.curveTop)));
    EXPECT_TRUE(coversNear(canvas, axes.x(20), particlesY, second));
    const std::string text = allText(canvas);
    for (const char* label : {"individus\n", "particules\n", "100 %\n", "25\n", "0 jour\n", "80\n"})
        EXPECT_NE(text.find(label), std::string::npos) << label;
}

// Those contagious each day, where an experiment counted them: dots of its
// colour on the left scale, from its day 0 to its last day.
TEST_F(ComparisonTest, TheContagiousAreDottedOnTheLeftScale)
{
    std::vector<ComparedCurve> curves = comparedCurves(*lab, 1, {2, 3});
    const int quarter = curves[1].population / 4;
    const size_t days = headerAt(lab->store, experimentStart(lab->store, 2)).dayCount();
    setContagious(lab->store, 2, std::vector<uint16_t>(days + 1, uint16_t(quarter)));
    curves = comparedCurves(*lab, 1, {2, 3});
    RecordingCanvas canvas;
    const ComparisonAxes axes = drawComparison(canvas, lab->store, frame(), curves);
    const auto dotsOf = [&](RgbColour colour) {
        std::vector<Rect> dots;
        for (const CanvasOp& op : canvas.ops)
            if (op.kind == CanvasOp::PaintRect && op.colour == colour && op.rect.width() == 2 && op.rect.height() == 2)
                dots.push_back(op.rect);
        return dots;
    };
    const std::vector<Rect> dots = dotsOf(comparedLineStyle(1).colour);
    ASSERT_GT(dots.size(), 5u);
    const int y = axes.curveBottom - int(roundHalfAway(double(quarter) / curves[1].population *
                                                       (axes.curveBottom - axes.curveTop)));
    for (const Rect& dot : dots) {
        EXPECT_LE(std::abs(dot.top + 1 - y), 1) << dot.left;
        EXPECT_GE(dot.left, axes.dayZeroX);
        EXPECT_LE(dot.left, axes.x(curves[1].lastDay));
    }
    EXPECT_TRUE(dotsOf(comparedLineStyle(0).colour).empty()) << "not counted, not drawn";
}

TEST(ComparisonLines, StaysApartInGreyAndInPattern)
{
    // Grey as a copier sees it: the three colours' lightness at least a
    // fifth apart, and no two with the same pattern.
    const auto grey = [](RgbColour c) { return (299.0 * c.red + 587.0 * c.green + 114.0 * c.blue) / 1000.0 / 65535.0; };
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) {
            const ComparedLineStyle a = comparedLineStyle(i), b = comparedLineStyle(j);
            EXPECT_GE(std::abs(grey(a.colour) - grey(b.colour)), 0.2) << i << " " << j;
            EXPECT_FALSE(a.period == b.period && a.drawn == b.drawn) << i << " " << j;
        }
}

TEST(ComparisonScales, RoundNumbers)
{
    const struct {
        int most, top;
    } tops[] = {{0, 5}, {5, 5}, {6, 10}, {22, 25}, {863, 1000}, {1001, 1500}, {30000, 30000}};
    for (const auto& c : tops) EXPECT_EQ(roundScaleTop(c.most), c.top) << c.most;
    const struct {
        int lastDay, step;
    } steps[] = {{0, 1}, {8, 1}, {9, 2}, {90, 20}, {435, 100}, {10540, 2000}};
    for (const auto& c : steps) EXPECT_EQ(dayLabelStep(c.lastDay), c.step) << c.lastDay;
}

// In the graph view the comparison is fitted to the longest whatever the
// view's scale and scroll position: a 10,540-day experiment beside a 40-day
// one shows both from day 0, with nothing to scroll.
TEST(ComparisonInTheGraphView, FitsTheLongestWithoutScrolling)
{
    auto lab = laboratoryOf({{10540, 100, 0, slowly, fewParticles}, {40, 100, 0, slowly, fewParticles}});
    lab->graphViewActive = true;
    lab->individualCount = 100;
    struct Controls : GraphControls {
        std::vector<bool> scrollEnabled;
        void setScrollEnabled(bool e) override { scrollEnabled.push_back(e); }
    } controls;
    const ScreenGeometry geometry = standardScreenGeometry();
    RecordingCanvas canvas;
    CurveGraph graph(*lab, geometry, canvas, &controls);
    graph.comparison.compareWith({1}, 2, 2);
    const int dayZero = CurveGraph::kGraphLeft + kComparisonScaleRoom;
    const int lastX = CurveGraph::kGraphRight - kComparisonParticleRoom;
    const RgbColour shown = comparedLineStyle(0).colour, other = comparedLineStyle(1).colour;

    for (const int scale : {1, 4})
        for (const int position : {0, 100}) {
            canvas.ops.clear();
            graph.state.graphScale = uint8_t(scale);
            graph.drawExperimentGraph(position, 0);
            EXPECT_EQ(controls.scrollEnabled.back(), false);
            // The legend's swatches aside.
            const std::vector<CanvasOp> boxes = canvas.opsOf(CanvasOp::FrameRect);
            ASSERT_FALSE(boxes.empty());
            const Rect legend = boxes.back().rect;
            const ComparisonFrame f = graph.comparisonFrame(0);
            std::erase_if(canvas.ops, [&](const CanvasOp& op) {
                return (op.from.h >= legend.left && op.from.h < legend.right && op.from.v >= legend.top &&
                        op.from.v < legend.bottom) ||
                       op.from.v > f.top + f.height;
            });
            EXPECT_EQ(columnsOf(canvas, shown).front(), dayZero);
            EXPECT_LT(columnsOf(canvas, shown).back(), dayZero + 10) << "40 days of 10,540";
            EXPECT_EQ(columnsOf(canvas, other).front(), dayZero);
            EXPECT_GT(columnsOf(canvas, other).back(), lastX - 12);
            EXPECT_LE(columnsOf(canvas, other).back(), lastX);
            EXPECT_NE(allText(canvas).find("0 jour"), std::string::npos);
        }
    // Outside the graph view the graph is the experiment's own again.
    lab->graphViewActive = false;
    canvas.ops.clear();
    graph.drawExperimentGraph(100, 0);
    EXPECT_TRUE(columnsOf(canvas, other).empty());
}

TEST_F(ComparisonTest, TheLegendNamesEachByItsCommentAndSummary)
{
    const std::vector<ComparedCurve> curves = comparedCurves(*lab, 3, {2, 1});
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_TRUE(curves[0].shown);
    EXPECT_EQ(curves[1].colour, comparedLineStyle(1).colour);
    EXPECT_EQ(curves[0].name, "no.3");
    EXPECT_EQ(curves[1].name, "couv. 50 %");
    EXPECT_EQ(curves[0].summary, "Infect\x8Es : 50,0 % des non vaccin\x8Es, 50,0 % des vaccin\x8Es, en 90 jours");
    EXPECT_EQ(curves[2].summary, "Infect\x8Es : 30,0 % des non vaccin\x8Es, aucun vaccin\x8E, en 59 jours");
    EXPECT_NE(curves[2].details.find("1000 individus, couverture vaccinale 0 %, moyenne de 20 exp\x8Eriences"),
              std::string::npos)
        << curves[2].details;
    // An epidemic introduced by infected individuals says so; one particle goes unsaid.
    headerAt(lab->store, experimentStart(lab->store, 2)).introduction() = 5;
    const std::vector<ComparedCurve> introduced = comparedCurves(*lab, 3, {2, 1});
    EXPECT_NE(introduced[1].details.find(", 5 individus infect\x8Es au d\x8Epart"), std::string::npos)
        << introduced[1].details;
    EXPECT_EQ(introduced[2].details.find("au d\x8Epart"), std::string::npos) << introduced[2].details;
    headerAt(lab->store, experimentStart(lab->store, 2)).introduction() = 0;

    RecordingCanvas canvas;
    const ComparisonAxes axes = drawComparison(canvas, lab->store, frame(true), curves);
    const std::vector<CanvasOp> texts = canvas.opsOf(CanvasOp::Text);
    for (const ComparedCurve& c : curves) {
        EXPECT_TRUE(std::ranges::any_of(texts, [&](const CanvasOp& t) { return t.bold && t.text == c.name; })) << c.name;
        EXPECT_NE(allText(canvas).find("couverture " + std::to_string(c.coveragePercent) + " % \xD1 " + c.summary),
                  std::string::npos)
            << c.summary;
    }
    // The scale reads percents of each one's population, beside day 0.
    for (const char* mark : {"100 %", "60 %", "0 %"})
        EXPECT_TRUE(std::ranges::any_of(texts, [&](const CanvasOp& t) { return t.text == mark; })) << mark;
    // Nothing is drawn outside what the graph erases first.
    const ComparisonFrame f = frame(true);
    for (const CanvasOp& op : canvas.ops) {
        const auto inside = [&](int h, int v) { return h >= f.left && h <= f.right + 1 && v >= f.eraseTop && v < f.eraseBottom; };
        const bool ok = op.kind == CanvasOp::Line || op.kind == CanvasOp::Text || op.kind == CanvasOp::TextOutline
                            ? inside(op.from.h, op.from.v) && inside(op.to.h, op.to.v)
                            : inside(op.rect.left, op.rect.top) && inside(op.rect.right, op.rect.bottom - 1);
        EXPECT_TRUE(ok) << "op " << op.kind << " \"" << op.text << "\" at " << op.from.h << "," << op.from.v << " to "
                        << op.to.h << "," << op.to.v;
    }
    // The box lies within the graph, right of the scale.
    const std::vector<CanvasOp> frames = canvas.opsOf(CanvasOp::FrameRect);
    ASSERT_FALSE(frames.empty());
    const Rect box = std::ranges::max(frames, {}, [](const CanvasOp& op) { return op.rect.width(); }).rect;
    EXPECT_GE(box.left, axes.dayZeroX);
    EXPECT_LE(box.right, axes.lastX + 1);
    EXPECT_GE(box.top, axes.curveTop);
    EXPECT_LE(box.bottom, axes.curveBottom);
}

TEST(GroupInfection, SaysWhoWasInfectedInEachGroup)
{
    const struct {
        GroupInfection g;
        const char* text;
    } cases[] = {
        {{10, 500, 226, 500, 16}, "Infect\x8Es : 45,2 % des non vaccin\x8Es, 3,2 % des vaccin\x8Es"},
        {{10, 1000, 412, 0, 0}, "Infect\x8Es : 41,2 % des non vaccin\x8Es, aucun vaccin\x8E"},
        {{10, 0, 0, 200, 1}, "Infect\x8Es : aucun non vaccin\x8E, 0,5 % des vaccin\x8Es"},
        {{0, 0, 0, 0, 0}, "Infect\x8Es : population vide"},
    };
    for (const auto& c : cases) EXPECT_EQ(groupInfectionText(c.g), c.text);
}

TEST(ExperimentComparisonState, FollowsTheStoreAsExperimentsGo)
{
    ExperimentComparison c;
    // The shown one, repeats, positions out of the store and any third are left out.
    c.compareWith({4, 2, 4, 9, 0, 5, 1}, 2, 6);
    EXPECT_EQ(c.others(), (std::vector<int>{4, 5}));

    const struct {
        const char* what;
        void (*change)(ExperimentComparison&);
        std::vector<int> left;
    } cases[] = {
        {"an older one deleted", [](ExperimentComparison& x) { x.experimentRemoved(1); }, {3, 4}},
        {"one compared deleted", [](ExperimentComparison& x) { x.experimentRemoved(4); }, {4}},
        {"a newer one deleted", [](ExperimentComparison& x) { x.experimentRemoved(6); }, {4, 5}},
        {"one compared merged into", [](ExperimentComparison& x) { x.forget(5); }, {4}},
        {"one compared shown", [](ExperimentComparison& x) { x.keepValid(4, 6); }, {5}},
        {"fewer experiments", [](ExperimentComparison& x) { x.keepValid(1, 4); }, {4}},
    };
    for (const auto& k : cases) {
        ExperimentComparison x = c;
        k.change(x);
        EXPECT_EQ(x.others(), k.left) << k.what;
    }
    c.experimentRemoved(4);
    c.experimentRemoved(4);
    EXPECT_FALSE(c.active()) << "the comparison ends with the last one compared";
}

TEST_F(ComparisonTest, NamesAreLabelsOrComments)
{
    const int current = lab->store.currentStart;
    EXPECT_EQ(comparisonName(*lab, 1), "no.1");
    EXPECT_EQ(comparisonName(*lab, 2), "couv. 50 %");
    EXPECT_EQ(comparisonName(*lab, 4), "");
    EXPECT_EQ(lab->store.currentStart, current) << "naming moves nothing";
}

TEST(ComparisonPageText, WrapsLongCommentsAtSpaces)
{
    RecordingCanvas canvas;  // 7 pixels a byte
    const std::string comment = "trois classes ont vu la grippe passer avec et sans vaccin cette semaine";
    const std::vector<std::string> lines = wrappedText(canvas, comment, 140, 5);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(canvas.textWidth(line), 140) << line;
        EXPECT_NE(line.front(), ' ');
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, comment);
    // Past the lines allowed, the last one says the text goes on; a word
    // wider than the room is cut inside.
    const std::vector<std::string> two = wrappedText(canvas, comment, 140, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].back(), '\xC9');
    EXPECT_EQ(wrappedText(canvas, "abcdefghij", 35, 3), (std::vector<std::string>{"abcde", "fghij"}));
}

TEST_F(ComparisonTest, ThePageListsEveryExperimentAboveTheGraph)
{
    std::string longComment;
    for (int i = 0; i < 20; ++i) longComment += "classe" + std::to_string(i) + " ";
    longComment.pop_back();
    std::vector<ComparedCurve> curves = comparedCurves(*lab, 1, {2, 3});
    curves[1].name = longComment;  // as a long comment would name it
    RecordingCanvas canvas;
    const ComparisonFrame drawn = drawComparisonPage(canvas, lab->store, {curves});

    const std::string text = allText(canvas);
    EXPECT_NE(text.find("COMPARAISON D'EXP\x83RIENCES"), std::string::npos);
    for (const ComparedCurve& c : curves) {
        EXPECT_NE(text.find(c.details), std::string::npos) << c.details;
        EXPECT_NE(text.find(c.summary), std::string::npos) << c.summary;
    }
    // The whole comment, over as many lines as it takes.
    for (int i = 0; i < 20; ++i) EXPECT_NE(text.find("classe" + std::to_string(i)), std::string::npos) << i;
    // Every entry above the graph, the graph above the captions and the scale bar.
    int lowestEntry = 0;
    for (const CanvasOp& op : canvas.ops) {
        if (op.kind == CanvasOp::PaintRect && op.rect.top == drawn.eraseTop) break;  // the graph begins
        if (op.kind == CanvasOp::Text) lowestEntry = std::max(lowestEntry, op.from.v);
    }
    EXPECT_LT(lowestEntry, drawn.top);
    EXPECT_EQ(drawn.top + drawn.height + 4 + comparisonTableHeight(3), kComparisonPageGraphBottom);
    EXPECT_GE(drawn.height, 250);
    // The table of numbers under the graph, one row each in the comparison's order.
    int headings = 0, firstRow = 0, lastRow = 0;
    for (const CanvasOp& t : canvas.opsOf(CanvasOp::Text)) {
        if (t.text.starts_with("Non vaccin")) headings = t.from.v;
        if (t.text == "no.1") firstRow = t.from.v;
        if (t.text == "no.3") lastRow = t.from.v;
    }
    EXPECT_GT(headings, drawn.top + drawn.height);
    EXPECT_GT(firstRow, headings);
    EXPECT_GT(lastRow, firstRow);
    EXPECT_LE(lastRow, kComparisonPageGraphBottom);
    EXPECT_FALSE(drawn.legendInside);

    // A title of the teacher's own stands for the page's.
    RecordingCanvas titled;
    drawComparisonPage(titled, lab->store, {curves, "Immunit\x8E de groupe"});
    EXPECT_NE(allText(titled).find("Immunit\x8E de groupe"), std::string::npos);
    EXPECT_EQ(allText(titled).find("COMPARAISON"), std::string::npos);
}

// The numbers a table shows: an average of two runs alike with its runs'
// extremes, a run, and a run that never started.
TEST(ExperimentNumbers, CarryTheRunsSpread)
{
    // 1: 60 days, 30 % of each group infected; 2: 90 days, 50 %; both 100 + 100.
    auto lab = laboratoryOf({{60, 100, 100, slowly, fewParticles}, {90, 100, 100, late, manyParticles}});
    const std::optional<ExperimentNumbers> run = experimentNumbers(lab->store, 1);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->runs, 1);
    EXPECT_EQ(run->runsTookOff, 1);
    EXPECT_EQ(run->infected.infected, 60);
    EXPECT_FALSE(run->infected.lowest) << "a run has no spread of runs";
    EXPECT_EQ(infectedShareText(run->unvaccinated), "30,0 %");

    // Run alike: the same agent and population settings.
    const ConstExperimentHeader first = headerAt(std::as_const(lab->store), experimentStart(lab->store, 1));
    const ExperimentHeader second = headerAt(lab->store, experimentStart(lab->store, 2));
    for (int p = 0; p < ExperimentHeader::kParameters; ++p) second.parameter(HeaderParameter(p)) = first.parameter(HeaderParameter(p));
    second.density() = first.density();
    second.mobility() = first.mobility();
    locateExperiment(*lab, 2);
    ASSERT_EQ(mergeExperiments(*lab).matches.size(), 2u);
    const std::optional<ExperimentNumbers> average = experimentNumbers(lab->store, 1);
    ASSERT_TRUE(average);
    EXPECT_EQ(average->runs, 2);
    EXPECT_EQ(average->unvaccinated.of, 100);
    EXPECT_EQ(average->unvaccinated.infected, 40);
    EXPECT_EQ(average->unvaccinated.lowest, 30);
    EXPECT_EQ(average->unvaccinated.highest, 50);
    EXPECT_EQ(average->vaccinated.lowest, 30);
    EXPECT_EQ(average->infected.infected, 80);
    EXPECT_FALSE(average->infected.lowest) << "a run's total is not known from its groups' extremes";
    EXPECT_EQ(average->runsTookOff, 2) << "every run infected at least 30 + 30";
    EXPECT_EQ(average->peakParticles, 14) << "the mean's peak: (6 + 22) / 2 at best";
    EXPECT_EQ(infectedShareText(average->unvaccinated), "40,0 % (30,0 %\xD0" "50,0 %)");
    EXPECT_EQ(infectedCountText(average->unvaccinated), "40 / 100 (30\xD0" "50)");
    EXPECT_EQ(infectedShareText(average->infected), "40,0 %");
    EXPECT_EQ(tookOffText(*average), "2 / 2");
    EXPECT_EQ(averageSummaryLines(*average), "Non vaccin\x8Es infect\x8Es : 40,0 % (30,0 %\xD0" "50,0 %)\n"
                                             "Vaccin\x8Es infect\x8Es : 40,0 % (30,0 %\xD0" "50,0 %)\n"
                                             "Ont d\x8Emarr\x8E : 2 / 2");
    EXPECT_EQ(averageSummaryLines(*run), "");

    // A table row per experiment, in the order given.
    const NumbersTable table = numbersTable({{"moyenne", average}, {"vide", std::nullopt}});
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].size(), table.headings.size());
    EXPECT_EQ(table.rows[0][1], "200");
    EXPECT_EQ(table.rows[0][3], "40,0 % (30,0 %\xD0" "50,0 %)\n40 / 100 (30\xD0" "50)");
    EXPECT_TRUE(table.rows[0][5].starts_with("14 particules\njour ")) << "no contagious count: the particles' peak";
    EXPECT_EQ(table.rows[0][7], "2 / 2");
    EXPECT_EQ(table.rows[1][0], "vide");
    EXPECT_EQ(table.rows[1][2], "");

    // Nobody beyond those infected at day 0.
    auto still = laboratoryOf({{10, 100, 0, [](int, int of) { return of; }, fewParticles}});
    const std::optional<ExperimentNumbers> none = experimentNumbers(still->store, 1);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->runsTookOff, 0);
    EXPECT_EQ(tookOffText(*none), "0 / 1");
    EXPECT_EQ(infectedShareText(none->vaccinated), "\xD1");
}

}  // namespace
