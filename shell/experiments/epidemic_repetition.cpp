/*
 * Runs the repeat command, which replays the epidemic on fresh populations and adds their average
 * as one experiment. run() checks the window and the room, asks for a number of runs, then drives
 * RepeatedRuns in a laboratory of its own built from the window's agents and settings. While the
 * runs go on, RepetitionProgress shows counts and a time estimate and turns closing or Escape into
 * a cancel flag. RepetitionHost is the RunHost called back on each population, day and pause; it
 * hands the platform an event turn at most every kTurnMs. That turn polls the cancel flag and the
 * window and asks the runs to stop, while the per-run callback compares the longest run with the
 * room left.
 */
#include "shell/experiments/epidemic_repetition.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "experiments/experiment_csv.h"
#include "experiments/experiment_records.h"
#include "experiments/experiment_summary.h"
#include "experiments/repeated_runs.h"
#include "model/built_in_agents.h"
#include "model/experiment_store.h"
#include "shell/control_ids.h"
#include "shell/experiments/experiment_list.h"
#include "shell/experiments/experiment_view.h"
#include "shell/laboratory_window.h"
#include "shell/platform/controls.h"
#include "shell/platform/mac_roman.h"
#include "shell/platform/menus.h"
#include "shell/platform/modal_services.h"
#include "shell/platform/settings.h"
#include "shell/shell.h"

namespace zym {

namespace {

// Where the last number of runs is kept between starts of the program.
constexpr const char* kLastRunsKey = "repeat/runs";

QString title() { return QCoreApplication::translate("EpidemicRepetition", "Répéter l’épidémie"); }

// The runs done and the time left, and the way to stop them. Closing it or
// pressing Escape is cancelling; it stays until the runs have stopped.
class RepetitionProgress final : public QDialog {
public:
    // The bar's range is the run count. The clock starts here, so the first estimate also counts
    // the time taken before the first run ends.
    RepetitionProgress(QWidget* over, int total) : QDialog(over), total_(total)
    {
        setObjectName(QStringLiteral("repetition"));
        setWindowTitle(title());
        auto* layout = new QVBoxLayout(this);
        count_ = new QLabel(this);
        count_->setObjectName(QStringLiteral("repetitionCount"));
        bar_ = new QProgressBar(this);
        bar_->setObjectName(QStringLiteral("repetitionBar"));
        bar_->setRange(0, total);
        bar_->setFormat(QStringLiteral("%v / %m"));
        time_ = new QLabel(this);
        time_->setObjectName(QStringLiteral("repetitionTime"));
        auto* cancel = new QPushButton(QCoreApplication::translate("EpidemicRepetition", "Annuler"), this);
        cancel->setObjectName(QStringLiteral("repetitionCancel"));
        // Not auto-default, so pressing Enter in the dialog does not click Annuler.
        cancel->setAutoDefault(false);
        // Goes through cancel_ so the time label changes to the stopping text at once.
        connect(cancel, &QPushButton::clicked, this, [this] { cancel_(); });
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(cancel);
        layout->addWidget(count_);
        layout->addWidget(bar_);
        layout->addWidget(time_);
        layout->addLayout(buttons);
        setMinimumWidth(360);
        clock_.start();
        showProgress();
    }

    bool cancelRequested() const { return cancelRequested_; }

    // Keeps the elapsed time at the moment this run ended. The estimate divides that time, not the
    // current one, by the runs done.
    void runFinished(int done)
    {
        done_ = done;
        elapsedAtDone_ = clock_.elapsed();
        showProgress();
    }

