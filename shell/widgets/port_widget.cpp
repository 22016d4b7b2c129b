/*
 * Keeps an off-screen image at the widget's size, which other code draws into. A repaint copies
 * only the damaged rectangle to the screen. A resize rebuilds the image, keeping the old content
 * at the top-left.
 */
#include "shell/widgets/port_widget.h"

#include <QPaintEvent>
#include <QPainter>

namespace zym {

ZymPort::ZymPort(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QImage& ZymPort::image()
{
    if (image_.isNull() || image_.size() != size()) {
        // The size is at least 1x1, so a zero-size widget still gets a usable image; newly exposed
        // areas are filled with the window colour.
        QImage grown(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        grown.fill(palette().color(QPalette::Window));
        if (!image_.isNull()) {
            QPainter painter(&grown);
            painter.drawImage(0, 0, image_);
        }
        image_ = grown;
    }
    return image_;
}

void ZymPort::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), image(), event->rect());
}

void ZymPort::resizeEvent(QResizeEvent*)
{
    image();
}

}  // namespace zym
