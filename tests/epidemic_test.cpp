#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "engine_fixture.h"
#include "model/experiment_store.h"
#include "model/run_rules.h"
#include "model/straightforward_sweep.h"

using namespace zym;
using zym::testing::Bench;
using zym::testing::ScriptedHost;

namespace {

// Everything a run leaves behind that a faulty sweep could change.
struct Outcome {
    std::vector<uint16_t> series;
    std::vector<int> individuals;
    uint32_t randomState = 0;
    uint64_t drawing = 0;
    bool operator==(const Outcome&) const = default;
};

Outcome outcomeOf(Bench& b, const ScriptedHost& host)
{
    Outcome o;
    const ExperimentStore& s = b.store();
    for (int slot = 0; slot <= s.liveSlot; ++slot) {
        o.series.push_back(s.particles[size_t(slot)]);
        o.series.push_back(s.uninfectedUnvaccinated[size_t(slot)]);
        o.series.push_back(s.uninfectedVaccinated[size_t(slot)]);
    }
    for (int i = 1; i <= b.lab->individualCount; ++i) {
        const Individual& ind = b.lab->individualTable[size_t(i)];
        o.individuals.insert(o.individuals.end(), {ind.infected, ind.latencyLeft, ind.contagiousLeft, ind.emissionBudget,
                                                   ind.needsRepaint, int(ind.x * 8), ind.contactRegion.bounds().left});
    }
    o.randomState = b.random.state();
    o.drawing = host.hash;
    return o;
}

// Generates a population and runs one epidemic with the given sweep.
Outcome runOnce(uint32_t seed, int agent, PopulationSettings settings, SweepMethod method, int stopAfterDay = 0,
                bool hideFromDay3 = false)
{
    Bench b(seed, settings);
    b.lab->currentAgent = agent;
    ScriptedHost host(*b.lab);
    generatePopulation(*b.lab, b.env, settings, host);
    host.clearsRepaint = true;
    host.onDayTurn = [&](int day) {
        if (stopAfterDay && day == stopAfterDay) b.lab->runControl.requestStop();
        if (hideFromDay3 && day == 3) b.lab->runControl.toggleHideParticles();
    };
    runEpidemicWith(*b.lab, b.env, settings, host, method);
    return outcomeOf(b, host);
}

}  // namespace

TEST(Epidemic, SurvivalThresholds)
{
    const std::pair<int, int> cases[] = {{2, 871}, {5, 956}, {8, 974}, {10, 979}, {25, 992}, {100, 998},
                                         {1, 0},   {0, 0},   {-4, 0}};
    for (auto [x, t] : cases) EXPECT_EQ(survivalThreshold(x), t) << x;
}

// A moved particle leaves the run when its 6 x 6 bounds miss the field: the
// rectangle's own test says what the region says, around every edge; a
// field of another shape (or none) is left to the region.
TEST(Epidemic, AParticleMeetsARectangularFieldWhereItsRegionSays)
{
    const Rect rects[] = {{114, 16, 638, 848}, {0, 0, 1, 1}, {-20, -30, 7, 9}};
    for (const Rect& r : rects) {
        const Region field = Region::fromRect(r);
        const ParticleField fast = ParticleField::of(field);
        ASSERT_TRUE(fast.rectangle);
        for (int top : {r.top - 7, r.top - 6, r.top - 5, r.top - 4, r.top, r.top + 1, r.bottom - 2, r.bottom - 1,
                        r.bottom, r.bottom + 1, INT_MIN / 2, INT_MAX / 2})
            for (int left : {r.left - 6, r.left - 5, r.left, r.right - 1, r.right, r.right + 3})
                EXPECT_EQ(fast.meets(top, left), field.intersects(Rect{top, left, top + 6, left + 6}))
                    << r.top << ' ' << r.left << ' ' << top << ' ' << left;
    }
    Region notched = Region::fromRect({0, 0, 20, 20});
    notched.subtract(Region::fromRect({0, 0, 10, 10}));
    EXPECT_FALSE(ParticleField::of(notched).rectangle);
    EXPECT_FALSE(ParticleField::of(Region()).rectangle);
}

