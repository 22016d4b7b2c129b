#include "model/text_drawing.h"

namespace zym {

namespace {
// Texts are Pascal strings in the document and the interface: at most 255 bytes.
constexpr size_t kMaxTextBytes = 255;
// The ellipsis in MacRoman.
constexpr char kEllipsis = '\xC9';

// The longest start of text, broken after a blank when one fits, that is no
// wider than width; at least one byte, so that every line takes some text.
size_t lineLength(const Canvas& canvas, std::string_view text, int width)
{
    if (canvas.textWidth(text) <= width) return text.size();
    size_t fits = 1;
    while (fits < text.size() && canvas.textWidth(text.substr(0, fits + 1)) <= width) ++fits;
    const size_t blank = text.substr(0, fits + 1).rfind(' ');
    return blank != std::string_view::npos && blank > 0 ? blank : fits;
}

std::string_view trimmedFront(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

std::string_view trimmedBack(std::string_view text)
{
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}
}  // namespace

std::vector<std::string> wrapText(const Canvas& canvas, std::string_view text, int width, int maxLines)
{
    std::vector<std::string> lines;
    text = trimmedBack(trimmedFront(text));
    while (!text.empty() && int(lines.size()) < maxLines) {
        const size_t n = lineLength(canvas, text, width);
        std::string_view rest = trimmedFront(text.substr(n));
        if (int(lines.size()) + 1 == maxLines && !rest.empty()) {
            // The last line there is room for: as much as fits with the ellipsis.
            std::string cut(trimmedBack(text));
            while (!cut.empty() && canvas.textWidth(cut + kEllipsis) > width) cut.pop_back();
            lines.push_back(std::string(trimmedBack(cut)) + kEllipsis);
            return lines;
        }
        lines.emplace_back(trimmedBack(text.substr(0, n)));
        text = rest;
    }
    return lines;
}

namespace {
// Sets the weight and puts the pen where the text starts; returns the text
// as it is drawn. The style is set before measuring, so that a bold text is
// placed by its bold width.
std::string_view placeText(Canvas& canvas, int x, int y, std::string_view text, int alignment, TextWeight weight)
{
    text = text.substr(0, kMaxTextBytes);
    canvas.setTextBold(weight == TextWeight::Bold);
    switch (alignment) {
    case kAlignLeft:
        canvas.moveTo(x, y);
        break;
    case kAlignRight:
        canvas.moveTo(x - canvas.textWidth(text), y);
        break;
    case kAlignCentre:
        canvas.moveTo(x - canvas.textWidth(text) / 2, y);
        break;
    default:
        break;
    }
    return text;
}
}  // namespace

void drawText(Canvas& canvas, int x, int y, std::string_view text, int alignment, TextWeight weight)
{
    canvas.drawString(placeText(canvas, x, y, text, alignment, weight));
}

void drawTextOutline(Canvas& canvas, int x, int y, std::string_view text, int alignment, TextWeight weight)
{
    canvas.drawStringOutline(placeText(canvas, x, y, text, alignment, weight));
}

}  // namespace zym
