/*
 * Tests FieldRenderer, which draws a laboratory's individuals and particles through a
 * RecordingCanvas and sends count and day texts to a FieldTexts sink. Each individual is painted
 * as an outline and then a body in its state colour. Painting happens only when the individual is
 * marked for repaint, or when mobility is on and it stands near a walking lane. The particle count
 * drives both a throttled text and a gauge picture that moves one pixel per particle. The mobility
 * value is read through a callback at every paint, so tests change it between calls.
 */
#include "model/field_rendering.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "recording_canvas.h"

using namespace zym;
using zym::testing::CanvasOp;
using zym::testing::RecordingCanvas;

namespace {

// Keeps every text the renderer sets, so a test can tell whether a call produced a new text by
// comparing sizes.
struct RecordedTexts : FieldTexts {
    std::vector<std::string> counts;
    std::vector<std::string> days;
    void setParticleCountText(const std::string& t) override { counts.push_back(t); }
    void setDayNumberText(const std::string& t) override { days.push_back(t); }
};

// The renderer is declared last, so lab, geometry, canvas, texts and mobility already exist when
// its constructor binds to them; moving it up would hand it members not yet built.
class FieldRenderingTest : public ::testing::Test {
protected:
    // The lambda captures this and returns mobility at each call, so assigning mobility in a test
    // takes effect at the next paint.
    FieldRenderingTest() : renderer(*lab, geometry, canvas, [this] { return mobility; }, &texts) {}

    // Places individual i with its figure's origin on the given row.
    Individual& place(int i, int row, int h = 100)
    {
        // Rows and extents are chosen so the outline lies one pixel beyond the body on every side.
        Individual& ind = lab->individualTable[size_t(i)];
        ind.row = int16_t(row);
        ind.outlineRegion = Region::fromRect(Rect{row - 10, h - 1, row + 1, h + 6});
        ind.bodyRegion = Region::fromRect(Rect{row - 9, h, row, h + 5});
        // This skin colour is the body colour expected for an individual neither vaccinated nor
        // infected.
        ind.skinColour = levelColour(31, 20, 10);
        return ind;
    }

    // The renderer reads the count from the store's live slot, so tests write it there.
    void setParticleCount(int p) { lab->store.particles[size_t(lab->store.liveSlot)] = uint16_t(p); }

    std::unique_ptr<Laboratory> lab = std::make_unique<Laboratory>();
    ScreenGeometry geometry = standardScreenGeometry();
    RecordingCanvas canvas;
    RecordedTexts texts;
    int mobility = 1;
    FieldRenderer renderer;
};

}  // namespace

TEST_F(FieldRenderingTest, MarkedFigureIsOutlinedThenFilledInItsStateColour)
{
    // The vaccination colour comes from levels 3, 11, 17.
    ASSERT_EQ(vaccinatedColour, (RgbColour{0x18c6, 0x5ad6, 0x8c62}));
    struct Case {
        bool vaccinated, infected;
        RgbColour body;
    };
    // Infection wins over vaccination: both set still gives the infected colour.
    const Case cases[] = {
        {false, false, levelColour(31, 20, 10)},
        {true, false, vaccinatedColour},
        {false, true, infectedColour},
        {true, true, infectedColour},
    };
    for (const Case& c : cases) {
        canvas.ops.clear();
        Individual& ind = place(1, 400);
        ind.vaccinated = c.vaccinated;
        ind.infected = c.infected;
        ind.needsRepaint = true;
        // Row 400 lies away from both lanes, so only the repaint mark causes these two operations,
        // outline first and body second.
        renderer.paintIndividual(1);
        ASSERT_EQ(canvas.ops.size(), 2u);
        EXPECT_EQ(canvas.ops[0].region, ind.outlineRegion);
        EXPECT_EQ(canvas.ops[0].colour, outlineColour);
        EXPECT_EQ(canvas.ops[1].region, ind.bodyRegion);
        EXPECT_EQ(canvas.ops[1].colour, c.body);
        EXPECT_FALSE(ind.needsRepaint);
        // Unmarked and away from the lanes: nothing more.
        renderer.paintIndividual(1);
        EXPECT_EQ(canvas.ops.size(), 2u);
    }
}

