// The two command tables: what each code does and what each handler returns.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include "shell/command_codes.h"
#include "shell/preferences/preferences_window.h"
#include "shell_fixture.h"

namespace zym::test {
namespace {

// Checks the shell's two command handlers: the window-level handler passes every code on, and the
// application-level one consumes only the codes it owns. Those owned codes are then shown to have
// their effects on windows, menus and controls. The tests drive the ShellTest fixture through
// command() and dispatchCommand() and read back shell state, menu check marks and control
// visibility. aboutWindowCount() counts visible top-level widgets named "a_propos", so a second
// About request that raised another window would be caught.
int aboutWindowCount()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("a_propos") && !w->isHidden()) ++n;
    return n;
}

TEST_F(ShellTest, WindowHandlerNeverConsumesAndApplicationHandlerOnlyItsOwnCodes)
{
    start();
    struct Case {
        FourCharCode code;
        int application;
    };
    // kEventHandled only for About, Preferences, the three display toggles and New laboratory; all
    // other codes, including the unknown "zzzz", are reported not handled.
    const Case cases[] = {
        {cmd::kAbout, kEventHandled},
        {cmd::kPreferences, kEventHandled},
        {cmd::kContagiousPeriodDisplay, kEventHandled},
        {cmd::kInfectionProbabilityDisplay, kEventHandled},
        {cmd::kMobilityDisplay, kEventHandled},
        {cmd::kNewLaboratory, kEventHandled},
        {cmd::kNewPopulation, kEventNotHandled},
        {cmd::kHideParticles, kEventNotHandled},
        {cmd::kOk, kEventNotHandled},
        {cmd::kQuit, kEventNotHandled},
        {fourCharCode("zzzz"), kEventNotHandled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fourCharCodeText(c.code).toStdString());
        // The window handler answers kEventNotHandled for every code in the table.
        EXPECT_EQ(shell->windowCommandHandler(c.code), kEventNotHandled);
        EXPECT_EQ(shell->applicationCommandHandler(c.code), c.application);
    }
    EXPECT_EQ(shell->windowCommandHandler(cmd::kEpidemic), kEventNotHandled);
}

TEST_F(ShellTest, ApplicationCommandsHaveTheirEffects)
{
    start();
    command(cmd::kAbout);
    QPointer<QWidget> about = shell->aboutWindow();
    ASSERT_FALSE(about.isNull());
    command(cmd::kAbout);
    EXPECT_EQ(aboutWindowCount(), 1) << "asked again, the same window comes forward";
    EXPECT_EQ(shell->aboutWindow(), about.data());
    // Centred over the laboratory window.
    EXPECT_LE((about->frameGeometry().center() - lab()->frameGeometry().center()).manhattanLength(), 2);
    // Escape and the standard close key close it, like its close button.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)}) {
        // The previous key closed and deleted the window, so it is opened again before the next
        // key is tried.
        if (!about) {
            command(cmd::kAbout);
            about = shell->aboutWindow();
        }
        QApplication::setActiveWindow(about);  // the offscreen platform activates no window by itself
        QTest::keySequence(about, key);
        // Closing deletes the window through deleteLater; delivering the deferred deletions makes
        // the QPointer null before it is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(about.isNull()) << key.toString().toStdString();
        EXPECT_EQ(aboutWindowCount(), 0);
    }

    // The preferences: their window, one however often asked for, no alert.
    command(cmd::kPreferences);
    command(cmd::kPreferences);
    QPointer<PreferencesWindow> preferences = shell->preferencesWindow();
    ASSERT_FALSE(preferences.isNull());
    EXPECT_TRUE(preferences->isVisible());
    // Counted among the top-level widgets: two requests gave exactly one window.
    EXPECT_EQ(QApplication::topLevelWidgets().count(preferences.data()), 1);
    EXPECT_TRUE(alerts.alerts.empty());
    preferences->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(preferences.isNull());

    // The display options: flag, check mark and controls, back again on the second time.
    struct Display {
        FourCharCode code;
        int menu, item;
        std::vector<int> controls;
        // The ShellState member each command toggles, read through state.*flag.
        bool ShellState::*flag;
    };
    const Display displays[] = {
        {cmd::kContagiousPeriodDisplay, 129, 7, {317, 324, 326}, &ShellState::showContagiousPeriod},
        {cmd::kInfectionProbabilityDisplay, 129, 8, {314, 315, 323, 325}, &ShellState::showInfectionProbability},
        {cmd::kMobilityDisplay, 130, 3, {106}, &ShellState::showMobility},
    };
    // Each row: the command, the menu and item whose check mark follows the flag, and the
    // laboratory controls it shows. The code is sent twice, expecting on then off, so each row
    // ends where it started.
    for (const Display& d : displays) {
        SCOPED_TRACE(fourCharCodeText(d.code).toStdString());
        for (bool on : {true, false}) {
            command(d.code);
            EXPECT_EQ(shell->state.*d.flag, on);
            EXPECT_EQ(shell->menus().menu(d.menu).isItemChecked(d.item), on);
            for (int n : d.controls) EXPECT_EQ(isControlVisible(labo(n)), on) << "labo " << n;
        }
    }
    // The pane buttons belong to agent editing only.
    command(cmd::kContagiousPeriodDisplay);
    // With the contagious-period display on, control 312 stays hidden; the next command turns the
    // display back off.
    EXPECT_FALSE(isControlVisible(labo(312)));
    command(cmd::kContagiousPeriodDisplay);
}

TEST_F(ShellTest, NewLaboratoryOnlyWhenNoneIsOpen)
{
    start();
    LaboratoryWindow* first = lab();
    command(cmd::kNewLaboratory);
    EXPECT_EQ(lab(), first) << "'new ' with a laboratory open does nothing";

    first->close();
    // The close is deferred; delivering the posted deletion makes lab() report no laboratory.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(shell->state.laboratoryOpen);
    EXPECT_EQ(lab(), nullptr);
    EXPECT_FALSE(shell->menuWindow()->isHidden()) << "the menus stay reachable";
    // Every menu's title in the bar, none behind an overflow button.
    QCoreApplication::processEvents();
    for (const QWidget* part : shell->menuWindow()->menuBar()->findChildren<QWidget*>())
        EXPECT_FALSE(part->objectName() == QLatin1String("qt_menubar_ext_button") && part->isVisible());

    // Sent to the menu window, since no laboratory window exists.
    shell->dispatchCommand(cmd::kNewLaboratory, shell->menuWindow());
    ASSERT_NE(lab(), nullptr);
    EXPECT_TRUE(shell->state.laboratoryOpen);
    EXPECT_TRUE(alerts.alerts.empty()) << "the same inventory again";
    EXPECT_TRUE(shell->menuWindow()->isHidden());
    // The new laboratory starts from the same inventory, and control 316 shows "10" again.
    EXPECT_EQ(controlText(labo(316)), QStringLiteral("10"));
}

TEST_F(ShellTest, OkDoesNothingOutsideAnEditingMode)
{
    start();
    command(cmd::kOk);
    // OK outside an editing mode adds no individuals and leaves the mode at None.
    EXPECT_EQ(lab()->laboratory().individualCount, 0);
    EXPECT_EQ(shell->state.editMode, EditMode::None);
}

TEST_F(ShellTest, QuitClosesTheLaboratoryAndEnds)
{
    start();
    // Quit is sent with the laboratory window as target; the shell closes it and accepts the quit.
    shell->dispatchCommand(cmd::kQuit, lab());
    EXPECT_TRUE(shell->quitAccepted());
    EXPECT_FALSE(shell->state.laboratoryOpen);
}

}  // namespace
}  // namespace zym::test
