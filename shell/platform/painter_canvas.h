#pragma once
// The core's Canvas over any QPainter, in vectors: a printed page is drawn
// through it in the laboratory window's coordinates, with the painter's
// transform taking window pixels to the page. Every shape covers the same
// pixel squares the window's image canvas paints; texts stay texts.

#include <QColor>
#include <QFont>

#include "model/canvas.h"

class QPainter;

namespace zym {

class PainterCanvas final : public Canvas {
public:
    // The painter must outlive the canvas and be active while it draws.
    explicit PainterCanvas(QPainter& painter);

    void setForeColour(RgbColour colour) override;
    void moveTo(int h, int v) override;
    void lineTo(int h, int v) override;
    void paintRect(const Rect& r) override;
    void frameRect(const Rect& r) override;
    void paintRegion(const Region& region) override;
    void drawPicture(int number, const Rect& r) override;
    // A point of text size is a window pixel: the page keeps the window's
    // proportions whatever the printer's resolution.
    void setTextSize(int points) override;
    void setTextBold(bool bold) override;
    void drawString(std::string_view macRoman) override;
    int textWidth(std::string_view macRoman) const override;
    // The letters' path stroked two pixels wide: a shape, not a text.
    void drawStringOutline(std::string_view macRoman) override;

private:
    QPainter& painter_;
    QColor colour_{Qt::black};
    Point pen_;
    QFont font_;
};

}  // namespace zym