TEST(Epidemic, AcceleratedSweepsGiveTheStraightforwardDaysExactly)
{
    // Agents, densities, coverages and mobilities, each on several seeds;
    // heavy populations are cut short to keep the straightforward loops quick.
    struct Case {
        int agent;
        PopulationSettings settings;
        int stopAfter;
    } cases[] = {
        {1, {5, 0, 3}, 80}, {1, {5, 10, 2}, 60}, {2, {3, 4, 1}, 0}, {3, {2, 0, 3}, 0},
        {4, {1, 20, 2}, 0}, {1, {1, 0, 1}, 0},   {2, {5, 20, 3}, 40}, {1, {0, 0, 1}, 0},
        // Started from infected individuals instead of one particle: a few,
        // many on a moving population, more than are unvaccinated, none
        // left to infect, and a latency longer than the unchanged-count rule.
        {1, {5, 0, 3, 10}, 60}, {1, {3, 10, 2, 1}, 0}, {2, {2, 19, 3, 20}, 0}, {3, {1, 20, 1, 5}, 0},
        {4, {1, 16, 2, 5}, 0},  {3, {2, 4, 1, 1}, 0},
    };
    for (const Case& c : cases)
        for (uint32_t seed : {1u, 2u, 17u, 4242u}) {
            const Outcome fast = runOnce(seed, c.agent, c.settings, SweepMethod::Accelerated, c.stopAfter);
            const Outcome plain = runOnce(seed, c.agent, c.settings, SweepMethod::Straightforward, c.stopAfter);
            ASSERT_EQ(fast, plain) << "agent " << c.agent << " density " << c.settings.density << " introduction "
                                   << c.settings.introduction << " seed " << seed;
        }
}

TEST(Epidemic, AcceleratedSweepsMatchWithOtherFigureShapes)
{
    // Contact regions too wide for the still-figure masks, and a notched
    // shape, on full and moving populations.
    const FigureTemplates shapes[] = {
        {Region::fromRect({3, -40, 39, 40}), Region::fromRect({3, -41, 42, 41})},
        {Region::fromPolygon({{0, 0}, {3, 0}, {3, 20}, {9, 20}, {9, 0}, {12, 0}, {12, 30}, {0, 30}}),
         Region::fromPolygon({{-1, 9}, {5, 9}, {5, 25}, {7, 25}, {7, 9}, {13, 9}, {13, 31}, {-1, 31}})},
    };
    for (const FigureTemplates& t : shapes)
        for (PopulationSettings settings : {PopulationSettings{5, 0, 3}, PopulationSettings{3, 4, 1}})
            for (uint32_t seed : {3u, 8u}) {
                Outcome outcomes[2];
                for (SweepMethod method : {SweepMethod::Accelerated, SweepMethod::Straightforward}) {
                    Bench b(seed, settings);
                    const Environment env{b.geometry, t, b.random};
                    ScriptedHost host(*b.lab);
                    generatePopulation(*b.lab, env, settings, host);
                    host.clearsRepaint = true;
                    host.onDayTurn = [&](int day) {
                        if (day == 40) b.lab->runControl.requestStop();
                    };
                    runEpidemicWith(*b.lab, env, settings, host, method);
                    outcomes[method == SweepMethod::Straightforward] = outcomeOf(b, host);
                }
                ASSERT_GT(outcomes[0].series.size(), size_t(3 * 11 + 3 * 10));
                ASSERT_EQ(outcomes[0], outcomes[1]) << "density " << settings.density << " seed " << seed;
            }
}

// The straightforward sweep, checking after every touch what the sweeps
// rely on: a touch absorbs its particle (the last one takes its slot) when
// it infects, and changes no slot otherwise.
class TouchCheckingSweep final : public ContactSweep {
public:
    explicit TouchCheckingSweep(RunRules& rules) : rules_(rules), plain_(rules) {}
    int infecting = 0, notInfecting = 0;

