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
#include "experiments/experiment_comparison.h"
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

TEST_F(ComparisonTest, EveryExperimentStartsAtDayZeroOnTheLeftOnTheSameScales)
{
    const std::vector<ComparedCurve> curves = comparedCurves(*lab, 1, {2, 3});
    ASSERT_EQ(curves.size(), 3u);
    RecordingCanvas canvas;
    const ComparisonColumns cols = drawComparison(canvas, lab->store, frame(), curves, 1, 100);
    const int x0 = frame().left + kComparisonScaleRoom;
    EXPECT_EQ(cols.dayZeroX, x0);
    EXPECT_FALSE(cols.scrolls());
    EXPECT_EQ(cols.needed, 90 + 1) << "the longest: the newest run, whose final slot is its own";

    const RgbColour second = comparedColour(0), third = comparedColour(1);
    // Day 0 of every experiment in the same column, nothing of them left of it.
    for (const RgbColour colour : {lighten(curveBaseColour), second, third}) {
        const std::vector<int> xs = columnsOf(canvas, colour);
        ASSERT_FALSE(xs.empty());
        EXPECT_EQ(xs.front(), x0);
    }
    // Each ends at its own last day, the newest run owning its final slot.
    EXPECT_EQ(columnsOf(canvas, lighten(curveBaseColour)).back(), x0 + 59);
    EXPECT_EQ(columnsOf(canvas, second).back(), x0 + 44);
    EXPECT_EQ(columnsOf(canvas, third).back(), x0 + 90);

    // The same share of each one's own population is the same height: 2's
    // unvaccinated half has lost 20 % on day 20, 3's (twice as many) on
    // day 15; either way 40 % of the population is left above the line.
    const int y = frame().top + 40;
    EXPECT_TRUE(covers(canvas, x0 + 20, y, second));
    EXPECT_TRUE(covers(canvas, x0 + 15, y, third));
    EXPECT_FALSE(covers(canvas, x0 + 20, y, third));
    // The shown one's first area ends at 80 % of its 1000 on day 20.
    EXPECT_TRUE(covers(canvas, x0 + 20, frame().top + 80, lighten(curveBaseColour)));
    EXPECT_TRUE(covers(canvas, x0 + 20, frame().top + 81, outlineColour));
    // The vaccinated boundary, only where there are vaccinated: 2's at 40 %
    // from the bottom on day 20; the shown run has none, so no blue.
    EXPECT_TRUE(covers(canvas, x0 + 20, frame().top + 100 - 40, second));
    EXPECT_TRUE(columnsOf(canvas, vaccinatedColour).empty());
}

TEST_F(ComparisonTest, TheHorizontalScaleCoversTheLongest)
{
    // v columns from day 0 to the frame's right.
    const int v = frame().right - (frame().left + kComparisonScaleRoom) + 1;
    const struct {
        int lastDay;
        int scale;
    } cases[] = {{0, 1},         {v - 1, 1},     {v, 2},     {2 * v - 1, 2},
                 {2 * v, 3},     {5 * v - 1, 3}, {5 * v, 4}, {20000, 4}};
    for (const auto& c : cases) {
        ComparedCurve shown{.lastDay = 10}, longest{.lastDay = c.lastDay};
        EXPECT_EQ(fittingComparisonScale(frame(), {shown, longest}), c.scale) << c.lastDay;
    }
    // Past the largest scale the graph scrolls, from day 0 at position 0 to
    // the longest's last day at the right at 100.
    const std::vector<ComparedCurve> curves{{.lastDay = 20000}};
    const ComparisonColumns first = comparisonColumns(frame(), curves, 10, 0);
    const ComparisonColumns last = comparisonColumns(frame(), curves, 10, 100);
    EXPECT_TRUE(last.scrolls());
    EXPECT_EQ(first.x(0), first.dayZeroX);
    EXPECT_EQ(last.x(2000), frame().right);
}

// In the graph view, the curve graph draws the comparison at the view's
// scale and scroll position, and the scroll bar serves when the longest
// does not fit.
TEST(ComparisonInTheGraphView, ScalesAndScrollingApplyToTheComparison)
{
    auto lab = laboratoryOf({{1000, 100, 0, slowly, fewParticles}, {40, 100, 0, slowly, fewParticles}});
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
    const RgbColour other = comparedColour(0);

    const auto dayZeroLabelled = [&] {
        return std::ranges::any_of(canvas.opsOf(CanvasOp::Text), [](const CanvasOp& t) { return t.text == "0 jour"; });
    };
    graph.state.graphScale = 1;
    graph.drawExperimentGraph(0, 0);
    EXPECT_EQ(controls.scrollEnabled.back(), true) << "1000 columns at one day a column";
    EXPECT_EQ(columnsOf(canvas, other).front(), dayZero) << "position 0: day 0 at the left";
    EXPECT_LT(columnsOf(canvas, other).back(), CurveGraph::kGraphRight + 1);
    EXPECT_TRUE(dayZeroLabelled());
    canvas.ops.clear();
    graph.drawExperimentGraph(100, 0);
    EXPECT_EQ(columnsOf(canvas, other).back(), CurveGraph::kGraphRight) << "position 100: the last day at the right";
    EXPECT_FALSE(dayZeroLabelled());

    canvas.ops.clear();
    graph.increaseScale();
    EXPECT_EQ(controls.scrollEnabled.back(), false) << "500 columns at two days a column";
    EXPECT_EQ(columnsOf(canvas, other).front(), dayZero);
    EXPECT_EQ(columnsOf(canvas, other).back(), dayZero + 999 / 2) << "an older run ends the day before its final slot";
    EXPECT_TRUE(dayZeroLabelled());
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
    EXPECT_EQ(curves[1].colour, comparedColour(0));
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
    drawComparison(canvas, lab->store, frame(true), curves, 1, 100);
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
    EXPECT_GE(box.left, frame().left + kComparisonScaleRoom);
    EXPECT_LE(box.right, frame().right + 1);
    EXPECT_GE(box.top, frame().top);
    EXPECT_LE(box.bottom, frame().top + frame().height);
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
    const ComparisonFrame drawn = drawComparisonPage(canvas, lab->store, {curves, 1, 100});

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
    for (const CanvasOp& t : canvas.opsOf(CanvasOp::Text))
        if (t.text.find("classe") != std::string::npos || t.text == curves[2].summary) lowestEntry = std::max(lowestEntry, t.from.v);
    EXPECT_LT(lowestEntry, drawn.top);
    EXPECT_EQ(drawn.top + drawn.height, kComparisonPageGraphBottom);
    EXPECT_GE(drawn.height, 300);
    EXPECT_FALSE(drawn.legendInside);
    EXPECT_NE(text.find("100 jours"), std::string::npos);
}

}  // namespace
