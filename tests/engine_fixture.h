#pragma once
// A laboratory on the standard window geometry with its own random sequence,
// and a run host that remembers what the model asked of it.

#include <cstdint>
#include <functional>
#include <memory>

#include "model/epidemic_run.h"
#include "model/experiment_header.h"
#include "model/standard_environment.h"

namespace zym::testing {

struct Bench : StandardEnvironment {
    std::unique_ptr<Laboratory> lab = std::make_unique<Laboratory>();

    explicit Bench(uint32_t seed = 1, PopulationSettings settings = {5, 0, 1}) : StandardEnvironment(seed)
    {
        resetLaboratory(*lab, settings);
    }
    ExperimentStore& store() { return lab->store; }
    int start() const { return lab->store.currentStart; }
    int dayCount() const { return currentHeader(lab->store).dayCount(); }
};

// Folds every call into a hash, counts days and emissions, and runs a script
// at each day's turn (day numbers count from 1 within the run).
class ScriptedHost : public RunHost {
public:
    explicit ScriptedHost(Laboratory& lab) : lab_(lab) {}

    std::function<void(int day)> onDayTurn;    // called at the end of each day
    std::function<void(int turn)> onPauseTurn;  // called for each turn while paused

    uint64_t hash = 1469598103934665603ull;
    int days = 0;
    int pauseTurns = 0;
    int emissions = 0;
    int populationTurns = 0;
    int openedNumber = 0;
    bool placed = false;
    bool settingsEnded = false;

    // It records what a drawing host is asked; cleared, it stands for one
    // that draws nothing.
    bool drawing = true;
    bool draws() const override { return drawing; }

    void populationSettingsEnded() override { settingsEnded = true; }
    void experimentOpened(int number) override { openedNumber = number; }
    void populationTurn() override { ++populationTurns; }
    void populationPlaced() override { placed = true; }
    void dayTurn() override
    {
        ++days;
        if (onDayTurn) onDayTurn(days);
    }
    void pauseTurn() override
    {
        ++pauseTurns;
        if (onPauseTurn) onPauseTurn(pauseTurns);
    }
    // Paints as the field does when asked: the mark a touch leaves is seen
    // and cleared by the next painting.
    bool clearsRepaint = false;
    void paintIndividual(int i) override
    {
        Individual& ind = lab_.individualTable[size_t(i)];
        mix(1, clearsRepaint ? i * 2 + ind.needsRepaint : i);
        if (clearsRepaint) ind.needsRepaint = false;
    }
    void eraseIndividual(int i) override { mix(2, i); }
    void eraseParticle(int j) override
    {
        const Rect& b = lab_.particleTable[size_t(j)].bounds;
        mix(3, j * 65536 + b.left * 1024 + b.top);
    }
    void drawParticle(int j) override
    {
        const Rect& b = lab_.particleTable[size_t(j)].bounds;
        mix(4, j * 65536 + b.left * 1024 + b.top);
    }
    void showParticleCount() override
    {
        const int p = lab_.particleCount();
        if (p > lastCount_) ++emissions;
        lastCount_ = p;
        mix(5, p);
    }
    void showDayNumber(int n) override { mix(6, n); }
    void dayRecorded(int day) override { mix(7, day); }

private:
    void mix(int kind, long value)
    {
        hash = (hash ^ uint64_t(kind * 1000003L + value)) * 1099511628211ull;
    }
    Laboratory& lab_;
    int lastCount_ = 0;
};

}  // namespace zym::testing
