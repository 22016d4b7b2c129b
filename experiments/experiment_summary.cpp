#include "experiments/experiment_summary.h"

#include <algorithm>

#include "experiments/experiment_csv.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"

namespace zym {

namespace {

// MacRoman bytes of the accented letters the summary uses.
#define E_ACUTE "\x8E"

// A count and its noun, singular for 0 and 1 as French writes them.
std::string counted(long count, std::string_view singular, std::string_view plural)
{
    return std::to_string(count) + ' ' + std::string(count == 0 || count == 1 ? singular : plural);
}

}  // namespace

std::string percentText(long part, long whole)
{
    const long long scaled = 2000LL * part;
    const long long tenths = (scaled >= 0 ? scaled + whole : scaled - whole) / (2LL * whole);
    const long long magnitude = tenths < 0 ? -tenths : tenths;
    return std::string(tenths < 0 ? "-" : "") + std::to_string(magnitude / 10) + ',' +
           std::to_string(magnitude % 10) + " %";
}

int seriesValue(const ExperimentStore& s, DaySeries series, int slot)
{
    switch (series) {
    case DaySeries::Particles: return s.particles[size_t(slot)];
    case DaySeries::UninfectedUnvaccinated: return s.uninfectedUnvaccinated[size_t(slot)];
    case DaySeries::UninfectedVaccinated: return s.uninfectedVaccinated[size_t(slot)];
    }
    return 0;
}

std::optional<ExperimentSummary> summarizeExperiment(const ExperimentStore& s, int start, int lastDay)
{
    if (start < 0 || start > ExperimentStore::kLastSlot) return std::nullopt;
    lastDay = std::min(lastDay, ExperimentStore::kLastSlot - start);
    if (lastDay < 0) return std::nullopt;
    ExperimentSummary summary;
    summary.days = lastDay;
    summary.population = s.uninfectedUnvaccinated[size_t(start)] + s.uninfectedVaccinated[size_t(start)];
    const size_t last = size_t(start + lastDay);
    summary.infected = summary.population - s.uninfectedUnvaccinated[last] - s.uninfectedVaccinated[last];
    summary.attackRate = summary.population > 0 ? double(summary.infected) / summary.population : 0.0;
    if (const ConstExperimentHeader h = headerAt(s, start); h.valid()) {
        summary.introduced = h.introduction();
        summary.averagedCount = h.averagedCount();
    }
    summary.peakParticles = -1;
    for (int day = 0; day <= lastDay; ++day) {
        const int p = s.particles[size_t(start + day)];
        if (p > summary.peakParticles) {
            summary.peakParticles = p;
            summary.peakDay = day;
        }
    }
    return summary;
}

std::optional<ExperimentSummary> summarizeExperiment(const ExperimentStore& s, int start)
{
    return summarizeExperiment(s, start, lastExportedDay(s, start));
}

std::optional<DayRange> dayRange(const ExperimentStore& s, int k, DaySeries series, int day)
{
    const int start = experimentStart(s, k);
    if (day < 0 || start + day > ExperimentStore::kLastSlot) return std::nullopt;
    if (const ExperimentSpread* spread = spreadAt(s, k)) {
        const SeriesSpread& of = spread->of(series);
        const size_t t = size_t(std::min(day, spread->days() - 1));
        return DayRange{of.low[t], of.high[t]};
    }
    if (headerAt(s, start).averagedCount() >= 2) return std::nullopt;
    const int v = seriesValue(s, series, start + day);
    return DayRange{v, v};
}

SummaryTexts summaryTexts(const ExperimentSummary& summary)
{
    SummaryTexts texts;
    texts.infected = "Infect" E_ACUTE "s : ";
    if (summary.population > 0)
        texts.infected += std::to_string(summary.infected) + " / " + std::to_string(summary.population) + " (" +
                          percentText(summary.infected, summary.population) + ")";
    else
        texts.infected += "population vide";
    texts.peak = "Pic : ";
    if (summary.peakParticles > 0)
        texts.peak += counted(summary.peakParticles, "particule", "particules") + ", jour " +
                      std::to_string(summary.peakDay);
    else
        texts.peak += "aucune particule";
    texts.duration = "Dur" E_ACUTE "e : " + counted(summary.days, "jour", "jours");
    if (summary.notStarted()) texts.start = kNotStarted;
    return texts;
}

std::string summaryLines(const ExperimentSummary& summary)
{
    const SummaryTexts texts = summaryTexts(summary);
    std::string lines = texts.infected + '\n' + texts.peak + '\n' + texts.duration;
    if (!texts.start.empty()) lines += '\n' + texts.start;
    return lines;
}

std::string summaryLine(const ExperimentSummary& summary)
{
    const SummaryTexts texts = summaryTexts(summary);
    std::string line = texts.infected + "   \xA5   " + texts.peak + "   \xA5   " + texts.duration;
    if (!texts.start.empty()) line += "   \xA5   " + texts.start;
    return line;
}

std::string introductionText(int introduction)
{
    if (introduction <= 0) return "une particule";
    return introduction == 1 ? "1 individu infect" E_ACUTE
                             : std::to_string(introduction) + " individus infect" E_ACUTE "s";
}

}  // namespace zym
