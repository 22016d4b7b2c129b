#pragma once
// Experiments compared in the graph view: the shown experiment with up to two
// others, every one aligned at its day 0 on the same scales. This file keeps
// which experiments are compared (by position, 1 = oldest) as the store
// changes under them, and what each one is called and amounts to; the
// drawing is comparison_graph.h's.

#include <optional>
#include <string>
#include <vector>

#include "experiments/experiment_statistics.h"
#include "model/basic_types.h"
#include "model/laboratory.h"

namespace zym {

// The experiments compared with the one on show. Positions count from the
// oldest; they follow the store as experiments are deleted.
class ExperimentComparison {
public:
    // The most experiments compared with the one on show.
    static constexpr int kMostCompared = 2;

    const std::vector<int>& others() const { return others_; }
    bool active() const { return !others_.empty(); }

    // Compares the shown experiment with `positions`, in that order: those
    // outside 1..count, the shown one, repeats and any past kMostCompared
    // are left out. An empty list ends the comparison.
    void compareWith(const std::vector<int>& positions, int shown, int count);
    void clear() { others_.clear(); }
    // Experiment k left the store: it leaves the comparison, later ones
    // move down one position.
    void experimentRemoved(int k);
    // Experiment k is no longer what was compared (it received a merge).
    void forget(int k);
    // The view shows experiment `shown` of `count`: it is no longer one of
    // the others, and nothing past the newest stays.
    void keepValid(int shown, int count);

private:
    std::vector<int> others_;
};

// The text that names experiment k wherever a comparison names it (the
// dialog, the legend, the printed page): its whole comment, or its label,
// bytes without padding. Empty when k is not a stored experiment.
std::string comparisonName(Laboratory& lab, int k);

// Who was infected in each group of a population: the unvaccinated and the
// vaccinated of day 0, and how many of each were infected by the last day.
struct GroupInfection {
    int days = 0;  // the last day counted
    int unvaccinated = 0;
    int infectedUnvaccinated = 0;
    int vaccinated = 0;
    int infectedVaccinated = 0;
};

// Days 0..lastExportedDay of the experiment at start; none without a day.
std::optional<GroupInfection> groupInfection(const ExperimentStore& store, int start);

// "Infectés : 45,2 % des non vaccinés, 3,1 % des vaccinés" (MacRoman, in the
// interface's language); a group nobody belongs to is said so.
std::string groupInfectionText(const GroupInfection& infection);

// One experiment of a comparison as it is drawn and named.
struct ComparedCurve {
    int position = 0;  // 1 = oldest
    int start = 0;     // its day-0 slot
    int lastDay = -1;  // the last day drawn; -1: no day
    int population = 0;
    int coveragePercent = 0;  // of its population settings
    int index = 0;       // in the comparison's order, 0 = the shown experiment
    bool shown = false;  // the experiment on show
    RgbColour colour{};  // of its lines (comparedLineStyle)
    std::string name{};     // comparisonName
    std::string details{};  // agent, population, coverage, runs averaged
    std::string summary{};  // groupInfectionText and the duration, or noDaySummaryText()
    std::optional<ExperimentNumbers> numbers{};  // none without a day
};

// How the i-th experiment of a comparison (0 = the shown one) is drawn:
// its colour and the columns drawn out of each period of its lines.
struct ComparedLineStyle {
    RgbColour colour{};
    int period = 1;  // 1: solid
    int drawn = 1;
    bool drawnAt(int column) const { return period <= 1 || ((column % period) + period) % period < drawn; }
};
ComparedLineStyle comparedLineStyle(int i);

// The shown experiment (position `shown`) then the others in their order:
// the order of the legend, the page and the table.
std::vector<ComparedCurve> comparedCurves(Laboratory& lab, int shown, const std::vector<int>& others);

}  // namespace zym
