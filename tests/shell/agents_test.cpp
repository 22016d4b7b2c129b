// The agent pop-up, the agent panel and the agent editor "propriétés" in the
// laboratory window, over the real interface file.

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "agents/agent_catalogue.h"
#include "model/epidemic.h"
#include "model/standard_environment.h"
#include "experiments/experiment_csv.h"
#include "experiments/experiment_records.h"
#include "model/built_in_agents.h"
#include "shell/command_codes.h"
#include "shell/platform/interface_translation.h"
#include "shell/printing/print_session.h"
#include "shell_fixture.h"

namespace zym::test {
namespace {

class AgentTest : public ShellTest {
protected:
    Laboratory& laboratory() { return lab()->laboratory(); }
    // The pop-up's items are numbered from 1 and match agent table indices: with the four built-in
    // agents, items 1 to 4 are the agents, 5 and 6 are dividers, and 7, 8 and 9 are add, change
    // and remove.
    QComboBox* popUp() { return qobject_cast<QComboBox*>(labo(301)); }
    PopUpMenu agentMenu() { return PopUpMenu(popUp()); }
    // Controls of the agent editor window, looked up by the "prop" family and a number, apart from
    // the laboratory window's labo controls.
    QWidget* prop(int n) { return shell->auxiliaryControl(ControlId{"prop", n}); }
    QAbstractSlider* slider(int n) { return qobject_cast<QAbstractSlider*>(prop(n)); }
    // True only while the editor holds the laboratory in agent-editing mode; selecting an agent
    // alone never sets it.
    bool editing() { return shell->state.editMode == EditMode::AgentEditing; }

    // The user chooses item a of the agent pop-up.
    void choose(int a)
    {
        // The pop-up's value is set before kAgentMenu is dispatched, so the command finds the
        // chosen item when it runs.
        setControlValue(labo(301), a);
        command(cmd::kAgentMenu);
    }
    // The three command items follow the agents, the divider slot at index 5 and a trailing
    // divider, so they sit at agentCount + 3, + 4 and + 5. With 4 agents, add is item 7; with 5
    // agents, it is item 8.
    void chooseAdd() { choose(laboratory().agentCount + 3); }
    void chooseChange() { choose(laboratory().agentCount + 4); }
    void chooseRemove() { choose(laboratory().agentCount + 5); }
    // The user drags a slider to a value.
    void drag(int n, int value) { slider(n)->setSliderPosition(value); }
    void confirm(const QString& name)
    {
        // The name goes into field 100 before OK, because OK validates and stores whatever text
        // that field then holds.
        setControlText(prop(100), name);
        command(cmd::kOk);
    }