    void moveParticles(int limit) override { plain_.moveParticles(limit); }
    void touchParticles(int i) override
    {
        const Laboratory& lab = rules_.laboratory();
        const Region& contact = lab.individualTable[size_t(i)].contactRegion;
        for (int j = 1; j <= rules_.particleCount(); ++j) {
            if (!contact.contains(RunRules::centreOf(lab.particleTable[size_t(j)]))) continue;
            const bool wasInfected = lab.individualTable[size_t(i)].infected;
            const int count = rules_.particleCount();
            const Particle touched = lab.particleTable[size_t(j)], last = lab.particleTable[size_t(count)];
            rules_.touchIndividual(i, j);
            const Particle& now = lab.particleTable[size_t(j)];
            if (!wasInfected && lab.individualTable[size_t(i)].infected) {
                ++infecting;
                ASSERT_EQ(rules_.particleCount(), count - 1);
                if (j < count) {
                    ASSERT_TRUE(now.x == last.x && now.y == last.y && now.distance == last.distance);
                }
            } else {
                ++notInfecting;
                ASSERT_EQ(rules_.particleCount(), count) << "a touch that did not infect absorbed particle " << j;
                ASSERT_TRUE(now.x == touched.x && now.y == touched.y && now.distance == touched.distance);
            }
        }
    }

private:
    RunRules& rules_;
    StraightforwardSweep plain_;
};

TEST(Epidemic, OnlyATouchThatInfectsAbsorbsItsParticle)
{
    // variole on a vaccinated population survives most touches; grippe
    // infects some and then touches infected figures.
    const std::pair<int, PopulationSettings> cases[] = {{2, {2, 20, 2}}, {1, {2, 0, 3}}};
    for (auto [agent, settings] : cases) {
        Bench b(6, settings);
        b.lab->currentAgent = agent;
        ScriptedHost host(*b.lab);
        generatePopulation(*b.lab, b.env, settings, host);
        host.onDayTurn = [&](int day) {
            if (day == 60) b.lab->runControl.requestStop();
        };
        RunRules rules(*b.lab, b.env, host);
        TouchCheckingSweep sweep(rules);
        rules.run(settings, sweep);
        EXPECT_GT(sweep.notInfecting, 0) << agent;
        if (agent == 1) {
            EXPECT_GT(sweep.infecting, 0);
        }
    }
}

TEST(Epidemic, HidingParticlesDrawsLessButComputesTheSameDays)
{
    const Outcome shown = runOnce(9, 1, {3, 0, 3}, SweepMethod::Accelerated);
    const Outcome hidden = runOnce(9, 1, {3, 0, 3}, SweepMethod::Accelerated, 0, true);
    EXPECT_EQ(shown.series, hidden.series);
    EXPECT_EQ(shown.randomState, hidden.randomState);
    EXPECT_NE(shown.drawing, hidden.drawing);
}

TEST(Epidemic, WithNobodyTheFirstParticleStaysAndTheRunEndsAfterDay50)
{
    Bench b(12, {0, 0, 1});
    ScriptedHost host(*b.lab);
    generatePopulation(*b.lab, b.env, {0, 0, 1}, host);
    runEpidemic(*b.lab, b.env, {0, 0, 1}, host);
    EXPECT_EQ(b.dayCount(), 50);
    EXPECT_EQ(b.lab->particleCount(), 1);
    EXPECT_FALSE(b.lab->runActive);
    EXPECT_EQ(b.store().liveSlot, b.start() + 50);
}

TEST(Epidemic, AParticleLeavingTheFieldEndsAQuietRunAfterDay1)
{
    Bench b(1, {1, 0, 1});
    ScriptedHost host(*b.lab);
    generatePopulation(*b.lab, b.env, {1, 0, 1}, host);
    // Find a point of the sequence where the first particle lands in the
    // lowest pixels of the field, below the particle area.
    const Rect& f = b.geometry.fieldRect;
    RandomSource probe(b.random.state());
    for (;;) {
        const uint32_t state = probe.state();
        RandomSource trial(state);
        randomInt(trial, f.left + 5, f.right - 5);
        if (randomInt(trial, f.top + 5, f.bottom - 5) >= f.bottom - 6) {
            b.random.setSeed(state);
            break;
        }
        probe.next();
    }
    runEpidemic(*b.lab, b.env, {1, 0, 1}, host);
    EXPECT_EQ(b.dayCount(), 1);
    EXPECT_EQ(b.lab->particleCount(), 0);
    EXPECT_EQ(b.lab->activeInfections, 0);
}

