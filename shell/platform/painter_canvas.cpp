/*
 * Draws Canvas operations with any QPainter, in vectors, keeping the pixel-grid meaning of
 * PortCanvas. Pixel (h, v) is the unit square from (h, v) to (h+1, v+1), so straight lines and
 * frames become filled rectangles, and slanted lines run through pixel centres. The pen position
 * is held here and advanced by lineTo and drawString. Colour and font are kept as state, and
 * painter settings that get changed are saved and restored around each call.
 */
#include "shell/platform/painter_canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "shell/platform/mac_roman.h"
#include "shell/platform/pictures.h"
#include "shell/platform/port_canvas.h"

namespace zym {

PainterCanvas::PainterCanvas(QPainter& painter) : painter_(painter)
{
    // Unhinted, so that widths measured here are the widths drawn at any
    // scale of the page.
    font_.setHintingPreference(QFont::PreferNoHinting);
    // Nine, as the port canvas starts, but in pixels rather than points, as setTextSize keeps it.
    font_.setPixelSize(9);
}

void PainterCanvas::setForeColour(RgbColour colour) { colour_ = QColor(rgbOf(colour)); }

void PainterCanvas::moveTo(int h, int v) { pen_ = Point{h, v}; }

void PainterCanvas::lineTo(int h, int v)
{
    const Point from = pen_;
    if (from.h == h || from.v == v) {
        // The pixels between the ends, both included.
        const int left = std::min(from.h, h), right = std::max(from.h, h) + 1;
        const int top = std::min(from.v, v), bottom = std::max(from.v, v) + 1;
        painter_.fillRect(QRectF(left, top, right - left, bottom - top), colour_);
    } else {
        // A slanted line through the centres of its end pixels.
        painter_.save();
        // Square caps reach half a pixel past each centre, so the end pixels are fully covered.
        painter_.setPen(QPen(colour_, 1.0, Qt::SolidLine, Qt::SquareCap));
        painter_.drawLine(QPointF(from.h + 0.5, from.v + 0.5), QPointF(h + 0.5, v + 0.5));
        painter_.restore();
    }
    pen_ = Point{h, v};
}

void PainterCanvas::paintRect(const Rect& r)
{
    if (r.empty()) return;
    painter_.fillRect(QRectF(r.left, r.top, r.width(), r.height()), colour_);
}

void PainterCanvas::frameRect(const Rect& r)
{
    if (r.empty()) return;
    // Top and bottom rows span the full width; the sides fill only the rows between. A rectangle 2
    // high gets just the two rows.
    const double w = r.width(), t = r.height();
    painter_.fillRect(QRectF(r.left, r.top, w, 1), colour_);
    painter_.fillRect(QRectF(r.left, r.bottom - 1, w, 1), colour_);
    if (t > 2) {
        painter_.fillRect(QRectF(r.left, r.top + 1, 1, t - 2), colour_);
        painter_.fillRect(QRectF(r.right - 1, r.top + 1, 1, t - 2), colour_);
    }
}

void PainterCanvas::paintRegion(const Region& region)
{
    // One path of all the spans, filled once: no seams between rows.
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    region.forEachSpan([&](int v, const Region::Span& s) { path.addRect(QRectF(s.left, v, s.right - s.left, 1)); });
    if (path.isEmpty()) return;
    // simplified() merges the touching row rectangles into one outline before the single fill.
    painter_.fillPath(path.simplified(), colour_);
}

void PainterCanvas::drawPicture(int number, const Rect& r)
{
    if (r.empty()) return;
    paintPicture(painter_, number, QRectF(r.left, r.top, r.width(), r.height()));
}

void PainterCanvas::setTextSize(int points) { font_.setPixelSize(std::max(1, points)); }

void PainterCanvas::setTextBold(bool bold) { font_.setBold(bold); }

void PainterCanvas::drawString(std::string_view macRoman)
{
    const QString text = unicodeFromMacRoman(macRoman);
    painter_.save();
    painter_.setFont(font_);
    painter_.setPen(colour_);
    // The pen point is the left end of the text's baseline.
    painter_.drawText(QPointF(pen_.h, pen_.v), text);
    painter_.restore();
    // Advances by the rounded measured width, the same number textWidth reports to callers, so
    // positions computed from it match.
    pen_.h += textWidth(macRoman);
}

void PainterCanvas::drawStringOutline(std::string_view macRoman)
{
    QPainterPath letters;
    // The baseline sits at the pen; unlike drawString, the pen is not advanced.
    letters.addText(QPointF(pen_.h, pen_.v), font_, unicodeFromMacRoman(macRoman));
    if (letters.isEmpty()) return;
    painter_.save();
    // Half of a two-pixel pen lies outside the letters: the one-pixel halo.
    painter_.strokePath(letters, QPen(colour_, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter_.fillPath(letters, colour_);
    painter_.restore();
}

int PainterCanvas::textWidth(std::string_view macRoman) const
{
    // The fractional advance is rounded to nearest: 23.6 gives 24.
    return int(std::lround(QFontMetricsF(font_).horizontalAdvance(unicodeFromMacRoman(macRoman))));
}

}  // namespace zym
