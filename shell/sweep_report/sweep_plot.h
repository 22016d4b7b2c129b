#pragma once
// The report's figure, sized for a journal: two panels sharing the coverage
// axis, the mean attack rate with its 95 % band (and the threshold, when
// there is one) above, the share of runs that took off with its 95 %
// interval below; one line per other setting (agent, density, mobility),
// told apart by colour, dash pattern and marker so that it reads in grey
// too. No title: the caption is the author's. Drawn in points on a page of
// the width asked, with 7 and 8 pt text, as PNG (300 dpi), SVG and PDF.

#include <QByteArray>
#include <QSizeF>
#include <optional>
#include <vector>

#include "tools/sweep_report/sweep_statistics.h"

namespace zym::sweep {

// The widths a figure may take, in millimetres (a column is 85, a page 180).
inline constexpr double kFigureWidthMin = 40;
inline constexpr double kFigureWidthMax = 300;
inline constexpr double kFigureWidthDefault = 85;
inline constexpr double kTickFontPt = 7;   // ticks, legend, threshold label
inline constexpr double kLabelFontPt = 8;  // axis labels, panel letters
inline constexpr int kPngDpi = 300;

struct FigureData {
    std::vector<CombinationReport> reports;
    std::optional<double> threshold;
};

// The figure's size in points (1/72 inch) for a width in millimetres.
QSizeF figureSizePt(double widthMm);

QByteArray plotPng(const FigureData& data, double widthMm);
QByteArray plotSvg(const FigureData& data, double widthMm);
QByteArray plotPdf(const FigureData& data, double widthMm);

}  // namespace zym::sweep