TEST(Epidemic, EachAgentPaysItsWholeBudgetOverTheContagiousDays)
{
    // grippe pays 40 quarters over 15 days (10 particles), SIDA 8 over 90
    // (2 particles), rage 27 over 45 (6 or 7 particles). Long-lived
    // particles keep the slow agents' runs going; SIDA's latency of 120 days
    // is shortened so its contagious days fit in one run.
    struct Case {
        int agent;
        int density;
        int16_t propagation;  // 0: the agent's own
        int16_t contagiousStart;  // -1: the agent's own
        std::vector<int> budgetsLeft;
    } cases[] = {{1, 5, 0, -1, {0}}, {4, 2, 600, 0, {0}}, {3, 1, 400, -1, {3, -1}}};
    for (const Case& c : cases) {
        const PopulationSettings settings{int16_t(c.density), 0, 1};
        // The first seed whose outbreak takes off and runs its course for some.
        for (uint32_t seed = 1;; ++seed) {
            ASSERT_LT(seed, 40u) << "no outbreak for agent " << c.agent;
            Bench b(seed, settings);
            b.lab->currentAgent = c.agent;
            if (c.propagation) b.lab->selectedAgent().propagation = c.propagation;
            if (c.contagiousStart >= 0) b.lab->selectedAgent().contagiousStart = c.contagiousStart;
            ScriptedHost host(*b.lab);
            generatePopulation(*b.lab, b.env, settings, host);
            runEpidemic(*b.lab, b.env, settings, host);
            int removed = 0, paidQuarters = 0, busiest = 0;
            for (int i = 1; i <= b.lab->individualCount; ++i) {
                const Individual& ind = b.lab->individualTable[size_t(i)];
                if (!ind.infected) continue;
                paidQuarters += b.lab->selectedAgent().transmissibility - ind.emissionBudget;
                if (healthState(ind) != HealthState::Removed) continue;
                ++removed;
                EXPECT_NE(std::find(c.budgetsLeft.begin(), c.budgetsLeft.end(), ind.emissionBudget),
                          c.budgetsLeft.end())
                    << "agent " << c.agent << " individual " << i << " budget " << ind.emissionBudget;
            }
            if (removed < 5) continue;
            for (int t = 0; t <= b.dayCount(); ++t)
                busiest = std::max<int>(busiest, b.store().particles[size_t(b.start() + t)]);
            // Below the 1000-particle cap every payment is a particle (the
            // first particle is the run's own).
            ASSERT_LT(busiest, 1000);
            EXPECT_EQ(host.emissions - 1, paidQuarters / 4) << c.agent;
            break;
        }
    }
}

TEST(Epidemic, SidaRunEndsBeforeAnyoneBecomesContagious)
{
    Bench b(8, {5, 0, 1});
    b.lab->currentAgent = 4;
    ScriptedHost host(*b.lab);
    generatePopulation(*b.lab, b.env, {5, 0, 1}, host);
    runEpidemic(*b.lab, b.env, {5, 0, 1}, host);
    const int days = b.dayCount();
    EXPECT_LT(days, 121);
    EXPECT_EQ(b.lab->particleCount(), 0);
    // The count fell to 0 on some day d and stayed there until day d + 49.
    int lastNonZero = 0;
    for (int t = 0; t <= days; ++t)
        if (b.store().particles[size_t(b.start() + t)]) lastNonZero = t;
    EXPECT_EQ(days, lastNonZero + 50);
    for (int i = 1; i <= 1000; ++i) EXPECT_NE(healthState(b.lab->individualTable[size_t(i)]), HealthState::Contagious);
}

namespace {

// The individuals a laboratory holds infected.
std::vector<int> infectedIndividuals(const Laboratory& lab)
{
    std::vector<int> infected;
    for (int i = 1; i <= lab.individualCount; ++i)
        if (lab.individualTable[size_t(i)].infected) infected.push_back(i);
    return infected;
}

}  // namespace

