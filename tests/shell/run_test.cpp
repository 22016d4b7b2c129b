// A population generated and an epidemic run inside the laboratory window:
// the pixels of the port, the same day series as the core alone, pause and
// close during a run.

#include <QPointer>
#include <QRegularExpression>

#include <QElapsedTimer>

#include <algorithm>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

#include "model/epidemic.h"
#include "experiments/curve_graph.h"
#include "model/field_rendering.h"
#include "model/standard_environment.h"
#include "shell/command_codes.h"
#include "shell/platform/port_canvas.h"
#include "shell/widgets/port_widget.h"
#include "shell_fixture.h"
#include "tools/batch/batch.h"

namespace zym::test {
namespace {

constexpr uint32_t kSeed = 424242;

class RunTest : public ShellTest {
protected:
    void generate(int density, int coverage, int mobility)
    {
        command(cmd::kNewPopulation);
        setControlValue(labo(102), density);
        setControlValue(labo(104), coverage);
        setControlValue(labo(106), mobility);
        command(cmd::kOk);
    }

    // The same population and run computed by the core alone, without a window.
    static Laboratory runAlone(const PopulationSettings& atReset, const PopulationSettings& settings,
                               uint32_t seed = kSeed)
    {
        Laboratory lab;
        resetLaboratory(lab, atReset);
        const StandardEnvironment standard(seed);
        const Environment& env = standard.env;
        RunHost quiet;
        generatePopulation(lab, env, settings, quiet);
        runEpidemic(lab, env, settings, quiet);
        return lab;
    }

    // A seed whose run infects a good part of the population.
    static uint32_t epidemicSeed(const PopulationSettings& atReset, const PopulationSettings& settings)
    {
        static std::map<std::pair<int, int>, uint32_t> found;
        const auto key = std::make_pair(atReset.density * 100 + atReset.coverage * 10 + atReset.mobility,
                                        settings.density * 100 + settings.coverage * 10 + settings.mobility);
        if (const auto it = found.find(key); it != found.end()) return it->second;
        for (uint32_t seed = kSeed;; ++seed) {
            const Laboratory lab = runAlone(atReset, settings, seed);
            const int E = lab.store.currentStart;
            if (lab.individualCount - lab.store.uninfectedUnvaccinated[size_t(lab.store.liveSlot)] -
                    lab.store.uninfectedVaccinated[size_t(lab.store.liveSlot)] >
                lab.individualCount / 4 && lab.store.liveSlot > E)
                return found[key] = seed;
        }
    }

