/*
 * Turns the three area bounds into the shared drawing geometry: the curve's inner rectangle and
 * pixel extent, a strip at the gauge's bottom, and the field's particle region with its wider
 * population rectangle.
 */
#include "model/screen_geometry.h"

namespace zym {

ScreenGeometry deriveScreenGeometry(const Rect& fieldBounds, const Rect& curveBounds, const Rect& gaugeBounds)
{
    ScreenGeometry g;
    g.curveRect = curveBounds.inset(2);
    g.curveLeft = g.curveRect.left;
    g.curveTop = g.curveRect.top;
    g.curveWidth = g.curveRect.right - g.curveRect.left - 1;
    g.curveHeight = g.curveRect.bottom - g.curveRect.top - 1;

    g.gaugeTop = gaugeBounds.top - 1;
    g.gaugeRect = gaugeBounds;
    // The gauge rectangle keeps its left and bottom; only its top and right move in.
    g.gaugeRect.top = gaugeBounds.bottom - 2;
    g.gaugeRect.right = gaugeBounds.right - 2;

    const Rect r = fieldBounds.inset(8);
    g.fieldRegion = Region::fromRect(r);
    g.fieldRect = r.inset(-6);
    return g;
}

}  // namespace zym
