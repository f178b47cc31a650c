// TEDrawGradient fills, sampled from small rendered pictures: linear axes, radial, rectangular,
// frame and elliptic regions, the graphics state and drawing off the main thread.
#include "panels/gradient/TEDrawGradient.h"

#include "platform/BitmapContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>
#include <utility>

using platform::BitmapContext;
using platform::Color;
using platform::CompositingOperation;
using platform::Point;
using platform::Rect;

namespace {

using Px = std::array<int, 4>;

const Color kRampRed(1, 0, 0, 1);
const Color kRampBlue(0, 0, 1, 1);
const Color kRampGreen(0, 1, 0, 1);
constexpr Px kGreenPx = {0, 255, 0, 255};

// A premultiplied picture with a current context on it; user space starts `margin` pixels in
// from the bottom-left corner so that fills of (0, 0, w, h) show whether they stay inside.
class Canvas {
public:
    Canvas(int w, int h, int margin = 0, Px background = {0, 0, 0, 0})
        : m_image(w + 2 * margin, h + 2 * margin, QImage::Format_RGBA8888_Premultiplied)
        , m_margin(margin)
        , m_context(fill(m_image, background))
        , m_scope(m_context)
    {
        m_context.translateCTM(margin, margin);
    }

    BitmapContext& context() { return m_context; }
    const QImage& image() const { return m_image; }

    // The pixel whose centre is user point (x + 0.5, y + 0.5); y counts upward.
    Px at(int x, int y) const
    {
        const int column = x + m_margin;
        const int row = m_image.height() - 1 - (y + m_margin);
        const uchar* p = m_image.constScanLine(row) + 4 * column;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    static QImage& fill(QImage& image, Px background)
    {
        image.fill(QColor(background[0], background[1], background[2], background[3]));
        return image;
    }

    QImage m_image;
    int m_margin;
    BitmapContext m_context;
    platform::CurrentContextScope m_scope;
};

// Opaque red to blue at parameter t, as premultiplied bytes.
Px redToBlue(double t)
{
    return {int(std::lround(255 * (1 - t))), 0, int(std::lround(255 * t)), 255};
}

void expectPixelNear(const Px& actual, const Px& expected, int tolerance, const char* what)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance)
            << what << ": sample " << i << " of (" << actual[0] << "," << actual[1] << ","
            << actual[2] << "," << actual[3] << ")";
}

// Least-squares plane t = a x + b y + c through the blue share of the pixels of a red-to-blue
// fill of (0, 0, w, h); the axis through the centre then runs from C - g / 2|g|^2 to
// C + g / 2|g|^2 with g = (a, b).
std::pair<Point, Point> fittedAxis(const Canvas& canvas, int w, int h)
{
    double sxx = 0, sxy = 0, syy = 0, sx = 0, sy = 0, n = 0, stx = 0, sty = 0, st = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double px = x + 0.5, py = y + 0.5, t = canvas.at(x, y)[2] / 255.0;
            sxx += px * px, sxy += px * py, syy += py * py, sx += px, sy += py, n += 1;
            stx += t * px, sty += t * py, st += t;
        }
    // Normal equations [sxx sxy sx; sxy syy sy; sx sy n] (a b c) = (stx sty st), by Cramer.
    auto det3 = [](double a1, double b1, double c1, double a2, double b2, double c2, double a3,
                   double b3, double c3) {
        return a1 * (b2 * c3 - b3 * c2) - b1 * (a2 * c3 - a3 * c2) + c1 * (a2 * b3 - a3 * b2);
    };
    const double d = det3(sxx, sxy, sx, sxy, syy, sy, sx, sy, n);
    const double a = det3(stx, sxy, sx, sty, syy, sy, st, sy, n) / d;
    const double b = det3(sxx, stx, sx, sxy, sty, sy, sx, st, n) / d;
    const double g2 = a * a + b * b;
    const Point c{w / 2.0, h / 2.0};
    return {{c.x - a / (2 * g2), c.y - b / (2 * g2)}, {c.x + a / (2 * g2), c.y + b / (2 * g2)}};
}

} // namespace

