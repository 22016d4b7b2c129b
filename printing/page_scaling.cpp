#include "printing/page_scaling.h"

#include <algorithm>

namespace zym {

int printedContentWidth(const ScreenGeometry& geometry)
{
    return std::clamp(geometry.curveRect.right - geometry.fieldRect.left, 0, 65535);
}

double scalePageToContent(int contentWidth, PageRect& page, PageResolution& resolution)
{
    // A division by a zero or negative width would give an infinite or
    // mirrored page; such a page format is refused by the caller.
    if (!(page.right > 0)) return 0;
    const double width = contentWidth * 1.026;
    const double scale = width / page.right;
    page.right = width;
    page.bottom *= scale;
    resolution.horizontal *= scale;
    resolution.vertical *= scale;
    return scale;
}

}  // namespace zym
