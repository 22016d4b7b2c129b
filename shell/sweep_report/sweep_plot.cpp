/*
 * Draws the sweep report's figure with QPainter in points, once for each output format. plotPng,
 * plotSvg and plotPdf each set up a device of the size figureSizePt gives, then call paintFigure
 * on it. paintFigure groups the reports into lines with linesOf and works out one coverage axis
 * shared by both panels and a separate scale for each panel. It then draws the frames with
 * drawFrame, the mean curves with their bands in the upper panel, the took-off shares with their
 * bars in the lower one, and a legend. Line k takes colour, dash and marker k mod 7, so a line
 * looks the same in both panels and in the legend.
 */
#include "shell/sweep_report/sweep_plot.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

namespace zym::sweep {

namespace {

// 72 points an inch over 25.4 mm an inch, about 2.835: 85 mm is about 241 pt.
constexpr double kPtPerMm = 72.0 / 25.4;

// A line: the reports of one agent, density, mobility and introduction, by coverage.
struct Line {
    // A whole Combination is kept, but only agent, density, mobility and introduction are matched
    // and named.
    Combination key;  // coverage unused
    QString name;
    std::vector<const CombinationReport*> points;
};

// Lines come out in the order their first report appears, found by a linear search. Points point
// into reports, so reports must outlive the lines; in paintFigure both live in data. The stable
// sort by coverage keeps reports with equal coverage in input order.
std::vector<Line> linesOf(const std::vector<CombinationReport>& reports)
{
    std::vector<Line> lines;
    for (const CombinationReport& r : reports) {
        const Combination& c = r.settings;
        auto at = std::find_if(lines.begin(), lines.end(), [&](const Line& l) {
            return l.key.agent == c.agent && l.key.density == c.density && l.key.mobility == c.mobility &&
                   l.key.introduction == c.introduction;
        });
        if (at == lines.end()) {
            lines.push_back(Line{c, {}, {}});
            at = lines.end() - 1;
        }
        at->points.push_back(&r);
    }
    for (Line& l : lines)
        std::stable_sort(l.points.begin(), l.points.end(), [](const CombinationReport* a, const CombinationReport* b) {
            return a->settings.coverage < b->settings.coverage;
        });
    // A legend entry names only what differs between the lines.
    auto varies = [&](auto member) {
        return std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return member(l) != member(lines[0]); });
    };
    const bool agents = varies([](const Line& l) { return l.key.agent; });
    const bool densities = varies([](const Line& l) { return l.key.density; });
    const bool mobilities = varies([](const Line& l) { return l.key.mobility; });
    const bool introductions = varies([](const Line& l) { return l.key.introduction; });
    // When nothing differs, as with a single line, every setting is named so that the legend entry
    // is not empty; only an introduction of 0 is left out then.
    const bool all = !agents && !densities && !mobilities && !introductions;
    for (Line& l : lines) {
        QStringList parts;
        if (agents || all) parts << QString::fromStdString(l.key.agent);
        if (densities || all) parts << QStringLiteral("density %1").arg(l.key.density);
        if (mobilities || all) parts << QStringLiteral("mobility %1").arg(l.key.mobility);
        // An introduction of 0 reads "one particle at day 0", any other value N reads "N infected
        // at day 0".
        if (introductions || (all && l.key.introduction != 0))
            parts << (l.key.introduction == 0 ? QStringLiteral("one particle at day 0")
                                              : QStringLiteral("%1 infected at day 0").arg(l.key.introduction));
        l.name = parts.join(QStringLiteral(", "));
    }
    return lines;
}

// Colours that stay apart for colour-blind readers and in grey, each line
// also with its own dash pattern and marker.
const QColor kColours[] = {QColor(0x00, 0x72, 0xb2), QColor(0xd5, 0x5e, 0x00), QColor(0x00, 0x00, 0x00),
                           QColor(0xcc, 0x79, 0xa7), QColor(0x00, 0x9e, 0x73), QColor(0xe6, 0x9f, 0x00),
                           QColor(0x56, 0xb4, 0xe9)};
