#pragma once
// The core's Canvas over the laboratory window's port image. Rectangles,
// regions and lines are written as exact pixel spans; texts and pictures go
// through a QPainter with antialiasing off. Window coordinates are image
// coordinates.

#include <QFont>
#include <QImage>

#include <algorithm>

#include "model/canvas.h"

namespace zym {

class PortCanvas final : public Canvas {
public:
    // The image must outlive the canvas.
    explicit PortCanvas(QImage& image);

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
    // The bounds of everything painted since the last call, then none.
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
};

// 16-bit components to an opaque Qt colour.
QRgb rgbOf(RgbColour colour);

}  // namespace zym
