/*
 * Checks that summaryTexts turns an ExperimentSummary into three French lines: infected count with
 * a percentage, peak, and duration. The percentage has one decimal with a comma, and the words
 * take singular or plural forms. summarizeExperiment builds that summary from an ExperimentStore's
 * per-day slots. notStarted() marks a run whose infections never went past its introduction, and
 * that mark becomes a fourth text. summaryLine and summaryLines join the texts on one line or on
 * several. introductionText words the header's introduction count.
 */
#include "experiments/experiment_summary.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/experiment_header.h"
#include "model/experiment_store.h"

using namespace zym;

TEST(SummaryTexts, SayInfectedPeakAndDurationInFrench)
{
    // Each row pairs a summary with the three texts it must give; the zero-population row shows
    // that an empty population replaces the count and percentage with words, and a zero peak
    // replaces the particle count and day.
    struct Case {
        const char* what;
        ExperimentSummary summary;  // days, population, infected, attackRate, peakParticles, peakDay
        const char* infected;
        const char* peak;
        const char* duration;
    } cases[] = {
        {"an epidemic", {457, 1000, 412, 0.412, 87, 112},
         "Infect\x8Es : 412 / 1000 (41,2 %)", "Pic : 87 particules, jour 112", "Dur\x8E" "e : 457 jours"},
        {"one of each", {1, 200, 1, 0.005, 1, 0},
         "Infect\x8Es : 1 / 200 (0,5 %)", "Pic : 1 particule, jour 0", "Dur\x8E" "e : 1 jour"},
        {"never started", {0, 1000, 0, 0.0, 0, 0},
         "Infect\x8Es : 0 / 1000 (0,0 %)", "Pic : aucune particule", "Dur\x8E" "e : 0 jour"},
        {"an empty population", {12, 0, 0, 0.0, 0, 0},
         "Infect\x8Es : population vide", "Pic : aucune particule", "Dur\x8E" "e : 12 jours"},
        {"everybody", {30000, 1000, 1000, 1.0, 1000, 29999},
         "Infect\x8Es : 1000 / 1000 (100,0 %)", "Pic : 1000 particules, jour 29999", "Dur\x8E" "e : 30000 jours"},
        // Tenths of a percent, halves away from zero, exactly.
        {"half a tenth", {5, 400, 1, 0.0025, 2, 3}, "Infect\x8Es : 1 / 400 (0,3 %)", "Pic : 2 particules, jour 3",
         "Dur\x8E" "e : 5 jours"},
        {"less than half a tenth", {5, 800, 1, 0.00125, 2, 3}, "Infect\x8Es : 1 / 800 (0,1 %)",
         "Pic : 2 particules, jour 3", "Dur\x8E" "e : 5 jours"},
        {"a whole tenth", {5, 1000, 125, 0.125, 2, 3}, "Infect\x8Es : 125 / 1000 (12,5 %)",
         "Pic : 2 particules, jour 3", "Dur\x8E" "e : 5 jours"},
        {"a third", {5, 600, 200, 1.0 / 3, 2, 3}, "Infect\x8Es : 200 / 600 (33,3 %)", "Pic : 2 particules, jour 3",
         "Dur\x8E" "e : 5 jours"},
        {"two thirds", {5, 600, 400, 2.0 / 3, 2, 3}, "Infect\x8Es : 400 / 600 (66,7 %)", "Pic : 2 particules, jour 3",
         "Dur\x8E" "e : 5 jours"},
        {"a damaged store", {5, 400, -1, -0.0025, 2, 3}, "Infect\x8Es : -1 / 400 (-0,3 %)",
         "Pic : 2 particules, jour 3", "Dur\x8E" "e : 5 jours"},
    };
    // SCOPED_TRACE attaches the row's name to any failure inside the loop, so a failing row can be
    // told apart from the others.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SummaryTexts texts = summaryTexts(c.summary);
        EXPECT_EQ(texts.infected, c.infected);
        EXPECT_EQ(texts.peak, c.peak);
        EXPECT_EQ(texts.duration, c.duration);
    }
    // summaryLine joins the three texts in order, with a separator byte padded by three spaces on
    // each side.
    EXPECT_EQ(summaryLine(cases[0].summary),
              "Infect\x8Es : 412 / 1000 (41,2 %)   \xA5   Pic : 87 particules, jour 112   \xA5   Dur\x8E" "e : 457 jours");
}