    QRgb pixel(Point p) { return lab()->port()->image().pixel(p.h, p.v); }
};

// A pixel of individual i's body that no later figure painted over.
std::optional<Point> visibleBodyPixel(const Laboratory& lab, int i)
{
    std::optional<Point> found;
    lab.individualTable[size_t(i)].bodyRegion.forEachSpan([&](int v, const Region::Span& s) {
        for (int h = s.left; h < s.right && !found; ++h) {
            bool covered = false;
            for (int j = i + 1; j <= lab.individualCount && !covered; ++j)
                covered = lab.individualTable[size_t(j)].outlineRegion.contains(Point{h, v});
            if (!covered) found = Point{h, v};
        }
    });
    return found;
}

TEST_F(RunTest, GeneratedPopulationIsPaintedInItsColours)
{
    start();
    shell->random().setSeed(kSeed);
    generate(1, 10, 1);  // 200 individuals, half of them vaccinated
    const Laboratory& l = lab()->laboratory();
    ASSERT_EQ(l.individualCount, 200);
    int vaccinated = 0, unvaccinated = 0;
    for (int i = l.individualCount; i > l.individualCount - 40; --i) {
        const Individual& ind = l.individualTable[size_t(i)];
        const auto p = visibleBodyPixel(l, i);
        if (!p) continue;
        const RgbColour expected = ind.vaccinated ? vaccinatedColour : ind.skinColour;
        EXPECT_EQ(pixel(*p), rgbOf(expected)) << "individual " << i;
        (ind.vaccinated ? vaccinated : unvaccinated)++;
    }
    EXPECT_GT(vaccinated, 5);
    EXPECT_GT(unvaccinated, 5);
    // The last figure's outline is black around its body.
    const Individual& last = l.individualTable[size_t(l.individualCount)];
    Region rim = last.outlineRegion;
    rim.subtract(last.bodyRegion);
    int black = 0;
    rim.forEachSpan([&](int v, const Region::Span& s) {
        for (int h = s.left; h < s.right; ++h) black += pixel(Point{h, v}) == rgbOf(outlineColour);
    });
    EXPECT_EQ(black, rim.area());
    // A corner of the field holds no figure, and the day counter reads 0.
    const Rect& field = shell->geometry().fieldRect;
    EXPECT_EQ(pixel(Point{field.left, field.top}), rgbOf(fieldBackground));
    EXPECT_EQ(controlText(labo(207)), QStringLiteral("0"));
}

// Figures at the field's edges and mobile figures wrapping round paint only
// inside the field: the frame around it stays as the empty window drew it.
TEST_F(RunTest, NothingIsPaintedOutsideTheField)
{
    start();
    const QImage empty = lab()->port()->image().copy();
    const Rect& field = shell->geometry().fieldRect;
    const Rect frame = field.inset(-8);
    const auto expectFrameUntouched = [&](const char* when) {
        int changed = 0;
        for (int v = frame.top; v < frame.bottom; ++v)
            for (int h = frame.left; h < frame.right; ++h) {
                const bool inside = v >= field.top && v < field.bottom && h >= field.left && h < field.right;
                if (!inside && lab()->port()->image().pixel(h, v) != empty.pixel(h, v)) ++changed;
            }
        EXPECT_EQ(changed, 0) << when;
    };
    for (int density = 1; density <= 5; ++density) {
        generate(density, 0, 3);
        expectFrameUntouched("after a generation");
    }
    command(cmd::kEpidemic);
    ASSERT_GT(lab()->laboratory().store.liveSlot, lab()->laboratory().store.currentStart + 5);
    expectFrameUntouched("after a run at mobility 3");
}

// A population asked of a full laboratory: nothing changes, and the user is
// told why and what makes room.
TEST_F(RunTest, AFullLaboratorySaysSo)
{
    struct Case {
        const char* what;
        int experiments;
        int liveSlot;
        const char* message;
    } cases[] = {
        {"fifteen experiments", 15, 200, "Le laboratoire contient déjà ses 15 expériences."},
        {"no slot left", 3, 29995, "Le laboratoire n’a plus de place"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        generate(1, 0, 1);
        Laboratory& l = lab()->laboratory();
        const Individual first = l.individualTable[1];
        l.store.experimentCount = int16_t(c.experiments);
        l.store.liveSlot = int16_t(c.liveSlot);
        l.store.currentStart = int16_t(c.liveSlot - 5);
        const ExperimentStore before = l.store;
        alerts.alerts.clear();
        generate(2, 0, 1);
        ASSERT_EQ(alerts.alerts.size(), 1u);
        EXPECT_TRUE(alerts.alerts[0].first.startsWith(QString::fromUtf8(c.message))) << alerts.alerts[0].first.toStdString();
        EXPECT_TRUE(alerts.alerts[0].second.contains(QStringLiteral("vue des expériences")));
        EXPECT_EQ(l.individualCount, 200) << "the old population stays";
        EXPECT_EQ(l.individualTable[1].x, first.x);
        EXPECT_EQ(l.store.experimentCount, before.experimentCount);
        EXPECT_EQ(l.store.liveSlot, before.liveSlot);
        EXPECT_EQ(shell->state.editMode, EditMode::None);
        EXPECT_TRUE(isControlEnabled(labo(303))) << "the old population can still be run";
        EXPECT_TRUE(isControlEnabled(labo(204))) << "the experiments view, where room is made, stays at hand";
        EXPECT_TRUE(isControlEnabled(labo(101)));
        shell.reset();
    }
}

TEST_F(RunTest, SeededRunInTheWindowGivesTheCoreSeriesAndDrawsIt)
{
    start();
    const PopulationSettings atReset = lab()->populationSettings();
    const PopulationSettings settings{3, 6, 3};
    const uint32_t seed = epidemicSeed(atReset, settings);
    shell->random().setSeed(seed);
    generate(3, 6, 3);
    command(cmd::kEpidemic);
    const Laboratory& l = lab()->laboratory();
    expectSameSeries(l, runAlone(atReset, settings, seed));

    // Infected figures turned red and the texts followed the run.
    int red = 0;
    for (int i = 1; i <= l.individualCount; ++i)
        if (l.individualTable[size_t(i)].infected && !l.individualTable[size_t(i)].needsRepaint)
            if (const auto p = visibleBodyPixel(l, i); p && pixel(*p) == rgbOf(infectedColour)) ++red;
    int infected = 0;
    for (int i = 1; i <= l.individualCount; ++i) infected += l.individualTable[size_t(i)].infected;
    EXPECT_GT(red, 0) << "days " << l.store.liveSlot - l.store.currentStart << " infected " << infected;
    EXPECT_EQ(controlText(labo(207)), QString::number(l.store.liveSlot - l.store.currentStart));
    // The live curve's newest column is at the right edge of the curve area.
    const ScreenGeometry& g = shell->geometry();
    EXPECT_NE(pixel(Point{g.curveLeft + g.curveWidth, g.curveTop}), rgbOf(curveBackground));
}

// The numbers over the field's corner say what the experiment's days and the
// individuals say, on a day in the middle of a run and at its end; a new
// population takes them away until its run records a day.
TEST_F(RunTest, LiveNumbersSayWhatTheDaysAndTheIndividualsSay)
{
    const auto expected = [](const Laboratory& l) {
        const ExperimentStore& s = l.store;
        const int population = s.uninfectedUnvaccinated[size_t(s.currentStart)] + s.uninfectedVaccinated[size_t(s.currentStart)];
        const int infected = population - s.uninfectedUnvaccinated[size_t(s.liveSlot)] - s.uninfectedVaccinated[size_t(s.liveSlot)];
        int contagious = 0;
        for (int i = 1; i <= l.individualCount; ++i) contagious += l.individualTable[size_t(i)].contagiousLeft > 0;
        return std::make_tuple(infected, population, contagious);
    };
    const auto shown = [&] {
        const QString text = controlText(labo(210));
        const QRegularExpression pattern(QStringLiteral("^Infectés : (\\d+) \\((\\d+),\\d %\\)\nContagieux : (\\d+)$"));
        const QRegularExpressionMatch m = pattern.match(text);
        EXPECT_TRUE(m.hasMatch()) << text.toStdString();
        return std::make_tuple(m.captured(1).toInt(), m.captured(3).toInt(), labo(210)->isVisibleTo(lab()));
    };
    struct Case {
        PopulationSettings settings;
        int middleDay;
    };
    for (const Case& c : {Case{{3, 6, 3}, 12}, Case{{5, 4, 1}, 40}}) {
        start();
        const PopulationSettings atReset = lab()->populationSettings();
        shell->random().setSeed(epidemicSeed(atReset, c.settings));
        generate(c.settings.density, c.settings.coverage, c.settings.mobility);
        EXPECT_FALSE(labo(210)->isVisibleTo(lab())) << "no day recorded yet";
        int days = 0;
        bool seenMiddle = false;
        shell->runTurnObserver = [&](bool paused) {
            if (paused || ++days != c.middleDay) return;
            seenMiddle = true;
            const auto [infected, population, contagious] = expected(lab()->laboratory());
            EXPECT_GT(infected + contagious, 0);
            EXPECT_EQ(shown(), std::make_tuple(infected, contagious, true)) << "day " << days << " of " << population;
        };
        command(cmd::kEpidemic);
        shell->runTurnObserver = nullptr;
        EXPECT_TRUE(seenMiddle);
        const auto [infected, population, contagious] = expected(lab()->laboratory());
        EXPECT_GT(infected, population / 4);
        EXPECT_EQ(shown(), std::make_tuple(infected, contagious, true));

        command(cmd::kGraphView);
        EXPECT_FALSE(labo(210)->isVisibleTo(lab())) << "the graph view has its own summary";
        command(cmd::kLaboratoryView);
        EXPECT_TRUE(labo(210)->isVisibleTo(lab()));

        generate(c.settings.density, c.settings.coverage, c.settings.mobility);
        EXPECT_FALSE(labo(210)->isVisibleTo(lab())) << "a new population starts with nothing to count";
        EXPECT_TRUE(controlText(labo(210)).isEmpty());
    }
}

TEST_F(RunTest, PauseAndResumeChangeNothingInTheSeries)
{
    start();
    const PopulationSettings atReset = lab()->populationSettings();
    const PopulationSettings settings{3, 6, 3};
    const uint32_t seed = epidemicSeed(atReset, settings);
    shell->random().setSeed(seed);
    generate(3, 6, 3);
    int days = 0, pauseTurns = 0, dayWhenPaused = 0;
    shell->runTurnObserver = [&](bool paused) {
        Laboratory& l = lab()->laboratory();
        if (!paused && ++days == 10) {
            command(cmd::kEpidemic);
            EXPECT_TRUE(l.runControl.paused());
            EXPECT_EQ(controlText(labo(303)), QStringLiteral("Reprendre"));
            dayWhenPaused = l.dayNumber;
        } else if (paused && ++pauseTurns == 5) {
            EXPECT_EQ(l.dayNumber, dayWhenPaused) << "no day passes while paused";
            command(cmd::kEpidemic);
            EXPECT_FALSE(l.runControl.paused());
            EXPECT_EQ(controlText(labo(303)), QStringLiteral("Pause"));
        }
    };
    command(cmd::kEpidemic);
    EXPECT_EQ(pauseTurns, 5);
    expectSameSeries(lab()->laboratory(), runAlone(atReset, settings, seed));
}

// Closing the window during a run, running or paused, ends the run after the
// current day; the window is destroyed only once the run has returned, and
// the end of the run leaves the menus as the close set them.
TEST_F(RunTest, ClosingTheWindowDuringARunEndsItSafely)
{
    for (bool pauseFirst : {false, true}) {
        SCOPED_TRACE(pauseFirst ? "paused" : "running");
        start();
        generate(5, 0, 3);
        QPointer<LaboratoryWindow> window = lab();
        int days = 0, pauseTurns = 0, daysAfterClose = 0;
        bool closed = false;
        shell->runTurnObserver = [&](bool paused) {
            if (closed) {
                daysAfterClose += !paused;
                return;
            }
            if (!paused && ++days == 5) {
                if (pauseFirst) command(cmd::kEpidemic);
                else closed = window->close();
            } else if (paused && ++pauseTurns == 3) {
                closed = window->close();
            }
        };
        command(cmd::kEpidemic);
        ASSERT_TRUE(closed);
        EXPECT_EQ(daysAfterClose, 0) << "the run ends after the current day";
        EXPECT_FALSE(shell->state.laboratoryOpen);
        EXPECT_FALSE(shell->menus().menu(129).isItemEnabled(1));
        EXPECT_FALSE(shell->menus().menu(130).isItemEnabled(1));
        EXPECT_TRUE(shell->menus().menu(128).isItemEnabled(1));
        ASSERT_FALSE(window.isNull()) << "not destroyed under the run";
        EXPECT_TRUE(window->isHidden());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
        shell.reset();
    }
}

TEST_F(RunTest, ANewLaboratoryOpenedDuringTheClosedRunKeepsItsOwnState)
{
    start();
    generate(2, 0, 1);
    QPointer<LaboratoryWindow> first = lab();
    LaboratoryWindow* second = nullptr;
    int days = 0;
    shell->runTurnObserver = [&](bool) {
        if (++days != 3) return;
        first->close();
        shell->dispatchCommand(cmd::kNewLaboratory, shell->menuWindow());
        second = lab();
    };
    shell->dispatchCommand(cmd::kEpidemic, first);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.data());
    EXPECT_TRUE(shell->state.laboratoryOpen);
    const Laboratory& fresh = second->laboratory();
    EXPECT_EQ(fresh.individualCount, 0);
    EXPECT_EQ(fresh.store.liveSlot, fresh.store.currentStart) << "the old run wrote nothing here";
    EXPECT_FALSE(shell->menus().menu(129).isItemEnabled(1)) << "no population yet: no epidemic";
    EXPECT_TRUE(shell->menus().menu(130).isItemEnabled(1));
    EXPECT_EQ(controlText(labo(303)), QStringLiteral("Epidémie"));
}

// The speed changes only time: a seeded run gives the same series, the same
// experiment and the same field and curve at every speed, drawing on; at the
// maximum speed the window is shown at most once a tick, never waiting.
TEST_F(RunTest, EverySpeedRunsTheSameEpidemic)
{
    start();
    const PopulationSettings atReset = lab()->populationSettings();
    const PopulationSettings settings{5, 0, 3};
    const uint32_t seed = epidemicSeed(atReset, settings);
    struct Outcome {
        Laboratory lab;
        QImage port;
        int turns = 0;
        double longestGapMs = 0;
    };
    std::vector<Outcome> outcomes;
    for (const FourCharCode speed : {cmd::kNormalSpeed, cmd::kFastSpeed, cmd::kMaximumSpeed}) {
        if (lab()) {
            promptReply = cmd::kPromptDiscard;
            shell->dispatchCommand(cmd::kClose, lab());
        }
        shell->dispatchCommand(cmd::kNewLaboratory, shell->menuWindow());
        ASSERT_NE(lab(), nullptr);
        command(speed);
        // The maximum speed on the real clock: its frames skip days.
        shell->eventTurn().setTickMs(speed == cmd::kMaximumSpeed ? EventTurn::kDefaultTickMs : 0);
        shell->seedRandom(seed);
        generate(settings.density, settings.coverage, settings.mobility);
        Outcome o;
        QElapsedTimer gap;
        gap.start();
        shell->runTurnObserver = [&](bool) {
            ++o.turns;
            o.longestGapMs = std::max(o.longestGapMs, double(gap.nsecsElapsed()) / 1e6);
            gap.restart();
        };
        command(cmd::kEpidemic);
        shell->runTurnObserver = nullptr;
        o.lab = lab()->laboratory();
        o.port = lab()->port()->image().copy();
        outcomes.push_back(std::move(o));
    }
    shell->eventTurn().setTickMs(0);
    command(cmd::kNormalSpeed);
    const Laboratory& normal = outcomes[0].lab;
    const int days = normal.store.liveSlot - normal.store.currentStart;
    ASSERT_GT(days, 100);
    for (size_t k = 1; k < outcomes.size(); ++k) {
        SCOPED_TRACE("speed " + std::to_string(k + 1));
        expectSameSeries(outcomes[k].lab, normal);
        EXPECT_EQ(outcomes[k].lab.store.currentStart, normal.store.currentStart);
        EXPECT_TRUE(outcomes[k].port == outcomes[0].port) << "the field, the curve and the gauge as at the normal speed";
    }
    // Fewer frames than days, a frame at least every tenth of a second
    // (that is how soon a pause is heard), and the counters exact at the end.
    EXPECT_LT(outcomes[2].turns, outcomes[0].turns);
    EXPECT_LT(outcomes[2].longestGapMs, 100.0);
    EXPECT_EQ(controlText(labo(207)), QString::number(days));
    EXPECT_EQ(controlText(labo(208)), QString::number(normal.store.particles[size_t(normal.store.liveSlot)]));
}

// The speed is kept from one start of the program to the next, and the
// menu checks the one in force.
TEST_F(RunTest, TheSpeedIsKeptForTheNextStart)
{
    for (const auto& [code, speed, item] : {std::tuple{cmd::kMaximumSpeed, RunSpeed::Maximum, ui::kMaximumSpeedItem},
                                            std::tuple{cmd::kFastSpeed, RunSpeed::Fast, ui::kFastSpeedItem},
                                            std::tuple{cmd::kNormalSpeed, RunSpeed::Normal, ui::kNormalSpeedItem}}) {
        start();
        command(code);
        shell.reset();
        start();
        EXPECT_EQ(shell->state.runSpeed, speed);
        for (const MenuItemId& other : {ui::kNormalSpeedItem, ui::kFastSpeedItem, ui::kMaximumSpeedItem})
            EXPECT_EQ(shell->menus().isChecked(other), other.item == item.item) << other.item;
        shell.reset();
    }
}

// A window started from a seed replays the batch tool's run of that seed.
TEST_F(RunTest, ASeededWindowReplaysTheBatchToolsRun)
{
    start();
    const uint32_t seed = 7;  // an epidemic of 526 days
    shell->seedRandom(seed);
    EXPECT_EQ(shell->startingSeed(), seed);
    const batch::Options options;  // grippe, density 5, no vaccination, mobility 1, one run
    generate(options.settings.density, options.settings.coverage, options.settings.mobility);
    command(cmd::kEpidemic);
    std::ostringstream rows;
    const std::unique_ptr<Laboratory> alone = batch::runBatch(options, seed, rows, nullptr);
    expectSameSeries(lab()->laboratory(), *alone);
}

}  // namespace
}  // namespace zym::test
