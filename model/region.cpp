/*
 * Holds a set of pixels as sorted, disjoint horizontal spans grouped by row. rowStart_ gives each
 * row's first span counted from bounds_.top, and one extra entry closes the last row. Spans are
 * stored without shift_, which row() adds back, so offset() moves a region without touching its
 * spans. inset(), subtract() and clippedTo() work on Rows and rebuild through fromRows(), which
 * normalises, trims and gives a new shape id.
 */
#include "model/region.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

namespace zym {

namespace {

using Span = Region::Span;
using SpanList = std::vector<Span>;

// Sorts and merges overlapping or touching spans; drops empty ones.
void normalise(SpanList& spans)
{
    // Spans with right <= left are either empty or closed up by clamping or narrowing, and they
    // are dropped before merging.
    spans.erase(std::remove_if(spans.begin(), spans.end(), [](const Span& s) { return s.right <= s.left; }),
                spans.end());
    if (spans.size() < 2) return;
    // Once sorted by left edge, a span that starts at or before the running span's end joins it,
    // so touching spans merge as well: {5,8},{1,3},{3,4} becomes {1,4},{5,8}.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
    size_t out = 0;
    for (size_t i = 1; i < spans.size(); ++i) {
        if (spans[i].left <= spans[out].right)
            spans[out].right = std::max(spans[out].right, spans[i].right);
        else
            spans[++out] = spans[i];
    }
    spans.resize(out + 1);
}

SpanList intersectSpans(const SpanList& a, const SpanList& b)
{
    SpanList out;
    size_t i = 0, j = 0;
    // Both lists are sorted, so whichever span ends first can meet nothing further in the other
    // list and is advanced: {0,5},{8,12} with {3,10} gives {3,5},{8,10}.
    while (i < a.size() && j < b.size()) {
        const int l = std::max(a[i].left, b[j].left);
        const int r = std::min(a[i].right, b[j].right);
        if (l < r) out.push_back({l, r});
        if (a[i].right < b[j].right)
            ++i;
        else
            ++j;
    }
    return out;
}

SpanList subtractSpans(const SpanList& a, const SpanList& b)
{
    SpanList out;
    size_t j = 0;
    for (Span s : a) {
        int left = s.left;
        while (j < b.size() && b[j].right <= left) ++j;
        size_t k = j;
        // Each overlapping span of b cuts off the piece before it and moves left past it: {0,10}
        // minus {2,4},{6,12} gives {0,2},{4,6}.
        while (k < b.size() && b[k].left < s.right) {
            if (b[k].left > left) out.push_back({left, b[k].left});
            left = std::max(left, b[k].right);
            ++k;
        }
        if (left < s.right) out.push_back({left, s.right});
    }
    return out;
}

// Smallest integer not below n / d, for d > 0.
int64_t ceilDiv(int64_t n, int64_t d)
{
    // Division truncates toward zero, which is already the ceiling for a negative quotient: 7/2
    // gives 4, and -7/2 gives -3.
    int64_t q = n / d;
    if (n % d != 0 && n > 0) ++q;
    return q;
}

}  // namespace

Region Region::fromRows(int top, Rows rows)
{
    for (auto& r : rows) normalise(r);
    // Empty rows at either end are dropped so the bounds fit the pixels; empty rows in between
    // keep an entry with no spans.
    size_t first = 0;
    while (first < rows.size() && rows[first].empty()) ++first;
    size_t last = rows.size();
    while (last > first && rows[last - 1].empty()) --last;

    Region region;
    if (first == last) return region;
    int left = rows[first].front().left, right = rows[first].back().right;
    region.rowStart_.reserve(last - first + 1);
    for (size_t i = first; i < last; ++i) {
        region.rowStart_.push_back(uint32_t(region.spans_.size()));
        if (!rows[i].empty()) {
            left = std::min(left, rows[i].front().left);
            right = std::max(right, rows[i].back().right);
        }
        region.spans_.insert(region.spans_.end(), rows[i].begin(), rows[i].end());
    }
    region.rowStart_.push_back(uint32_t(region.spans_.size()));
    region.bounds_ = Rect{top + int(first), left, top + int(last), right};
    region.shape_ = newShape();
    // The region counts as rectangular only with exactly one span per row, each as wide as the
    // bounds.
    region.rectangular_ = region.spans_.size() == last - first;
    for (const Span& s : region.spans_)
        if (s.left != left || s.right != right) region.rectangular_ = false;
    return region;
}

Region::Rows Region::toRows(int top, int bottom) const
{
    Rows rows(size_t(std::max(0, bottom - top)));
    for (int v = std::max(top, bounds_.top); v < std::min(bottom, bounds_.bottom); ++v) rows[size_t(v - top)] = row(v);
    return rows;
}

Region Region::fromRect(const Rect& r)
{
    if (r.empty()) return Region();
    Rows rows(size_t(r.height()), SpanList{{r.left, r.right}});
    return fromRows(r.top, std::move(rows));
}

Region Region::fromPolygon(const std::vector<Point>& vertices)
{
    if (vertices.size() < 3) return Region();
    int top = vertices[0].v, bottom = vertices[0].v;
    for (const Point& p : vertices) {
        top = std::min(top, p.v);
        bottom = std::max(bottom, p.v);
    }
    Rows rows(size_t(bottom - top));
    std::vector<int64_t> cuts;
    for (int v = top; v < bottom; ++v) {
        // The row's centre line is y = v + 1/2; it never passes through a vertex.
        cuts.clear();
        for (size_t i = 0; i < vertices.size(); ++i) {
            const Point a = vertices[i];
            const Point b = vertices[(i + 1) % vertices.size()];
            // An edge crosses the row's centre line only when one end has v at most v and the
            // other has v greater, so horizontal edges are skipped.
            if ((a.v <= v) == (b.v <= v)) continue;
            // Crossing x satisfies x - 1/2 = num / den; pixels h < ceil(x - 1/2)
            // have their centre strictly left of the crossing.
            int64_t dy = b.v - a.v;
            // For a square with corners at 0 and 4, the left edge gives ceil(-1/2) = 0 and the
            // right edge gives ceil(7/2) = 4, so each row holds {0,4}, just as fromRect gives.
            int64_t num = 2 * int64_t(a.h) * dy + (2 * int64_t(v) + 1 - 2 * int64_t(a.v)) * (b.h - a.h) - dy;
            int64_t den = 2 * dy;
            if (den < 0) {
                num = -num;
                den = -den;
            }
            cuts.push_back(ceilDiv(num, den));
        }
        std::sort(cuts.begin(), cuts.end());
        SpanList& row = rows[size_t(v - top)];
        // The sorted cuts pair up from the left into inside spans, which is an even-odd fill.
        for (size_t k = 0; k + 1 < cuts.size(); k += 2) row.push_back({int(cuts[k]), int(cuts[k + 1])});
    }
    return fromRows(top, std::move(rows));
}

void Region::offset(int dh, int dv)
{
    if (empty()) return;
    // Rows are counted from bounds_.top, so a move changes only the shift and the bounds, and
    // moved copies keep their shape id.
    shift_ += dh;
    bounds_ = bounds_.offset(dh, dv);
}

void Region::inset(int dh, int dv)
{
    if (empty()) return;
    // A vertical growth reads g spare rows above and below so the shape has room to grow:
    // inset(-2, -2) on a 10 by 10 square reads 14 rows and gives a 14 by 14 square.
    const int margin = std::max(0, -dv);
    const int top = bounds_.top - margin, bottom = bounds_.bottom + margin;
    Rows rows = toRows(top, bottom);
    if (dh != 0) {
        for (SpanList& row : rows) {
            // A negative dh widens each span on both sides and a positive dh narrows it;
            // normalise() then merges spans that now overlap and drops those that closed up.
            for (Span& s : row) {
                s.left += dh;
                s.right -= dh;
            }
            normalise(row);
        }
    }
    if (dv < 0) {
        const int g = -dv;
        Rows grown(rows.size());
        // When growing, each row becomes the union of the rows within g of it, and fromRows()
        // sorts and merges the collected spans.
        for (size_t v = 0; v < rows.size(); ++v) {
            const size_t from = v >= size_t(g) ? v - size_t(g) : 0;
            const size_t to = std::min(rows.size() - 1, v + size_t(g));
            for (size_t k = from; k <= to; ++k) grown[v].insert(grown[v].end(), rows[k].begin(), rows[k].end());
        }
        rows = std::move(grown);
    } else if (dv > 0) {
        Rows shrunk(rows.size());
        for (size_t v = 0; v < rows.size(); ++v) {
            // When shrinking, a row keeps only what every row within dv of it holds, and rows
            // closer than dv to either end of the box stay empty.
            if (v < size_t(dv) || v + size_t(dv) >= rows.size()) continue;  // neighbourhood leaves the box
            SpanList acc = rows[v - size_t(dv)];
            for (size_t k = v - size_t(dv) + 1; k <= v + size_t(dv) && !acc.empty(); ++k)
                acc = intersectSpans(acc, rows[k]);
            shrunk[v] = std::move(acc);
        }
        rows = std::move(shrunk);
    }
    *this = fromRows(top, std::move(rows));
}

void Region::subtract(const Region& other)
{
    // Only rows shared by both regions are recomputed, and fromRows() then trims any end rows the
    // subtraction emptied.
    if (empty() || other.empty()) return;
    const Rect& o = other.bounds_;
    if (o.top >= bounds_.bottom || o.bottom <= bounds_.top || o.left >= bounds_.right || o.right <= bounds_.left)
        return;
    Rows rows = toRows(bounds_.top, bounds_.bottom);
    for (int v = std::max(bounds_.top, o.top); v < std::min(bounds_.bottom, o.bottom); ++v) {
        SpanList& row = rows[size_t(v - bounds_.top)];
        row = subtractSpans(row, other.row(v));
    }
    *this = fromRows(bounds_.top, std::move(rows));
}

Region Region::clippedTo(const Rect& r) const
{
    // A region already inside r is returned as it is, shape id included. Otherwise the spans are
    // clamped, and those left with no width are dropped by normalise().
    if (bounds_.top >= r.top && bounds_.bottom <= r.bottom && bounds_.left >= r.left && bounds_.right <= r.right)
        return *this;
    const int top = std::max(r.top, bounds_.top), bottom = std::min(r.bottom, bounds_.bottom);
    if (empty() || top >= bottom) return Region();
    Rows rows = toRows(top, bottom);
    for (SpanList& row : rows)
        for (Span& s : row) {
            s.left = std::max(s.left, r.left);
            s.right = std::min(s.right, r.right);
        }
    return fromRows(top, std::move(rows));
}

bool Region::spansMeet(const Rect& r) const
{
    const int top = std::max(r.top, bounds_.top), bottom = std::min(r.bottom, bounds_.bottom);
    const int left = std::max(r.left, bounds_.left), right = std::min(r.right, bounds_.right);
    for (int v = top; v < bottom; ++v) {
        const size_t row = size_t(v - bounds_.top);
        for (uint32_t s = rowStart_[row], e = rowStart_[row + 1]; s < e; ++s) {
            // Spans within a row are sorted, so the first one starting at or past the rectangle's
            // right side ends the search in that row.
            if (spans_[s].left + shift_ >= right) break;
            if (spans_[s].right + shift_ > left) return true;
        }
    }
    return false;
}

uint64_t Region::newShape()
{
    // Ids count up from 1, so 0 never names a shape.
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

bool Region::sameShapeAs(const Region& other) const
{
    // Equal non-zero ids mean one region that was copied and moved; otherwise the regions are
    // compared by size, row layout and spans.
    if (shape_ != 0 && shape_ == other.shape_) return true;
    if (bounds_.width() != other.bounds_.width() || bounds_.height() != other.bounds_.height() ||
        spans_.size() != other.spans_.size() || rowStart_ != other.rowStart_)
        return false;
    // Horizontal positions relative to each region's left edge.
    const int mine = shift_ - bounds_.left, theirs = other.shift_ - other.bounds_.left;
    // Copies of one region, each moved, store the same spans: compare them whole.
    if (mine == theirs)
        return spans_.empty() || std::memcmp(spans_.data(), other.spans_.data(), spans_.size() * sizeof(Span)) == 0;
    for (size_t k = 0; k < spans_.size(); ++k)
        if (spans_[k].left + mine != other.spans_[k].left + theirs || spans_[k].right + mine != other.spans_[k].right + theirs)
            return false;
    return true;
}

void Region::clear()
{
    bounds_ = Rect{};
    rowStart_.clear();
    spans_.clear();
    rectangular_ = false;
    shift_ = 0;
    shape_ = 0;
}

bool Region::toRowMasks(int top, int left, uint64_t* masks, int count) const
{
    for (int y = 0; y < count; ++y) masks[y] = 0;
    bool inside = true;
    forEachSpan([&](int v, Span s) {
        if (v < top || v >= top + count) return;
        // Bit k of masks[y] is column left + k on row top + y. A span outside the 64 columns makes
        // the result false, but the other spans are still written.
        if (s.left < left || s.right > left + 64) {
            inside = false;
            return;
        }
        const int width = s.right - s.left;
        // A full run of 64 is set directly, since shifting a 64-bit 1 by 64 is undefined. A span
        // {left+3, left+6} gives 0b111 << 3 = 0x38.
        const uint64_t run = width == 64 ? ~uint64_t(0) : (uint64_t(1) << width) - 1;
        masks[v - top] |= run << (s.left - left);
    });
    return inside;
}

void Region::assignRowMasks(int top, int left, const uint64_t* masks, int count)
{
    int first = 0, last = count;
    while (first < last && masks[first] == 0) ++first;
    while (last > first && masks[last - 1] == 0) --last;
    clear();
    if (first == last) return;
    // The spans are written to a scratch list that can hold any row's (at
    // most 32 runs in 64 bits), then copied in one piece.
    thread_local std::vector<Span> scratch;
    if (scratch.size() < size_t(last - first) * 32) scratch.resize(size_t(last - first) * 32);
    Span* const start = scratch.data();
    Span* out = start;
    rowStart_.resize(size_t(last - first + 1));
    uint64_t any = 0;
    bool sameRows = true;
    for (int y = first; y < last; ++y) {
        rowStart_[size_t(y - first)] = uint32_t(out - start);
        uint64_t m = masks[y];
        any |= m;
        sameRows &= m == masks[first];
        while (m) {
            // Adding the lowest set bit carries through the lowest run and
            // sets the bit just past it (none when the run reaches bit 63).
            const uint64_t past = m + (m & (~m + 1));
            *out++ = {left + __builtin_ctzll(m), left + (past ? __builtin_ctzll(past) : 64)};
            // Keeping only the bits at or above past clears the run just written. For m = 0x76,
            // the first pass gives {left+1, left+3} and leaves 0x70, and the second gives {left+4,
            // left+7} and leaves 0.
            m &= past;
        }
    }
    rowStart_.back() = uint32_t(out - start);
    spans_.assign(start, out);
    // The horizontal bounds are the lowest and highest bits set in any row, so 0x76 gives columns
    // left + 1 to left + 7.
    bounds_ = Rect{top + first, left + __builtin_ctzll(any), top + last, left + 64 - __builtin_clzll(any)};
    // One span a row, all alike: the same single run on every row.
    rectangular_ = sameRows && spans_.size() == size_t(last - first);
    shape_ = newShape();
}

long Region::area() const
{
    long n = 0;
    for (const Span& s : spans_) n += s.right - s.left;
    return n;
}

std::vector<Region::Span> Region::row(int v) const
{
    if (v < bounds_.top || v >= bounds_.bottom) return {};
    const size_t r = size_t(v - bounds_.top);
    // The row is copied out with the shift applied, giving absolute positions.
    SpanList out(spans_.begin() + rowStart_[r], spans_.begin() + rowStart_[r + 1]);
    for (Span& s : out) {
        s.left += shift_;
        s.right += shift_;
    }
    return out;
}

}  // namespace zym
