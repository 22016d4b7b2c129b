/*
 * Turns the laboratory's state into what the menus and the laboratory window's controls show:
 * enabled, checked, default and the epidemic button's title. EnablingRules::state gathers a
 * LaboratoryState from the shell's settings and, when a live laboratory window exists, from its
 * laboratory; availableIn maps that state to rows; apply pushes each row onto the menu bar and the
 * window. Availability::enabled looks an id up in those rows, so an id without a row reads as
 * disabled.
 */
#include "shell/enabling.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QPushButton>

#include <algorithm>
#include <string_view>

#include "agents/agent_catalogue.h"
#include "experiments/curve_graph.h"
#include "experiments/experiment_records.h"
#include "model/experiment_store.h"
#include "shell/laboratory_window.h"
#include "shell/platform/controls.h"
#include "shell/platform/menus.h"
#include "shell/shell.h"

namespace zym {

namespace {

// Menu ids match only when both the menu and the item agree.
bool sameId(const MenuItemId& a, const MenuItemId& b) { return a.menu == b.menu && a.item == b.item; }
bool sameId(const ControlId& a, const ControlId& b)
{
    // The signatures are compared as text through std::string_view, so equal characters match even
    // when held in different storage.
    return a.number == b.number && std::string_view(a.signature) == b.signature;
}

// Linear search where the first row with the id decides; an id with no row is false. For example,
// a closed laboratory has no control rows, so every control reads disabled.
template <typename Id>
bool enabledIn(const std::vector<std::pair<Id, bool>>& rows, const Id& id)
{
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return sameId(row.first, id); });
    return it != rows.end() && it->second;
}

QString titleText(EpidemicTitle title)
{
    switch (title) {
    case EpidemicTitle::Pause: return QCoreApplication::translate("Enabling", "Pause");
    case EpidemicTitle::Resume: return QCoreApplication::translate("Enabling", "Reprendre");
    // Epidemic breaks out to the final return, which also answers for any value outside the three.
    case EpidemicTitle::Epidemic: break;
    }
    return QCoreApplication::translate("Enabling", "Epidémie");
}

}  // namespace

bool Availability::enabled(MenuItemId id) const { return enabledIn(items, id); }
bool Availability::enabled(ControlId id) const { return enabledIn(controls, id); }

// Worked case, a paused run: running is true, so free and laboratoryView are false; epidemic is
// true through running, so the epidemic button stays enabled while kRunItem is epidemic &&
// !running, that is false.
Availability availableIn(const LaboratoryState& s)
{
    using namespace ui;
    const bool open = s.open;
    const bool agentEditing = open && s.editMode == EditMode::AgentEditing;
    const bool populationEditing = open && s.editMode == EditMode::PopulationEditing;
    // Nothing holds the laboratory: no run, no repetition, nothing waiting
    // for its OK (a comment being edited holds nothing).
    const bool free = open && !s.running && !s.repeating && !populationEditing && !agentEditing;
    const bool laboratoryView = free && !s.graphView;
    // Unlike laboratoryView, graphView needs only an open laboratory, so the graph items stay
    // enabled during a run or population editing.
    const bool graphView = open && s.graphView;
    // The field's population runs, or can run (again) into the current experiment.
    const bool epidemic = open && (s.running || (laboratoryView && s.populationOnField));
    // While an agent is edited only its display items stay; the agent's OK
    // is the way out.
    const bool menus = !agentEditing;

    Availability a;
    a.items = {
        {kPreferencesItem, true},
        {kGuideItem, true},
        {kAboutItem, true},
        // The window's size is the user's at any moment, a run going or not.
        {kFullScreenItem, open},
        {kNewLaboratoryItem, !open},
        {kOpenItem, !open},
        // An example takes the laboratory's place, through the save-changes
        // prompt, while nothing holds it.
        {kOpenExampleItem, !open || free},
        {kSaveItem, open && menus},
        {kSaveAsItem, open && menus},
        {kPageSetupItem, menus},
        {kPrintItem, open && menus},
        // With no laboratory there is nothing to close (the menus' own
        // window is not closed: that would be quitting).
        {kCloseItem, open && menus},
        {kQuitItem, menus},
        {kRunItem, epidemic && !s.running},
        {kHideParticlesItem, open && menus},
        // The views change only when nothing holds the laboratory.
        {kLaboratoryViewItem, free},
        {kGraphViewItem, free},
        {kContagiousPeriodItem, true},
        {kInfectionProbabilityItem, true},
        {kNewPopulationItem, laboratoryView},
        {kRepeatItem, laboratoryView},
        {kReplayItem, free && s.shownExperimentReplayable},
        {kMobilityItem, menus},
        // The speed may change at any time, a run going or not.
        {kNormalSpeedItem, menus},
        {kFastSpeedItem, menus},
        {kMaximumSpeedItem, menus},
        {kCommentItem, graphView},
        {kDeleteExperimentItem, graphView && s.experimentCount > 1},
        {kMergeItem, graphView && s.experimentCount > 1},
        {kIncreaseScaleItem, graphView},
        {kDecreaseScaleItem, graphView},
        {kExportExperimentItem, graphView},
        {kExportGraphItem, graphView},
        // A population not run yet has no curve to compare.
        {kCompareItem, graphView && s.experimentCount > 1 && s.shownExperimentHasDays},
        {kStopComparingItem, graphView && s.comparing},
    };
    // Hide particles and full screen are checked only with a laboratory; the display options and
    // speed are the shell's own and keep their checks without one.
    a.checks = {
        {kHideParticlesItem, open && s.hideParticles},
        {kContagiousPeriodItem, s.showContagiousPeriod},
        {kInfectionProbabilityItem, s.showInfectionProbability},
        {kMobilityItem, s.showMobility},
        {kFullScreenItem, open && s.fullScreen},
        {kNormalSpeedItem, s.runSpeed == RunSpeed::Normal},
        {kFastSpeedItem, s.runSpeed == RunSpeed::Fast},
        {kMaximumSpeedItem, s.runSpeed == RunSpeed::Maximum},
    };
    // Without a laboratory the controls, default buttons and agent commands stay empty and the
    // title keeps Epidemic.
    if (!open) return a;

    a.controls = {
        {kNewPopulationButton, laboratoryView},
        {kDensityPopUp, populationEditing},
        {kDensityCaption, populationEditing},
        {kCoverageSlider, populationEditing},
        {kCoverageLabel, populationEditing},
        {kMobilityPopUp, populationEditing},
        {kIntroductionPopUp, populationEditing},
        {kIntroductionCaption, populationEditing},
        {kPopulationOkButton, populationEditing},
        {kViewSwitch, free},
        // Another agent while no population can run on in a recorded
        // experiment: the next population starts an experiment of its own.
        {kAgentPopUp, laboratoryView && (!s.currentExperimentRun || !s.populationOnField)},
        {kEpidemicButton, epidemic},
        {kEpidemicCaption, epidemic},
    };
    // editMode holds one value, so at most one of the two OK buttons is made default.
    a.defaultButtons = {{kPopulationOkButton, populationEditing}, {kAgentOkButton, agentEditing}};
    a.agentCommands = {
        {AgentCommand::Add, !s.agentTableFull},
        {AgentCommand::Change, s.userAgentChosen},
        {AgentCommand::Remove, s.userAgentChosen},
    };
    // Not running gives Epidemic whatever paused says; running gives Resume when paused, Pause
    // otherwise.
    a.epidemicTitle = !s.running ? EpidemicTitle::Epidemic : s.paused ? EpidemicTitle::Resume : EpidemicTitle::Pause;
    return a;
}

