// "Rejouer l'expérience": the shown experiment's population generated again
// and run again from the random states it kept, in the window and by the
// batch tool, for experiments made in either; the lesson's introduction
// kept by its document.

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

#include <sstream>
#include <string>
#include <vector>

#include "documents/laboratory_document.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"
#include "shell/command_codes.h"
#include "shell_fixture.h"
#include "tools/batch/batch.h"

namespace zym::test {
namespace {

// Fixture that drives the laboratory window only through commands and control values; runOnce and
// show set up what is on display, and days, exportSection, replayed and saved turn the results
// into values the tests can compare.
class ReplayTest : public ShellTest {
protected:
    void SetUp() override { start(); }

    // Looks up graph-view control n, and gives nullptr while no laboratory window is open.
    QWidget* graf(int n) const { return lab() ? lab()->control(ControlId{"graf", n}) : nullptr; }
    Laboratory& laboratory() { return lab()->laboratory(); }
    void app(FourCharCode code) { shell->dispatchCommand(code); }

    // A new population with these settings and the agent of slot `agent`,
    // introduced by the pop-up's item `introduction` (1: one particle), run
    // to its end.
    void runOnce(int density, int coverage, int mobility, int agent, int introduction)
    {
        // The agent is set both in the laboratory and on pop-up 301, so the two agree before the
        // new-population command reads them.
        laboratory().currentAgent = agent;
        setControlValue(labo(301), agent);
        command(cmd::kNewPopulation);
        setControlValue(labo(102), density);
        setControlValue(labo(104), coverage);
        setControlValue(labo(106), mobility);
        setControlValue(labo(108), introduction);
        command(cmd::kOk);
        command(cmd::kEpidemic);
        // kEpidemic returns only after the run has stopped; an ASSERT here leaves only this
        // helper, and the calling test carries on.
        ASSERT_FALSE(laboratory().runActive);
    }
    // Shows experiment k (1 = oldest) in the graph view.
    void show(int k)
    {
        command(cmd::kGraphView);
        // The list puts the newest first, so experiment k is item count - k + 1; with two
        // experiments, k = 1 selects item 2.
        setControlValue(graf(100), laboratory().store.experimentCount - k + 1);
        command(cmd::kShowListedExperiment);
    }
    bool replayEnabled() { return shell->menus().isEnabled(ui::kReplayItem); }

    // Experiment k's three series over its days 0 to dayCount - 1.
    static std::vector<uint16_t> days(const ExperimentStore& s, int k)
    {
        // Concatenates the particle series and then the two uninfected series, each over the
        // header's dayCount slots. Two experiments compare equal only if their lengths and every
        // value match.
        const int e = experimentStart(s, k);
        std::vector<uint16_t> v;
        for (const ExperimentStore::Series* series : {&s.particles, &s.uninfectedUnvaccinated, &s.uninfectedVaccinated})
            for (int t = 0; t < headerAt(s, e).dayCount(); ++t) v.push_back((*series)[size_t(e + t)]);
        return v;
    }
    static std::string exportSection(const LaboratoryDocument& document, int k)
    {
        std::ostringstream out;
        batch::exportDocument(document, out);
        const std::string all = out.str();
        // The trailing ";" keeps k = 1 from matching "# experiment 10" to "15".
        const size_t from = all.find("# experiment " + std::to_string(k) + ";");
        const size_t to = all.find("# experiment ", from + 1);
        // Keeps the export's first line and experiment k's block up to the next marker. For the
        // last block, to is npos, and substr with npos takes the rest of the text.
        return all.substr(0, all.find('\n') + 1) + all.substr(from, to == std::string::npos ? to : to - from);
    }
    static std::string replayed(const LaboratoryDocument& document, int k, std::string* error = nullptr)
    {
        std::ostringstream out;
        const std::string why = batch::replayDocumentExperiment(document, "d.zym", k, out);
        // The tool's explanation is passed back only when a caller asks for it; the replayed text
        // is returned either way.
        if (error) *error = why;
        return out.str();
    }
    LaboratoryDocument saved(const QString& name)
    {
        // The answer set here stands in for the Save As dialog. The file is then read back and
        // decoded, so a test sees what was actually written.
        alerts.saveAnswer = dir.filePath(name);
        app(cmd::kSaveAs);
        QFile file(alerts.saveAnswer);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        LaboratoryDocument document;
        // EXPECT rather than ASSERT because the helper returns a value; a failed read or decode
        // yields a default document.
        EXPECT_TRUE(decodeLaboratory(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), size_t(bytes.size())),
                                     document)
                        .ok());
        return document;
    }

    // Saved documents go here and are removed along with the fixture.
    QTemporaryDir dir;
};

