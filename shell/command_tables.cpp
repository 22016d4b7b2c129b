// The window command table and the application command table.

#include "shell/command_codes.h"
#include "shell/experiments/epidemic_repetition.h"
#include "shell/laboratory_window.h"
#include "shell/shell.h"

namespace zym {

// Acts only while a laboratory window exists. Each known code goes to the window itself, to the
// agent menu, to the enabling rules or to the experiment view. Unknown codes, and every code when
// no laboratory is open, do nothing here.
int Shell::windowCommandHandler(FourCharCode code)
{
    // A null pointer means no laboratory is open; every code then skips the switch and reaches the
    // final return.
    LaboratoryWindow* window = laboratory_.data();
    if (window) {
        switch (code) {
        case cmd::kAgentMenu:
            agentMenu_.onAgentMenu();
            break;
        case cmd::kNewPopulation:
            enabling_.beginPopulationSettings();
            break;
        case cmd::kEpidemic:
            // One command both starts a run and pauses or resumes it; the window's own state
            // decides which.
            window->togglePauseOrRun();
            break;
        case cmd::kRepeatEpidemic:
            // The repetition is built on the spot from the shell and this window and runs to its
            // end before the handler returns.
            EpidemicRepetition(*this, *window).run();
            break;
        case cmd::kReplayExperiment:
            window->replayShownExperiment();
            break;
        case cmd::kHideParticles:
            window->laboratory().runControl.toggleHideParticles();
            break;
        // The same 'ok  ' code confirms whichever editing is under way: generating the population,
        // storing the edited agent, or confirming a comment. In any other edit mode it does
        // nothing.
        case cmd::kOk:
            if (state.editMode == EditMode::PopulationEditing) window->generatePopulation();
            else if (state.editMode == EditMode::AgentEditing) agentMenu_.storeEditedAgent();
            else if (state.editMode == EditMode::CommentEditing) experimentView_.confirmComment();
            break;
        case cmd::kApplyViewSwitch:
            // AsSwitched takes the view from the switch control's current value; the two cases
            // below force a view whatever the switch shows.
            experimentView_.switchView(ExperimentView::ViewChoice::AsSwitched);
            break;
        case cmd::kLaboratoryView:
            experimentView_.switchView(ExperimentView::ViewChoice::Laboratory);
            break;
        case cmd::kGraphView:
            experimentView_.switchView(ExperimentView::ViewChoice::Graph);
            break;
        case cmd::kShowListedExperiment:
            experimentView_.showListedExperiment();
            break;
        case cmd::kDeleteExperiment:
            experimentView_.deleteListedExperiment();
            break;
        case cmd::kMergeExperiments:
            experimentView_.mergeShownExperiment();
            break;
        case cmd::kCommentExperiment:
            experimentView_.beginCommentEditing();
            break;
        case cmd::kIncreaseScale:
            experimentView_.increaseScale();
            break;
        case cmd::kDecreaseScale:
            experimentView_.decreaseScale();
            break;
        case cmd::kExportExperiment:
            experimentView_.exportShownExperiment();
            break;
        case cmd::kExportGraph:
            experimentView_.exportGraphImage();
            break;
        case cmd::kCompareExperiments:
            experimentView_.compareExperiments();
            break;
        case cmd::kStopComparing:
            experimentView_.stopComparing();
            break;
        case cmd::kFullScreen:
            window->toggleFullScreen();
            break;
        default:
            break;
        }
    }
    // Never consumed: the application handler sees every command too.
    return kEventNotHandled;
}

// Works with or without a laboratory window. It returns kEventHandled for each code it knows and
// kEventNotHandled otherwise, which leaves codes such as kQuit and kClose to the platform.
int Shell::applicationCommandHandler(FourCharCode code)
{
    switch (code) {
    case cmd::kAbout:
        showAbout();
        return kEventHandled;
    case cmd::kPreferences:
        showPreferences();
        return kEventHandled;
    case cmd::kGuide:
        showGuide();
        return kEventHandled;
    case cmd::kContagiousPeriodDisplay:
        // Each display command flips its flag in the shell state and then re-applies the display.
        // For mobility the flag flips even with no window open; only the window update is skipped.
        state.showContagiousPeriod = !state.showContagiousPeriod;
        agentPanel_.applyContagiousPeriodDisplay();
        return kEventHandled;
    case cmd::kInfectionProbabilityDisplay:
        state.showInfectionProbability = !state.showInfectionProbability;
        agentPanel_.applyInfectionProbabilityDisplay();
        return kEventHandled;
    case cmd::kMobilityDisplay:
        state.showMobility = !state.showMobility;
        if (laboratory_) laboratory_->applyMobilityDisplay();
        return kEventHandled;
    case cmd::kNormalSpeed:
        setRunSpeed(RunSpeed::Normal);
        return kEventHandled;
    case cmd::kFastSpeed:
        setRunSpeed(RunSpeed::Fast);
        return kEventHandled;
    case cmd::kMaximumSpeed:
        setRunSpeed(RunSpeed::Maximum);
        return kEventHandled;
    case cmd::kNewLaboratory:
        newLaboratory();
        return kEventHandled;
    case cmd::kPropagationPane:
        // Editor panes are numbered 0 propagation, 1 infection, 2 transmissibility, 3 contagious
        // period, whatever order the codes are listed in.
        agentEditor_.paneCommand(0);
        return kEventHandled;
    case cmd::kInfectionPane:
        agentEditor_.paneCommand(1);
        return kEventHandled;
    case cmd::kTransmissibilityPane:
        agentEditor_.paneCommand(2);
        return kEventHandled;
    case cmd::kContagiousPeriodPane:
        agentEditor_.paneCommand(3);
        return kEventHandled;
    case cmd::kOpen:
        documents_.openFlow();
        return kEventHandled;
    case cmd::kSave:
        documents_.saveCommand();
        return kEventHandled;
    case cmd::kSaveAs:
        documents_.saveAsFlow();
        return kEventHandled;
    case cmd::kPromptCancel:
        // The prompt commands only set the answer that askToSave's waiting loop reads. Discarding
        // also allows the close that closeLaboratory checks for.
        documents_.cancelPrompt();
        return kEventHandled;
    case cmd::kPromptDiscard:
        documents_.discardChanges();
        return kEventHandled;
    case cmd::kPageSetup:
        printing_.pageSetup();
        return kEventHandled;
    case cmd::kPrint:
        printing_.printReport();
        return kEventHandled;
    default:
        return kEventNotHandled;
    }
}

}  // namespace zym
