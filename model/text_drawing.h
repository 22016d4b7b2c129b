#pragma once
// One line of text drawn at a point with an alignment, as the curve graph and
// the printed report draw their labels.

#include <string>
#include <string_view>
#include <vector>

#include "model/canvas.h"

namespace zym {

enum TextAlignment : int {
    kAlignLeft = 0,    // the text starts at the point
    kAlignRight = 1,   // the text ends at the point
    kAlignCentre = 2,  // the text is centred on the point (half its width, truncated, to the left)
};

// Each text says its own weight, so no caller inherits another's bold.
enum class TextWeight : bool { Plain = false, Bold = true };

// Draws the first 255 bytes of the MacRoman text on baseline y, placed by
// alignment around x; any other alignment draws where the pen stands. The
// text is measured and drawn in the given weight, which stays in force on
// the canvas afterwards. The pen ends after the text.
void drawText(Canvas& canvas, int x, int y, std::string_view text, int alignment,
              TextWeight weight = TextWeight::Plain);

// The one-pixel halo around the text drawText draws with the same arguments
// (Canvas::drawStringOutline); the pen stays where the text starts.
void drawTextOutline(Canvas& canvas, int x, int y, std::string_view text, int alignment,
                     TextWeight weight = TextWeight::Plain);

// The MacRoman text in lines no wider than width in the canvas's current
// size and style, broken at blanks (a word wider than a line is broken where
// it must), in at most maxLines lines: when the text needs more, the last
// line ends with an ellipsis where it is cut. Blanks at a break are dropped.
std::vector<std::string> wrapText(const Canvas& canvas, std::string_view text, int width, int maxLines);

}  // namespace zym
