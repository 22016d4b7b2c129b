#include "model/region.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using zym::Point;
using zym::Rect;
using zym::Region;

namespace {

// Renders rows top..bottom-1, columns left..right-1 as '#' and '.'.
std::vector<std::string> picture(const Region& r, int top, int left, int bottom, int right)
{
    std::vector<std::string> rows;
    for (int v = top; v < bottom; ++v) {
        std::string line;
        for (int h = left; h < right; ++h) line += r.contains({h, v}) ? '#' : '.';
        rows.push_back(line);
    }
    return rows;
}

}  // namespace

TEST(Region, RectangleHoldsLeftTopInclusiveRightBottomExclusive)
{
    const Region r = Region::fromRect(Rect{2, 1, 4, 4});
    EXPECT_EQ(picture(r, 1, 0, 5, 5), (std::vector<std::string>{".....", ".###.", ".###.", "....."}));
    EXPECT_EQ(r.bounds(), (Rect{2, 1, 4, 4}));
    EXPECT_EQ(r.area(), 6);
    EXPECT_TRUE(Region::fromRect(Rect{5, 5, 5, 9}).empty());
    EXPECT_TRUE(Region::fromRect(Rect{5, 9, 7, 5}).empty());
}

TEST(Region, PolygonOfARectangleEqualsTheRectangle)
{
    const Region poly = Region::fromPolygon({{1, 2}, {4, 2}, {4, 4}, {1, 4}});
    EXPECT_EQ(poly, Region::fromRect(Rect{2, 1, 4, 4}));
    // Drawing order does not matter.
    EXPECT_EQ(Region::fromPolygon({{1, 4}, {4, 4}, {4, 2}, {1, 2}}), poly);
}

TEST(Region, PolygonTakesPixelsByTheirCentres)
{
    // A right triangle whose diagonal (0,0)-(4,4) runs through the centres
    // of the diagonal pixels; the triangle lies left of it there, so they
    // are outside.
    const Region tri = Region::fromPolygon({{0, 0}, {4, 4}, {0, 4}});
    EXPECT_EQ(picture(tri, 0, 0, 4, 4), (std::vector<std::string>{"....", "#...", "##..", "###."}));

    // A centre exactly on an edge is inside when the polygon lies to its
    // right: the left edge (0,1)-(1,0) passes through the centre of pixel 0
    // on row 0, the right edge (1,0)-(3,2) through the centre of pixel 1.
    const Region wedge = Region::fromPolygon({{1, 0}, {4, 0}, {4, 3}, {1, 3}, {0, 1}});
    EXPECT_EQ(picture(wedge, 0, 0, 3, 4), (std::vector<std::string>{"####", "####", ".###"}));
    const Region slant = Region::fromPolygon({{0, 0}, {1, 0}, {3, 2}, {0, 2}});
    EXPECT_EQ(picture(slant, 0, 0, 2, 3), (std::vector<std::string>{"#..", "##."}));
}

TEST(Region, ConcavePolygonKeepsItsNotch)
{
    // A U shape: the notch between x 2..4 from the top down to y 3 is outside.
    const Region u = Region::fromPolygon({{0, 0}, {2, 0}, {2, 3}, {4, 3}, {4, 0}, {6, 0}, {6, 5}, {0, 5}});
    EXPECT_EQ(picture(u, 0, 0, 5, 6),
              (std::vector<std::string>{"##..##", "##..##", "##..##", "######", "######"}));
}

