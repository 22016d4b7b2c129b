// 'répé' in the window: the runs a seeded window repeats are the batch
// tool's, their average lands in the graph view as one new experiment, a
// cancel keeps the finished runs, a close keeps nothing, and a laboratory
// without room says so before anything runs.

#include <QPushButton>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "documents/laboratory_document.h"
#include "experiments/experiment_csv.h"
#include "experiments/repeated_runs.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"
#include "model/standard_environment.h"
#include "shell/experiments/epidemic_repetition.h"
#include "shell_fixture.h"
#include "tools/batch/batch.h"

namespace zym::test {
namespace {

// The batch tool's lines from "# averaged" on.
std::string batchAverage(const batch::Options& options, uint32_t seed)
{
    std::ostringstream out;
    batch::runBatch(options, seed, out);
    const std::string text = out.str();
    const size_t at = text.find("# averaged ");
    return at == std::string::npos ? std::string() : text.substr(at);
}

// Runs of the batch tool whose epidemic infected nobody.
int batchRunsNotStarted(batch::Options options, uint32_t seed)
{
    options.rows = batch::Rows::Summary;
    options.average = false;
    std::ostringstream out;
    batch::runBatch(options, seed, out);
    std::istringstream lines(out.str());
    int none = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#' || line.starts_with("run,")) continue;
        // run,days,population,infected,...
        std::istringstream fields(line);
        std::string field;
        for (int k = 0; k < 4; ++k) std::getline(fields, field, ',');
        none += field == "0";
    }
    return none;
}

// The newest experiment written as the batch tool writes its average.
std::string windowAverage(const Laboratory& lab)
{
    const ExperimentStore& s = lab.store;
    const int e = experimentStart(s, s.experimentCount);
    const ConstExperimentHeader h = headerAt(s, e);
    std::ostringstream out;
    out << "# averaged " << h.averagedCount() << '\n';
    writeDayRows(out, s, e, 0, h.dayCount() - 1, "avg");
    return out.str();
}

class RepetitionTest : public ShellTest {
protected:
    // A fresh program for each case, its dialogs unanswered yet.
    void startAgain()
    {
        shell.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        alerts.alerts.clear();
        alerts.numberQuestions.clear();
        alerts.offeredNumbers.clear();
        alerts.numberAnswer.reset();
        start();
    }

    // The settings the window's population controls hold (those a
    // population would be generated with), and the agent chosen.
    void useSettings(const batch::Options& o)
    {
        setControlValue(labo(102), o.settings.density);
        setControlValue(labo(104), o.settings.coverage);
        setControlValue(labo(106), o.settings.mobility);
        setControlValue(labo(301), batch::builtInAgentSlot(o.agent));
        command(cmd::kAgentMenu);
    }

    QPushButton* cancelButton() const
    {
        return lab() ? lab()->findChild<QPushButton*>(QStringLiteral("repetitionCancel")) : nullptr;
    }

    // The window laboratory's days and chain, to see that nothing changed.
    struct Kept {
        int experimentCount, liveSlot;
        std::vector<uint16_t> particles;
        bool operator==(const Kept&) const = default;
    };
    Kept kept() const
    {
        const ExperimentStore& s = lab()->laboratory().store;
        return {s.experimentCount, s.liveSlot,
                std::vector<uint16_t>(s.particles.begin(), s.particles.begin() + s.liveSlot + 1)};
    }
};

// A window started from a seed that repeats the epidemic first thing makes
// the batch tool's average of that seed, byte for byte, past the fifteen
// experiments a laboratory holds; the average is shown at once, with the
// runs that never started.
TEST_F(RepetitionTest, ASeededWindowRepeatsTheBatchToolsAverage)
{
    struct Row {
        const char* agent;
        PopulationSettings settings;
        int runs;
        uint32_t seed;
    } rows[] = {
        {"grippe", {5, 0, 1}, 4, 7},    // the window's own settings at start
        {"variole", {1, 6, 2}, 40, 3},  // three laboratories' worth of runs
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.agent) + ", " + std::to_string(row.runs) + " runs");
        startAgain();
        shell->seedRandom(row.seed);
        batch::Options options;
        options.agent = row.agent;
        options.settings = row.settings;
        options.runs = row.runs;
        options.average = true;
        useSettings(options);
        alerts.numberAnswer = row.runs;
        int turns = 0;
        shell->repetitionTurnObserver = [&](int, int runs) {
            ++turns;
            EXPECT_EQ(runs, row.runs);
            // The laboratory is held while the runs go on.
            EXPECT_FALSE(shell->menus().isEnabled(ui::kRepeatItem));
            EXPECT_FALSE(isControlEnabled(labo(101)));
        };
        command(cmd::kRepeatEpidemic);
        ASSERT_EQ(alerts.numberQuestions.size(), 1u);
        EXPECT_GT(turns, row.runs);
        EXPECT_TRUE(alerts.alerts.empty());

