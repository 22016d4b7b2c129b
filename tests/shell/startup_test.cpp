// Start-up from the interface file: the whole inventory, the failures it
// reports, and the geometry the window gives the drawing code.

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>

#include "shell/command_codes.h"
#include "shell/platform/interface_translation.h"
#include "shell_fixture.h"

namespace zym::test {
namespace {

TEST_F(ShellTest, StartUpFindsTheWholeInventoryWithoutAnAlert)
{
    start();
    // The streamed text reads front(), but gtest evaluates it only when the expectation fails,
    // which means at least one alert exists, so an empty list never reaches front().
    EXPECT_TRUE(alerts.alerts.empty()) << alerts.alerts.front().first.toStdString() << " "
                                       << alerts.alerts.front().second.toStdString();
    // ASSERT ends the test here if the window is missing, since every later lab() and labo() call
    // would otherwise work on a null window.
    ASSERT_NE(lab(), nullptr);
    EXPECT_TRUE(shell->state.laboratoryOpen);
    EXPECT_EQ(lab()->windowTitle(), QStringLiteral("sans nom"));
    // labo(n) returns null both when the laboratory window is absent and when the control is not
    // found, so each number gets its own message to show which one is missing.
    for (int n : {100, 101, 102, 103, 104, 105, 106, 107, 204, 205, 206, 207, 208, 301, 303, 304, 310, 311, 312,
                  313, 314, 315, 316, 317, 318, 320, 321, 322, 323, 324, 325, 326, 400, 500})
        EXPECT_NE(labo(n), nullptr) << "labo " << n;
    for (int n = 100; n <= 107; ++n) EXPECT_NE(lab()->control(ControlId{"graf", n}), nullptr) << "graf " << n;
    for (int n : {100, 200, 201, 202, 203, 300, 301, 310, 320, 321, 400, 401, 407, 500, 501, 502})
        EXPECT_NE(shell->auxiliaryControl(ControlId{"prop", n}), nullptr) << "prop " << n;
    EXPECT_NE(shell->auxiliaryControl(ui::kPromptMessage), nullptr);
    EXPECT_NE(shell->auxiliaryControl(ui::kCommentField), nullptr);
    // Each of these menu numbers must have at least one item after start-up.
    for (int m : {1, 128, 129, 130, 131, 132}) EXPECT_GT(shell->menus().menu(m).itemCount(), 0) << "menu " << m;

    // The pop-ups as the interface file gives them.
    EXPECT_EQ(controlValue(labo(204)), 1);
    // The item indices here are one-based: itemCount() is 9 and isItemEnabled(9) addresses the
    // last item.
    PopUpMenu agents(qobject_cast<QComboBox*>(labo(301)));
    ASSERT_EQ(agents.itemCount(), 9);
    EXPECT_EQ(agents.itemText(1), QStringLiteral("grippe"));
    EXPECT_EQ(agents.itemText(4), QStringLiteral("SIDA"));
    EXPECT_TRUE(isDividerItem(qobject_cast<QComboBox*>(labo(301)), 4));
    EXPECT_TRUE(isDividerItem(qobject_cast<QComboBox*>(labo(301)), 5));
    EXPECT_TRUE(agents.isItemEnabled(7));
    EXPECT_FALSE(agents.isItemEnabled(8)) << "a built-in agent cannot be changed";
    EXPECT_FALSE(agents.isItemEnabled(9)) << "nor removed";
    // The experiment list is looked up by its own id rather than a "labo" number, and its first
    // item already names the first experiment.
    EXPECT_EQ(PopUpMenu(qobject_cast<QComboBox*>(lab()->control(ui::kExperimentList))).itemText(1), QStringLiteral("no.1"));
    EXPECT_EQ(PopUpMenu(qobject_cast<QComboBox*>(labo(106))).itemCount(), 3);
}

TEST_F(ShellTest, TheLoadedWindowPutsTheDrawingAreasWhereTheDrawingCodeExpectsThem)
{
    start();
    // The drawing areas in the loaded form must have exactly the LaboratoryLayout constants as
    // bounds, so a moved area in the interface file fails here rather than being drawn elsewhere.
    EXPECT_EQ(controlBounds(lab()->form()->findChild<QWidget*>("labo_201")), LaboratoryLayout::kFieldBounds);
    EXPECT_EQ(controlBounds(lab()->form()->findChild<QWidget*>("labo_202")), LaboratoryLayout::kCurveBounds);
    EXPECT_EQ(controlBounds(lab()->form()->findChild<QWidget*>("labo_203")), LaboratoryLayout::kGaugeBounds);
    // The shell's geometry must match standardScreenGeometry(), the geometry the drawing code uses
    // without a window.
    const ScreenGeometry standard = standardScreenGeometry();
    EXPECT_EQ(shell->geometry().fieldRect, standard.fieldRect);
    EXPECT_EQ(shell->geometry().curveRect, standard.curveRect);
    EXPECT_EQ(shell->geometry().gaugeRect, standard.gaugeRect);
    // The port covers the window's content, one image pixel per window pixel.
    EXPECT_EQ(lab()->port()->image().size(), lab()->form()->size());
}

TEST_F(ShellTest, AgentPanelShowsTheFirstBuiltInAgent)
{
    start();
    EXPECT_EQ(controlText(labo(316)), QStringLiteral("10"));
    const Rect bar = controlBounds(labo(321));
    EXPECT_EQ(bar.width(), 50);
    // Rect is {top, left, bottom, right}, so the marker is a 7-by-7 box across the bar's top-right
    // corner; for a bar with top 100 and right 400 it is {97, 396, 104, 403}.
    EXPECT_EQ(controlBounds(labo(318)), (Rect{bar.top - 3, bar.right - 4, bar.top + 4, bar.right + 3}));
    // Both display commands are sent before the checks, so the expected bounds and texts are those
    // after the second one.
    command(cmd::kContagiousPeriodDisplay);
    command(cmd::kInfectionProbabilityDisplay);
    EXPECT_EQ(controlBounds(labo(317)).left, 395);
    EXPECT_EQ(controlBounds(labo(317)).right, 410);
    EXPECT_EQ(controlText(labo(314)), QStringLiteral("1/5"));
    EXPECT_EQ(controlText(labo(315)), QStringLiteral("1/25"));
}

// A copy of the interface file with some controls renamed away.
QString trimmedInterface(QTemporaryDir& dir, const QStringList& removedControls, const QStringList& removedFiles = {})
{
    // Every .ui file in the real folder is copied, except those named in removedFiles, which are
    // left out of the copy entirely.
    const QDir source(realInterfaceFolder());
    for (const QString& name : source.entryList({"*.ui"})) {
        if (removedFiles.contains(name)) continue;
        QFile in(source.filePath(name));
        // EXPECT is used, not ASSERT, because ASSERT macros return void and cannot be used in a
        // function that returns a QString.
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(in.readAll());
        // Only the name attribute is rewritten, to gone_<name>, so the widget stays in the form
        // but a lookup by its original name no longer finds it.
        for (const QString& control : removedControls)
            text.replace(QStringLiteral("name=\"%1\"").arg(control), QStringLiteral("name=\"gone_%1\"").arg(control));
        QFile out(dir.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
    }
    // The folder exists only while the QTemporaryDir lives, so the caller's dir must outlast the
    // shell that reads from it.
    return dir.path();
}

TEST_F(ShellTest, EachMissingControlIsReportedOnceWithItsNumberAndStartUpGoesOn)
{
    QTemporaryDir dir;
    start(trimmedInterface(dir, {"labo_303", "graf_105", "prop_402", "nome_102"}));
    // The expected order follows start-up rather than the argument list: nome 102 first, then prop
    // 402, labo 303 and graf 105.
    std::vector<std::pair<QString, QString>> expected = {
        {"Erreur integrerControle", "102"},  // 'nome' 102, in the order of start-up
        {"Erreur integrerControle", "402"},
        {"Erreur integrerControle", "303"},
        {"Erreur integrerControle", "105"},
    };
    // Comparing whole vectors checks both the order and that each missing control is reported
    // exactly once.
    EXPECT_EQ(alerts.alerts, expected);
    ASSERT_NE(lab(), nullptr);
    EXPECT_TRUE(shell->state.laboratoryOpen);
    EXPECT_EQ(labo(303), nullptr);
    // Commands that would drive the missing control still run.
    command(cmd::kNewPopulation);
    EXPECT_EQ(shell->state.editMode, EditMode::PopulationEditing);
}

TEST_F(ShellTest, MissingWindowsAndInterfaceFileAreReportedWithTheirNumbers)
{
    // Each alert: its title, and its number on the first line of its text;
    // the lines after it name the file and the cause.
    const auto numbered = [&] {
        std::vector<std::pair<QString, QString>> out;
        // section(..., 0, 0) keeps only the first line, the alert's number.
        for (const auto& [title, text] : alerts.alerts) out.emplace_back(title, text.section(QLatin1Char('\n'), 0, 0));
        return out;
    };
    const auto explained = [&](const QString& title, const QString& number) {
        for (const auto& [t, text] : alerts.alerts)
            if (t == title && text.section(QLatin1Char('\n'), 0, 0) == number) return text.section(QLatin1Char('\n'), 1);
        return QString();
    };
    {
        QTemporaryDir dir;
        const QString folder = trimmedInterface(dir, {}, {"lecture.ui", "proprietes.ui"});
        start(folder);
        ASSERT_GE(alerts.alerts.size(), 2u);
        // Only the first two positions are fixed; the alert for window 3 is found anywhere in the
        // list below.
        EXPECT_EQ(numbered()[0], std::make_pair(QString("Erreur createWindow"), QString("2")));
        EXPECT_EQ(numbered()[1], std::make_pair(QString("Erreur integrerControle"), QString("101")));
        const auto all = numbered();
        EXPECT_NE(std::find(all.begin(), all.end(), std::make_pair(QString("Erreur createWindow"), QString("3"))),
                  all.end());
        EXPECT_EQ(explained("Erreur createWindow", "2"),
                  QDir(folder).filePath("lecture.ui") + QStringLiteral(" : le fichier n'existe pas"));
        EXPECT_EQ(explained("Erreur createWindow", "3"),
                  QDir(folder).filePath("proprietes.ui") + QStringLiteral(" : le fichier n'existe pas"));
        EXPECT_NE(lab(), nullptr) << "the laboratory opens all the same";
    }
    // The shell is destroyed before the alerts are cleared, so anything it reports while shutting
    // down does not carry into the second case.
    shell.reset();
    alerts.alerts.clear();
    start(QStringLiteral("/nonexistent/Zymotica"));
    ASSERT_FALSE(alerts.alerts.empty());
    const auto all = numbered();
    EXPECT_EQ(all[0], std::make_pair(QString("Erreur createNibRef"), QString("0")));
    EXPECT_EQ(explained("Erreur createNibRef", "0"),
              QStringLiteral("/nonexistent/Zymotica : le dossier de l'interface n'existe pas"));
    EXPECT_NE(std::find(all.begin(), all.end(), std::make_pair(QString("Erreur createNibRef"), QString("1"))),
              all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), std::make_pair(QString("Erreur createWindow"), QString("1"))),
              all.end());
    // With no interface folder there is no laboratory window and the state says so.
    EXPECT_EQ(lab(), nullptr);
    EXPECT_FALSE(shell->state.laboratoryOpen);
    // With nothing loaded, quitting still ends the process.
    shell->requestQuit();
    EXPECT_TRUE(shell->quitAccepted());
}

TEST_F(ShellTest, AMissingInterfaceFileIsExplainedInThePersonsLanguage)
{
    // The translation beside the missing interface file is missing too: the
    // program's own copy speaks.
    struct FrenchAtTheEnd {
        // The destructor removes the installed translation even when an ASSERT below returns
        // early, so later tests do not inherit English.
        ~FrenchAtTheEnd() { removeInterfaceTranslation(); }
    } french;
    ASSERT_TRUE(installInterfaceLanguage(InterfaceLanguage::English, QStringLiteral("/nonexistent/Zymotica")));
    start(QStringLiteral("/nonexistent/Zymotica"));
    ASSERT_FALSE(alerts.alerts.empty());
    EXPECT_EQ(alerts.alerts[0].first, QStringLiteral("Error createNibRef"));
    // The number and the path stay the same; only the title and the wording come from the English
    // translation.
    EXPECT_EQ(alerts.alerts[0].second, QStringLiteral("0\n/nonexistent/Zymotica: the interface folder does not exist"));
}

}  // namespace
}  // namespace zym::test
