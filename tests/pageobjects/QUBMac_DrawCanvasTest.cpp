// The drawing primitives and rounded-rectangle paths.
#include "PageObjectFakes.h"
#include "PaintCanvas.h"

#include "pageobjects/CPaintShape.h"
#include "pageobjects/QUBMac_DrawCanvas.h"
#include "pageobjects/RoundRect.h"

#include <gtest/gtest.h>

using jorv::test::pobjfakes::PaintCanvas;

namespace {

std::unique_ptr<TextureBrush> checkerBrush()
{
    // 10 x 10: left half red, right half blue.
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, 10, 10, 8, 4, true, 40, 32);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // A row takes 40 bytes, 10 pixels of 4 samples, as given to createBitmapImageRep
            // above.
            std::uint8_t* p = bitmap->bitmapData() + y * 40 + x * 4;
            p[0] = x < 5 ? 255 : 0;
            p[2] = x < 5 ? 0 : 255;
            p[3] = 255;
        }
    auto brush = std::make_unique<TextureBrush>();
    brush->setTexturePath(std::move(bitmap));
    return brush;
}

// A gradient from red to blue whose mode the test picks freely, even one the canvas doesn't know.
// The kind stays LinearGradient for the modes that run from the centre too, so the mode alone
// decides the direction.
class GradientOf : public GradientBrush {
public:
    GradientOf(int mode)
    {
        store(platform::Color(1, 0, 0, 1), platform::Color(0, 0, 1, 1), {}, mode);
    }
    Kind kind() const override { return Kind::LinearGradient; }
};

} // namespace

TEST(QUBMac_DrawCanvas, RoundRectRadiiAreLimitedToHalfTheSides)
{
    // Half the sides of 100 x 40 are 50 and 20, so both radii of 80 are cut down, each to its own
    // limit.
    const auto path = RoundRect::bezierPathWithRoundRect({0, 0, 100, 40}, 80, 80);
    // Checked with ASSERT because the lines below index into the elements.
    ASSERT_EQ(path.elementCount(), 10u);
    EXPECT_EQ(path.elementAt(0).points[0], platform::Point(50, 0));
    // First corner: to (maxX, inner.minY) with the control distances of radii 50 and 20.
    EXPECT_EQ(path.elementAt(2).points[2], platform::Point(100, 20));
    // 0.5522848 is the usual factor for drawing a quarter circle as a cubic curve. The control
    // points lie at x = 50 + 27.61 = 77.61 and y = 20 - 11.05 = 8.95.
    EXPECT_NEAR(path.elementAt(2).points[0].x, 50 + 50 * 0.5522848, 1e-9);
    EXPECT_NEAR(path.elementAt(2).points[1].y, 20 - 20 * 0.5522848, 1e-9);
    // Radii 0: every curve collapses onto its corner.
    const auto plain = RoundRect::bezierPathWithRoundRect({0, 0, 10, 10}, 0, 0);
    EXPECT_EQ(plain.elementAt(2).points[2], platform::Point(10, 0));
    EXPECT_EQ(plain.elementAt(2).points[0], platform::Point(10, 0));
    EXPECT_EQ(plain.bounds(), platform::Rect(0, 0, 10, 10));
}

TEST(QUBMac_DrawCanvas, QuartzPathCopiesElementsAndRefusesEmptyPaths)
{
    // An empty path gives no value instead of an empty copy, so callers have to test the result
    // before using it.
    EXPECT_FALSE(QUBMac_DrawCanvas::quartzPath({}).has_value());
    const auto path = RoundRect::bezierPathWithRoundRect({0, 0, 10, 10}, 2, 3);
    const auto copy = QUBMac_DrawCanvas::quartzPath(path);
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->elements(), path.elements());
}

