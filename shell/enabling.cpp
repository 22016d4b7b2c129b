#include "shell/enabling.h"

#include <QPushButton>

#include "shell/control_ids.h"
#include "shell/laboratory_window.h"
#include "shell/platform/controls.h"
#include "shell/shell.h"

namespace zym {

namespace {

// The controls of population editing.
constexpr ControlId kPopulationSettings[] = {ui::kDensityPopUp,  ui::kDensityCaption, ui::kCoverageSlider,
                                             ui::kCoverageLabel, ui::kMobilityPopUp,  ui::kPopulationOkButton};

// Items that can do nothing without a laboratory.
constexpr MenuItemId kLaboratoryItems[] = {ui::kHideParticlesItem, ui::kLaboratoryViewItem, ui::kGraphViewItem};

}  // namespace

LaboratoryWindow* EnablingRules::window() const { return shell_.laboratoryWindow(); }

void EnablingRules::enableEpidemicCommands()
{
    if (LaboratoryWindow* w = window()) {
        enableControl(w->control(ui::kEpidemicButton));
        enableControl(w->control(ui::kEpidemicCaption));
    }
    shell_.menus().enable(ui::kRunItem);
}

void EnablingRules::disableEpidemicCommands()
{
    if (LaboratoryWindow* w = window()) {
        disableControl(w->control(ui::kEpidemicButton));
        disableControl(w->control(ui::kEpidemicCaption));
    }
    shell_.menus().disable(ui::kRunItem);
}

void EnablingRules::enablePopulationCommand()
{
    if (LaboratoryWindow* w = window()) enableControl(w->control(ui::kNewPopulationButton));
    shell_.menus().enable(ui::kNewPopulationItem);
}

void EnablingRules::disablePopulationCommand()
{
    if (LaboratoryWindow* w = window()) disableControl(w->control(ui::kNewPopulationButton));
    shell_.menus().disable(ui::kNewPopulationItem);
}

void EnablingRules::beginPopulationSettings()
{
    disablePopulationCommand();
    disableEpidemicCommands();
    LaboratoryWindow* w = window();
    if (w) {
        disableControl(w->control(ui::kViewSwitch));
        disableControl(w->control(ui::kAgentPopUp));
        for (const ControlId& id : kPopulationSettings) enableControl(w->control(id));
    }
    shell_.state.editMode = EditMode::PopulationEditing;
    if (auto* ok = w ? qobject_cast<QPushButton*>(w->control(ui::kPopulationOkButton)) : nullptr) {
        ok->setDefault(true);
        ok->setFocus();
    }
}

void EnablingRules::endPopulationSettings()
{
    if (LaboratoryWindow* w = window()) {
        for (const ControlId& id : kPopulationSettings) disableControl(w->control(id));
        if (auto* ok = qobject_cast<QPushButton*>(w->control(ui::kPopulationOkButton))) ok->setDefault(false);
    }
    shell_.state.editMode = EditMode::None;
}

void EnablingRules::toggleHideParticles()
{
    LaboratoryWindow* w = window();
    if (!w) return;
    RunControl& control = w->laboratory().runControl;
    control.toggleHideParticles();
    shell_.menus().setChecked(ui::kHideParticlesItem, control.hideParticles());
}

void EnablingRules::toggleMobilityDisplay()
{
    ShellState& state = shell_.state;
    state.showMobility = !state.showMobility;
    shell_.menus().setChecked(ui::kMobilityItem, state.showMobility);
    if (LaboratoryWindow* w = window()) {
        if (state.showMobility) showControl(w->control(ui::kMobilityPopUp));
        else hideControl(w->control(ui::kMobilityPopUp));
    }
}

void EnablingRules::populationSettingsEnded()
{
    endPopulationSettings();
    enableEpidemicCommands();
    if (LaboratoryWindow* w = window()) enableControl(w->control(ui::kAgentPopUp));
}

void EnablingRules::populationPlaced()
{
    if (LaboratoryWindow* w = window()) {
        enableControl(w->control(ui::kViewSwitch));
        enableControl(w->control(ui::kAgentPopUp));
    }
    enableEpidemicCommands();
    enablePopulationCommand();
}

void EnablingRules::populationRefused()
{
    LaboratoryWindow* w = window();
    if (w) {
        enableControl(w->control(ui::kViewSwitch));
        // The field is as it was: its population, if it has one, may run on
        // in the experiment it ran in, and only with that experiment's agent.
        const bool population = !w->laboratory().populationDiscarded;
        if (population) {
            enableEpidemicCommands();
            disableControl(w->control(ui::kAgentPopUp));
        } else {
            disableEpidemicCommands();
            enableControl(w->control(ui::kAgentPopUp));
        }
    }
    enablePopulationCommand();
}

void EnablingRules::runStarting()
{
    disablePopulationCommand();
    shell_.menus().disable(ui::kRunItem);
    if (LaboratoryWindow* w = window()) {
        disableControl(w->control(ui::kAgentPopUp));
        disableControl(w->control(ui::kViewSwitch));
        setControlText(w->control(ui::kEpidemicButton), QStringLiteral("Pause"));
    }
}

void EnablingRules::runEnded()
{
    enablePopulationCommand();
    shell_.menus().enable(ui::kRunItem);
    if (LaboratoryWindow* w = window()) {
        setControlText(w->control(ui::kEpidemicButton), QStringLiteral("Epidémie"));
        enableControl(w->control(ui::kViewSwitch));
    }
}

void EnablingRules::laboratoryOpened()
{
    MenuBar& menus = shell_.menus();
    menus.disable(ui::kNewLaboratoryItem);
    menus.disable(ui::kOpenItem);
    menus.enable(ui::kSaveItem);
    menus.enable(ui::kSaveAsItem);
    menus.enable(ui::kPrintItem);
    // What acts on a laboratory comes with it; a new laboratory draws its
    // particles.
    for (const MenuItemId& id : kLaboratoryItems) menus.enable(id);
    menus.setChecked(ui::kHideParticlesItem, false);
}

void EnablingRules::laboratoryClosed()
{
    MenuBar& menus = shell_.menus();
    menus.enable(ui::kNewLaboratoryItem);
    menus.enable(ui::kOpenItem);
    menus.disable(ui::kSaveItem);
    menus.disable(ui::kSaveAsItem);
    menus.disable(ui::kPrintItem);
    menus.disable(ui::kRunItem);
    menus.disable(ui::kNewPopulationItem);
    menus.menu(ui::kExperimentsMenu).disableAllItems();
    for (const MenuItemId& id : kLaboratoryItems) menus.disable(id);
    menus.setChecked(ui::kHideParticlesItem, false);
}

}  // namespace zym
