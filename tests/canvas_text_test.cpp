/*
 * Checks that ovalRegion holds exactly the pixels whose centres fall inside the rectangle's
 * inscribed ellipse, that paintOval paints that region, and how drawText and wrapText place,
 * style, clip and break text. RecordingCanvas logs each drawing call as an op, so the tests
 * compare the logged ops, widths and styles rather than pixels. picture turns a region into rows
 * of '#' and '.' so the expected shapes can be read as they appear on screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/canvas.h"
#include "recording_canvas.h"
#include "model/text_drawing.h"

using namespace zym;
using zym::testing::CanvasOp;
using zym::testing::RecordingCanvas;

namespace {

// Gives one string per row from area.top up to but not including area.bottom; pixels of the region
// outside area are not shown.
std::vector<std::string> picture(const Region& r, const Rect& area)
{
    std::vector<std::string> rows;
    for (int v = area.top; v < area.bottom; ++v) {
        std::string line;
        for (int h = area.left; h < area.right; ++h) line += r.contains({h, v}) ? '#' : '.';
        rows.push_back(line);
    }
    return rows;
}

}  // namespace

TEST(OvalRegion, ParticleSizesHaveTheirFixedShapes)
{
    // Placed away from the origin so the shape cannot hold only because the rectangle starts at
    // zero.
    const Rect six{200, 100, 206, 106};
    EXPECT_EQ(picture(ovalRegion(six), six), (std::vector<std::string>{
                                                 ".####.",
                                                 "######",
                                                 "######",
                                                 "######",
                                                 "######",
                                                 ".####.",
                                             }));
    const Rect twelve{0, 0, 12, 12};
    EXPECT_EQ(picture(ovalRegion(twelve), twelve), (std::vector<std::string>{
                                                       "....####....",
                                                       "..########..",
                                                       ".##########.",
                                                       ".##########.",
                                                       "############",
                                                       "############",
                                                       "############",
                                                       "############",
                                                       ".##########.",
                                                       ".##########.",
                                                       "..########..",
                                                       "....####....",
                                                   }));
    // The report's 7 x 7 dot.
    const Rect seven{96, 301, 103, 308};
    EXPECT_EQ(picture(ovalRegion(seven), seven), (std::vector<std::string>{
                                                     "..###..",
                                                     ".#####.",
                                                     "#######",
                                                     "#######",
                                                     "#######",
                                                     ".#####.",
                                                     "..###..",
                                                 }));
}

TEST(OvalRegion, HoldsExactlyThePixelsWhoseCentreLiesInTheEllipse)
{
    std::vector<Rect> rects;
    for (int w = 1; w <= 14; ++w)
        for (int t = 1; t <= 14; ++t) rects.push_back(Rect{-3, 5, -3 + t, 5 + w});
    rects.push_back(Rect{0, 0, 2, 60});   // flat
    rects.push_back(Rect{0, 0, 90, 3});   // tall: rows at the ends hold no pixel
    rects.push_back(Rect{10, 10, 51, 38});
    for (const Rect& r : rects) {
        const Region oval = ovalRegion(r);
        const long w = r.width(), t = r.height();
        long inside = 0;
        // The scan runs one pixel past every edge, so any pixel the region holds just outside the
        // rectangle is caught.
        for (int v = r.top - 1; v <= r.bottom; ++v)
            for (int h = r.left - 1; h <= r.right; ++h) {
                // Doubling keeps the centre test in integers: a pixel's centre measured from the
                // rectangle's centre, times two. For a width of 6, column left gives dx = -5. The
                // ellipse test (dx/w)² + (dy/t)² ≤ 1 becomes dx²t² + dy²w² ≤ w²t² after
                // multiplying by w²t². A 6 by 6 corner gives 25·36 + 25·36 = 1800 > 1296, so it is
                // out, which is the '.' in the first picture.
                const long dx = 2L * (h - r.left) + 1 - w, dy = 2L * (v - r.top) + 1 - t;
                const bool in = r.left <= h && h < r.right && r.top <= v && v < r.bottom &&
                                dx * dx * t * t + dy * dy * w * w <= w * w * t * t;
                inside += in;
                ASSERT_EQ(oval.contains({h, v}), in) << w << "x" << t << " at " << h << "," << v;
            }
        // Equal areas mean the region holds no pixels even beyond the scanned border.
        EXPECT_EQ(oval.area(), inside);
        // The same size elsewhere is the same shape moved.
        Region moved = oval;
        moved.offset(37, -11);
        EXPECT_EQ(ovalRegion(r.offset(37, -11)), moved);
    }
    // A zero or negative width gives an empty region instead of a shape.
    EXPECT_TRUE(ovalRegion(Rect{5, 5, 5, 10}).empty());
    EXPECT_TRUE(ovalRegion(Rect{5, 5, 4, 10}).empty());
}

TEST(Canvas, PaintOvalPaintsTheOvalRegion)
{
    RecordingCanvas canvas;
    canvas.setForeColour({1, 2, 3});
    canvas.paintOval(Rect{10, 20, 16, 26});
    // The oval reaches the canvas as one region fill in the fore colour, not as a separate oval
    // primitive.
    ASSERT_EQ(canvas.ops.size(), 1u);
    EXPECT_EQ(canvas.ops[0].kind, CanvasOp::PaintRegion);
    EXPECT_EQ(canvas.ops[0].region, ovalRegion(Rect{10, 20, 16, 26}));
    EXPECT_EQ(canvas.ops[0].colour, (RgbColour{1, 2, 3}));
}

TEST(DrawText, PlacesTheTextByAlignment)
{
    struct Case {
        int alignment;
        int width;
        Point expectedStart;
    };
    // Left starts at x, right at x − width (100 − 40 = 60), and centre at x − width / 2 with
    // integer halving. Alignments 3 and −1 ignore x and y and start at the pen.
    const Case cases[] = {
        {kAlignLeft, 40, {100, 30}},
        {kAlignRight, 40, {60, 30}},
        {kAlignCentre, 41, {80, 30}},   // half of 41 is 20
        {kAlignCentre, 40, {80, 30}},
        {3, 40, {7, 9}},                // where the previous drawing left the pen
        {-1, 40, {7, 9}},
    };
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        canvas.widths["label"] = c.width;
        // The pen is moved first so the unknown alignments have a known place to start from.
        canvas.moveTo(7, 9);
        drawText(canvas, 100, 30, "label", c.alignment);
        ASSERT_EQ(canvas.ops.size(), 1u);
        EXPECT_EQ(canvas.ops[0].from, c.expectedStart) << "alignment " << c.alignment;
        // Each text op ends exactly its measured width to the right of where it starts.
        EXPECT_EQ(canvas.ops[0].to, (Point{c.expectedStart.h + c.width, c.expectedStart.v}));
        EXPECT_EQ(canvas.ops[0].text, "label");
    }
}

TEST(DrawText, DrawsInItsOwnWeightAndMeasuresInTheStyleItDraws)
{
    RecordingCanvas canvas;  // 7 pixels a byte plain, 8 bold
    drawText(canvas, 100, 30, "abc", kAlignRight, TextWeight::Bold);
    EXPECT_TRUE(canvas.bold) << "the style stays in force after the text";
    // A text that asks for nothing is plain, whatever came before it.
    drawText(canvas, 100, 50, "abc", kAlignRight);

    const auto texts = canvas.opsOf(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[0].bold);
    // Bold "abc" measures 3 × 8 = 24, so right alignment at 100 starts at 76. The plain call below
    // measures 21 and starts at 79.
    EXPECT_EQ(texts[0].from, (Point{76, 30}));
    EXPECT_FALSE(texts[1].bold);
    EXPECT_EQ(texts[1].from, (Point{79, 50}));
    EXPECT_FALSE(canvas.bold);
}

TEST(DrawText, DrawsAtMost255Bytes)
{
    RecordingCanvas canvas;
    // The text is cut to its first 255 bytes before it is drawn.
    drawText(canvas, 0, 0, std::string(300, 'x'), kAlignLeft);
    ASSERT_EQ(canvas.ops.size(), 1u);
    EXPECT_EQ(canvas.ops[0].text, std::string(255, 'x'));
}

TEST(WrapText, BreaksAtBlanksWithinTheWidthAndCutsTheLastLineWithAnEllipsis)
{
    RecordingCanvas canvas;  // 7 pixels a byte
    const struct {
        const char* what;
        std::string text;
        int width;
        int maxLines;
        std::vector<std::string> lines;
    } cases[] = {
        {"one line", "abc def", 100, 3, {"abc def"}},
        {"at the last blank that fits", "abc def ghi", 49, 3, {"abc def", "ghi"}},
        {"a word wider than a line", "abcdefghij", 28, 5, {"abcd", "efgh", "ij"}},
        {"blanks at the breaks and ends dropped", "  a   b  ", 7, 5, {"a", "b"}},
        {"more than the lines: the last cut", "aaa bbb ccc ddd", 21, 2, {"aaa", "bb\xC9"}},
        {"exactly the lines: no ellipsis", "aaa bbb", 21, 2, {"aaa", "bbb"}},
        {"no room", "aaa", 21, 0, {}},
        {"nothing", "   ", 21, 2, {}},
        {"narrower than a byte: a byte a line", "ab", 3, 5, {"a", "b"}},
    };
    // The width is in pixels, so 49 fits seven bytes and "abc def" fills a line exactly. When
    // lines run out, the last line keeps room for its closing byte within 21 pixels: "bb" plus one
    // byte. A width of 3 is narrower than one byte, yet each line still takes one byte, so
    // wrapping always moves forward.
    for (const auto& c : cases) EXPECT_EQ(wrapText(canvas, c.text, c.width, c.maxLines), c.lines) << c.what;
}
