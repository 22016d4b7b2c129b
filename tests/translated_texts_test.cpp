// The core's texts through an installed translation: every sentence is
// looked up whole, its numbers and names go where the translation puts them,
// a sentence it lacks stays French, and removing it brings the French back.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "experiments/comparison_graph.h"
#include "experiments/experiment_comparison.h"
#include "experiments/experiment_summary.h"
#include "agents/agent_catalogue.h"
#include "model/built_in_agents.h"
#include "model/experiment_store.h"
#include "model/laboratory.h"
#include "model/ui_text.h"
#include "printing/report_drawing.h"
#include "recording_canvas.h"

namespace zym {
namespace {

using testing::CanvasOp;
using testing::RecordingCanvas;

// Several translations put their arguments in another order than the French.
struct Pair {
    // A translation is found only when both context and source match; the same source under
    // another context stays untranslated.
    std::string_view context, source, translation;
};
// Keys are the sources as written, not their MacRoman bytes. Each translation keeps every %n of
// its source, e.g. "Infectés : %1 / %2 (%3)" with 412, 1000 and 41.2% reads "41.2% infected (412
// of 1000)".
constexpr Pair kPairs[] = {
    {"Summary", "%1,%2 %", "%1.%2%"},
    {"Summary", "Infectés : %1 / %2 (%3)", "%3 infected (%1 of %2)"},
    {"Summary", "Pic : %1 particules, jour %2", "Day %2: peak of %1 particles"},
    {"Summary", "Durée : %1 jours", "%1 days long"},
    {"Summary", "%1 individus infectés", "%1 infected individuals"},
    {"Comparison", "Infectés : %1, %2", "Infected: %2; %1"},
    {"Comparison", "%1 des non vaccinés", "%1 of the unvaccinated"},
    {"Comparison", "%1 des vaccinés", "%1 of the vaccinated"},
    {"ComparisonGraph", "couverture %1 % — %2", "%2 — coverage %1%"},
    {"Report", "AGENT INFECTIEUX", "INFECTIOUS AGENT"},
    {"Report", "moyenne de %1 expériences", "average of %1 experiments"},
    {"Report", "mobilité %1", "%1 mobility"},
    {"Report", "Introduction : %1", "Introduced with %1"},
    {"Report", "couverture vaccinale %1%", "%1% vaccinated"},
    {"Agent", "grippe", "influenza"},
    {"Agent", "variole", "smallpox"},
    {"Agent", "rage", "rabies"},
    {"Agent", "SIDA", "AIDS"},
};

// A linear search; any pair not listed gives an empty result, which the singular duration check
// shows leaves the French text in place.
std::string testEnglish(const char* context, const char* source)
{
    for (const Pair& p : kPairs)
        if (p.context == context && p.source == source) return std::string(p.translation);
    return {};
}

class TranslatedTexts : public ::testing::Test {
protected:
    // Installed before each test so every text below goes through it.
    void SetUp() override { installTextTranslation(&testEnglish); }
    // Removed after each test so other tests see the French source.
    void TearDown() override { installTextTranslation(nullptr); }
};

// In drawing order, one entry per Text operation.
std::vector<std::string> textsOf(const RecordingCanvas& canvas)
{
    std::vector<std::string> texts;
    for (const CanvasOp& op : canvas.opsOf(CanvasOp::Text)) texts.push_back(op.text);
    return texts;
}

// Matches a whole drawn text, not a part of one.
bool drawn(const std::vector<std::string>& texts, std::string_view text)
{
    return std::ranges::find(texts, text) != texts.end();
}

// As the expectations read it: 457 days, 1000 individuals, 412 infected, rate 0.412, a peak of 87
// particles on day 112.
const ExperimentSummary kSummary{457, 1000, 412, 0.412, 87, 112};

TEST_F(TranslatedTexts, SummariesAreWholeSentencesWithTheirNumbersInTheTranslationsOrder)
{
    const SummaryTexts texts = summaryTexts(kSummary);
    EXPECT_EQ(texts.infected, "41.2% infected (412 of 1000)");
    EXPECT_EQ(texts.peak, "Day 112: peak of 87 particles");
    EXPECT_EQ(texts.duration, "457 days long");
    EXPECT_EQ(introductionText(5), "5 infected individuals");
    // The singular is a sentence of its own, which this translation lacks.
    EXPECT_EQ(summaryTexts({1, 200, 1, 0.005, 1, 0}).duration, "Dur\x8E" "e : 1 jour");

    // The expected 50.0% and 5.0% match 400 of 800 and 10 of 200; the English pattern swaps them,
    // so the vaccinated come first.
    const GroupInfection g{90, 800, 400, 200, 10};
    EXPECT_EQ(groupInfectionText(g), "Infected: 5.0% of the vaccinated; 50.0% of the unvaccinated");

    installTextTranslation(nullptr);
    // Without a translation the "%1,%2 %" pattern gives the French comma and the space before %.
    EXPECT_EQ(summaryTexts(kSummary).infected, "Infect\x8Es : 412 / 1000 (41,2 %)");
    EXPECT_EQ(introductionText(5), "5 individus infect\x8Es");
    EXPECT_EQ(groupInfectionText(g), "Infect\x8Es : 50,0 % des non vaccin\x8Es, 5,0 % des vaccin\x8Es");
}

TEST_F(TranslatedTexts, TheReportSpeaksTheTranslation)
{
    // The mobility pop-up's item, as the window names it in each language.
    const auto report = [](std::string_view mobilityItem) {
        ReportInputs in;
        in.agent.setName("grippe");
        in.agentName = "grippe";
        in.experimentTitle = "no.4";
        in.averagedCount = 12;
        // The report draws 70% from this value, in both languages.
        in.coverageValue = 14;
        // The pop-up item differs by language, so each call passes the one its window would show.
        in.mobilityText = mobilityWord(mobilityItem);
        in.showMobility = true;
        in.introduction = 5;
        in.summary = summaryLine(kSummary);
        RecordingCanvas canvas;
        drawReport(canvas, in);
        return textsOf(canvas);
    };
    const std::vector<std::string> english = report("high mobility");
    for (const char* text : {"INFECTIOUS AGENT", "average of 12 experiments", "70% vaccinated", "high mobility",
                             "Introduced with 5 infected individuals"})
        EXPECT_TRUE(drawn(english, text)) << text;
    // The line may go on after the peak, so only its start is checked.
    EXPECT_TRUE(std::ranges::any_of(english, [](const std::string& t) {
        return t.starts_with("41.2% infected (412 of 1000)   \xA5   Day 112: peak of 87 particles");
    }));
    // The translation replaces the heading; it is not drawn beside the French.
    EXPECT_FALSE(drawn(english, "AGENT INFECTIEUX"));

    installTextTranslation(nullptr);
    const std::vector<std::string> french = report("mobilit\x8E forte");
    for (const char* text : {"AGENT INFECTIEUX", "moyenne de 12 exp\x8Eriences", "couverture vaccinale 70%",
                             "mobilit\x8E forte", "Introduction : 5 individus infect\x8Es"})
        EXPECT_TRUE(drawn(french, text)) << text;
}

TEST_F(TranslatedTexts, TheComparisonLegendPutsTheSummaryWhereTheTranslationSays)
{
    const auto store = std::make_unique<ExperimentStore>();
    ComparisonFrame f;
    f.top = 100;
    f.height = 100;
    f.left = 22;
    f.right = 986;
    f.eraseTop = 90;
    f.eraseBottom = 210;
    f.legendInside = true;
    const auto legend = [&] {
        ComparedCurve curve;
        curve.shown = true;
        curve.name = "lesson";
        curve.coveragePercent = 30;
        // Built inside the lambda, so each call follows the translation installed at that moment.
        curve.summary = groupInfectionText({90, 800, 400, 200, 10});
        RecordingCanvas canvas;
        drawComparison(canvas, *store, f, {curve});
        std::string all;
        // Joined because the legend may be drawn as several texts.
        for (const std::string& t : textsOf(canvas)) all += t;
        return all;
    };
    // The English pattern puts the summary before the coverage; the French puts the coverage
    // first. legend() is drawn again for the message only on failure.
    EXPECT_NE(legend().find("lesson   Infected: 5.0% of the vaccinated; 50.0% of the unvaccinated \xD1 coverage 30%"),
              std::string::npos)
        << legend();
    installTextTranslation(nullptr);
    EXPECT_NE(legend().find("lesson   couverture 30 % \xD1 Infect\x8Es : 50,0 % des non vaccin\x8Es"), std::string::npos)
        << legend();
}

TEST_F(TranslatedTexts, BuiltInAgentsAreShownTranslatedAndStoredAsTheyAre)
{
    const auto lab = std::make_unique<Laboratory>();
    installBuiltInAgents(*lab);
    const char* english[] = {"influenza", "smallpox", "rabies", "AIDS"};
    for (int k = 1; k <= Laboratory::kBuiltInAgents; ++k) {
        const InfectiousAgent& agent = lab->agentTable[size_t(k)];
        // The stored name stays French; only the shown name is translated.
        EXPECT_EQ(agent.nameText(), kBuiltInAgentNames[k - 1]);
        EXPECT_EQ(shownAgentName(agent), english[k - 1]);
        // As an experiment's header holds it: 22 bytes, zero-padded.
        InfectiousAgent recorded = agent;
        // Trailing zero bytes do not stop the name being recognised.
        recorded.setName(std::string(kBuiltInAgentNames[k - 1]) + std::string(22, '\0'));
        EXPECT_EQ(shownAgentName(recorded), english[k - 1]);
    }
    // A user agent named like a built-in one but with its own parameters,
    // or with another name, keeps its name.
    InfectiousAgent own = lab->agentTable[1];
    // A changed parameter alone is enough for the name to stay as stored.
    own.transmissibility = 21;
    EXPECT_EQ(shownAgentName(own), "grippe");
    own = lab->agentTable[1];
    own.setName("grippe B");
    EXPECT_EQ(shownAgentName(own), "grippe B");

    // A copy of a built-in agent takes the name the person reads.
    lab->currentAgent = 3;
    // Slot 3 holds rage; the first copy goes to the first user slot and is named from the shown
    // name plus " B".
    ASSERT_EQ(addAgentCopy(*lab), kFirstUserAgent);
    EXPECT_EQ(lab->selectedAgent().nameText(), "rabies B");

    installTextTranslation(nullptr);
    for (int k = 1; k <= Laboratory::kBuiltInAgents; ++k)
        EXPECT_EQ(shownAgentName(lab->agentTable[size_t(k)]), kBuiltInAgentNames[k - 1]);
    lab->currentAgent = 3;
    // Its slot is not checked here; only the name of the newly selected copy is.
    addAgentCopy(*lab);
    EXPECT_EQ(lab->selectedAgent().nameText(), "rage B");
}

}  // namespace
}  // namespace zym
