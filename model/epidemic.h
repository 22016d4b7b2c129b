#pragma once
// Population generation and the epidemic run.

#include "model/figure_templates.h"
#include "model/laboratory.h"
#include "model/random.h"
#include "model/run_host.h"
#include "model/screen_geometry.h"

namespace zym {

// What the model's operations share for the life of the process, beside
// the laboratory: the window's geometry, the figure shapes and the one
// random sequence.
struct Environment {
    const ScreenGeometry& geometry;
    const FigureTemplates& templates;
    RandomSource& random;
};

// Per-contact survival threshold in per mille for a denominator x:
// round(1000 * exp(ln(1 - 1/x) / 5)); 0 for x below 2.
int survivalThreshold(int denominator);

// Opens the next experiment (unless the current one has no day yet) and
// places a new population of 200 x density individuals. Without room for
// another experiment (hasRoomForExperiment) it only ends population editing,
// changes nothing else and returns false, so that the caller can say why.
bool generatePopulation(Laboratory& lab, const Environment& env, const PopulationSettings& settings,
                        RunHost& host);

// Runs an epidemic on the current population until a stop rule ends it,
// appending one slot per day to the current experiment.
void runEpidemic(Laboratory& lab, const Environment& env, const PopulationSettings& settings, RunHost& host);

// The 'népi' command: starts a run, or pauses or resumes the one in progress.
// Returns true when it started (and finished) a run; the host changes the
// button title on pause and resume.
bool togglePauseOrRun(Laboratory& lab, const Environment& env, const PopulationSettings& settings,
                      RunHost& host);

}  // namespace zym
