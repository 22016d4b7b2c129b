#include "shell/platform/port_canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

#include "shell/platform/mac_roman.h"
#include "shell/platform/pictures.h"

namespace zym {

QRgb rgbOf(RgbColour c) { return qRgb(c.red >> 8, c.green >> 8, c.blue >> 8); }

PortCanvas::PortCanvas(QImage& image) : image_(image)
{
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
    if (v < 0 || v >= p.height) return;
    left = std::max(left, 0);
    right = std::min(right, p.width);
    if (left >= right) return;
    auto* line = reinterpret_cast<QRgb*>(p.bits + qsizetype(v) * p.bytesPerLine);
    std::fill(line + left, line + right, colour_);
    addDirty(Rect{v, left, v + 1, right});
}

Rect PortCanvas::takeDirty()
{
    const Rect d = dirty_;
    dirty_ = Rect{};
    return d;
}

void PortCanvas::lineTo(int h, int v)
{
    const Point from = pen_;
    if (from.v == v) {
        fillSpan(v, std::min(from.h, h), std::max(from.h, h) + 1);
    } else if (from.h == h) {
        // Vertical lines draw the curve's columns, day after day: one
        // column of pixels, clipped once.
        const Pixels p = pixels();
        const int top = std::max(std::min(from.v, v), 0);
        const int bottom = std::min(std::max(from.v, v) + 1, p.height);
        if (h >= 0 && h < p.width && top < bottom) {
            uchar* at = p.bits + qsizetype(top) * p.bytesPerLine + qsizetype(h) * qsizetype(sizeof(QRgb));
            for (int y = top; y < bottom; ++y, at += p.bytesPerLine) *reinterpret_cast<QRgb*>(at) = colour_;
            addDirty(Rect{top, h, bottom, h + 1});
        }
    } else {
        // Slanted lines: a plain Bresenham walk, both ends included.
        int x0 = from.h, y0 = from.v;
        const int dx = std::abs(h - x0), sx = x0 < h ? 1 : -1;
        const int dy = -std::abs(v - y0), sy = y0 < v ? 1 : -1;
        int err = dx + dy;
        for (;;) {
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
    for (int v = r.top; v < r.bottom; ++v) fillSpan(p, v, r.left, r.right);
}

void PortCanvas::frameRect(const Rect& r)
{
    if (r.empty()) return;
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
    region.forEachSpan([&](int v, const Region::Span& s) { fillSpan(p, v, s.left, s.right); });
}

void PortCanvas::drawPicture(int number, const Rect& r)
{
    if (r.empty()) return;
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (number == kParticleGaugePicture) {
        // The gauge moves by a pixel at a time, many times a day: its two
        // rows go straight in.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRect(r.left, r.top, r.width(), r.height()), picture(number));
        addDirty(r);
    } else if (paintPicture(painter, number, QRectF(r.left, r.top, r.width(), r.height()))) {
        addDirty(r);
    }
}

void PortCanvas::setTextSize(int points) { font_.setPointSize(std::max(1, points)); }

void PortCanvas::setTextBold(bool bold) { font_.setBold(bold); }

void PortCanvas::drawString(std::string_view macRoman)
{
    const QString text = unicodeFromMacRoman(macRoman);
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font_);
    painter.setPen(QColor(colour_));
    painter.drawText(QPoint(pen_.h, pen_.v), text);
    const QFontMetrics metrics(font_);
    const int width = metrics.horizontalAdvance(text);
    addDirty(Rect{pen_.v - metrics.ascent(), pen_.h, pen_.v + metrics.descent() + 1, pen_.h + width + 1});
    pen_.h += width;
}

void PortCanvas::drawStringOutline(std::string_view macRoman)
{
    // On the image the halo is the letters' own pixels, moved by one pixel
    // each way: exactly the pixels next to a letter's.
    const QString text = unicodeFromMacRoman(macRoman);
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font_);
    painter.setPen(QColor(colour_));
    for (const QPoint step : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
        painter.drawText(QPoint(pen_.h, pen_.v) + step, text);
    const QFontMetrics metrics(font_);
    addDirty(Rect{pen_.v - metrics.ascent() - 1, pen_.h - 1, pen_.v + metrics.descent() + 2,
                  pen_.h + metrics.horizontalAdvance(text) + 2});
}

int PortCanvas::textWidth(std::string_view macRoman) const
{
    return QFontMetrics(font_).horizontalAdvance(unicodeFromMacRoman(macRoman));
}

}  // namespace zym
