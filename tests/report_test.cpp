/*
 * Checks the printed report's layout by letting drawReport draw into a RecordingCanvas and
 * comparing the recorded texts, rectangles, frame, pictures, dot region and lines with exact
 * positions, sizes, weights and colours. grippeReport gives one fixed set of inputs that each test
 * starts from and changes. textsOf turns the recorded Text ops into DrawnText by start point, and
 * find picks one out by its exact bytes. Several tests subclass RecordingCanvas to measure text
 * wider or in proportion to its size, which makes drawReport shrink, wrap or cut texts. The last
 * tests cover transmissibilityText, scalePageToContent and printedContentWidth.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/screen_geometry.h"
#include "printing/page_scaling.h"
#include "printing/report_drawing.h"
#include "recording_canvas.h"

namespace zym {
namespace {

using testing::CanvasOp;
using testing::RecordingCanvas;

// Every text, the period frame and the first line are expected in this colour.
constexpr RgbColour kBlack{0, 0, 0};

// The expected texts in the first test follow from these values: 6 quarters print as "1.5",
// density 5 as 1000, coverage 14 as 70%, averagedCount 12 as "moyenne de 12", and daysPerColumn 2
// labels the scale bar "200 jours".
ReportInputs grippeReport()
{
    ReportInputs in;
    in.agent.setName("grippe");
    in.agent.transmissibility = 6;
    in.agent.propagation = 40;
    in.agent.contagiousStart = 5;
    in.agent.contagiousLength = 25;
    in.agent.infectionDenominator = 3;
    in.agent.vaccinatedInfectionDenominator = 50;
    in.agentName = "grippe";
    in.experimentTitle = "no.4";
    in.averagedCount = 12;
    in.densityValue = 5;
    in.coverageValue = 14;
    in.mobilityText = "forte";
    // All three flags are on here, so the period bar and frame, the probability picture and texts,
    // and the mobility text are drawn; the flags test turns them off and expects them gone.
    in.showContagiousPeriod = in.showInfectionProbability = in.showMobility = true;
    in.daysPerColumn = 2;
    in.summary = "Infect\x8Es : 412 / 1000 (41,2 %)   \xA5   Pic : 87 particules, jour 112";
    return in;
}

// A text as drawn: where it starts, its size and weight.
struct DrawnText {
    std::string text;
    Point at;
    int size;
    bool bold;
    RgbColour colour;
};

// op.from is the pen before drawString, so it is the left end of the baseline; the pen after
// (op.to) is not kept.
std::vector<DrawnText> textsOf(const RecordingCanvas& canvas)
{
    std::vector<DrawnText> out;
    for (const CanvasOp& op : canvas.opsOf(CanvasOp::Text))
        out.push_back({op.text, op.from, op.textSize, op.bold, op.colour});
    return out;
}

// Returns the first text with exactly these bytes, pointing into texts, or nullptr when none
// matches.
const DrawnText* find(const std::vector<DrawnText>& texts, const std::string& text)
{
    for (const DrawnText& t : texts)
        if (t.text == text) return &t;
    return nullptr;
}

TEST(PrintedReport, EveryBlockInItsPlaceWithItsSizeWeightAndColour)
{
    RecordingCanvas canvas;  // 7 pixels a byte plain, 8 bold
    drawReport(canvas, grippeReport());
    const auto texts = textsOf(canvas);

    struct Expected {
        std::string text;
        Point at;  // left end of the baseline
        int size;
        bool bold;
    };
    // "no.4" is 4 bytes at 8 pixels bold, so its expected start 940 - 32 = 908 puts its right end
    // at 940; the headings and the averaging line are placed the same way, e.g. 25 bytes × 7 = 175
    // before 950.
    const int titleWidth = 4 * 8;
    // Compared in order, so the order in which drawReport draws its texts is part of what is
    // tested; "200 jours" is 9 × 7 = 63 pixels wide and starts 31 before 925, so it is centred
    // there.
    const std::vector<Expected> expected = {
        {"AGENT INFECTIEUX", {26, 35}, 16, true},
        {"grippe", {32, 55}, 16, false},
        {"1.5     transmissibilit\x8E", {202, 44}, 16, false},
        {"propagation", {250, 92}, 16, false},
        {"p\x8Eriode contagieuse", {394, 43}, 16, false},
        {"probabilit\x8E d'infection", {550 - 23 * 7, 91}, 16, false},
        {"1/3", {575, 91}, 16, false},
        {"1/50", {625, 91}, 16, false},
        {"EXP\x83RIENCE", {930 - 10 * 8, 35}, 16, true},
        {"no.4", {940 - titleWidth, 63}, 20, true},
        {"moyenne de 12 exp\x8Eriences", {950 - 25 * 7, 96}, 16, false},
        {"Infect\x8Es : 412 / 1000 (41,2 %)   \xA5   Pic : 87 particules, jour 112", {26, 659}, 11, false},
        {"POPULATION", {26, 678}, 16, true},
        {"densit\x8E 1000", {200, 678}, 16, false},
        {"couverture vaccinale 70%", {370, 678}, 16, false},
        {"mobilit\x8E forte", {660, 678}, 16, false},
        {"200 jours", {925 - 31, 678}, 16, false},
    };
    // Checked first so that the indexed loop below stays within both vectors.
    ASSERT_EQ(texts.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(texts[i].text, expected[i].text);
        EXPECT_EQ(texts[i].at, expected[i].at);
        EXPECT_EQ(texts[i].size, expected[i].size);
        EXPECT_EQ(texts[i].bold, expected[i].bold);
        // The colour recorded is the fore colour in force when the text was drawn.
        EXPECT_EQ(texts[i].colour, kBlack);
    }

    // The bands, the period bar, the pictures, the dot and the lines.
    std::vector<std::pair<Rect, RgbColour>> rects;
    for (const CanvasOp& op : canvas.opsOf(CanvasOp::PaintRect)) rects.push_back({op.rect, op.colour});
    // Rects are top, left, bottom, right, as in the region tests, so the first band spans columns
    // 26..185 on rows 41..60.
    const std::vector<std::pair<Rect, RgbColour>> expectedRects = {
        {Rect{41, 26, 61, 186}, reportBandColour},
        {Rect{51, 400, 64, 425}, reportDarkRed},
        {Rect{45, 800, 70, 960}, reportBandColour},
    };
    EXPECT_EQ(rects, expectedRects);
    const auto frames = canvas.opsOf(CanvasOp::FrameRect);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].rect, (Rect{50, 394, 65, 606}));
    EXPECT_EQ(frames[0].colour, kBlack);
    const auto pictures = canvas.opsOf(CanvasOp::Picture);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].picture, kAgentPicture);
    EXPECT_EQ(pictures[0].rect, (Rect{45, 196, 103, 253}));
    EXPECT_EQ(pictures[1].picture, kInfectionProbabilityPicture);
    EXPECT_EQ(pictures[1].rect, (Rect{80, 560, 96, 626}));
    const auto dots = canvas.opsOf(CanvasOp::PaintRegion);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].region, ovalRegion(Rect{96, 241, 103, 248}));
    EXPECT_EQ(dots[0].colour, reportDarkRed);
    const auto lines = canvas.opsOf(CanvasOp::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].from, (Point{205, 99}));
    EXPECT_EQ(lines[0].to, (Point{245, 99}));
    EXPECT_EQ(lines[0].colour, kBlack);
    EXPECT_EQ(lines[1].from, (Point{875, 653}));
    EXPECT_EQ(lines[1].to, (Point{975, 653}));
}

// A font wider than the one the report was laid out for: the bold heading
// gets smaller rather than run into the agent's picture and transmissibility.
TEST(PrintedReport, TheAgentHeadingStaysClearOfWhatFollowsIt)
{
    // Bold text is 12 pixels a byte at size 16 and scales with the size; plain text keeps the
    // default widths.
    struct WideBoldCanvas : RecordingCanvas {
        int textWidth(std::string_view s) const override
        {
            return bold ? int(s.size()) * 12 * textSize / 16 : RecordingCanvas::textWidth(s);
        }
    };
    WideBoldCanvas canvas;
    drawReport(canvas, grippeReport());
    const auto texts = textsOf(canvas);
    const DrawnText* heading = find(texts, "AGENT INFECTIEUX");
    ASSERT_NE(heading, nullptr);
    EXPECT_LT(heading->size, 16);
    // At size 16 the 16-byte heading would take 192 pixels and end at 218; the check 26 + 12 ×
    // size ≤ 196 holds only for sizes up to 14.
    EXPECT_LE(heading->at.h + 16 * 12 * heading->size / 16, 196) << "the picture starts at 196";
    // The texts after it keep the report's size.
    EXPECT_EQ(find(texts, "grippe")->size, 16);
    EXPECT_EQ(find(texts, "POPULATION")->size, 16);
}

// The summary is a caption under the graph: a long one gets smaller rather
// than run into the scale bar, and the lines after it keep their size.
TEST(PrintedReport, TheSummaryStaysLeftOfTheScaleBar)
{
    ReportInputs in = grippeReport();
    // At size 11 these 200 bytes take 200 × 7 × 11 / 16 = 962 pixels; from 26 the right end stays
    // at or before 860 only for size 9 or less (size 9 gives 787, size 10 gives 875).
    in.summary = std::string(200, 'x');  // 7 pixels a byte at size 16, in proportion below
    struct ProportionalCanvas : RecordingCanvas {
        int textWidth(std::string_view s) const override { return int(s.size()) * 7 * textSize / 16; }
    };
    ProportionalCanvas canvas;
    drawReport(canvas, in);
    const auto texts = textsOf(canvas);
    const DrawnText* summary = find(texts, in.summary);
    ASSERT_NE(summary, nullptr);
    EXPECT_LT(summary->size, 11);
    EXPECT_LE(summary->at.h + 200 * 7 * summary->size / 16, 860) << "the scale bar starts at 875";
    EXPECT_EQ(find(texts, "POPULATION")->size, 16);
}

// A comment longer than the title: the title is its start with an
// ellipsis, and the whole comment follows under the population line, in as
// many lines as the page holds, smaller or cut short on a shorter page.
TEST(PrintedReport, ALongCommentFollowsWholeUnderThePopulationLine)
{
    // 10 pixels a byte at size 16; at size 11 a byte takes 6.875, so the 949 pixels between 26 and
    // 975 hold about 138 bytes and the 214-byte labelled comment needs two lines.
    struct ProportionalCanvas : RecordingCanvas {
        int textWidth(std::string_view s) const override { return int(s.size()) * 10 * textSize / 16; }
    };
    std::string comment = "Couverture 50 %, 20 ex\x8E" "cutions, 5 infect\x8Es";
    while (comment.size() < 200) comment += " puis encore une s\x8Erie";
    // Cut to exactly 200 bytes, so the comment is longer than any single line at these sizes.
    comment.resize(200);
    const struct {
        const char* what;
        int pageBottom;
        int size;  // of the comment's text
        bool whole;
    } cases[] = {
        {"the default page", kLandscapePageBottom, 11, true},
        {"upright", 1400, 11, true},
        {"a page with room for two smaller lines", 708, 10, true},
        {"a page with room for one line", 700, 9, false},
        {"no room", 690, 9, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReportInputs in = grippeReport();
        in.experimentTitle = "Couverture";
        in.comment = comment;
        in.pageBottom = c.pageBottom;
        ProportionalCanvas canvas;
        drawReport(canvas, in);
        const auto texts = textsOf(canvas);
        // The title equals the comment's start, so drawing it with a trailing byte is expected
        // because the comment is longer.
        EXPECT_NE(find(texts, "Couverture\xC9"), nullptr) << "the title says it goes on";
        std::string printed;
        for (const DrawnText& t : texts) {
            // Texts at or above the population baseline 678 belong to the report itself; only
            // those below are comment lines.
            if (t.at.v <= 678) continue;
            EXPECT_LE(t.at.v + 4, c.pageBottom) << t.text;
            EXPECT_LE(t.at.h + int(t.text.size()) * 10 * t.size / 16, 975) << t.text;
            EXPECT_EQ(t.at.h, 26);
            EXPECT_EQ(t.size, c.size);
            // Lines are joined with one space, so a whole comment compares equal only if lines
            // break at spaces and the space at each break is not printed.
            printed += (printed.empty() ? "" : " ") + t.text;
        }
        if (c.whole) EXPECT_EQ(printed, "Commentaire : " + comment);
        else if (c.pageBottom > 690) EXPECT_TRUE(printed.starts_with("Commentaire : Couverture") && printed.ends_with("\xC9")) << printed;
        else EXPECT_EQ(printed, "");
    }
    // Without a comment, nothing under the population line.
    RecordingCanvas plain;
    drawReport(plain, grippeReport());
    for (const DrawnText& t : textsOf(plain)) EXPECT_LE(t.at.v, 678) << t.text;
}

// An epidemic introduced otherwise than by one particle is named at the
// caption's right end, clear of the scale bar; the summary keeps left of it.
TEST(PrintedReport, AnIntroductionByInfectedIndividualsIsNamedBesideTheSummary)
{
    struct ProportionalCanvas : RecordingCanvas {
        int textWidth(std::string_view s) const override { return int(s.size()) * 7 * textSize / 16; }
    };
    const struct {
        int introduction;
        // With introduction 0 no introduction text is drawn at all.
        const char* named;  // none for one particle
        size_t summaryLength;
    } cases[] = {
        {0, nullptr, 60},
        {1, "Introduction : 1 individu infect\x8E", 60},
        {5, "Introduction : 5 individus infect\x8Es", 60},
        {10, "Introduction : 10 individus infect\x8Es", 180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.introduction);
        ReportInputs in = grippeReport();
        in.introduction = c.introduction;
        in.summary = std::string(c.summaryLength, 'x');
        ProportionalCanvas canvas;
        drawReport(canvas, in);
        const auto texts = textsOf(canvas);
        const DrawnText* summary = find(texts, in.summary);
        ASSERT_NE(summary, nullptr);
        // Right end of the summary as the proportional canvas measures it, at the size it was
        // actually drawn.
        const int summaryRight = summary->at.h + int(c.summaryLength) * 7 * summary->size / 16;
        int named = 0;
        for (const DrawnText& t : texts) named += t.text.starts_with("Introduction");
        if (!c.named) {
            EXPECT_EQ(named, 0);
            continue;
        }
        EXPECT_EQ(named, 1);
        const DrawnText* introduction = find(texts, c.named);
        ASSERT_NE(introduction, nullptr);
        EXPECT_EQ(introduction->at.v, summary->at.v);
        EXPECT_LE(introduction->at.h + int(std::string(c.named).size()) * 7 * introduction->size / 16, 860)
            << "the scale bar starts at 875";
        EXPECT_LT(summaryRight, introduction->at.h);
        EXPECT_EQ(find(texts, "POPULATION")->size, 16);
    }
}

TEST(PrintedReport, TransmissibilityInWholeUnitsAndQuarters)
{
    const struct {
        int quarters;
        // The exact number of spaces between the value and the word depends on how the value is
        // written, so each case pins the whole string.
        const char* text;
    } cases[] = {
        {6, "1.5     transmissibilit\x8E"},
        {3, "0.75   transmissibilit\x8E"},
        {8, "2        transmissibilit\x8E"},
        {1, "0.25   transmissibilit\x8E"},
        {0, "0        transmissibilit\x8E"},
    };
    for (const auto& c : cases) EXPECT_EQ(transmissibilityText(c.quarters), c.text) << c.quarters;
}

TEST(PrintedReport, DisplayFlagsAveragingAndTheScaleDecideWhatIsPrinted)
{
    ReportInputs in = grippeReport();
    // With the three flags off, one averaged run and no summary, the period, probability,
    // mobility, averaging and summary texts all disappear, leaving the ten texts below.
    in.showContagiousPeriod = in.showInfectionProbability = in.showMobility = false;
    in.averagedCount = 1;
    in.summary.clear();
    RecordingCanvas canvas;
    drawReport(canvas, in);
    const auto texts = textsOf(canvas);
    std::vector<std::string> drawn;
    for (const DrawnText& t : texts) drawn.push_back(t.text);
    const std::vector<std::string> expected = {
        "AGENT INFECTIEUX", "grippe", "1.5     transmissibilit\x8E", "propagation", "EXP\x83RIENCE", "no.4",
        "POPULATION", "densit\x8E 1000", "couverture vaccinale 70%", "200 jours",
    };
    EXPECT_EQ(drawn, expected);
    EXPECT_TRUE(canvas.opsOf(CanvasOp::FrameRect).empty());
    // Only the agent picture remains, as the probability picture needs its flag.
    EXPECT_EQ(canvas.opsOf(CanvasOp::Picture).size(), 1u);

    // The scale bar names what it measures: the days 100 pixels span.
    for (const auto& [days, label] : {std::pair{1, "100 jours"}, {2, "200 jours"}, {5, "500 jours"}, {10, "1000 jours"}}) {
        in.daysPerColumn = days;
        RecordingCanvas scaled;
        drawReport(scaled, in);
        const auto all = textsOf(scaled);
        const DrawnText* t = find(all, label);
        ASSERT_NE(t, nullptr) << label;
        EXPECT_EQ(t->at.h, 925 - int(std::string(label).size()) * 7 / 2) << label;
    }
    // Density prints as value × 200 and coverage as value × 5 percent: 1 gives 200, 20 gives 100%,
    // 0 gives 0%.
    for (const auto& [density, coverage, densityText, coverageText] :
         {std::tuple{1, 0, "densit\x8E 200", "couverture vaccinale 0%"},
          {5, 20, "densit\x8E 1000", "couverture vaccinale 100%"}}) {
        in.densityValue = density;
        in.coverageValue = coverage;
        RecordingCanvas settings;
        drawReport(settings, in);
        const auto all = textsOf(settings);
        EXPECT_NE(find(all, densityText), nullptr) << densityText;
        EXPECT_NE(find(all, coverageText), nullptr) << coverageText;
    }
}

TEST(PageScaling, TheContentSpansThePrintableWidth)
{
    // Page rects are top, left, bottom, right; with 1000 pixels of content both page dimensions
    // and both resolutions come out doubled.
    PageRect page{0, 0, 720, 513};
    PageResolution resolution{72, 72};
    EXPECT_DOUBLE_EQ(scalePageToContent(1000, page, resolution), 2.0);
    EXPECT_DOUBLE_EQ(page.top, 0);
    EXPECT_DOUBLE_EQ(page.left, 0);
    EXPECT_DOUBLE_EQ(page.bottom, 1440);
    EXPECT_DOUBLE_EQ(page.right, 1026);
    EXPECT_DOUBLE_EQ(resolution.horizontal, 144);
    EXPECT_DOUBLE_EQ(resolution.vertical, 144);

    // A page with no printable width is left alone rather than divided by.
    PageRect empty{0, 0, 720, 0};
    PageResolution same{72, 72};
    // A width of 0 returns 0 and leaves the page and the resolution as they were.
    EXPECT_EQ(scalePageToContent(1000, empty, same), 0);
    EXPECT_DOUBLE_EQ(empty.bottom, 720);
    EXPECT_DOUBLE_EQ(same.horizontal, 72);

    ScreenGeometry geometry;
    geometry.fieldRect = Rect{106, 10, 646, 866};
    geometry.curveRect = Rect{106, 868, 646, 1010};
    // The content spans from the field's left, 10, to the curve's right, 1010, which gives 1000.
    EXPECT_EQ(printedContentWidth(geometry), 1000);
    geometry.curveRect.right = 0;
    // With the curve's right set to 0 the result is expected to be 0, not the negative difference
    // -10.
    EXPECT_EQ(printedContentWidth(geometry), 0);
}

}  // namespace
}  // namespace zym
