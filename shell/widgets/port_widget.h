#pragma once
// The laboratory window's port: one image under every control, into which
// the core draws in window coordinates. Showing it is a repaint.

#include <QImage>
#include <QWidget>

namespace zym {

class ZymPort : public QWidget {
    Q_OBJECT
public:
    explicit ZymPort(QWidget* parent = nullptr);

    // Created at the widget's size on first use.
    QImage& image();
    // What was drawn is shown at the next repaint.
    void flush() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage image_;
};

}  // namespace zym

using zym::ZymPort;
