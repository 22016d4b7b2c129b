#pragma once
// Plain value types shared by the whole core: window points, rectangles,
// value ranges, colours and the rounding rule.

#include <cmath>
#include <cstdint>

namespace zym {

// A point in window coordinates: h grows to the right, v grows downwards.
struct Point {
    int h = 0;
    int v = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle given as top, left, bottom, right; right and bottom are
// exclusive: it holds the pixels left <= h < right, top <= v < bottom.
struct Rect {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    // Moved inwards by d on every side (outwards for a negative d).
    Rect inset(int d) const { return Rect{top + d, left + d, bottom - d, right - d}; }
    Rect offset(int dh, int dv) const { return Rect{top + dv, left + dh, bottom + dv, right + dh}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The values a setting or a parameter can hold, both ends included.
struct ValueRange {
    int lo = 0;
    int hi = 0;
    constexpr bool holds(long v) const { return v >= lo && v <= hi; }
};

// Three 16-bit components, red, green, blue.
struct RgbColour {
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
    friend bool operator==(const RgbColour&, const RgbColour&) = default;
};

// Colour levels 0..31 become components by multiplying each by 2114.
constexpr RgbColour levelColour(int r, int g, int b)
{
    return RgbColour{uint16_t(r * 2114), uint16_t(g * 2114), uint16_t(b * 2114)};
}

// Nearest integer, halves away from zero. Exact: truncation and the
// difference v - trunc(v) are both exact in double arithmetic. Values beyond
// the 64-bit range (only a damaged input brings them) saturate; NaN gives 0.
inline long roundHalfAway(double v)
{
    if (!(v > -9.0e18 && v < 9.0e18)) return v != v ? 0 : (v > 0 ? 9000000000000000000L : -9000000000000000000L);
    const long t = static_cast<long>(v);
    const double frac = v - static_cast<double>(t);
    // Without branches: the halves fall either way at random in a run.
    return t + long(frac >= 0.5) - long(frac <= -0.5);
}

// The same for a value the caller knows to lie far inside the int range,
// such as a position on the field or a step across it (figures stay on the
// field, and a particle leaves the run as it leaves it): without the
// saturation test, which a particle's move paid twice.
inline int roundHalfAwayInRange(double v)
{
    const int t = static_cast<int>(v);
    const double frac = v - static_cast<double>(t);
    return t + int(frac >= 0.5) - int(frac <= -0.5);
}

}  // namespace zym
