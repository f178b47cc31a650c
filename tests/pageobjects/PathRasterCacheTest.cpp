// The rasterised copies of fills and strokes kept between paints: pixel for pixel what the direct
// drawing gives, made on the second unchanged drawing, reused after whole-pixel moves, and never
// used where a copy would blend differently.
#include "pageobjects/PathRasterCache.h"

#include "pageobjects/InterimCopies.h"

#include "platform/BitmapContext.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cstdint>
#include <functional>

using platform::BezierPath;
using platform::Color;
using platform::Rect;

namespace {

// A background with every alpha and colour so that blending shows each rounding.
QImage background(QImage::Format format)
{
    // The constructor leaves the pixels unset, so the loop below has to write the whole 160 x 120
    // area before anything is painted or compared.
    QImage image(160, 120, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Stepping by 7 across and 13 down gives neighbouring pixels quite different alphas.
            // At x = 10, y = 5 it is 70 + 65 = 135, with the colour (50, 55, 15).
            const int alpha = (x * 7 + y * 13) % 256;
            image.setPixelColor(x, y, QColor((x * 5) % 256, (y * 11) % 256, (x + y) % 256, alpha));
        }
    return image;
}

// A zoom and a scroll offset: a drawing's point p lands on page pixel scale * p + (tx, ty), so the
// offsets count in pixels whatever the zoom.
struct View {
    double scale;
    double tx;
    double ty;
};

using Draw = std::function<void(platform::BitmapContext&, PathRasterCache*)>;

// The drawing into a fresh background under the view (y down like the page view), through the
// cache or directly.
QImage paint(const Draw& draw, const View& view, PathRasterCache* cache,
             QImage::Format format = QImage::Format_RGBA8888_Premultiplied)
{
    // Each call starts from the same background. Painting onto an earlier result would blend
    // twice, and two calls could no longer be compared.
    QImage image = background(format);
    platform::BitmapContext context(image);
    // The flip has to come before the view, so that tx and ty count from the top left corner.
    // Under {1.0, 3.0, 2.0} the outline's corner (10.3, 12.7) then lands at (13.3, 14.7).
    context.translateCTM(0, image.height());
    context.scaleCTM(1, -1);
    context.translateCTM(view.tx, view.ty);
    context.scaleCTM(view.scale, view.scale);
    // An upright rectangular clip that the cache has to cope with, unlike the path clip tested
    // further down. It is set in the drawing's coordinates and is wide enough not to cut the
    // outline.
    context.clipToRect({-40, -30, 400, 300});
    draw(context, cache);
    return image;
}

BezierPath outline(double width)
{
    // The fractional edges leave partly covered pixels along the sides, where a copy that is
    // rounded or placed differently would show.
    BezierPath path = BezierPath::withRect({10.3, 12.7, 80.4, 50.2});
    path.appendOval({30, 20, 40.5, 25.25});
    path.setLineWidth(width);
    return path;
}

const Color kOpaque(0.2f, 0.5f, 0.8f, 1.0f);
const Color kTranslucent(0.9f, 0.1f, 0.3f, 0.58f);

// Each entry draws the same figure through the cache when there is one and straight into the
// context when k is null. Both branches must keep the same geometry and colour, or the comparisons
// mean nothing. The paths are built anew on each call, so a kept copy has to be recognised by what
// the path contains.
std::vector<std::pair<const char*, Draw>> drawings()
{
    return {
        {"stroke",
         [](auto& c, PathRasterCache* k) {
             k ? k->strokePath(c, outline(6), kOpaque, 0) : c.strokePath(outline(6), kOpaque);
         }},
        {"translucent stroke",
         [](auto& c, PathRasterCache* k) {
             k ? k->strokePath(c, outline(2.5), kTranslucent, 0)
               : c.strokePath(outline(2.5), kTranslucent);
         }},
        {"fill",
         [](auto& c, PathRasterCache* k) {
             k ? k->fillPath(c, outline(1), kTranslucent, 0) : c.fillPath(outline(1), kTranslucent);
         }},
        {"band",
         [](auto& c, PathRasterCache* k) {
             // The band runs from x = -5.3 to 17.15 and from y = 3.1 to 143.8. At scale 1 it
             // therefore leaves the 160 x 120 image on the left and at the bottom, which tests
             // copies that are cut off by the edge.
             const Rect band(-5.3, 3.1, 22.45, 140.7);
             k ? k->fillRect(c, band, kTranslucent, 0)
               : c.fillRect(band, kTranslucent, platform::CompositingOperation::SourceOver);
         }},
    };
}

// A strong reduction, the plain size at a half-pixel offset, the plain size on whole pixels, and
// an enlargement with a negative offset.
const View kViews[] = {
    {0.30303, 7.25, 3.6}, {1.0, 0.5, 0.0}, {1.0, 3.0, 2.0}, {1.5625, -11.3, 8.45}};

} // namespace

