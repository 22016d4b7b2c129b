#pragma once
// The report's figure: mean attack rate against vaccination coverage, one
// line per other setting (agent, density, mobility), each with its 95 %
// confidence band, as a PNG image and as SVG.

#include <QByteArray>
#include <QString>
#include <vector>

#include "tools/sweep_report/sweep_statistics.h"

namespace zym::sweep {

inline constexpr int kPlotWidth = 960;
inline constexpr int kPlotHeight = 600;

QByteArray plotPng(const std::vector<CombinationReport>& reports, const QString& title);
QByteArray plotSvg(const std::vector<CombinationReport>& reports, const QString& title);

}  // namespace zym::sweep