    // The agent pop-up's item texts, divider lines as "-".
    QStringList menuTexts()
    {
        QStringList texts;
        // Dividers become "-" so a whole menu compares as one list, whatever text the pop-up gives
        // a divider row.
        for (int i = 0; i < popUp()->count(); ++i) texts << (isDividerItem(popUp(), i) ? QStringLiteral("-") : popUp()->itemText(i));
        return texts;
    }
    // The items that can be chosen, from 1.
    std::vector<int> enabledItems()
    {
        std::vector<int> items;
        // itemCount is inclusive and counts from 1, matching the numbers that choose() takes.
        for (int i = 1; i <= agentMenu().itemCount(); ++i)
            if (agentMenu().isItemEnabled(i)) items.push_back(i);
        return items;
    }
};

// This trailing divider and the three commands always end the menu, whatever the number of agents.
const QStringList kCommandItems = {QStringLiteral("-"), QStringLiteral("Nouvel agent…"),
                                   QStringLiteral("Modifier l’agent…"), QStringLiteral("Supprimer l’agent")};

TEST_F(AgentTest, SelectAddConfirmAndRemoveKeepTheMenuInStepWithTheTable)
{
    start();
    EXPECT_EQ(menuTexts(), QStringList({"grippe", "variole", "rage", "SIDA", "-"}) + kCommandItems);
    // Items 5 and 6 are dividers. Change (8) and remove (9) stay off while the current agent,
    // grippe, is built in.
    EXPECT_EQ(enabledItems(), (std::vector<int>{1, 2, 3, 4, 7}));

    choose(4);
    EXPECT_EQ(laboratory().currentAgent, 4);
    // Field 316 shows the transmissibility divided by 4. SIDA stores 8, which shows as "2"; grippe
    // shows "10".
    EXPECT_EQ(controlText(labo(316)), QStringLiteral("2"));
    EXPECT_FALSE(laboratory().laboratoryModified) << "selecting changes nothing to save";

    choose(1);
    chooseAdd();
    EXPECT_EQ(laboratory().agentCount, 5);
    // The copy is agent 6, not 5, because index 5 is the divider slot between built-in and user
    // agents.
    EXPECT_EQ(laboratory().currentAgent, 6);
    EXPECT_TRUE(laboratory().laboratoryModified);
    EXPECT_EQ(menuTexts(), QStringList({"grippe", "variole", "rage", "SIDA", "-", "grippe B"}) + kCommandItems);
    EXPECT_EQ(controlValue(labo(301)), 6);
    EXPECT_TRUE(editing());
    EXPECT_TRUE(shell->propertiesWindow()->isVisible());
    EXPECT_EQ(controlText(prop(100)), QStringLiteral("grippe B"));
    // The pop-up is disabled for the whole edit, so no other agent can be chosen mid-edit.
    EXPECT_FALSE(isControlEnabled(labo(301)));

    confirm(QStringLiteral("grippe B"));
    EXPECT_FALSE(editing());
    EXPECT_FALSE(shell->propertiesWindow()->isVisible());
    EXPECT_TRUE(isControlEnabled(labo(301)));
    // With one user agent, 5 and 7 are dividers, 8 is add, and 9 and 10 are change and remove, on
    // because agent 6 is a user agent.
    EXPECT_EQ(enabledItems(), (std::vector<int>{1, 2, 3, 4, 6, 8, 9, 10}));

    // A built-in agent cannot be changed or removed; a user agent can.
    choose(4);
    EXPECT_EQ(enabledItems(), (std::vector<int>{1, 2, 3, 4, 6, 8}));
    choose(6);
    EXPECT_EQ(enabledItems(), (std::vector<int>{1, 2, 3, 4, 6, 8, 9, 10}));

    // Copies of the copy, then of "SIDA": three user agents.
    chooseAdd();
    // Confirming with the proposed name keeps each copy's suggested letter. Copying "grippe B"
    // proposes "grippe C" and copying "SIDA" proposes "SIDA B".
    confirm(controlText(prop(100)));
    choose(4);
    chooseAdd();
    confirm(controlText(prop(100)));
    EXPECT_EQ(menuTexts(), QStringList({"grippe", "variole", "rage", "SIDA", "-", "grippe B", "grippe C", "SIDA B"}) +
                               kCommandItems);
    // Copies are taken before removal so the shifted records can be compared field by field
    // afterwards.
    const InfectiousAgent seventh = laboratory().agentTable[7], eighth = laboratory().agentTable[8];

    // Removing record 6 of three moves 7 and 8 down and selects "grippe".
    choose(6);
    chooseRemove();
    EXPECT_EQ(laboratory().agentCount, 6);
    EXPECT_EQ(laboratory().agentTable[6], seventh);
    EXPECT_EQ(laboratory().agentTable[7], eighth);
    EXPECT_EQ(menuTexts(), QStringList({"grippe", "variole", "rage", "SIDA", "-", "grippe C", "SIDA B"}) + kCommandItems);
    EXPECT_EQ(laboratory().currentAgent, 1);
    EXPECT_EQ(controlValue(labo(301)), 1);
    EXPECT_EQ(popUp()->currentText(), QStringLiteral("grippe"));
    // Six agents put add at 9 and change/remove at 10 and 11. Those two are off because removal
    // makes the built-in grippe current.
    EXPECT_EQ(enabledItems(), (std::vector<int>{1, 2, 3, 4, 6, 7, 9}));
    // "10" is grippe's value, which shows that the panel follows the new current agent after a
    // removal.
    EXPECT_EQ(controlText(labo(316)), QStringLiteral("10"));
}

TEST_F(AgentTest, GraphViewGivesTheMenuAndTheCurrentAgentBack)
{
    start();
    chooseAdd();
    // Slider 320 at 21 stores transmissibility 21, which the panel shows as 21 / 4 = "5.25" after
    // the round trip through the graph view.
    drag(320, 21);
    confirm(QStringLiteral("grippe B"));
    const QStringList before = menuTexts();
    const InfectiousAgent agent = laboratory().selectedAgent();
    // The graph view reuses the pop-up for the experiment's agent, so the laboratory view must
    // rebuild the agent menu and selection when it returns.
    command(cmd::kGraphView);
    command(cmd::kLaboratoryView);
    EXPECT_EQ(menuTexts(), before);
    EXPECT_EQ(laboratory().currentAgent, 6);
    EXPECT_EQ(laboratory().selectedAgent(), agent);
    EXPECT_EQ(controlValue(labo(301)), 6);
    EXPECT_EQ(controlText(labo(316)), QStringLiteral("5.25"));
    chooseRemove();
    EXPECT_EQ(laboratory().agentCount, 4);
    EXPECT_EQ(menuTexts(), QStringList({"grippe", "variole", "rage", "SIDA", "-"}) + kCommandItems);
}

TEST_F(AgentTest, BuiltInAgentsSpeakTheInterfacesLanguageWhileTheLaboratoryKeepsTheirNames)
{
    // The guard restores French even if an ASSERT below returns early, so later tests never start
    // in English.
    struct FrenchAtTheEnd {
        ~FrenchAtTheEnd() { removeInterfaceTranslation(); }
    } french;
    ASSERT_TRUE(installInterfaceLanguage(InterfaceLanguage::English, QStringLiteral(ZYM_TRANSLATIONS_FOLDER)));
    start();
    const QStringList english = {"influenza", "smallpox", "rabies", "AIDS", "-"};
    EXPECT_EQ(menuTexts().mid(0, 5), english);
    // The table keeps the stored French names at indices 1 to 4. Only the menu text is translated.
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(laboratory().agentTable[size_t(k)].nameText(), kBuiltInAgentNames[k - 1]);

    // A copy is named after what the person read; a user agent that takes a
    // built-in name with other parameters keeps it.
    choose(3);
    chooseAdd();
    // The proposed copy name is built from the translated name the person read, not the stored
    // one.
    EXPECT_EQ(controlText(prop(100)), QStringLiteral("rabies B"));
    confirm(QStringLiteral("rabies B"));
    choose(1);
    chooseAdd();
    // A transmissibility other than grippe's makes this agent a user agent that happens to share a
    // built-in name. It must then stay "grippe" in the English menu.
    drag(320, 21);
    confirm(QStringLiteral("grippe"));
    EXPECT_EQ(menuTexts().mid(5, 2), QStringList({"rabies B", "grippe"}));

    // The experiment of a built-in agent: named in English in the graph
    // view's pop-up and on the printed page, stored in French.
    choose(1);
    command(cmd::kNewPopulation);
    // Control 102 set to 1 before OK creates a small population, so the epidemic command has
    // something to run on.
    setControlValue(labo(102), 1);
    command(cmd::kOk);
    command(cmd::kEpidemic);
    command(cmd::kGraphView);
    // The pop-up names the experiment's agent without choosing an item.
    EXPECT_EQ(popUp()->currentIndex(), -1);
    EXPECT_EQ(popUp()->placeholderText(), QStringLiteral("influenza"));
    EXPECT_EQ(shell->printing().reportInputs().agentName, "influenza");
    // The experiment stores the French name; only display and printing translate it.
    EXPECT_EQ(agentNameText(experimentAgentName(laboratory())), "grippe");
    command(cmd::kLaboratoryView);
    EXPECT_EQ(menuTexts().mid(0, 7), english + QStringList({"rabies B", "grippe"}));

    // The user agent named "grippe": its experiment keeps its name.
    choose(7);
    command(cmd::kNewPopulation);
    setControlValue(labo(102), 1);
    command(cmd::kOk);
    command(cmd::kEpidemic);
    command(cmd::kGraphView);
    EXPECT_EQ(popUp()->placeholderText(), QStringLiteral("grippe"));
    EXPECT_EQ(shell->printing().reportInputs().agentName, "grippe");
    command(cmd::kLaboratoryView);

    // In French the names are the stored ones.
    removeInterfaceTranslation();
    // The shell is destroyed and deferred deletions are flushed so that no widget built in English
    // survives into the French start.
    shell.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    start();
    EXPECT_EQ(menuTexts().mid(0, 4), QStringList({"grippe", "variole", "rage", "SIDA"}));
}

TEST_F(AgentTest, EightUserAgentsAtMost)
{
    start();
    for (int k = 1; k <= 8; ++k) {
        chooseAdd();
        confirm(controlText(prop(100)));
    }
    // 4 built-in and 8 user agents. The menu then has 4 + divider + 8 + divider + 3 commands = 17
    // items, with add at 12 + 3 = 15.
    EXPECT_EQ(laboratory().agentCount, 12);
    EXPECT_EQ(agentMenu().itemCount(), 17);
    // Eight copies of grippe take the letters B to I, so item 13, the last user agent, is "grippe
    // I".
    EXPECT_EQ(agentMenu().itemText(13), QStringLiteral("grippe I"));
    EXPECT_FALSE(agentMenu().isItemEnabled(15)) << "the add item";
    EXPECT_TRUE(agentMenu().isItemEnabled(16));
    EXPECT_TRUE(agentMenu().isItemEnabled(17));

    // Whatever sends it, a ninth add does nothing.
    choose(15);
    EXPECT_EQ(laboratory().agentCount, 12);
    EXPECT_FALSE(editing());

    choose(9);
    chooseRemove();
    EXPECT_EQ(laboratory().agentCount, 11);
    // After the removal, 11 agents put add at 14. Change and remove at 15 and 16 are off because
    // grippe becomes current again.
    EXPECT_TRUE(agentMenu().isItemEnabled(14)) << "the add item, one place up";
    EXPECT_FALSE(agentMenu().isItemEnabled(15));
    EXPECT_FALSE(agentMenu().isItemEnabled(16));
}

TEST_F(AgentTest, PanelShowsTheCurrentAgentWithEachDisplay)
{
    start();
    EXPECT_EQ(controlText(labo(316)), QStringLiteral("10"));
    const Rect bar = controlBounds(labo(321));
    EXPECT_EQ(bar.width(), 50);
    // Marker 318 is a 7 by 7 box around the bar's right end, from 3 above to 4 below the top and
    // from 4 left to 3 right of the end.
    EXPECT_EQ(controlBounds(labo(318)), (Rect{bar.top - 3, bar.right - 4, bar.top + 4, bar.right + 3}));
    // The contagious-period and infection-probability displays start hidden until their commands
    // turn them on.
    for (int n : {317, 324, 326, 314, 315, 323, 325}) EXPECT_FALSE(isControlVisible(labo(n))) << n;

    command(cmd::kContagiousPeriodDisplay);
    command(cmd::kInfectionProbabilityDisplay);
    EXPECT_TRUE(shell->menus().isChecked(ui::kContagiousPeriodItem));
    EXPECT_TRUE(shell->menus().isChecked(ui::kInfectionProbabilityItem));
    for (int n : {317, 324, 326, 314, 315, 323, 325}) EXPECT_TRUE(isControlVisible(labo(n))) << n;
    // The contagious-period bar's pixel span depends on the agent: 395..410 for grippe, 440..485
    // for rage, 515..605 for SIDA.
    EXPECT_EQ(controlBounds(labo(317)).left, 395);
    EXPECT_EQ(controlBounds(labo(317)).right, 410);
    EXPECT_EQ(controlText(labo(314)), QStringLiteral("1/5"));
    EXPECT_EQ(controlText(labo(315)), QStringLiteral("1/25"));
    EXPECT_FALSE(isControlVisible(labo(312))) << "a pane button only while editing";

    choose(3);  // "rage"
    EXPECT_EQ(controlText(labo(316)), QStringLiteral("6.75"));
    // Bar 321's width follows the agent's propagation, so rage gives 40 where grippe gave 50.
    EXPECT_EQ(controlBounds(labo(321)).width(), 40);
    EXPECT_EQ(controlBounds(labo(317)).left, 440);
    EXPECT_EQ(controlBounds(labo(317)).right, 485);

    // Hidden, the displays are not redrawn; shown again, they catch up.
    command(cmd::kContagiousPeriodDisplay);
    command(cmd::kInfectionProbabilityDisplay);
    for (int n : {317, 324, 326, 314, 315, 323, 325}) EXPECT_FALSE(isControlVisible(labo(n))) << n;
    EXPECT_FALSE(shell->menus().isChecked(ui::kContagiousPeriodItem));
    choose(4);  // "SIDA"
    command(cmd::kContagiousPeriodDisplay);
    command(cmd::kInfectionProbabilityDisplay);
    EXPECT_EQ(controlBounds(labo(317)).left, 515);
    EXPECT_EQ(controlBounds(labo(317)).right, 605);
    EXPECT_EQ(controlText(labo(314)), QStringLiteral("1/2"));
    EXPECT_EQ(controlText(labo(315)), QStringLiteral("1/10"));
}

TEST_F(AgentTest, EditorOpensOnTheAgentsValuesAndSuspendsTheLaboratory)
{
    start();
    command(cmd::kNewPopulation);
    setControlValue(labo(102), 1);
    command(cmd::kOk);
    // Control 303 is enabled only once a population exists, so this check also confirms that the
    // population was made.
    ASSERT_TRUE(isControlEnabled(labo(303)));
    const auto itemsOf = [&](int m) {
        std::vector<bool> items;
        for (int i = 1; i <= shell->menus().menu(m).itemCount(); ++i) items.push_back(shell->menus().menu(m).isItemEnabled(i));
        return items;
    };
    // The enabled state of each item in menus 128 to 130 is saved, so ending the edit can be
    // checked to restore exactly this state.
    const auto before = std::vector{itemsOf(128), itemsOf(129), itemsOf(130)};

    choose(4);  // "SIDA"
    chooseAdd();
    // The editor loads SIDA's stored values into its sliders: transmissibility 8 into 320,
    // propagation 50 as 5 into 201, and period sliders 401 and 402 as 8 and 13.
    EXPECT_EQ(controlValue(prop(201)), 5);
    EXPECT_EQ(controlValue(prop(320)), 8);
    EXPECT_EQ(controlValue(prop(502)), 3);
    EXPECT_EQ(controlValue(prop(501)), 3);
    EXPECT_EQ(controlValue(prop(401)), 8);
    EXPECT_EQ(controlValue(prop(402)), 13);
    EXPECT_EQ(controlText(prop(321)), QStringLiteral("2"));
    // At transmissibility 8, shown as "2", figures 1 and 2 are hidden and figures 3 to 10 show.
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(isControlVisible(prop(300 + k)), k > 2) << "figure " << k;
    // The loaded values are drawn: line and marker at 50 pixels, the period from day 120 to 210.
    const Rect line = controlBounds(prop(202));
    EXPECT_EQ(line.width(), 50);
    EXPECT_EQ(line.height(), 1);
    EXPECT_EQ(controlBounds(prop(203)).left, line.right - 4);
    EXPECT_EQ(controlBounds(prop(405)).left, 260);
    // The period's pixel left edges are 140 plus the day: day 120 gives 260 and day 210 gives 350.
    EXPECT_EQ(controlBounds(prop(406)).left, 350);
    // On the transmissibility pane, with its button on.
    EXPECT_EQ(shell->agentEditor().shownPane(), 2);
    for (int n : {200, 500, 400}) EXPECT_FALSE(isControlVisible(prop(n))) << n;
    EXPECT_TRUE(isControlVisible(prop(300)));
    EXPECT_EQ(controlValue(labo(310)), 1);
    for (int n : {322, 320, 311, 310}) EXPECT_TRUE(isControlVisible(labo(n))) << n;
    // Buttons 312 and 313 appear only once their display options are turned on during the edit.
    for (int n : {313, 312}) EXPECT_FALSE(isControlVisible(labo(n))) << n << " waits for its display";

    // Everything but the display options and OK waits.
    for (int m : {128, 129, 130})
        for (int i = 1; i <= shell->menus().menu(m).itemCount(); ++i)
            EXPECT_EQ(shell->menus().menu(m).isItemEnabled(i), m == 129 && (i == 7 || i == 8)) << m << " " << i;
    for (int n : {101, 204, 301, 303, 304}) EXPECT_FALSE(isControlEnabled(labo(n))) << n;

    command(cmd::kOk);
    EXPECT_FALSE(editing());
    // Leaving the editor must put the menus back exactly as they were before, not simply enable
    // everything.
    EXPECT_EQ((std::vector{itemsOf(128), itemsOf(129), itemsOf(130)}), before);
    for (int n : {101, 204, 301, 303, 304}) EXPECT_TRUE(isControlEnabled(labo(n))) << n;
    for (int n : {322, 320, 311, 310, 313, 312}) EXPECT_FALSE(isControlVisible(labo(n))) << n;

    // Without a population the epidemic commands stay off after editing.
    command(cmd::kNewLaboratory);  // nothing: a laboratory is open
    // With no laboratory window open, the command goes through the menu window instead.
    lab()->close();
    shell->dispatchCommand(cmd::kNewLaboratory, shell->menuWindow());
    chooseAdd();
    confirm(QStringLiteral("x"));
    // Confirming an edit must not re-enable epidemic controls that never had a population.
    EXPECT_FALSE(isControlEnabled(labo(303)));
    EXPECT_FALSE(shell->menus().isEnabled(ui::kRunItem));
}

TEST_F(AgentTest, PanesFollowTheirButtonsAndDisplays)
{
    start();
    chooseAdd();
    AgentEditor& editor = shell->agentEditor();

    // 'afpc' and 'afpi' while editing show their pane buttons.
    command(cmd::kContagiousPeriodDisplay);
    command(cmd::kInfectionProbabilityDisplay);
    EXPECT_TRUE(isControlVisible(labo(312)));
    EXPECT_TRUE(isControlVisible(labo(313)));

    struct Case {
        FourCharCode code;
        int pane;
        int paneControl;
        int button;
    };
    // Each case ties a pane command to the pane's index, the control that makes up the pane, and
    // its button in the laboratory window. The index order is propagation 0, infection 1,
    // transmissibility 2 and contagious period 3.
    const Case cases[] = {{cmd::kPropagationPane, 0, 200, 311},
                          {cmd::kInfectionPane, 1, 500, 313},
                          {cmd::kContagiousPeriodPane, 3, 400, 312},
                          {cmd::kTransmissibilityPane, 2, 300, 310}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pane);
        // As a click does: the button turns on, then its command arrives.
        qobject_cast<QAbstractButton*>(labo(c.button))->click();
        EXPECT_EQ(editor.shownPane(), c.pane);
        for (const Case& other : cases) {
            EXPECT_EQ(isControlVisible(prop(other.paneControl)), other.pane == c.pane) << other.paneControl;
            // Exactly one pane button is on, the one for the shown pane; all others are turned
            // off.
            EXPECT_EQ(controlValue(labo(other.button)), other.pane == c.pane ? 1 : 0) << other.button;
        }
        // A click on the shown pane's button leaves it on.
        qobject_cast<QAbstractButton*>(labo(c.button))->click();
        EXPECT_EQ(controlValue(labo(c.button)), 1);
    }
    // Showing the shown pane changes nothing, its button included.
    setControlValue(labo(310), 0);
    // Asking for the shown pane returns early, so a button turned off by hand stays off.
    editor.showPropertyPane(2);
    EXPECT_EQ(controlValue(labo(310)), 0);
    EXPECT_TRUE(isControlVisible(prop(300)));

