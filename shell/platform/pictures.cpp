#include "shell/platform/pictures.h"

#include "model/canvas.h"

namespace zym {

QRgb gaugeTrackColour() { return qRgb(0xE4, 0xDD, 0xD0); }
QRgb gaugeBarColour() { return qRgb(0xAA, 0x29, 0x20); }

const QImage& picture(int number)
{
    static const QImage gauge = [] {
        QImage image(1, 2, QImage::Format_RGB32);
        image.setPixel(0, 0, gaugeTrackColour());
        image.setPixel(0, 1, gaugeBarColour());
        return image;
    }();
    static const QImage none;
    return number == kParticleGaugePicture ? gauge : none;
}

}  // namespace zym
