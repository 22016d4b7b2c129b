#include "shell/text_drawing.h"

namespace zym {

namespace {
bool boldFlag = false;
// Texts are Pascal strings in the document and the interface: at most 255 bytes.
constexpr size_t kMaxTextBytes = 255;
}  // namespace

void setBoldText(bool bold) { boldFlag = bold; }

bool boldText() { return boldFlag; }

void drawText(Canvas& canvas, int x, int y, std::string_view text, int alignment)
{
    text = text.substr(0, kMaxTextBytes);
    // The style is set before measuring, so that a bold text is placed by
    // its bold width.
    canvas.setTextBold(boldFlag);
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
