#include "model/canvas.h"

#include <cstdint>
#include <vector>

namespace zym {

namespace {

// The oval inscribed in r, computed from the rule.
Region buildOval(const Rect& r)
{
    const int64_t w = r.width();
    const int64_t t = r.height();
    const int64_t limit = w * w * t * t;

    // Each row of an ellipse holds one span (or none, at the ends of a very
    // flat one); the rows that hold a span are consecutive. Their outline is
    // a staircase whose corners lie on whole coordinates, so no pixel centre
    // falls on it and the polygon rule gives back exactly these spans.
    struct RowSpan {
        int v, left, right;
    };
    std::vector<RowSpan> rows;
    rows.reserve(size_t(t));
    for (int64_t y = 0; y < t; ++y) {
        const int64_t dy = 2 * y + 1 - t;
        const int64_t rest = limit - dy * dy * w * w;
        // The row is symmetric about the middle: find its first pixel from
        // the left, up to the middle column(s).
        int64_t first = -1;
        for (int64_t x = 0; x < (w + 1) / 2; ++x) {
            const int64_t dx = 2 * x + 1 - w;
            if (dx * dx * t * t <= rest) {
                first = x;
                break;
            }
        }
        if (first < 0) continue;
        rows.push_back({r.top + int(y), r.left + int(first), r.right - int(first)});
    }
    if (rows.empty()) return Region();

    std::vector<Point> outline;
    outline.reserve(rows.size() * 4);
    for (const RowSpan& s : rows) {
        outline.push_back({s.right, s.v});
        outline.push_back({s.right, s.v + 1});
    }
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        outline.push_back({it->left, it->v + 1});
        outline.push_back({it->left, it->v});
    }
    return Region::fromPolygon(outline);
}

}  // namespace

Region ovalRegion(const Rect& r)
{
    if (r.empty()) return Region();
    // Particles are drawn and erased by the thousand each day in two sizes:
    // keep the last few shapes at the origin and move a copy into place.
    struct Shape {
        int width = 0, height = 0;
        Region region;
    };
    thread_local Shape shapes[4];
    thread_local unsigned next = 0;
    for (const Shape& s : shapes) {
        if (s.width == r.width() && s.height == r.height()) {
            Region region = s.region;
            region.offset(r.left, r.top);
            return region;
        }
    }
    Shape& s = shapes[next++ % 4];
    s = Shape{r.width(), r.height(), buildOval(Rect{0, 0, r.height(), r.width()})};
    Region region = s.region;
    region.offset(r.left, r.top);
    return region;
}

}  // namespace zym
