#pragma once
// What everyone asks of an experiment first: how long it lasted, how many
// were infected, when the particles peaked; and, for an averaged one, how far
// apart the merged runs were on each day.

#include <optional>
#include <string>
#include <string_view>

#include "model/experiment_spread.h"
#include "model/laboratory.h"

namespace zym {

struct ExperimentSummary {
    int days = 0;            // the last day summarised
    int population = 0;      // the two uninfected counts of day 0 added
    int infected = 0;        // the population less the two uninfected counts of the last day
    double attackRate = 0;   // infected / population; 0 for an empty population
    int peakParticles = 0;   // the largest particle count of days 0..days
    int peakDay = 0;         // the first day with that count
    int introduced = 0;      // the individuals infected at day 0 (the header's introduction); 0: one particle
    int averagedCount = 0;   // the header's: 2 or more for an average of runs
    int infectedUnvaccinated = 0;  // the unvaccinated of day 0 less those of the last day
    int infectedVaccinated = 0;    // the same of the vaccinated
    int peakContagious = -1;       // the most individuals contagious on one day of days 0..days; -1: not recorded
    int peakContagiousDay = 0;     // the first day with that many

    // Whether anyone beyond the individuals infected at day 0 was infected:
    // false when the epidemic died out before it started.
    bool tookOff() const { return infected > introduced; }
    // A run (not an average) whose epidemic never started.
    bool notStarted() const { return averagedCount < 2 && !tookOff(); }
};

// The summary of days 0..lastDay of the experiment whose day-0 slot is
// start; none when there is no such day in the store.
std::optional<ExperimentSummary> summarizeExperiment(const ExperimentStore& store, int start, int lastDay);

// The summary of the days an export of the experiment holds
// (lastExportedDay): what the window shows and prints.
std::optional<ExperimentSummary> summarizeExperiment(const ExperimentStore& store, int start);

// The lowest and highest value of a series on a day.
struct DayRange {
    int low = 0;
    int high = 0;
};

// The range of `series` on `day` of experiment k (1 = oldest): its spread's
// for an averaged experiment that has one (days past its end read at its
// last day), the stored value itself for a run. None for an averaged
// experiment without a spread, or a day outside the store.
std::optional<DayRange> dayRange(const ExperimentStore& store, int k, DaySeries series, int day);

// The stored value of a series at a slot.
int seriesValue(const ExperimentStore& store, DaySeries series, int slot);

// What a class watches during a run: the individuals infected so far in the
// current experiment (its day-0 population less its newest day's two
// uninfected counts) and those contagious at this moment.
struct LiveNumbers {
    int infected = 0;
    int population = 0;
    int contagious = 0;
};

// The live numbers of the laboratory's current experiment up to its newest
// recorded day; none while that experiment has no recorded day.
std::optional<LiveNumbers> liveNumbers(const Laboratory& lab);

// "Infectés : 412 (41,2 %)" and "Contagieux : 37", one under the other
// (MacRoman, in the interface's language).
std::string liveNumbersText(const LiveNumbers& numbers);

// A summary in words (MacRoman bytes, in the interface's language), one text
// for each fact: the graph view shows them one under the other, the printed
// report on one line.
struct SummaryTexts {
    std::string infected;  // "Infectés : 412 / 1000 (41,2 %)"
    std::string peak;      // "Pic : 87 particules, jour 112"
    std::string duration;  // "Durée : 457 jours"
    std::string contagious;  // "Contagieux au pic : 37, jour 98"; empty when not recorded
    std::string start;     // notStartedText() for a run that never started; empty otherwise
};
SummaryTexts summaryTexts(const ExperimentSummary& summary);

// part / whole (whole above 0) as a percentage with one decimal, rounded
// half away from zero in exact integer arithmetic, written as the interface's
// language writes it: "41,2 %" in French.
std::string percentText(long part, long whole);

// The texts one under the other, as the graph view shows them.
std::string summaryLines(const ExperimentSummary& summary);

// The texts on one line, as the printed report writes them.
std::string summaryLine(const ExperimentSummary& summary);

// What marks a run whose epidemic never started: "Épidémie non démarrée".
std::string notStartedText();

// How a run introduces its epidemic, in words: "une particule",
// "1 individu infecté", "5 individus infectés".
std::string introductionText(int introduction);

// What stands for the summary of an experiment that has no day yet:
// "Aucun jour enregistré".
std::string noDaySummaryText();

}  // namespace zym