TEST_F(FieldRenderingTest, FiguresNearTheWalkingLanesRepaintWhileMobilityIsOn)
{
    const Rect& field = geometry.fieldRect;
    struct Case {
        int mobility;
        int row;
        bool painted;
    };
    // The lanes sit 60 rows below the field's top and 100 above its bottom. Mobility 1 never
    // repaints. Mobility 2 repaints within 39 rows of a lane but not at 40, and mobility 3 within
    // 42 but not at 43.
    const Case cases[] = {
        {1, field.top + 60, false},
        {2, field.top + 60 + 39, true},
        {2, field.top + 60 + 40, false},
        {2, field.top + 60 - 39, true},
        {3, field.top + 60 + 42, true},
        {3, field.top + 60 + 43, false},
        {2, field.bottom - 100 + 39, true},
        {2, field.bottom - 100 - 40, false},
        {3, field.bottom - 100 - 42, true},
        {1, field.bottom - 100, false},
    };
    for (const Case& c : cases) {
        canvas.ops.clear();
        place(5, c.row);
        mobility = c.mobility;  // read at every paint
        renderer.paintIndividual(5);
        EXPECT_EQ(canvas.ops.size(), c.painted ? 2u : 0u) << "mobility " << c.mobility << " row " << c.row;
    }
}

TEST_F(FieldRenderingTest, ErasingPaintsTheFieldColour)
{
    const Individual& ind = place(3, 300);
    // Erasing paints the outline region, which covers the body, in the field colour.
    renderer.eraseIndividual(3);
    ASSERT_EQ(canvas.ops.size(), 1u);
    EXPECT_EQ(canvas.ops[0].region, ind.outlineRegion);
    EXPECT_EQ(canvas.ops[0].colour, fieldBackground);

    // Particles: erased only where their bounds meet the field's inner region;
    // drawn wherever they are.
    const Rect inside{300, 300, 306, 306};
    const Rect beyond{geometry.fieldRect.top, 300, geometry.fieldRect.top + 6, 306};  // the 6-pixel margin
    // This precondition makes the erase of particle 2 a no-op rather than a chance miss.
    ASSERT_FALSE(geometry.fieldRegion.intersects(beyond));
    lab->particleTable[1].bounds = inside;
    lab->particleTable[2].bounds = beyond;
    canvas.ops.clear();
    renderer.eraseParticle(1);
    renderer.eraseParticle(2);
    renderer.drawParticle(2);
    // Of the three calls only erasing particle 1 and drawing particle 2 paint, each over the oval
    // inside the bounds.
    ASSERT_EQ(canvas.ops.size(), 2u);
    EXPECT_EQ(canvas.ops[0].region, ovalRegion(inside));
    EXPECT_EQ(canvas.ops[0].colour, fieldBackground);
    EXPECT_EQ(canvas.ops[1].region, ovalRegion(beyond));
    EXPECT_EQ(canvas.ops[1].colour, infectedColour);

    // Indices outside the tables draw nothing.
    canvas.ops.clear();
    // Index 0, a negative index and 1001 all fall outside the tables, and each of the four calls
    // ignores them.
    for (int k : {0, -1, 1001}) {
        renderer.paintIndividual(k);
        renderer.eraseIndividual(k);
        renderer.eraseParticle(k);
        renderer.drawParticle(k);
    }
    EXPECT_TRUE(canvas.ops.empty());
}

