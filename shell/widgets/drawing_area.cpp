/*
 * A placeholder widget that paints no background and lets mouse events pass through, so only its
 * bounds matter.
 */
#include "shell/widgets/drawing_area.h"

namespace zym {

ZymDrawingArea::ZymDrawingArea(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

}  // namespace zym
