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

TEST(Region, RowMasksGiveBackTheSameRegion)
{
    Region moved = Region::fromPolygon({{0, 0}, {2, 0}, {2, 3}, {4, 3}, {4, 0}, {6, 0}, {6, 5}, {0, 5}});
    moved.offset(-9, 4);
    Region withHole = Region::fromRect(Rect{0, 0, 6, 64});
    withHole.subtract(Region::fromRect(Rect{2, 0, 3, 64}));  // an empty row inside
    withHole.subtract(Region::fromRect(Rect{4, 10, 5, 20}));
    struct Case {
        Region region;
        int top, left, count;
    } cases[] = {
        {moved, 2, -12, 9},
        {withHole, -1, 0, 8},                       // full 64-pixel rows
        {Region::fromRect(Rect{3, 5, 7, 8}), 3, 5, 4},  // a rectangle stays one
        {Region(), 0, 0, 4},
    };
    for (const Case& c : cases) {
        std::vector<uint64_t> masks(size_t(c.count), ~uint64_t(0));
        ASSERT_TRUE(c.region.toRowMasks(c.top, c.left, masks.data(), c.count));
        Region back = Region::fromRect(Rect{0, 0, 50, 50});  // storage to reuse
        back.assignRowMasks(c.top, c.left, masks.data(), c.count);
        EXPECT_EQ(back, c.region);
        EXPECT_EQ(back.area(), c.region.area());
        EXPECT_EQ(picture(back, -2, -14, 12, 66), picture(c.region, -2, -14, 12, 66));
    }
    uint64_t masks[6];
    EXPECT_FALSE(withHole.toRowMasks(0, 1, masks, 6));  // column 0 lies left of the masks
    EXPECT_FALSE(moved.toRowMasks(4, -8, masks, 6));    // column -9 lies left of the masks
    EXPECT_FALSE(Region::fromRect(Rect{0, 0, 1, 65}).toRowMasks(0, 0, masks, 1));

    Region cleared = moved;
    cleared.clear();
    EXPECT_EQ(cleared, Region());
    EXPECT_TRUE(cleared.empty());
}

TEST(Region, SameShapeMeansTheSamePixelsUpToAMove)
{
    const Region u = Region::fromPolygon({{0, 0}, {2, 0}, {2, 3}, {4, 3}, {4, 0}, {6, 0}, {6, 5}, {0, 5}});
    Region moved = u;
    moved.offset(37, -12);
    // The same pixels, built anew where the moved copy lies.
    const Region rebuilt = Region::fromPolygon({{37, -12}, {39, -12}, {39, -9}, {41, -9}, {41, -12}, {43, -12}, {43, -7}, {37, -7}});
    Region notched = u;
    notched.subtract(Region::fromRect(Rect{4, 2, 5, 3}));  // same bounds, one pixel less
    Region wider = Region::fromPolygon({{0, 0}, {2, 0}, {2, 3}, {5, 3}, {5, 0}, {7, 0}, {7, 5}, {0, 5}});
    EXPECT_TRUE(moved.sameShapeAs(u));
    EXPECT_EQ(rebuilt, moved);
    EXPECT_TRUE(rebuilt.sameShapeAs(u));
    EXPECT_FALSE(notched.sameShapeAs(u));
    EXPECT_FALSE(wider.sameShapeAs(u));
    EXPECT_FALSE(Region::fromRect(Rect{0, 0, 5, 6}).sameShapeAs(u));

    // A copy changed in place is another shape; refilled with the same
    // pixels elsewhere it is the same again.
    Region grown = moved;
    grown.inset(-1, -1);
    EXPECT_FALSE(grown.sameShapeAs(u));
    uint64_t masks[5];
    ASSERT_TRUE(u.toRowMasks(0, 0, masks, 5));
    Region refilled = moved;
    masks[4] &= ~uint64_t(1);
    refilled.assignRowMasks(0, 0, masks, 5);
    EXPECT_FALSE(refilled.sameShapeAs(u));
    masks[4] |= 1;
    refilled.assignRowMasks(8, 9, masks, 5);
    EXPECT_TRUE(refilled.sameShapeAs(moved));
    Region cleared = moved;
    cleared.clear();
    EXPECT_FALSE(cleared.sameShapeAs(u));
}