TEST(TEDrawGradientFill, LinearAxisRunsAcrossTheRectangleExtent)
{
    const TEDrawGradient g = TEDrawGradient::gradientWithBeginningColor(kRampRed, kRampBlue);
    const struct {
        float angle;
        Point start, end;
    } cases[] = {
        {0, {0, 25}, {100, 25}},   {90, {50, 0}, {50, 50}},  {45, {12.5, -12.5}, {87.5, 62.5}},
        {180, {100, 25}, {0, 25}}, {270, {50, 50}, {50, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle);
        Canvas canvas(100, 50, 4, kGreenPx);
        g.fillRect(Rect(0, 0, 100, 50), c.angle);
        const auto [start, end] = fittedAxis(canvas, 100, 50);
        EXPECT_NEAR(start.x, c.start.x, 0.25);
        EXPECT_NEAR(start.y, c.start.y, 0.25);
        EXPECT_NEAR(end.x, c.end.x, 0.25);
        EXPECT_NEAR(end.y, c.end.y, 0.25);

        // Every pixel is the colour of its projection on the expected axis; outside, nothing.
        const double dx = c.end.x - c.start.x, dy = c.end.y - c.start.y;
        for (int y = 0; y < 50; y += 7)
            for (int x = 0; x < 100; x += 9) {
                const double t = ((x + 0.5 - c.start.x) * dx + (y + 0.5 - c.start.y) * dy)
                    / (dx * dx + dy * dy);
                expectPixelNear(canvas.at(x, y), redToBlue(t), 1, "inside");
            }
        for (const auto& [x, y] : {std::pair{-1, 10}, {100, 10}, {50, -1}, {50, 50}})
            expectPixelNear(canvas.at(x, y), kGreenPx, 0, "outside");
    }
}

TEST(TEDrawGradientFill, PositionClippedGradientHoldsItsColourOnTheSecondHalf)
{
    Canvas canvas(100, 10);
    TEDrawGradient::gradientWithBeginningColor(kRampRed, kRampBlue, 0.5f)
        .fillRect(Rect(0, 0, 100, 10), 0);
    expectPixelNear(canvas.at(0, 5), redToBlue(0.005), 1, "start");
    expectPixelNear(canvas.at(25, 5), redToBlue(0.255), 1, "first half");
    for (int x : {50, 75, 99})
        expectPixelNear(canvas.at(x, 5), redToBlue(0.5), 1, "second half");
}

TEST(TEDrawGradientFill, RadialFillFromTheStartRadiusToHalfTheLargerSide)
{
    Canvas canvas(100, 50, 4, kGreenPx);
    TEDrawGradient::gradientWithBeginningColor(kRampRed, kRampBlue)
        .radialFillRect(Rect(0, 0, 100, 50), 10);
    // A pixel centre at distance d from (50, 25) has t = (d - 10) / 40, clamped to 0..1.
    const std::pair<int, int> samples[] = {{50, 25}, {57, 25}, {49, 33}, {79, 25},
                                           {5, 25},  {60, 40}, {0, 0},   {99, 49}};
    for (const auto& [x, y] : samples) {
        const double d = std::hypot(x + 0.5 - 50, y + 0.5 - 25);
        expectPixelNear(canvas.at(x, y), redToBlue(std::clamp((d - 10) / 40, 0.0, 1.0)), 1,
                        "radial");
    }
    expectPixelNear(canvas.at(57, 25), redToBlue(0), 0, "inside the start radius");
    expectPixelNear(canvas.at(0, 0), redToBlue(1), 0, "beyond the end radius");
    expectPixelNear(canvas.at(-2, 25), kGreenPx, 0, "outside");
    expectPixelNear(canvas.at(100, 49), kGreenPx, 0, "outside");
}

TEST(TEDrawGradientFill, RectangularFillRunsFromTheCentreToEachEdgeWithoutSeams)
{
    Canvas canvas(100, 50, 4, kGreenPx);
    TEDrawGradient::gradientWithBeginningColor(kRampRed, kRampBlue)
        .rectanglGradientFillRect(Rect(0, 0, 100, 50));
    // Each triangle: the distance toward its edge over the half size.
    const struct {
        int x, y;
        double t;
    } cases[] = {{49, 12, 12.5 / 25}, {49, 0, 24.5 / 25},  {49, 37, 12.5 / 25},
                 {74, 24, 24.5 / 50}, {10, 25, 39.5 / 50}, {99, 25, 49.5 / 50}};
    for (const auto& c : cases)
        expectPixelNear(canvas.at(c.x, c.y), redToBlue(c.t), 1, "triangle");
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(canvas.at(x, y)[1], 0) << "unpainted at " << x << "," << y;
    expectPixelNear(canvas.at(-1, 25), kGreenPx, 0, "outside");
}

TEST(TEDrawGradientFill, FrameFillLeavesTheInnerRectangleAlone)
{
    Canvas canvas(100, 50, 4, kGreenPx);
    const Rect outer(0, 0, 100, 50);
    TEDrawGradient::gradientWithBeginningColor(kRampRed, kRampBlue)
        .rectanglGradientFillRect(outer, Rect(7, 9, 40, 20));
    // Inner rectangle (30, 15) to (70, 35): untouched.
    for (int y = 15; y < 35; ++y)
        for (int x = 30; x < 70; ++x)
            ASSERT_EQ(canvas.at(x, y), kGreenPx) << "painted inside at " << x << "," << y;
    // The band runs from the inner edge (begin) to the outer edge (end), everywhere painted.
    const struct {
        int x, y;
        double t;
    } cases[] = {{50, 7, 7.5 / 15},
                 {50, 14, 0.5 / 15},
                 {50, 42, 7.5 / 15},
                 {85, 25, 15.5 / 30},
                 {0, 25, 29.5 / 30}};
    for (const auto& c : cases)
        expectPixelNear(canvas.at(c.x, c.y), redToBlue(c.t), 1, "band");
    // The band is painted everywhere. The four regions meet without overlap at the inner
    // corners, so the antialiased clip edges leave a faint trace of the background along the
    // lines from the inner to the outer corners, strongest next to the inner corners.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) {
            if (x >= 30 && x < 70 && y >= 15 && y < 35)
                continue;
            // Distance in x from the nearest line through an inner and an outer corner.
            const double u = std::fabs(x + 0.5 - 50), v = std::fabs(y + 0.5 - 25);
            const bool nearSeam = std::fabs(u - (20 + (v - 10) * 30.0 / 15.0)) < 2.5;
            ASSERT_LE(canvas.at(x, y)[1], nearSeam ? 48 : 0)
                << "unpainted band at " << x << "," << y;
        }
}