TEST(PathRasterCache, CopiesDrawWhatTheDirectDrawingDraws)
{
    for (const QImage::Format format :
         {QImage::Format_RGBA8888_Premultiplied, QImage::Format_ARGB32_Premultiplied})
        for (const auto& [name, draw] : drawings())
            for (const View& view : kViews) {
                const QImage direct = paint(draw, view, nullptr, format);
                // A new cache for each combination, so that the three paints below go through all
                // its states: nothing known, copy made, copy reused.
                PathRasterCache cache;
                EXPECT_EQ(paint(draw, view, &cache, format), direct)
                    << name << " first " << view.scale;
                EXPECT_EQ(paint(draw, view, &cache, format), direct)
                    << name << " copy made " << view.scale;
                EXPECT_EQ(paint(draw, view, &cache, format), direct)
                    << name << " copy reused " << view.scale;
                // The view scrolled by whole pixels keeps the copy.
                const View scrolled{view.scale, view.tx + 17.0, view.ty - 9.0};
                // Moving by 17 and -9 keeps the fractions of the offsets: ty goes from 3.6 to
                // -5.4, and edges cross the pixels at the same places. The reference is drawn
                // directly under the scrolled view.
                EXPECT_EQ(paint(draw, scrolled, &cache, format),
                          paint(draw, scrolled, nullptr, format))
                    << name << " scrolled " << view.scale;
            }
}

TEST(PathRasterCache, ACopyIsMadeForTheSecondUnchangedDrawingAndReplacedWhenItChanges)
{
    // The count is shared by all caches, so the test compares with the value found here and not
    // with zero.
    const std::size_t start = PathRasterCache::bytesInUse();
    const View view{0.5, 2.25, 1.5};
    // The two strokes differ just in line width, so the width has to be part of what the cache
    // compares. Both lambdas use k unchecked and need a cache.
    const Draw thin = [](auto& c, PathRasterCache* k) { k->strokePath(c, outline(2), kOpaque, 3); };
    const Draw wide = [](auto& c, PathRasterCache* k) { k->strokePath(c, outline(8), kOpaque, 3); };
    {
        PathRasterCache cache;
        paint(thin, view, &cache);
        EXPECT_EQ(PathRasterCache::bytesInUse(), start) << "a drawing seen once is drawn directly";
        paint(thin, view, &cache);
        const std::size_t made = PathRasterCache::bytesInUse();
        EXPECT_GT(made, start);
        // tx moves from 2.25 to 2.5, a quarter of a pixel. The old copy no longer fits and is
        // released, and the new position has been seen once, so nothing is held.
        paint(thin, {0.5, 2.5, 1.5}, &cache);
        EXPECT_EQ(PathRasterCache::bytesInUse(), start)
            << "a move by part of a pixel rasterises anew";
        paint(wide, view, &cache);
        paint(wide, view, &cache);
        // At scale 0.5 the outline with its stroke measures about 41 x 26 pixels for width 2 and
        // 44 x 29 for width 8, so the wider one needs more bytes.
        EXPECT_GT(PathRasterCache::bytesInUse(), made) << "the changed drawing has its own copy";
        // Copy construction and assignment from a cache that holds a copy must keep the count
        // balanced: once both objects are gone it has to be back at the start value.
        PathRasterCache copy(cache);
        copy = cache;
    }
    EXPECT_EQ(PathRasterCache::bytesInUse(), start);
}

