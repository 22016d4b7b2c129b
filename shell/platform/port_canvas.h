#pragma once
// The core's Canvas over the laboratory window's port image. Rectangles,
// regions and lines are written as exact pixel spans; texts and pictures go
// through a QPainter with antialiasing off. At scale 1 window coordinates are
// image coordinates; at scale s the window pixel (x, y) covers the image's
// columns [round(x*s), round((x+1)*s)) and rows [round(y*s), round((y+1)*s)),
// so the pixel art grows by blocks and stays exact, while texts are drawn
// again at s times their size and pictures into their scaled rectangle.
// Text widths and the pen stay in window coordinates.

#include <QFont>
#include <QImage>

#include <algorithm>
#include <cmath>

#include "model/canvas.h"

namespace zym {

class PortCanvas final : public Canvas {
public:
    // The image must outlive the canvas.
    explicit PortCanvas(QImage& image);

    // The image's pixels per window pixel; the image is sized by its owner.
    void setScale(double s);
    double scale() const { return scale_; }

    void setForeColour(RgbColour colour) override;
    void moveTo(int h, int v) override;
    void lineTo(int h, int v) override;
    void paintRect(const Rect& r) override;
    void frameRect(const Rect& r) override;
    void paintRegion(const Region& region) override;
    void drawPicture(int number, const Rect& r) override;
    void setTextSize(int points) override;
    void setTextBold(bool bold) override;
    void drawString(std::string_view macRoman) override;
    int textWidth(std::string_view macRoman) const override;
    void drawStringOutline(std::string_view macRoman) override;

    Point pen() const { return pen_; }
    // The bounds in image pixels of everything painted since the last call, then none.
    Rect takeDirty();
    QRgb foreColour() const { return colour_; }

private:
    struct Pixels {
        uchar* bits;
        qsizetype bytesPerLine;
        int width;
        int height;
    };
    Pixels pixels();
    void fillSpan(int v, int left, int right);
    void fillSpan(const Pixels& p, int v, int left, int right);
    // The image pixels [left, right) x [top, bottom), clipped.
    void fillImageRect(const Pixels& p, int top, int bottom, int left, int right);
    int edge(int x) const { return scaled_ ? int(std::lround(x * scale_)) : x; }
    QFont shownFont() const;
    void addDirty(const Rect& r)
    {
        if (dirty_.empty()) {
            dirty_ = r;
            return;
        }
        dirty_.top = std::min(dirty_.top, r.top);
        dirty_.left = std::min(dirty_.left, r.left);
        dirty_.bottom = std::max(dirty_.bottom, r.bottom);
        dirty_.right = std::max(dirty_.right, r.right);
    }

    QImage& image_;
    QRgb colour_ = qRgb(0, 0, 0);
    Point pen_;
    QFont font_;
    Rect dirty_{};
    double scale_ = 1.0;
    bool scaled_ = false;
};

// 16-bit components to an opaque Qt colour.
QRgb rgbOf(RgbColour colour);

}  // namespace zym
