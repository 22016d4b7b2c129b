#include "shell/sweep_report/sweep_plot.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <algorithm>

namespace zym::sweep {

namespace {

// A line: the reports of one agent, density and mobility, by coverage.
struct Line {
    QString name;
    std::vector<const CombinationReport*> points;
};

std::vector<Line> linesOf(const std::vector<CombinationReport>& reports)
{
    std::vector<Line> lines;
    for (const CombinationReport& r : reports) {
        const Combination& c = r.settings;
        const QString name = QStringLiteral("%1, density %2, mobility %3")
                                 .arg(QString::fromStdString(c.agent))
                                 .arg(c.density)
                                 .arg(c.mobility);
        auto at = std::find_if(lines.begin(), lines.end(), [&](const Line& l) { return l.name == name; });
        if (at == lines.end()) {
            lines.push_back(Line{name, {}});
            at = lines.end() - 1;
        }
        at->points.push_back(&r);
    }
    for (Line& l : lines)
        std::stable_sort(l.points.begin(), l.points.end(), [](const CombinationReport* a, const CombinationReport* b) {
            return a->settings.coverage < b->settings.coverage;
        });
    return lines;
}

const QColor kColours[] = {QColor(0x1f, 0x5f, 0xa8), QColor(0xc0, 0x50, 0x20), QColor(0x2a, 0x8a, 0x3a),
                           QColor(0x8a, 0x3a, 0x9a), QColor(0xa0, 0x80, 0x10), QColor(0x20, 0x90, 0x90),
                           QColor(0xb0, 0x30, 0x60), QColor(0x50, 0x50, 0x50)};

void paintPlot(QPainter& p, const std::vector<CombinationReport>& reports, const QString& title)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, kPlotWidth, kPlotHeight), Qt::white);
    const QRectF area(80, 50, kPlotWidth - 80 - 300, kPlotHeight - 50 - 70);
    auto x = [&](double percent) { return area.left() + area.width() * percent / 100.0; };
    auto y = [&](double rate) { return area.bottom() - area.height() * std::clamp(rate, 0.0, 1.0); };

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(QColor(0xdd, 0xdd, 0xdd));
    for (int k = 0; k <= 10; ++k) {
        p.drawLine(QPointF(x(10 * k), area.top()), QPointF(x(10 * k), area.bottom()));
        p.drawLine(QPointF(area.left(), y(k / 10.0)), QPointF(area.right(), y(k / 10.0)));
    }
    p.setPen(Qt::black);
    p.drawRect(area);
    for (int k = 0; k <= 10; ++k) {
        p.drawText(QRectF(x(10 * k) - 30, area.bottom() + 6, 60, 18), Qt::AlignCenter, QString::number(10 * k));
        p.drawText(QRectF(area.left() - 58, y(k / 10.0) - 9, 50, 18), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("%1 %").arg(10 * k));
    }
    p.drawText(QRectF(area.left(), area.bottom() + 28, area.width(), 20), Qt::AlignCenter,
               QStringLiteral("vaccination coverage (%)"));
    p.save();
    p.translate(18, area.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-area.height() / 2, -10, area.height(), 20), Qt::AlignCenter, QStringLiteral("attack rate (mean)"));
    p.restore();
    QFont bold = font;
    bold.setBold(true);
    bold.setPixelSize(15);
    p.setFont(bold);
    p.drawText(QRectF(area.left(), 14, kPlotWidth - area.left() - 20, 24), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setFont(font);

    const std::vector<Line> lines = linesOf(reports);
    double legendY = area.top();
    for (size_t k = 0; k < lines.size(); ++k) {
        const Line& line = lines[k];
        const QColor colour = kColours[k % std::size(kColours)];
        QColor shade = colour;
        shade.setAlpha(50);
        // The band: the 95 % interval of the mean, where there is one.
        QPainterPath band;
        std::vector<QPointF> upper, lower;
        for (const CombinationReport* r : line.points) {
            if (!r->ci95Low) continue;
            upper.emplace_back(x(5.0 * r->settings.coverage), y(*r->ci95High));
            lower.emplace_back(x(5.0 * r->settings.coverage), y(*r->ci95Low));
        }
        if (upper.size() >= 2) {
            band.moveTo(upper.front());
            for (const QPointF& q : upper) band.lineTo(q);
            for (auto q = lower.rbegin(); q != lower.rend(); ++q) band.lineTo(*q);
            band.closeSubpath();
            p.fillPath(band, shade);
        }
        p.setPen(QPen(colour, 1.2));
        for (size_t i = 0; i < upper.size(); ++i) p.drawLine(QPointF(upper[i].x(), upper[i].y()), lower[i]);
        p.setPen(QPen(colour, 2.2));
        QPointF previous;
        for (size_t i = 0; i < line.points.size(); ++i) {
            const QPointF q(x(5.0 * line.points[i]->settings.coverage), y(line.points[i]->mean));
            if (i > 0) p.drawLine(previous, q);
            p.setBrush(colour);
            p.drawEllipse(q, 3.5, 3.5);
            previous = q;
        }
        p.setBrush(Qt::NoBrush);
        // The legend, right of the plot.
        const double lx = area.right() + 20;
        p.fillRect(QRectF(lx, legendY + 2, 24, 12), shade);
        p.setPen(QPen(colour, 2.2));
        p.drawLine(QPointF(lx, legendY + 8), QPointF(lx + 24, legendY + 8));
        p.setPen(Qt::black);
        p.drawText(QRectF(lx + 32, legendY, kPlotWidth - lx - 36, 18), Qt::AlignLeft | Qt::AlignVCenter, line.name);
        legendY += 22;
    }
    p.setPen(QColor(0x44, 0x44, 0x44));
    p.drawText(QRectF(area.right() + 20, legendY + 8, kPlotWidth - area.right() - 24, 60),
               Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("points: mean attack rate; band: its 95 % confidence interval"));
}

}  // namespace

QByteArray plotPng(const std::vector<CombinationReport>& reports, const QString& title)
{
    QImage image(kPlotWidth, kPlotHeight, QImage::Format_RGB32);
    {
        QPainter p(&image);
        paintPlot(p, reports, title);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray plotSvg(const std::vector<CombinationReport>& reports, const QString& title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(kPlotWidth, kPlotHeight));
    svg.setViewBox(QRect(0, 0, kPlotWidth, kPlotHeight));
    svg.setTitle(title);
    {
        QPainter p(&svg);
        paintPlot(p, reports, title);
    }
    return bytes;
}

}  // namespace zym::sweep