        const Laboratory& l = lab()->laboratory();
        EXPECT_EQ(l.store.experimentCount, 1);  // the empty experiment of a new laboratory took it
        EXPECT_EQ(windowAverage(l), batchAverage(options, row.seed));
        EXPECT_TRUE(l.laboratoryModified);
        // The document keeps the average with its band.
        LaboratoryDocument read;
        ASSERT_TRUE(decodeLaboratory(encodeLaboratory(l), read).ok());
        const ExperimentSpread* band = spreadAt(read.store, read.store.experimentCount);
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(band->weight, uint64_t(row.runs));
        EXPECT_TRUE(l.graphViewActive);
        EXPECT_EQ(controlText(shell->laboratoryWindow()->control(ui::kAveragedLabel)),
                  QStringLiteral("moyenne de %1 expériences").arg(row.runs));
        QWidget* note = lab()->control(ui::kRepetitionNote);
        EXPECT_TRUE(isControlVisible(note));
        EXPECT_EQ(controlText(note),
                  EpidemicRepetition::notStartedText(batchRunsNotStarted(options, row.seed), row.runs));
        EXPECT_TRUE(shell->menus().isEnabled(ui::kCommentItem));
        // Back in the laboratory view, the note goes with the graph view.
        command(cmd::kLaboratoryView);
        EXPECT_FALSE(isControlVisible(note));
    }
}

// Annuler keeps the runs finished so far, averaged (one run: that run);
// the one in progress, or the population being made, leaves nothing.
// Closing the laboratory or quitting keeps nothing either.
TEST_F(RepetitionTest, CancellingKeepsTheFinishedRunsAndClosingKeepsNothing)
{
    enum class Act { Cancel, CloseWindow, Quit };
    struct Row {
        const char* name;
        int finished;
        int turnsAfter;  // turns given after the last finished run before acting
        Act act;
    } rows[] = {
        {"cancel during the first population", 0, 3, Act::Cancel},
        {"cancel during the first run", 0, 25, Act::Cancel},
        {"cancel between runs", 1, 0, Act::Cancel},
        {"cancel during the fourth run", 3, 25, Act::Cancel},
        {"close the laboratory", 2, 25, Act::CloseWindow},
        {"quit", 1, 0, Act::Quit},
    };
    const uint32_t seed = 7;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startAgain();
        shell->seedRandom(seed);
        const Kept before = kept();
        alerts.numberAnswer = 6;
        int after = 0;
        bool acted = false;
        shell->repetitionTurnObserver = [&](int done, int runs) {
            EXPECT_EQ(runs, 6);
            if (acted || done < row.finished || after++ < row.turnsAfter) return;
            acted = true;
            switch (row.act) {
            case Act::Cancel:
                ASSERT_NE(cancelButton(), nullptr);
                EXPECT_TRUE(cancelButton()->isVisible());
                cancelButton()->click();
                break;
            case Act::CloseWindow: closeFromTitleBar(lab()); break;
            case Act::Quit: shell->requestQuit(); break;
            }
        };
        command(cmd::kRepeatEpidemic);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(acted);
        if (row.act != Act::Cancel) {
            EXPECT_EQ(lab(), nullptr);
            EXPECT_EQ(shell->quitAccepted(), row.act == Act::Quit);
            shell.reset();
            continue;
        }
        ASSERT_NE(lab(), nullptr);
        EXPECT_EQ(cancelButton(), nullptr) << "the progress window is gone";
        if (row.finished == 0) {
            EXPECT_TRUE(kept() == before);
            EXPECT_FALSE(lab()->laboratory().laboratoryModified);
            EXPECT_FALSE(lab()->laboratory().graphViewActive);
        } else {
            batch::Options options;
            options.runs = row.finished;
            options.average = true;
            EXPECT_EQ(windowAverage(lab()->laboratory()), batchAverage(options, seed));
            EXPECT_TRUE(lab()->laboratory().graphViewActive);
        }
        // The number asked for is offered the next time.
        command(cmd::kLaboratoryView);
        alerts.numberAnswer.reset();
        command(cmd::kRepeatEpidemic);
        ASSERT_EQ(alerts.offeredNumbers.size(), 2u);
        EXPECT_EQ(alerts.offeredNumbers.back(), 6);
    }
}