    // The shown pane outlasts the editing; the next one starts on pane 2.
    qobject_cast<QAbstractButton*>(labo(311))->click();
    command(cmd::kOk);
    command(cmd::kContagiousPeriodDisplay);
    // Pane buttons show only during an edit, so turning a display on outside one leaves 312
    // hidden.
    EXPECT_FALSE(isControlVisible(labo(312))) << "outside editing";
    chooseChange();
    EXPECT_EQ(editor.shownPane(), 2);
    EXPECT_TRUE(isControlVisible(prop(300)));
    EXPECT_FALSE(isControlVisible(prop(200)));
    EXPECT_EQ(controlValue(labo(311)), 0);
    EXPECT_EQ(controlValue(labo(310)), 1);
}

TEST_F(AgentTest, SlidersRedrawTheirFiguresAndDragEachOther)
{
    start();
    chooseAdd();

    drag(320, 12);
    // At 12, shown as "3", figures 4 to 10 remain. At 0 all ten show, and at 37, shown as "9.25",
    // none do.
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(isControlVisible(prop(300 + k)), k >= 4) << "figure " << k;
    EXPECT_EQ(controlText(prop(321)), QStringLiteral("3"));
    drag(320, 0);
    for (int k = 1; k <= 10; ++k) EXPECT_TRUE(isControlVisible(prop(300 + k))) << "figure " << k;
    drag(320, 37);
    for (int k = 1; k <= 10; ++k) EXPECT_FALSE(isControlVisible(prop(300 + k))) << "figure " << k;
    EXPECT_EQ(controlText(prop(321)), QStringLiteral("9.25"));

    const Rect line = controlBounds(prop(202));
    const Rect marker = controlBounds(prop(203));
    drag(201, 12);
    // Propagation slider 12 stores 120, so the line grows from 50 to 120 pixels. The marker, which
    // sits at the line's end, moves right by the same 70.
    EXPECT_EQ(controlBounds(prop(202)), (Rect{line.top, line.left, line.top + 1, line.left + 120}));
    EXPECT_EQ(controlBounds(prop(203)), (Rect{marker.top, marker.left + 70, marker.top + 7, marker.left + 77}));

    // First and last day drag each other along.
    drag(401, 3);
    drag(402, 6);
    // Moving the first day past the last pushes the last one along, and moving the last below the
    // first pulls the first back. Both end at 2.
    drag(401, 9);
    EXPECT_EQ(controlValue(prop(402)), 9);
    drag(402, 2);
    EXPECT_EQ(controlValue(prop(401)), 2);
    EXPECT_EQ(controlValue(prop(402)), 2);
    // Slider k gives a first day of 15k and a last day of 15(k + 1), drawn at 140 plus the day. So
    // 2 gives days 30 and 45, at 170 and 185.
    EXPECT_EQ(controlBounds(prop(405)).left, 170);
    EXPECT_EQ(controlBounds(prop(406)).left, 185);

    // One step at day 0: from 140 to 156, the label no further left than 143.
    drag(401, 0);
    drag(402, 0);
    // At slider 0 the period runs from day 0 to day 15. The start mark is one pixel at 140, the
    // end mark is at 155, and the span runs from 140 to 156.
    EXPECT_EQ(controlBounds(prop(405)), (Rect{controlBounds(prop(405)).top, 140, controlBounds(prop(405)).bottom, 141}));
    EXPECT_EQ(controlBounds(prop(406)).left, 155);
    EXPECT_EQ(controlBounds(prop(404)).left, 140);
    EXPECT_EQ(controlBounds(prop(404)).right, 156);
    EXPECT_EQ(controlBounds(prop(403)).left, 147);
    // The label is clamped so it never starts left of 143, even when centring over a narrow span
    // would push it further left.
    EXPECT_GE(controlBounds(prop(407)).left, 143);
    // Wide apart, the label is centred over the span.
    drag(402, 13);
    const Rect label = controlBounds(prop(407));
    // With the end slider at 13, the period is 140 to 350, so the label's left edge is the centre
    // 245 minus half its width.
    EXPECT_EQ(label.left, (140 + 350 - label.width()) / 2);

    confirm(QStringLiteral("grippe B"));
    const InfectiousAgent& a = laboratory().agentTable[6];
    EXPECT_EQ(a.transmissibility, 37);
    EXPECT_EQ(a.propagation, 120);
    EXPECT_EQ(a.contagiousStart, 0);
    // The last slider at 13 stores length 210 from day 0, which matches the end day 15 × (13 + 1).
    EXPECT_EQ(a.contagiousLength, 210);
    EXPECT_EQ(controlText(labo(316)), QStringLiteral("9.25"));
    EXPECT_EQ(controlBounds(labo(321)).width(), 120);
}

TEST_F(AgentTest, ConfirmingChecksTheNameAndStoresTheAgent)
{
    start();
    chooseAdd();
    const InfectiousAgent before = laboratory().agentTable[6];

    // Empty: the alert with the number 0, and nothing else.
    drag(320, 3);
    confirm(QString());
    // Validation stops at the first failure: one alert, the editor stays open, and record 6 keeps
    // its pre-edit values despite the slider move.
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].first, QStringLiteral("L'inscription du nom de l'agent est obligatoire!"));
    EXPECT_EQ(alerts.alerts[0].second, QStringLiteral("0"));
    EXPECT_TRUE(editing());
    EXPECT_TRUE(shell->propertiesWindow()->isVisible());
    EXPECT_EQ(laboratory().agentTable[6], before);

    // A character the laboratory cannot store: a clear message, nothing stored.
    confirm(QStringLiteral("grippe ✓"));
    ASSERT_EQ(alerts.alerts.size(), 2u);
    EXPECT_TRUE(alerts.alerts[1].first.contains(QStringLiteral("« ✓ »"))) << alerts.alerts[1].first.toStdString();
    EXPECT_TRUE(editing());
    EXPECT_EQ(laboratory().agentTable[6], before);

    // 30 characters: the first 22 are stored, MacRoman accents included.
    const QString thirty = QStringLiteral("épidémie très contagieuse 1234");
    ASSERT_EQ(thirty.size(), 30);
    // Return in the name field confirms like OK.
    setControlText(prop(100), thirty);
    // Return confirms like OK; with a valid name this closes the edit.
    QTest::keyClick(prop(100), Qt::Key_Return);
    EXPECT_FALSE(editing());
    const InfectiousAgent& stored = laboratory().agentTable[6];
    EXPECT_EQ(stored.nameLength, 22);
    EXPECT_EQ(stored.nameText(), std::string("\x8Epid\x8Emie tr\x8Fs contagie"));
    EXPECT_EQ(agentMenu().itemText(6), thirty.left(22));
    EXPECT_EQ(stored.transmissibility, 3);
    EXPECT_EQ(controlValue(labo(301)), 6);
    EXPECT_EQ(alerts.alerts.size(), 2u);
}

