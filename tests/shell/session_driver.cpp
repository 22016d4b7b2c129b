/*
 * Plays a scripted but random user against a whole Shell and checks after every step that what the
 * windows show agrees with the laboratory's data. A Session owns the Shell and is also its
 * ModalServices, so every save, open, compare, page setup, number and print dialog the program
 * raises is answered here from the same random generator. The run loop, the shell's run,
 * repetition and prompt turn observers, and the dialogs all end in step(), which draws one
 * weighted action from the visible controls and menus, performs it and then calls check(). Steps
 * can therefore nest inside a run or a prompt, and all of them count against one step budget. For
 * a given seed and options every draw happens in the same order, so a failing session can be
 * replayed from its seed.
 */
#include "session_driver.h"
#include "shell_fixture.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPageLayout>
#include <QPrinter>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <sstream>

#include "agents/agent_catalogue.h"
#include "documents/laboratory_document.h"
#include "experiments/curve_graph.h"
#include "experiments/experiment_csv.h"
#include "experiments/experiment_statistics.h"
#include "experiments/experiment_summary.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"
#include "shell/command_codes.h"
#include "shell/control_ids.h"
#include "shell/enabling.h"
#include "shell/experiments/experiment_list.h"
#include "shell/laboratory_window.h"
#include "shell/widgets/port_widget.h"
#include "shell/platform/controls.h"
#include "shell/platform/mac_roman.h"
#include "shell/platform/menus.h"
#include "shell/platform/modal_services.h"
#include "shell/platform/settings.h"
#include "shell/shell.h"

namespace zym::test {
namespace {

// UTF-8 text of a QString, for the log and failure messages.
std::string text(const QString& s) { return s.toStdString(); }

// Readable name of an edit mode, used in logs and failure messages.
const char* modeName(EditMode m)
{
    switch (m) {
    case EditMode::None: return "None";
    case EditMode::PopulationEditing: return "PopulationEditing";
    case EditMode::AgentEditing: return "AgentEditing";
    case EditMode::CommentEditing: return "CommentEditing";
    }
    // Reached only for a value outside the four enumerators.
    return "?";
}

// What the enabling rules look at.
struct Observed {
    // Whether the shell has a laboratory window at all; most other fields keep their defaults when
    // it has none.
    bool open = false;
    EditMode mode = EditMode::None;
    bool running = false;
    bool paused = false;
    bool repeating = false;
    bool graph = false;
    bool comparing = false;
    int experimentCount = 0;
    // Starts true, so a closed laboratory counts as having no population on the field.
    bool populationDiscarded = true;
    // True once the liveSlot has passed the newest experiment's start, meaning that experiment has
    // at least one day recorded.
    bool newestHasDays = false;
    bool shownHasDays = false;  // the experiment the graph view's list has chosen
    bool shownReplayable = false;  // the shown experiment (the newest outside the graph view) kept its states
    // agentCount, builtIn and currentAgent together decide, in rulesState, whether a user's own
    // agent is chosen and whether the table is full.
    int agentCount = 0;
    int builtIn = 0;
    int currentAgent = 0;
    bool hideParticles = false;
    bool fullScreen = false;
    bool showContagiousPeriod = false;
    bool showInfectionProbability = false;
    bool showMobility = false;
    RunSpeed runSpeed = RunSpeed::Normal;

    // One-line summary put at the end of failure messages; it leaves out the comparison, the shown
    // experiment and the display flags.
    std::string describe() const
    {
        std::ostringstream o;
        o << (open ? "open" : "closed") << ' ' << modeName(mode) << (running ? (paused ? " paused" : " running") : "")
          << (repeating ? " repeating" : "")
          << (graph ? " graph" : " laboratory") << " experiments=" << experimentCount
          << (populationDiscarded ? " discarded" : " population") << (newestHasDays ? " run" : " unrun")
          << " agents=" << agentCount << " current=" << currentAgent;
        return o.str();
    }
};

// What the window must show in a state: the enabling rules' answer (their
// own table test checks the rules), and what each view shows.
struct Expected {
    // The enabling rules' verdict for menu items, their checks and the window's controls.
    Availability available;
    // Controls whose visibility follows from the state, each with whether it must be shown; empty
    // while no laboratory is open.
    std::vector<std::pair<ControlId, bool>> shown;
    // The epidemic button's title, already translated.
    QString epidemicTitle;
};

// Turns an observation into the input of the enabling rules, so the test asks the same rules the
// shell uses instead of restating them.
LaboratoryState rulesState(const Observed& s)
{
    LaboratoryState r;
    r.open = s.open;
    // A closed laboratory has no editor open, whatever mode the shell state still holds.
    r.editMode = s.open ? s.mode : EditMode::None;
    r.running = s.running;
    r.paused = s.paused;
    r.repeating = s.repeating;
    r.graphView = s.graph;
    r.comparing = s.comparing;
    r.experimentCount = s.experimentCount;
    // A population counts as on the field only while a window is open and its population has not
    // been discarded.
    r.populationOnField = s.open && !s.populationDiscarded;
    r.currentExperimentRun = s.newestHasDays;
    r.shownExperimentHasDays = s.shownHasDays;
    r.shownExperimentReplayable = s.shownReplayable;
    // Full when the count reaches kMaxAgents; a larger count still reads as full here, and
    // checkLaboratory reports it separately.
    r.agentTableFull = s.agentCount >= Laboratory::kMaxAgents;
    // Record builtIn + 1 is the divider, so only records past it are the user's; with 3 built-in
    // agents the divider is record 4 and agents 5 and on are user agents.
    r.userAgentChosen = s.currentAgent > s.builtIn + 1;
    r.hideParticles = s.hideParticles;
    r.fullScreen = s.fullScreen;
    r.showContagiousPeriod = s.showContagiousPeriod;
    r.showInfectionProbability = s.showInfectionProbability;
    r.showMobility = s.showMobility;
    r.runSpeed = s.runSpeed;
    return r;
}

// Builds what the window should show in an observed state: the rules' availability always, and the
// shown controls and epidemic title only with a laboratory open.
Expected expectedEnabling(const Observed& s)
{
    using namespace ui;
    Expected e;
    e.available = availableIn(rulesState(s));
    // With no window there are no controls to look at, so only the menus are checked against the
    // result.
    if (!s.open) return e;
    e.shown = {
        {kNewPopulationButton, !s.graph},
        {kPopulationOkButton, !s.graph},
        {kMobilityPopUp, s.showMobility},
        {kIntroductionPopUp, true},
        {kIntroductionCaption, !s.showMobility},
        {kAgentOkButton, s.mode == EditMode::AgentEditing},
        {kExperimentList, s.graph},
        {kGraphScroll, s.graph},
    };
    // The button's title in the interface's language, as the window shows it.
    const char* title = !s.running ? "Epidémie" : s.paused ? "Reprendre" : "Pause";
    // Looked up in the "Enabling" context, so the comparison holds in whatever language the
    // interface is loaded.
    e.epidemicTitle = QCoreApplication::translate("Enabling", title);
    return e;
}

// Names a menu item by its menu and item numbers, for failure messages.
std::string itemName(MenuItemId id) { return "menu " + std::to_string(id.menu) + " item " + std::to_string(id.item); }
// Names a control by its signature and number, for failure messages.
std::string controlIdName(ControlId id) { return std::string(id.signature) + " " + std::to_string(id.number); }

// Whole contents of a file; an unreadable or missing file gives an empty array, exactly like an
// empty file.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces a file's contents; succeeds only when the file opens and every byte is written.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// One randomized session: it owns the program under test and, as its ModalServices, answers every
// dialog the program raises.
class Session final : public ModalServices {
public:
    // Seeds the generator, then lays out the work folder's fixture files; the noise bytes come
    // from the same generator, so they belong to the seed's sequence.
    Session(uint32_t seed, int steps, QString folder, QString work, SessionOptions options)
        : rng_(seed), seed_(seed), budget_(steps), folder_(std::move(folder)), work_(std::move(work)), options_(options)
    {
        // What a program keeps between its starts is the session's own: a
        // seed replays from the same start whatever ran before it.
        applicationSettings().clear();
        // A folder answered wherever a file name is expected, in the save and open dialogs.
        QDir(work_).mkpath(QStringLiteral("a-folder"));
        // A zero-length document for the open dialog.
        writeBytes(path("empty.zym"), {});
        QByteArray noise;
        // 700 random bytes make an undecodable document.
        for (int i = 0; i < 700; ++i) noise.append(char(pick(256)));
        writeBytes(path("noise.zym"), noise);
        // A CSV file offered as though it were a document.
        writeBytes(path("notes.csv"), "day,particles\n0,1\n");
    }
    // Stopping the program first clears its observers, so nothing calls back into a Session being
    // destroyed.
    ~Session() override { stopProgram(); }

