// The agent catalogue as data: copy names, adding and removing records, and
// the editor's conversions of an agent's parameters.

#include "agents/agent_catalogue.h"
#include "agents/agent_parameters.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zym;

namespace {

// Gives a reset laboratory with density 5, coverage 0 and mobility 1, and the built-in catalogue
// in place.
std::unique_ptr<Laboratory> freshLaboratory()
{
    auto lab = std::make_unique<Laboratory>();
    resetLaboratory(*lab, PopulationSettings{5, 0, 1});
    return lab;
}

// Adds a user agent copied from agent 1 and renamed.
void addUserAgent(Laboratory& lab, const std::string& name, int16_t propagation = 50)
{
    // Agent 1 is made current so addAgentCopy copies it. A failing ASSERT returns only from this
    // helper, not from the calling test.
    lab.currentAgent = 1;
    const int k = addAgentCopy(lab);
    ASSERT_GT(k, 0);
    lab.agentTable[size_t(k)].setName(name);
    lab.agentTable[size_t(k)].propagation = propagation;
}

}  // namespace

TEST(MakeCopyName, Cases)
{
    // Twenty-one characters, one more than a base keeps before its suffix.
    const std::string twentyOne = "abcdefghijklmnopqrstu";
    struct Case {
        const char* what;
        std::string name;
        std::vector<std::string> users;
        std::string expected;
    };
    // Taken together, the cases show the rules: a copy is the base, a blank and one suffix
    // character, the character after the highest suffix already used with that exact base. Bases
    // are cut to 20 characters. A trailing digit suffix is neither kept nor counted.
    const Case cases[] = {
        {"first copy", "grippe", {}, "grippe B"},
        {"next letter after the highest", "grippe B", {"grippe B", "grippe C"}, "grippe D"},
        {"the highest, not the last", "grippe", {"grippe D", "grippe C"}, "grippe E"},
        {"a digit suffix is dropped and not counted", "rage 2", {}, "rage B"},
        {"21 characters keep 20", twentyOne, {}, twentyOne.substr(0, 20) + " B"},
        {"22 characters with a suffix", twentyOne.substr(0, 20) + " F", {twentyOne.substr(0, 20) + " F"},
         twentyOne.substr(0, 20) + " G"},
        {"lowercase suffixes are ignored", "grippe", {"grippe b"}, "grippe B"},
        {"the character before the suffix is not examined", "grippe", {"grippeXB"}, "grippe C"},
        {"case counts in the base", "grippe", {"Grippe C"}, "grippe B"},
        {"the grave accent is the highest suffix", "grippe", {"grippe `"}, "grippe a"},
        {"a longer name with the base is not a copy", "grippe", {"grippe BB"}, "grippe B"},
        // Names the catalogue settles itself: every character kept.
        {"one character", "x", {}, "x B"},
        {"one character, copied again", "x", {"x B"}, "x C"},
        {"two characters, the first a blank", " x", {}, " x B"},
        {"two blanks", "  ", {}, "   B"},
        {"empty", "", {}, " B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every copy name must stay between 2 and 22 characters, checked for each case.
        const std::string copy = makeCopyName(c.name, c.users);
        EXPECT_EQ(copy, c.expected);
        EXPECT_GE(copy.size(), 2u);
        EXPECT_LE(copy.size(), 22u);
    }
}

TEST(AgentCatalogue, AddCopiesTheCurrentAgentUntilTheCatalogueIsFull)
{
    auto lab = freshLaboratory();
    // The copy goes to slot 6, past the divider at slot 5.
    lab->currentAgent = 3;  // "rage"
    const InfectiousAgent rage = lab->agentTable[3];
    EXPECT_EQ(addAgentCopy(*lab), 6);
    // agentCount rises by one with each copy: 5 after the first, 12 after the eighth.
    EXPECT_EQ(lab->agentCount, 5);
    EXPECT_EQ(lab->currentAgent, 6);
    EXPECT_TRUE(lab->laboratoryModified);
    InfectiousAgent expected = rage;
    expected.setName("rage B");
    EXPECT_EQ(lab->agentTable[6], expected);
    // A copy of the copy counts the copies already there.
    EXPECT_EQ(addAgentCopy(*lab), 7);
    EXPECT_EQ(lab->agentTable[7].nameText(), "rage C");

    // Slots 8 to 13 fill the catalogue. With 12 agents, canAddAgent is false, and a further add
    // returns 0 and changes nothing.
    for (int k = 8; k <= 13; ++k) EXPECT_EQ(addAgentCopy(*lab), k);
    EXPECT_EQ(lab->agentCount, 12);
    EXPECT_FALSE(canAddAgent(*lab));
    // A copy of the whole laboratory, so the refused add can be shown to leave the table as it
    // was.
    const Laboratory before = *lab;
    EXPECT_EQ(addAgentCopy(*lab), 0);
    EXPECT_EQ(lab->agentCount, 12);
    EXPECT_EQ(lab->agentTable, before.agentTable);
}

TEST(AgentCatalogue, RemoveMovesTheLaterRecordsDown)
{
    auto lab = freshLaboratory();
    addUserAgent(*lab, "un", 10);
    addUserAgent(*lab, "deux", 20);
    addUserAgent(*lab, "trois", 30);
    // Cleared so the check below shows that removal itself sets the flag.
    lab->laboratoryModified = false;
    // Slots 7 and 8 hold "deux" and "trois", added after "un" at slot 6.
    const InfectiousAgent deux = lab->agentTable[7], trois = lab->agentTable[8];

    lab->currentAgent = 6;
    // Removing slot 6 returns that slot, moves the later records down one and makes agent 1
    // current.
    EXPECT_EQ(removeCurrentAgent(*lab), 6);
    EXPECT_EQ(lab->agentCount, 6);
    EXPECT_EQ(lab->agentTable[6], deux);
    EXPECT_EQ(lab->agentTable[7], trois);
    EXPECT_EQ(lab->currentAgent, 1);
    EXPECT_TRUE(lab->laboratoryModified);
    EXPECT_EQ(userAgentNames(*lab), (std::vector<std::string>{"deux", "trois"}));

    // Built-in agents and the divider are never removed.
    for (int a : {1, 4, 5}) {
        lab->currentAgent = a;
        EXPECT_EQ(removeCurrentAgent(*lab), 0) << a;
        EXPECT_EQ(lab->agentCount, 6);
    }
}

TEST(AgentCatalogue, SelectableRecords)
{
    auto lab = freshLaboratory();
    addUserAgent(*lab, "un");
    // With one user agent, only slots 1 to 4 and 6 are selectable; slot 0, the divider at 5 and
    // the empty slots past 6 are not.
    for (int a = 0; a <= 14; ++a)
        EXPECT_EQ(isSelectableAgent(*lab, a), (a >= 1 && a <= 4) || a == 6) << a;
}

TEST(AgentParameters, QuarterText)
{
    // Values count quarters: 27 gives 6.75, and whole results print with no decimal point, as 12
    // gives 3.
    const std::pair<int, const char*> cases[] = {{0, "0"}, {1, "0.25"}, {2, "0.5"}, {3, "0.75"},
                                                 {12, "3"}, {27, "6.75"}, {40, "10"}};
    for (const auto& [v, text] : cases) EXPECT_EQ(quarterText(v), text) << v;
}

TEST(AgentParameters, BuiltInAgentsLieOnTheEditorsSteps)
{
    auto lab = freshLaboratory();
    const EditorSettings sida{5, 8, 3, 3, 8, 13};
    EXPECT_EQ(editorSettingsOf(lab->agentTable[4]), sida);
    for (int a = 1; a <= 4; ++a) {
        InfectiousAgent edited = lab->agentTable[size_t(a)];
        // Reading each built-in agent into editor settings and applying them back must leave it
        // unchanged, which shows every built-in value lies on a step.
        applyEditorSettings(edited, editorSettingsOf(edited));
        EXPECT_EQ(edited, lab->agentTable[size_t(a)]) << a;
    }
}

TEST(AgentParameters, ValuesOffTheStepsMoveOntoThemAndUnknownProbabilitiesStay)
{
    // Propagation and the contagious period are off the editor's steps. Denominators 10 and 8
    // match no radio choice, so both groups read 0.
    InfectiousAgent a = makeBuiltInAgent("x", 7, 57, 22, 30, 10, 8);
    const EditorSettings s = editorSettingsOf(a);
    // 22 / 15 rounds to 1, 52 / 15 to 3; neither 10 nor 8 is offered when the editor opens.
    EXPECT_EQ(s, (EditorSettings{5, 7, 0, 0, 1, 2}));
    // Applying the settings moves propagation and the period onto steps, but choice 0 leaves both
    // denominators at 10 and 8.
    applyEditorSettings(a, s);
    EXPECT_EQ(a.propagation, 50);
    EXPECT_EQ(a.contagiousStart, 15);
    EXPECT_EQ(a.contagiousLength, 30);
    EXPECT_EQ(a.infectionDenominator, 10);
    EXPECT_EQ(a.vaccinatedInfectionDenominator, 8);

    // To the nearest step: 8 days make one step, 37 two (and the last day is the step before).
    InfectiousAgent near = makeBuiltInAgent("y", 0, 0, 8, 29, 5, 25);
    EXPECT_EQ(editorSettingsOf(near).contagiousStartStep, 1);
    EXPECT_EQ(editorSettingsOf(near).contagiousEndStep, 1);

    // Every choice of each radio group gives its denominator.
    const int16_t unvaccinated[] = {8, 5, 2};
    const int16_t vaccinated[] = {100, 25, 10, 8, 5, 2};
    for (int v = 1; v <= 3; ++v) {
        applyEditorSettings(a, EditorSettings{0, 0, v, 0, 0, 0});
        EXPECT_EQ(a.infectionDenominator, unvaccinated[v - 1]) << v;
    }
    for (int v = 1; v <= 6; ++v) {
        applyEditorSettings(a, EditorSettings{0, 0, 0, v, 0, 0});
        EXPECT_EQ(a.vaccinatedInfectionDenominator, vaccinated[v - 1]) << v;
    }
}

TEST(AgentParameters, ContagiousPeriodFigure)
{
    // A period of zero steps still draws a bar 15 wide, from 140 to 155. A label of width 120,
    // wider than the bar, is placed at 143.
    const PeriodFigure one = contagiousPeriodFigure(0, 0);
    EXPECT_EQ(one.x1, 140);
    EXPECT_EQ(one.x2, 155);
    EXPECT_EQ(one.labelLeft(120), 143);  // centred would be 87
    // Steps 8 to 13 are six steps of 15, so the bar runs from 140 + 8 x 15 = 260 to 350, and a
    // 41-wide label is centred on it.
    const PeriodFigure sida = contagiousPeriodFigure(8, 13);
    EXPECT_EQ(sida.x2 - sida.x1, 90);
    EXPECT_EQ(sida.labelLeft(41), (260 + 350 - 41) / 2);
}
