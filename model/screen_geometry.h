#pragma once
// The geometry of the laboratory window that drawing and the model share,
// derived once from the bounds of the field (201), curve (202) and gauge
// (203) areas of the first laboratory window.

#include "model/basic_types.h"
#include "model/region.h"

namespace zym {

struct ScreenGeometry {
    Rect curveRect;       // bounds of 202 inset by 2
    int curveLeft = 0;
    int curveTop = 0;
    int curveWidth = 0;   // right - left - 1 of curveRect
    int curveHeight = 0;  // bottom - top - 1 of curveRect
    int gaugeTop = 0;     // top of 203 minus 1
    Rect gaugeRect;       // 203's bounds reduced to a 2-pixel strip along its bottom, right less 2
    Region fieldRegion;   // 201 inset by 8: where particles may fly
    Rect fieldRect;       // 201 inset by 2: the population field
};

ScreenGeometry deriveScreenGeometry(const Rect& fieldBounds, const Rect& curveBounds, const Rect& gaugeBounds);

// Bounds of the field, curve and gauge areas in the interface file's
// laboratory window. The command-line tool runs on this geometry, and a test
// checks that the interface file still places the areas here.
struct LaboratoryLayout {
    static constexpr Rect kFieldBounds{106, 8, 646, 856};
    static constexpr Rect kCurveBounds{106, 864, 646, 996};
    static constexpr Rect kGaugeBounds{106, 1000, 646, 1008};
};

inline ScreenGeometry standardScreenGeometry()
{
    return deriveScreenGeometry(LaboratoryLayout::kFieldBounds, LaboratoryLayout::kCurveBounds,
                                LaboratoryLayout::kGaugeBounds);
}

}  // namespace zym
