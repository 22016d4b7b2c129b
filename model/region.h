#pragma once
// A set of pixels in window coordinates, kept as sorted spans per row with a
// bounding box. Pixel (h, v) is the unit square whose top-left corner is
// (h, v). Every operation is exact integer arithmetic, so a region is the
// same pixel set on every machine.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/basic_types.h"

namespace zym {

class Region {
public:
    // A horizontal run of pixels left <= h < right on one row.
    struct Span {
        int left;
        int right;
        friend bool operator==(const Span&, const Span&) = default;
    };

    Region() = default;  // empty

    // The pixels left <= h < right, top <= v < bottom.
    static Region fromRect(const Rect& r);
    // The pixels whose centre lies inside the closed polygon by the even-odd
    // rule; a centre exactly on an edge is inside when the polygon lies to
    // the right of it.
    static Region fromPolygon(const std::vector<Point>& vertices);

    bool empty() const { return spans_.empty(); }
    // Whether the region is its bounds, and not empty.
    bool isRectangle() const { return rectangular_ && !empty(); }
    // Makes the region empty and keeps its storage, so that assigning a
    // region of a similar size afterwards allocates nothing.
    void clear();
    // Smallest rectangle holding every pixel; all zero when empty.
    const Rect& bounds() const { return bounds_; }

    // Moves the region by dh horizontally and dv vertically.
    void offset(int dh, int dv);
    // Shrinks by dh horizontally and dv vertically (negative values grow):
    // growing by d adds every pixel within d of a pixel of the region;
    // shrinking keeps the pixels whose whole neighbourhood lies inside.
    void inset(int dh, int dv);
    // Removes the pixels of other.
    void subtract(const Region& other);
    // The pixels that also lie inside r.
    Region clippedTo(const Rect& r) const;

    bool contains(Point p) const
    {
        if (p.v < bounds_.top || p.v >= bounds_.bottom || p.h < bounds_.left || p.h >= bounds_.right)
            return false;
        const size_t row = size_t(p.v - bounds_.top);
        const int h = p.h - shift_;
        for (uint32_t s = rowStart_[row], e = rowStart_[row + 1]; s < e; ++s) {
            if (h < spans_[s].left) return false;
            if (h < spans_[s].right) return true;
        }
        return false;
    }
    // Whether the rectangle and the region share at least one pixel.
    bool intersects(const Rect& r) const
    {
        const bool boxesMeet = std::max(r.top, bounds_.top) < std::min(r.bottom, bounds_.bottom) &&
                               std::max(r.left, bounds_.left) < std::min(r.right, bounds_.right);
        if (!boxesMeet) return false;
        return rectangular_ || spansMeet(r);
    }

    // The region as bit masks over the 64 columns left..left+63: bit b of
    // masks[y] is pixel (left + b, top + y), for count rows. Returns false,
    // leaving masks unspecified, when a pixel lies outside those columns
    // (rows outside top..top+count-1 are not looked at).
    bool toRowMasks(int top, int left, uint64_t* masks, int count) const;
    // Makes the region the pixel set of masks laid out as toRowMasks reads
    // them, in the same canonical form every other operation gives.
    void assignRowMasks(int top, int left, const uint64_t* masks, int count);

    // Whether the two regions are the same pixels up to a move.
    bool sameShapeAs(const Region& other) const;

    // Number of pixels, for tests and drawing.
    long area() const;
    // Spans of row v (empty when the row holds no pixel).
    std::vector<Span> row(int v) const;
    // Calls f(v, span) for every span, top to bottom, left to right.
    template <class F>
    void forEachSpan(F&& f) const
    {
        for (int v = bounds_.top; v < bounds_.bottom; ++v) {
            const size_t row = size_t(v - bounds_.top);
            for (uint32_t s = rowStart_[row], e = rowStart_[row + 1]; s < e; ++s)
                f(v, Span{spans_[s].left + shift_, spans_[s].right + shift_});
        }
    }

    friend bool operator==(const Region& a, const Region& b)
    {
        if (!(a.rectangular_ == b.rectangular_ && a.bounds_ == b.bounds_ && a.rowStart_ == b.rowStart_ && a.spans_.size() == b.spans_.size())) return false;
        for (size_t k = 0; k < a.spans_.size(); ++k)
            if (a.spans_[k].left + a.shift_ != b.spans_[k].left + b.shift_ ||
                a.spans_[k].right + a.shift_ != b.spans_[k].right + b.shift_)
                return false;
        return true;
    }

private:
    using Rows = std::vector<std::vector<Span>>;
    // Builds the canonical form from rows starting at row top.
    static Region fromRows(int top, Rows rows);
    Rows toRows(int top, int bottom) const;
    // Whether a span meets the rectangle, which meets the bounds.
    bool spansMeet(const Rect& r) const;

    Rect bounds_{};
    std::vector<uint32_t> rowStart_;  // bounds_.height() + 1 entries
    std::vector<Span> spans_;         // horizontal positions less shift_
    bool rectangular_ = false;        // one span per row, all alike: the region is its bounds
    int shift_ = 0;                   // horizontal offset not yet applied to the spans, so moving is cheap
    // Copies of one region share it, moved or not, so sameShapeAs answers
    // them at once (every still figure's contact region is a copy of one);
    // each region made or changed otherwise gets a new one. 0: none.
    uint64_t shape_ = 0;
    static uint64_t newShape();
};

}  // namespace zym
