/*
 * Shows or hides the laboratory window's contagious-period and infection-probability controls from
 * the two flags in the shell's state, and draws an agent's parameters into the panel's texts and
 * bars. The two apply methods end in refresh, which picks the agent to draw and hands it to show.
 * Every method returns at once when the shell has no laboratory window.
 */
#include "shell/agents/agent_panel.h"

#include "agents/agent_parameters.h"
#include "experiments/experiment_records.h"

#include "shell/control_ids.h"
#include "shell/laboratory_window.h"
#include "shell/platform/controls.h"
#include "shell/shell.h"

namespace zym {

void AgentPanel::applyContagiousPeriodDisplay()
{
    const ShellState& state = shell_.state;
    LaboratoryWindow* window = shell_.laboratoryWindow();
    if (!window) return;
    if (state.showContagiousPeriod) {
        showControl(window->control(ui::kContagiousPeriodBar));
        showControl(window->control(ui::kContagiousPeriodCaption));
        // The pane button appears only while an agent is edited; the hiding branch takes it away
        // in every mode.
        if (state.editMode == EditMode::AgentEditing) showControl(window->control(ui::kContagiousPeriodPaneButton));
        showControl(window->control(ui::kContagiousPeriodScale));
        // show() writes the period bar only while the flag is set, so the bar just made visible
        // gets the current agent's values here.
        refresh();
    } else {
        for (const ControlId& id : {ui::kContagiousPeriodPaneButton, ui::kContagiousPeriodBar,
                                    ui::kContagiousPeriodCaption, ui::kContagiousPeriodScale})
            hideControl(window->control(id));
    }
}

void AgentPanel::applyInfectionProbabilityDisplay()
{
    const ShellState& state = shell_.state;
    LaboratoryWindow* window = shell_.laboratoryWindow();
    if (!window) return;
    if (state.showInfectionProbability) {
        showControl(window->control(ui::kInfectionText));
        showControl(window->control(ui::kVaccinatedInfectionText));
        showControl(window->control(ui::kInfectionCaption));
        if (state.editMode == EditMode::AgentEditing) showControl(window->control(ui::kInfectionPaneButton));
        showControl(window->control(ui::kInfectionScale));
        refresh();
    } else {
        for (const ControlId& id : {ui::kInfectionPaneButton, ui::kInfectionText, ui::kVaccinatedInfectionText,
                                    ui::kInfectionCaption, ui::kInfectionScale})
            hideControl(window->control(id));
    }
}

void AgentPanel::refresh()
{
    LaboratoryWindow* window = shell_.laboratoryWindow();
    if (!window) return;
    const Laboratory& lab = window->laboratory();
    if (lab.graphViewActive) {
        // In the graph view the panel follows the experiment that the store's currentStart names,
        // not the laboratory's selection.
        show(experimentAgent(lab.store, lab.store.currentStart));
        return;
    }
    // A current agent outside 1 to kAgentSlots draws nothing and leaves the panel as it was.
    if (lab.currentAgent < 1 || lab.currentAgent > Laboratory::kAgentSlots) return;
    show(lab.selectedAgent());
}

void AgentPanel::show(const InfectiousAgent& a)
{
    LaboratoryWindow* window = shell_.laboratoryWindow();
    if (!window) return;
    const ShellState& state = shell_.state;

    setControlText(window->control(ui::kTransmissibilityText), QString::fromStdString(quarterText(a.transmissibility)));
    QWidget* propagationBar = window->control(ui::kPropagationBar);
    Rect bar = controlBounds(propagationBar);
    // The bar keeps its left edge and is propagation pixels wide: left 100 and propagation 40 give
    // right 140. The marker is placed from the bar's top and that new right end, so it follows the
    // bar.
    bar.right = bar.left + a.propagation;
    setControlBounds(propagationBar, bar);
    setControlBounds(window->control(ui::kPropagationMarker),
                     Rect{bar.top - 3, bar.right - 4, bar.top + 4, bar.right + 3});
    if (state.showContagiousPeriod) {
        QWidget* period = window->control(ui::kContagiousPeriodBar);
        Rect r = controlBounds(period);
        // x is 395 plus contagiousStart and the width is contagiousLength: start 10 and length 30
        // give 405 to 435.
        r.left = 395 + a.contagiousStart;
        r.right = r.left + a.contagiousLength;
        setControlBounds(period, r);
    }
    if (state.showInfectionProbability) {
        // A denominator of 50 reads "1/50".
        setControlText(window->control(ui::kInfectionText), QStringLiteral("1/%1").arg(a.infectionDenominator));
        setControlText(window->control(ui::kVaccinatedInfectionText),
                       QStringLiteral("1/%1").arg(a.vaccinatedInfectionDenominator));
    }
}

}  // namespace zym
