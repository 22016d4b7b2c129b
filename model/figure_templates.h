#pragma once
// The two figure shapes every individual is made of, built once at start-up.

#include "model/basic_types.h"
#include "model/region.h"

namespace zym {

struct FigureTemplates {
    Region body;     // the figure, legs apart
    Region outline;  // the silhouette, a little larger, painted black around the body
};

// The body polygon with its origin at (h, v).
Region buildBodyTemplate(Point origin);
// The outline polygon with its origin at (h, v).
Region buildOutlineTemplate(Point origin);
// Both, with the origin (0, 39) start-up uses.
FigureTemplates buildFigureTemplates();

}  // namespace zym
