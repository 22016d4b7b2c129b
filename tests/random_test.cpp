#include "model/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "model/basic_types.h"

using zym::RandomSource;
using zym::randomInt;

TEST(RandomSource, FollowsTheMinimalStandardSequence)
{
    for (uint32_t seed : {1u, 7u, 12345u, 1043618065u, 2147483646u}) {
        RandomSource r(seed);
        std::minstd_rand0 reference(seed);
        for (int i = 0; i < 100000; ++i) {
            const uint32_t s = uint32_t(reference());
            int16_t expected = int16_t(uint16_t(s & 0xFFFF));
            if (expected == -32768) expected = 0;
            ASSERT_EQ(r.next(), expected) << "seed " << seed << " draw " << i;
            ASSERT_EQ(r.state(), s);
        }
    }
}

TEST(RandomSource, SeedIsReducedAndZeroBecomesOne)
{
    EXPECT_EQ(RandomSource(0).state(), 1u);
    EXPECT_EQ(RandomSource(2147483647u).state(), 1u);  // 2^31 - 1 mod itself is 0
    EXPECT_EQ(RandomSource(2147483648u).state(), 1u);
    EXPECT_EQ(RandomSource(2147483649u).state(), 2u);
    RandomSource a(99), b(99);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(a.next(), b.next());
}

// A generator that hands out a scripted sequence, to pin randomInt's mapping.
namespace {
// Finds a state whose next draw yields the wanted 16-bit value.
RandomSource sourceYielding(int16_t wanted)
{
    // Walk the generator until it yields the value; every 16-bit value
    // appears within a few hundred thousand draws.
    RandomSource probe(1);
    for (;;) {
        const uint32_t before = probe.state();
        if (probe.next() == wanted) return RandomSource(before);
    }
}
}  // namespace

TEST(RandomInt, MapsNegativeDrawsOntoTheRange)
{
    struct Case {
        int a, b;
        int16_t draw;
        int expected;
    } cases[] = {
        {-10, 10, -1, 10}, {-10, 10, -21, -10}, {-10, 10, 20, 10}, {-10, 10, 0, -10},
        {1, 1000, 999, 1000}, {1, 1000, -1, 1000}, {1, 1000, -1000, 1}, {1, 5, 32767, 3},
        {12, 20, -32767, 14},
    };
    for (const Case& c : cases) {
        RandomSource r = sourceYielding(c.draw);
        EXPECT_EQ(randomInt(r, c.a, c.b), c.expected) << c.a << ".." << c.b << " draw " << c.draw;
    }
}

TEST(RandomInt, AlwaysConsumesOneDrawAndStaysInRange)
{
    RandomSource r(4242), shadow(4242);
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(randomInt(r, 1, 1), 1);
        shadow.next();
        ASSERT_EQ(r.state(), shadow.state());
    }
    for (int i = 0; i < 20000; ++i) {
        const int v = randomInt(r, -10, 10);
        ASSERT_GE(v, -10);
        ASSERT_LE(v, 10);
    }
    // Spans a damaged document could ask for: no division by zero, a draw still taken.
    EXPECT_EQ(randomInt(r, 5, 4), 5);
    const int wide = randomInt(r, 1, 4 * 30000);
    EXPECT_GE(wide, 1);
    EXPECT_LE(wide, 32767);
}

// A range known when compiling maps every draw as randomInt does, and
// takes one draw.
template <int A, int B>
void expectTheSameMapping()
{
    for (int r = -32767; r <= 32767; ++r)
        ASSERT_EQ((zym::drawnIn<A, B>(r)), zym::drawnInRange(r, A, B)) << A << ".." << B << " draw " << r;
    RandomSource a(77), b(77);
    for (int i = 0; i < 100; ++i) ASSERT_EQ((zym::randomIntIn<A, B>(a)), randomInt(b, A, B));
}

TEST(RandomInt, ARangeKnownWhenCompilingMapsEveryDrawTheSame)
{
    expectTheSameMapping<-10, 10>();
    expectTheSameMapping<1, 5>();
    expectTheSameMapping<1, 1000>();
    expectTheSameMapping<12, 20>();
    expectTheSameMapping<0, 0>();
    expectTheSameMapping<-32767, -1>();
    expectTheSameMapping<1, 32767>();
    expectTheSameMapping<1, 32766>();
}

TEST(Rounding, HalvesGoAwayFromZeroWithOrWithoutTheSaturationTest)
{
    struct Case {
        double v;
        long expected;
    };
    const Case cases[] = {
        {0.0, 0},     {0.5, 1},       {-0.5, -1},       {2.5, 3},       {-2.5, -3},
        {1.25, 1},    {-1.75, -2},    {123.5, 124},     {-123.5, -124}, {0.49999999999999994, 0},
        {-0.49999999999999994, 0},    {1.4999999999999998, 1},          {-1.4999999999999998, -1},
        {32767.5, 32768},             {-40000.5, -40001},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zym::roundHalfAway(c.v), c.expected) << c.v;
        EXPECT_EQ(zym::roundHalfAwayInRange(c.v), c.expected) << c.v;
    }
    // Only the full form saturates and takes NaN to 0.
    EXPECT_EQ(zym::roundHalfAway(1e300), 9000000000000000000L);
    EXPECT_EQ(zym::roundHalfAway(-1e300), -9000000000000000000L);
    EXPECT_EQ(zym::roundHalfAway(std::nan("")), 0);
    // Around every half and whole between -300 and 300, both agree.
    for (int k = -600; k <= 600; ++k)
        for (double v : {k / 2.0, std::nextafter(k / 2.0, -1e9), std::nextafter(k / 2.0, 1e9)})
            ASSERT_EQ(long(zym::roundHalfAwayInRange(v)), zym::roundHalfAway(v)) << v;
}