TEST(Epidemic, InfectedIndividualsIntroduceTheEpidemicCountedFromDayOne)
{
    // "rage" stays latent for 45 days: until then nobody but the individuals
    // infected at day 0 can be infected.
    struct Case {
        const char* what;
        PopulationSettings settings;
        int infected;  // at day 0
        bool choice;   // fewer than the unvaccinated: chosen among them
    } cases[] = {
        {"one", {2, 0, 1, 1}, 1, true},
        {"five in a moving, partly vaccinated population", {3, 10, 3, 5}, 5, true},
        {"ten", {5, 0, 2, 10}, 10, true},
        {"more than the 10 unvaccinated", {1, 19, 1, 20}, 10, false},
        {"nobody unvaccinated", {1, 20, 1, 5}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> chosen[2];
        for (uint32_t seed : {5u, 6u}) {
            Bench b(seed, c.settings);
            b.lab->currentAgent = 3;
            ScriptedHost host(*b.lab);
            generatePopulation(*b.lab, b.env, c.settings, host);
            host.onDayTurn = [&](int day) {
                if (day == 3) b.lab->runControl.requestStop();
            };
            const ExperimentStore& s = b.store();
            const int e = b.start();
            const int unvaccinated = s.uninfectedUnvaccinated[size_t(e)], vaccinated = s.uninfectedVaccinated[size_t(e)];
            runEpidemic(*b.lab, b.env, c.settings, host);

            EXPECT_EQ(currentHeader(s).introduction(), c.settings.introduction);
            EXPECT_EQ(b.lab->introducedInfections, c.infected);
            // Day 0 is the whole population; the infected leave the
            // unvaccinated count from day 1 on. Nothing is emitted yet.
            EXPECT_EQ(s.uninfectedUnvaccinated[size_t(e)], unvaccinated);
            EXPECT_EQ(unvaccinated + vaccinated, b.lab->individualCount);
            // With nobody infected the run ends after its first day.
            EXPECT_EQ(b.dayCount(), c.infected ? 3 : 1);
            for (int t = 1; t <= b.dayCount(); ++t) {
                EXPECT_EQ(s.uninfectedUnvaccinated[size_t(e + t)], unvaccinated - c.infected) << "day " << t;
                EXPECT_EQ(s.uninfectedVaccinated[size_t(e + t)], vaccinated) << "day " << t;
                EXPECT_EQ(s.particles[size_t(e + t)], 0) << "day " << t;
            }
            chosen[seed - 5] = infectedIndividuals(*b.lab);
            ASSERT_EQ(int(chosen[seed - 5].size()), c.infected);
            for (int i : chosen[seed - 5]) {
                const Individual& ind = b.lab->individualTable[size_t(i)];
                EXPECT_FALSE(ind.vaccinated) << i;
                EXPECT_EQ(healthState(ind), HealthState::Latent) << i;
                EXPECT_EQ(ind.latencyLeft, 45 - 3) << i;
                EXPECT_EQ(ind.emissionBudget, 27) << i;
            }
        }
        // Chosen at random: another seed, others.
        if (c.choice) {
            EXPECT_NE(chosen[0], chosen[1]);
        }
    }
}

TEST(Epidemic, ARunStartedFromInfectedIndividualsWaitsOutTheirLatency)
{
    // With one particle, "SIDA" ends its run when the count has stood still
    // for 50 days, long before its 120 days of latency are over. Started
    // from infected individuals, the run goes on until they, and whoever
    // they infect, are done; and they pay their whole budget.
    const struct {
        int agent;
        PopulationSettings settings;
    } cases[] = {{4, {2, 0, 1, 1}}, {4, {1, 10, 3, 5}}, {3, {2, 0, 2, 1}}};
    for (const auto& c : cases)
        for (uint32_t seed : {1u, 2u, 3u}) {
            Bench b(seed, c.settings);
            b.lab->currentAgent = c.agent;
            ScriptedHost host(*b.lab);
            generatePopulation(*b.lab, b.env, c.settings, host);
            runEpidemic(*b.lab, b.env, c.settings, host);
            const InfectiousAgent& a = b.lab->selectedAgent();
            EXPECT_GE(b.dayCount(), a.contagiousStart + a.contagiousLength) << "agent " << c.agent << " seed " << seed;
            EXPECT_GT(host.emissions, 0) << "agent " << c.agent << " seed " << seed;
            for (int i : infectedIndividuals(*b.lab)) {
                const Individual& ind = b.lab->individualTable[size_t(i)];
                EXPECT_EQ(healthState(ind), HealthState::Removed) << "agent " << c.agent << " seed " << seed;
                EXPECT_LT(ind.emissionBudget, 4) << "agent " << c.agent << " seed " << seed;
            }
        }
}

TEST(Epidemic, PausingResumingAndStopping)
{
    // A seed whose run lasts long enough to pause and stop in it.
    const PopulationSettings settings{3, 4, 2};
    uint32_t seed = 1;
    Outcome reference;
    for (;; ++seed) {
        reference = runOnce(seed, 1, settings, SweepMethod::Accelerated);
        if (reference.series.size() > size_t(3 * (11 + 30))) break;
    }

    // Pause on day 5 for 7 turns: the same days.
    {
        Bench b(seed, settings);
        ScriptedHost host(*b.lab);
        generatePopulation(*b.lab, b.env, settings, host);
        host.onDayTurn = [&](int day) {
            if (day == 5) b.lab->runControl.togglePause();
        };
        host.onPauseTurn = [&](int turn) {
            if (turn == 7) b.lab->runControl.togglePause();
        };
        runEpidemic(*b.lab, b.env, settings, host);
        EXPECT_EQ(host.pauseTurns, 7);
        EXPECT_EQ(outcomeOf(b, host).series, reference.series);
    }
    // A stop request ends the run after the current day, also while paused.
    for (bool whilePaused : {false, true}) {
        Bench b(seed, settings);
        ScriptedHost host(*b.lab);
        generatePopulation(*b.lab, b.env, settings, host);
        host.onDayTurn = [&](int day) {
            if (day == 4) {
                if (whilePaused) b.lab->runControl.togglePause();
                else b.lab->runControl.requestStop();
            }
        };
        host.onPauseTurn = [&](int turn) {
            if (turn == 3) b.lab->runControl.requestStop();
        };
        runEpidemic(*b.lab, b.env, settings, host);
        EXPECT_EQ(b.dayCount(), 4);
        EXPECT_FALSE(b.lab->runControl.paused());
        EXPECT_FALSE(b.lab->runActive);
        EXPECT_EQ(host.pauseTurns, whilePaused ? 3 : 0);
    }
}

TEST(Epidemic, ASecondRunAppendsToTheSameExperiment)
{
    Bench b(23, {1, 0, 1});
    ScriptedHost host(*b.lab);
    generatePopulation(*b.lab, b.env, {1, 0, 1}, host);
    runEpidemic(*b.lab, b.env, {1, 0, 1}, host);
    const int first = b.dayCount();
    const int infectedAfterFirst = 200 - b.store().uninfectedUnvaccinated[size_t(b.store().liveSlot)];
    runEpidemic(*b.lab, b.env, {1, 0, 1}, host);
    EXPECT_EQ(b.start(), 11);
    EXPECT_EQ(b.store().experimentCount, 1);
    EXPECT_GT(b.dayCount(), first);
    EXPECT_EQ(b.store().liveSlot, b.start() + b.dayCount());
    EXPECT_GE(200 - b.store().uninfectedUnvaccinated[size_t(b.store().liveSlot)], infectedAfterFirst);
}

// The day's contagious count, kept up as individuals start and end their
// contagious periods, is what counting them finds at the end of every day:
// through both sweeps, drawing or not, and on a second run that starts
// while some of the first run's individuals are still contagious.
TEST(Epidemic, TheContagiousCountIsWhatCountingFinds)
{
    struct Case {
        int agent;
        PopulationSettings settings;
        int16_t contagiousStart;  // -1: the agent's own
        int firstRunDays;         // the first run is stopped after these days
    } cases[] = {
        {1, {5, 0, 3, 1}, -1, 12}, {1, {3, 6, 2, 5}, -1, 8}, {2, {4, 10, 1, 2}, -1, 20},
        {3, {2, 0, 3, 10}, 2, 10}, {4, {1, 0, 2, 10}, 0, 30}, {1, {1, 18, 1, 5}, -1, 3},
    };
    for (const Case& c : cases)
        for (const SweepMethod method : {SweepMethod::Accelerated, SweepMethod::Straightforward})
            for (const bool drawing : {true, false}) {
                SCOPED_TRACE("agent " + std::to_string(c.agent) + " density " + std::to_string(c.settings.density) +
                             (method == SweepMethod::Accelerated ? " accelerated" : " straightforward") +
                             (drawing ? " drawn" : " not drawn"));
                Bench b(5, c.settings);
                b.lab->currentAgent = c.agent;
                if (c.contagiousStart >= 0) b.lab->selectedAgent().contagiousStart = c.contagiousStart;
                ScriptedHost host(*b.lab);
                host.drawing = drawing;
                generatePopulation(*b.lab, b.env, c.settings, host);
                int stopAfter = c.firstRunDays, contagiousDays = 0, firstWrongDay = 0;
                host.onDayTurn = [&](int day) {
                    const Laboratory& l = *b.lab;
                    int counted = 0;
                    for (int i = 1; i <= l.individualCount; ++i) counted += l.individualTable[size_t(i)].contagiousLeft > 0;
                    const std::vector<uint16_t>* recorded = contagiousAt(l.store, l.store.experimentCount);
                    if (!firstWrongDay && (!recorded || recorded->back() != counted)) firstWrongDay = b.dayCount();
                    contagiousDays += counted > 0;
                    if (day == stopAfter) b.lab->runControl.requestStop();
                };
                runEpidemicWith(*b.lab, b.env, c.settings, host, method);
                EXPECT_GT(contagiousAt(b.store(), 1)->back(), 0) << "the second run starts with contagious individuals";
                host.days = 0;
                stopAfter = 150;
                runEpidemicWith(*b.lab, b.env, c.settings, host, method);
                EXPECT_EQ(firstWrongDay, 0);
                EXPECT_GT(contagiousDays, c.firstRunDays);
            }
}

TEST(Epidemic, TheStoreEndsTheRunAtItsLastSlot)
{
    Bench b(29, {5, 0, 1});
    ScriptedHost host(*b.lab);
    generatePopulation(*b.lab, b.env, {5, 0, 1}, host);
    // Pretend the experiment already holds days up to 10 slots from the end.
    ExperimentStore& s = b.store();
    const int pretend = ExperimentStore::kLastSlot - 10 - s.currentStart;
    for (int t = 1; t <= pretend; ++t) {
        s.uninfectedUnvaccinated[size_t(s.currentStart + t)] = s.uninfectedUnvaccinated[size_t(s.currentStart)];
        s.particles[size_t(s.currentStart + t)] = 0;
    }
    s.liveSlot = int16_t(s.currentStart + pretend);
    runEpidemic(*b.lab, b.env, {5, 0, 1}, host);
    EXPECT_EQ(s.liveSlot, ExperimentStore::kLastSlot);
    EXPECT_LE(host.days, 10);

    // A run started on the last slot adds no day and changes nothing.
    const auto before = std::make_unique<ExperimentStore>(s);
    ScriptedHost again(*b.lab);
    runEpidemic(*b.lab, b.env, {5, 0, 1}, again);
    EXPECT_EQ(again.days, 0);
    EXPECT_EQ(s.particles, before->particles);
    EXPECT_EQ(s.liveSlot, before->liveSlot);
    EXPECT_FALSE(b.lab->runActive);
}

TEST(Epidemic, DamagedAgentValuesNeitherCrashNorDivideByZero)
{
    Bench b(41, {1, 0, 1});
    InfectiousAgent& a = b.lab->selectedAgent();
    a.infectionDenominator = 0;
    a.vaccinatedInfectionDenominator = -5;
    a.contagiousLength = 32000;
    a.transmissibility = 32000;
    a.propagation = 0;
    ScriptedHost host(*b.lab);
    generatePopulation(*b.lab, b.env, {1, 0, 1}, host);
    runEpidemic(*b.lab, b.env, {1, 0, 1}, host);
    EXPECT_EQ(b.lab->unvaccinatedThreshold, 0);
    EXPECT_GE(b.dayCount(), 1);
    EXPECT_LE(b.lab->particleCount(), 1000);
}