TEST(TEDrawGradientFill, FrameWithAnEmptyInnerRectanglePaintsTheCentreRegions)
{
    const TEDrawGradient g = TEDrawGradient::gradientWithBeginningColor(kRampRed, kRampBlue);
    Canvas frame(100, 50), centre(100, 50);
    {
        platform::CurrentContextScope scope(frame.context());
        g.rectanglGradientFillRect(Rect(0, 0, 100, 50), Rect(0, 0, 0, 0));
    }
    {
        platform::CurrentContextScope scope(centre.context());
        g.rectanglGradientFillRect(Rect(0, 0, 100, 50));
    }
    // Away from the diagonals, where the widenings decide which region wins, the pictures agree.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) {
            const double u = std::fabs(x + 0.5 - 50) / 50, v = std::fabs(y + 0.5 - 25) / 25;
            if (std::fabs(u - v) * 25 > 3) {
                ASSERT_EQ(frame.at(x, y), centre.at(x, y)) << x << "," << y;
            }
        }
}

TEST(TEDrawGradientFill, EllipticFillsAreClippedToTheInscribedEllipse)
{
    const TEDrawGradient g = TEDrawGradient::gradientWithBeginningColor(kRampRed, kRampBlue);
    {
        Canvas canvas(100, 50, 0, kGreenPx);
        g.ellipseLinearGradientFillRect(Rect(0, 0, 100, 50), 45);
        // Scaled space u = (x - 50) / 50, v = (y - 25) / 25; the 45-degree axis of the unit square
        // gives t = (u + v) / 4 + 1 / 2.
        expectPixelNear(canvas.at(74, 37), redToBlue((24.5 / 50 + 12.5 / 25) / 4 + 0.5), 1,
                        "linear");
        expectPixelNear(canvas.at(20, 25), redToBlue((-29.5 / 50 + 0.5 / 25) / 4 + 0.5), 1,
                        "linear");
        for (const auto& [x, y] : {std::pair{1, 1}, {98, 48}, {1, 48}, {98, 1}})
            expectPixelNear(canvas.at(x, y), kGreenPx, 0, "outside the ellipse");
    }
    {
        Canvas canvas(100, 50, 0, kGreenPx);
        g.ellipsePathGradientFillRect(Rect(0, 0, 100, 50));
        expectPixelNear(canvas.at(49, 5), redToBlue(19.5 / 25), 1, "bottom triangle");
        expectPixelNear(canvas.at(85, 24), redToBlue(35.5 / 50), 1, "right triangle");
        expectPixelNear(canvas.at(98, 48), kGreenPx, 0, "outside the ellipse");
    }
}