TEST_F(ReplayTest, AWindowRunReplaysInTheWindowAndInTheBatchToolToItsStoredDays)
{
    runOnce(1, 8, 2, 1, 3);  // grippe, 40 % vaccinated, five infected
    runOnce(2, 0, 1, 2, 1);  // variole, one particle
    const ExperimentStore before = laboratory().store;

    // Replays the older of the two experiments from the graph view.
    show(1);
    EXPECT_TRUE(replayEnabled());
    command(cmd::kReplayExperiment);
    EXPECT_FALSE(laboratory().graphViewActive) << "replayed on the field";
    // The replay is appended as experiment 3; the two earlier ones stay.
    ASSERT_EQ(laboratory().store.experimentCount, 3);
    EXPECT_EQ(days(laboratory().store, 3), days(before, 1));
    EXPECT_EQ(laboratory().currentAgent, 1) << "the agent it ran with";
    // The replay puts the experiment's own density, coverage and introduction back on the
    // laboratory controls.
    EXPECT_EQ(controlValue(labo(102)), 1);
    EXPECT_EQ(controlValue(labo(104)), 8);
    EXPECT_EQ(controlValue(labo(108)), 3);
    EXPECT_TRUE(alerts.alerts.empty());

    // The newest, from the laboratory view.
    runOnce(1, 0, 1, 3, 1);
    // After a run the laboratory view shows the newest experiment, so this replay re-runs
    // experiment 4 as experiment 5.
    const std::vector<uint16_t> rage = days(laboratory().store, 4);
    command(cmd::kReplayExperiment);
    EXPECT_EQ(days(laboratory().store, 5), rage);

    const LaboratoryDocument document = saved(QStringLiteral("fenetre.zym"));
    // Each of the five experiments, replays included, must replay in the batch tool to exactly its
    // exported block.
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(replayed(document, k), exportSection(document, k)) << k;
}

TEST_F(ReplayTest, TheLongRabiesExampleOpensAndReplaysToItsStoredDays)
{
    ASSERT_TRUE(shell->documents().openExample(QStringLiteral(ZYM_EXAMPLES_FOLDER "/longue-rage.zym")));
    ASSERT_EQ(laboratory().store.experimentCount, 1);
    const ExperimentStore stored = laboratory().store;
    EXPECT_TRUE(replayEnabled());
    command(cmd::kReplayExperiment);
    ASSERT_EQ(laboratory().store.experimentCount, 2);
    EXPECT_EQ(days(laboratory().store, 2), days(stored, 1));
    EXPECT_TRUE(alerts.alerts.empty());
}

TEST_F(ReplayTest, ABatchRunReplaysInTheWindowToItsStoredDays)
{
    batch::Options o;
    o.runs = 2;
    o.settings = {2, 4, 3, 10};
    o.agent = "rage";
    std::ostringstream discarded;
    const std::string path = dir.filePath(QStringLiteral("batch.zym")).toStdString();
    // runBatch makes two runs from seed 17, and an empty string from saveDocumentFile means the
    // save succeeded.
    ASSERT_EQ(batch::saveDocumentFile(path, *batch::runBatch(o, 17, discarded)), "");
    // The current laboratory is closed so that kOpen opens the batch file in a fresh window.
    shell->closeLaboratory();
    alerts.openAnswer = QString::fromStdString(path);
    app(cmd::kOpen);
    ASSERT_NE(lab(), nullptr);
    EXPECT_TRUE(replayEnabled()) << "the newest, on show in the laboratory view";
    const ExperimentStore stored = laboratory().store;

    show(1);
    command(cmd::kReplayExperiment);
    ASSERT_EQ(laboratory().store.experimentCount, 3);
    EXPECT_EQ(days(laboratory().store, 3), days(stored, 1));
    // The replay must carry all four batch settings, the fourth value included.
    EXPECT_EQ(headerAt(laboratory().store, experimentStart(laboratory().store, 3)).settings(),
              (PopulationSettings{2, 4, 3, 10}));
}

TEST_F(ReplayTest, AnOlderDocumentsExperimentIsRefusedWithAClearNotice)
{
    shell->closeLaboratory();
    // A document from an older version, which lacks what a replay needs.
    alerts.openAnswer = QStringLiteral(ZYM_FUZZ_CORPUS "/one-run.zym");
    app(cmd::kOpen);
    ASSERT_NE(lab(), nullptr);
    ASSERT_TRUE(alerts.alerts.empty());
    show(1);
    EXPECT_FALSE(replayEnabled());
    const int count = laboratory().store.experimentCount;
    // Calling the method directly bypasses the disabled menu item, to check the refusal inside the
    // method itself.
    lab()->replayShownExperiment();  // as if asked all the same
    EXPECT_EQ(laboratory().store.experimentCount, count);
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].first, QStringLiteral("Cette expérience ne peut pas être rejouée."));
    EXPECT_TRUE(alerts.alerts[0].second.contains(QStringLiteral("version plus ancienne")));
}

TEST_F(ReplayTest, TheLessonReopensWithItsIntroduction)
{
    // The two runs differ only in introduction: item 1 and then item 3.
    runOnce(1, 0, 1, 1, 1);
    runOnce(1, 0, 1, 1, 3);
    // The graph view shows the first experiment's particle; the laboratory's
    // own choice is what the document keeps.
    show(1);
    // Showing experiment 1 puts its own introduction on pop-up 108, even though the laboratory's
    // choice is still 3.
    EXPECT_EQ(controlValue(labo(108)), 1);
    saved(QStringLiteral("lecon.zym"));
    shell->closeLaboratory();
    app(cmd::kNewLaboratory);
    EXPECT_EQ(controlValue(labo(108)), 1) << "a new laboratory offers one particle";
    shell->closeLaboratory();
    alerts.openAnswer = dir.filePath(QStringLiteral("lecon.zym"));
    app(cmd::kOpen);
    ASSERT_NE(lab(), nullptr);
    // The reopened document restores the laboratory's own choice, not the value that was on
    // display when it was saved.
    EXPECT_EQ(controlValue(labo(108)), 3) << "five infected, as the lesson was prepared";
}

}  // namespace
}  // namespace zym::test
