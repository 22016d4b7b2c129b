#include "model/screen_geometry.h"

#include <gtest/gtest.h>

using namespace zym;

TEST(ScreenGeometry, DerivesFieldCurveAndGauge)
{
    const ScreenGeometry g =
        deriveScreenGeometry(Rect{100, 10, 600, 1000}, Rect{40, 860, 172, 992}, Rect{40, 1000, 300, 1010});
    EXPECT_EQ(g.fieldRegion, Region::fromRect(Rect{108, 18, 592, 992}));
    EXPECT_EQ(g.fieldRect, (Rect{102, 12, 598, 998}));
    EXPECT_EQ(g.curveRect, (Rect{42, 862, 170, 990}));
    EXPECT_EQ(g.curveLeft, 862);
    EXPECT_EQ(g.curveTop, 42);
    EXPECT_EQ(g.curveWidth, 127);
    EXPECT_EQ(g.curveHeight, 127);
    EXPECT_EQ(g.gaugeTop, 39);
    EXPECT_EQ(g.gaugeRect, (Rect{298, 1000, 300, 1008}));
}

TEST(ScreenGeometry, StandardLayoutKeepsTheLiveCurveWithin128Columns)
{
    const ScreenGeometry g = standardScreenGeometry();
    EXPECT_LE(g.curveWidth, 127);
    EXPECT_GE(g.curveLeft, 0);
    EXPECT_GE(g.curveTop, 0);
    // The graph view spans x 22..986; the printed width is taken from the
    // curve's right edge to the field's left edge.
    EXPECT_LE(g.curveRect.right, 1000);
    EXPECT_GT(g.fieldRect.bottom - g.fieldRect.top, 40);
}