TEST(TEDrawGradientFill, EmptyGradientDrawsTransparentBlackAndSwatchIsFortyFiveDegrees)
{
    Canvas canvas(20, 20, 2, kGreenPx);
    canvas.context().setCompositingOperation(CompositingOperation::Copy);
    TEDrawGradient().fillRect(Rect(0, 0, 20, 20), 0);
    expectPixelNear(canvas.at(10, 10), {0, 0, 0, 0}, 0, "inside");
    expectPixelNear(canvas.at(-1, 10), kGreenPx, 0, "outside");

    Canvas swatch(100, 50), filled(100, 50);
    const TEDrawGradient g = TEDrawGradient::gradientWithBeginningColor(kRampRed, kRampBlue);
    {
        platform::CurrentContextScope scope(swatch.context());
        g.drawSwatchInRect(Rect(0, 0, 100, 50));
    }
    {
        platform::CurrentContextScope scope(filled.context());
        g.fillRect(Rect(0, 0, 100, 50), 45);
    }
    EXPECT_EQ(swatch.image(), filled.image());
}

TEST(TEDrawGradientFill, FillsRestoreTheContextAndNeedOne)
{
    const TEDrawGradient g = TEDrawGradient::gradientWithBeginningColor(kRampRed, kRampBlue);
    // No current context on this thread: nothing to draw into, nothing happens.
    g.fillRect(Rect(0, 0, 10, 10), 0);
    g.ellipsePathGradientFillRect(Rect(0, 0, 10, 10));

    Canvas canvas(40, 40);
    const platform::AffineTransform ctm = canvas.context().ctm();
    g.ellipseLinearGradientFillRect(Rect(5, 5, 10, 10), 30);
    g.rectanglGradientFillRect(Rect(20, 20, 10, 10), Rect(0, 0, 4, 4));
    EXPECT_EQ(canvas.context().ctm(), ctm);
    canvas.context().fillRect(Rect(0, 0, 40, 40), kRampGreen);
    expectPixelNear(canvas.at(0, 39), kGreenPx, 0, "clip restored");
}

TEST(TEDrawGradientFill, DrawsOnAWorkerThread)
{
    const TEDrawGradient g = TEDrawGradient::gradientWithBeginningColor(kRampRed, kRampBlue);
    Canvas here(60, 30);
    g.radialFillRect(Rect(0, 0, 60, 30), 5);

    QImage there;
    std::thread worker([&] {
        Canvas canvas(60, 30);
        g.radialFillRect(Rect(0, 0, 60, 30), 5);
        there = canvas.image().copy();
    });
    worker.join();
    EXPECT_EQ(there, here.image());
}
