#include "model/figure_templates.h"

#include <vector>

namespace zym {

namespace {

Region polygonAt(Point origin, std::initializer_list<Point> points)
{
    // The shapes are drawn with (0, 39) as their origin; move them so the
    // origin lands at the point given.
    std::vector<Point> moved;
    moved.reserve(points.size());
    for (Point p : points) moved.push_back({p.h + origin.h, p.v + origin.v - 39});
    return Region::fromPolygon(moved);
}

}  // namespace

Region buildBodyTemplate(Point origin)
{
    // The gap between the first four points separates the legs.
    return polygonAt(origin, {{0, 39}, {0, 28}, {2, 28}, {2, 39}, {7, 39}, {5, 37}, {6, 14},
                              {2, 12}, {2, 11}, {4, 9}, {4, 5}, {2, 3}, {0, 3}, {-2, 5},
                              {-2, 9}, {0, 11}, {0, 12}, {-4, 14}, {-3, 36}, {-7, 39}});
}

Region buildOutlineTemplate(Point origin)
{
    return polygonAt(origin, {{0, 41}, {8, 41}, {6, 37}, {7, 14}, {4, 13}, {5, 9}, {5, 5}, {3, 3},
                              {-1, 3}, {-3, 5}, {-3, 10}, {-1, 11}, {-1, 12}, {-5, 14}, {-4, 36}, {-7, 41}});
}

FigureTemplates buildFigureTemplates()
{
    return FigureTemplates{buildBodyTemplate({0, 39}), buildOutlineTemplate({0, 39})};
}

}  // namespace zym