    // Runs steps until the budget is spent, restarting the program whenever the user's quit was
    // accepted, then ends with a quit that discards changes.
    SessionResult run()
    {
        startProgram();
        // The counter also advances inside runTurn and repetitionTurn and in nested steps, so the
        // loop can find the budget spent after a single call to step().
        while (result_.steps < budget_) {
            // A quit accepted during the last step leaves a Shell that is finished; a fresh one
            // starts and is checked before the next step.
            if (shell_->quitAccepted()) {
                stopProgram();
                startProgram();
                ++result_.restarts;
                log("the program starts again");
                check();
            }
            step();
        }
        // finish() does nothing if a quit was already accepted or requested.
        finish();
        stopProgram();
        return std::move(result_);
    }

    // --- the dialogs, answered as a user would ---
    void noteAlert(const QString& message, const QString& detail) override
    {
        // Alerts are only logged: there is nothing to choose in them.
        log("  alert: " + text(message) + " | " + text(detail));
    }

    // Answers a save dialog with one of six choices: cancel, a new numbered name, a name already
    // used, a path in a missing folder, a folder, or the name the program proposed.
    QString saveFileName(const QString& title, const QString& proposedName, const QString& filter) override
    {
        // A filter that mentions .zym means a laboratory document; anything else is an export.
        const bool document = filter.contains(QStringLiteral(".zym"));
        // An export keeps the proposed name's last dot section as its suffix, so "courbe.csv"
        // gives ".csv".
        const QString suffix = document ? QStringLiteral(".zym") : proposedName.section(QLatin1Char('.'), -1).prepend('.');
        QString answer;
        switch (pick(6)) {
        case 0: break;  // cancelled
        // fileNumber_ is shared with the damaged copies, so names never repeat within a session.
        case 1: answer = path((document ? "doc-" : "export-") + std::to_string(++fileNumber_)) + suffix; break;
        case 2:
            // Overwrites a document saved earlier, or names doc-0.zym when none is saved yet;
            // exports reuse export-1.
            answer = document ? (savedDocuments_.empty() ? path("doc-0.zym") : savedDocuments_[size_t(pick(int(savedDocuments_.size())))])
                              : path("export-1") + suffix;
            break;
        case 3: answer = path("no-such-folder/x") + suffix; break;
        case 4: answer = path("a-folder"); break;
        default: {
            // The proposed name, in the session's folder.
            QString name = proposedName;
            // Keeps a proposed name that holds slashes inside the work folder instead of pointing
            // into subfolders.
            name.replace(QLatin1Char('/'), QLatin1Char('-'));
            answer = QDir(work_).filePath(name);
            break;
        }
        }
        log("  save dialog \"" + text(title) + "\" proposing \"" + text(proposedName) + "\": " +
            (answer.isEmpty() ? std::string("cancelled") : text(QDir(work_).relativeFilePath(answer))));
        // Remembered until the next check, which takes the file as saved only if the laboratory
        // then names it and is unmodified.
        if (document && !answer.isEmpty()) pendingSave_ = answer;
        return answer;
    }

    // Answers an open dialog with one of seven choices; saved documents are twice as likely, and
    // that choice falls back to cancelling when nothing has been saved yet.
    QString openFileName(const QString&, const QString&, const QString&) override
    {
        QString answer;
        switch (pick(7)) {
        case 0: break;
        case 1:
        case 2:
            if (!savedDocuments_.empty()) answer = savedDocuments_[size_t(pick(int(savedDocuments_.size())))];
            break;
        case 3: answer = path("missing.zym"); break;
        // A saved document cut short or with some bytes overwritten, or one of the fixture files.
        case 4: answer = damagedDocument(); break;
        case 5: answer = path("a-folder"); break;
        default: answer = pick(2) ? path("notes.csv") : path("empty.zym"); break;
        }
        log("  open dialog: " + (answer.isEmpty() ? std::string("cancelled") : text(QDir(work_).relativeFilePath(answer))));
        return answer;
    }

    // Answers the comparison dialog: one time in five it cancels; otherwise it ticks some
    // candidates, or unticks them all to end the comparison.
    std::optional<std::vector<int>> chooseComparedExperiments(const QString&, const std::vector<ComparisonCandidate>& candidates,
                                                              const std::vector<int>& chosen, int most) override
    {
        if (pick(5) == 0) {
            log("  compare dialog: cancelled");
            return std::nullopt;
        }
        // Untick everything now and then (no longer comparing); otherwise
        // tick some at random, as many as the dialog lets be ticked.
        std::vector<int> ticked;
        // Three times in four each candidate is ticked with even odds, stopping once most are
        // ticked; otherwise nothing is ticked.
        if (pick(4) != 0) {
            for (const ComparisonCandidate& c : candidates)
                if (pick(2) && int(ticked.size()) < most) ticked.push_back(c.position);
        }
        // An empty answer means "stop comparing", so it is given only when something was compared
        // before.
        if (ticked.empty() && chosen.empty()) {
            // Nothing to compare and nothing compared: the dialog's button stays greyed.
            log("  compare dialog: nothing ticked, cancelled");
            return std::nullopt;
        }
        std::string said;
        for (int k : ticked) said += " " + std::to_string(k);
        log("  compare dialog (" + std::to_string(candidates.size()) + " offered, " + std::to_string(chosen.size()) +
            " ticked before):" + (ticked.empty() ? std::string(" nothing ticked") : said));
        return ticked;
    }

    // Cancels one page setup in five; otherwise picks portrait or landscape at even odds.
    bool pageSetupDialog(QPrinter& pageFormat) override
    {
        if (pick(5) == 0) {
            log("  page setup: cancelled");
            return false;
        }
        const bool landscape = pick(2);
        pageFormat.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        log(std::string("  page setup: ") + (landscape ? "landscape" : "portrait"));
        return true;
    }

    // How many epidemics to repeat: a few, or cancelled.
    std::optional<int> askNumber(const QString& title, const QString&, int value, int minimum, int maximum,
                                 const QString&) override
    {
        if (value < minimum || value > maximum)
            fail("the number dialog offers " + std::to_string(value) + " outside " + std::to_string(minimum) + " to " +
                 std::to_string(maximum));
        std::optional<int> answer;
        if (pick(5) != 0) answer = 2 + pick(4);
        log("  number dialog \"" + text(title) + "\" offering " + std::to_string(value) + ": " +
            (answer ? std::to_string(*answer) : std::string("cancelled")));
        return answer;
    }

