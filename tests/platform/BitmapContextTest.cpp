// Mac drawing semantics of BitmapContext on zero-copy QImage views: orientation, compositing,
// fraction, clipping, graphics state, current-context stack.
#include "platform/BitmapContext.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

using platform::BezierPath;
using platform::BitmapContext;
using platform::Color;
using platform::CompositingOperation;
using platform::GradientStop;
using platform::Point;
using platform::Rect;

namespace {

using Px = std::array<int, 4>;

// A bitmap buffer owned outside Qt with a QImage view over it, as the bitmap class keeps them.
struct ViewBitmap {
    // Copying a ViewBitmap would give the copy its own buffer but a view that still points into
    // the old one, so each test builds its bitmaps in place.
    ViewBitmap(int w, int h, QImage::Format format = QImage::Format_RGBA8888_Premultiplied,
               int padding = 0)
        : width(w)
        , height(h)
        , samples(format == QImage::Format_RGB888 ? 3 : 4)
        , bytesPerRow(w * samples + padding)
        , buffer(static_cast<std::size_t>(bytesPerRow) * h, 0)
        , view(buffer.data(), w, h, bytesPerRow, format)
    {
    }
    // Pixel by column and memory row.
    Px at(int x, int row) const
    {
        // Row 0 is the first in memory, the top of the picture, while drawing coordinates count y
        // upward: y-up row y of a bitmap is memory row height - 1 - y.
        const uchar* p = buffer.data() + row * bytesPerRow + x * samples;
        // Three-sample formats hold no alpha byte; reporting 255 lets the same four-value
        // comparison serve both kinds.
        return {p[0], p[1], p[2], samples == 4 ? p[3] : 255};
    }

    // Members are initialised in this order, not in that of the initialiser list: bytesPerRow
    // needs samples, buffer needs bytesPerRow, and view needs the address of the finished buffer.
    int width, height, samples, bytesPerRow;
    std::vector<uchar> buffer;
    QImage view;
};

// The default tolerance of 1 absorbs rounding in blended samples; tests pass 0 where whole pixels
// of plain colour must come out exactly.
void expectPixelAt(const char* file, int line, const Px& actual, const Px& expected,
                   int tolerance = 1)
{
    // EXPECT_NEAR below reports a place inside this helper; the trace adds the line of the test
    // that made the call.
    SCOPED_TRACE(testing::Message() << file << ":" << line);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance)
            << "sample " << i << " of (" << actual[0] << "," << actual[1] << "," << actual[2] << ","
            << actual[3] << ")";
}

// A w x h premultiplied picture of one colour given by its premultiplied bytes.
QImage solidImage(int w, int h, Px premultiplied)
{
    QImage img(w, h, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // RGBA8888 stores its bytes as red, green, blue, alpha on any host, so index i matches
            // sample i of a Px.
            uchar* p = img.scanLine(y) + 4 * x;
            for (int i = 0; i < 4; ++i)
                p[i] = static_cast<uchar>(premultiplied[i]);
        }
    return img;
}

const Color kRed(1, 0, 0, 1);
const Color kBlue(0, 0, 1, 1);
const Px kHalfRed = {128, 0, 0, 128}; // straight (255, 0, 0, 128) premultiplied

} // namespace

// Variadic because the preprocessor splits a braced colour such as {255, 0, 0, 255} at its commas;
// __VA_ARGS__ joins the pieces again.
#define expectPixel(...) expectPixelAt(__FILE__, __LINE__, __VA_ARGS__)

TEST(BitmapContext, RectAtYZeroIsTheLastMemoryRowAndTheViewIsNotCopied)
{
    ViewBitmap bmp(10, 10);
    // constBits() does not detach, so taking the address cannot itself cause the copy this test
    // looks for.
    const uchar* before = bmp.view.constBits();
    {
        BitmapContext ctx(bmp.view);
        ASSERT_TRUE(ctx.isValid());
        ctx.fillRect(Rect(0, 0, 10, 1), kRed);
        ctx.fillPath(BezierPath::withOval(Rect(2, 2, 5, 5)), kBlue);
    }
    EXPECT_EQ(bmp.view.constBits(), before);
    EXPECT_EQ(static_cast<const void*>(bmp.view.constBits()),
              static_cast<const void*>(bmp.buffer.data()));
    // The oval spans y-up 2 to 7, memory rows 3 to 7, so it reaches neither row 9, which shows the
    // rectangle alone, nor row 0, which stays empty.
    for (int x = 0; x < 10; ++x) {
        expectPixel(bmp.at(x, 9), {255, 0, 0, 255}, 0);
        expectPixel(bmp.at(x, 0), {0, 0, 0, 0}, 0);
    }
    expectPixel(bmp.at(4, 10 - 1 - 4), {0, 0, 255, 255}, 0); // the oval's centre, y-up 4.5
}