TEST_F(FieldRenderingTest, CountTextFollowsSmallCountsAndEveryFifthChangeAbove)
{
    struct Step {
        int count;
        const char* text;  // nullptr: the text is left as it is
    };
    // Counts up to 5 are shown on every call. Above 5, the fifth call since the last shown text
    // shows the count: 6 to 9 are skipped and 10 appears. A return to 5 or less shows at once.
    const Step steps[] = {
        {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
        {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, "10"},
        {9, nullptr}, {8, nullptr},
        {5, "5"},  // at most 5 the text always follows
        {6, nullptr}, {5, "5"},
    };
    for (const Step& s : steps) {
        const size_t before = texts.counts.size();
        setParticleCount(s.count);
        renderer.showParticleCount();
        if (s.text) {
            ASSERT_EQ(texts.counts.size(), before + 1) << "count " << s.count;
            EXPECT_EQ(texts.counts.back(), s.text);
            // Whenever the text changes, the gauge level has caught up with the same count.
            EXPECT_EQ(renderer.gaugeLevel(), s.count);
        } else {
            EXPECT_EQ(texts.counts.size(), before) << "count " << s.count;
        }
    }
}

TEST_F(FieldRenderingTest, GaugeMovesOnePixelPerParticleFromWhereItStands)
{
    const Rect start = geometry.gaugeRect;
    setParticleCount(3);
    renderer.showParticleCount();
    // opsOf keeps only the picture operations, leaving the gauge's own moves.
    auto pictures = canvas.opsOf(CanvasOp::Picture);
    ASSERT_EQ(pictures.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(pictures[size_t(k)].picture, kParticleGaugePicture);
        // Each step draws the picture one pixel higher than the last, so three particles leave it
        // three pixels above its start.
        EXPECT_EQ(pictures[size_t(k)].rect, start.offset(0, -(k + 1)));
    }

    // A new run resets the throttle only: the gauge goes down from 3.
    renderer.resetCountThrottle();
    canvas.ops.clear();
    setParticleCount(1);
    renderer.showParticleCount();
    pictures = canvas.opsOf(CanvasOp::Picture);
    ASSERT_EQ(pictures.size(), 2u);
    // Going down from 3 to 1 takes two steps, drawn at offsets -2 and -1; the gauge ends one pixel
    // above its start.
    EXPECT_EQ(pictures[0].rect, start.offset(0, -2));
    EXPECT_EQ(pictures[1].rect, start.offset(0, -1));
    EXPECT_EQ(renderer.gaugeRect(), start.offset(0, -1));
}

TEST(FieldRendering, GaugeDrawsOnlyWithinItsArea)
{
    auto lab = std::make_unique<Laboratory>();
    // Gauge area rows 100..109: the strip starts at 108, gaugeTop is 99.
    const ScreenGeometry geometry =
        deriveScreenGeometry(Rect{106, 8, 646, 856}, Rect{106, 864, 646, 996}, Rect{100, 1000, 110, 1008});
    RecordingCanvas canvas;
    // No texts sink is passed here, so only the gauge is observed.
    FieldRenderer renderer(*lab, geometry, canvas, [] { return 1; });

    lab->store.particles[size_t(lab->store.liveSlot)] = 20;
    for (int k = 0; k < 5; ++k) renderer.showParticleCount();  // the fifth change sets the text
    auto pictures = canvas.opsOf(CanvasOp::Picture);
    // Rising from 108 by 20 pixels passes through tops 107 to 88, but only the eight tops from 107
    // to 100 fall within the gauge area and are drawn.
    ASSERT_EQ(pictures.size(), 8u);  // tops 107 down to 100
    EXPECT_EQ(pictures.back().rect.top, 100);
    EXPECT_EQ(renderer.gaugeRect().top, 88);  // it keeps moving, undrawn
    EXPECT_EQ(renderer.gaugeLevel(), 20);

    canvas.ops.clear();
    lab->store.particles[size_t(lab->store.liveSlot)] = 0;
    // A count of 0 is shown at once and moves the gauge down 20 pixels from 88 to 108. Only the
    // tops from 100 to 108 are drawn, the last one at the gauge's starting rectangle.
    renderer.showParticleCount();
    pictures = canvas.opsOf(CanvasOp::Picture);
    ASSERT_EQ(pictures.size(), 9u);  // tops 100 to 108
    EXPECT_EQ(pictures.front().rect.top, 100);
    EXPECT_EQ(pictures.back().rect, geometry.gaugeRect);
}

TEST_F(FieldRenderingTest, DayNumberText)
{
    // Each call hands the sink the day's decimal text, 0 included.
    renderer.showDayNumber(17);
    renderer.showDayNumber(0);
    EXPECT_EQ(texts.days, (std::vector<std::string>{"17", "0"}));
}

TEST_F(FieldRenderingTest, RepaintFieldPaintsTheFieldThenEveryIndividualOfThePopulation)
{
    for (int i = 1; i <= 3; ++i) place(i, 200 + 50 * i);
    place(4, 450).needsRepaint = true;  // beyond the population: left alone
    lab->individualCount = 3;
    // One rectangle fill for the whole field, then outline and body for each of individuals 1 to
    // 3, gives 1 + 2 × 3 = 7 operations; individual i's body is at index 2i.
    renderer.repaintField();

    ASSERT_EQ(canvas.ops.size(), 7u);
    EXPECT_EQ(canvas.ops[0].kind, CanvasOp::PaintRect);
    EXPECT_EQ(canvas.ops[0].rect, geometry.fieldRect);
    EXPECT_EQ(canvas.ops[0].colour, fieldBackground);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(canvas.ops[size_t(2 * i)].region, lab->individualTable[size_t(i)].bodyRegion);
        EXPECT_FALSE(lab->individualTable[size_t(i)].needsRepaint);
    }
    EXPECT_TRUE(lab->individualTable[4].needsRepaint);

    // With no population only the field is painted.
    canvas.ops.clear();
    // A count of zero paints the field rectangle alone.
    lab->individualCount = 0;
    renderer.repaintField();
    EXPECT_EQ(canvas.ops.size(), 1u);
}
