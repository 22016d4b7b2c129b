// The graph view in the laboratory window: entering and leaving it, the
// experiments list, deletion, merging, scales, comments and the exports.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <sstream>
#include <string>
#include <utility>

#include "experiments/comparison_graph.h"
#include "experiments/curve_graph.h"
#include "experiments/experiment_comparison.h"
#include "experiments/experiment_csv.h"
#include "experiments/experiment_summary.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"
#include "model/field_rendering.h"
#include "shell/command_codes.h"
#include "shell/experiments/experiment_list.h"
#include "shell/platform/mac_roman.h"
#include "shell/widgets/port_widget.h"
#include "shell_fixture.h"

namespace zym::test {
namespace {

class GraphViewTest : public ShellTest {
protected:
    void SetUp() override { start(); }

    QWidget* graf(int n) const { return lab() ? lab()->control(ControlId{"graf", n}) : nullptr; }
    Laboratory& laboratory() { return lab()->laboratory(); }
    MenuBar& menus() { return shell->menus(); }

    // As the user does it: a new population with these settings, then a run
    // to its end with the agent of slot `agent`.
    void generate(int density, int coverage, int mobility, int agent = 1)
    {
        laboratory().currentAgent = agent;
        setControlValue(labo(301), agent);
        command(cmd::kNewPopulation);
        setControlValue(labo(102), density);
        setControlValue(labo(104), coverage);
        setControlValue(labo(106), mobility);
        command(cmd::kOk);
    }
    void runOnce(int density, int coverage, int mobility, int agent = 1)
    {
        generate(density, coverage, mobility, agent);
        command(cmd::kEpidemic);
        ASSERT_FALSE(laboratory().runActive);
    }
    void choose(int item)
    {
        setControlValue(graf(100), item);
        command(cmd::kShowListedExperiment);
    }
    // The list's items as they name their experiments, whole where an item
    // shows only the start.
    QStringList listItems() const
    {
        QStringList items;
        auto* list = qobject_cast<QComboBox*>(graf(100));
        for (int i = 1; i <= list->count(); ++i) items << listedComment(list, i);
        return items;
    }
    QRgb pixel(int x, int y) { return lab()->port()->image().pixel(x, y); }
    static QRgb rgb(RgbColour c) { return qRgb(c.red >> 8, c.green >> 8, c.blue >> 8); }
};

TEST_F(GraphViewTest, ShowsAnotherAgentsExperimentAndGivesEverythingBackOnLeaving)
{
    runOnce(1, 0, 1, 3);  // "rage"
    generate(2, 13, 2);   // "grippe", not run
    const InfectiousAgent grippe = laboratory().selectedAgent();
    const int agentItems = qobject_cast<QComboBox*>(labo(301))->count();

    command(cmd::kGraphView);
    ASSERT_TRUE(laboratory().graphViewActive);
    EXPECT_EQ(controlValue(labo(204)), 2);
    EXPECT_EQ(listItems(), (QStringList{"no.2", "no.1"}));
    EXPECT_TRUE(isControlVisible(graf(107)));  // the field's population is the newest experiment's
    EXPECT_FALSE(isControlEnabled(labo(301)));
    for (const MenuItemId& id : {ui::kCommentItem, ui::kDeleteExperimentItem, ui::kMergeItem, ui::kIncreaseScaleItem,
                                 ui::kDecreaseScaleItem, ui::kExportExperimentItem, ui::kExportGraphItem})
        EXPECT_TRUE(menus().isEnabled(id)) << id.item;
    EXPECT_FALSE(menus().isEnabled(ui::kRunItem));
    EXPECT_FALSE(menus().isEnabled(ui::kNewPopulationItem));
    // A run would record into the experiment on show.
    EXPECT_FALSE(isControlEnabled(labo(303)));

    choose(2);
    EXPECT_FALSE(isControlVisible(graf(107)));
    EXPECT_EQ(laboratory().store.currentStart, ExperimentStore::kFirstStart);
    // Rage is shown from the experiment, not selected: the pop-up names it
    // with no item chosen, the panel draws its propagation, and the
    // laboratory's agents are untouched.
    EXPECT_EQ(controlText(labo(301)).trimmed(), "rage");
    EXPECT_EQ(controlValue(labo(301)), 0);
    EXPECT_EQ(qobject_cast<QComboBox*>(labo(301))->count(), agentItems) << "no item of its own";
    EXPECT_EQ(controlBounds(labo(321)).right - controlBounds(labo(321)).left, 40);
    EXPECT_EQ(laboratory().selectedAgent(), grippe);
    EXPECT_EQ(laboratory().agentTable[3].propagation, 40);
    EXPECT_EQ(controlValue(labo(102)), 1);
    EXPECT_EQ(controlText(labo(105)), "0%");
    EXPECT_EQ(laboratory().individualCount, 200);
    EXPECT_FALSE(isControlVisible(graf(103)));

    command(cmd::kLaboratoryView);
    EXPECT_FALSE(laboratory().graphViewActive);
    EXPECT_EQ(laboratory().selectedAgent(), grippe);
    EXPECT_EQ(qobject_cast<QComboBox*>(labo(301))->count(), agentItems);
    EXPECT_EQ(controlValue(labo(301)), 1);
    EXPECT_TRUE(isControlEnabled(labo(301)));  // the newest is not run yet
    EXPECT_EQ(controlValue(labo(102)), 2);
    EXPECT_EQ(controlValue(labo(104)), 13);
    EXPECT_EQ(controlText(labo(105)), "65%");
    EXPECT_EQ(controlValue(labo(106)), 2);
    EXPECT_EQ(laboratory().individualCount, 400);
    EXPECT_EQ(laboratory().store.currentStart, experimentStart(laboratory(), 2));
    for (int item = 1; item <= 10; ++item) EXPECT_FALSE(menus().isEnabled({ui::kExperimentsMenu, item})) << item;
    EXPECT_TRUE(menus().isEnabled(ui::kNewPopulationItem));
    EXPECT_TRUE(isControlEnabled(labo(303)));
    EXPECT_FALSE(isControlVisible(graf(100)));
}

TEST_F(GraphViewTest, RightAfterAResetTheSingleExperimentIsEmpty)
{
    command(cmd::kGraphView);
    ASSERT_TRUE(laboratory().graphViewActive);
    EXPECT_EQ(listItems(), QStringList{"no.1"});
    EXPECT_FALSE(isControlVisible(graf(107)));  // no population on the field
    EXPECT_FALSE(isControlEnabled(graf(101)));
    EXPECT_FALSE(menus().isEnabled(ui::kDeleteExperimentItem));
    EXPECT_FALSE(menus().isEnabled(ui::kMergeItem));
    const Rect area = shell->experimentView().graphArea();
    for (int x : {area.left, 500, area.right - 1}) EXPECT_EQ(pixel(x, area.top + 3), rgb(curveBackground)) << x;
    // Merging the experiment with no day changes nothing.
    command(cmd::kMergeExperiments);
    EXPECT_EQ(currentHeader(laboratory().store).averagedCount(), 0);
}

TEST_F(GraphViewTest, DeletingKeepsListAndExperimentsInStep)
{
    runOnce(1, 0, 1);
    runOnce(1, 1, 1);
    runOnce(1, 2, 1);
    command(cmd::kGraphView);
    choose(3);
    EXPECT_EQ(laboratory().store.currentStart, ExperimentStore::kFirstStart);
    EXPECT_EQ(controlValue(labo(104)), 0);

    command(cmd::kDeleteExperiment);
    EXPECT_EQ(laboratory().store.experimentCount, 2);
    EXPECT_EQ(listItems(), (QStringList{"no.3", "no.2"}));
    EXPECT_EQ(controlValue(graf(100)), 2);
    EXPECT_EQ(laboratory().store.currentStart, ExperimentStore::kFirstStart);  // the former second
    EXPECT_EQ(controlValue(labo(104)), 1);
    EXPECT_FALSE(laboratory().populationDiscarded);

    choose(1);
    EXPECT_TRUE(isControlVisible(graf(107)));
    command(cmd::kDeleteExperiment);
    EXPECT_FALSE(isControlVisible(graf(107)));
    EXPECT_TRUE(laboratory().populationDiscarded);
    EXPECT_EQ(listItems(), QStringList{"no.2"});
    EXPECT_EQ(controlValue(graf(100)), 1);
    EXPECT_FALSE(menus().isEnabled(ui::kDeleteExperimentItem));
    EXPECT_FALSE(menus().isEnabled(ui::kMergeItem));

    // Back in the laboratory: an empty field, and a population before a run.
    command(cmd::kLaboratoryView);
    EXPECT_EQ(laboratory().individualCount, 0);
    EXPECT_FALSE(isControlEnabled(labo(303)));
    EXPECT_FALSE(menus().isEnabled(ui::kRunItem));
    EXPECT_TRUE(menus().isEnabled(ui::kNewPopulationItem));
    const Rect& field = shell->geometry().fieldRect;
    EXPECT_EQ(pixel(field.left + 300, field.top + 200), rgb(fieldBackground));
}

TEST_F(GraphViewTest, MergingRunsAlikeShowsTheirAverage)
{
    runOnce(1, 0, 1);
    runOnce(1, 4, 1);  // other settings: stays
    runOnce(1, 0, 1);
    runOnce(1, 0, 1);
    command(cmd::kGraphView);
    command(cmd::kMergeExperiments);
    EXPECT_EQ(laboratory().store.experimentCount, 2);
    EXPECT_EQ(listItems(), (QStringList{"no.2", "no.1"}));
    // The last deletion (the newest) shows the newest of those left.
    EXPECT_EQ(controlValue(graf(100)), 1);
    choose(2);
    EXPECT_TRUE(isControlVisible(graf(103)));
    EXPECT_EQ(controlText(graf(103)), QStringLiteral("moyenne de 3 expériences"));
    choose(1);
    EXPECT_FALSE(isControlVisible(graf(103)));
    EXPECT_TRUE(laboratory().populationDiscarded);
    EXPECT_TRUE(laboratory().laboratoryModified);

    // Exported, the average says how far apart its runs were, day by day;
    // the run keeps its own columns.
    QTemporaryDir dir;
    const auto exported = [&](const char* name) {
        alerts.saveAnswer = dir.filePath(QString::fromLatin1(name));
        command(cmd::kExportExperiment);
        QFile file(alerts.saveAnswer);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')) : QStringList();
    };
    const QStringList run = exported("run.csv");
    EXPECT_TRUE(run.contains(QString::fromStdString(dayRowColumnLine(RowBand::None))));
    choose(2);
    const QStringList average = exported("average.csv");
    const QString columns = QString::fromStdString(dayRowColumnLine(RowBand::Of));
    const qsizetype header = average.indexOf(columns);
    ASSERT_GE(header, 0) << average.join(QLatin1Char('\n')).toStdString();
    const int days = currentHeader(laboratory().store).dayCount();
    ASSERT_EQ(average.size(), header + 1 + days + 1) << "a row a day, and the last line's end";
    for (qsizetype i = header + 1; i < average.size() - 1; ++i) EXPECT_EQ(average[i].count(QLatin1Char(',')), 11) << i;
}

TEST_F(GraphViewTest, ScalesAndScrollBelongToEachExperiment)
{
    runOnce(1, 0, 1);
    runOnce(1, 0, 2);
    // A scale slot outside 1..4 is read as 1.
    headerAt(laboratory().store, experimentStart(laboratory(), 1)).scale() = 7;
    command(cmd::kGraphView);
    EXPECT_EQ(controlText(graf(105)), "100");
    for (const char* expected : {"200", "500", "1000", "1000"}) {
        command(cmd::kIncreaseScale);
        EXPECT_EQ(controlText(graf(105)), expected);
    }
    EXPECT_EQ(currentHeader(laboratory().store).scale(), 4);
    EXPECT_EQ(controlValue(graf(101)), 100);
    choose(2);
    EXPECT_EQ(controlText(graf(105)), "100");
    EXPECT_EQ(lab()->curveGraph().state.graphScale, 1);
    command(cmd::kDecreaseScale);  // at scale 1: nothing
    EXPECT_EQ(controlText(graf(105)), "100");
    choose(1);
    EXPECT_EQ(controlText(graf(105)), "1000");
    // Leaving keeps the shown experiment's scale; coming back shows the newest at it.
    command(cmd::kDecreaseScale);
    command(cmd::kLaboratoryView);
    command(cmd::kGraphView);
    EXPECT_EQ(controlText(graf(105)), "500");
}

TEST_F(GraphViewTest, TheGraphIsDrawnInTheWindowAndTheLaboratoryViewComesBack)
{
    runOnce(1, 0, 1);
    const ScreenGeometry& g = shell->geometry();
    const QRgb liveCurve = pixel(g.curveRect.right - 2, g.curveTop);
    command(cmd::kGraphView);
    const int days = currentHeader(laboratory().store).dayCount();
    ASSERT_LT(days, 480);
    // Newest column at 986; left of the first day erased down to the field's bottom.
    EXPECT_EQ(pixel(CurveGraph::kGraphRight, g.curveTop), rgb(lighten(curveBaseColour)));
    EXPECT_EQ(pixel(CurveGraph::kGraphLeft, g.fieldRect.bottom - 1), rgb(curveBackground));
    EXPECT_EQ(pixel(860, 300), rgb(curveBackground));  // between field and curve
    command(cmd::kLaboratoryView);
    EXPECT_NE(pixel(860, 300), rgb(curveBackground));
    EXPECT_EQ(pixel(g.curveRect.right - 2, g.curveTop), liveCurve);
    EXPECT_EQ(pixel(CurveGraph::kGraphLeft, g.fieldRect.bottom - 1), rgb(fieldBackground));
}

// Leaving the graph view leaves nothing of it around the areas: between
// each area and its frame, and between the areas, the window is as it was,
// whether the graph showed one experiment or compared two.
TEST_F(GraphViewTest, LeavingTheGraphViewLeavesNoLineBehind)
{
    runOnce(1, 0, 1);
    runOnce(1, 10, 1);
    const ScreenGeometry& g = shell->geometry();
    const QImage before = lab()->port()->image().copy();
    const Rect band{g.fieldRect.top - 2, g.fieldRect.left - 2, g.fieldRect.bottom + 2, g.curveRect.right + 2};
    for (const bool comparing : {false, true}) {
        SCOPED_TRACE(comparing ? "comparing" : "one experiment");
        command(cmd::kGraphView);
        if (comparing) {
            alerts.compareAnswer = std::vector<int>{1};
            command(cmd::kCompareExperiments);
            ASSERT_TRUE(lab()->curveGraph().comparison.active());
        }
        command(cmd::kLaboratoryView);
        const QImage& after = lab()->port()->image();
        const auto inside = [](const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
        int differing = 0;
        for (int y = band.top; y < band.bottom; ++y)
            for (int x = band.left; x < band.right; ++x)
                if (!inside(g.fieldRect, x, y) && !inside(g.curveRect, x, y) && after.pixel(x, y) != before.pixel(x, y)) {
                    if (differing++ == 0) ADD_FAILURE() << "first differing pixel at " << x << "," << y;
                }
        EXPECT_EQ(differing, 0);
    }
}

// In the graph view the shown experiment's summary stands where the counters
// are; back on the field the counters are the field's, blank once it is empty.
TEST_F(GraphViewTest, TheSummaryTakesTheCountersPlaceAndGivesItBack)
{
    runOnce(1, 0, 1);
    const auto counters = [this] {
        return std::pair(controlText(labo(207)).toStdString(), controlText(labo(208)).toStdString());
    };
    const auto summaryLines = [this] { return controlText(graf(108)).split(QLatin1Char('\n')); };
    const int firstDays = currentHeader(laboratory().store).dayCount();
    EXPECT_EQ(counters().first, std::to_string(firstDays));
    runOnce(2, 0, 1);
    const auto afterSecond = counters();
    const int secondDays = currentHeader(laboratory().store).dayCount();

    command(cmd::kGraphView);
    EXPECT_TRUE(isControlVisible(graf(108)));
    for (int n : {205, 206, 207, 208}) EXPECT_FALSE(isControlVisible(labo(n))) << n;
    // Every run keeps its final day, the newest and an older one alike. The
    // peak of the contagious is a line of its own, and so is what says that
    // a run never started.
    const auto linesOfShown = [this] {
        const ExperimentStore& st = laboratory().store;
        const ExperimentSummary summary = *summarizeExperiment(st, st.currentStart);
        return 3 + (summary.peakContagious >= 0 ? 1 : 0) + (summary.notStarted() ? 1 : 0);
    };
    ASSERT_EQ(summaryLines().size(), linesOfShown());
    EXPECT_TRUE(summaryLines()[0].startsWith(QStringLiteral("Infectés : "))) << summaryLines()[0].toStdString();
    EXPECT_TRUE(summaryLines()[0].contains(QStringLiteral(" / 400 ("))) << summaryLines()[0].toStdString();
    EXPECT_EQ(summaryLines()[2], QStringLiteral("Durée : %1 jours").arg(secondDays));
    choose(2);
    ASSERT_EQ(summaryLines().size(), linesOfShown());
    EXPECT_TRUE(summaryLines()[0].contains(QStringLiteral(" / 200 ("))) << summaryLines()[0].toStdString();
    EXPECT_EQ(summaryLines()[2], QStringLiteral("Durée : %1 jours").arg(firstDays));
    EXPECT_TRUE(summaryLines()[3].startsWith(QStringLiteral("Contagieux au pic : "))) << summaryLines()[3].toStdString();
    const ExperimentStore& st = laboratory().store;
    const SummaryTexts texts = summaryTexts(*summarizeExperiment(st, st.currentStart));
    EXPECT_EQ(summaryLines()[1], unicodeFromMacRoman(texts.peak));

    command(cmd::kLaboratoryView);
    EXPECT_FALSE(isControlVisible(graf(108)));
    for (int n : {205, 206, 207, 208}) EXPECT_TRUE(isControlVisible(labo(n))) << n;
    EXPECT_EQ(counters(), afterSecond);

    // The experiment of the field's population goes: the field is emptied.
    command(cmd::kGraphView);
    choose(1);
    command(cmd::kDeleteExperiment);
    command(cmd::kLaboratoryView);
    EXPECT_EQ(counters(), std::pair(std::string(), std::string()));

    // A population not run yet: its experiment has no day to sum up.
    generate(1, 0, 1);
    command(cmd::kGraphView);
    EXPECT_EQ(controlText(graf(108)), unicodeFromMacRoman(noDaySummaryText()));
}

TEST_F(GraphViewTest, CommentsKeep200CharactersTheLabelTenAndAreRefusedWhenUnstorable)
{
    runOnce(1, 0, 1);
    command(cmd::kGraphView);
    command(cmd::kCommentExperiment);
    QWidget* field = shell->auxiliaryControl(ui::kCommentField);
    EXPECT_TRUE(shell->lectureWindow()->isVisible());
    EXPECT_EQ(shell->state.editMode, EditMode::CommentEditing);
    EXPECT_EQ(controlText(field), "no.1");

    const QString sentence = QStringLiteral("Couverture 50 %, 20 exécutions, 5 infectés");
    struct Case {
        QString typed;
        QString listed;      // the list item's whole text afterwards
        const char* stored;  // the ten label bytes, or null when refused
    } cases[] = {
        {QString(300, QLatin1Char('a')), QString(200, QLatin1Char('a')), "aaaaaaaaaa"},
        {sentence, sentence, "Couverture"},
        {QStringLiteral("coût 5 €"), QStringLiteral("coût 5 €"), "co\x9Et 5 \xDB\0\0"},
        {QStringLiteral("fait ✓"), QStringLiteral("coût 5 €"), nullptr},
    };
    for (const Case& c : cases) {
        alerts.alerts.clear();
        command(cmd::kCommentExperiment);
        // A text field holds what the user types, whatever its length.
        qobject_cast<QLineEdit*>(field)->setMaxLength(32767);
        setControlText(field, c.typed);
        shell->dispatchCommand(cmd::kOk, shell->lectureWindow());
        EXPECT_EQ(listItems().first(), c.listed);
        // The box shows what its width holds, and the list's tooltip the
        // whole; a line of its menu holds more, and the rest is in its tooltip.
        auto* list = qobject_cast<QComboBox*>(graf(100));
        const int wide = list->fontMetrics().horizontalAdvance(c.listed);
        const QString whole = QStringLiteral("<p>%1</p>").arg(c.listed.toHtmlEscaped());
        // What the list is for follows the comment, or stands alone.
        const QString general = QStringLiteral("L’expérience affichée : jour après jour, les individus jamais infectés, "
                                               "vaccinés ou non, et les particules en vol");
        EXPECT_EQ(list->toolTip(), wide > list->width() ? whole + QStringLiteral("<p>%1</p>").arg(general) : general);
        const QString line = list->itemText(0);
        if (wide <= 400) EXPECT_EQ(line, c.listed);
        else EXPECT_TRUE(line.endsWith(QChar(0x2026)) && c.listed.startsWith(line.chopped(1))) << line.toStdString();
        // A run that never started says so after its comment.
        QString tip = list->itemData(0, Qt::ToolTipRole).toString();
        tip.remove(QStringLiteral("<p>%1</p>").arg(unicodeFromMacRoman(notStartedText())));
        EXPECT_EQ(tip, line != c.listed ? whole : QString());
        if (c.stored) {
            command(cmd::kCommentExperiment);
            EXPECT_EQ(controlText(field), c.listed) << "the editor opens on the whole comment";
            shell->dispatchCommand(cmd::kOk, shell->lectureWindow());
        }
        EXPECT_EQ(alerts.alerts.size(), c.stored ? 0u : 1u);
        if (!c.stored && !alerts.alerts.empty()) {
            EXPECT_TRUE(alerts.alerts[0].first.contains(QStringLiteral("« ✓ »")));
        }
        EXPECT_EQ(shell->lectureWindow()->isVisible(), c.stored == nullptr);
        const std::string label = [&] {
            std::string text;
            for (int i = 1; i <= 5; ++i) {
                const uint16_t w = currentHeader(laboratory().store).labelWord(i);
                text += char(w & 0xFF);
                text += char(w >> 8);
            }
            return text;
        }();
        if (c.stored) EXPECT_EQ(label, std::string(c.stored, 10));
        else EXPECT_EQ(label.substr(0, 2), "co");
    }
    // Return confirms; a comment's padding is never shown.
    command(cmd::kCommentExperiment);
    setControlText(field, QStringLiteral("abc"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(shell->lectureWindow()->isVisible());
    command(cmd::kCommentExperiment);
    EXPECT_EQ(controlText(field), "abc");
}

TEST_F(GraphViewTest, ExportsWriteWholeFilesOrNothing)
{
    runOnce(1, 0, 1);
    command(cmd::kGraphView);
    QTemporaryDir dir;
    const QString csv = dir.filePath("run.csv"), png = dir.filePath("graph.png");

    alerts.saveAnswer = csv;
    command(cmd::kExportExperiment);
    EXPECT_EQ(alerts.proposedNames.back(), QStringLiteral("sans nom - no.1.csv"));
    QFile written(csv);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    std::ostringstream expected;
    writeExperimentCsv(expected, laboratory().store, laboratory().store.currentStart,
                       {std::string("grippe"), std::string("no.1")});
    EXPECT_EQ(written.readAll().toStdString(), expected.str());

    alerts.saveAnswer = png;
    command(cmd::kExportGraph);
    const QImage image(png);
    const Rect area = shell->experimentView().graphArea();
    EXPECT_EQ(image.size(), QSize(area.width(), area.height()));
    EXPECT_EQ(image.pixel(area.width() - 1, shell->geometry().curveTop - area.top),
              rgb(lighten(curveBaseColour)));

    // A cancelled dialog writes nothing; a place that cannot be written gives the alert.
    alerts.saveAnswer.clear();
    command(cmd::kExportGraph);
    EXPECT_TRUE(alerts.alerts.empty());
    for (const auto& [code, label] : {std::pair{cmd::kExportExperiment, "Erreur exportCsv"},
                                      std::pair{cmd::kExportGraph, "Erreur exportPng"}}) {
        alerts.alerts.clear();
        alerts.saveAnswer = dir.filePath("missing/folder/out");
        command(code);
        ASSERT_EQ(alerts.alerts.size(), 1u);
        EXPECT_EQ(alerts.alerts[0].first, label);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 2);

    // A saved laboratory's exports take its name without the document's suffix.
    alerts.saveAnswer = dir.filePath("Lesson.ZYM");
    command(cmd::kSaveAs);
    alerts.saveAnswer.clear();
    command(cmd::kExportExperiment);
    EXPECT_EQ(alerts.proposedNames.back(), QStringLiteral("Lesson - no.1.csv"));

    // A comment longer than its label follows the label in the preamble, on one line.
    command(cmd::kCommentExperiment);
    setControlText(shell->auxiliaryControl(ui::kCommentField), QStringLiteral("Couverture nulle, été 2024"));
    shell->dispatchCommand(cmd::kOk, shell->lectureWindow());
    alerts.saveAnswer = csv;
    command(cmd::kExportExperiment);
    EXPECT_EQ(alerts.proposedNames.back(), QStringLiteral("Lesson - Couverture.csv"));
    written.close();
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("# label Couverture\n# comment Couverture nulle, été 2024\nrun,day,"));
    written.close();
}


// "Comparer avec…": the shown experiment with others picked in the dialog,
// every one from its day 0 at the left; the comparison follows the store as
// experiments are merged and deleted, and ends with the laboratory.
TEST_F(GraphViewTest, ComparingOverlaysOthersFromDayZeroAndFollowsTheStore)
{
    runOnce(1, 0, 1);   // 1
    runOnce(1, 10, 1);  // 2: half vaccinated
    runOnce(1, 16, 1);  // 3
    runOnce(1, 0, 1);   // 4: run as 1 was
    generate(1, 0, 1);  // 5: not run, nothing to compare
    command(cmd::kGraphView);
    EXPECT_FALSE(menus().isEnabled(ui::kCompareItem)) << "experiment 5 has nothing to compare";
    EXPECT_FALSE(menus().isEnabled(ui::kStopComparingItem));
    choose(2);  // experiment 4
    EXPECT_TRUE(menus().isEnabled(ui::kCompareItem));
    CurveGraph& graph = lab()->curveGraph();
    const auto comparedNames = [&] {
        QStringList names;
        for (int k : graph.comparison.others())
            names << unicodeFromMacRoman(comparisonName(laboratory(), k));
        return names;
    };

    // Cancelled: nothing changes.
    command(cmd::kCompareExperiments);
    EXPECT_FALSE(graph.comparison.active());
    std::vector<int> offered;
    for (const auto& c : alerts.compareOffered) offered.push_back(c.position);
    EXPECT_EQ(offered, (std::vector<int>{3, 2, 1})) << "newest first, neither the shown one nor one without a day";
    EXPECT_EQ(alerts.compareOffered[1].name, QStringLiteral("no.2"));
    EXPECT_TRUE(alerts.compareOffered[1].about.contains(QStringLiteral("des vaccinés"))) << alerts.compareOffered[1].about.toStdString();

    alerts.compareAnswer = std::vector<int>{1, 2};
    command(cmd::kCompareExperiments);
    EXPECT_EQ(comparedNames(), (QStringList{"no.1", "no.2"}));
    EXPECT_TRUE(menus().isEnabled(ui::kStopComparingItem));
    // Day 0 of the shown run right of the vertical scale, its first area
    // from the top; nothing of it left of day 0; the compared ones' outlines
    // in their colours.
    const ScreenGeometry& g = shell->geometry();
    const int dayZero = CurveGraph::kGraphLeft + kComparisonScaleRoom;
    EXPECT_EQ(pixel(dayZero - 3, g.curveTop + 200), rgb(curveBackground));
    const auto drawnIn = [&](RgbColour colour) {
        for (int x = dayZero; x < CurveGraph::kGraphRight; ++x)
            for (int y = g.curveTop; y <= g.curveTop + g.curveHeight; ++y)
                if (pixel(x, y) == rgb(colour)) return true;
        return false;
    };
    EXPECT_TRUE(drawnIn(comparedLineStyle(1).colour));
    EXPECT_TRUE(drawnIn(comparedLineStyle(2).colour));
    // Lines only: the shown one's areas are off while comparing.
    EXPECT_FALSE(drawnIn(lighten(curveBaseColour)));
    EXPECT_FALSE(drawnIn(infectedColour));
    // A scale change keeps comparing from day 0.
    command(cmd::kIncreaseScale);
    EXPECT_TRUE(graph.comparison.active());
    EXPECT_TRUE(drawnIn(comparedLineStyle(1).colour));

    // Merging the shown run with 1, run alike: 1 is an average now, no
    // longer what was compared; 2 stays (one position down when 1 went).
    command(cmd::kMergeExperiments);
    EXPECT_EQ(laboratory().store.experimentCount, 4);
    EXPECT_EQ(comparedNames(), QStringList{"no.2"});
    // The average: the one experiment that stands for two runs.
    const auto outcomeBase = [](const Laboratory& l) {
        for (int k = 1; k <= l.store.experimentCount; ++k)
            if (headerAt(l.store, experimentStart(l, k)).averagedCount() == 2) return k;
        return 0;
    };

    // Another experiment shown: the others stay compared with it.
    const auto positionNamed = [&](const char* name) {
        for (int k = 1; k <= laboratory().store.experimentCount; ++k)
            if (comparisonName(laboratory(), k) == name) return k;
        return 0;
    };
    choose(listItems().indexOf(QStringLiteral("no.3")) + 1);
    EXPECT_EQ(comparedNames(), QStringList{"no.2"});
    const std::string average = comparisonName(laboratory(), outcomeBase(laboratory()));
    alerts.compareAnswer = std::vector<int>{positionNamed("no.2"), positionNamed(average.c_str())};
    command(cmd::kCompareExperiments);
    EXPECT_EQ(alerts.compareTickedBefore, std::vector<int>{positionNamed("no.2")});
    const QStringList before = comparedNames();
    ASSERT_EQ(before.size(), 2);
    // The shown one deleted: the view shows a neighbour, which leaves the
    // comparison if it was in it; the others keep their names.
    command(cmd::kDeleteExperiment);
    QStringList expected = before;
    expected.removeAll(unicodeFromMacRoman(
        comparisonName(laboratory(), experimentPosition(laboratory().store, laboratory().store.currentStart))));
    EXPECT_EQ(comparedNames(), expected);

    // Leaving and coming back keeps the comparison; no longer comparing
    // draws the shown experiment alone, as always.
    alerts.compareAnswer = std::vector<int>{1};
    command(cmd::kCompareExperiments);
    command(cmd::kLaboratoryView);
    command(cmd::kGraphView);  // on the newest, not run yet: the other's outlines alone
    EXPECT_TRUE(graph.comparison.active());
    EXPECT_TRUE(drawnIn(comparedLineStyle(1).colour));
    command(cmd::kStopComparing);
    EXPECT_FALSE(graph.comparison.active());
    EXPECT_FALSE(menus().isEnabled(ui::kStopComparingItem));
    EXPECT_FALSE(drawnIn(comparedLineStyle(1).colour));

    // A new laboratory compares nothing.
    alerts.compareAnswer = std::vector<int>{1};
    command(cmd::kCompareExperiments);
    ASSERT_TRUE(lab()->curveGraph().comparison.active());
    command(cmd::kClose);
    shell->dispatchCommand(cmd::kNewLaboratory, shell->menuWindow());
    ASSERT_NE(lab(), nullptr);
    EXPECT_FALSE(lab()->curveGraph().comparison.active());
}

// The legend names the shown experiment by its comment: a comment edited
// while comparing is drawn at once.
TEST_F(GraphViewTest, ACommentEditedWhileComparingIsNamedInTheLegend)
{
    runOnce(1, 0, 1);
    runOnce(1, 10, 1);
    command(cmd::kGraphView);
    alerts.compareAnswer = std::vector<int>{1};
    command(cmd::kCompareExperiments);
    ASSERT_TRUE(lab()->curveGraph().comparison.active());
    const QImage before = lab()->port()->image().copy();
    command(cmd::kCommentExperiment);
    setControlText(shell->auxiliaryControl(ui::kCommentField), QStringLiteral("Couverture 50 %, une seule épidémie"));
    shell->dispatchCommand(cmd::kOk, shell->lectureWindow());
    EXPECT_NE(lab()->port()->image(), before);
}

TEST_F(GraphViewTest, NothingToCompareWithSaysSo)
{
    runOnce(1, 0, 1);
    generate(1, 4, 1);
    command(cmd::kGraphView);
    choose(2);
    alerts.compareAnswer = std::vector<int>{2};
    command(cmd::kCompareExperiments);
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_TRUE(alerts.alerts[0].first.contains(QStringLiteral("Aucune autre expérience"))) << alerts.alerts[0].first.toStdString();
    EXPECT_FALSE(lab()->curveGraph().comparison.active());
}

}  // namespace
}  // namespace zym::test
