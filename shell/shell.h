#pragma once
// The application: start-up, its windows from the interface file, command
// dispatch through the two tables, and the main loop. The subsystems' window
// code hangs off it (the enabling rules, the agent panel). One instance lives
// for the process; tests make their own with scripted alerts.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "model/basic_types.h"
#include "model/epidemic.h"
#include "model/figure_templates.h"
#include "model/random.h"
#include "model/screen_geometry.h"
#include "shell/agents/agent_editor.h"
#include "shell/agents/agent_menu.h"
#include "shell/agents/agent_panel.h"
#include "shell/control_ids.h"
#include "shell/documents/document_flows.h"
#include "shell/enabling.h"
#include "shell/help/guide_window.h"
#include "shell/experiments/experiment_view.h"
#include "shell/interface/interface_file.h"
#include "shell/menu_bar.h"
#include "shell/platform/event_turn.h"
#include "shell/platform/four_char_code.h"
#include "shell/preferences/preferences_window.h"
#include "shell/printing/print_session.h"
#include "shell/shell_state.h"

class QMainWindow;
class QWidget;

namespace zym {

class LaboratoryWindow;
class ModalServices;

// The title of a laboratory that has no document yet.
QString untitledTitle();

// An error alert's title: "Erreur " and the step that failed, in the
// interface's language.
QString errorTitle(const QString& step);

// What command handlers return.
enum HandlerStatus : int {
    kEventHandled = 0,
    kEventNotHandled = -9874,
    kUserCanceled = -128,
};

class Shell : public QObject {
    Q_OBJECT
public:
    Shell(QString interfaceFolder, ModalServices& modal);
    ~Shell() override;

    // --- life of the process ---
    void startUp();
    // Runs the event loop until a quit is accepted; returns the exit status.
    int mainLoop();
    // The platform's quit: closes the laboratory first; refused while it
    // stays open.
    void requestQuit();
    bool quitAccepted() const { return quitAccepted_; }
    // The laboratory window's size, place, maximised and full-screen state
    // are read from the settings at start-up and written when it closes
    // (the program does; tests that do not ask start at scale 1).
    void keepWindowPlaceBetweenStarts(bool keep) { keepsWindowPlace_ = keep; }

    // --- windows and controls ---
    // Looks a control up by signature and number; a missing one is
    // reported with its number and null is returned.
    QWidget* lookUpControl(QWidget* window, ControlId id);
    void openLaboratoryWindow(const QString& title, bool show);
    // Closes the laboratory, asking to save a modified one: 0 when closed,
    // kUserCanceled when it stays.
    int closeLaboratory();
    // Disposes the laboratory window and sets the menus for no laboratory.
    void disposeLaboratory();
    LaboratoryWindow* laboratoryWindow() const;
    QWidget* auxiliaryControl(ControlId id) const;
    QWidget* modificationsWindow() const { return modifications_; }
    QWidget* lectureWindow() const { return lecture_; }
    QWidget* propertiesWindow() const { return properties_; }
    // The small window that carries the menus while no laboratory is open.
    QMainWindow* menuWindow() const;
    // Centres a window over the one the user is looking at (the laboratory,
    // else the menus' window), on the screen.
    void placeOverFront(QWidget* window) const;
    // The about window while it is open.
    QWidget* aboutWindow() const { return about_; }
    // The preferences window while it is open.
    PreferencesWindow* preferencesWindow() const { return preferences_; }
    // The guide window while it is open.
    GuideWindow* guideWindow() const { return guide_; }

    // --- commands ---
    // Sends a command as the platform does: through the window table when it
    // comes from a window that has one, then the application table, then the
    // platform's own handling.
    void dispatchCommand(FourCharCode code, QWidget* sourceWindow = nullptr);
    int windowCommandHandler(FourCharCode code);
    int applicationCommandHandler(FourCharCode code);