// A laboratory with no room for the average says so: before anything is
// asked when there is no room for another experiment, after the first run
// too long for the days left. Nothing changes.
TEST_F(RepetitionTest, WithoutRoomTheUserIsToldAndNothingChanges)
{
    enum class Full { FifteenExperiments, EveryDayUsed, FewDaysLeft };
    struct Row {
        const char* name;
        Full full;
        const char* message;
        bool asked;
    } rows[] = {
        {"fifteen experiments", Full::FifteenExperiments, "Le laboratoire contient déjà ses 15 expériences", false},
        {"every day used", Full::EveryDayUsed, "Le laboratoire n’a plus de place pour une nouvelle expérience",
         false},
        {"thirty days left", Full::FewDaysLeft, "La moyenne ne tient pas dans le laboratoire", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startAgain();
        shell->seedRandom(7);  // a first run of 526 days
        Laboratory& l = lab()->laboratory();
        ExperimentStore& s = l.store;
        if (row.full == Full::FifteenExperiments) {
            // Fifteen runs on empty fields, fifty days each.
            const StandardEnvironment standard(1);
            RunHost quiet;
            for (int k = 0; k < ExperimentStore::kMaxExperiments; ++k) {
                generatePopulation(l, standard.env, {0, 0, 1}, quiet);
                runEpidemic(l, standard.env, {0, 0, 1}, quiet);
            }
            l.populationDiscarded = true;
        } else {
            const int left = row.full == Full::EveryDayUsed ? 0 : 30;
            const int days = ExperimentStore::kLastSlot - left - 2 * ExperimentStore::kHeaderSlots;
            headerAt(s, s.currentStart).dayCount() = uint16_t(days);
            s.liveSlot = int16_t(s.currentStart + days);
        }
        l.laboratoryModified = false;
        shell->enabling().apply();
        ASSERT_TRUE(shell->menus().isEnabled(ui::kRepeatItem));
        const Kept before = kept();
        alerts.numberAnswer = 5;
        int mostDone = 0;
        shell->repetitionTurnObserver = [&](int done, int) { mostDone = std::max(mostDone, done); };
        command(cmd::kRepeatEpidemic);
        EXPECT_EQ(!alerts.numberQuestions.empty(), row.asked);
        ASSERT_EQ(alerts.alerts.size(), 1u);
        EXPECT_TRUE(alerts.alerts[0].first.startsWith(QString::fromUtf8(row.message))) << alerts.alerts[0].first.toStdString();
        EXPECT_TRUE(alerts.alerts[0].second.contains(QStringLiteral("faire de la place")));
        // No run goes on once the average cannot fit.
        EXPECT_LE(mostDone, 1);
        EXPECT_TRUE(kept() == before);
        EXPECT_FALSE(l.laboratoryModified);
        EXPECT_FALSE(l.graphViewActive);
    }
}

// The question names the agent as it is written, even with "%2" in its name.
TEST_F(RepetitionTest, TheQuestionNamesTheAgentAsWritten)
{
    startAgain();
    Laboratory& l = lab()->laboratory();
    l.agentTable[size_t(l.currentAgent)].setName("a%2b%7");
    command(cmd::kRepeatEpidemic);
    ASSERT_EQ(alerts.numberQuestions.size(), 1u);
    const QString question = alerts.numberQuestions.front();
    EXPECT_TRUE(question.contains(QStringLiteral("\na%2b%7 · 1000 individus · 0 % vaccinés"))) << question.toStdString();
}

TEST(RepetitionTexts, RunsNotStartedAndTimeLeft)
{
    struct {
        int notStarted, runs;
        const char* text;
    } notes[] = {
        {3, 20, "3 épidémies sur 20 n’ont pas démarré"}, {1, 20, "1 épidémie sur 20 n’a pas démarré"},
        {0, 20, "Les 20 épidémies ont toutes démarré"},  {7, 7, "Aucune des 7 épidémies n’a démarré"},
        {1, 1, "L’épidémie n’a pas démarré"},            {0, 1, "L’épidémie a démarré"},
    };
    for (const auto& n : notes)
        EXPECT_EQ(EpidemicRepetition::notStartedText(n.notStarted, n.runs), QString::fromUtf8(n.text));
    struct {
        qint64 ms;
        const char* text;
    } times[] = {{0, "environ 1 s"}, {1200, "environ 2 s"}, {59000, "environ 59 s"},
                 {80000, "environ 1 min 20 s"}, {3725000, "environ 1 h 2 min"}};
    for (const auto& t : times) EXPECT_EQ(EpidemicRepetition::timeLeftText(t.ms), QString::fromUtf8(t.text));
}

}  // namespace
}  // namespace zym::test
