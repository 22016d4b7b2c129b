#pragma once
// The pictures that come with the interface resources, drawn by number.

#include <QImage>

namespace zym {

// Picture 141 is one step of the particle gauge: two rows, the track colour
// above the bar colour, so that moving it up by a pixel grows the bar and
// moving it down shrinks it. An unknown number gives a null image.
const QImage& picture(int number);

// The gauge's colours, for the track the window paints around it.
QRgb gaugeTrackColour();
QRgb gaugeBarColour();

}  // namespace zym
