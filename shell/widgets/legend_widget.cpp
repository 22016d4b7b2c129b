/*
 * Draws a key of three rows, one each for never infected, vaccinated and infected. Each row is a
 * colour swatch with a black border, taken from the model's colours, beside a translated label.
 * Layout is worked out in unscaled units, and the painter is then scaled by the window's content
 * scale.
 */
#include "shell/widgets/legend_widget.h"

#include <QCoreApplication>
#include <QPainter>

#include <cmath>

#include "model/field_rendering.h"
#include "shell/platform/form_scale.h"
#include "shell/platform/port_canvas.h"

namespace zym {

ZymLegend::ZymLegend(QWidget* parent) : QWidget(parent) {}

void ZymLegend::paintEvent(QPaintEvent*)
{
    struct Entry {
        QColor colour;
        const char* text;
    };
    // QT_TRANSLATE_NOOP only marks the texts for extraction; they are translated when drawn, under
    // the same "ZymLegend" context.
    const Entry entries[] = {
        {QColor(rgbOf(levelColour(24, 16, 12))), QT_TRANSLATE_NOOP("ZymLegend", "sain")},
        {QColor(rgbOf(vaccinatedColour)), QT_TRANSLATE_NOOP("ZymLegend", "vacciné")},
        {QColor(rgbOf(infectedColour)), QT_TRANSLATE_NOOP("ZymLegend", "infecté")},
    };
    QPainter painter(this);
    // Laid out at the window's scale 1, drawn at its scale.
    const double scale = contentScale(this);
    painter.scale(scale, scale);
    const int width = int(std::lround(this->width() / scale)), height = int(std::lround(this->height() / scale));
    QFont small = font();
    small.setPointSize(8);
    painter.setFont(small);
    // Rows split the unscaled height evenly: a height of 45 gives rows of 15, and each swatch
    // starts at top + (15 - 9) / 2 = top + 3.
    const int rowHeight = height / 3;
    for (int i = 0; i < 3; ++i) {
        const int top = i * rowHeight;
        painter.fillRect(QRect(0, top + (rowHeight - 9) / 2, 9, 9), Qt::black);
        // The 7x7 fill sits one pixel inside the 9x9 black square, which leaves a one-pixel
        // border.
        painter.fillRect(QRect(1, top + (rowHeight - 9) / 2 + 1, 7, 7), entries[i].colour);
        // While the widget is disabled, the text takes the palette's disabled colour.
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter.drawText(QRect(14, top, width - 14, rowHeight), Qt::AlignVCenter | Qt::AlignLeft,
                         QCoreApplication::translate("ZymLegend", entries[i].text));
    }
}

}  // namespace zym
