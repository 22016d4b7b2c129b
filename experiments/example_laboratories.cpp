#include "experiments/example_laboratories.h"

#include <array>

#include "experiments/experiment_records.h"
#include "experiments/repeated_runs.h"
#include "model/epidemic.h"
#include "model/experiment_store.h"
#include "model/mac_roman_text.h"
#include "model/run_host.h"
#include "model/standard_environment.h"
#include "model/ui_text.h"

namespace zym {

namespace {

// The built-in agents' slots in a new laboratory.
constexpr int kInfluenza = 1, kSmallpox = 2, kRabies = 3, kAids = 4;

struct Batch {
    int agent = kInfluenza;
    PopulationSettings settings;
    int runs = 1;
    const char* comment = nullptr;  // ASCII, up to the label's 10 bytes
};

// Runs the batch (averaged when it has several runs) in a laboratory of its
// own, as the repeat command does, and adds the result to lab as its newest
// experiment. False when lab has no room for it.
bool addBatch(Laboratory& lab, const Environment& env, const Batch& batch)
{
    const auto newLaboratory = [&] {
        auto own = std::make_unique<Laboratory>();
        resetLaboratory(*own, batch.settings);
        own->currentAgent = batch.agent;
        return own;
    };
    RepeatedRuns runs({batch.settings, batch.runs, true}, newLaboratory);
    RunHost host;  // draws nothing, never pauses
    runs.run(env, host);
    if (runs.averagedPosition() == 0) return false;
    const int added = addExperimentCopy(lab, runs.laboratory(), runs.averagedPosition());
    if (added == 0) return false;
    if (batch.comment) {
        locateExperiment(lab, added);
        storeExperimentComment(lab, batch.comment);
    }
    // The window's Introduction stays as the runs were started.
    lab.introductionChoice = batch.settings.introduction;
    return true;
}

constexpr PopulationSettings settingsOf(int coverage, int introduction, int mobility = 2)
{
    return PopulationSettings{5, int16_t(coverage), int16_t(mobility), int16_t(introduction)};
}

// Does vaccinating some protect all? Smallpox, whose vaccine protects well,
// at no, 40 % and 80 % coverage, twenty epidemics each, five infected at
// the start.
bool fillHerdImmunity(Laboratory& lab, const Environment& env)
{
    for (const Batch& b : {Batch{kSmallpox, settingsOf(0, 5), 20, "Vacc. 0 %"},
                           Batch{kSmallpox, settingsOf(8, 5), 20, "Vacc. 40 %"},
                           Batch{kSmallpox, settingsOf(16, 5), 20, "Vacc. 80 %"}})
        if (!addBatch(lab, env, b)) return false;
    // Opened, the graph view compares them in that order, under the lesson's title.
    lab.store.comparedPositions = {1, 2, 3};
    lab.store.comparisonTitle = macRomanFromUtf8("Vacciner les uns protège-t-il les autres ? La variole à 0, 40 et 80 %")
                                    .value_or(std::string());
    return true;
}

// The four built-in agents in the same population, ten epidemics each.
bool fillFourAgents(Laboratory& lab, const Environment& env)
{
    for (const Batch& b : {Batch{kInfluenza, settingsOf(0, 5), 10, "grippe"},
                           Batch{kSmallpox, settingsOf(0, 5), 10, "variole"},
                           Batch{kRabies, settingsOf(0, 5), 10, "rage"}, Batch{kAids, settingsOf(0, 5), 10, "SIDA"}})
        if (!addBatch(lab, env, b)) return false;
    return true;
}

// Rabies, slow and long: one epidemic that smoulders for years.
bool fillLongRabies(Laboratory& lab, const Environment& env)
{
    return addBatch(lab, env, Batch{kRabies, settingsOf(0, 5), 1, nullptr});
}

constexpr std::array kExamples{
    ExampleLaboratory{"immunite-de-groupe.zym",
                      [] { return uiTextUtf8("ExampleLaboratory", "Leçon : l’immunité de groupe (variole)"); }, 11,
                      fillHerdImmunity},
    ExampleLaboratory{"quatre-agents.zym",
                      [] { return uiTextUtf8("ExampleLaboratory", "Les quatre agents côte à côte"); }, 12, fillFourAgents},
    ExampleLaboratory{"longue-rage.zym", [] { return uiTextUtf8("ExampleLaboratory", "Une longue épidémie de rage"); },
                      13, fillLongRabies},
};

}  // namespace

std::span<const ExampleLaboratory> exampleLaboratories() { return kExamples; }

std::unique_ptr<Laboratory> makeExampleLaboratory(const ExampleLaboratory& example)
{
    StandardEnvironment standard(example.seed);
    auto lab = std::make_unique<Laboratory>();
    const PopulationSettings none;
    resetLaboratory(*lab, none);
    if (!example.fill(*lab, standard.env)) return nullptr;
    locateExperiment(*lab, lab->store.experimentCount);
    lab->laboratoryModified = false;
    return lab;
}

}  // namespace zym
