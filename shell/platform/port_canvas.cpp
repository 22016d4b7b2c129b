/*
 * Draws Canvas operations straight into a QImage, writing each pixel as a QRgb word, so the image
 * must hold four bytes per pixel. Coordinates are window pixels. With a scale other than 1,
 * positions pass through edge() and shapes become image rectangles between those edges. Every
 * write is clipped to the image and added to the dirty rectangle, which takeDirty hands over and
 * resets. Text and pictures go through a QPainter on the same image.
 */
#include "shell/platform/port_canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

#include "shell/platform/mac_roman.h"
#include "shell/platform/pictures.h"

namespace zym {

// Each 16-bit channel keeps its high byte: 0xFFFF becomes 0xFF, 0x8000 becomes 0x80.
QRgb rgbOf(RgbColour c) { return qRgb(c.red >> 8, c.green >> 8, c.blue >> 8); }

PortCanvas::PortCanvas(QImage& image) : image_(image)
{
    // In points here, unlike the painter canvas, which counts in pixels.
    font_.setPointSize(9);
}

void PortCanvas::setForeColour(RgbColour colour) { colour_ = rgbOf(colour); }

void PortCanvas::moveTo(int h, int v) { pen_ = Point{h, v}; }

PortCanvas::Pixels PortCanvas::pixels()
{
    // bits() detaches once per drawing operation, not once per span.
    return Pixels{image_.bits(), image_.bytesPerLine(), image_.width(), image_.height()};
}

void PortCanvas::fillSpan(int v, int left, int right)
{
    fillSpan(pixels(), v, left, right);
}

void PortCanvas::fillSpan(const Pixels& p, int v, int left, int right)
{
    if (scaled_) {
        // When scaled, window row v becomes the image rows between edge(v) and edge(v + 1);
        // fillImageRect clips them.
        fillImageRect(p, edge(v), edge(v + 1), edge(left), edge(right));
        return;
    }
    // Rows outside the image are dropped and columns clipped: a span from -3 to 5 on a 4-pixel
    // width fills 0..4.
    if (v < 0 || v >= p.height) return;
    left = std::max(left, 0);
    right = std::min(right, p.width);
    if (left >= right) return;
    auto* line = reinterpret_cast<QRgb*>(p.bits + qsizetype(v) * p.bytesPerLine);
    std::fill(line + left, line + right, colour_);
    // Only the clipped part is marked dirty.
    addDirty(Rect{v, left, v + 1, right});
}

void PortCanvas::fillImageRect(const Pixels& p, int top, int bottom, int left, int right)
{
    top = std::max(top, 0);
    bottom = std::min(bottom, p.height);
    left = std::max(left, 0);
    right = std::min(right, p.width);
    if (top >= bottom || left >= right) return;
    for (int y = top; y < bottom; ++y) {
        auto* line = reinterpret_cast<QRgb*>(p.bits + qsizetype(y) * p.bytesPerLine);
        std::fill(line + left, line + right, colour_);
    }
    addDirty(Rect{top, left, bottom, right});
}

void PortCanvas::setScale(double s)
{
    // Zero or a negative scale falls back to 1.
    scale_ = s > 0 ? s : 1.0;
    scaled_ = scale_ != 1.0;
}

QFont PortCanvas::shownFont() const
{
    if (!scaled_) return font_;
    QFont font = font_;
    // The font grows by the same factor, so the text covers the same share of the picture as the
    // shapes.
    font.setPointSizeF(font_.pointSizeF() * scale_);
    return font;
}

Rect PortCanvas::takeDirty()
{
    // Reset to empty, so the next call reports only what was drawn after this one.
    const Rect d = dirty_;
    dirty_ = Rect{};
    return d;
}

void PortCanvas::lineTo(int h, int v)
{
    const Point from = pen_;
    // When scaled, a vertical line is one image rectangle. Scaled horizontal lines go through
    // fillSpan, which does its own scaling. A single point takes this branch when scaled, or the
    // fillSpan branch at scale 1.
    if (scaled_ && from.h == h) {
        const int top = std::min(from.v, v), bottom = std::max(from.v, v) + 1;
        fillImageRect(pixels(), edge(top), edge(bottom), edge(h), edge(h + 1));
    } else if (from.v == v) {
        // Both ends are included: from (3,2) to (0,2) fills columns 0..3.
        fillSpan(v, std::min(from.h, h), std::max(from.h, h) + 1);
    } else if (from.h == h) {
        // Vertical lines draw the curve's columns, day after day: one
        // column of pixels, clipped once.
        const Pixels p = pixels();
        const int top = std::max(std::min(from.v, v), 0);
        const int bottom = std::min(std::max(from.v, v) + 1, p.height);
        if (h >= 0 && h < p.width && top < bottom) {
            // Byte offset: the row times the stride, plus the column times four bytes.
            uchar* at = p.bits + qsizetype(top) * p.bytesPerLine + qsizetype(h) * qsizetype(sizeof(QRgb));
            for (int y = top; y < bottom; ++y, at += p.bytesPerLine) *reinterpret_cast<QRgb*>(at) = colour_;
            addDirty(Rect{top, h, bottom, h + 1});
        }
    } else {
        // Slanted lines: a plain Bresenham walk, both ends included.
        int x0 = from.h, y0 = from.v;
        const int dx = std::abs(h - x0), sx = x0 < h ? 1 : -1;
        const int dy = -std::abs(v - y0), sy = y0 < v ? 1 : -1;
        // From (0,0) to (3,1): dx 3, dy -1, err 2. The walk plots (0,0), (1,0), (2,1) and (3,1).
        int err = dx + dy;
        for (;;) {
            // Each pixel goes through fillSpan, so clipping, scaling and dirty marking apply.
            fillSpan(y0, x0, x0 + 1);
            if (x0 == h && y0 == v) break;
            const int e2 = 2 * err;
            if (e2 >= dy) { err += dy; x0 += sx; }
            if (e2 <= dx) { err += dx; y0 += sy; }
        }
    }
    pen_ = Point{h, v};
}

void PortCanvas::paintRect(const Rect& r)
{
    const Pixels p = pixels();
    // Scaled, the whole rectangle is one image fill. At scale 1 it is one span per row, all
    // sharing a single Pixels.
    if (scaled_) {
        fillImageRect(p, edge(r.top), edge(r.bottom), edge(r.left), edge(r.right));
        return;
    }
    for (int v = r.top; v < r.bottom; ++v) fillSpan(p, v, r.left, r.right);
}

void PortCanvas::frameRect(const Rect& r)
{
    if (r.empty()) return;
    // A rectangle 1 high fills its one row twice and no sides; one 2 high gets its two rows only.
    fillSpan(r.top, r.left, r.right);
    fillSpan(r.bottom - 1, r.left, r.right);
    for (int v = r.top + 1; v < r.bottom - 1; ++v) {
        fillSpan(v, r.left, r.left + 1);
        fillSpan(v, r.right - 1, r.right);
    }
}

void PortCanvas::paintRegion(const Region& region)
{
    const Pixels p = pixels();
    // A single Pixels for every span of the region.
    region.forEachSpan([&](int v, const Region::Span& s) { fillSpan(p, v, s.left, s.right); });
}

void PortCanvas::drawPicture(int number, const Rect& r)
{
    if (r.empty()) return;
    if (scaled_ && number == kParticleGaugePicture) {
        // Row by row, so that each window row covers the same image rows
        // as the rest of the pixel art.
        const QImage& gauge = picture(number);
        const QRgb colour = colour_;
        const Pixels p = pixels();
        for (int v = r.top; v < r.bottom; ++v) {
            // Each window row picks a gauge row in proportion. With r 10 high and the gauge 2
            // high, offsets 0–4 take row 0 (track) and 5–9 take row 1 (bar).
            colour_ = gauge.pixel(0, (v - r.top) * gauge.height() / r.height());
            fillImageRect(p, edge(v), edge(v + 1), edge(r.left), edge(r.right));
        }
        // Restored because fillImageRect reads colour_ for each row.
        colour_ = colour;
        return;
    }
    // The target rectangle in image pixels, built from the mapped edges of r.
    const QRect shown(edge(r.left), edge(r.top), edge(r.right) - edge(r.left), edge(r.bottom) - edge(r.top));
    const Rect shownBounds{shown.top(), shown.left(), shown.top() + shown.height(), shown.left() + shown.width()};
    QPainter painter(&image_);
    // Off here; paintPicture saves the painter and turns antialiasing on for drawn pictures
    // itself.
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (number == kParticleGaugePicture) {
        // The gauge moves by a pixel at a time, many times a day: its two
        // rows go straight in.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(shown, picture(number));
        addDirty(shownBounds);
    } else if (paintPicture(painter, number, QRectF(shown))) {
        // A drawn picture marks the area dirty only when paintPicture found something to draw.
        addDirty(shownBounds);
    }
}

void PortCanvas::setTextSize(int points) { font_.setPointSize(std::max(1, points)); }

void PortCanvas::setTextBold(bool bold) { font_.setBold(bold); }

void PortCanvas::drawString(std::string_view macRoman)
{
    const QString text = unicodeFromMacRoman(macRoman);
    const QFont shown = shownFont();
    // The baseline point is mapped like every other position.
    const QPoint at(edge(pen_.h), edge(pen_.v));
    QPainter painter(&image_);
    // Letters drawn larger are smoothed; at scale 1 they keep their exact pixels.
    painter.setRenderHint(QPainter::TextAntialiasing, scaled_);
    painter.setFont(shown);
    painter.setPen(QColor(colour_));
    painter.drawText(at, text);
    const QFontMetrics metrics(shown);
    const int width = metrics.horizontalAdvance(text);
    // Dirty from the ascent above the baseline to the descent below it, with one more pixel to the
    // right and below.
    addDirty(Rect{at.y() - metrics.ascent(), at.x(), at.y() + metrics.descent() + 1, at.x() + width + 1});
    // At scale 1 the pen moves by the drawn width. When scaled, it moves by the width in the
    // unscaled font, so it stays in window pixels: text 40 image pixels wide at scale 2 moves it
    // by about 20.
    pen_.h += scaled_ ? textWidth(macRoman) : width;
}

void PortCanvas::drawStringOutline(std::string_view macRoman)
{
    // On the image the halo is the letters' own pixels, moved by one pixel
    // each way (by one window pixel's worth when scaled): exactly the pixels
    // next to a letter's.
    const QString text = unicodeFromMacRoman(macRoman);
    const QFont shown = shownFont();
    const QPoint at(edge(pen_.h), edge(pen_.v));
    // Scale 2.4 gives 2; scale 0.4 rounds to 0 and is raised to 1.
    const int d = scaled_ ? std::max(1, int(std::lround(scale_))) : 1;
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::TextAntialiasing, scaled_);
    painter.setFont(shown);
    painter.setPen(QColor(colour_));
    // Only the four shifted copies are drawn here; the letters and the pen position are left
    // alone.
    for (const QPoint step : {QPoint(-d, 0), QPoint(d, 0), QPoint(0, -d), QPoint(0, d)})
        painter.drawText(at + step, text);
    const QFontMetrics metrics(shown);
    // The dirty area grows by d on every side, for the shifted copies.
    addDirty(Rect{at.y() - metrics.ascent() - d, at.x() - d, at.y() + metrics.descent() + 1 + d,
                  at.x() + metrics.horizontalAdvance(text) + 1 + d});
}

int PortCanvas::textWidth(std::string_view macRoman) const
{
    // Measured in the unscaled font, so the width is in window pixels whatever the scale.
    return QFontMetrics(font_).horizontalAdvance(unicodeFromMacRoman(macRoman));
}

}  // namespace zym
