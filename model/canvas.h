#pragma once
// The drawing surface the core draws on. The shell backs it with a QPainter
// (antialiasing off) over the window's image or the printer; tests record the
// calls. Every operation is stated in whole pixels so that any implementation
// paints exactly the same pixels: pixel (h, v) is the unit square whose
// top-left corner is (h, v), and rectangles exclude their right and bottom.

#include <string_view>

#include "model/basic_types.h"
#include "model/region.h"

namespace zym {

// Pictures supplied with the interface resources, drawn by number.
enum PictureNumber : int {
    kParticleGaugePicture = 141,         // the step of the particle gauge
    kInfectionProbabilityPicture = 150,  // beside the infection probabilities of the report
    kAgentPicture = 151,                 // beside the agent's parameters of the report
};

// The pixels of the oval inscribed in r: pixel (h, v) belongs to it when its
// centre lies in the closed ellipse, that is, with w and t the width and
// height of r, dx = 2(h - left) + 1 - w and dy = 2(v - top) + 1 - t,
// when dx^2 t^2 + dy^2 w^2 <= w^2 t^2. Empty for an empty r.
// A 6 x 6 oval is rows of 4, 6, 6, 6, 6 and 4 pixels.
Region ovalRegion(const Rect& r);

class Canvas {
public:
    virtual ~Canvas() = default;

    // Opaque colour of every later line, fill and text.
    virtual void setForeColour(RgbColour colour) = 0;
    // Moves the pen to pixel (h, v) without drawing.
    virtual void moveTo(int h, int v) = 0;
    // Draws a line 1 pixel wide from the pen to (h, v), both end pixels
    // included, then leaves the pen at (h, v). Vertical and horizontal lines
    // (and single points) cover exactly the pixels between the ends; the
    // inner pixels of a slanted line are the implementation's.
    virtual void lineTo(int h, int v) = 0;
    // Paints every pixel of r.
    virtual void paintRect(const Rect& r) = 0;
    // Paints the 1-pixel border just inside r (the outermost pixels of r).
    virtual void frameRect(const Rect& r) = 0;
    // Paints every pixel of the region.
    virtual void paintRegion(const Region& region) = 0;
    // Draws picture number (see PictureNumber) scaled into r.
    virtual void drawPicture(int number, const Rect& r) = 0;

    // Text size in points for later texts.
    virtual void setTextSize(int points) = 0;
    // Bold or plain style for later texts and widths.
    virtual void setTextBold(bool bold) = 0;
    // Draws MacRoman bytes with the left end of their baseline at the pen,
    // then moves the pen right by their width.
    virtual void drawString(std::string_view macRoman) = 0;
    // Advance width in pixels of MacRoman bytes in the current size and style.
    virtual int textWidth(std::string_view macRoman) const = 0;
    // Paints a halo one pixel wide around the letters drawString would draw
    // at the pen (the pixels of the text moved one pixel left, right, up or
    // down), as a shape: a printed page's text still reads the letters once.
    // The pen stays where it is.
    virtual void drawStringOutline(std::string_view macRoman) = 0;

    // Paints exactly ovalRegion(r): the same pixels on every canvas.
    void paintOval(const Rect& r) { paintRegion(ovalRegion(r)); }
};

}  // namespace zym
