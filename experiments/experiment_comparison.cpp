/*
 * Builds what the graph view needs to compare experiments in one laboratory. ExperimentComparison
 * keeps the 1-based positions of the other experiments and keeps them valid as the shown
 * experiment, the experiment count or the store changes. The free functions turn a position into a
 * ComparedCurve: its name, colour and line pattern, its settings as a phrase list, its numbers and
 * a summary of how much of each group was infected. They read the store directly, but move
 * currentStart briefly to read the agent.
 */
#include "experiments/experiment_comparison.h"

#include <algorithm>
#include <utility>

#include "experiments/experiment_csv.h"
#include "experiments/experiment_records.h"
#include "experiments/experiment_summary.h"
#include "model/built_in_agents.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"
#include "model/ui_text.h"

namespace zym {

namespace {

// currentStart on experiment k for as long as it lives, then back where it
// was: the label and name operations read the current experiment.
class LocatedAt {
public:
    // Saves currentStart before locating k; the destructor puts it back, so the current experiment
    // is unchanged once the scope ends.
    LocatedAt(Laboratory& lab, int k) : lab_(lab), saved_(lab.store.currentStart) { locateExperiment(lab, k); }
    ~LocatedAt() { lab_.store.currentStart = int16_t(saved_); }
    LocatedAt(const LocatedAt&) = delete;
    LocatedAt& operator=(const LocatedAt&) = delete;

private:
    Laboratory& lab_;
    int saved_;
};

bool isPosition(const Laboratory& lab, int k) { return k >= 1 && k <= lab.store.experimentCount; }

// "1 individu", "1000 individus": French counts 0 and 1 in the singular.
std::string individuals(int n)
{
    if (n == 0) return uiText("Comparison", "0 individu");
    if (n == 1) return uiText("Comparison", "1 individu");
    return withArguments(uiText("Comparison", "%1 individus"), {std::to_string(n)});
}

}  // namespace

// Keeps positions in their given order, skipping any outside 1..count, the shown one and repeats,
// up to kMostCompared. Example: positions {2, 2, 5, 1}, shown 1, count 4 gives {2}.
void ExperimentComparison::compareWith(const std::vector<int>& positions, int shown, int count)
{
    others_.clear();
    for (int k : positions) {
        if (int(others_.size()) == kMostCompared) break;
        if (k < 1 || k > count || k == shown || std::ranges::find(others_, k) != others_.end()) continue;
        others_.push_back(k);
    }
}

// Later positions shift down by one so they still name the same experiments. Example: others {2,
// 5}, removing 3 gives {2, 4}.
void ExperimentComparison::experimentRemoved(int k)
{
    forget(k);
    for (int& other : others_)
        if (other > k) --other;
}

void ExperimentComparison::forget(int k) { std::erase(others_, k); }

// Drops the shown experiment and positions past count, for instance after the shown experiment or
// the count changes.
void ExperimentComparison::keepValid(int shown, int count)
{
    std::erase_if(others_, [&](int k) { return k == shown || k < 1 || k > count; });
}

std::string comparisonName(Laboratory& lab, int k)
{
    if (!isPosition(lab, k)) return {};
    return experimentComment(lab.store, k);
}

// No value when lastExportedDay is negative. The group sizes come from the experiment's first
// slot, and infected means that size less the group's uninfected on the last day. Example: 800
// unvaccinated at the start, 300 still uninfected on the last day, gives 500.
std::optional<GroupInfection> groupInfection(const ExperimentStore& s, int start)
{
    const int last = lastExportedDay(s, start);
    if (last < 0) return std::nullopt;
    GroupInfection g;
    g.days = last;
    g.unvaccinated = s.uninfectedUnvaccinated[size_t(start)];
    g.vaccinated = s.uninfectedVaccinated[size_t(start)];
    const FinalDay* kept = finalDayAt(s, experimentPosition(s, start));
    g.infectedUnvaccinated = g.unvaccinated - experimentDayValue(s, start, kept, DaySeries::UninfectedUnvaccinated, last);
    g.infectedVaccinated = g.vaccinated - experimentDayValue(s, start, kept, DaySeries::UninfectedVaccinated, last);
    return g;
}

std::string groupInfectionText(const GroupInfection& g)
{
    // A group with nobody in it gets its own phrase, so no share is ever taken of an empty group.
    if (g.unvaccinated + g.vaccinated == 0) return uiText("Comparison", "Infectés : population vide");
    const std::string unvaccinated = g.unvaccinated > 0
                                         ? withArguments(uiText("Comparison", "%1 des non vaccinés"),
                                                         {percentText(g.infectedUnvaccinated, g.unvaccinated)})
                                         : uiText("Comparison", "aucun non vacciné");
    const std::string vaccinated = g.vaccinated > 0 ? withArguments(uiText("Comparison", "%1 des vaccinés"),
                                                                    {percentText(g.infectedVaccinated, g.vaccinated)})
                                                    : uiText("Comparison", "aucun vacciné");
    return withArguments(uiText("Comparison", "Infectés : %1, %2"), {unvaccinated, vaccinated});
}

ComparedLineStyle comparedLineStyle(int i)
{
    // Apart by darkness as well as by hue, and by pattern: black solid, a
    // mid blue in long dashes, a light orange in short ones.
    static constexpr ComparedLineStyle kStyles[] = {
        {{0x0000, 0x0000, 0x0000}, 1, 1},
        {{0x1000, 0x4000, 0xD000}, 12, 8},
        {{0xE800, 0x8000, 0x0000}, 5, 3},
    };
    // Indices outside the table are clamped: a negative index gets the first style, and any index
    // past the end gets the last.
    return kStyles[size_t(std::clamp(i, 0, int(std::size(kStyles)) - 1))];
}

std::vector<ComparedCurve> comparedCurves(Laboratory& lab, int shown, const std::vector<int>& others)
{
    std::vector<ComparedCurve> curves;
    std::vector<int> positions{shown};
    positions.insert(positions.end(), others.begin(), others.end());
    // The shown experiment comes first, then the others in their order.
    for (size_t i = 0; i < positions.size(); ++i) {
        const int k = positions[i];
        if (!isPosition(lab, k)) continue;
        ComparedCurve c;
        c.position = k;
        c.start = experimentStart(lab, k);
        // index counts only the curves kept, so a skipped position leaves no gap in the colours
        // and patterns.
        c.index = int(curves.size());
        // shown is set only for the first entry; if that position is invalid, no kept curve is
        // marked shown.
        c.shown = i == 0;
        c.colour = comparedLineStyle(c.index).colour;
        c.name = comparisonName(lab, k);
        const ConstExperimentHeader h = headerAt(std::as_const(lab.store), c.start);
        c.lastDay = lastExportedDay(lab.store, c.start);
        c.population = lab.store.uninfectedUnvaccinated[size_t(c.start)] + lab.store.uninfectedVaccinated[size_t(c.start)];
        {
            // experimentAgent reads the current experiment, so k is located for the length of this
            // block only.
            const LocatedAt located(lab, k);
            c.details = shownAgentName(experimentAgent(lab));
        }
        // Coverage is stored in steps of 5 %: a stored 8 reads as 40 %.
        c.coveragePercent = 5 * h.coverage();
        // What it was, as a list: each item a phrase of its own.
        std::vector<std::string> items;
        if (!c.details.empty()) items.push_back(c.details);
        items.push_back(individuals(c.population));
        items.push_back(
            withArguments(uiText("Comparison", "couverture vaccinale %1 %"), {std::to_string(c.coveragePercent)}));
        if (h.introduction() != 0)
            items.push_back(withArguments(uiText("Comparison", "%1 au départ"), {introductionText(h.introduction())}));
        if (h.averagedCount() >= 2)
            items.push_back(
                withArguments(uiText("Comparison", "moyenne de %1 expériences"), {std::to_string(h.averagedCount())}));
        // details held only the agent's name up to here; it is rebuilt as the comma-separated list
        // of items.
        c.details.clear();
        for (const std::string& item : items) c.details += (c.details.empty() ? "" : ", ") + item;
        c.numbers = experimentNumbers(lab.store, k);
        // The day count takes the singular wording when the experiment lasted exactly one day.
        if (const std::optional<GroupInfection> g = groupInfection(lab.store, c.start))
            c.summary = g->days == 1 ? withArguments(uiText("Comparison", "%1, en 1 jour"), {groupInfectionText(*g)})
                                     : withArguments(uiText("Comparison", "%1, en %2 jours"),
                                                     {groupInfectionText(*g), std::to_string(g->days)});
        else
            c.summary = noDaySummaryText();
        curves.push_back(std::move(c));
    }
    return curves;
}

}  // namespace zym
