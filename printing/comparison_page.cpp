/*
 * Lays the comparison handout out from top to bottom: a one-line bold title, then for each curve
 * its swatch beside a wrapped bold name and two wrapped text blocks, with y advancing by the line
 * heights. The graph's frame fills the space between the last entry and the numbers' table, which
 * ends at kComparisonPageGraphBottom, and two fixed caption lines close the page. wrappedText
 * breaks text at spaces to a pixel width and ends cut text with an ellipsis.
 */
#include "printing/comparison_page.h"

#include <algorithm>

#include "model/text_drawing.h"
#include "model/ui_text.h"

namespace zym {

namespace {

constexpr RgbColour kBlack{0, 0, 0};
constexpr int kLeft = 26;
constexpr int kRight = 986;
constexpr int kTextLeft = 58;  // right of the swatches
constexpr char kEllipsis = '\xC9';

}  // namespace

std::vector<std::string> wrappedText(const Canvas& c, const std::string& text, int room, int most)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size() && int(lines.size()) < most) {
        while (at < text.size() && text[at] == ' ') ++at;
        // A text holding only spaces from here on yields no further line.
        if (at >= text.size()) break;
        // The longest run of whole words that fits, else as many bytes as fit.
        size_t end = at, fits = at;
        // Extends the line word by word while the text from at to the next space still fits; fits
        // keeps the last end that did.
        while (end < text.size()) {
            size_t next = text.find(' ', end + 1);
            if (next == std::string::npos) next = text.size();
            if (c.textWidth(text.substr(at, next - at)) > room) break;
            fits = end = next;
        }
        // No whole word fits: the first word is cut after the most bytes that fit, at least one,
        // so the loop always advances.
        if (fits == at) {
            while (fits < text.size() && c.textWidth(text.substr(at, fits + 1 - at)) <= room) ++fits;
            fits = std::max(fits, at + 1);
        }
        lines.push_back(text.substr(at, fits - at));
        at = fits;
    }
    while (at < text.size() && text[at] == ' ') ++at;
    // Text left after most lines marks the last line as cut: it loses bytes until the ellipsis
    // fits after it. With most 1 and two words too wide together, the first word is kept and
    // followed by the ellipsis.
    if (at < text.size() && !lines.empty()) {
        std::string& last = lines.back();
        while (!last.empty() && c.textWidth(last + kEllipsis) > room) last.pop_back();
        last += kEllipsis;
    }
    return lines;
}

ComparisonFrame drawComparisonPage(Canvas& c, const ExperimentStore& store, const ComparisonPage& page)
{
    c.setForeColour(kBlack);
    c.setTextSize(16);
    const std::string title = page.title.empty() ? uiText("ComparisonPage", "COMPARAISON D'EXPÉRIENCES") : page.title;
    // The title takes one line, shortened with an ellipsis when too wide.
    for (const std::string& line : wrappedText(c, title, kRight - kLeft, 1))
        drawText(c, kLeft, 30, line, kAlignLeft, TextWeight::Bold);

    // One entry an experiment: its name (the whole comment) in bold, then
    // what it was and who it infected.
    int y = 40;
    for (const ComparedCurve& curve : page.curves) {
        drawComparisonSwatch(c, Rect{y + 4, kLeft, y + 4 + 11, kLeft + 24}, curve);
        c.setForeColour(kBlack);
        c.setTextSize(12);
        c.setTextBold(true);
        const std::string name = curve.name.empty() ? uiText("ComparisonPage", "(sans nom)") : curve.name;
        for (const std::string& line : wrappedText(c, name, kRight - kTextLeft, 3)) {
            y += 14;
            drawText(c, kTextLeft, y, line, kAlignLeft, TextWeight::Bold);
        }
        c.setTextBold(false);
        c.setTextSize(11);
        for (const std::string* text : {&curve.details, &curve.summary})
            for (const std::string& line : wrappedText(c, *text, kRight - kTextLeft, 2)) {
                y += 13;
                drawText(c, kTextLeft, y, line, kAlignLeft);
            }
        y += 7;
    }

    // The graph below the entries, down to the line above the captions.
    ComparisonFrame frame;
    // The numbers' table between the graph and the captions.
    const int tableTop = kComparisonPageGraphBottom - comparisonTableHeight(int(page.curves.size()));
    // The graph starts 6 below the entries, but never lower than 104 above the table, so it is
    // always at least 100 pixels high even when the entries reach further down.
    frame.top = std::min(y + 6, tableTop - 4 - 100);
    frame.height = tableTop - 4 - frame.top;
    frame.left = 22;
    frame.right = kRight;
    frame.eraseTop = frame.top;
    frame.eraseBottom = kComparisonPageGraphBottom + 1;
    frame.legendInside = false;
    drawComparison(c, store, frame, page.curves);
    drawComparisonTable(c, tableTop, kLeft, kRight, page.curves);

    // What the axes measure.
    c.setForeColour(kBlack);
    c.setTextSize(11);
    c.setTextBold(false);
    drawText(c, kLeft, 660,
             uiText("ComparisonPage", "À gauche, en part de la population de chaque expérience : les jamais "
                                      "infectés (traits épais) et les contagieux ce jour-là (pointillés) ; à droite : "
                                      "les particules en vol (traits fins)."),
             kAlignLeft);
    drawText(c, kLeft, kComparisonPageBottomLine,
             uiText("ComparisonPage", "Horizontalement : les jours depuis le début de chaque épidémie."), kAlignLeft);
    return frame;
}

}  // namespace zym
