// The enabling rules: the table of states, and the window that shows them.

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

#include "shell/command_codes.h"
#include "shell/enabling.h"
#include "shell_fixture.h"

namespace zym::test {
namespace {

// The rules as the laboratory's states call for them, written from the
// enabling tables of the window (which transition enables what), not from
// the function: each state says which groups of commands a user finds.
struct Offered {
    bool newOrOpen = false;   // menu 128 items 1 and 2, and 3 (an example) with views
    bool document = false;    // menu 128 items 5, 6, 8 and 10 (save, save as, print, close)
    bool fileMenu = true;     // menu 128 items 7 and 11, menu 129 items 10 to 12 (speeds), menu 130 item 3
    bool runItem = false;     // menu 129 item 1
    bool particles = false;   // menu 129 item 3
    bool views = false;       // menu 129 items 4 and 5, and the view switch; menu 128 item 3
    bool population = false;  // menu 130 items 1 and 5 (repeat) and the new population button
    bool replay = false;      // menu 130 item 6: nothing holds the laboratory, the shown experiment kept its states
    bool graph = false;       // menu 131 items 1, 6, 7, 9 and 10
    bool twoOrMore = false;   // menu 131 items 2 and 4
    bool compare = false;     // menu 131 item 12: two or more, the shown one with days
    bool comparing = false;   // menu 131 item 13 (no longer compare)
    bool epidemic = false;    // the epidemic button and its caption
    bool settings = false;    // the population settings and their OK, the default button
    bool agentPopUp = false;
    bool agentOk = false;     // the agent's OK is the default button
    EpidemicTitle title = EpidemicTitle::Epidemic;
};

struct StateRow {
    const char* name;
    LaboratoryState state;
    Offered offered;
};

LaboratoryState laboratory(LaboratoryState s)
{
    s.open = true;
    return s;
}

TEST(EnablingRules, EveryStateOffersWhatTheTablesSay)
{
    using E = EditMode;
    const StateRow rows[] = {
        {"no laboratory", {}, {.newOrOpen = true}},
        {"new laboratory, empty field", laboratory({}),
         {.document = true, .particles = true, .views = true, .population = true, .agentPopUp = true}},
        {"population placed", laboratory({.populationOnField = true}),
         {.document = true, .runItem = true, .particles = true, .views = true, .population = true, .epidemic = true,
          .agentPopUp = true}},
        // The population runs on in its experiment, with that experiment's agent.
        {"after a run", laboratory({.experimentCount = 1, .populationOnField = true, .currentExperimentRun = true}),
         {.document = true, .runItem = true, .particles = true, .views = true, .population = true, .epidemic = true}},
        // A document read: its experiments, no population on the field.
        {"document opened", laboratory({.experimentCount = 3, .currentExperimentRun = true}),
         {.document = true, .particles = true, .views = true, .population = true, .agentPopUp = true}},
        {"population being edited", laboratory({.editMode = E::PopulationEditing, .populationOnField = true}),
         {.document = true, .particles = true, .settings = true}},
        {"run going", laboratory({.running = true, .populationOnField = true, .currentExperimentRun = true}),
         {.document = true, .particles = true, .epidemic = true, .title = EpidemicTitle::Pause}},
        // The shown experiment kept what running it again needs: offered
        // from either view while nothing holds the laboratory.
        {"after a run that can be replayed",
         laboratory({.experimentCount = 1, .populationOnField = true, .currentExperimentRun = true,
                      .shownExperimentHasDays = true, .shownExperimentReplayable = true}),
         {.document = true, .runItem = true, .particles = true, .views = true, .population = true, .replay = true,
          .epidemic = true}},
        {"graph view on an experiment that can be replayed",
         laboratory({.graphView = true, .experimentCount = 3, .currentExperimentRun = true, .shownExperimentHasDays = true,
                     .shownExperimentReplayable = true}),
         {.document = true, .particles = true, .views = true, .replay = true, .graph = true, .twoOrMore = true,
          .compare = true}},
        {"run going, its experiment replayable later",
         laboratory({.running = true, .populationOnField = true, .currentExperimentRun = true,
                     .shownExperimentReplayable = true}),
         {.document = true, .particles = true, .epidemic = true, .title = EpidemicTitle::Pause}},
        {"run paused",
         laboratory({.running = true, .paused = true, .populationOnField = true, .currentExperimentRun = true}),
         {.document = true, .particles = true, .epidemic = true, .title = EpidemicTitle::Resume}},
        // A repetition holds the laboratory as a run does, with no pause:
        // only the document, the displays and the particles stay.
        {"repetition going",
         laboratory({.repeating = true, .experimentCount = 2, .populationOnField = true, .currentExperimentRun = true}),
         {.document = true, .particles = true}},
        // The graph view on item 1, on an older item or on an averaged
        // experiment looks the same to the rules: only the count matters.
        {"graph view, one experiment",
         laboratory({.graphView = true, .experimentCount = 1, .populationOnField = true, .currentExperimentRun = true,
                      .shownExperimentHasDays = true}),
         {.document = true, .particles = true, .views = true, .graph = true}},
        {"graph view, three experiments",
         laboratory({.graphView = true, .experimentCount = 3, .currentExperimentRun = true, .shownExperimentHasDays = true}),
         {.document = true, .particles = true, .views = true, .graph = true, .twoOrMore = true, .compare = true}},
        // A population not run yet has no curve to compare with others.
        {"graph view on a population not run yet",
         laboratory({.graphView = true, .experimentCount = 3, .populationOnField = true}),
         {.document = true, .particles = true, .views = true, .graph = true, .twoOrMore = true}},
        {"graph view, comparing",
         laboratory({.graphView = true, .comparing = true, .experimentCount = 3, .currentExperimentRun = true,
                     .shownExperimentHasDays = true}),
         {.document = true, .particles = true, .views = true, .graph = true, .twoOrMore = true, .compare = true,
          .comparing = true}},
        // A comparison kept for the next visit offers nothing outside the graph view.
        {"laboratory view, a comparison kept",
         laboratory({.comparing = true, .experimentCount = 3, .currentExperimentRun = true}),
         {.document = true, .particles = true, .views = true, .population = true, .agentPopUp = true}},
        {"comment editor up",
         laboratory({.editMode = E::CommentEditing, .graphView = true, .experimentCount = 2, .currentExperimentRun = true,
                     .shownExperimentHasDays = true}),
         {.document = true, .particles = true, .views = true, .graph = true, .twoOrMore = true, .compare = true}},
        // Menus 128 to 130 wait for the agent's OK, but for the two displays.
        {"agent editor up", laboratory({.editMode = E::AgentEditing, .populationOnField = true, .userAgentChosen = true}),
         {.fileMenu = false, .agentOk = true}},
    };
    using namespace ui;
    for (const StateRow& row : rows) {
        SCOPED_TRACE(row.name);
        const Offered& o = row.offered;
        const Availability a = availableIn(row.state);
        const std::pair<MenuItemId, bool> items[] = {
            {kAboutItem, true},          {kPreferencesItem, true},    {kGuideItem, true},
            {kNewLaboratoryItem, o.newOrOpen}, {kOpenItem, o.newOrOpen},
            {kOpenExampleItem, o.newOrOpen || o.views},
            {kSaveItem, o.document},     {kSaveAsItem, o.document},
            {kPrintItem, o.document},    {kPageSetupItem, o.fileMenu},
            {kCloseItem, o.document},    {kQuitItem, o.fileMenu},
            {kRunItem, o.runItem},       {kHideParticlesItem, o.particles},
            {kLaboratoryViewItem, o.views}, {kGraphViewItem, o.views},
            {kContagiousPeriodItem, true}, {kInfectionProbabilityItem, true},
            {kNewPopulationItem, o.population}, {kRepeatItem, o.population},
            {kReplayItem, o.replay},
            {kMobilityItem, o.fileMenu},
            {kCommentItem, o.graph},     {kIncreaseScaleItem, o.graph},
            {kDecreaseScaleItem, o.graph}, {kExportExperimentItem, o.graph},
            {kExportGraphItem, o.graph}, {kDeleteExperimentItem, o.twoOrMore},
            {kMergeItem, o.twoOrMore},   {kCompareItem, o.compare},
            {kStopComparingItem, o.comparing}, {kNormalSpeedItem, o.fileMenu},
            {kFastSpeedItem, o.fileMenu}, {kMaximumSpeedItem, o.fileMenu},
            {kFullScreenItem, row.state.open},
        };
        for (const auto& [id, enabled] : items)
            EXPECT_EQ(a.enabled(id), enabled) << "menu " << id.menu << " item " << id.item;
        // Every item the rules drive is one the table speaks of.
        EXPECT_EQ(a.items.size(), std::size(items));
        if (!row.state.open) {
            EXPECT_TRUE(a.controls.empty());
            continue;
        }
        const std::pair<ControlId, bool> controls[] = {
            {kNewPopulationButton, o.population}, {kViewSwitch, o.views},
            {kEpidemicButton, o.epidemic},        {kEpidemicCaption, o.epidemic},
            {kDensityPopUp, o.settings},          {kDensityCaption, o.settings},
            {kCoverageSlider, o.settings},        {kCoverageLabel, o.settings},
            {kMobilityPopUp, o.settings},         {kPopulationOkButton, o.settings},
            {kIntroductionPopUp, o.settings},     {kIntroductionCaption, o.settings},
            {kAgentPopUp, o.agentPopUp},
        };
        for (const auto& [id, enabled] : controls) EXPECT_EQ(a.enabled(id), enabled) << id.signature << ' ' << id.number;
        EXPECT_EQ(a.controls.size(), std::size(controls));
        for (const auto& [id, isDefault] : a.defaultButtons)
            EXPECT_EQ(isDefault, id.number == kPopulationOkButton.number ? o.settings : o.agentOk) << id.number;
        EXPECT_EQ(a.epidemicTitle, o.title);
    }
}

TEST(EnablingRules, CheckMarksAndAgentCommandsFollowTheirFlags)
{
    for (int bits = 0; bits < 32; ++bits) {
        LaboratoryState s = laboratory({.hideParticles = bool(bits & 1), .showContagiousPeriod = bool(bits & 2),
                                        .showInfectionProbability = bool(bits & 4), .showMobility = bool(bits & 8),
                                        .fullScreen = bool(bits & 16)});
        const Availability a = availableIn(s);
        const std::pair<MenuItemId, bool> checks[] = {{ui::kHideParticlesItem, s.hideParticles},
                                                      {ui::kContagiousPeriodItem, s.showContagiousPeriod},
                                                      {ui::kInfectionProbabilityItem, s.showInfectionProbability},
                                                      {ui::kMobilityItem, s.showMobility},
                                                      {ui::kFullScreenItem, s.fullScreen}};
        ASSERT_EQ(a.checks.size(), std::size(checks) + 3);
        for (size_t k = 0; k < std::size(checks); ++k) {
            EXPECT_EQ(a.checks[k].first.item, checks[k].first.item);
            EXPECT_EQ(a.checks[k].second, checks[k].second) << bits;
        }
        // The particles' and the full screen's check marks belong to the laboratory.
        s.open = false;
        EXPECT_FALSE(availableIn(s).checks[0].second);
        EXPECT_FALSE(availableIn(s).checks[4].second);
    }
    // One speed checked, the one in force.
    for (const RunSpeed speed : {RunSpeed::Normal, RunSpeed::Fast, RunSpeed::Maximum}) {
        const Availability a = availableIn({.runSpeed = speed});
        const std::pair<MenuItemId, RunSpeed> items[] = {{ui::kNormalSpeedItem, RunSpeed::Normal},
                                                         {ui::kFastSpeedItem, RunSpeed::Fast},
                                                         {ui::kMaximumSpeedItem, RunSpeed::Maximum}};
        for (const auto& [id, itsSpeed] : items) {
            const auto it = std::find_if(a.checks.begin(), a.checks.end(),
                                         [&](const auto& row) { return row.first.item == id.item && row.first.menu == id.menu; });
            ASSERT_NE(it, a.checks.end());
            EXPECT_EQ(it->second, itsSpeed == speed);
        }
    }
    for (const bool full : {false, true})
        for (const bool user : {false, true}) {
            const Availability a = availableIn(laboratory({.agentTableFull = full, .userAgentChosen = user}));
            const std::vector<std::pair<AgentCommand, bool>> expected = {
                {AgentCommand::Add, !full}, {AgentCommand::Change, user}, {AgentCommand::Remove, user}};
            EXPECT_EQ(a.agentCommands, expected) << full << user;
        }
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
    for (MenuItemId id : {ui::kSaveItem, ui::kSaveAsItem, ui::kPrintItem}) EXPECT_TRUE(file.isItemEnabled(id.item)) << id.item;
    for (int i : {1, 2, 4, 6, 7}) EXPECT_FALSE(shell->menus().menu(131).isItemEnabled(i)) << i;
    expectAvailability({true, false, false, true, true});

    lab()->close();
    EXPECT_TRUE(file.isItemEnabled(1));
    EXPECT_TRUE(file.isItemEnabled(2));
    for (MenuItemId id : {ui::kSaveItem, ui::kSaveAsItem, ui::kPrintItem}) EXPECT_FALSE(file.isItemEnabled(id.item)) << id.item;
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
