#pragma once
// The printed page's scale: the laboratory's content, w window pixels wide
// from the field's left edge to the curve's right edge, spans the printable
// width with a little margin (w x 1.026 window pixels across), and the
// printable height follows in proportion.

#include "model/screen_geometry.h"

namespace zym {

// In points, relative to the printable area's origin.
struct PageRect {
    double top = 0, left = 0, bottom = 0, right = 0;
};

// Dots per inch.
struct PageResolution {
    double horizontal = 72, vertical = 72;
};

// The content's width w: the curve's right edge minus the field's left
// edge, held to 0..65535.
int printedContentWidth(const ScreenGeometry& geometry);

// Returns scale = (w x 1.026) / page.right and rescales the page so that its
// right edge is w x 1.026 and its bottom is bottom x scale (top and left
// stay), and the resolution by the same factor. A page with no width gives
// scale 0 and is left as it is.
double scalePageToContent(int contentWidth, PageRect& page, PageResolution& resolution);

}  // namespace zym