// The empty first pattern leaves the pen solid. Qt reads dash lengths in pen widths, and these
// pens are 1 pt wide.
const std::vector<qreal> kDashes[] = {{}, {4, 2}, {1, 1.5}, {5, 1.5, 1, 1.5}, {8, 2}, {3, 1.5, 1, 1.5, 1, 1.5},
                                      {2, 2}};
enum class Marker { Circle, Square, Triangle, Diamond, Down, Cross, Plus };
// The number of entries in kColours, in kDashes and in Marker, so an eighth line takes the first
// line's style again.
constexpr int kStyles = 7;

// k is reduced mod kStyles here, so any line index is valid.
QPen linePen(size_t k, double width)
{
    QPen pen(kColours[k % kStyles], width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (!kDashes[k % kStyles].empty()) pen.setDashPattern(QList<qreal>(kDashes[k % kStyles].begin(), kDashes[k % kStyles].end()));
    return pen;
}

// Shapes are filled in the line's colour, while cross and plus are strokes and get a heavier pen.
// The brush is reset afterwards so that rectangles drawn later, such as the legend box, are not
// filled.
void drawMarker(QPainter& p, size_t k, QPointF at, double r)
{
    const QColor colour = kColours[k % kStyles];
    p.setPen(QPen(colour, 0.6));
    p.setBrush(colour);
    switch (Marker(k % kStyles)) {
    case Marker::Circle: p.drawEllipse(at, r, r); break;
    case Marker::Square: p.drawRect(QRectF(at.x() - r * 0.85, at.y() - r * 0.85, r * 1.7, r * 1.7)); break;
    case Marker::Triangle:
        p.drawPolygon(QPolygonF({at + QPointF(0, -r * 1.1), at + QPointF(r, r * 0.8), at + QPointF(-r, r * 0.8)}));
        break;
    case Marker::Diamond:
        p.drawPolygon(QPolygonF({at + QPointF(0, -r * 1.2), at + QPointF(r, 0), at + QPointF(0, r * 1.2), at + QPointF(-r, 0)}));
        break;
    case Marker::Down:
        p.drawPolygon(QPolygonF({at + QPointF(0, r * 1.1), at + QPointF(r, -r * 0.8), at + QPointF(-r, -r * 0.8)}));
        break;
    case Marker::Cross:
        p.setPen(QPen(colour, 0.9));
        p.drawLine(at + QPointF(-r, -r), at + QPointF(r, r));
        p.drawLine(at + QPointF(-r, r), at + QPointF(r, -r));
        break;
    case Marker::Plus:
        p.setPen(QPen(colour, 0.9));
        p.drawLine(at + QPointF(-r, 0), at + QPointF(r, 0));
        p.drawLine(at + QPointF(0, -r), at + QPointF(0, r));
        break;
    }
    p.setBrush(Qt::NoBrush);
}

QFont fontOf(double pt, bool bold = false)
{
    // Pixel sizes in a page drawn in points are point sizes, on every device.
    QFont font(QStringLiteral("DejaVu Sans"));
    // The pixel size is truncated to an int, which keeps the 7 and 8 pt sizes exact.
    font.setPixelSize(int(pt));
    font.setBold(bold);
    return font;
}

// The top of a rate axis: the smallest round value above what it shows.
double axisTop(double highest)
{
    for (double top : {0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.8, 1.0})
        if (highest <= top * 0.98) return top;
    return 1.0;
}

// This gives four to five ticks for each top: 0.05 by 0.01, 0.2 by 0.05, 0.8 by 0.2.
double tickStep(double top) { return top <= 0.05 ? 0.01 : top <= 0.1 ? 0.02 : top <= 0.3 ? 0.05 : top <= 0.6 ? 0.1 : 0.2; }

QString percentText(double v)
{
    // Rounded to a tenth of a percent, with a decimal only when needed: 0.25 gives "25", 0.125
    // gives "12.5".
    const double percent = std::round(v * 1000) / 10;
    return QString::number(percent, 'f', percent == std::floor(percent) ? 0 : 1);
}

// x maps a percentage linearly across the area; paintFigure keeps xTo − xFrom at 10 or more. y
// clamps to the area, so a rate above yTop is drawn at the top edge.
struct Axes {
    QRectF area;
    double xFrom, xTo, yTop;
    double x(double percent) const { return area.left() + area.width() * (percent - xFrom) / (xTo - xFrom); }
    double y(double rate) const { return area.bottom() - area.height() * std::clamp(rate / yTop, 0.0, 1.0); }
};

void drawFrame(QPainter& p, const Axes& a, double xStep, bool xLabels, const QString& yLabel, const QString& letter)
{
    const QPen grid(QColor(0xe4, 0xe4, 0xe4), 0.4);
    const QPen axis(Qt::black, 0.6);
    const double yStep = tickStep(a.yTop);
    p.setFont(fontOf(kTickFontPt));
    // The 1e-9 slack lets the last tick be drawn even when repeated float addition overshoots the
    // top a little.
    for (double v = 0; v <= a.yTop + 1e-9; v += yStep) {
        p.setPen(grid);
        p.drawLine(QPointF(a.area.left(), a.y(v)), QPointF(a.area.right(), a.y(v)));
        p.setPen(axis);
        p.drawLine(QPointF(a.area.left() - 2, a.y(v)), QPointF(a.area.left(), a.y(v)));
        p.drawText(QRectF(a.area.left() - 26, a.y(v) - 5, 22, 10), Qt::AlignRight | Qt::AlignVCenter, percentText(v));
    }
    for (double v = a.xFrom; v <= a.xTo + 1e-9; v += xStep) {
        p.setPen(axis);
        p.drawLine(QPointF(a.x(v), a.area.bottom()), QPointF(a.x(v), a.area.bottom() + 2));
        // Only the lower panel gets coverage labels, because both panels share the axis.
        if (xLabels)
            p.drawText(QRectF(a.x(v) - 12, a.area.bottom() + 2.5, 24, 9), Qt::AlignHCenter | Qt::AlignTop,
                       QString::number(v));
    }
    p.setPen(axis);
    p.drawLine(a.area.bottomLeft(), a.area.bottomRight());
    p.drawLine(a.area.bottomLeft(), a.area.topLeft());
    p.setFont(fontOf(kLabelFontPt));
    // save and restore keep the rotation for the vertical label from reaching later drawing.
    p.save();
    p.translate(a.area.left() - 29, a.area.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-a.area.height() / 2 - 20, -10, a.area.height() + 40, 10), Qt::AlignHCenter | Qt::AlignBottom,
               yLabel);
    p.restore();
    p.setFont(fontOf(kLabelFontPt, true));
    p.drawText(QRectF(a.area.left() + 3, a.area.top() + 1, 12, 10), Qt::AlignLeft | Qt::AlignTop, letter);
}