    // Answers a print dialog one of four ways: cancel, the proposed PDF, a PDF in a missing
    // folder, or print.pdf in the work folder.
    bool printDialog(QPrinter& printer) override
    {
        switch (pick(4)) {
        case 0: log("  print dialog: cancelled"); return false;
        case 1: {
            // With no printer the dialog offers the PDF it proposes, under
            // its name (kept in the session's folder).
            const QString proposed = QFileInfo(printer.outputFileName()).fileName();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QDir(work_).filePath(proposed));
            log("  print dialog, no printer: the proposed " + text(proposed));
            return true;
        }
        case 2:
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path("no-such-folder/print.pdf"));
            log("  print dialog: a PDF where no folder is");
            return true;
        default:
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path("print.pdf"));
            log("  print dialog: print.pdf");
            return true;
        }
    }

private:
    // A user action: its log line, what it does, and its share in step's weighted draw.
    struct Action {
        std::string name;
        std::function<void()> act;
        // The share is relative to the other actions offered at the same time; an action of weight
        // 40 among others totalling 120 is chosen one time in four.
        int weight = 40;  // how often a user does it, against the others
    };

    // A name resolved inside the session's work folder.
    QString path(const std::string& name) const { return QDir(work_).filePath(QString::fromStdString(name)); }
    // Uniform in 0 to n - 1. For n of 0 or 1 it returns 0 without drawing, so the sequence does
    // not move, which keeps seeds replaying the same way.
    int pick(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // Indents each line two spaces per nesting level, so steps taken inside a run or a prompt show
    // under the step that started it.
    void log(std::string line)
    {
        result_.log.push_back(std::string(size_t(depth_) * 2, ' ') + std::move(line));
        // A session that hangs shows where, as it goes.
        static const bool trace = std::getenv("ZYM_SESSION_TRACE") != nullptr;
        // The environment variable is read once, on the first line logged.
        if (trace) std::fprintf(stderr, "%s\n", result_.log.back().c_str());
    }
    // Every break is logged, but the failure list keeps at most 50 entries and drops exact
    // repeats. The step number is part of the text, so the same break at two steps is listed
    // twice.
    void fail(const std::string& what)
    {
        std::string line = "step " + std::to_string(result_.steps) + ": " + what;
        result_.log.push_back("  BROKEN: " + what);
        if (result_.failures.size() >= 50) return;
        if (std::find(result_.failures.begin(), result_.failures.end(), line) == result_.failures.end())
            result_.failures.push_back(std::move(line));
    }

    // --- the program ---
    void startProgram()
    {
        shell_ = std::make_unique<Shell>(folder_, *this);
        shell_->startUp();
        // A tick of 0 lets runs advance without waiting real time.
        shell_->eventTurn().setTickMs(0);
        // Each restart gets another seed, derived from the session's, so a restarted program draws
        // differently yet still replays the same way.
        shell_->random().setSeed(seed_ + uint32_t(result_.restarts) * 7919u);
        shell_->runTurnObserver = [this](bool paused) { runTurn(paused); };
        shell_->repetitionTurnObserver = [this](int done, int runs) { repetitionTurn(done, runs); };
        shell_->documents().promptTurnObserver = [this] { promptTurn(); };
        // At a scale other than 1 the laboratory window is resized to its size at that scale
        // before any step.
        if (LaboratoryWindow* w = shell_->laboratoryWindow(); w && options_.scale != 1.0) {
            w->resize(w->windowSizeAt(options_.scale));
            log("the laboratory window at scale " + std::to_string(w->scale()));
        }
        QCoreApplication::processEvents();
    }

    // Destroys the program; safe to call with none running.
    void stopProgram()
    {
        if (!shell_) return;
        // The observers are cleared first, so that tearing the Shell down cannot call back into
        // the session.
        shell_->runTurnObserver = nullptr;
        shell_->repetitionTurnObserver = nullptr;
        shell_->documents().promptTurnObserver = nullptr;
        shell_.reset();
        // Flushes the deferred deletes now, so no widget of this Shell is still alive when the
        // next one starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The session's end: the user quits and says not to save.
    void finish()
    {
        if (quitting_ || !shell_ || shell_->quitAccepted()) return;
        quitting_ = true;
        log("end: quit, not saving");
        shell_->requestQuit();
        // The quit must be accepted within requestQuit itself, with any prompt already answered
        // through promptTurn.
        if (!shell_->quitAccepted()) fail("the quit at the end was refused");
    }

    // A run gives the platform a turn: the user may act, or wait.
    void runTurn(bool paused)
    {
        if (LaboratoryWindow* w = shell_->laboratoryWindow()) {
            const Laboratory& lab = w->laboratory();
            // Slots from the current experiment's start to the live slot, measured while the run
            // is going.
            result_.longestRun = std::max(result_.longestRun, int(lab.store.liveSlot - lab.store.currentStart));
        }
        if (quitting_) return;
        if (result_.steps >= budget_) {
            finish();
            return;
        }
        // waitTurns_ is shared with repetitionTurn, so a wait begun in one kind of turn is served
        // out in the other.
        if (waitTurns_ > 0) {
            --waitTurns_;
            return;
        }
        // Waiting is what the user mostly does while a run goes on.
        if (!paused && pick(3) != 0) {
            waitTurns_ = 1 + pick(12);
            ++result_.steps;
            log("#" + std::to_string(result_.steps) + " wait " + std::to_string(waitTurns_) + " days");
            return;
        }
        step();
    }

    // A repetition of the epidemic gives the platform a turn (every day, in
    // tests): mostly the user waits for it, now and then acts.
    void repetitionTurn(int done, int runs)
    {
        if (quitting_) return;
        if (result_.steps >= budget_) {
            finish();
            return;
        }
        if (waitTurns_ > 0) {
            --waitTurns_;
            return;
        }
        if (pick(4) != 0) {
            waitTurns_ = 1 + pick(150);
            ++result_.steps;
            log("#" + std::to_string(result_.steps) + " wait " + std::to_string(waitTurns_) + " turns of the repetition, " +
                std::to_string(done) + " of " + std::to_string(runs) + " runs done");
            return;
        }
        step();
    }

    // The save-changes prompt waits for an answer.
    void promptTurn()
    {
        if (quitting_ || result_.steps >= budget_) {
            if (QWidget* prompt = shell_->modificationsWindow())
                if (auto* discard = prompt->findChild<QAbstractButton*>(QStringLiteral("modiDiscard"))) {
                    log("prompt: close without saving");
                    discard->click();
                    return;
                }
            shell_->dispatchCommand(cmd::kPromptDiscard, shell_->modificationsWindow());
            return;
        }
        step();
    }

    // --- one user step ---
    void step()
    {
        std::vector<Action> choices = actions();
        ++result_.steps;
        const int n = result_.steps;
        // With nothing to choose, the step still counts against the budget.
        if (choices.empty()) {
            log("#" + std::to_string(n) + " nothing to do");
            return;
        }
        int total = 0;
        for (const Action& c : choices) total += c.weight;
        int at = pick(total);
        size_t chosen = 0;
        while (at >= choices[chosen].weight) at -= choices[chosen++].weight;
        Action& a = choices[chosen];
        log("#" + std::to_string(n) + " " + a.name);
        // The action may start a run or a prompt that calls step() again; depth_ marks the nesting
        // for the log and records the deepest level reached.
        ++depth_;
        result_.deepest = std::max(result_.deepest, depth_);
        a.act();
        QCoreApplication::processEvents();
        --depth_;
        if (!shell_->quitAccepted()) check();
    }

    // The windows the user sees, in a fixed order.
    std::vector<QWidget*> visibleWindows() const
    {
        std::vector<QWidget*> all = {shell_->menuWindow(), shell_->laboratoryWindow(), shell_->propertiesWindow(),
                                     shell_->lectureWindow(), shell_->modificationsWindow(), shell_->aboutWindow()};
        std::vector<QWidget*> shown;
        for (QWidget* w : all)
            if (w && w->isVisible()) shown.push_back(w);
        return shown;
    }

    // Lists what the user can do now. While a modal window is up only its controls, and title
    // bars, are offered; otherwise the menus, bringing a window to the front, Return in the
    // laboratory and waiting are offered too.
    std::vector<Action> actions()
    {
        std::vector<Action> out;
        QWidget* modal = QApplication::activeModalWidget();
        std::vector<QWidget*> windows = visibleWindows();
        if (modal) windows = {modal};
        for (QWidget* w : windows) addControlActions(w, out);
        if (!modal) {
            // The menus of the window in front of the laboratory or of the menu window.
            QMainWindow* bar = shell_->laboratoryWindow() && shell_->laboratoryWindow()->isVisible()
                                   ? static_cast<QMainWindow*>(shell_->laboratoryWindow())
                                   : shell_->menuWindow();
            if (bar && bar->isVisible()) addMenuActions(bar, out);
            for (QWidget* w : windows) {
                out.push_back({"bring " + windowName(w) + " to the front", [w] { w->activateWindow(); w->raise(); }, 8});
            }
            if (LaboratoryWindow* lab = shell_->laboratoryWindow(); lab && lab->isVisible())
                out.push_back({"press Return in the laboratory", [lab] { QTest::keyClick(lab, Qt::Key_Return); }, 12});
            out.push_back({"wait a moment", [] { QCoreApplication::processEvents(); }, 12});
        }
        // Without that option only the windows whose controls are offered can be closed, a modal
        // one alone while it is up.
        if (!options_.titleBarsUnderModal) {
            for (QWidget* w : windows)
                // Quitting, or closing the laboratory, ends much of what a session builds: seldom.
                out.push_back({"close " + windowName(w) + " from its title bar", [w] { w->close(); },
                               w == shell_->laboratoryWindow() || w == shell_->menuWindow() ? 1 : 16});
            return out;
        }
        // Every title bar shown can be clicked; the platform drops a close
        // that a modal window blocks. While the prompt waits, the user who
        // asked to close may well ask again.
        for (QWidget* w : visibleWindows()) {
            const bool lasting = w == shell_->laboratoryWindow() || w == shell_->menuWindow();
            // A title bar behind a modal window is still offered: the laboratory's often (12), any
            // other rarely (2); otherwise the laboratory and the menu window get 1 and the rest
            // 16.
            const int weight = modal && modal != w ? (w == shell_->laboratoryWindow() ? 12 : 2) : lasting ? 1 : 16;
            // The window may be gone by the time the action runs; the guarded pointer then reads
            // null.
            QPointer<QWidget> window = w;
            out.push_back({"close " + windowName(w) + " from its title bar", [window] { closeFromTitleBar(window); }, weight});
        }
        return out;
    }

    // Log name of a window; one the shell doesn't know by role is named by its object name.
    std::string windowName(QWidget* w) const
    {
        if (w == shell_->menuWindow()) return "the menu window";
        if (w == shell_->laboratoryWindow()) return "the laboratory";
        if (w == shell_->propertiesWindow()) return "the agent editor";
        if (w == shell_->lectureWindow()) return "the comment editor";
        if (w == shell_->modificationsWindow()) return "the save prompt";
        if (w == shell_->aboutWindow()) return "the about window";
        return text(w->objectName());
    }

    // Offers every enabled and visible item of each enabled menu, to be triggered as though chosen
    // from the bar of the given window.
    void addMenuActions(QMainWindow* bar, std::vector<Action>& out)
    {
        for (const BarMenu& m : shell_->menus().all()) {
            QMenu* menu = m.menu();
            if (!menu || !menu->isEnabled()) continue;
            for (QAction* action : menu->actions()) {
                if (action->isSeparator() || !action->isEnabled() || !action->isVisible()) continue;
                // Guarded pointers, because the action and the window can be destroyed between
                // building the list and running the action.
                QPointer<QAction> a = action;
                QPointer<QMainWindow> window = bar;
                out.push_back({"menu " + text(menu->title()) + " > " + text(action->text()), [a, window] {
                                   // The click in the bar brings its window to the front.
                                   if (window) window->activateWindow();
                                   // Activating the window can change the menus' enabling, so the
                                   // item is checked again just before it is triggered.
                                   QCoreApplication::processEvents();
                                   if (a && a->isEnabled()) a->trigger();
                               }});
                // Menus hold many items; the window's controls are where most
                // clicks go. Quitting is rare, closing a laboratory seldom, and
                // with none open, opening a document is what one does.
                const uint code = action->property(kCommandCodeProperty).toUInt();
                // The weight comes from the command code stored on the action: quit 1, close 3,
                // open 60, and 16 for the rest.
                out.back().weight = code == cmd::kQuit ? 1 : code == cmd::kClose ? 3 : code == cmd::kOpen ? 60 : 16;
            }
        }
    }

    // A long text as a teacher writes a comment, from just past a label to
    // past the longest comment kept. What varies follows the step, so that
    // sessions draw the numbers they always drew.
    QString longComment() const
    {
        const int step = result_.steps;
        QString sentence = QStringLiteral("Couverture %1 %, %2 exécutions, %3 infectés ; ")
                               .arg(5 * (step % 21))
                               .arg(step % 40)
                               .arg(step % 200);
        while (sentence.size() < 300) sentence += QStringLiteral("œuvre à côté — ");
        return sentence.left(11 + step * 37 % 290);
    }

    // What the user types into a text field; into the comment field, long
    // comments more often. Either draws the same numbers.
    QString typedText(bool comment)
    {
        switch (pick(8)) {
        case 0: return {};
        case 1: return comment ? longComment() : QString(300, QLatin1Char('x'));
        case 2: return QStringLiteral("virus 日本 😀");
        case 3: return QStringLiteral("peste bubonique é à ü ç");
        case 4: return pick(2) ? QStringLiteral("~") : QStringLiteral("-");
        case 5: return comment ? QStringLiteral("Couverture") : QStringLiteral("grippe");
        // Cut to exactly the longest comment kept.
        case 6: return comment ? longComment().left(kMaxCommentLength) : QStringLiteral("  ");
        default: {
            const QString strain = QStringLiteral("souche %1").arg(pick(30));
            // Outside the comment field, and on even steps, only the strain name is typed.
            return comment && result_.steps % 2 ? strain + QStringLiteral(" ; ") + longComment() : strain;
        }
        }
    }

    // Offers an action for each visible, enabled button, pop-up, slider and text field in the
    // window, named after the window and the widget's object name, or its class name when it has
    // none.
    void addControlActions(QWidget* window, std::vector<Action>& out)
    {
        const std::string where = windowName(window);
        for (QWidget* c : window->findChildren<QWidget*>()) {
            if (!c->isVisible() || !c->isEnabled() || qobject_cast<QMenuBar*>(c)) continue;
            // The parts of compound widgets are reached through the widget.
            if (c->parentWidget() && (qobject_cast<QComboBox*>(c->parentWidget()) ||
                                      qobject_cast<QAbstractSlider*>(c->parentWidget()) ||
                                      qobject_cast<QLineEdit*>(c->parentWidget())))
                continue;
            const std::string name = where + " " + text(c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className()) : c->objectName());
            QPointer<QWidget> p = c;
            if (auto* b = qobject_cast<QAbstractButton*>(c)) {
                out.push_back({"click " + name + " \"" + text(b->text()) + "\"", [p] {
                                   // The button may have been deleted, hidden or disabled since
                                   // the list was built; then the click does nothing.
                                   if (auto* b = qobject_cast<QAbstractButton*>(p.data()); b && b->isEnabled() && b->isVisible())
                                       b->click();
                               }});
                // What moves a laboratory on: new populations, runs, and the OK of each editor.
                static const QStringList kBusy = {QStringLiteral("labo_101"), QStringLiteral("labo_107"),
                                                  QStringLiteral("labo_303"), QStringLiteral("labo_320"),
                                                  QStringLiteral("nomeOk")};
                // Weight 120 against the default 40 for these names.
                if (kBusy.contains(c->objectName())) out.back().weight = 120;
            } else if (qobject_cast<QComboBox*>(c)) {
                out.push_back({"", [this, p, name] {
                                   auto* combo = qobject_cast<QComboBox*>(p.data());
                                   if (!combo) return;
                                   // An item past the end is a click outside the menu.
                                   const int i = pick(combo->count() + 1);
                                   if (i >= combo->count()) {
                                       log("  choose nothing in " + name);
                                       return;
                                   }
                                   // PopUpMenu counts items from 1, so the combo's index i is item
                                   // i + 1.
                                   const bool enabled = PopUpMenu(combo).isItemEnabled(i + 1);
                                   log("  choose item " + std::to_string(i + 1) + " \"" + text(combo->itemText(i)) + "\" in " +
                                       name + (enabled ? "" : " (disabled: nothing happens)"));
                                   if (!enabled) return;
                                   combo->setCurrentIndex(i);
                                   // Setting the index from code does not emit activated, so it is
                                   // emitted here the way a user's choice would.
                                   emit combo->activated(i);
                               }});
                out.back().name = "pop up " + name;
                // These two pop-ups are chosen twice as often as a default action.
                if (c->objectName() == QStringLiteral("labo_301") || c->objectName() == QStringLiteral("graf_100"))
                    out.back().weight = 80;
            } else if (qobject_cast<QAbstractSlider*>(c)) {
                out.push_back({"move " + name, [this, p, name] {
                                   auto* s = qobject_cast<QAbstractSlider*>(p.data());
                                   if (!s) return;
                                   static constexpr QAbstractSlider::SliderAction kActions[] = {
                                       QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
                                       QAbstractSlider::SliderPageStepAdd, QAbstractSlider::SliderPageStepSub,
                                       QAbstractSlider::SliderToMinimum, QAbstractSlider::SliderToMaximum};
                                   // Six draws in eight are a step, a page or a jump to either
                                   // end; the other two drag.
                                   const int k = pick(8);
                                   if (k < 6) {
                                       log("  " + name + " action " + std::to_string(k));
                                       s->triggerAction(kActions[k]);
                                       return;
                                   }
                                   // A drag, past either end now and then.
                                   const int span = s->maximum() - s->minimum();
                                   // The target runs from three below the minimum to three above
                                   // the maximum: for 0 to 10, pick(17) gives -3 to 13.
                                   const int to = s->minimum() - 3 + pick(span + 7);
                                   log("  drag " + name + " to " + std::to_string(to));
                                   // Held down around the move so the slider treats it as a drag
                                   // and its release.
                                   s->setSliderDown(true);
                                   s->setSliderPosition(to);
                                   s->triggerAction(QAbstractSlider::SliderMove);
                                   s->setSliderDown(false);
                               }});
            } else if (qobject_cast<QLineEdit*>(c)) {
                out.push_back({"type into " + name, [this, p, name] {
                                   auto* f = qobject_cast<QLineEdit*>(p.data());
                                   if (!f) return;
                                   // The field named nome_101 gets comment text; every other field
                                   // gets the short texts.
                                   const QString t = typedText(f->objectName() == QStringLiteral("nome_101"));
                                   const bool enter = pick(3) == 0;
                                   log("  typed " + std::to_string(t.size()) + " characters \"" + text(t.left(24)) + "\"" +
                                       (enter ? " then Return" : ""));
                                   f->setFocus();
                                   // Selecting everything first makes the insert replace the
                                   // field's whole text.
                                   f->selectAll();
                                   f->insert(t);
                                   // One time in three the text is confirmed with Return.
                                   if (enter) QTest::keyClick(f, Qt::Key_Return);
                               }});
            }
        }
    }

    // --- damaged documents ---
    QString damagedDocument()
    {
        const int kind = pick(4);
        // Noise also stands in for the other kinds while nothing has been saved.
        if (kind == 0 || savedDocuments_.empty()) return path("noise.zym");
        if (kind == 1) return path("empty.zym");
        QByteArray bytes = fileBytes(savedDocuments_[size_t(pick(int(savedDocuments_.size())))]);
        // A saved document that can't be read, or is empty, falls back to the empty file.
        if (bytes.isEmpty()) return path("empty.zym");
        if (kind == 2) {
            // The kept length is below the original size, so the copy is always shorter.
            bytes.truncate(pick(int(bytes.size())));
        } else {
            for (int i = 0; i < 1 + pick(6); ++i) bytes[pick(int(bytes.size()))] = char(pick(256));
        }
        // Written under a fresh name, so the saved original stays intact.
        const QString damaged = path("damaged-" + std::to_string(++fileNumber_) + ".zym");
        writeBytes(damaged, bytes);
        return damaged;
    }

    // --- the invariants ---
    Observed observe(LaboratoryWindow* w) const
    {
        Observed s;
        const ShellState& st = shell_->state;
        s.open = w != nullptr;
        s.mode = st.editMode;
        s.showContagiousPeriod = st.showContagiousPeriod;
        s.showInfectionProbability = st.showInfectionProbability;
        s.showMobility = st.showMobility;
        s.runSpeed = st.runSpeed;
        // With no window, only the shell's own mode and display settings are taken.
        if (!w) return s;
        const Laboratory& lab = w->laboratory();
        s.running = lab.runActive;
        s.paused = lab.runControl.paused();
        s.repeating = w->repeating();
        s.graph = lab.graphViewActive;
        s.comparing = w->curveGraph().comparison.active();
        s.experimentCount = lab.store.experimentCount;
        s.populationDiscarded = lab.populationDiscarded;
        s.newestHasDays = lab.store.liveSlot > experimentStart(lab, lab.store.experimentCount);
        if (s.graph) {
            // List item 1 is the newest experiment, so with 5 experiments item 2 is experiment 4.
            const int item = controlValue(w->control(ui::kExperimentList));
            const int k = lab.store.experimentCount - item + 1;
            // k >= 1 excludes items past the number of experiments; an experiment has days when it
            // exported at least day 0.
            s.shownHasDays = k >= 1 && lastExportedDay(lab.store, experimentStart(lab, k)) >= 0;
            s.shownReplayable = replayAt(lab.store, k) != nullptr;
        } else {
            // Outside the graph view the experiment shown is the newest one.
            s.shownReplayable = replayAt(lab.store, lab.store.experimentCount) != nullptr;
        }
        s.agentCount = lab.agentCount;
        s.builtIn = lab.builtInAgentCount;
        s.currentAgent = lab.currentAgent;
        s.hideParticles = lab.runControl.hideParticles();
        s.fullScreen = w->isFullScreen();
        return s;
    }

    // Runs every invariant against the program's current state; each break is recorded and the
    // other checks still run.
    void check()
    {
        if (!shell_ || shell_->quitAccepted()) return;
        LaboratoryWindow* w = shell_->laboratoryWindow();
        if (w && w->disposed()) fail("the shell's laboratory window is disposed");
        // What the window shows is its form at one scale, the port covering it.
        if (w && !w->disposed() && w->port()->image().size() != w->form()->size())
            fail("the port's image is not the size of the form");
        if (bool(w) != shell_->state.laboratoryOpen) fail("laboratoryOpen does not say whether a window is open");
        if (w && !w->isVisible()) fail("the laboratory is open but its window is not shown");
        const Observed s = observe(w);
        if (w) {
            // The repetition progress window must be shown exactly while the window says it is
            // repeating.
            const auto* progress = w->findChild<QWidget*>(QStringLiteral("repetition"));
            if ((progress && progress->isVisible()) != s.repeating)
                fail(std::string("the progress window ") + (progress && progress->isVisible() ? "shown" : "missing") +
                     " in state " + s.describe());
        }
        if (w) checkLaboratory(*w, s);
        if (w) checkCounters(*w, s);
        if (w) checkRunNotice(*w, s);
        checkEditMode(s);
        checkEnabling(s, w);
        if (w) checkDocument(*w);
    }

    // The counters under the field, and in their place in the graph view
    // the shown experiment's summary: nothing on an empty field.
    void checkCounters(LaboratoryWindow& w, const Observed& s)
    {
        const ExperimentStore& st = w.laboratory().store;
        QWidget* summaryText = w.control(ui::kSummaryText);
        for (const ControlId& id : {ui::kDayCounter, ui::kParticleCount})
            if (isControlVisible(w.control(id)) == s.graph)
                fail(controlIdName(id) + (s.graph ? " shown" : " hidden") + " in state " + s.describe());
        if (isControlVisible(summaryText) != s.graph)
            fail(std::string("the summary ") + (s.graph ? "hidden" : "shown") + " in state " + s.describe());
        if (s.graph) {
            // An experiment with nothing to summarize shows the no-day text in both the summary
            // and its tip.
            std::string expected = noDaySummaryText(), tip = expected;
            if (const std::optional<ExperimentSummary> summary = summarizeExperiment(st, st.currentStart)) {
                const SummaryTexts texts = summaryTexts(*summary);
                expected = texts.infected + '\n' + texts.peak + '\n' + texts.duration;
                if (!texts.contagious.empty()) expected += '\n' + texts.contagious;
                if (summary->notStarted()) expected += '\n' + notStartedText();
                tip = expected;
                // An average's spread is in the tip (and the graph's key).
                if (const std::optional<ExperimentNumbers> numbers =
                        experimentNumbers(st, experimentPosition(st, st.currentStart));
                    numbers && numbers->runs >= 2)
                    tip += '\n' + averageSummaryLines(*numbers);
            }
            // The expected texts are built in Mac Roman and compared after conversion to Unicode,
            // the way the window shows them.
            if (controlText(summaryText) != unicodeFromMacRoman(expected))
                fail("the summary reads \"" + text(controlText(summaryText)) + "\" in state " + s.describe());
            if (summaryText->toolTip() != unicodeFromMacRoman(tip))
                fail("the summary's tip reads \"" + text(summaryText->toolTip()) + "\" in state " + s.describe());
            return;
        }
        // While a run is going the counters change every day, so they are not checked.
        if (s.running) return;
        const std::string day = text(controlText(w.control(ui::kDayCounter)));
        const std::string particles = text(controlText(w.control(ui::kParticleCount)));
        std::pair<std::string, std::string> expected;
        if (s.populationDiscarded) {
            expected = {"", ""};
        } else {
            // With a population on the field the counters are not checked.
            return;
        }
        if (std::pair(day, particles) != expected)
            fail("the counters read \"" + day + "\" and \"" + particles + "\" for \"" + expected.first + "\" and \"" +
                 expected.second + "\" in state " + s.describe());
    }

    // The notice over the field speaks of the field's population, in the
    // laboratory view, after a run that never started; and the list marks
    // exactly the runs that never started.
    void checkRunNotice(LaboratoryWindow& w, const Observed& s)
    {
        const ExperimentStore& st = w.laboratory().store;
        const bool shown = isControlVisible(w.control(ui::kRunNotice));
        if (shown != !w.runNotice().isEmpty() && !s.graph && !s.populationDiscarded)
            fail("the run notice is " + std::string(shown ? "shown" : "hidden") + " with \"" + text(w.runNotice()) +
                 "\" in state " + s.describe());
        if (shown && (s.graph || s.populationDiscarded || s.running))
            fail("the run notice is shown in state " + s.describe());
        // A notice shown in the laboratory view needs a newest experiment whose epidemic never
        // started.
        if (shown && !s.graph) {
            const std::optional<ExperimentSummary> newest =
                summarizeExperiment(st, experimentStart(st, st.experimentCount));
            if (!newest || !newest->notStarted())
                fail("the run notice \"" + text(w.runNotice()) + "\" over a population whose epidemic started");
        }
        auto* list = qobject_cast<QComboBox*>(w.control(ui::kExperimentList));
        if (!list || s.running) return;
        // Item i (from 0) is experiment count - i, so with 4 experiments item 0 is experiment 4;
        // an item's tip carries the never-started paragraph exactly when its experiment never
        // started.
        for (int i = 0; i < list->count() && i < st.experimentCount; ++i) {
            const std::optional<ExperimentSummary> summary =
                summarizeExperiment(st, experimentStart(st, st.experimentCount - i));
            const bool marked = list->itemData(i, Qt::ToolTipRole).toString().contains(
                QStringLiteral("<p>%1</p>").arg(unicodeFromMacRoman(notStartedText())));
            if (marked != (summary && summary->notStarted()))
                fail("list item " + std::to_string(i + 1) + (marked ? " marked" : " not marked") +
                     " as never started in state " + s.describe());
        }
    }

    // Checks the laboratory's stored data: the experiment chain and its counts, the agent table
    // and its pop-up, the experiment list and its comments, and the comparison.
    void checkLaboratory(LaboratoryWindow& w, const Observed& s)
    {
        const Laboratory& lab = w.laboratory();
        const ExperimentStore& st = lab.store;
        if (st.experimentCount < 1 || st.experimentCount > ExperimentStore::kMaxExperiments)
            fail("experimentCount " + std::to_string(st.experimentCount));
        if (st.liveSlot < ExperimentStore::kFirstStart || st.liveSlot > ExperimentStore::kLastSlot)
            fail("liveSlot " + std::to_string(st.liveSlot));
        // The chain: 11, then each start plus its days plus a header, to the newest.
        int e = ExperimentStore::kFirstStart;
        for (int k = 1; k <= st.experimentCount; ++k) {
            const ConstExperimentHeader h = headerAt(st, e);
            const bool newest = k == st.experimentCount;
            const int days = h.dayCount();
            if (e + days > st.liveSlot) {
                fail("experiment " + std::to_string(k) + " at " + std::to_string(e) + " with " + std::to_string(days) +
                     " days runs past liveSlot " + std::to_string(st.liveSlot));
                // A chain that overruns stops the walk, since later starts would be read from the
                // wrong slots.
                break;
            }
            if (newest && e + days != st.liveSlot)
                fail("the chain ends at " + std::to_string(e + days) + ", liveSlot is " + std::to_string(st.liveSlot));
            // Counts within the experiment's population, on the days it owns
            // (its final slot is the next header's first), and on the newest
            // slot while the field's population is the newest experiment's.
            const int population = int(h.density()) * 200;
            // While the field shows the newest experiment's population, the live slot is counted
            // too.
            const bool fieldDay = newest && !lab.populationDiscarded;
            for (int d = e; d < e + days + (fieldDay ? 1 : 0); ++d) {
                const int uninfected = st.uninfectedUnvaccinated[size_t(d)] + st.uninfectedVaccinated[size_t(d)];
                if (uninfected > population || st.particles[size_t(d)] > Laboratory::kMaxParticles) {
                    // Spells out the whole chain, each start with its days and density, so a
                    // failure shows how the slots were laid out.
                    std::string chain;
                    for (int j = 1, x = ExperimentStore::kFirstStart; j <= st.experimentCount && x <= st.liveSlot; ++j) {
                        chain += " [" + std::to_string(x) + "+" + std::to_string(headerAt(st, x).dayCount()) + " d" +
                                 std::to_string(headerAt(st, x).density()) + "]";
                        x += headerAt(st, x).dayCount() + ExperimentStore::kHeaderSlots;
                    }
                    fail("experiment " + std::to_string(k) + " day " + std::to_string(d - e) + ": " +
                         std::to_string(uninfected) + " uninfected of " + std::to_string(population) + ", " +
                         std::to_string(st.particles[size_t(d)]) + " particles; chain" + chain + " live " +
                         std::to_string(st.liveSlot));
                    break;
                }
            }
            // The next experiment starts after this one's days and its header.
            e += days + ExperimentStore::kHeaderSlots;
        }
        // The agents.
        if (lab.agentCount < 4 || lab.agentCount > Laboratory::kMaxAgents) fail("agentCount " + std::to_string(lab.agentCount));
        if (lab.builtInAgentCount != Laboratory::kBuiltInAgents) fail("builtInAgentCount " + std::to_string(lab.builtInAgentCount));
        const int divider = lab.builtInAgentCount + 1;
        if (lab.agentTable[size_t(divider)].nameText() != "~") fail("record " + std::to_string(divider) + " is not the divider");
        // The current agent can be any record except the divider.
        if (lab.currentAgent < 1 || lab.currentAgent > lab.agentCount + 1 || lab.currentAgent == divider)
            fail("currentAgent " + std::to_string(lab.currentAgent));
        for (int a = 1; a <= lab.agentCount + 1; ++a)
            if (a != divider && lab.agentTable[size_t(a)].nameText().empty())
                fail("agent " + std::to_string(a) + " has no name");
        // The pop-up mirrors the table; the graph view names the shown
        // experiment's agent with no item chosen, and no item of its own.
        {
            auto* popUp = qobject_cast<QComboBox*>(w.control(ui::kAgentPopUp));
            const int n = lab.agentCount;
            // Items 1 to n + 1 mirror the records, n + 2 is a second divider, and n + 3 to n + 5
            // are the add, change and remove items, n + 5 in all.
            if (!popUp || popUp->count() != n + 5) {
                fail("the agent pop-up has " + std::to_string(popUp ? popUp->count() : -1) + " items for " +
                     std::to_string(n) + " agents");
            } else {
                PopUpMenu items(popUp);
                // In the graph view no item is chosen, so the pop-up's value is 0.
                if (controlValue(popUp) != (s.graph ? 0 : lab.currentAgent))
                    fail("the agent pop-up shows item " + std::to_string(controlValue(popUp)) + ", current agent " +
                         std::to_string(lab.currentAgent));
                const bool user = isUserAgent(lab, lab.currentAgent);
                // Every agent is an item the user can choose; the dividers are not.
                for (int a = 1; a <= n + 2; ++a)
                    if (items.isItemEnabled(a) != (a != divider && a != n + 2) || isDividerItem(popUp, a - 1) != (a == divider || a == n + 2))
                        fail("agent pop-up item " + std::to_string(a) + " \"" + text(popUp->itemText(a - 1)) + "\" is not what record " +
                             std::to_string(a) + " is");
                // Adding is possible only below kMaxAgents, and changing or removing only for a
                // user's agent.
                if (items.isItemEnabled(n + 3) != (n < Laboratory::kMaxAgents)) fail("the add item's enabling");
                if (items.isItemEnabled(n + 4) != user || items.isItemEnabled(n + 5) != user)
                    fail("the change and remove items' enabling for agent " + std::to_string(lab.currentAgent));
            }
        }
        // The list has one item per experiment.
        auto* list = qobject_cast<QComboBox*>(w.control(ui::kExperimentList));
        if (!list || list->count() != st.experimentCount)
            fail("the experiment list has " + std::to_string(list ? list->count() : -1) + " items for " +
                 std::to_string(st.experimentCount) + " experiments");
        // An experiment's comment longer than its label is its item's whole
        // text, and stays with it through deletions, merges and documents.
        else
            for (int k = 1; k <= st.experimentCount; ++k)
                if (const std::string* comment = commentAt(st, k)) {
                    const int item = st.experimentCount - k + 1;
                    if (listedComment(list, item) != unicodeFromMacRoman(*comment))
                        fail("experiment " + std::to_string(k) + "'s comment \"" + text(unicodeFromMacRoman(*comment).left(24)) +
                             "…\" is listed as \"" + text(listedComment(list, item).left(24)) + "…\"");
                }
        // Those compared are stored experiments, each once, at most two, and
        // in the graph view never the one shown.
        const std::vector<int>& compared = w.curveGraph().comparison.others();
        // Position of the experiment the graph view shows.
        const int shown = experimentPosition(st, st.currentStart);
        for (size_t i = 0; i < compared.size(); ++i) {
            const int k = compared[i];
            // Each entry must be a stored experiment, not the one shown in the graph view, and not
            // appear earlier in the list.
            if (k < 1 || k > st.experimentCount || (s.graph && k == shown) ||
                std::find(compared.begin(), compared.begin() + long(i), k) != compared.begin() + long(i))
                fail("experiment " + std::to_string(k) + " compared, " + std::to_string(st.experimentCount) +
                     " stored, " + std::to_string(shown) + " shown");
        }
        if (int(compared.size()) > ExperimentComparison::kMostCompared)
            fail(std::to_string(compared.size()) + " experiments compared");
    }

    // The open editors must match the edit mode: the agent editor, the comment editor, and the
    // population settings' OK button being enabled.
    void checkEditMode(const Observed& s)
    {
        const bool editor = shell_->propertiesWindow() && shell_->propertiesWindow()->isVisible();
        const bool lecture = shell_->lectureWindow() && shell_->lectureWindow()->isVisible();
        // s.open guarantees a laboratory window here.
        const bool settings = s.open && isControlEnabled(shell_->laboratoryWindow()->control(ui::kPopulationOkButton));
        if (editor != (s.mode == EditMode::AgentEditing))
            fail(std::string("EditMode ") + modeName(s.mode) + (editor ? " with" : " without") + " the agent editor shown");
        if (lecture != (s.mode == EditMode::CommentEditing))
            fail(std::string("EditMode ") + modeName(s.mode) + (lecture ? " with" : " without") + " the comment editor shown");
        if (settings != (s.mode == EditMode::PopulationEditing))
            fail(std::string("EditMode ") + modeName(s.mode) + (settings ? " with" : " without") + " the population settings enabled");
        if (s.mode == EditMode::CommentEditing && !s.graph) fail("comment editing outside the graph view");
    }

    // Compares every menu item's enabling and check mark, and, with a window open, the controls'
    // visibility, enabling, the epidemic button's title and the view switch, against the rules'
    // answer.
    void checkEnabling(const Observed& s, LaboratoryWindow* w)
    {
        const Expected e = expectedEnabling(s);
        MenuBar& menus = shell_->menus();
        for (const auto& [id, enabled] : e.available.items)
            if (menus.isEnabled(id) != enabled)
                fail(itemName(id) + (enabled ? " disabled" : " enabled") + " in state " + s.describe());
        for (const auto& [id, checked] : e.available.checks)
            if (menus.isChecked(id) != checked)
                fail(itemName(id) + (checked ? " unchecked" : " checked") + " in state " + s.describe());
        if (!w) return;
        for (const auto& [id, shown] : e.shown)
            if (isControlVisible(w->control(id)) != shown)
                fail(controlIdName(id) + (shown ? " hidden" : " shown") + " in state " + s.describe());
        // Hidden controls are not checked for enabling.
        for (const auto& [id, enabled] : e.available.controls) {
            QWidget* c = w->control(id);
            if (c && c->isVisible() && isControlEnabled(c) != enabled)
                fail(controlIdName(id) + (enabled ? " disabled" : " enabled") + " in state " + s.describe());
        }
        if (const QString title = controlText(w->control(ui::kEpidemicButton)); title != e.epidemicTitle)
            fail("the epidemic button reads \"" + text(title) + "\" in state " + s.describe());
        // The switch reads 1 in the laboratory view and 2 in the graph view.
        if (controlValue(w->control(ui::kViewSwitch)) != (s.graph ? 2 : 1))
            fail("the view switch shows " + std::to_string(controlValue(w->control(ui::kViewSwitch))) + " in state " + s.describe());
    }

    // A laboratory just saved, or opened and left unchanged, is its file.
    void checkDocument(LaboratoryWindow& w)
    {
        const Laboratory& lab = w.laboratory();
        const QString doc = shell_->documents().documentPath();
        // The save counts only when the laboratory now names that file and reports no changes;
        // such a file joins the documents the dialogs may reopen or damage.
        if (!pendingSave_.isEmpty() && doc == pendingSave_ && !lab.laboratoryModified) {
            if (std::find(savedDocuments_.begin(), savedDocuments_.end(), doc) == savedDocuments_.end())
                savedDocuments_.push_back(doc);
        }
        // Cleared at every check, so a save whose effect isn't seen at the next check is
        // forgotten.
        pendingSave_.clear();
        // Only an unchanged laboratory with a file, no run going and in the laboratory view is
        // compared.
        if (doc.isEmpty() || lab.laboratoryModified || lab.runActive || lab.graphViewActive) return;
        const QByteArray bytes = fileBytes(doc);
        std::vector<uint8_t> encoded = encodeLaboratory(lab);
        // The scale and scroll position an experiment was last shown at are
        // the view's, kept in its header without changing the laboratory.
        const size_t series = 2 + size_t(InfectiousAgent::kEncodedSize) * size_t(lab.agentCount + 1) + 4;
        for (int k = 1; k <= lab.store.experimentCount; ++k) {
            const int e = experimentStart(lab, k);
            // Slots 11 and 10 before each start hold the view's scale and scroll position; with
            // the first start at 11 these are slots 0 and 1. Copying them from the file keeps
            // those bytes out of the comparison.
            for (int slot : {e - 11, e - 10}) {
                const size_t at = series + 2 * size_t(slot);
                if (slot >= 0 && at + 1 < encoded.size() && at + 1 < size_t(bytes.size())) {
                    encoded[at] = uint8_t(bytes[qsizetype(at)]);
                    encoded[at + 1] = uint8_t(bytes[qsizetype(at + 1)]);
                }
            }
        }
        const auto* stored = reinterpret_cast<const uint8_t*>(bytes.constData());
        auto read = std::make_unique<LaboratoryDocument>();
        const auto span = std::span(stored, size_t(bytes.size()));
        // The reader must accept the laboratory's own file; the reason for a refusal is part of
        // the message.
        if (const DocumentReading reading = decodeLaboratory(span, *read); !reading.ok())
            fail("the laboratory's own document is refused: " + documentRefusalReason(reading));
        // The file as the reader takes it: its seven blocks, and of what
        // follows them the extensions it keeps (bands, comments), in the
        // order the laboratory writes them; the rest is the reader's to
        // ignore (a damaged extension, anything after the blocks).
        auto again = std::make_unique<Laboratory>();
        installDocument(*again, *read);
        const std::vector<uint8_t> kept = encodeLaboratory(*again);
        // Length of the fixed blocks: 52 bytes, the agent records, and 6 bytes per slot up to
        // liveSlot.
        const size_t blocks = 52 + size_t(InfectiousAgent::kEncodedSize) * lab.agentCount + 6 * size_t(lab.store.liveSlot);
        // The file's first bytes, up to the blocks' length or the whole encoding if shorter, must
        // be the encoding.
        const bool blocksWhole = bytes.size() >= qsizetype(std::min(blocks, encoded.size())) &&
                                 std::equal(encoded.begin(), encoded.begin() + long(std::min(blocks, encoded.size())), stored);
        if (!blocksWhole || kept != encoded) {
            size_t at = 0;
            while (at < encoded.size() && at < kept.size() && encoded[at] == kept[at]) ++at;
            fail("the unchanged laboratory differs from its document " + text(QDir(work_).relativeFilePath(doc)) + " (" +
                 std::to_string(encoded.size()) + " bytes against " + std::to_string(kept.size()) + " read of " +
                 std::to_string(bytes.size()) + ", from byte " + std::to_string(at) + ")");
        }
    }

    // Drives every choice of the session, including the fixture noise and the dialogs' answers.
    std::mt19937 rng_;
    // Kept to reseed each Shell the session starts.
    uint32_t seed_;
    // The number of steps, waits included, after which the session ends.
    int budget_;
    // Interface folder handed to each Shell.
    QString folder_;
    // Folder for every file the session writes or offers to the dialogs.
    QString work_;
    SessionOptions options_;
    // Null only between stopping one program and starting the next.
    std::unique_ptr<Shell> shell_;
    SessionResult result_;
    // How deeply steps are nested inside runs and prompts at the moment.
    int depth_ = 0;
    // Turns still to be waited, shared by run and repetition turns.
    int waitTurns_ = 0;
    // Set by finish(); from then on turn observers stop acting and prompts are discarded.
    bool quitting_ = false;
    // Numbers new document, export and damaged file names alike.
    int fileNumber_ = 0;
    // The last document name answered in a save dialog, until the next check.
    QString pendingSave_;
    // Documents seen saved, each listed once.
    std::vector<QString> savedDocuments_;
};

}  // namespace

// Runs one complete session and hands back its log, failures and counts.
SessionResult runSession(uint32_t seed, int steps, const QString& interfaceFolder, const QString& workDir,
                         SessionOptions options)
{
    Session session(seed, steps, interfaceFolder, workDir, options);
    return session.run();
}

// Reports a session: its step count, every failure recorded, then the last logLines lines of the
// log, or the whole log when it is shorter.
std::string describeSession(uint32_t seed, const SessionResult& result, int logLines)
{
    std::ostringstream o;
    o << "seed " << seed << ": " << result.steps << " steps, " << result.failures.size() << " broken invariants\n";
    for (const std::string& f : result.failures) o << "  " << f << '\n';
    // Starts far enough from the end to show logLines lines, or from the first line of a shorter
    // log.
    const size_t from = result.log.size() > size_t(logLines) ? result.log.size() - size_t(logLines) : 0;
    o << "last steps:\n";
    for (size_t i = from; i < result.log.size(); ++i) o << "  " << result.log[i] << '\n';
    return o.str();
}

}  // namespace zym::test
