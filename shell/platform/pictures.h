#pragma once
// The pictures that come with the interface resources, drawn by number.

#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace zym {

// Picture 141 is one step of the particle gauge: two rows, the track colour
// above the bar colour, so that moving it up by a pixel grows the bar and
// moving it down shrinks it. An unknown number gives a null image.
const QImage& picture(int number);

// The gauge's colours, for the track the window paints around it.
QRgb gaugeTrackColour();
QRgb gaugeBarColour();

// Where the drawn pictures are found: "picture-N.svg" in the interface
// folder. Set once at start-up; a missing file draws nothing.
void setPictureFolder(const QString& folder);

// Draws picture number scaled into r: the gauge step as pixels, a drawn
// picture as vectors (so a printed page keeps it sharp). Returns whether
// there was a picture to draw.
bool paintPicture(QPainter& painter, int number, const QRectF& r);

}  // namespace zym