void paintFigure(QPainter& p, const FigureData& data, QSizeF size)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(fontOf(kTickFontPt));
    p.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    const std::vector<Line> lines = linesOf(data.reports);

    // The swept axis: whole tens around the coverages swept.
    double lowest = 100, highest = 0, topRate = data.threshold.value_or(0), topShare = 0;
    for (const CombinationReport& r : data.reports) {
        lowest = std::min(lowest, 5.0 * r.settings.coverage);
        highest = std::max(highest, 5.0 * r.settings.coverage);
        topRate = std::max({topRate, r.mean, r.ci95High.value_or(r.mean)});
        topShare = std::max(topShare, r.tookOffHigh);
    }
    // Coverages at 35 and 62 % give 30 to 70. A span under 10 is widened to 10 and capped at 100:
    // all at 40 gives 40 to 50, and all at 100 gives 90 to 100.
    double xFrom = std::floor(lowest / 10) * 10, xTo = std::ceil(highest / 10) * 10;
    if (xTo - xFrom < 10) xTo = std::min(100.0, xFrom + 10), xFrom = xTo - 10;
    // Ticks go every 20 when the span is over 50, or when the figure is under 200 pt (about 70 mm)
    // wide.
    const double xStep = (xTo - xFrom) > 50 || size.width() < 200 ? 20 : 10;

    // Margins in points. At 85 mm the figure is 241 × 250 pt, which leaves 209 pt of panels: about
    // 121 above and 88 below.
    const double left = 40, right = 8, top = 6, bottom = 27, gap = 8;
    const double plotHeight = size.height() - top - bottom - gap;
    const QRectF upper(left, top, size.width() - left - right, plotHeight * 0.58);
    const QRectF lower(left, upper.bottom() + gap, upper.width(), plotHeight - upper.height());
    const Axes rate{upper, xFrom, xTo, axisTop(topRate)};
    const Axes share{lower, xFrom, xTo, axisTop(topShare)};

    drawFrame(p, rate, xStep, false, QStringLiteral("Mean attack rate (%)"), QStringLiteral("A"));
    drawFrame(p, share, xStep, true, QStringLiteral("Outbreaks (% of runs)"), QStringLiteral("B"));
    p.setFont(fontOf(kLabelFontPt));
    p.setPen(Qt::black);
    p.drawText(QRectF(lower.left(), lower.bottom() + 11, lower.width(), 11), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Vaccination coverage (%)"));

    if (data.threshold) {
        // The dashed line is labelled at the right end, just above the line.
        p.setPen(QPen(QColor(0x55, 0x55, 0x55), 0.6, Qt::DashLine));
        p.drawLine(QPointF(upper.left(), rate.y(*data.threshold)), QPointF(upper.right(), rate.y(*data.threshold)));
        p.setFont(fontOf(kTickFontPt));
        p.setPen(QColor(0x33, 0x33, 0x33));
        p.drawText(QRectF(upper.right() - 60, rate.y(*data.threshold) - 9, 58, 8.5), Qt::AlignRight | Qt::AlignBottom,
                   QStringLiteral("threshold %1 %").arg(percentText(*data.threshold)));
    }

    p.save();
    // Bands, curves and markers are confined to the upper panel plus 3 pt.
    p.setClipRect(upper.adjusted(-3, -3, 3, 3));
    for (size_t k = 0; k < lines.size(); ++k) {
        QColor shade = kColours[k % kStyles];
        shade.setAlpha(40);
        // The band runs left to right along the upper bounds, then back along the lower ones, so
        // the polygon closes on itself. Points without a bound are skipped.
        QPolygonF band;
        for (const CombinationReport* r : lines[k].points)
            if (r->ci95High) band << QPointF(rate.x(5.0 * r->settings.coverage), rate.y(*r->ci95High));
        for (auto r = lines[k].points.rbegin(); r != lines[k].points.rend(); ++r)
            if ((*r)->ci95Low) band << QPointF(rate.x(5.0 * (*r)->settings.coverage), rate.y(*(*r)->ci95Low));
        QPainterPath path;
        path.addPolygon(band);
        p.fillPath(path, shade);
    }
    // Curves come after all the bands, so no band covers another line's curve.
    for (size_t k = 0; k < lines.size(); ++k) {
        QPolygonF curve;
        for (const CombinationReport* r : lines[k].points)
            curve << QPointF(rate.x(5.0 * r->settings.coverage), rate.y(r->mean));
        p.setPen(linePen(k, 1.0));
        p.drawPolyline(curve);
        for (const QPointF& q : curve) drawMarker(p, k, q, 1.8);
    }
    p.restore();

    // The shares with their intervals, each line a little aside so that
    // the bars do not hide each other.
    for (size_t k = 0; k < lines.size(); ++k) {
        // Offsets are centred on zero and spaced 1.6 pt apart: three lines get −1.6, 0 and 1.6.
        const double aside = (double(k) - (double(lines.size()) - 1) / 2) * 1.6;
        QPolygonF curve;
        p.setPen(QPen(kColours[k % kStyles], 0.6));
        for (const CombinationReport* r : lines[k].points) {
            const double x = share.x(5.0 * r->settings.coverage) + aside;
            p.drawLine(QPointF(x, share.y(r->tookOffLow)), QPointF(x, share.y(r->tookOffHigh)));
            p.drawLine(QPointF(x - 1.2, share.y(r->tookOffLow)), QPointF(x + 1.2, share.y(r->tookOffLow)));
            p.drawLine(QPointF(x - 1.2, share.y(r->tookOffHigh)), QPointF(x + 1.2, share.y(r->tookOffHigh)));
            curve << QPointF(x, share.y(r->tookOffShare));
        }
        p.setPen(linePen(k, 1.0));
        p.drawPolyline(curve);
        for (const QPointF& q : curve) drawMarker(p, k, q, 1.8);
    }

    // The legend, inside the upper panel's top right corner.
    p.setFont(fontOf(kTickFontPt));
    // Measured on the painter's device, so text widths match what that device draws.
    const QFontMetricsF metrics(p.font(), p.device());
    double widest = 0;
    for (const Line& l : lines) widest = std::max(widest, metrics.horizontalAdvance(l.name));
    const double row = 9, sample = 16;
    // The box sits 2 pt inside the panel's right edge and is 9 pt tall per line plus 3.
    const QRectF box(upper.right() - widest - sample - 10, upper.top() + 2, widest + sample + 8,
                     row * double(lines.size()) + 3);
    p.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 0.4));
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRect(box);
    p.setBrush(Qt::NoBrush);
    for (size_t k = 0; k < lines.size(); ++k) {
        // The vertical centre of row k.
        const double y = box.top() + 1.5 + row * (double(k) + 0.5);
        p.setPen(linePen(k, 1.0));
        p.drawLine(QPointF(box.left() + 3, y), QPointF(box.left() + 3 + sample, y));
        drawMarker(p, k, QPointF(box.left() + 3 + sample / 2, y), 1.8);
        p.setPen(Qt::black);
        p.drawText(QRectF(box.left() + sample + 6, y - row / 2, widest + 2, row), Qt::AlignLeft | Qt::AlignVCenter,
                   lines[k].name);
    }
}

}  // namespace