TEST_F(AgentTest, CopiesOfTheBuiltInAgentsConfirmedUntouchedKeepTheirParameters)
{
    start();
    for (int a = 1; a <= 4; ++a) {
        choose(a);
        chooseAdd();
        confirm(controlText(prop(100)));
        // The expected agent is the original with " B" appended to its stored name, so every other
        // parameter must survive the editor's round trip unchanged.
        InfectiousAgent expected = laboratory().agentTable[size_t(a)];
        expected.setName(expected.nameText() + " B");
        EXPECT_EQ(laboratory().selectedAgent(), expected) << a;
    }
}

TEST_F(AgentTest, RadioGroupsWithoutAChoiceKeepTheStoredValues)
{
    start();
    chooseAdd();
    confirm(QStringLiteral("rare"));
    // Denominators 10 and 8 are written straight into the table. No radio button corresponds to
    // them, so the editor opens with both groups at 0.
    laboratory().agentTable[6].infectionDenominator = 10;
    laboratory().agentTable[6].vaccinatedInfectionDenominator = 8;

    chooseChange();
    EXPECT_EQ(controlValue(prop(502)), 0);
    EXPECT_EQ(controlValue(prop(501)), 0);
    confirm(QStringLiteral("rare"));
    // With no radio chosen, confirming leaves the stored denominators as they were instead of
    // replacing them with a default.
    EXPECT_EQ(laboratory().agentTable[6].infectionDenominator, 10);
    EXPECT_EQ(laboratory().agentTable[6].vaccinatedInfectionDenominator, 8);

    // A choice replaces them.
    chooseChange();
    setControlValue(prop(502), 3);
    setControlValue(prop(501), 1);
    confirm(QStringLiteral("rare"));
    // Choosing button 3 of group 502 stores 2, and button 1 of group 501 stores 100.
    EXPECT_EQ(laboratory().agentTable[6].infectionDenominator, 2);
    EXPECT_EQ(laboratory().agentTable[6].vaccinatedInfectionDenominator, 100);
}