    // The counts, and the time left at the pace of the runs so far.
    void showProgress()
    {
        count_->setText(QCoreApplication::translate("EpidemicRepetition", "Épidémies terminées : %1 sur %2").arg(done_).arg(total_));
        bar_->setValue(done_);
        if (cancelRequested_) {
            time_->setText(QCoreApplication::translate("EpidemicRepetition", "Arrêt après l’épidémie en cours…"));
        } else if (done_ == 0) {
            time_->setText(QCoreApplication::translate("EpidemicRepetition", "Temps restant : estimé après la première épidémie"));
        } else {
            // Example: 3 runs done at 6000 ms gives 2000 ms per run. With a total of 4 and 1500 ms
            // since then, left is 2000 − 1500 = 500. The max raises it to one run's time, 2000,
            // while any runs remain.
            const double perRun = double(elapsedAtDone_) / done_;
            const double left = perRun * (total_ - done_) - double(clock_.elapsed() - elapsedAtDone_);
            time_->setText(QCoreApplication::translate("EpidemicRepetition", "Temps restant : %1")
                               .arg(EpidemicRepetition::timeLeftText(qint64(std::max(left, perRun)))));
        }
    }

protected:
    // Escape and the close box only set the flag and refresh the text. The ignored close event
    // keeps the dialog up until run() leaves the block that owns it.
    void reject() override { cancel_(); }
    void closeEvent(QCloseEvent* event) override
    {
        cancel_();
        event->ignore();
    }

private:
    void cancel_()
    {
        cancelRequested_ = true;
        showProgress();
    }

    int total_;
    int done_ = 0;
    qint64 elapsedAtDone_ = 0;
    bool cancelRequested_ = false;
    QElapsedTimer clock_;
    QLabel* count_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QLabel* time_ = nullptr;
};

// The runs draw nothing; they give the platform a turn when one is due
// (every day and every run when turns have no pace, in tests).
class RepetitionHost final : public RunHost {
public:
    // An interval of 0 makes every callback a turn.
    RepetitionHost(std::function<void()> turn, int intervalMs) : turn_(std::move(turn)), intervalMs_(intervalMs) {}

    void populationTurn() override { turnIfDue(); }
    void dayTurn() override { turnIfDue(); }
    void pauseTurn() override { turnIfDue(); }

    void turnIfDue()
    {
        // On the first call the clock is not yet valid, so a turn happens at once and starts it.
        // Later calls inside the interval return without a turn.
        if (intervalMs_ > 0 && clock_.isValid() && clock_.elapsed() < intervalMs_) return;
        clock_.start();
        turn_();
    }

private:

