// The enabling transitions and the menu-state masks.

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

#include "shell/command_codes.h"
#include "shell_fixture.h"

namespace zym::test {
namespace {

TEST(MenuState, ItemsOneAndThreeOfThreeGiveFiveAndComeBack)
{
    QMenu menu;
    for (const char* text : {"a", "b", "c"}) menu.addAction(QString::fromLatin1(text));
    BarMenu m(&menu);
    m.enableItem(1);
    m.disableItem(2);
    m.enableItem(3);
    EXPECT_EQ(saveMenuState(m), 5u);
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(m.isItemEnabled(i));
    restoreMenuState(m, 5u);
    EXPECT_TRUE(m.isItemEnabled(1));
    EXPECT_FALSE(m.isItemEnabled(2));
    EXPECT_TRUE(m.isItemEnabled(3));
    // A clear bit leaves its item as it is.
    m.enableItem(2);
    restoreMenuState(m, 0u);
    EXPECT_TRUE(m.isItemEnabled(2));
}

// Which of the laboratory's commands are available.
struct Availability {
    bool population;  // 'labo' 101 and menu 130 item 1
    bool epidemic;    // 'labo' 303, 304 and menu 129 item 1
    bool settings;    // 'labo' 102..107
    bool viewSwitch;  // 'labo' 204
    bool agentPopUp;  // 'labo' 301
};

class EnablingTest : public ShellTest {
protected:
    void expectAvailability(const Availability& a)
    {
        EXPECT_EQ(isControlEnabled(labo(101)), a.population);
        EXPECT_EQ(shell->menus().menu(130).isItemEnabled(1), a.population);
        EXPECT_EQ(isControlEnabled(labo(303)), a.epidemic);
        EXPECT_EQ(isControlEnabled(labo(304)), a.epidemic);
        EXPECT_EQ(shell->menus().menu(129).isItemEnabled(1), a.epidemic);
        for (int n = 102; n <= 107; ++n) EXPECT_EQ(isControlEnabled(labo(n)), a.settings) << "labo " << n;
        EXPECT_EQ(isControlEnabled(labo(204)), a.viewSwitch);
        EXPECT_EQ(isControlEnabled(labo(301)), a.agentPopUp);
    }
};

TEST_F(EnablingTest, LaboratoryCreatedAndClosed)
{
    start();
    MenuRef& file = shell->menus().menu(128);
    EXPECT_FALSE(file.isItemEnabled(1));
    EXPECT_FALSE(file.isItemEnabled(2));
    for (int i : {4, 5, 7}) EXPECT_TRUE(file.isItemEnabled(i)) << i;
    for (int i : {1, 2, 4, 6, 7}) EXPECT_FALSE(shell->menus().menu(131).isItemEnabled(i)) << i;
    expectAvailability({true, false, false, true, true});

    lab()->close();
    EXPECT_TRUE(file.isItemEnabled(1));
    EXPECT_TRUE(file.isItemEnabled(2));
    for (int i : {4, 5, 7}) EXPECT_FALSE(file.isItemEnabled(i)) << i;
    EXPECT_FALSE(shell->menus().menu(129).isItemEnabled(1));
    EXPECT_FALSE(shell->menus().menu(130).isItemEnabled(1));
}

TEST_F(EnablingTest, PopulationSettingsThenGeneration)
{
    start();
    command(cmd::kNewPopulation);
    EXPECT_EQ(shell->state.editMode, EditMode::PopulationEditing);
    expectAvailability({false, false, true, false, false});
    EXPECT_TRUE(qobject_cast<QPushButton*>(labo(107))->isDefault());

    setControlValue(labo(102), 1);
    setControlValue(labo(104), 13);
    EXPECT_EQ(controlText(labo(105)), QStringLiteral("65%"));
    // Return presses the default button, which sends 'ok  '.
    QKeyEvent returnKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(lab(), &returnKey);
    EXPECT_EQ(shell->state.editMode, EditMode::None);
    EXPECT_EQ(lab()->laboratory().individualCount, 200);
    expectAvailability({true, true, false, true, true});
}

TEST_F(EnablingTest, RunStartAndEnd)
{
    start();
    command(cmd::kNewPopulation);
    setControlValue(labo(102), 1);
    command(cmd::kOk);

    bool checked = false;
    shell->runTurnObserver = [&](bool) {
        if (checked) return;
        checked = true;
        EXPECT_EQ(controlText(labo(303)), QStringLiteral("Pause"));
        // Only the epidemic button stays: it pauses the run.
        EXPECT_TRUE(isControlEnabled(labo(303)));
        EXPECT_FALSE(shell->menus().menu(129).isItemEnabled(1));
        EXPECT_FALSE(isControlEnabled(labo(101)));
        EXPECT_FALSE(shell->menus().menu(130).isItemEnabled(1));
        EXPECT_FALSE(isControlEnabled(labo(204)));
        EXPECT_FALSE(isControlEnabled(labo(301)));
    };
    command(cmd::kEpidemic);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(lab()->laboratory().runActive);
    EXPECT_EQ(controlText(labo(303)), QStringLiteral("Epidémie"));
    // The agent pop-up waits for the next population.
    expectAvailability({true, true, false, true, false});
}

TEST_F(EnablingTest, SuspendAndResumeGiveBackEveryMenuAsItWas)
{
    start();
    command(cmd::kNewPopulation);
    std::vector<std::vector<bool>> before;
    for (int m : {128, 129, 130}) {
        std::vector<bool> items;
        for (int i = 1; i <= shell->menus().menu(m).itemCount(); ++i) items.push_back(shell->menus().menu(m).isItemEnabled(i));
        before.push_back(items);
    }
    shell->menus().suspend();
    for (int m : {128, 129, 130})
        for (int i = 1; i <= shell->menus().menu(m).itemCount(); ++i) EXPECT_FALSE(shell->menus().menu(m).isItemEnabled(i));
    shell->menus().resume();
    size_t k = 0;
    for (int m : {128, 129, 130}) {
        for (int i = 1; i <= shell->menus().menu(m).itemCount(); ++i)
            EXPECT_EQ(shell->menus().menu(m).isItemEnabled(i), before[k][size_t(i - 1)]) << m << " " << i;
        ++k;
    }
}

TEST_F(EnablingTest, HideParticlesFollowsItsCheckMark)
{
    start();
    command(cmd::kHideParticles);
    EXPECT_TRUE(lab()->laboratory().runControl.hideParticles());
    EXPECT_TRUE(shell->menus().menu(129).isItemChecked(3));
    command(cmd::kHideParticles);
    EXPECT_FALSE(lab()->laboratory().runControl.hideParticles());
    EXPECT_FALSE(shell->menus().menu(129).isItemChecked(3));

    // The check mark belongs to the laboratory: a new one draws its particles.
    command(cmd::kHideParticles);
    lab()->close();
    shell->dispatchCommand(cmd::kNewLaboratory, shell->menuWindow());
    ASSERT_NE(lab(), nullptr);
    EXPECT_FALSE(lab()->laboratory().runControl.hideParticles());
    EXPECT_FALSE(shell->menus().menu(129).isItemChecked(3));
}

TEST_F(EnablingTest, WithoutALaboratoryItsViewsAndParticlesCannotBeAskedFor)
{
    start();
    const MenuItemId items[] = {ui::kHideParticlesItem, ui::kLaboratoryViewItem, ui::kGraphViewItem};
    for (const MenuItemId& id : items) EXPECT_TRUE(shell->menus().isEnabled(id)) << id.item;
    lab()->close();
    for (const MenuItemId& id : items) EXPECT_FALSE(shell->menus().isEnabled(id)) << id.item;
    shell->dispatchCommand(cmd::kNewLaboratory, shell->menuWindow());
    for (const MenuItemId& id : items) EXPECT_TRUE(shell->menus().isEnabled(id)) << id.item;
}

}  // namespace
}  // namespace zym::test
