#include "model/text_drawing.h"

namespace zym {

namespace {
// Texts are Pascal strings in the document and the interface: at most 255 bytes.
constexpr size_t kMaxTextBytes = 255;
}  // namespace

void drawText(Canvas& canvas, int x, int y, std::string_view text, int alignment, TextWeight weight)
{
    text = text.substr(0, kMaxTextBytes);
    // The style is set before measuring, so that a bold text is placed by
    // its bold width.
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
    canvas.drawString(text);
}

}  // namespace zym
