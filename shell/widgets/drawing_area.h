#pragma once
// An area of the laboratory window where the core draws into the port (the
// field, the curve, the gauge). It paints nothing itself and lets the
// port show through; its bounds are what the drawing code measures.

#include <QWidget>

namespace zym {

class ZymDrawingArea : public QWidget {
    Q_OBJECT
public:
    explicit ZymDrawingArea(QWidget* parent = nullptr);
};

}  // namespace zym

using zym::ZymDrawingArea;