    std::function<void()> turn_;
    int intervalMs_;
    QElapsedTimer clock_;
};

// Writes a text into a label, smaller rather than cut when it is long.
void fitText(QWidget* label, const QString& text)
{
    // Tries 8, 7.5 … 6 points and stops at the first size that fits. If none fits, the label keeps
    // 6 points and the text may still be cut. A null label is skipped.
    if (!label) return;
    QFont font = label->font();
    for (qreal size = 8; size >= 6; size -= 0.5) {
        font.setPointSizeF(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= label->contentsRect().width()) break;
    }
    label->setFont(font);
    setControlText(label, text);
}

}  // namespace

// A single run takes its own wording. Otherwise, for example, notStarted 3 and runs 20 gives "3
// épidémies sur 20 n’ont pas démarré".
QString EpidemicRepetition::notStartedText(int notStarted, int runs)
{
    if (runs == 1)
        return notStarted ? QCoreApplication::translate("EpidemicRepetition", "L’épidémie n’a pas démarré") : QCoreApplication::translate("EpidemicRepetition", "L’épidémie a démarré");
    if (notStarted == 0) return QCoreApplication::translate("EpidemicRepetition", "Les %1 épidémies ont toutes démarré").arg(runs);
    if (notStarted == runs) return QCoreApplication::translate("EpidemicRepetition", "Aucune des %1 épidémies n’a démarré").arg(runs);
    if (notStarted == 1) return QCoreApplication::translate("EpidemicRepetition", "1 épidémie sur %1 n’a pas démarré").arg(runs);
    return QCoreApplication::translate("EpidemicRepetition", "%1 épidémies sur %2 n’ont pas démarré").arg(notStarted).arg(runs);
}

QString EpidemicRepetition::timeLeftText(qint64 ms)
{
    // Rounds up to whole seconds, and anything under one second shows as 1 s. 80000 ms gives 80 s,
    // shown as "1 min 20 s". 3700000 ms gives 3700 s, shown as "1 h 1 min".
    const qint64 s = (std::max<qint64>(ms, 0) + 999) / 1000;
    if (s < 60) return QCoreApplication::translate("EpidemicRepetition", "environ %1 s").arg(std::max<qint64>(s, 1));
    if (s < 3600) return QCoreApplication::translate("EpidemicRepetition", "environ %1 min %2 s").arg(s / 60).arg(s % 60);
    return QCoreApplication::translate("EpidemicRepetition", "environ %1 h %2 min").arg(s / 3600).arg(s % 3600 / 60);
}

bool EpidemicRepetition::stillOpen() const
{
    // The shell must still hold this window as its laboratory, undisposed. run() checks this after
    // every wait, since dialogs and event turns can close it.
    return shell_.laboratoryWindow() == &window_ && !window_.disposed();
}

QString EpidemicRepetition::question() const
{
    const Laboratory& lab = window_.laboratory();
    const PopulationSettings s = window_.populationSettings();
    const QString agent = unicodeFromMacRoman(shownAgentName(lab.selectedAgent()));
    QString mobility;
    // Settings count mobility from 1 and the pop-up's items from 0. Without the pop-up, the
    // mobility part is left out.
    if (auto* popUp = qobject_cast<QComboBox*>(window_.control(ui::kMobilityPopUp)))
        mobility = popUp->itemText(s.mobility - 1);
    // The placeholders are filled in argument order, so %7 takes the introduction, the last
    // argument, even though it appears before %5 in the text. Density counts 200 individuals per
    // step and coverage 5 % per step.
    return QCoreApplication::translate("EpidemicRepetition", "Chaque épidémie part d’une nouvelle population, avec l’agent et les réglages actuels :\n"
                          "%1 · %2 individus · %3 % vaccinés%4 · introduction : %7\n\n"
                          "Nombre d’épidémies (de %5 à %6) :")
        // One pass: an agent's name holding "%2" stays as it is.
        .arg(agent, QString::number(s.density * 200), QString::number(s.coverage * 5),
             mobility.isEmpty() ? QString() : QStringLiteral(" · ") + mobility, QString::number(kFewestRuns),
             QString::number(kMostRuns), unicodeFromMacRoman(introductionText(s.introduction)));
}

void EpidemicRepetition::showNoRoom()
{
    const QString makeRoom = QCoreApplication::translate(
        "EpidemicRepetition",
        "Supprimez ou fusionnez des expériences dans la vue des expériences pour faire de la place, puis répétez "
        "l’épidémie.");
    const ExperimentStore& s = window_.laboratory().store;
    // Two reasons for no room: the experiment count is at its maximum, or the stored days are all
    // used.
    if (s.experimentCount >= ExperimentStore::kMaxExperiments)
        shell_.showNotice(QCoreApplication::translate("EpidemicRepetition", "Le laboratoire contient déjà ses %1 expériences : la moyenne des "
                                         "épidémies répétées n’y trouverait pas de place.")
                              .arg(ExperimentStore::kMaxExperiments),
                          makeRoom);
    else
        shell_.showNotice(QCoreApplication::translate("EpidemicRepetition", "Le laboratoire n’a plus de place pour une nouvelle expérience : ses "
                                         "expériences occupent tous les jours qu’il peut garder."),
                          makeRoom);
}

void EpidemicRepetition::run()
{
    // Returns silently if the window is gone, a repetition is already running, or the command is
    // disabled.
    if (!stillOpen() || window_.repeating() || !shell_.enabling().allows(ui::kRepeatItem)) return;
    Laboratory& lab = window_.laboratory();
    // Said before anything is asked or run.
    if (roomForAddedExperiment(lab) < 0) {
        showNoRoom();
        return;
    }
    // A stored value that is out of range or not a number still yields a valid offer once clamped.
    const int offered = std::clamp(applicationSettings().value(kLastRunsKey, kFirstOffer).toInt(), kFewestRuns, kMostRuns);
    const std::optional<int> asked =
        shell_.modal().askNumber(title(), question(), offered, kFewestRuns, kMostRuns, QCoreApplication::translate("EpidemicRepetition", "Répéter"));
    // The window may have closed, or the command been disabled, while the number dialog waited.
    if (!asked || !stillOpen() || !shell_.enabling().allows(ui::kRepeatItem)) return;
    const int runs = std::clamp(*asked, kFewestRuns, kMostRuns);
    applicationSettings().setValue(kLastRunsKey, runs);
    // The room, in days, is measured after the dialog. The runs are later compared with it.
    const int room = roomForAddedExperiment(lab);
    if (room < 0) {
        showNoRoom();
        return;
    }

    // The laboratory of the runs: the window's agents, the selected one running.
    const PopulationSettings settings = window_.populationSettings();
    // Captures the window's laboratory by reference and the settings by value. Each call builds a
    // new laboratory reset to those settings, with the window's agent table and selected agent
    // copied in.
    const auto newLaboratory = [&lab, settings] {
        auto own = std::make_unique<Laboratory>();
        resetLaboratory(*own, settings);
        own->agentTable = lab.agentTable;
        own->agentCount = lab.agentCount;
        own->builtInAgentCount = lab.builtInAgentCount;
        own->currentAgent = lab.currentAgent;
        return own;
    };
    BusyScope busy(window_);
    RepeatedRuns repeated({settings, runs, true}, newLaboratory);
    int longest = 0;
    {
        // repeating_ is set before the menus are applied, so they show the repetition under way.
        // Done's destructor clears it when the block ends, before the apply at the end.
        window_.repeating_ = true;
        struct Done {
            LaboratoryWindow& window;
            ~Done() { window.repeating_ = false; }
        } done{window_};
        shell_.enabling().apply();

        // Shown rather than run modally: the window stays live only through the host's event
        // turns.
        RepetitionProgress progress(&window_, runs);
        progress.adjustSize();
        shell_.placeOverFront(&progress);
        progress.show();
        RepetitionHost host(
            [&] {
                QCoreApplication::processEvents(QEventLoop::AllEvents);
                if (shell_.repetitionTurnObserver) shell_.repetitionTurnObserver(repeated.finishedRuns(), runs);
                // Cancelled, or the laboratory closed (also on quitting).
                if (progress.cancelRequested() || !stillOpen()) repeated.requestStop();
                progress.showProgress();
            },
            shell_.eventTurn().tickMs() > 0 ? kTurnMs : 0);
        repeated.run(shell_.environment(), host, [&](const RepeatedRuns::FinishedRun& finished) {
            const ExperimentStore& s = finished.laboratory.store;
            // A run's length in days is from its experiment's start to its live slot.
            longest = std::max(longest, s.liveSlot - s.currentStart);
            progress.runFinished(finished.run);
            // An average as long as its longest run would not fit: no use going on.
            if (longest > room) repeated.requestStop();
            else host.turnIfDue();
        });
    }
    // Here the progress dialog is gone and repeating_ is cleared. If the window closed, nothing is
    // added.
    if (!stillOpen()) return;
    shell_.enabling().apply();
    // For example, a longest run of 120 days with room for 100 gives this notice, and nothing is
    // added.
    if (longest > room) {
        shell_.showNotice(QCoreApplication::translate("EpidemicRepetition", "La moyenne ne tient pas dans le laboratoire : une des épidémies a duré %1 "
                                         "jours, et il n’y a plus de place que pour %2 jours.")
                              .arg(longest)
                              .arg(room),
                          QCoreApplication::translate("EpidemicRepetition", "Supprimez des expériences dans la vue des expériences pour faire de la "
                                         "place, puis répétez l’épidémie."));
        return;
    }
    // Cancelled before a run finished: nothing changes.
    if (repeated.averagedPosition() == 0) return;

    // The count before the copy shows whether a new experiment appeared. Only then does the list
    // get a new first item, since item 0 inserts one.
    const int countBefore = lab.store.experimentCount;
    const int added = addExperimentCopy(lab, repeated.laboratory(), repeated.averagedPosition());
    // Zero added means the copy found no room.
    if (added == 0) {
        showNoRoom();
        return;
    }
    if (added > countBefore)
        setListedComment(qobject_cast<QComboBox*>(window_.control(ui::kExperimentList)), 0,
                         unicodeFromMacRoman(experimentComment(lab.store, added)));
    // The average is shown at once, with what the runs came to.
    shell_.experimentView().switchView(ExperimentView::ViewChoice::Graph);
    // Refreshes the not-started marks, so the new first item gets its icon too.
    shell_.experimentView().markExperimentsNotStarted();
    QWidget* note = window_.control(ui::kRepetitionNote);
    // For example, 3 of 20 finished runs never starting gives "3 épidémies sur 20 n’ont pas
    // démarré".
    fitText(note, notStartedText(repeated.runsNotTakenOff(), repeated.finishedRuns()));
    showControl(note);
    // Applied again, since the switch to the graph view changes what the menus allow.
    shell_.enabling().apply();
}

}  // namespace zym
