// How an epidemic is introduced, from the window: the Introduction choice
// goes into the run and is shown wherever an experiment's settings are, and
// a run whose epidemic never started says so over the field, in the list
// and in the graph view's summary.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <sstream>

#include "documents/laboratory_document.h"
#include "experiments/experiment_summary.h"
#include "model/epidemic.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"
#include "model/standard_environment.h"
#include "shell/command_codes.h"
#include "shell/experiments/introduction_choice.h"
#include "shell/platform/mac_roman.h"
#include "shell_fixture.h"
#include "tools/batch/batch.h"

namespace zym::test {
namespace {

// The pop-up's items: one particle, then 1, 5 and 10 infected individuals.
constexpr int kOneParticle = 1, kOneInfected = 2, kFiveInfected = 3;

class IntroductionTest : public ShellTest {
protected:
    void SetUp() override { start(); }

    Laboratory& laboratory() { return lab()->laboratory(); }
    QWidget* graf(int n) const { return lab()->control(ControlId{"graf", n}); }

    // As the user does it: a new population with these settings and this
    // Introduction item.
    void generate(const PopulationSettings& s, int introductionItem)
    {
        command(cmd::kNewPopulation);
        setControlValue(labo(102), s.density);
        setControlValue(labo(104), s.coverage);
        setControlValue(labo(106), s.mobility);
        setControlValue(labo(108), introductionItem);
        command(cmd::kOk);
    }
    void run()
    {
        command(cmd::kEpidemic);
        ASSERT_FALSE(laboratory().runActive);
    }

    // The first population and run of a seed, without a window.
    static Laboratory runAlone(const PopulationSettings& atReset, const PopulationSettings& settings, uint32_t seed)
    {
        Laboratory l;
        resetLaboratory(l, atReset);
        const StandardEnvironment standard(seed);
        RunHost quiet;
        generatePopulation(l, standard.env, settings, quiet);
        runEpidemic(l, standard.env, settings, quiet);
        return l;
    }
    // The first seed from `from` whose run starts an epidemic, or not.
    static uint32_t seedWhere(bool started, const PopulationSettings& atReset, const PopulationSettings& settings,
                              uint32_t from = 1)
    {
        for (uint32_t seed = from;; ++seed) {
            const Laboratory l = runAlone(atReset, settings, seed);
            if (summarizeExperiment(l.store, l.store.currentStart)->notStarted() != started) return seed;
        }
    }

