#include "experiments/experiment_comparison.h"

#include <algorithm>
#include <utility>

#include "experiments/experiment_csv.h"
#include "experiments/experiment_records.h"
#include "experiments/experiment_summary.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"

namespace zym {

namespace {

// MacRoman bytes of the accented letters the texts use.
#define E_ACUTE "\x8E"

// currentStart on experiment k for as long as it lives, then back where it
// was: the label and name operations read the current experiment.
class LocatedAt {
public:
    LocatedAt(Laboratory& lab, int k) : lab_(lab), saved_(lab.store.currentStart) { locateExperiment(lab, k); }
    ~LocatedAt() { lab_.store.currentStart = int16_t(saved_); }
    LocatedAt(const LocatedAt&) = delete;
    LocatedAt& operator=(const LocatedAt&) = delete;

private:
    Laboratory& lab_;
    int saved_;
};

bool isPosition(const Laboratory& lab, int k) { return k >= 1 && k <= lab.store.experimentCount; }

// "1 individu", "1000 individus".
std::string individuals(int n) { return std::to_string(n) + (n == 0 || n == 1 ? " individu" : " individus"); }

}  // namespace

void ExperimentComparison::compareWith(const std::vector<int>& positions, int shown, int count)
{
    others_.clear();
    for (int k : positions) {
        if (int(others_.size()) == kMostCompared) break;
        if (k < 1 || k > count || k == shown || std::ranges::find(others_, k) != others_.end()) continue;
        others_.push_back(k);
    }
}

void ExperimentComparison::experimentRemoved(int k)
{
    forget(k);
    for (int& other : others_)
        if (other > k) --other;
}

void ExperimentComparison::forget(int k) { std::erase(others_, k); }

void ExperimentComparison::keepValid(int shown, int count)
{
    std::erase_if(others_, [&](int k) { return k == shown || k < 1 || k > count; });
}

std::string comparisonName(Laboratory& lab, int k)
{
    if (!isPosition(lab, k)) return {};
    return experimentComment(lab.store, k);
}

std::optional<GroupInfection> groupInfection(const ExperimentStore& s, int start)
{
    const int last = lastExportedDay(s, start);
    if (last < 0) return std::nullopt;
    GroupInfection g;
    g.days = last;
    g.unvaccinated = s.uninfectedUnvaccinated[size_t(start)];
    g.vaccinated = s.uninfectedVaccinated[size_t(start)];
    g.infectedUnvaccinated = g.unvaccinated - s.uninfectedUnvaccinated[size_t(start + last)];
    g.infectedVaccinated = g.vaccinated - s.uninfectedVaccinated[size_t(start + last)];
    return g;
}

std::string groupInfectionText(const GroupInfection& g)
{
    if (g.unvaccinated + g.vaccinated == 0) return "Infect" E_ACUTE "s : population vide";
    const auto among = [](int infected, int of, const char* group, const char* nobody) {
        return of > 0 ? percentText(infected, of) + " des " + group : std::string(nobody);
    };
    return "Infect" E_ACUTE "s : " + among(g.infectedUnvaccinated, g.unvaccinated, "non vaccin" E_ACUTE "s", "aucun non vaccin" E_ACUTE) +
           ", " + among(g.infectedVaccinated, g.vaccinated, "vaccin" E_ACUTE "s", "aucun vaccin" E_ACUTE);
}

RgbColour comparedColour(int i)
{
    // Told apart from each other and from the three areas they cross.
    static constexpr RgbColour kColours[] = {{0x0000, 0xA800, 0x2000}, {0x8000, 0x1800, 0xE000}};
    return kColours[size_t(std::clamp(i, 0, int(std::size(kColours)) - 1))];
}

std::vector<ComparedCurve> comparedCurves(Laboratory& lab, int shown, const std::vector<int>& others)
{
    std::vector<ComparedCurve> curves;
    std::vector<int> positions{shown};
    positions.insert(positions.end(), others.begin(), others.end());
    for (size_t i = 0; i < positions.size(); ++i) {
        const int k = positions[i];
        if (!isPosition(lab, k)) continue;
        ComparedCurve c;
        c.position = k;
        c.start = experimentStart(lab, k);
        c.shown = i == 0;
        c.colour = c.shown ? RgbColour{} : comparedColour(int(curves.size()) - 1);
        c.name = comparisonName(lab, k);
        const ConstExperimentHeader h = headerAt(std::as_const(lab.store), c.start);
        c.lastDay = lastExportedDay(lab.store, c.start);
        c.population = lab.store.uninfectedUnvaccinated[size_t(c.start)] + lab.store.uninfectedVaccinated[size_t(c.start)];
        {
            const LocatedAt located(lab, k);
            c.details = agentNameText(experimentAgentName(lab));
        }
        if (!c.details.empty()) c.details += ", ";
        c.coveragePercent = 5 * h.coverage();
        c.details += individuals(c.population) + ", couverture vaccinale " + std::to_string(c.coveragePercent) + " %";
        if (h.introduction() != 0) c.details += ", " + introductionText(h.introduction()) + " au d" E_ACUTE "part";
        if (h.averagedCount() >= 2)
            c.details += ", moyenne de " + std::to_string(h.averagedCount()) + " exp" E_ACUTE "riences";
        if (const std::optional<GroupInfection> g = groupInfection(lab.store, c.start))
            c.summary = groupInfectionText(*g) + ", en " + std::to_string(g->days) + (g->days == 1 ? " jour" : " jours");
        else
            c.summary = std::string(kNoDaySummary);
        curves.push_back(std::move(c));
    }
    return curves;
}

}  // namespace zym
