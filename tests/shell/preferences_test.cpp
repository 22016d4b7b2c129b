// Zymotica › Préférences…: what it keeps from one start to the next, and
// what its window does with it.

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "shell/experiments/introduction_choice.h"
#include "shell/platform/settings.h"
#include "shell/preferences/preferences.h"
#include "shell/preferences/preferences_window.h"
#include "shell_fixture.h"

namespace zym::test {
namespace {

class PreferencesTest : public ShellTest {
protected:
    // Every test leaves the settings as it found them: none.
    void SetUp() override { applicationSettings().clear(); }
    void TearDown() override
    {
        ShellTest::TearDown();
        applicationSettings().clear();
    }

    PreferencesWindow* openPreferences()
    {
        command(cmd::kPreferences);
        return shell->preferencesWindow();
    }
    static void pick(QComboBox* box, const QVariant& data)
    {
        ASSERT_GE(box->findData(data), 0) << data.toString().toStdString();
        box->setCurrentIndex(box->findData(data));
    }
    static void press(PreferencesWindow* window, QDialogButtonBox::StandardButton which)
    {
        QTest::mouseClick(window->findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(PreferencesTest, WhatIsStoredIsReadBackAndWhatIsNotKnownReadsAsTheDefault)
{
    EXPECT_EQ(readPreferences(), Preferences{}) << "nothing kept yet";
    const Preferences kept[] = {
        {InterfaceLanguage::English, RunSpeed::Maximum, 10},
        {InterfaceLanguage::French, RunSpeed::Fast, 1},
        {std::nullopt, RunSpeed::Normal, 5},
        {std::nullopt, RunSpeed::Fast, 0},
    };
    for (const Preferences& p : kept) {
        writePreferences(p);
        EXPECT_EQ(readPreferences(), p);
    }

    // Values a hand or another version wrote: each one alone falls back.
    struct Stray {
        const char* key;
        QVariant value;
    };
    const Stray strays[] = {
        {"interface/language", QStringLiteral("de")}, {"interface/language", QStringLiteral("")},
        {"runs/speed", 0},                           {"runs/speed", 4},
        {"runs/speed", QStringLiteral("fast")},       {"runs/introduction", 7},
        {"runs/introduction", -1},                    {"runs/introduction", 2000},
    };
    for (const Stray& s : strays) {
        SCOPED_TRACE(std::string(s.key) + "=" + s.value.toString().toStdString());
        writePreferences({InterfaceLanguage::English, RunSpeed::Fast, 5});
        applicationSettings().setValue(QLatin1String(s.key), s.value);
        Preferences expected{InterfaceLanguage::English, RunSpeed::Fast, 5};
        if (s.key[0] == 'i') expected.language.reset();
        if (s.key[5] == 's') expected.speed = RunSpeed::Normal;
        if (s.key[5] == 'i') expected.introduction = 0;
        EXPECT_EQ(readPreferences(), expected);
    }
}

TEST_F(PreferencesTest, OkKeepsTheChoicesAndAppliesThemCancelLeavesEverythingAsItWas)
{
    start();
    EXPECT_EQ(introductionChoice(labo(108)), 0);
    PreferencesWindow* window = openPreferences();
    ASSERT_NE(window, nullptr);
    // It shows what is kept: the session's language, normal speed, one particle.
    EXPECT_TRUE(window->languageChoice()->currentData().toString().isEmpty());
    EXPECT_EQ(window->speedChoice()->currentData().toInt(), int(RunSpeed::Normal));
    EXPECT_EQ(window->introductionChoice()->currentData().toInt(), 0);
    // The speeds as the Laboratoire menu names them.
    EXPECT_EQ(window->speedChoice()->itemText(1), shell->menus().menu(129).itemText(11));
    EXPECT_EQ(window->introductionChoice()->count(), int(std::size(kIntroductionChoices)));

    pick(window->languageChoice(), QStringLiteral("en"));
    pick(window->speedChoice(), int(RunSpeed::Fast));
    pick(window->introductionChoice(), 5);
    press(window, QDialogButtonBox::Cancel);
    EXPECT_EQ(shell->preferencesWindow(), nullptr);
    EXPECT_EQ(readPreferences(), Preferences{});
    EXPECT_EQ(shell->state.runSpeed, RunSpeed::Normal);

    window = openPreferences();
    pick(window->languageChoice(), QStringLiteral("en"));
    pick(window->speedChoice(), int(RunSpeed::Fast));
    pick(window->introductionChoice(), 5);
    press(window, QDialogButtonBox::Ok);
    EXPECT_EQ(shell->preferencesWindow(), nullptr);
    EXPECT_EQ(readPreferences(), (Preferences{InterfaceLanguage::English, RunSpeed::Fast, 5}));
    // The speed at once, with its check mark in the menu.
    EXPECT_EQ(shell->state.runSpeed, RunSpeed::Fast);
    EXPECT_TRUE(shell->menus().menu(129).isItemChecked(11));
    EXPECT_FALSE(shell->menus().menu(129).isItemChecked(10));
    // The open laboratory keeps its introduction; the next one starts with 5.
    EXPECT_EQ(introductionChoice(labo(108)), 0);
    command(cmd::kClose);
    command(cmd::kNewLaboratory);
    ASSERT_NE(lab(), nullptr);
    EXPECT_EQ(introductionChoice(labo(108)), 5);

    // The next start of the program reads them; the window shows them.
    shell.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    start();
    EXPECT_EQ(shell->state.runSpeed, RunSpeed::Fast);
    EXPECT_EQ(introductionChoice(labo(108)), 5);
    window = openPreferences();
    EXPECT_EQ(window->languageChoice()->currentData().toString(), QStringLiteral("en"));
    EXPECT_EQ(window->speedChoice()->currentData().toInt(), int(RunSpeed::Fast));
    EXPECT_EQ(window->introductionChoice()->currentData().toInt(), 5);
    // Back to the session's language.
    pick(window->languageChoice(), QString());
    press(window, QDialogButtonBox::Ok);
    EXPECT_FALSE(readPreferences().language.has_value());
}

}  // namespace
}  // namespace zym::test
