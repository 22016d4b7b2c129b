/*
 * Summaries of a stored experiment, and the French texts built from them. summarizeExperiment
 * reads a run or an average from its day-0 and last-day counts, its header and its per-day
 * contagious record; summaryTexts turns the result into separate sentences, which summaryLines
 * stacks and summaryLine joins on one line. dayRange gives an averaged experiment's per-day
 * spread, or a run's single value. liveNumbers summarises the laboratory's current experiment up
 * to its live slot and counts contagious individuals from the individual table, not from a stored
 * series.
 */
#include "experiments/experiment_summary.h"

#include <algorithm>

#include "experiments/experiment_csv.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"
#include "model/ui_text.h"

namespace zym {

std::string percentText(long part, long whole)
{
    // Tenths of a percent rounded half away from zero: (2000·part ± whole) / (2·whole) truncates
    // toward zero. For 412 of 1000: 824000 + 1000 = 825000, / 2000 = 412, written "41" and "2".
    // For -412 the subtraction gives -825000 / 2000 = -412, written "-41,2". Both callers here
    // check that whole is above 0 first.
    const long long scaled = 2000LL * part;
    const long long tenths = (scaled >= 0 ? scaled + whole : scaled - whole) / (2LL * whole);
    const long long magnitude = tenths < 0 ? -tenths : tenths;
    return withArguments(uiText("Summary", "%1,%2 %"),
                         {std::string(tenths < 0 ? "-" : "") + std::to_string(magnitude / 10), std::to_string(magnitude % 10)});
}

// Reads the raw slot, so a final slot holds whatever is stored there, not the kept final day that
// summarizeExperiment reads through.
int seriesValue(const ExperimentStore& s, DaySeries series, int slot)
{
    switch (series) {
    case DaySeries::Particles: return s.particles[size_t(slot)];
    case DaySeries::UninfectedUnvaccinated: return s.uninfectedUnvaccinated[size_t(slot)];
    case DaySeries::UninfectedVaccinated: return s.uninfectedVaccinated[size_t(slot)];
    }
    // Reached only for a value outside the three enumerators.
    return 0;
}

std::optional<ExperimentSummary> summarizeExperiment(const ExperimentStore& s, int start, int lastDay)
{
    if (start < 0 || start > ExperimentStore::kLastSlot) return std::nullopt;
    // Clamps lastDay so that start + lastDay never passes the store's last slot. A negative
    // lastDay from the caller still gives no summary.
    lastDay = std::min(lastDay, ExperimentStore::kLastSlot - start);
    if (lastDay < 0) return std::nullopt;
    const int k = experimentPosition(s, start);
    const FinalDay* kept = finalDayAt(s, k);
    // Every day is read through experimentDayValue, which is given the kept final day as well as
    // the slot.
    const auto value = [&](DaySeries series, int day) { return experimentDayValue(s, start, kept, series, day); };
    ExperimentSummary summary;
    summary.days = lastDay;
    // For example, 600 unvaccinated and 400 vaccinated uninfected at day 0, and 350 and 238 on the
    // last day, give population 1000, infected 250 + 162 = 412 and attackRate 0.412.
    const int unvaccinated = value(DaySeries::UninfectedUnvaccinated, 0);
    const int vaccinated = value(DaySeries::UninfectedVaccinated, 0);
    summary.population = unvaccinated + vaccinated;
    summary.infectedUnvaccinated = unvaccinated - value(DaySeries::UninfectedUnvaccinated, lastDay);
    summary.infectedVaccinated = vaccinated - value(DaySeries::UninfectedVaccinated, lastDay);
    summary.infected = summary.infectedUnvaccinated + summary.infectedVaccinated;
    summary.attackRate = summary.population > 0 ? double(summary.infected) / summary.population : 0.0;
    // With an invalid header, introduced and averagedCount stay 0, so the summary counts as a run
    // and tookOff compares against 0.
    if (const ConstExperimentHeader h = headerAt(s, start); h.valid()) {
        summary.introduced = h.introduction();
        summary.averagedCount = h.averagedCount();
    }
    // Starting below any count makes day 0 always set the peak, even with no particles. The strict
    // > keeps the first day of a tie: counts 0, 3, 5, 5 give peak 5 on day 2.
    summary.peakParticles = -1;
    for (int day = 0; day <= lastDay; ++day) {
        const int p = value(DaySeries::Particles, day);
        if (p > summary.peakParticles) {
            summary.peakParticles = p;
            summary.peakDay = day;
        }
    }
    // Also bounded by the record's length; with no record, or an empty one, peakContagious stays
    // -1 (not recorded).
    if (const std::vector<uint16_t>* contagious = contagiousAt(s, k))
        for (int day = 0; day <= lastDay && size_t(day) < contagious->size(); ++day)
            if ((*contagious)[size_t(day)] > summary.peakContagious) {
                summary.peakContagious = (*contagious)[size_t(day)];
                summary.peakContagiousDay = day;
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
        // Days past the spread's end read its last day: with 100 days, day 150 reads index 99.
        const size_t t = size_t(std::min(day, spread->days() - 1));
        return DayRange{of.low[t], of.high[t]};
    }
    // A stored average is a mean, not a range, so without a spread no range can be given.
    if (headerAt(s, start).averagedCount() >= 2) return std::nullopt;
    const int v = experimentDayValue(s, start, finalDayAt(s, k), series, day);
    return DayRange{v, v};
}

std::optional<LiveNumbers> liveNumbers(const Laboratory& lab)
{
    const ExperimentStore& s = lab.store;
    // Zero or fewer days means the current experiment has nothing recorded past day 0.
    const int days = s.liveSlot - s.currentStart;
    if (days <= 0) return std::nullopt;
    const std::optional<ExperimentSummary> summary = summarizeExperiment(s, s.currentStart, days);
    if (!summary) return std::nullopt;
    LiveNumbers numbers;
    numbers.infected = summary->infected;
    numbers.population = summary->population;
    // The individual table is read from index 1, and the count is capped at kMaxIndividuals.
    const int count = std::min<int>(lab.individualCount, Laboratory::kMaxIndividuals);
    for (int i = 1; i <= count; ++i)
        if (healthState(lab.individualTable[size_t(i)]) == HealthState::Contagious) ++numbers.contagious;
    return numbers;
}

std::string liveNumbersText(const LiveNumbers& numbers)
{
    // An empty population shows "-" instead of a share, which also keeps percentText from dividing
    // by 0.
    const std::string share =
        numbers.population > 0 ? percentText(numbers.infected, numbers.population) : std::string("-");
    return withArguments(uiText("LiveNumbers", "Infectés : %1 (%2)"), {std::to_string(numbers.infected), share}) +
           '\n' + withArguments(uiText("LiveNumbers", "Contagieux : %1"), {std::to_string(numbers.contagious)});
}

SummaryTexts summaryTexts(const ExperimentSummary& summary)
{
    SummaryTexts texts;
    if (summary.population > 0)
        texts.infected = withArguments(uiText("Summary", "Infectés : %1 / %2 (%3)"),
                                       {std::to_string(summary.infected), std::to_string(summary.population),
                                        percentText(summary.infected, summary.population)});
    else
        texts.infected = uiText("Summary", "Infectés : population vide");
    // French counts 0 and 1 in the singular; each form is a sentence of its own.
    if (summary.peakParticles == 1)
        texts.peak = withArguments(uiText("Summary", "Pic : 1 particule, jour %1"), {std::to_string(summary.peakDay)});
    else if (summary.peakParticles > 0)
        texts.peak = withArguments(uiText("Summary", "Pic : %1 particules, jour %2"),
                                   {std::to_string(summary.peakParticles), std::to_string(summary.peakDay)});
    else
        texts.peak = uiText("Summary", "Pic : aucune particule");
    // 0 and 1 day take the singular, as the particle count does.
    if (summary.days == 0) texts.duration = uiText("Summary", "Durée : 0 jour");
    else if (summary.days == 1) texts.duration = uiText("Summary", "Durée : 1 jour");
    else texts.duration = withArguments(uiText("Summary", "Durée : %1 jours"), {std::to_string(summary.days)});
    // Left empty when no contagious record was found (-1).
    if (summary.peakContagious >= 0)
        texts.contagious = withArguments(uiText("Summary", "Contagieux au pic : %1, jour %2"),
                                         {std::to_string(summary.peakContagious), std::to_string(summary.peakContagiousDay)});
    // Only a run that did not take off gets this text; an average never does.
    if (summary.notStarted()) texts.start = notStartedText();
    return texts;
}

std::string summaryLines(const ExperimentSummary& summary)
{
    const SummaryTexts texts = summaryTexts(summary);
    std::string lines = texts.infected + '\n' + texts.peak + '\n' + texts.duration;
    // Empty texts add no line, so the block has three to five lines.
    if (!texts.contagious.empty()) lines += '\n' + texts.contagious;
    if (!texts.start.empty()) lines += '\n' + texts.start;
    return lines;
}

std::string summaryLine(const ExperimentSummary& summary)
{
    const SummaryTexts texts = summaryTexts(summary);
    // The one-line form leaves out the contagious text; only summaryLines shows it.
    std::string line = texts.infected + "   \xA5   " + texts.peak + "   \xA5   " + texts.duration;
    if (!texts.start.empty()) line += "   \xA5   " + texts.start;
    return line;
}

std::string introductionText(int introduction)
{
    // Zero or fewer individuals means the epidemic starts from one particle.
    if (introduction <= 0) return uiText("Summary", "une particule");
    if (introduction == 1) return uiText("Summary", "1 individu infecté");
    return withArguments(uiText("Summary", "%1 individus infectés"), {std::to_string(introduction)});
}

std::string notStartedText() { return uiText("Summary", "Épidémie non démarrée"); }

std::string noDaySummaryText() { return uiText("Summary", "Aucun jour enregistré"); }

}  // namespace zym