TEST(BitmapContext, RgbBitmapsTakeFillsWithTheSameOrientation)
{
    // Four pixels of 3 bytes plus 3 bytes of padding make rows of 15 bytes, so the last row starts
    // at byte 30. Drawing that assumed packed rows of 12 would put it at byte 24, and at() would
    // read the wrong colour.
    ViewBitmap bmp(4, 3, QImage::Format_RGB888, 3);
    BitmapContext ctx(bmp.view);
    ASSERT_TRUE(ctx.isValid());
    ctx.fillRect(Rect(0, 0, 4, 1), Color(0, 1, 0, 1));
    expectPixel(bmp.at(3, 2), {0, 255, 0, 255}, 0);
    expectPixel(bmp.at(3, 0), {0, 0, 0, 255}, 0);
    EXPECT_EQ(bmp.buffer[12], 0); // padding of row 0 untouched
}

TEST(BitmapContext, HalfTransparentImageAtHalfFractionOverTransparent)
{
    // (128, 0, 0, 128) x 0.5 = (64, 0, 0, 64) over nothing stays (64, 0, 0, 64).
    ViewBitmap bmp(10, 10);
    BitmapContext ctx(bmp.view);
    // The empty source rectangle stands for the whole picture: the fill reaches both opposite
    // corners checked below.
    ctx.drawImage(solidImage(10, 10, kHalfRed), Rect(0, 0, 10, 10), Rect(),
                  CompositingOperation::SourceOver, 0.5);
    expectPixel(bmp.at(0, 0), {64, 0, 0, 64});
    expectPixel(bmp.at(9, 9), {64, 0, 0, 64});

    // The same picture given with straight alpha composites the same.
    ViewBitmap other(10, 10);
    BitmapContext ctx2(other.view);
    QImage straight(10, 10, QImage::Format_RGBA8888);
    straight.fill(QColor(255, 0, 0, 128));
    ctx2.drawImage(straight, Rect(0, 0, 10, 10), Rect(), CompositingOperation::SourceOver, 0.5);
    expectPixel(other.at(5, 5), {64, 0, 0, 64});
}

