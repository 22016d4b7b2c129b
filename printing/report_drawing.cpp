#include "printing/report_drawing.h"

#include <algorithm>

#include "experiments/experiment_summary.h"
#include "model/text_drawing.h"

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

// MacRoman bytes of the accented letters the report's own texts use.
#define E_ACUTE "\x8E"
#define E_ACUTE_CAPITAL "\x83"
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
    const std::string text = "Commentaire : " + comment;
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
    static const char* const suffixes[4] = {
        "        transmissibilit" E_ACUTE,
        ".25   transmissibilit" E_ACUTE,
        ".5     transmissibilit" E_ACUTE,
        ".75   transmissibilit" E_ACUTE,
    };
    return std::to_string(t / 4) + suffixes[t % 4];
}

void drawReport(Canvas& canvas, const ReportInputs& in)
{
    const InfectiousAgent& agent = in.agent;

    // The agent: its name on a band, its picture, transmissibility and
    // propagation with the distance a particle travels.
    canvas.setTextSize(16);
    canvas.setForeColour(kBlack);
    // Clear of the agent's picture and transmissibility.
    drawHeading(canvas, 26, 35, "AGENT INFECTIEUX", kAlignLeft, 196 - 26 - 6);
    canvas.setTextBold(false);
    canvas.setForeColour(reportBandColour);
    canvas.paintRect(Rect{41, 26, 61, 186});
    canvas.setForeColour(kBlack);
    drawText(canvas, 32, 55, in.agentName, kAlignLeft);
    canvas.drawPicture(kAgentPicture, Rect{45, 196, 103, 253});
    drawText(canvas, 202, 44, transmissibilityText(agent.transmissibility), kAlignLeft);
    drawText(canvas, 250, 92, "propagation", kAlignLeft);
    const int p = agent.propagation;
    canvas.moveTo(205, 99);
    canvas.lineTo(205 + p, 99);
    canvas.setForeColour(reportDarkRed);
    canvas.paintOval(Rect{96, p + 201, 103, p + 208});

    if (in.showContagiousPeriod) {
        canvas.setForeColour(kBlack);
        drawText(canvas, 394, 43, "p" E_ACUTE "riode contagieuse", kAlignLeft);
        canvas.frameRect(Rect{50, 394, 65, 606});
        canvas.setForeColour(reportDarkRed);
        const int s = agent.contagiousStart, l = agent.contagiousLength;
        canvas.paintRect(Rect{51, 395 + s, 64, 395 + s + l});
    }
    if (in.showInfectionProbability) {
        canvas.setForeColour(kBlack);
        drawText(canvas, 550, 91, "probabilit" E_ACUTE " d'infection", kAlignRight);
        canvas.drawPicture(kInfectionProbabilityPicture, Rect{80, 560, 96, 626});
        drawText(canvas, 575, 91, "1/" + std::to_string(agent.infectionDenominator), kAlignLeft);
        drawText(canvas, 625, 91, "1/" + std::to_string(agent.vaccinatedInfectionDenominator), kAlignLeft);
    }

    // The experiment: its title on a band, and how many runs it averages.
    canvas.setForeColour(kBlack);
    drawText(canvas, 930, 35, "EXP" E_ACUTE_CAPITAL "RIENCE", kAlignRight, TextWeight::Bold);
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
        drawText(canvas, 950, 96, "moyenne de " + std::to_string(in.averagedCount) + " exp" E_ACUTE "riences",
                 kAlignRight);

    // The summary, as a caption under the graph, left of the scale bar and
    // above the population line; smaller rather than into the scale bar.
    // An epidemic not introduced by one particle says how it was, at the
    // caption's right end, and the summary keeps clear of it.
    constexpr int kCaptionLeft = 26, kCaptionRight = 860, kCaptionGap = 16;
    int captionRight = kCaptionRight;
    if (in.introduction > 0) {
        const std::string introduction = "Introduction : " + introductionText(in.introduction);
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
    drawText(canvas, 26, 678, "POPULATION", kAlignLeft, TextWeight::Bold);
    canvas.setTextBold(false);
    drawText(canvas, 200, 678, "densit" E_ACUTE " " + std::to_string(in.densityValue * 200), kAlignLeft);
    drawText(canvas, 370, 678, "couverture vaccinale " + std::to_string(in.coverageValue * 5) + "%", kAlignLeft);
    if (in.showMobility) drawText(canvas, 660, 678, "mobilit" E_ACUTE " " + in.mobilityText, kAlignLeft);
    drawText(canvas, 925, 678, std::to_string(in.daysPerColumn) + "00", kAlignCentre);
    canvas.moveTo(875, 653);
    canvas.lineTo(975, 653);

    if (!in.comment.empty()) drawComment(canvas, in.comment, in.pageBottom);
}

}  // namespace zym
