/*
 * Serves the numbered pictures. The gauge is built in memory as a 1×2 image; every other number is
 * read as SVG from the folder given to setPictureFolder. Renderers are cached per folder and
 * number. Changing the folder loads fresh files, while older entries stay cached. A file that
 * failed is cached as null, so one added later is not seen under the same folder.
 */
#include "shell/platform/pictures.h"

#include <QDir>
#include <QPainter>
#include <QSvgRenderer>

#include <map>
#include <memory>

#include "model/canvas.h"

namespace zym {

namespace {

QString& pictureFolder()
{
    // Empty until setPictureFolder is called, and QDir then resolves the file against the current
    // directory.
    static QString folder;
    return folder;
}

// The drawn pictures, read once each; a missing or unreadable file is
// remembered as none.
QSvgRenderer* drawnPicture(int number)
{
    // Kept for the process and never destroyed: no renderer outlives the
    // application object in a destructor run after it.
    static auto& loaded = *new std::map<std::pair<QString, int>, std::unique_ptr<QSvgRenderer>>;
    // The folder is part of the key, so the same number under another folder is read separately.
    const auto key = std::pair{pictureFolder(), number};
    auto it = loaded.find(key);
    if (it == loaded.end()) {
        const QString path = QDir(pictureFolder()).filePath(QStringLiteral("picture-%1.svg").arg(number));
        auto renderer = std::make_unique<QSvgRenderer>(path);
        // An invalid file is stored as null, so it is not read again on later calls.
        if (!renderer->isValid()) renderer.reset();
        it = loaded.emplace(key, std::move(renderer)).first;
    }
    return it->second.get();
}

}  // namespace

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
    // Any number other than the gauge gets the shared null image.
    return number == kParticleGaugePicture ? gauge : none;
}

void setPictureFolder(const QString& folder) { pictureFolder() = folder; }

bool paintPicture(QPainter& painter, int number, const QRectF& r)
{
    if (r.isEmpty()) return false;
    if (number == kParticleGaugePicture) {
        painter.save();
        // No smoothing, so the two rows stay hard-edged when stretched to r.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(r, picture(number));
        painter.restore();
        return true;
    }
    QSvgRenderer* renderer = drawnPicture(number);
    // No file, or an unreadable one: nothing drawn, false.
    if (!renderer) return false;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The renderer scales the drawing into r.
    renderer->render(&painter, r);
    painter.restore();
    return true;
}

}  // namespace zym