TEST(Region, GrowAddsTheSquareNeighbourhoodAndShrinkUndoesIt)
{
    Region dot = Region::fromRect(Rect{5, 5, 6, 6});
    dot.inset(-2, -2);
    EXPECT_EQ(dot, Region::fromRect(Rect{3, 3, 8, 8}));
    dot.inset(2, 2);
    EXPECT_EQ(dot, Region::fromRect(Rect{5, 5, 6, 6}));

    // An L with arms two pixels thick: growing by 1 widens both arms and
    // fills the inner corner; shrinking by 1 leaves nothing.
    const Region ell = Region::fromPolygon({{0, 0}, {2, 0}, {2, 4}, {6, 4}, {6, 6}, {0, 6}});
    EXPECT_EQ(picture(ell, 0, 0, 6, 6),
              (std::vector<std::string>{"##....", "##....", "##....", "##....", "######", "######"}));
    Region grown = ell;
    grown.inset(-1, -1);
    EXPECT_EQ(picture(grown, -1, -1, 7, 7),
              (std::vector<std::string>{"####....", "####....", "####....", "####....", "########", "########",
                                        "########", "########"}));
    Region shrunk = ell;
    shrunk.inset(1, 1);
    EXPECT_TRUE(shrunk.empty());
    shrunk = grown;
    shrunk.inset(1, 1);
    EXPECT_EQ(shrunk, ell);  // closing an L gives it back

    Region block = Region::fromRect(Rect{0, 0, 5, 7});
    block.inset(2, 1);
    EXPECT_EQ(block, Region::fromRect(Rect{1, 2, 4, 5}));
}

TEST(Region, SubtractRemovesOnlySharedPixels)
{
    Region r = Region::fromRect(Rect{0, 0, 4, 6});
    r.subtract(Region::fromRect(Rect{1, 2, 3, 4}));
    EXPECT_EQ(picture(r, 0, 0, 4, 6), (std::vector<std::string>{"######", "##..##", "##..##", "######"}));
    EXPECT_EQ(r.area(), 20);
    r.subtract(Region::fromRect(Rect{0, 0, 4, 6}));
    EXPECT_TRUE(r.empty());
    EXPECT_EQ(r.bounds(), Rect{});
}

TEST(Region, OffsetAndRectangleMeeting)
{
    Region r = Region::fromPolygon({{0, 0}, {4, 4}, {0, 4}});
    r.offset(10, -3);
    EXPECT_EQ(r.bounds(), (Rect{-2, 10, 1, 13}));
    EXPECT_TRUE(r.contains({10, -2}));
    EXPECT_FALSE(r.contains({11, -2}));
    EXPECT_FALSE(r.contains({10, -3}));
    // The top-right corner of the triangle's box holds no pixel.
    EXPECT_FALSE(r.intersects(Rect{-3, 11, -1, 14}));
    EXPECT_TRUE(r.intersects(Rect{-2, 10, -1, 11}));
    EXPECT_FALSE(r.intersects(Rect{-3, 14, 5, 20}));  // touching the right edge is not meeting
    EXPECT_FALSE(r.intersects(Rect{1, 0, 9, 20}));
    EXPECT_FALSE(r.intersects(Rect{0, 12, 0, 13}));  // an empty rectangle meets nothing
}

TEST(Region, ClippedToARectangleKeepsOnlyThePixelsInside)
{
    // A diamond, moved so that the shift not yet applied to its spans counts.
    Region diamond = Region::fromPolygon({{3, 0}, {6, 3}, {3, 6}, {0, 3}});
    diamond.offset(1, 0);
    struct Case {
        Rect clip;
        std::vector<std::string> expected;  // rows 0..5, columns 0..7
    } cases[] = {
        {{0, 0, 9, 9}, picture(diamond, 0, 0, 6, 8)},  // wholly inside: unchanged
        {{0, 0, 6, 4}, {"...#....", "..##....", ".###....", ".###....", "..##....", "...#...."}},
        {{2, 4, 4, 9}, {"........", "........", "....##..", "....##..", "........", "........"}},
        {{7, 0, 9, 9}, {"........", "........", "........", "........", "........", "........"}},
    };
    for (const Case& c : cases) {
        const Region clipped = diamond.clippedTo(c.clip);
        EXPECT_EQ(picture(clipped, 0, 0, 6, 8), c.expected);
        if (!clipped.empty()) {
            EXPECT_GE(clipped.bounds().left, c.clip.left);
            EXPECT_LE(clipped.bounds().right, c.clip.right);
        }
    }
}