// From the store to the words: a population of 400 in which the first
// particle flew for two days and infected nobody.
TEST(SummaryTexts, AnEpidemicThatNeverTookHold)
{
    auto lab = std::make_unique<Laboratory>();
    // The slots from currentStart on hold one day each, so e + t is day t of this experiment.
    resetLaboratory(*lab, {2, 0, 1});
    ExperimentStore& s = lab->store;
    const int e = s.currentStart;
    const int particles[] = {1, 1, 0, 0};
    for (int t = 0; t < 4; ++t) {
        // Every day counts 380 + 20 = 400 uninfected individuals, so the population is 400 and
        // nobody is ever infected.
        s.uninfectedUnvaccinated[size_t(e + t)] = 380;
        s.uninfectedVaccinated[size_t(e + t)] = 20;
        // Particle counts 1, 1, 0, 0 give a peak of one particle, first reached on day 0.
        s.particles[size_t(e + t)] = uint16_t(particles[t]);
    }
    // The duration comes from the header's day count (3), not from the four slots filled.
    headerAt(s, e).dayCount() = 3;
    // The live slot is set to the last day filled.
    s.liveSlot = int16_t(e + 3);

    const std::optional<ExperimentSummary> summary = summarizeExperiment(s, e);
    ASSERT_TRUE(summary.has_value());
    const SummaryTexts texts = summaryTexts(*summary);
    EXPECT_EQ(texts.infected, "Infect\x8Es : 0 / 400 (0,0 %)");
    EXPECT_EQ(texts.peak, "Pic : 1 particule, jour 0");
    EXPECT_EQ(texts.duration, "Dur\x8E" "e : 3 jours");
    // No infections beyond an introduction of 0 is what marks the run as never started, and start
    // then holds the same text as notStartedText().
    EXPECT_TRUE(summary->notStarted());
    EXPECT_EQ(texts.start, notStartedText());

    // Five individuals infected at day 0 and nobody else: the header says
    // how it started, and the epidemic still never took hold; one more
    // infected and it did. Merged, it is an average, never marked.
    headerAt(s, e).introduction() = 5;
    // From day 1 on, 375 + 20 = 395 remain uninfected out of 400, so the 5 infected equal the 5
    // introduced and the run is still marked.
    for (int t = 1; t < 4; ++t) s.uninfectedUnvaccinated[size_t(e + t)] = 375;
    EXPECT_EQ(summarizeExperiment(s, e)->introduced, 5);
    EXPECT_TRUE(summarizeExperiment(s, e)->notStarted());
    // One fewer uninfected on the last day makes 6 infected, one more than introduced, so the mark
    // goes.
    s.uninfectedUnvaccinated[size_t(e + 3)] = 374;
    EXPECT_FALSE(summarizeExperiment(s, e)->notStarted());
    s.uninfectedUnvaccinated[size_t(e + 3)] = 375;
    // Restoring 5 infected but giving the header an averaged count of 2 still clears the mark,
    // since merged runs are averages.
    headerAt(s, e).averagedCount() = 2;
    EXPECT_FALSE(summarizeExperiment(s, e)->notStarted());
}

TEST(SummaryTexts, ARunThatNeverStartedSaysSoOnALineOfItsOwn)
{
    // Marked exactly when infected equals introduced and averagedCount is 0, as the rows show.
    struct Case {
        const char* what;
        int infected, introduced, averagedCount;
        bool marked;
    } cases[] = {
        {"one particle that met nobody", 0, 0, 0, true},
        {"one particle that infected one", 1, 0, 0, false},
        {"five infected and nobody else", 5, 5, 0, true},
        {"five infected and one more", 6, 5, 1, false},
        {"an average of runs that never started", 0, 0, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fixed summary of 9 days, population 400 and peak 1 on day 0; only the infected count
        // and its rate vary.
        ExperimentSummary summary{9, 400, c.infected, c.infected / 400.0, 1, 0};
        summary.introduced = c.introduced;
        summary.averagedCount = c.averagedCount;
        EXPECT_EQ(summary.notStarted(), c.marked);
        const SummaryTexts texts = summaryTexts(summary);
        // summaryLines puts each text on its own line; when the run is marked, start follows as a
        // fourth line, after the duration.
        const std::string lines = texts.infected + '\n' + texts.peak + '\n' + texts.duration;
        const std::string line = texts.infected + "   \xA5   " + texts.peak + "   \xA5   " + texts.duration;
        if (c.marked) {
            EXPECT_EQ(texts.start, "\x83pid\x8Emie non d\x8Emarr\x8E" "e");
            EXPECT_EQ(summaryLines(summary), lines + '\n' + texts.start);
            EXPECT_EQ(summaryLine(summary), line + "   \xA5   " + texts.start);
        } else {
            // An unmarked run has an empty start text and adds nothing to either joined form.
            EXPECT_EQ(texts.start, "");
            EXPECT_EQ(summaryLines(summary), lines);
            EXPECT_EQ(summaryLine(summary), line);
        }
    }
}

TEST(SummaryTexts, IntroductionsInWords)
{
    // Zero and negative introductions both fall back to a single particle; 1 takes the singular
    // and larger counts the plural.
    const std::pair<int, const char*> cases[] = {
        {0, "une particule"},
        {-3, "une particule"},
        {1, "1 individu infect\x8E"},
        {5, "5 individus infect\x8Es"},
        {1000, "1000 individus infect\x8Es"},
    };
    for (const auto& [introduction, words] : cases) EXPECT_EQ(introductionText(introduction), words) << introduction;
}
