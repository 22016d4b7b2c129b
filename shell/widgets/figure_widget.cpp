/*
 * Paints a fixed human-figure shape as a black outline under a body in a settable colour, with
 * mouse events passing through. setColour parses either colour form and asks for a repaint.
 * paintEvent scales the painter by the window's content scale, so each template pixel becomes a
 * block, and centres the shared templates in the widget.
 */
#include "shell/widgets/figure_widget.h"

#include <QPainter>

#include <cmath>

#include "model/figure_templates.h"
#include "shell/platform/form_scale.h"

namespace zym {

ZymFigure::ZymFigure(QWidget* parent) : QWidget(parent), colour_(0xE8, 0xB0, 0x84)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ZymFigure::setColour(const QString& colour)
{
    // A 13-character string is '#' plus three 4-digit hex components, and each keeps only its high
    // byte after the shift by 8: #ffff80000000 gives (255, 128, 0). Any other string goes to
    // QColor's own parsing.
    if (colour.size() == 13 && colour.startsWith(QLatin1Char('#'))) {
        // 16-bit components, as the model writes colours.
        bool ok = true;
        const int r = colour.mid(1, 4).toInt(&ok, 16) >> 8;
        const int g = colour.mid(5, 4).toInt(&ok, 16) >> 8;
        const int b = colour.mid(9, 4).toInt(&ok, 16) >> 8;
        colour_ = QColor(r, g, b);
    } else {
        colour_ = QColor(colour);
    }
    update();
}

void ZymFigure::paintEvent(QPaintEvent*)
{
    // The figure templates are 15 pixels wide (-7..7) and span rows 3..41.
    static const FigureTemplates shapes = buildFigureTemplates();
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    // The figure's pixels grow as blocks with the window's scale.
    const double scale = contentScale(this);
    painter.scale(scale, scale);
    // dh is half the unscaled width, so template column 0 sits at the centre. dv centres the 42
    // template rows: a height of 60 at scale 1 gives dv = (60 - 42) / 2 = 9.
    const int dh = int(std::lround(width() / scale)) / 2;
    const int dv = (int(std::lround(height() / scale)) - 42) / 2;
    auto paint = [&](const Region& region, const QColor& colour) {
        painter.setBrush(colour);
        region.forEachSpan([&](int v, const Region::Span& s) {
            // Each span becomes a rectangle one pixel high, right minus left pixels wide, shifted
            // by the centring offsets.
            painter.drawRect(QRect(s.left + dh, v + dv, s.right - s.left, 1));
        });
    };
    // The outline is painted first and the body over it.
    paint(shapes.outline, Qt::black);
    paint(shapes.body, colour_);
}

}  // namespace zym
