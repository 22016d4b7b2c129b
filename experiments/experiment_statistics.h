#pragma once
// The numbers of an experiment that a class reads off a table: its
// population, who was infected (all, then the unvaccinated and the
// vaccinated apart), the particles' peak and its day, the duration, and for
// an average the spread of its runs and how many took off. Written once for
// every table that shows them: the comparison's, the graph view's summary
// of an average, a study's report.

#include <optional>
#include <string>
#include <vector>

#include "model/laboratory.h"

namespace zym {

// How many of a group were infected by the last day; for an average that
// kept its spread, the fewest and the most any of its runs infected, when
// that is known exactly.
struct InfectedCount {
    int infected = 0;  // of the stored mean
    int of = 0;        // the group at day 0
    std::optional<int> lowest;
    std::optional<int> highest;
};

struct ExperimentNumbers {
    int days = 0;  // the last day: the duration
    int runs = 1;  // the runs it stands for
    int introduced = 0;  // individuals infected at day 0; 0: one particle
    InfectedCount infected;
    InfectedCount unvaccinated;
    InfectedCount vaccinated;
    int peakParticles = 0;
    int peakDay = 0;
    int peakContagious = -1;  // the most individuals contagious on one day; -1: not recorded
    int peakContagiousDay = 0;
    // Runs in which anyone beyond those infected at day 0 was infected;
    // none when the spread does not tell.
    std::optional<int> runsTookOff;
};

// The numbers of experiment k (1 = oldest) over the days an export holds;
// none when it has no day.
std::optional<ExperimentNumbers> experimentNumbers(const ExperimentStore& store, int k);

// "41,2 %", and "41,2 % (38,0–45,0 %)" with the runs' spread; "—" for an
// empty group (MacRoman, in the interface's language).
std::string infectedShareText(const InfectedCount& count);
// "412 / 1000", and "412 / 1000 (380–450)" with the runs' spread.
std::string infectedCountText(const InfectedCount& count);
// "20 / 20", "1 / 1", "? / 20" when not known.
std::string tookOffText(const ExperimentNumbers& numbers);

// What the summary of an average adds, one line each: the unvaccinated
// and the vaccinated infected with the runs' spread, and how many runs
// took off. Empty for a run.
std::string averageSummaryLines(const ExperimentNumbers& numbers);

// A table of numbers, one row per experiment, each cell one or two lines.
struct NumbersTable {
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;  // a cell's lines separated by '\n'
};
// The table's columns for named experiments: name, population, infected,
// unvaccinated infected, vaccinated infected, peak, duration, runs that
// took off. An experiment without numbers has its name alone.
NumbersTable numbersTable(const std::vector<std::pair<std::string, std::optional<ExperimentNumbers>>>& experiments);

}  // namespace zym