TEST(BitmapContext, CompositingOperationsOverOpaqueBlue)
{
    // Worked from the table: the source covers 128/255 of a pixel, so SourceOver keeps 255 x
    // 127/255 = 127 of the blue and adds 128 red. DestinationIn keeps 128 of the blue, or 64 at
    // half fraction, and DestinationOut keeps 127. Over an opaque destination SourceIn equals the
    // source, DestinationOver hides it, and Xor loses the source part and ends like
    // DestinationOut.
    struct Case {
        CompositingOperation op;
        double fraction;
        Px expected;
    };
    // Destination (0, 0, 255, 255), source (128, 0, 0, 128); fraction scales the source first.
    const Case cases[] = {
        {CompositingOperation::SourceOver, 1.0, {128, 0, 127, 255}},
        {CompositingOperation::Copy, 1.0, {128, 0, 0, 128}},
        {CompositingOperation::Copy, 0.5, {64, 0, 0, 64}},
        {CompositingOperation::Clear, 1.0, {0, 0, 0, 0}},
        {CompositingOperation::SourceIn, 1.0, {128, 0, 0, 128}},
        {CompositingOperation::SourceAtop, 1.0, {128, 0, 127, 255}},
        {CompositingOperation::DestinationOver, 1.0, {0, 0, 255, 255}},
        {CompositingOperation::DestinationIn, 1.0, {0, 0, 128, 128}},
        {CompositingOperation::DestinationIn, 0.5, {0, 0, 64, 64}},
        {CompositingOperation::DestinationOut, 1.0, {0, 0, 127, 127}},
        {CompositingOperation::Xor, 1.0, {0, 0, 127, 127}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        ViewBitmap bmp(4, 4);
        BitmapContext ctx(bmp.view);
        ctx.fillRect(Rect(0, 0, 4, 4), kBlue);
        // The picture has the size of its target, so no scaling softens its edge. Operations such
        // as Copy, Clear and DestinationIn change pixels even where the source is empty, hence the
        // check that they stop at the destination rectangle.
        ctx.drawImage(solidImage(2, 2, kHalfRed), Rect(1, 1, 2, 2), Rect(), c.op, c.fraction);
        expectPixel(bmp.at(1, 1), c.expected);
        expectPixel(bmp.at(0, 0), {0, 0, 255, 255}, 0); // outside the destination rectangle
    }
}

TEST(BitmapContext, FillWithClearAndDifference)
{
    ViewBitmap bmp(4, 4);
    BitmapContext ctx(bmp.view);
    ctx.fillRect(Rect(0, 0, 4, 4), Color::white());
    // Copy replaces the pixels; blending a fully transparent colour with SourceOver would leave
    // the white as it was.
    ctx.fillRect(Rect(0, 0, 2, 4), Color::clear(), CompositingOperation::Copy);
    expectPixel(bmp.at(0, 0), {0, 0, 0, 0}, 0);
    ctx.setCompositingOperation(CompositingOperation::Difference);
    // Without an operation argument the fill takes the one set in the context: white minus white
    // gives black at full alpha, where SourceOver would have left white.
    ctx.fillRect(Rect(2, 0, 2, 4), Color::white());
    expectPixel(bmp.at(3, 0), {0, 0, 0, 255}, 0);
    EXPECT_EQ(ctx.compositingOperation(), CompositingOperation::Difference);
}

TEST(BitmapContext, ImagesAreDrawnUprightAndSourceRectsCountFromTheBottom)
{
    // Source picture: first memory row red (its top), second row blue (its bottom).
    QImage src(1, 2, QImage::Format_RGBA8888_Premultiplied);
    src.setPixelColor(0, 0, Qt::red);
    src.setPixelColor(0, 1, Qt::blue);

    ViewBitmap bmp(1, 2);
    BitmapContext ctx(bmp.view);
    ctx.drawImage(src, Rect(0, 0, 1, 2));
    expectPixel(bmp.at(0, 0), {255, 0, 0, 255}, 0); // the same memory order as the source
    expectPixel(bmp.at(0, 1), {0, 0, 255, 255}, 0);

    // Both rectangles count from the bottom: source y 0 is memory row 1, while destination y 1 in
    // a bitmap two rows high is memory row 0, which was red until now.
    ctx.drawImage(src, Rect(0, 1, 1, 1), Rect(0, 0, 1, 1),
                  CompositingOperation::Copy); // bottom row: blue
    expectPixel(bmp.at(0, 0), {0, 0, 255, 255}, 0);

    ctx.drawImage(src, Rect(0, 0, 1, 2), Rect(), CompositingOperation::Copy, 1.0, true);
    expectPixel(bmp.at(0, 0), {0, 0, 255, 255}, 0); // flipped: first row at the bottom
    expectPixel(bmp.at(0, 1), {255, 0, 0, 255}, 0);
}

TEST(BitmapContext, InterpolationCanBeSwitchedOff)
{
    // Stretched to four columns, each source pixel covers two, so columns 1 and 2 lie on either
    // side of the black-white edge. Nearest sampling keeps them pure; linear mixing would give
    // about 64 and 191.
    QImage src(2, 1, QImage::Format_RGBA8888_Premultiplied);
    src.setPixelColor(0, 0, Qt::black);
    src.setPixelColor(1, 0, Qt::white);
    ViewBitmap nearest(4, 1), smooth(4, 1);
    {
        BitmapContext ctx(nearest.view);
        ctx.setImageInterpolation(platform::ImageInterpolation::None);
        ctx.drawImage(src, Rect(0, 0, 4, 1));
    }
    {
        BitmapContext ctx(smooth.view);
        ctx.setImageInterpolation(platform::ImageInterpolation::High);
        ctx.drawImage(src, Rect(0, 0, 4, 1));
    }
    expectPixel(nearest.at(1, 0), {0, 0, 0, 255}, 0);
    expectPixel(nearest.at(2, 0), {255, 255, 255, 255}, 0);
    // Loose bounds ask for some mixing across the edge without fixing the exact filter kernel.
    EXPECT_GT(smooth.at(1, 0)[0], 20);
    EXPECT_LT(smooth.at(2, 0)[0], 235);
}

TEST(BitmapContext, TransformsMapUserSpace)
{
    ViewBitmap bmp(10, 10);
    BitmapContext ctx(bmp.view);
    // The unit square lands on x 2..3 and y-up 3..4, which is column 2 and memory row 10 - 1 - 3 =
    // 6.
    ctx.translateCTM(2, 3);
    ctx.fillRect(Rect(0, 0, 1, 1), kRed);
    expectPixel(bmp.at(2, 6), {255, 0, 0, 255}, 0);

    // The new transform applies to points before the existing translation. The square x 1..2, y
    // 0..1 turns to x -1..0, y 1..2 and then shifts by (2, 3) to x 1..2, y 4..5. In the opposite
    // order it would turn about the bitmap's corner and land left of the bitmap.
    ctx.concatCTM(platform::AffineTransform::makeRotation(std::numbers::pi / 2));
    ctx.fillRect(Rect(1, 0, 1, 1), kBlue); // rotated onto user (1..2, 4..5) after the translation
    expectPixel(bmp.at(1, 10 - 1 - 4), {0, 0, 255, 255}, 0);
}

TEST(BitmapContext, ClipRestrictsAndSaveRestoreBringsBackCtmAndClip)
{
    ViewBitmap bmp(10, 10);
    BitmapContext ctx(bmp.view);
    ctx.saveGraphicsState();
    ctx.translateCTM(5, 0);
    // The clip is given in the coordinates of the moment, so after the translation it covers
    // bitmap columns 5 and 6.
    ctx.clipToRect(Rect(0, 0, 2, 10));
    ctx.clipToPath(BezierPath::withRect(Rect(1, 0, 5, 10))); // intersection: x 6..7 in the bitmap
    ctx.setCompositingOperation(CompositingOperation::Copy);
    // After the shift this covers the whole bitmap, so just the clips limit it. Column 5 lies in
    // the rectangle but not in the path, column 7 in the path but not in the rectangle; if either
    // clip replaced the other instead of intersecting with it, one of them would turn red.
    ctx.fillRect(Rect(-5, 0, 10, 10), kRed);
    expectPixel(bmp.at(6, 0), {255, 0, 0, 255}, 0);
    expectPixel(bmp.at(5, 0), {0, 0, 0, 0}, 0);
    expectPixel(bmp.at(7, 0), {0, 0, 0, 0}, 0);
    ctx.restoreGraphicsState();

    EXPECT_TRUE(ctx.ctm().isIdentity());
    EXPECT_EQ(ctx.compositingOperation(), CompositingOperation::SourceOver);
    // Column 0 was outside the clip set after the save, so blue here shows that the old clip is
    // really gone and not just reported as gone.
    ctx.fillRect(Rect(0, 0, 1, 1), kBlue);
    expectPixel(bmp.at(0, 9), {0, 0, 255, 255}, 0);
    EXPECT_EQ(ctx.clipBoundingBox(), Rect(0, 0, 10, 10));
    ctx.restoreGraphicsState(); // unbalanced: ignored
}

TEST(BitmapContext, StrokesUsePathWidthAndDash)
{
    ViewBitmap bmp(10, 10);
    BitmapContext ctx(bmp.view);
    BezierPath line;
    line.moveTo({0, 5});
    line.lineTo({10, 5});
    line.setLineWidth(2);
    const double dash[] = {2, 2};
    // Dash lengths are in user units: painted 0..2, gap 2..4, painted 4..6. QPen counts dashes in
    // pen widths, so passing the pattern on unscaled at width 2 would double it and paint column
    // 2.
    line.setLineDash(dash, 0);
    ctx.strokePath(line, kRed);
    // Width 2 around y = 5 covers y-up 4..6, the memory rows 4 and 5.
    expectPixel(bmp.at(0, 4), {255, 0, 0, 255}, 0);
    expectPixel(bmp.at(1, 5), {255, 0, 0, 255}, 0);
    expectPixel(bmp.at(2, 4), {0, 0, 0, 0}, 0);
    expectPixel(bmp.at(4, 5), {255, 0, 0, 255}, 0);
    expectPixel(bmp.at(0, 3), {0, 0, 0, 0}, 0);
    expectPixel(bmp.at(0, 6), {0, 0, 0, 0}, 0);

    // A width of 1 centred on 0.5 and 9.5 covers exactly the outermost ring of pixels, so no
    // partly covered edge arises and row 8 stays empty.
    ctx.strokeRect(Rect(0.5, 0.5, 9, 9), kBlue, 1.0);
    expectPixel(bmp.at(0, 0), {0, 0, 255, 255}, 0);
    expectPixel(bmp.at(5, 9), {0, 0, 255, 255}, 0);
    expectPixel(bmp.at(5, 8), {0, 0, 0, 0}, 0);
}

TEST(BitmapContext, LinearGradientRunsAlongTheAxisAndStopsAtUnextendedEnds)
{
    const std::vector<GradientStop> stops = {{0.0, kRed}, {1.0, kBlue}};
    ViewBitmap bmp(10, 1);
    BitmapContext ctx(bmp.view);
    // Colour is taken at pixel centres, so column 9 has t = 9.5 / 10 = 0.95: red 255 x 0.05 = 13
    // and blue 255 x 0.95 = 242.
    ctx.drawLinearGradient(stops, {0, 0}, {10, 0}, false, false);
    expectPixel(bmp.at(0, 0), {242, 0, 13, 255}); // t = 0.05 at the first pixel centre
    expectPixel(bmp.at(9, 0), {13, 0, 242, 255});

    ViewBitmap part(10, 1);
    BitmapContext ctx2(part.view);
    ctx2.clipToRect(Rect(0, 0, 8, 1));
    // The axis runs from 2 to 10, so column 2 with its centre at 2.5 has t = 0.5 / 8 = 0.0625.
    // Column 8 lies well within the axis, which leaves the clip as the reason it stays empty.
    ctx2.drawLinearGradient(stops, {2, 0}, {10, 0}, false, true);
    expectPixel(part.at(1, 0), {0, 0, 0, 0}, 0);   // before the unextended start
    expectPixel(part.at(2, 0), {239, 0, 16, 255}); // t = 0.0625
    expectPixel(part.at(8, 0), {0, 0, 0, 0}, 0);   // outside the clip
}

TEST(BitmapContext, GradientFollowsTheCtmOverTallBitmaps)
{
    // 300 rows span several bands of the shading patch; y-up 0 (the last row) is the start.
    const std::vector<GradientStop> stops = {{0.0, kRed}, {1.0, kBlue}};
    ViewBitmap bmp(3, 300);
    BitmapContext ctx(bmp.view);
    // The scale stretches the axis of 100 units over all 300 rows. Were it ignored, the gradient
    // would end at y-up 100 and the middle row checked below would be plain blue.
    ctx.scaleCTM(1, 3);
    ctx.drawLinearGradient(stops, {0, 0}, {0, 100}, true, true);
    expectPixel(bmp.at(1, 299), {255, 0, 0, 255});
    expectPixel(bmp.at(1, 0), {0, 0, 255, 255});
    expectPixel(bmp.at(2, 149), {128, 0, 127, 255}); // y-up 150.5 of 300: t = 0.5017
}

TEST(BitmapContext, RadialGradientBetweenConcentricCircles)
{
    const Color first(0, 1, 0, 1), last(1, 1, 1, 1);
    const std::vector<GradientStop> stops = {{0.0, first}, {1.0, last}};
    ViewBitmap bmp(100, 50);
    BitmapContext ctx(bmp.view);
    // The first pixel checked has its centre 0.7 from the common centre, inside the small circle;
    // the corner pixel is about 55 away, outside the large one. Both get their colour through
    // extension.
    ctx.drawRadialGradient(stops, {50, 25}, 10, {50, 25}, 50, true, true);
    expectPixel(bmp.at(50, 25), {0, 255, 0, 255}, 0);   // inside radius 10: first colour
    expectPixel(bmp.at(0, 0), {255, 255, 255, 255}, 0); // beyond radius 50: last colour
    // The pixel centre is (79.5, 25.5), so t = (29.504 - 10) / 40. Red is the telling sample, as
    // it rises from 0 to 255 while green stays at 255: 255 x 0.4876 = 124.
    const Px mid = bmp.at(50 + 29, 24);                 // radius 29.504: t = 0.4876
    EXPECT_NEAR(mid[0], 124, 1);

    ViewBitmap ring(100, 50);
    BitmapContext ctx2(ring.view);
    // Without extension just the ring between the radii is painted, so the centre and the corner
    // stay transparent.
    ctx2.drawRadialGradient(stops, {50, 25}, 10, {50, 25}, 50, false, false);
    expectPixel(ring.at(50, 25), {0, 0, 0, 0}, 0);
    expectPixel(ring.at(0, 0), {0, 0, 0, 0}, 0);
    EXPECT_EQ(ring.at(50 + 29, 24)[3], 255);
}

TEST(BitmapContext, CurrentContextStackIsPerThread)
{
    ViewBitmap a(2, 2), b(2, 2);
    BitmapContext ctxA(a.view);
    EXPECT_EQ(BitmapContext::current(), nullptr);
    {
        platform::CurrentContextScope scope(ctxA);
        EXPECT_EQ(BitmapContext::current(), &ctxA);

        // Starts as a non-null value, so the null found after the join must have been written by
        // the worker from its own, empty stack.
        BitmapContext* seenByWorker = &ctxA;
        bool workerDrew = false;
        // The lambda captures locals by reference; the join below keeps them alive long enough and
        // orders the worker's writes before the checks made here.
        std::thread worker([&] {
            seenByWorker = BitmapContext::current();
            BitmapContext ctxB(b.view);
            BitmapContext::pushCurrent(&ctxB);
            BitmapContext::current()->fillRect(Rect(0, 0, 2, 2), kRed);
            workerDrew = BitmapContext::current() == &ctxB;
            // Popped while ctxB still exists, since ctxB is a local of the worker and goes at the
            // end of the lambda.
            BitmapContext::popCurrent();
        });
        worker.join();
        EXPECT_EQ(seenByWorker, nullptr);
        EXPECT_TRUE(workerDrew);
        expectPixel(b.at(0, 0), {255, 0, 0, 255}, 0);
        EXPECT_EQ(BitmapContext::current(), &ctxA);

        BitmapContext::setCurrent(nullptr); // replaces the top only
        EXPECT_EQ(BitmapContext::current(), nullptr);
        BitmapContext::setCurrent(&ctxA);
    }
    EXPECT_EQ(BitmapContext::current(), nullptr);

    {
        // Held by a pointer so that it can be destroyed while it is still the pushed context.
        auto temporary = std::make_unique<BitmapContext>(b.view);
        BitmapContext::pushCurrent(temporary.get());
        temporary.reset(); // a destroyed context does not stay current
        EXPECT_EQ(BitmapContext::current(), nullptr);
        BitmapContext::popCurrent();
    }
    BitmapContext::popCurrent(); // popping an empty stack is harmless
}

TEST(BitmapContext, NullImageGivesAnInertContext)
{
    QImage none;
    BitmapContext ctx(none);
    EXPECT_FALSE(ctx.isValid());
    // The drawing calls carry no checks of their own: they pass by returning without touching the
    // missing pixels.
    ctx.fillRect(Rect(0, 0, 1, 1), kRed);
    ctx.drawImage(solidImage(1, 1, kHalfRed), Rect(0, 0, 1, 1));
    ctx.drawLinearGradient(std::vector<GradientStop>{{0, kRed}}, {0, 0}, {1, 0}, true, true);
    ctx.saveGraphicsState();
    ctx.restoreGraphicsState();
    EXPECT_EQ(ctx.clipBoundingBox(), Rect());
}

TEST(BitmapContext, TranslucentShadingsBlendAlikeInBothPremultipliedFormats)
{
    // Patches are made in the bitmap's own format: the blend must not depend on it, under a
    // rectangle clip and under a path clip, over a background of every alpha.
    const std::vector<GradientStop> stops = {{0.0, Color(1, 0, 0, 0.3f)},
                                             {1.0, Color(0, 0.4f, 1, 0.9f)}};
    std::vector<QImage> results;
    for (const QImage::Format format :
         {QImage::Format_RGBA8888_Premultiplied, QImage::Format_ARGB32_Premultiplied}) {
        // The two formats order their bytes differently, so a patch built with one layout and
        // blended as the other would swap red and blue.
        QImage image(90, 300, format);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixelColor(
                    x, y, QColor((x * 3) % 256, (y * 7) % 256, 90, (x * 11 + y * 5) % 256));
        BitmapContext ctx(image);
        ctx.saveGraphicsState();
        // The fractional edges cut through pixels, which takes the blend through the clip's border
        // as well as its interior.
        ctx.clipToRect(Rect(3.4, 10.6, 40.2, 270.3));
        ctx.drawLinearGradient(stops, {0, 0}, {0, 300}, true, true);
        // Needed before the oval: the rectangle ends at x 43.6 and the oval starts at 45, so with
        // both clips in force nothing more would be drawn.
        ctx.restoreGraphicsState();
        ctx.clipToPath(BezierPath::withOval(Rect(45, 20, 40, 250)));
        ctx.drawLinearGradient(stops, {45, 0}, {85, 0}, false, false);
        // Both results are brought to one layout, because the comparison that follows is exact and
        // has no tolerance for rounding.
        results.push_back(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    EXPECT_EQ(results[0], results[1]);
}
