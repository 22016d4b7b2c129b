/*
 * Drives generatePopulation through the test Bench and a ScriptedHost and checks what it leaves:
 * the number of individuals and vaccinated, the random draws taken, where figures stand and which
 * move, how still figures are trimmed against those below, and when an experiment header is reused
 * or a new one opened. A full store must leave everything as it was. The last two tests generate
 * from the same seeds with the Accelerated and Straightforward methods and demand identical
 * individuals, regions, series, random state and drawing hash.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>

#include "engine_fixture.h"
#include "model/population_generation.h"

using namespace zym;
using zym::testing::Bench;
using zym::testing::ScriptedHost;

namespace {

int countVaccinated(const Laboratory& lab)
{
    int n = 0;
    for (int i = 1; i <= lab.individualCount; ++i) n += lab.individualTable[size_t(i)].vaccinated;
    return n;
}

// Draws a generation consumes, found by replaying the sequence.
long drawsBetween(uint32_t seedState, uint32_t endState)
{
    // Steps a copy from seedState until its state equals endState; endState must lie ahead on that
    // sequence for the loop to end.
    RandomSource r(seedState);
    long n = 0;
    while (r.state() != endState) {
        r.next();
        ++n;
    }
    return n;
}

}  // namespace

TEST(Population, CoverageDecidesTheVaccinatedAndTheDraws)
{
    struct Case {
        int density, coverage;
        int vaccinated;
        long draws;  // 3 colour draws and 1 position draw each, plus the vaccination draws
    } cases[] = {
        {1, 0, 0, 4 * 200},                 // no vaccination draw at all
        {1, 20, 200, 4 * 200 + 199},        // every draw vaccinates; the last is forced
        {5, 7, 350, -1},                    // round(7/20 x 1000)
        {2, 1, 20, -1},
    };
    // The vaccinated count is coverage/20 of the population, rounded: density 2 and coverage 1
    // give 400/20 = 20, and the first day's uninfected split at the start slot must agree.
    for (const Case& c : cases) {
        Bench b(77, {int16_t(c.density), int16_t(c.coverage), 1});
        const uint32_t before = b.random.state();
        ScriptedHost host(*b.lab);
        generatePopulation(*b.lab, b.env, {int16_t(c.density), int16_t(c.coverage), 1}, host);
        EXPECT_EQ(b.lab->individualCount, 200 * c.density);
        EXPECT_EQ(countVaccinated(*b.lab), c.vaccinated) << c.coverage;
        EXPECT_EQ(b.store().uninfectedVaccinated[size_t(b.start())], c.vaccinated);
        EXPECT_EQ(b.store().uninfectedUnvaccinated[size_t(b.start())], 200 * c.density - c.vaccinated);
        if (c.draws >= 0) {
            EXPECT_EQ(drawsBetween(before, b.random.state()), c.draws) << c.coverage;
        }
        EXPECT_TRUE(host.settingsEnded && host.placed);
        // The host sees 4 population turns per unit of density, 20 at density 5.
        EXPECT_EQ(host.populationTurns, 4 * c.density);
    }
}

TEST(Population, PlacesFiguresByRowLaneAndHalf)
{
    for (int mobility : {1, 2, 3}) {
        Bench b(5, {1, 4, int16_t(mobility)});
        ScriptedHost host(*b.lab);
        generatePopulation(*b.lab, b.env, {1, 4, int16_t(mobility)}, host);
        const Rect& f = b.geometry.fieldRect;
        // w is half the field width less 10, the span of each half in which x may fall, measured
        // from 24.
        const int w = (f.right - f.left) / 2 - 10;
        // Half-width of the two mobile lanes; mobility 1 gives 0, so the strict test below never
        // holds and nobody moves, while mobility 3 gives 6, so a row 65 below the field top is
        // mobile and one at 66 is not.
        const double lane = mobility == 2 ? 3.0 : mobility == 3 ? 6.0 : 0.0;
        int mobile = 0, previousRow = -1;
        for (int i = 1; i <= 200; ++i) {
            const Individual& ind = b.lab->individualTable[size_t(i)];
            EXPECT_GE(ind.row, previousRow);
            previousRow = ind.row;
            EXPECT_EQ(ind.dx, i <= 100 ? 3.0 : -3.0);
            // Odd individuals stand in the right half, even ones in the left.
            if (i % 2) {
                EXPECT_GE(ind.x, 24 + w);
                EXPECT_LE(ind.x, 24 + 2 * w);
            } else {
                EXPECT_GE(ind.x, 24);
                EXPECT_LE(ind.x, 24 + w);
            }
            const bool inLane = std::abs(ind.row - f.top - 60) < lane || std::abs(f.bottom - ind.row - 100) < lane;
            EXPECT_EQ(ind.mobile, inLane);
            mobile += ind.mobile;
            EXPECT_TRUE(ind.needsRepaint);
            EXPECT_EQ(healthState(ind), HealthState::Susceptible);
            // The contact region is the whole outline grown by 2, whatever
            // the overlap removal took from the painted regions.
            Region contact = b.templates.outline;
            // The outline sits one row above the body's origin, at the same rounded x plus 6 that
            // the body uses.
            contact.offset(int(roundHalfAway(ind.x)) + 6, ind.row - 1);
            contact.inset(-2, -2);
            EXPECT_EQ(ind.contactRegion, contact);
            EXPECT_EQ(ind.contactRegion.bounds().top, ind.row + 2 - 2);
        }
        EXPECT_EQ(b.lab->individualTable[200].row, f.bottom - 41);
        if (mobility == 1) {
            EXPECT_EQ(mobile, 0);
        } else {
            EXPECT_GT(mobile, 0);
        }
    }
}

TEST(Population, StillFiguresLoseTheOutlinesOfTheFiguresBelow)
{
    Bench b(11, {1, 0, 2});
    ScriptedHost host(*b.lab);
    generatePopulation(*b.lab, b.env, {1, 0, 2}, host);
    const Rect& f = b.geometry.fieldRect;
    // k turns the 38-pixel band below a figure into a count of following individuals, at 200
    // individuals over the field height less 38: a field 438 high gives round(38/400 x 200) = 19.
    const int k = int(roundHalfAway(38.0 / (f.bottom - f.top - 38) * 200));
    int trimmed = 0;
    for (int i = 1; i <= 200; ++i) {
        const Individual& a = b.lab->individualTable[size_t(i)];
        Region whole = b.templates.body;
        whole.offset(int(roundHalfAway(a.x)) + 6, a.row);
        if (a.mobile) {
            EXPECT_EQ(a.bodyRegion, whole);  // mobile figures keep their full shape
            continue;
        }
        // Counts still figures whose body differs from the untrimmed template, so the test fails
        // if no trimming happened at all.
        trimmed += !(a.bodyRegion == whole);
        for (int j = i + 1; j <= std::min(200, i + k); ++j) {
            const Individual& below = b.lab->individualTable[size_t(j)];
            if (below.mobile) continue;
            // Every pixel of a lower still figure's outline must be absent from both the body and
            // the outline of the upper one.
            below.outlineRegion.forEachSpan([&](int v, Region::Span s) {
                for (int h = s.left; h < s.right; ++h) {
                    ASSERT_FALSE(a.bodyRegion.contains({h, v})) << i << " over " << j;
                    ASSERT_FALSE(a.outlineRegion.contains({h, v})) << i << " over " << j;
                }
            });
        }
    }
    EXPECT_GT(trimmed, 0);
}

TEST(Population, ReusesAnUnrunExperimentAndOpensTheNextAfterARun)
{
    Bench b(3, {1, 0, 1});
    ScriptedHost host(*b.lab);
    generatePopulation(*b.lab, b.env, {1, 0, 1}, host);
    // With no run in between, the second generation overwrites the same experiment: the count
    // stays 1, the start stays 11 and the host is told of no new experiment.
    generatePopulation(*b.lab, b.env, {2, 0, 1}, host);
    EXPECT_EQ(b.store().experimentCount, 1);
    EXPECT_EQ(b.start(), 11);
    EXPECT_EQ(b.lab->individualCount, 400);
    EXPECT_EQ(host.openedNumber, 0);
    EXPECT_TRUE(b.lab->laboratoryModified);
    EXPECT_FALSE(b.lab->populationDiscarded);

    runEpidemic(*b.lab, b.env, {2, 0, 1}, host);
    const int firstDays = b.dayCount();
    ASSERT_GT(firstDays, 0);
    generatePopulation(*b.lab, b.env, {3, 2, 1}, host);
    const ExperimentStore& s = b.store();
    EXPECT_EQ(s.experimentCount, 2);
    // The next header follows the first experiment's days: 30 days would put the new start at 11 +
    // 30 + 11 = 52, with liveSlot there since no day is recorded yet.
    EXPECT_EQ(b.start(), 11 + firstDays + 11);
    EXPECT_EQ(s.liveSlot, b.start());
    EXPECT_EQ(host.openedNumber, 2);
    // The new header holds experiment number 2 at start - 4, density 3 at start - 3, a zero day
    // count at start - 1 and the same 100 at start - 10 as the first header.
    EXPECT_EQ(s.uninfectedVaccinated[size_t(b.start() - 4)], 2);
    EXPECT_EQ(s.particles[size_t(b.start() - 10)], 100);
    EXPECT_EQ(s.particles[size_t(b.start() - 1)], 0);
    EXPECT_EQ(s.uninfectedVaccinated[size_t(b.start() - 3)], 3);
}

TEST(Population, FullStoreLeavesEverythingAsItWas)
{
    // Fifteen experiments, or no room for a header and a day near the last slot.
    for (bool nearEnd : {false, true}) {
        Bench b(21, {1, 0, 1});
        ScriptedHost host(*b.lab);
        generatePopulation(*b.lab, b.env, {1, 0, 1}, host);
        ExperimentStore& s = b.store();
        // Each branch gives the current experiment recorded days, with the header's day count at
        // slot 10 equal to liveSlot - 11 (9 when liveSlot is 20), so generation must open a new
        // experiment and find no room.
        if (nearEnd) {
            s.liveSlot = int16_t(ExperimentStore::kLastSlot - 11);
            s.particles[10] = uint16_t(s.liveSlot - 11);
        } else {
            s.experimentCount = 15;
            s.liveSlot = 20;
            s.particles[10] = 9;
        }
        const auto before = std::make_unique<ExperimentStore>(s);
        const Individual first = b.lab->individualTable[1];
        ScriptedHost second(*b.lab);
        generatePopulation(*b.lab, b.env, {5, 10, 3}, second);
        EXPECT_TRUE(second.settingsEnded);
        // Settings still end, but nothing is placed: the first population of 200 and its regions
        // remain.
        EXPECT_FALSE(second.placed);
        EXPECT_EQ(b.lab->individualCount, 200);
        EXPECT_EQ(b.lab->individualTable[1].bodyRegion, first.bodyRegion);
        EXPECT_EQ(s.experimentCount, before->experimentCount);
        EXPECT_EQ(s.liveSlot, before->liveSlot);
        EXPECT_EQ(s.particles, before->particles);
        EXPECT_EQ(s.uninfectedVaccinated, before->uninfectedVaccinated);
    }
}

namespace {

// Every pixel of a region, row by row, as spans.
std::vector<std::tuple<int, int, int>> pixelsOf(const Region& r)
{
    std::vector<std::tuple<int, int, int>> spans;
    // Spans are taken in forEachSpan's order, so two lists match only if the regions yield
    // identical spans in the same order.
    r.forEachSpan([&](int v, Region::Span s) { spans.emplace_back(v, s.left, s.right); });
    return spans;
}

// Everything a generation leaves behind that a faulty method could change.
struct Generated {
    std::vector<std::tuple<int, double, double, RgbColour, int, int, int, int, int>> individuals;
    // Three regions per individual slot (body, outline, contact), with their spans at the same
    // positions in pixels.
    std::vector<Region> regions;
    std::vector<std::vector<std::tuple<int, int, int>>> pixels;
    std::vector<uint16_t> series;
    uint32_t randomState = 0;
    uint64_t drawing = 0;
    bool operator==(const Generated&) const = default;
};

// Generates each population of `runs` in turn in one laboratory (a short run
// between them opens a new experiment) and records the last one.
Generated generateWith(GenerationMethod method, uint32_t seed, const std::vector<PopulationSettings>& runs,
                       const FigureTemplates* templates = nullptr)
{
    Bench b(seed, runs.front());
    const Environment env{b.geometry, templates ? *templates : b.templates, b.random};
    ScriptedHost host(*b.lab);
    for (size_t k = 0; k < runs.size(); ++k) {
        generatePopulationWith(*b.lab, env, runs[k], host, method);
        // After every second generation a run starts and stops on day 3, so the next generation
        // opens a new experiment instead of reusing this one.
        if (k % 2 == 1) {
            host.onDayTurn = [&](int day) {
                if (day == 3) b.lab->runControl.requestStop();
            };
            runEpidemic(*b.lab, env, runs[k], host);
        }
    }
    Generated g;
    const Laboratory& lab = *b.lab;
    // Every slot up to kMaxIndividuals is recorded, not only individualCount, so what a larger
    // earlier population left behind must match too.
    for (int i = 1; i <= Laboratory::kMaxIndividuals; ++i) {
        const Individual& ind = lab.individualTable[size_t(i)];
        g.individuals.emplace_back(ind.row, ind.x, ind.dx, ind.skinColour,
                                   ind.vaccinated, ind.mobile, ind.needsRepaint, ind.infected, ind.latencyLeft);
        for (const Region* r : {&ind.bodyRegion, &ind.outlineRegion, &ind.contactRegion}) {
            g.regions.push_back(*r);
            g.pixels.push_back(pixelsOf(*r));
        }
    }
    const ExperimentStore& s = lab.store;
    for (int slot = 0; slot <= s.liveSlot; ++slot)
        g.series.insert(g.series.end(), {s.particles[size_t(slot)], s.uninfectedUnvaccinated[size_t(slot)],
                                         s.uninfectedVaccinated[size_t(slot)]});
    g.series.push_back(uint16_t(lab.individualCount));
    g.randomState = b.random.state();
    g.drawing = host.hash;
    return g;
}

}  // namespace

TEST(Population, AcceleratedGenerationGivesTheStraightforwardFiguresExactly)
{
    // Single generations over every density and mobility, and sequences in
    // one laboratory: a larger population replaced by a smaller one, again
    // without a run in between, and after a run.
    const std::vector<std::vector<PopulationSettings>> cases = {
        {{5, 0, 3}}, {{5, 10, 1}}, {{4, 20, 2}}, {{3, 3, 3}}, {{2, 0, 2}}, {{1, 7, 1}}, {{0, 0, 3}},
        {{5, 0, 2}, {2, 4, 3}}, {{5, 0, 1}, {5, 0, 3}, {1, 0, 2}}, {{3, 0, 3}, {4, 9, 1}, {5, 1, 3}, {2, 0, 1}},
    };
    // Density 0 gives an empty population; the multi-run cases replace a population with and
    // without a run in between.
    for (const auto& runs : cases)
        for (uint32_t seed : {1u, 3u, 99u, 31337u, 2147483646u}) {
            const Generated fast = generateWith(GenerationMethod::Accelerated, seed, runs);
            const Generated plain = generateWith(GenerationMethod::Straightforward, seed, runs);
            // Pixels are compared first so a shape mismatch fails with the narrowest message; the
            // full comparison then covers everything else.
            ASSERT_EQ(fast.pixels, plain.pixels) << "density " << runs.back().density << " seed " << seed;
            ASSERT_EQ(fast, plain) << "density " << runs.back().density << " seed " << seed;
        }
}

TEST(Population, FiguresWiderThanTheRowMasksAreStillTrimmedExactly)
{
    // Shapes the 64-pixel masks cannot hold, and small ones with holes and
    // notches, offset from the usual origin.
    const FigureTemplates shapes[] = {
        {Region::fromRect({3, -40, 39, 40}), Region::fromRect({3, -41, 42, 41})},
        {Region::fromPolygon({{0, 0}, {3, 0}, {3, 20}, {9, 20}, {9, 0}, {12, 0}, {12, 30}, {0, 30}}),
         Region::fromPolygon({{-1, -1}, {13, -1}, {13, 31}, {-1, 31}})},
        {Region::fromRect({30, 50, 39, 60}), Region::fromPolygon({{40, 0}, {70, 44}, {10, 44}})},
    };
    for (const FigureTemplates& t : shapes)
        for (uint32_t seed : {5u, 6u}) {
            // The second generation, at mobility 3, replaces the first with no run between, and a
            // short run follows it before the state is recorded.
            const std::vector<PopulationSettings> runs{{5, 0, 1}, {5, 0, 3}};
            ASSERT_EQ(generateWith(GenerationMethod::Accelerated, seed, runs, &t),
                      generateWith(GenerationMethod::Straightforward, seed, runs, &t));
        }
}