QSizeF figureSizePt(double widthMm)
{
    // A column's figure about as tall as wide; a page's flatter.
    const double heightMm = std::min(widthMm * 1.05, 0.45 * widthMm + 50);
    return QSizeF(widthMm * kPtPerMm, heightMm * kPtPerMm);
}

QByteArray plotPng(const FigureData& data, double widthMm)
{
    const QSizeF size = figureSizePt(widthMm);
    // A scale of 300/72, about 4.17 pixels per point, so 85 mm is about 1004 px wide. The
    // resolution is stored as 11811 dots per metre.
    const double scale = kPngDpi / 72.0;
    QImage image(QSize(int(std::lround(size.width() * scale)), int(std::lround(size.height() * scale))),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(kPngDpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(kPngDpi / 0.0254)));
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.scale(scale, scale);
        paintFigure(p, data, size);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray plotSvg(const FigureData& data, double widthMm)
{
    const QSizeF size = figureSizePt(widthMm);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // At 72 dots an inch a unit is a point: the SVG's width says the
    // millimetres, its view box the points.
    svg.setResolution(72);
    // The size is given in whole points, rounded from the exact size.
    svg.setSize(QSize(int(std::lround(size.width())), int(std::lround(size.height()))));
    svg.setViewBox(QRectF(QPointF(0, 0), size));
    {
        QPainter p(&svg);
        paintFigure(p, data, size);
    }
    return bytes;
}

QByteArray plotPdf(const FigureData& data, double widthMm)
{
    const QSizeF size = figureSizePt(widthMm);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setCreator(QStringLiteral("zymotica-sweep-report"));
        // At 72 dpi a device unit is a point, as paintFigure expects.
        pdf.setResolution(72);
        pdf.setPageSize(QPageSize(size, QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&pdf);
        paintFigure(p, data, size);
    }
    return bytes;
}

}  // namespace zym::sweep