    // --- the subsystems' window code ---
    MenuBar& menus() { return menus_; }
    EnablingRules& enabling() { return enabling_; }
    AgentPanel& agentPanel() { return agentPanel_; }
    AgentEditor& agentEditor() { return agentEditor_; }
    AgentMenu& agentMenu() { return agentMenu_; }
    ExperimentView& experimentView() { return experimentView_; }
    DocumentFlows& documents() { return documents_; }
    PrintSession& printing() { return printing_; }
    // What waits for the user; the menus show the state around each wait.
    ModalServices& modal() { return *modalAround_; }

    // The error alert: the label, then the number; an explanation (a file
    // and the system's reason) follows the number on a line of its own.
    void showErrorAlert(const QString& label, int32_t number, const QString& explanation = {});
    // A note alert with a message and an explanatory text.
    void showNotice(const QString& message, const QString& detail);

    // --- shared values ---
    ShellState state;
    const ScreenGeometry& geometry() const { return geometry_; }
    // What the model's operations share: the geometry, the figure
    // templates and the process's one random sequence.
    Environment environment() { return Environment{geometry_, templates_, random_}; }
    RandomSource& random() { return random_; }
    // Starts the random sequence from a seed (the clock's at start-up, or
    // the one the command line names); the about window shows it, so that
    // the same actions after the same seed replay the same epidemics.
    void seedRandom(uint32_t seed);
    // The speed of runs, from the next day on; kept for the next start of
    // the program.
    void setRunSpeed(RunSpeed speed);
    uint32_t startingSeed() const { return startingSeed_; }
    EventTurn& eventTurn() { return eventTurn_; }

    // Called at every turn a run gives the platform (after a day, or while
    // paused); tests act on the run from here.
    std::function<void(bool paused)> runTurnObserver;
    // Called at every turn a repetition of the epidemic gives the platform
    // (after every day and every run when turns have no pace), with the runs
    // finished and asked for; tests act on the repetition from here.
    std::function<void(int done, int runs)> repetitionTurnObserver;

private:
    void installMenuBar();
    void wireCommands(QWidget* window);
    void wireMenuCommands();
    void standardCommand(FourCharCode code);
    void newLaboratory();
    void showAbout();
    void showPreferences();
    void showGuide();
    void lookUpPropertyControls();
    void showMenuWindow(bool show);
    // The speed the last run of the program chose.
    void restoreRunSpeed();
    // The speed in force, and the event turn's pace for it.
    void useRunSpeed(RunSpeed speed);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Applies the enabling rules before and after each modal wait.
    class EnablingAroundModal;
    ModalServices& modal_;
    std::unique_ptr<ModalServices> modalAround_;
    InterfaceFile interface_;
    bool interfaceOpen_ = false;

    QPointer<QWidget> modifications_;
    QPointer<QWidget> lecture_;
    QPointer<QWidget> properties_;
    QPointer<QWidget> about_;  // the one about window, while it is open
    QPointer<PreferencesWindow> preferences_;
    QPointer<GuideWindow> guide_;
    QPointer<QMainWindow> menuWindow_;
    std::map<QString, QPointer<QWidget>> auxiliaryControls_;

    MenuBar menus_;
    EnablingRules enabling_{*this};
    AgentPanel agentPanel_{*this};
    AgentEditor agentEditor_{*this};
    AgentMenu agentMenu_{*this};
    ExperimentView experimentView_{*this};
    DocumentFlows documents_{*this};
    PrintSession printing_{*this};

    QPointer<LaboratoryWindow> laboratory_;
    // Where the last laboratory window was and how large: the next one opens so.
    struct WindowPlace {
        QPoint position;
        QSize size;
        bool maximized = false;
        bool fullScreen = false;
    };
    std::optional<WindowPlace> lastLaboratoryPlace_;
    bool keepsWindowPlace_ = false;
    // The window's place and state, as the last laboratory or the last start left them.
    void placeLaboratoryWindow(LaboratoryWindow* window);
    void rememberLaboratoryPlace(LaboratoryWindow* window);
    ScreenGeometry geometry_;
    FigureTemplates templates_;
    RandomSource random_;
    uint32_t startingSeed_ = 1;
    EventTurn eventTurn_;
    bool quitAccepted_ = false;
};

}  // namespace zym
