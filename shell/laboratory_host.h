#pragma once
// What the model asks of the laboratory window while it resets, generates a
// population or runs an epidemic: enabling at fixed points, drawing into
// the port, the two field texts, the graph's controls and the turns given
// to the platform.

#include "experiments/curve_graph.h"
#include "model/field_rendering.h"
#include "model/laboratory.h"
#include "model/run_host.h"

namespace zym {

class LaboratoryWindow;
class Shell;

class LaboratoryHost final : public RunHost, public ResetHost, public FieldTexts, public GraphControls {
public:
    LaboratoryHost(Shell& shell, LaboratoryWindow& window) : shell_(shell), window_(window) {}

    // RunHost: the window shows the population.
    bool draws() const override { return true; }

    // RunHost: population generation.
    void populationSettingsEnded() override;
    void experimentOpened(int number) override;
    void clearDisplays() override;
    void populationTurn() override;
    void populationPlaced() override;

    // RunHost: the run.
    void runStarting() override;
    void runEnded() override;
    void dayTurn() override;
    void pauseTurn() override;

    // RunHost: display operations.
    void paintIndividual(int i) override;
    void eraseIndividual(int i) override;
    void eraseParticle(int j) override;
    void drawParticle(int j) override;
    void showParticleCount() override;
    void showDayNumber(int n) override;
    void dayRecorded(int day) override;

    // ResetHost.
    void builtInAgentsInstalled() override;
    void resetFinished() override;

    // FieldTexts.
    void setParticleCountText(const std::string& decimal) override;
    void setDayNumberText(const std::string& decimal) override;

    // GraphControls.
    void setScaleText(std::string_view text) override;
    void setScrollValue(int value) override;
    void setScrollEnabled(bool enabled) override;

private:
    // Whether this window is still the open laboratory: a window closed
    // during a run only finishes its own drawing.
    bool isOpenLaboratory() const;
    // The counters of the newest day, whatever the count's own pace.
    void showExactCounters();

    Shell& shell_;
    LaboratoryWindow& window_;
};

}  // namespace zym
