#pragma once
// What the user can do, worked out from the laboratory's state in one place.
//
// `availableIn` is the whole of the rules: a pure function from the state
// to one row per menu item and control it drives (enabled, checked, the
// epidemic button's title, the default button, the agent pop-up's own
// commands). A new command or a new state is a row here. `EnablingRules`
// reads the state from the shell and shows the answer; the shell applies it
// after every command it dispatches, at every turn a run or the save-changes
// prompt gives the platform, around every modal window, and when a
// laboratory opens or closes. Nothing else enables or disables.

#include <cstdint>
#include <utility>
#include <vector>

#include "shell/agents/agent_menu.h"
#include "shell/control_ids.h"
#include "shell/shell_state.h"

namespace zym {

class Shell;

// What the rules look at.
struct LaboratoryState {
    bool open = false;
    EditMode editMode = EditMode::None;
    bool running = false;  // a run is on, paused or not
    bool paused = false;
    bool repeating = false;  // the epidemic is being repeated on many populations
    bool graphView = false;
    bool comparing = false;  // the graph view compares the shown experiment with others
    int experimentCount = 0;
    bool populationOnField = false;     // the field holds a population that can run (again)
    bool currentExperimentRun = false;  // the current experiment has recorded days
    bool shownExperimentHasDays = false;  // the graph view's experiment has a day to draw
    bool shownExperimentReplayable = false;  // the shown experiment kept what running it again needs
    bool agentTableFull = false;        // no room for another agent
    bool userAgentChosen = false;       // the current agent is the user's own: it can be changed
    bool hideParticles = false;
    bool showContagiousPeriod = false;
    bool showInfectionProbability = false;
    bool showMobility = false;
    bool fullScreen = false;  // the laboratory window fills the screen
    RunSpeed runSpeed = RunSpeed::Normal;
};

// The epidemic button's title: it starts, pauses or resumes.
enum class EpidemicTitle : uint8_t { Epidemic, Pause, Resume };

struct Availability {
    std::vector<std::pair<MenuItemId, bool>> items;   // enabled
    std::vector<std::pair<MenuItemId, bool>> checks;  // checked
    // The laboratory window's controls, with a laboratory only.
    std::vector<std::pair<ControlId, bool>> controls;        // enabled
    std::vector<std::pair<ControlId, bool>> defaultButtons;  // Return presses it
    std::vector<std::pair<AgentCommand, bool>> agentCommands;
    EpidemicTitle epidemicTitle = EpidemicTitle::Epidemic;

    bool enabled(MenuItemId id) const;
    bool enabled(ControlId id) const;
};

Availability availableIn(const LaboratoryState& state);

class EnablingRules {
public:
    explicit EnablingRules(Shell& shell) : shell_(shell) {}

    // The state as the shell holds it now.
    LaboratoryState state() const;
    // Shows what the state allows on the menus and the laboratory window.
    void apply();
    // Whether a control or an item is available now.
    bool allows(ControlId id) const { return availableIn(state()).enabled(id); }
    bool allows(MenuItemId id) const { return availableIn(state()).enabled(id); }

    // 'npop': population editing, with its OK button ready for Return.
    void beginPopulationSettings();

private:
    Shell& shell_;
};

}  // namespace zym