TEST(PathRasterCache, PathClipsTurnsAndOtherOperationsAreDrawnDirectly)
{
    const std::size_t start = PathRasterCache::bytesInUse();
    const auto stroke = [](platform::BitmapContext& c, PathRasterCache* k) {
        k ? k->strokePath(c, outline(5), kTranslucent, 0) : c.strokePath(outline(5), kTranslucent);
    };
    const std::pair<const char*, Draw> setups[] = {
        {"path clip",
         [&](auto& c, PathRasterCache* k) {
             c.clipToPath(BezierPath::withOval({0, 0, 90, 60}));
             stroke(c, k);
         }},
        {"turned",
         [&](auto& c, PathRasterCache* k) {
             c.rotateCTM(0.3);
             stroke(c, k);
         }},
        {"multiply",
         [&](auto& c, PathRasterCache* k) {
             c.setCompositingOperation(platform::CompositingOperation::Multiply);
             stroke(c, k);
         }},
    };
    for (const auto& [name, draw] : setups) {
        PathRasterCache cache;
        const QImage direct = paint(draw, kViews[0], nullptr);
        // Three paints, because an ordinary drawing would get its copy on the second and use it on
        // the third. The byte count afterwards shows that none was kept, which equal pixels alone
        // could not prove.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(paint(draw, kViews[0], &cache), direct) << name;
        EXPECT_EQ(PathRasterCache::bytesInUse(), start) << name;
    }
}

// The copies of page objects' bitmaps are blitted by whole pixels without smoothing: the same
// blend as with it.
TEST(PathRasterCache, AWholePixelBlitBlendsAlikeWithAndWithoutSmoothing)
{
    for (const QImage::Format format :
         {QImage::Format_RGBA8888_Premultiplied, QImage::Format_ARGB32_Premultiplied}) {
        const QImage source = background(format).copy(10, 5, 100, 90);
        QImage smooth = background(format);
        QImage plain = smooth;
        for (QImage* target : {&smooth, &plain}) {
            QPainter painter(target);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, target == &smooth);
            // At y = -4 the first four source rows fall above the target, so the blit is also
            // tested where it is cut off.
            painter.drawImage(QPoint(37, -4), source);
        }
        EXPECT_EQ(smooth, plain) << format;
    }
}

TEST(PathRasterCache, AZoomStepsFirstPaintScalesTheOldCopyAndTheNextIsExact)
{
    // Each zoom is 1.25 times the one before: 0.5, 0.625, 0.78125. The offsets stay, so the scale
    // alone makes the old copy unfit.
    const View before{0.5, 2.25, 1.5};
    const View after{0.625, 2.25, 1.5};
    const View later{0.78125, 2.25, 1.5};
    for (const auto& [name, draw] : drawings()) {
        PathRasterCache cache;
        paint(draw, before, &cache);
        paint(draw, before, &cache); // the copy is made
        {
            // While this object lives, the cache may answer with its old copy scaled. The block
            // ends it before the exact repaints are compared.
            const interimcopies::Scope step;
            const QImage quick = paint(draw, after, &cache);
            EXPECT_TRUE(step.used()) << name;
            // The scaled copy is an approximation, so the test asks just that something was
            // painted over the background.
            EXPECT_NE(quick, background(QImage::Format_RGBA8888_Premultiplied)) << name;
        }
        EXPECT_EQ(paint(draw, after, &cache), paint(draw, after, nullptr))
            << name << " the repaint draws the new zoom exactly";
        EXPECT_EQ(paint(draw, after, &cache), paint(draw, after, nullptr)) << name;
        // The repaint made the new zoom's copy at once, so the next step has one to scale.
        const interimcopies::Scope next;
        paint(draw, later, &cache);
        EXPECT_TRUE(next.used()) << name;
    }
}

TEST(PathRasterCache, WithoutACopyOrOutsideAZoomStepTheDrawingIsDirect)
{
    const Draw stroke = [](auto& c, PathRasterCache* k) {
        k->strokePath(c, outline(6), kOpaque, 0);
    };
    // The reference drawing ignores the cache, while stroke above uses its cache unchecked and
    // must be given one.
    const Draw direct = [](auto& c, PathRasterCache*) { c.strokePath(outline(6), kOpaque); };
    const View before{0.5, 2.25, 1.5};
    const View after{0.625, 2.25, 1.5};
    {
        PathRasterCache cache;
        paint(stroke, before, &cache); // seen once: no copy yet
        const interimcopies::Scope step;
        EXPECT_EQ(paint(stroke, after, &cache), paint(direct, after, nullptr));
        // The zoom step was open, but there was no copy to scale, so the scope must not report one
        // as used.
        EXPECT_FALSE(step.used());
    }
    PathRasterCache cache;
    paint(stroke, before, &cache);
    paint(stroke, before, &cache);
    // The opposite case: a copy exists, but no zoom step is open, so the new scale has to be drawn
    // exactly.
    EXPECT_EQ(paint(stroke, after, &cache), paint(direct, after, nullptr));
}