TEST(QUBMac_DrawCanvas, TextureIsStretchedInEveryFigure)
{
    // Declared before the shape, so the installed services outlive it.
    jorv::test::pobjfakes::Installed services;
    CPaintShape shape({0, 0, 300, 200}, true);
    const auto brush = checkerBrush();
    for (int figure = 0; figure < 3; ++figure) {
        // The canvas makes itself the current context, and that is where gr paints, as it is given
        // no context. A new one for each figure keeps the earlier fill out of the checks.
        PaintCanvas canvas(300, 200);
        QUBMac_DrawCanvas gr;
        const platform::Rect area(0, 0, 300, 200);
        if (figure == 0)
            EXPECT_TRUE(gr.fillRectangle(*brush, area));
        else if (figure == 1)
            EXPECT_TRUE(gr.fillEllipse(*brush, area));
        else
            EXPECT_TRUE(gr.fillRoundRectPath(*brush, area, {280, 20}, shape));
        // Left half red, right half blue, across the whole 300 x 200.
        EXPECT_EQ(canvas.at(100, 100).red(), 255) << figure;
        // The 10 pixels are stretched over 300, so the colours change at x = 150. If the texture
        // were tiled at its own size, x = 200 would fall on column 0 and be red.
        EXPECT_EQ(canvas.at(200, 100).blue(), 255) << figure;
        EXPECT_EQ(canvas.at(100, 180).red(), 255) << figure;
        // The ellipse cuts the corner off.
        EXPECT_EQ(canvas.at(2, 2).alpha(), figure == 0 ? 255 : 0) << figure;
    }
}

TEST(QUBMac_DrawCanvas, SolidAlphaBlendsAndUnknownModesPaintNothing)
{
    PaintCanvas canvas(20, 20);
    // Opaque blue lies underneath, so red at alpha 0.5 should leave about 127.5 of 255 in both
    // channels.
    canvas.context->fillRect({0, 0, 20, 20}, platform::Color(0, 0, 1, 1));
    SolidBrush half;
    half.setColor(platform::Color(1, 0, 0, 0.5f));
    QUBMac_DrawCanvas gr;
    gr.fillRectangle(half, {0, 0, 20, 20});
    const QColor c = canvas.at(10, 10);
    EXPECT_NEAR(c.red(), 128, 2);
    EXPECT_NEAR(c.blue(), 127, 2);

    // This canvas is now the current one, and gr paints here while the first canvas stays below it
    // on the stack. They are destroyed in reverse order, which keeps the pushes and pops paired.
    PaintCanvas empty(20, 20);
    EXPECT_FALSE(gr.fillRectangle(GradientOf(6), {0, 0, 20, 20}));
    EXPECT_FALSE(gr.fillEllipse(GradientOf(6), {0, 0, 20, 20}));
    EXPECT_EQ(empty.at(10, 10).alpha(), 0);
    // A brush that was never given a bitmap is refused in the same way as an unknown mode: false,
    // and no pixel touched.
    TextureBrush nothing;
    EXPECT_FALSE(gr.fillRectangle(nothing, {0, 0, 20, 20}));
    EXPECT_EQ(empty.at(10, 10).alpha(), 0);
}

TEST(QUBMac_DrawCanvas, GradientModesRunTheirWay)
{
    const struct {
        int mode;
        platform::Point red; // where colour 1 dominates
        platform::Point blue;
    } cases[] = {
        {0, {2, 50}, {97, 50}}, // 0 degrees: minimum to maximum x
        {1, {50, 2}, {50, 97}}, // 90 degrees: minimum to maximum y
        {4, {50, 50}, {1, 50}}, // centre outwards
        {5, {1, 50}, {50, 50}}, // reversed
    };
    for (const auto& c : cases) {
        PaintCanvas canvas(100, 100);
        QUBMac_DrawCanvas gr;
        EXPECT_TRUE(gr.fillRectangle(GradientOf(c.mode), {0, 0, 100, 100}));
        // at() counts y upwards here, so the point (50, 2) of mode 1 is read from image row 97,
        // near the bottom.
        const QColor red = canvas.at(int(c.red.x), int(c.red.y));
        const QColor blue = canvas.at(int(c.blue.x), int(c.blue.y));
        // The sample points lie a little inside the edges, where the colours are already mixed, so
        // the test asks which channel is stronger and not for exact values.
        EXPECT_GT(red.red(), red.blue()) << c.mode;
        EXPECT_GT(blue.blue(), blue.red()) << c.mode;
    }
}