TEST_F(AgentTest, EditorStaysOpenAgainstTheWindowManagerAndEndsWithItsLaboratory)
{
    start();
    chooseAdd();
    QWidget* editor = shell->propertiesWindow();
    // A close request from the window manager is refused, so an edit can only end through OK or by
    // closing its laboratory.
    EXPECT_FALSE(editor->close());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editing());

    // Closing the laboratory ends the editing: the next laboratory starts free.
    lab()->close();
    EXPECT_FALSE(editing());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(shell->menus().isEnabled(ui::kNewLaboratoryItem));
    shell->dispatchCommand(cmd::kNewLaboratory, shell->menuWindow());
    ASSERT_NE(lab(), nullptr);
    EXPECT_TRUE(shell->menus().isEnabled(ui::kNewPopulationItem));
    EXPECT_TRUE(isControlEnabled(labo(301)));
    // Nine items is the fresh four-agent menu, so the unconfirmed copy was discarded with the old
    // laboratory.
    EXPECT_EQ(agentMenu().itemCount(), 9);
    // OK outside an edit must leave the agent table untouched.
    command(cmd::kOk);  // nothing to confirm
    EXPECT_EQ(laboratory().agentCount, 4);
}

TEST_F(AgentTest, EditedAgentRunsAsTheCoreRunsIt)
{
    start();
    // The settings are captured before anything changes, so the standalone core below starts from
    // the same reset laboratory.
    const PopulationSettings atReset = lab()->populationSettings();
    chooseAdd();
    drag(320, 20);
    drag(201, 8);
    drag(401, 1);
    drag(402, 2);
    setControlValue(prop(502), 3);
    // The sliders map to stored values: 320 at 20 gives 20, 201 at 8 gives 80, 401 at 1 gives
    // start 15, 402 at 2 gives length 45 − 15 = 30, and button 3 of 502 gives denominator 2.
    confirm(QStringLiteral("grippe lente"));
    const InfectiousAgent edited = laboratory().selectedAgent();
    ASSERT_EQ(edited.transmissibility, 20);
    ASSERT_EQ(edited.propagation, 80);
    ASSERT_EQ(edited.contagiousStart, 15);
    ASSERT_EQ(edited.contagiousLength, 30);
    ASSERT_EQ(edited.infectionDenominator, 2);

    const PopulationSettings settings{2, 4, 3};
    constexpr uint32_t kSeed = 77;
    // The seed is set before the population is generated, so the window's population and epidemic
    // draw the same sequence as the StandardEnvironment built below from kSeed.
    shell->random().setSeed(kSeed);
    command(cmd::kNewPopulation);
    setControlValue(labo(102), settings.density);
    setControlValue(labo(104), settings.coverage);
    setControlValue(labo(106), settings.mobility);
    command(cmd::kOk);
    command(cmd::kEpidemic);

    // The core alone, with the same agent current.
    Laboratory alone;
    resetLaboratory(alone, atReset);
    // The edited agent goes into slot 6, with count 5 and current 6, to reproduce the window
    // laboratory's table layout.
    alone.agentTable[6] = edited;
    alone.agentCount = 5;
    alone.currentAgent = 6;
    const StandardEnvironment standard(kSeed);
    RunHost quiet;
    generatePopulation(alone, standard.env, settings, quiet);
    runEpidemic(alone, standard.env, settings, quiet);

    const Laboratory& window = laboratory();
    // More than five recorded slots past the start make the series comparison cover a real run.
    ASSERT_GT(window.store.liveSlot, window.store.currentStart + 5);
    expectSameSeries(window, alone);
    const auto n = size_t(window.store.liveSlot) + 1;
    // The run differs from the same population under "grippe".
    Laboratory grippe;
    resetLaboratory(grippe, atReset);
    const StandardEnvironment again(kSeed);
    generatePopulation(grippe, again.env, settings, quiet);
    runEpidemic(grippe, again.env, settings, quiet);
    // The comparison must differ, showing that the edited parameters, not just the seed, drive the
    // window's run.
    EXPECT_FALSE(std::equal(window.store.particles.begin(), window.store.particles.begin() + long(n),
                            grippe.store.particles.begin()));
}

}  // namespace
}  // namespace zym::test