    bool noticeShown() const { return isControlVisible(labo(209)); }
    QString notice() const { return controlText(labo(209)); }
    // Whether list item `item` (from 1) is marked as never started: a mark
    // drawn before its label, and the words as its tip.
    bool marked(int item) const
    {
        auto* list = qobject_cast<QComboBox*>(graf(100));
        const QImage icon = list->itemIcon(item - 1).pixmap(12).toImage();
        bool drawn = false;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x) drawn = drawn || qAlpha(icon.pixel(x, y)) > 0;
        const bool tip = list->itemData(item - 1, Qt::ToolTipRole)
                             .toString()
                             .contains(QStringLiteral("<p>%1</p>").arg(unicodeFromMacRoman(notStartedText())));
        EXPECT_EQ(drawn, tip) << "item " << item;
        return drawn && tip;
    }
    QString summaryText() const { return controlText(graf(108)); }
};

TEST_F(IntroductionTest, TheChoiceGoesIntoTheRunAndIsShownWithTheOtherSettings)
{
    const PopulationSettings atReset = lab()->populationSettings();
    EXPECT_EQ(atReset.introduction, 0);
    EXPECT_EQ(controlText(labo(108)), QStringLiteral("une particule"));

    // Five infected individuals: the window's run is the core's run.
    const PopulationSettings five{2, 4, 2, 5};
    const uint32_t seed = 31;
    shell->random().setSeed(seed);
    generate(five, kFiveInfected);
    EXPECT_EQ(lab()->populationSettings(), five);
    run();
    expectSameSeries(laboratory(), runAlone(atReset, five, seed));
    EXPECT_EQ(currentHeader(laboratory().store).introduction(), 5);

    // Then one particle, on the same kind of population.
    generate({2, 4, 2, 0}, kOneParticle);
    run();
    EXPECT_EQ(currentHeader(laboratory().store).introduction(), 0);

    // The graph view shows each experiment's own introduction, and leaving
    // it gives the controls back.
    command(cmd::kGraphView);
    EXPECT_EQ(controlText(labo(108)), QStringLiteral("une particule"));
    setControlValue(graf(100), 2);
    command(cmd::kShowListedExperiment);
    EXPECT_EQ(controlText(labo(108)), QStringLiteral("5 individus infectés"));
    EXPECT_FALSE(isControlEnabled(labo(108)));
    command(cmd::kLaboratoryView);
    EXPECT_EQ(controlText(labo(108)), QStringLiteral("une particule"));
    EXPECT_EQ(lab()->populationSettings(), (PopulationSettings{2, 4, 2, 0}));

    // Run alike but introduced differently: the merge keeps them apart.
    command(cmd::kGraphView);
    command(cmd::kMergeExperiments);
    EXPECT_EQ(laboratory().store.experimentCount, 2);
}

TEST_F(IntroductionTest, ARunThatNeverStartedSaysSoUntilTheNextRunOrPopulation)
{
    const PopulationSettings atReset = lab()->populationSettings();
    const PopulationSettings settings{1, 10, 1, 0};
    const uint32_t dies = seedWhere(false, atReset, settings);
    shell->random().setSeed(dies);
    generate(settings, kOneParticle);
    EXPECT_FALSE(noticeShown());
    run();
    ASSERT_TRUE(noticeShown());
    EXPECT_TRUE(notice().startsWith(QStringLiteral("Le microbe a disparu sans contaminer personne")))
        << notice().toStdString();
    EXPECT_EQ(alerts.alerts.size(), 0u) << "a notice in place, not an alert";

    // The graph view marks the run and says it in the summary; the notice
    // is the field's and waits for the laboratory view.
    command(cmd::kGraphView);
    EXPECT_FALSE(noticeShown());
    EXPECT_TRUE(marked(1));
    EXPECT_TRUE(summaryText().endsWith(QStringLiteral("\nÉpidémie non démarrée"))) << summaryText().toStdString();
    command(cmd::kLaboratoryView);
    EXPECT_TRUE(noticeShown());

    // Another run on the same population: the notice goes as it starts.
    bool shownDuringRun = false;
    shell->runTurnObserver = [&](bool) { shownDuringRun = shownDuringRun || noticeShown(); };
    run();
    shell->runTurnObserver = nullptr;
    EXPECT_FALSE(shownDuringRun);
    const ExperimentStore& st = laboratory().store;
    EXPECT_EQ(noticeShown(), summarizeExperiment(st, st.currentStart)->notStarted());

    // A new population takes it away; a run that starts leaves none, no
    // mark and the summary's four lines, and the run before keeps its mark.
    const uint32_t lives = seedWhere(true, atReset, settings);
    shell->random().setSeed(lives);
    command(cmd::kNewPopulation);
    EXPECT_EQ(noticeShown(), summarizeExperiment(st, st.currentStart)->notStarted()) << "still the field's";
    setControlValue(labo(108), kOneParticle);
    command(cmd::kOk);
    EXPECT_FALSE(noticeShown());
    run();
    ASSERT_FALSE(summarizeExperiment(st, st.currentStart)->notStarted());
    EXPECT_FALSE(noticeShown());
    command(cmd::kGraphView);
    EXPECT_FALSE(marked(1));
    EXPECT_EQ(summaryText().count(QLatin1Char('\n')), 3);
    EXPECT_EQ(marked(2), summarizeExperiment(st, experimentStart(st, st.experimentCount - 1))->notStarted());
}

TEST_F(IntroductionTest, InfectedIndividualsThatInfectNobodyGetTheirOwnNotice)
{
    const PopulationSettings atReset = lab()->populationSettings();
    const struct {
        PopulationSettings settings;
        int item;
        const char* notice;
    } cases[] = {
        // 10 unvaccinated among 200: one infected meets none of them, often.
        {{1, 19, 1, 1}, kOneInfected, "L’épidémie s’est éteinte sans contaminer personne d’autre."},
        {{1, 20, 1, 5}, kFiveInfected, "Personne n’a pu être infecté au départ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice);
        shell->random().setSeed(seedWhere(false, atReset, c.settings));
        generate(c.settings, c.item);
        run();
        EXPECT_TRUE(noticeShown());
        EXPECT_TRUE(notice().startsWith(QString::fromUtf8(c.notice))) << notice().toStdString();
        command(cmd::kGraphView);
        EXPECT_TRUE(marked(1));
        command(cmd::kLaboratoryView);
    }
}

TEST_F(IntroductionTest, DocumentsKeepTheIntroductionAndOlderOnesReadAsOneParticle)
{
    // A document written before the introduction was recorded.
    const QString older = QDir(realInterfaceFolder()).filePath(QStringLiteral("../../../fuzz/corpus/one-run.zym"));
    ASSERT_TRUE(QFile::exists(older)) << older.toStdString();
    ASSERT_TRUE(shell->documents().openDocument(older));
    command(cmd::kGraphView);
    EXPECT_EQ(currentHeader(laboratory().store).introduction(), 0);
    EXPECT_EQ(controlText(labo(108)), QStringLiteral("une particule"));

    // Runs the batch tool started from 7 infected individuals, a count the
    // pop-up does not offer: shown as they were run, and marked when the
    // seven infected nobody else.
    batch::Options o;
    o.runs = 4;
    o.settings = {1, 18, 1, 7};
    std::ostringstream rows;
    const std::unique_ptr<Laboratory> ran = batch::runBatch(o, 3, rows);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sept.zym"));
    ASSERT_TRUE(batch::saveDocumentFile(path.toStdString(), *ran).empty());
    command(cmd::kLaboratoryView);
    ASSERT_TRUE(shell->documents().openDocument(path));
    command(cmd::kGraphView);
    EXPECT_EQ(controlText(labo(108)), QStringLiteral("7 individus infectés"));
    EXPECT_EQ(introductionChoice(labo(108)), 7);
    const ExperimentStore& st = laboratory().store;
    for (int item = 1; item <= st.experimentCount; ++item) {
        const std::optional<ExperimentSummary> summary =
            summarizeExperiment(st, experimentStart(st, st.experimentCount - item + 1));
        EXPECT_EQ(marked(item), summary->notStarted()) << item;
    }
    // The pop-up still offers its own four choices, in order, with the one added.
    auto* popUp = qobject_cast<QComboBox*>(labo(108));
    ASSERT_EQ(popUp->count(), 5);
    for (int k : {0, 1, 5, 7, 10}) {
        showIntroductionChoice(popUp, k);
        EXPECT_EQ(introductionChoice(popUp), k);
    }
    EXPECT_EQ(popUp->itemText(3), QStringLiteral("7 individus infectés"));
}

}  // namespace
}  // namespace zym::test
