/*
 * Turns a stored experiment's summary into the numbers and texts of the statistics table.
 * experimentNumbers copies the summary and adds each group's size on day 0. For an average of two
 * or more runs, it also derives the runs' extremes of infected and how many runs took off, where
 * these are exact. The text helpers format shares, counts and ranges through uiText, and
 * numbersTable lays out one row per experiment under fixed headings.
 */
#include "experiments/experiment_statistics.h"

#include <algorithm>

#include "experiments/experiment_csv.h"
#include "experiments/experiment_records.h"
#include "experiments/experiment_summary.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"
#include "model/ui_text.h"

namespace zym {

namespace {

// The runs' extremes of a group's infected: exact when every run began with
// the same group (a spread whose day 0 is one value), as alike runs do.
void spreadOf(const ExperimentStore& s, int k, DaySeries series, int last, InfectedCount& count)
{
    const std::optional<DayRange> start = dayRange(s, k, series, 0);
    const std::optional<DayRange> end = dayRange(s, k, series, last);
    // When day 0's low and high differ, the runs began with different groups, so the extremes stay
    // unset.
    if (!start || !end || start->low != start->high) return;
    // Infected equals day-0 uninfected minus last-day uninfected, so the fewest infected come from
    // the highest final count; for example, 100 at start and 60..75 at the end give 25 to 40
    // infected.
    count.lowest = start->low - end->high;
    count.highest = start->low - end->low;
}

std::string percentRange(const InfectedCount& c)
{
    return withArguments(uiText("Statistics", "%1–%2"), {percentText(*c.lowest, c.of), percentText(*c.highest, c.of)});
}

}  // namespace

std::optional<ExperimentNumbers> experimentNumbers(const ExperimentStore& s, int k)
{
    if (k < 1 || k > s.experimentCount) return std::nullopt;
    const int start = experimentStart(s, k);
    const std::optional<ExperimentSummary> summary = summarizeExperiment(s, start);
    if (!summary) return std::nullopt;
    ExperimentNumbers n;
    n.days = summary->days;
    // An averaged count of 0 or 1 means a single run.
    n.runs = std::max<int>(headerAt(s, start).averagedCount(), 1);
    n.introduced = summary->introduced;
    n.peakParticles = summary->peakParticles;
    n.peakDay = summary->peakDay;
    n.peakContagious = summary->peakContagious;
    n.peakContagiousDay = summary->peakContagiousDay;
    const int last = summary->days;
    // The summary reads the final day where the experiment kept it.
    n.unvaccinated.infected = summary->infectedUnvaccinated;
    // A group's size is its uninfected count on day 0, at slot start.
    n.unvaccinated.of = s.uninfectedUnvaccinated[size_t(start)];
    n.vaccinated.infected = summary->infectedVaccinated;
    n.vaccinated.of = s.uninfectedVaccinated[size_t(start)];
    n.infected.of = n.unvaccinated.of + n.vaccinated.of;
    n.infected.infected = n.unvaccinated.infected + n.vaccinated.infected;
    if (n.runs >= 2) {
        spreadOf(s, k, DaySeries::UninfectedUnvaccinated, last, n.unvaccinated);
        spreadOf(s, k, DaySeries::UninfectedVaccinated, last, n.vaccinated);
    }
    // True only when both groups got extremes.
    const bool ranged = n.unvaccinated.lowest && n.vaccinated.lowest;
    // A run's total is its two groups' added; the runs' extremes of a total
    // are known exactly only when one group is empty.
    if (ranged && (n.unvaccinated.of == 0 || n.vaccinated.of == 0)) {
        n.infected.lowest = *n.unvaccinated.lowest + *n.vaccinated.lowest;
        n.infected.highest = *n.unvaccinated.highest + *n.vaccinated.highest;
    }
    if (n.runs < 2) {
        // A single run's take-off comes from the summary itself.
        n.runsTookOff = summary->tookOff() ? 1 : 0;
    } else if (ranged) {
        // Every run infected at least the fewest of each group, at most the most.
        if (*n.unvaccinated.lowest + *n.vaccinated.lowest > n.introduced) n.runsTookOff = n.runs;
        else if (*n.unvaccinated.highest + *n.vaccinated.highest <= n.introduced) n.runsTookOff = 0;
    }
    return n;
}

std::string infectedShareText(const InfectedCount& c)
{
    // A group with nobody in it shows a dash rather than dividing by zero.
    if (c.of <= 0) return uiText("Statistics", "—");
    const std::string share = percentText(c.infected, c.of);
    if (!c.lowest || !c.highest) return share;
    return withArguments(uiText("Statistics", "%1 (%2)"), {share, percentRange(c)});
}

std::string infectedCountText(const InfectedCount& c)
{
    const std::string count =
        withArguments(uiText("Statistics", "%1 / %2"), {std::to_string(c.infected), std::to_string(c.of)});
    // The range is added only when both extremes are known and the group is not empty.
    if (!c.lowest || !c.highest || c.of <= 0) return count;
    return withArguments(uiText("Statistics", "%1 (%2)"),
                         {count, withArguments(uiText("Statistics", "%1–%2"),
                                               {std::to_string(*c.lowest), std::to_string(*c.highest)})});
}

std::string tookOffText(const ExperimentNumbers& n)
{
    return withArguments(uiText("Statistics", "%1 / %2"),
                         {n.runsTookOff ? std::to_string(*n.runsTookOff) : std::string("?"), std::to_string(n.runs)});
}

std::string averageSummaryLines(const ExperimentNumbers& n)
{
    // A single run gives no lines.
    if (n.runs < 2) return {};
    return withArguments(uiText("Statistics", "Non vaccinés infectés : %1"), {infectedShareText(n.unvaccinated)}) +
           '\n' + withArguments(uiText("Statistics", "Vaccinés infectés : %1"), {infectedShareText(n.vaccinated)}) +
           '\n' + withArguments(uiText("Statistics", "Ont démarré : %1"), {tookOffText(n)});
}

NumbersTable numbersTable(const std::vector<std::pair<std::string, std::optional<ExperimentNumbers>>>& experiments)
{
    NumbersTable t;
    t.headings = {uiText("Statistics", "Expérience"),         uiText("Statistics", "Population"),
                  uiText("Statistics", "Infectés"),           uiText("Statistics", "Non vaccinés infectés"),
                  uiText("Statistics", "Vaccinés infectés"),  uiText("Statistics", "Pic"),
                  uiText("Statistics", "Durée"),              uiText("Statistics", "Ont démarré")};
    for (const auto& [name, numbers] : experiments) {
        std::vector<std::string> row{name};
        if (numbers) {
            const ExperimentNumbers& n = *numbers;
            row.push_back(std::to_string(n.infected.of));
            for (const InfectedCount* c : {&n.infected, &n.unvaccinated, &n.vaccinated})
                row.push_back(infectedShareText(*c) + '\n' + infectedCountText(*c));
            // People ill at once where the experiment counted them, its
            // particles in flight otherwise; the day on the second line.
            const bool contagious = n.peakContagious >= 0;
            row.push_back(
                withArguments(contagious ? uiText("Statistics", "%1 contagieux") : uiText("Statistics", "%1 particules"),
                              {std::to_string(contagious ? n.peakContagious : n.peakParticles)}) +
                '\n' +
                withArguments(uiText("Statistics", "jour %1"),
                              {std::to_string(contagious ? n.peakContagiousDay : n.peakDay)}));
            // Singular for one day, plural otherwise.
            row.push_back(n.days == 1 ? uiText("Statistics", "1 jour")
                                      : withArguments(uiText("Statistics", "%1 jours"), {std::to_string(n.days)}));
            row.push_back(tookOffText(n));
        }
        // A row without numbers is padded with empty cells to the number of headings, so every row
        // has the same number of cells.
        row.resize(t.headings.size());
        t.rows.push_back(std::move(row));
    }
    return t;
}

}  // namespace zym
