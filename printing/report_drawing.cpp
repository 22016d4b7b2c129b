#include "printing/report_drawing.h"

#include <algorithm>

#include "experiments/experiment_summary.h"
#include "model/text_drawing.h"
#include "model/ui_text.h"

namespace zym {

namespace {

constexpr RgbColour kBlack{0, 0, 0};

// A bold heading at the report's text size, smaller when that would run
// into what follows it on the line.
void drawHeading(Canvas& canvas, int x, int y, std::string_view text, int alignment, int room)
{
    int size = 16;
    canvas.setTextBold(true);
    for (canvas.setTextSize(size); size > 9 && canvas.textWidth(text) > room; canvas.setTextSize(--size)) {}
    drawText(canvas, x, y, text, alignment, TextWeight::Bold);
    canvas.setTextSize(16);
}

// "…" in MacRoman.
#define E_ELLIPSIS "\xC9"

// The comment under the population line, in the largest of these sizes
// that prints it whole on the page, else the smallest, cut with an ellipsis.
constexpr int kCommentSizes[] = {11, 10, 9};
constexpr int kCommentLeft = 26, kCommentRight = 975;
constexpr int kPopulationBaseline = 678;
// Below a baseline: the descent of the report's texts.
constexpr int kDescent = 4;

void drawComment(Canvas& canvas, const std::string& comment, int pageBottom)
{
    const std::string text = withArguments(uiText("Report", "Commentaire : %1"), {comment});
    std::vector<std::string> lines;
    int size = 0;
    for (int s : kCommentSizes) {
        size = s;
        canvas.setTextSize(size);
        const int first = kPopulationBaseline + kDescent + size;
        const int room = pageBottom - kDescent < first ? 0 : (pageBottom - kDescent - first) / (size + 2) + 1;
        lines = wrapText(canvas, text, kCommentRight - kCommentLeft, room);
        if (!lines.empty() && lines.back().back() != E_ELLIPSIS[0]) break;
    }
    const int first = kPopulationBaseline + kDescent + size;
    for (size_t i = 0; i < lines.size(); ++i)
        drawText(canvas, kCommentLeft, first + int(i) * (size + 2), lines[i], kAlignLeft);
    canvas.setTextSize(16);
}

}  // namespace

std::string transmissibilityText(int transmissibility)
{
    // A negative value never comes from the editor; read it as 0 rather than
    // print a minus sign with a wrong suffix.
    const int t = std::max(transmissibility, 0);
    // The number padded so that the word starts at the same place whatever
    // the quarter.
    static const char* const quarters[4] = {"       ", ".25  ", ".5    ", ".75  "};
    return withArguments(uiText("Report", "%1 transmissibilité"), {std::to_string(t / 4) + quarters[t % 4]});
}

std::string mobilityWord(std::string_view item)
{
    const std::string pattern = uiText("Report", "mobilité %1");
    const size_t at = pattern.find("%1");
    if (at == std::string::npos) return std::string(item);
    const std::string_view before = std::string_view(pattern).substr(0, at);
    const std::string_view after = std::string_view(pattern).substr(at + 2);
    if (item.size() <= before.size() + after.size() || !item.starts_with(before) || !item.ends_with(after))
        return std::string(item);
    return std::string(item.substr(before.size(), item.size() - before.size() - after.size()));
}

void drawReport(Canvas& canvas, const ReportInputs& in)
{
    const InfectiousAgent& agent = in.agent;

    // The agent: its name on a band, its picture, transmissibility and
    // propagation with the distance a particle travels.
    canvas.setTextSize(16);
    canvas.setForeColour(kBlack);
    // Clear of the agent's picture and transmissibility.
    drawHeading(canvas, 26, 35, uiText("Report", "AGENT INFECTIEUX"), kAlignLeft, 196 - 26 - 6);
    canvas.setTextBold(false);
    canvas.setForeColour(reportBandColour);
    canvas.paintRect(Rect{41, 26, 61, 186});
    canvas.setForeColour(kBlack);
    drawText(canvas, 32, 55, in.agentName, kAlignLeft);
    canvas.drawPicture(kAgentPicture, Rect{45, 196, 103, 253});
    drawText(canvas, 202, 44, transmissibilityText(agent.transmissibility), kAlignLeft);
    drawText(canvas, 250, 92, uiText("Report", "propagation"), kAlignLeft);
    const int p = agent.propagation;
    canvas.moveTo(205, 99);
    canvas.lineTo(205 + p, 99);
    canvas.setForeColour(reportDarkRed);
    canvas.paintOval(Rect{96, p + 201, 103, p + 208});

    if (in.showContagiousPeriod) {
        canvas.setForeColour(kBlack);
        drawText(canvas, 394, 43, uiText("Report", "période contagieuse"), kAlignLeft);
        canvas.frameRect(Rect{50, 394, 65, 606});
        canvas.setForeColour(reportDarkRed);
        const int s = agent.contagiousStart, l = agent.contagiousLength;
        canvas.paintRect(Rect{51, 395 + s, 64, 395 + s + l});
    }
    if (in.showInfectionProbability) {
        canvas.setForeColour(kBlack);
        drawText(canvas, 550, 91, uiText("Report", "probabilité d'infection"), kAlignRight);
        canvas.drawPicture(kInfectionProbabilityPicture, Rect{80, 560, 96, 626});
        drawText(canvas, 575, 91, "1/" + std::to_string(agent.infectionDenominator), kAlignLeft);
        drawText(canvas, 625, 91, "1/" + std::to_string(agent.vaccinatedInfectionDenominator), kAlignLeft);
    }

    // The experiment: its title on a band, and how many runs it averages.
    canvas.setForeColour(kBlack);
    drawText(canvas, 930, 35, uiText("Report", "EXPÉRIENCE"), kAlignRight, TextWeight::Bold);
    canvas.setForeColour(reportBandColour);
    canvas.paintRect(Rect{45, 800, 70, 960});
    canvas.setForeColour(kBlack);
    canvas.setTextSize(20);
    // A title that is only the start of the comment says so; the comment
    // follows in full at the bottom of the page.
    const std::string title = in.comment.empty() ? in.experimentTitle : in.experimentTitle + E_ELLIPSIS;
    drawText(canvas, 940, 63, title, kAlignRight, TextWeight::Bold);
    canvas.setTextSize(16);
    canvas.setTextBold(false);
    if (in.averagedCount > 1)
        drawText(canvas, 950, 96,
                 withArguments(uiText("Report", "moyenne de %1 expériences"), {std::to_string(in.averagedCount)}),
                 kAlignRight);

    // The summary, as a caption under the graph, left of the scale bar and
    // above the population line; smaller rather than into the scale bar.
    // An epidemic not introduced by one particle says how it was, at the
    // caption's right end, and the summary keeps clear of it.
    constexpr int kCaptionLeft = 26, kCaptionRight = 860, kCaptionGap = 16;
    int captionRight = kCaptionRight;
    if (in.introduction > 0) {
        const std::string introduction =
            withArguments(uiText("Report", "Introduction : %1"), {introductionText(in.introduction)});
        canvas.setTextSize(11);
        drawText(canvas, kCaptionRight, 659, introduction, kAlignRight);
        captionRight -= canvas.textWidth(introduction) + kCaptionGap;
        canvas.setTextSize(16);
    }
    if (!in.summary.empty()) {
        int size = 11;
        for (canvas.setTextSize(size); size > 8 && canvas.textWidth(in.summary) > captionRight - kCaptionLeft;)
            canvas.setTextSize(--size);
        drawText(canvas, kCaptionLeft, 659, in.summary, kAlignLeft);
        canvas.setTextSize(16);
    }

    // The population, and the scale bar: the days 100 pixels of the graph span.
    drawText(canvas, 26, 678, uiText("Report", "POPULATION"), kAlignLeft, TextWeight::Bold);
    canvas.setTextBold(false);
    drawText(canvas, 200, 678, withArguments(uiText("Report", "densité %1"), {std::to_string(in.densityValue * 200)}),
             kAlignLeft);
    drawText(canvas, 370, 678,
             withArguments(uiText("Report", "couverture vaccinale %1%"), {std::to_string(in.coverageValue * 5)}),
             kAlignLeft);
    if (in.showMobility)
        drawText(canvas, 660, 678, withArguments(uiText("Report", "mobilité %1"), {in.mobilityText}), kAlignLeft);
    drawText(canvas, 925, 678, withArguments(uiText("Report", "%1 jours"), {std::to_string(in.daysPerColumn) + "00"}),
             kAlignCentre);
    canvas.moveTo(875, 653);
    canvas.lineTo(975, 653);

    if (!in.comment.empty()) drawComment(canvas, in.comment, in.pageBottom);
}

}  // namespace zym