// The shell-wide display settings and speed are copied first so they hold even when no laboratory
// is open; a missing or disposed window leaves open false.
LaboratoryState EnablingRules::state() const
{
    LaboratoryState s;
    const ShellState& shell = shell_.state;
    s.showContagiousPeriod = shell.showContagiousPeriod;
    s.showInfectionProbability = shell.showInfectionProbability;
    s.showMobility = shell.showMobility;
    s.runSpeed = shell.runSpeed;
    LaboratoryWindow* w = shell_.laboratoryWindow();
    if (!w || w->disposed()) return s;
    Laboratory& lab = w->laboratory();
    s.open = true;
    s.editMode = shell.editMode;
    s.running = lab.runActive;
    s.paused = lab.runControl.paused();
    s.repeating = w->repeating();
    s.graphView = lab.graphViewActive;
    s.comparing = w->curveGraph().comparison.active();
    s.experimentCount = lab.store.experimentCount;
    s.populationOnField = !lab.populationDiscarded;
    // The current experiment counts as run once the live slot has moved past its start: with
    // currentStart 40 and liveSlot 40 it has no recorded day yet.
    s.currentExperimentRun = lab.store.liveSlot > lab.store.currentStart;
    s.shownExperimentHasDays = experimentHasDays(lab.store, lab.store.currentStart);
    // Replayable only when a replay record exists at the current experiment's position.
    s.shownExperimentReplayable = replayAt(lab.store, experimentPosition(lab.store, lab.store.currentStart)) != nullptr;
    s.agentTableFull = !canAddAgent(lab);
    s.userAgentChosen = isUserAgent(lab, lab.currentAgent);
    s.hideParticles = lab.runControl.hideParticles();
    s.fullScreen = w->isFullScreen();
    return s;
}

void EnablingRules::apply()
{
    const Availability a = availableIn(state());
    MenuBar& menus = shell_.menus();
    // Menu rows are applied before the window check, so the menus follow the state even with no
    // laboratory.
    for (const auto& [id, enabled] : a.items) menus.setEnabled(id, enabled);
    for (const auto& [id, checked] : a.checks) menus.setChecked(id, checked);

    LaboratoryWindow* w = shell_.laboratoryWindow();
    if (!w || w->disposed()) return;
    for (const auto& [id, enabled] : a.controls) setControlEnabled(w->control(id), enabled);
    for (const auto& [id, isDefault] : a.defaultButtons)
        if (auto* button = qobject_cast<QPushButton*>(w->control(id))) button->setDefault(isDefault);
    if (auto* popUp = qobject_cast<QComboBox*>(w->control(ui::kAgentPopUp))) {
        PopUpMenu menu(popUp);
        // Each command's item index comes from agentCommandItem with the laboratory's agent count;
        // only items whose state differs are written.
        for (const auto& [command, enabled] : a.agentCommands) {
            const int item = agentCommandItem(command, w->laboratory().agentCount, 0);
            if (menu.isItemEnabled(item) != enabled) menu.setItemEnabled(item, enabled);
        }
    }
    // The title is written on every apply, changed or not.
    setControlText(w->control(ui::kEpidemicButton), titleText(a.epidemicTitle));
}

void EnablingRules::beginPopulationSettings()
{
    LaboratoryWindow* w = shell_.laboratoryWindow();
    if (!w) return;
    // The mode is set before apply so the rules enable the population controls and make its OK the
    // default; focus comes after, once the button is enabled. Without a window the mode stays as
    // it was.
    shell_.state.editMode = EditMode::PopulationEditing;
    apply();
    if (QWidget* ok = w->control(ui::kPopulationOkButton)) ok->setFocus();
}

}  // namespace zym
