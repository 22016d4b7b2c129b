#pragma once
// The same repeated runs through a host that draws and one that does not,
// and everything they leave for anyone to read, to compare byte for byte
// (the suite's table, and the longer sweep of bench/drawing_or_not.cpp).

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "documents/laboratory_document.h"
#include "experiments/experiment_csv.h"
#include "experiments/repeated_runs.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"
#include "model/standard_environment.h"

namespace zym::testing {

// A host that draws nothing, or one that says it draws as the window does.
class DrawingOrNot final : public RunHost {
public:
    explicit DrawingOrNot(bool draws) : draws_(draws) {}
    bool draws() const override { return draws_; }

private:
    bool draws_;
};

// All a repetition leaves for anyone to read: each run's day rows with
// their band (the three counts and the contagious) and its summary row, the
// average with its band, and the laboratory's document.
struct Readable {
    std::string rows;
    std::vector<uint8_t> document;
};

// Three runs of agent (1 grippe .. 4 SIDA) on the settings from the seed,
// averaged.
inline Readable repeatedThrough(bool draws, int agent, PopulationSettings settings, uint32_t seed)
{
    const auto fresh = [&] {
        auto lab = std::make_unique<Laboratory>();
        resetLaboratory(*lab, settings);
        lab->currentAgent = agent;
        return lab;
    };
    RepeatedRuns runs({settings, 3, true}, fresh);
    const StandardEnvironment standard(seed);
    DrawingOrNot host(draws);
    std::ostringstream out;
    runs.run(standard.env, host, [&](const RepeatedRuns::FinishedRun& f) {
        const ExperimentStore& s = f.laboratory.store;
        const std::string run = std::to_string(f.run);
        writeDayRows(out, s, s.experimentCount, 0, s.liveSlot - s.currentStart, run, RowBand::Of);
        writeSummaryRow(out, f.summary, run);
    });
    const ExperimentStore& s = runs.laboratory().store;
    if (const int k = runs.averagedPosition(); k != 0)
        writeDayRows(out, s, k, 0, headerAt(s, experimentStart(s, k)).dayCount() - 1, "avg", RowBand::Of);
    return {out.str(), encodeLaboratory(runs.laboratory())};
}

}  // namespace zym::testing
