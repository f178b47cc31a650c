// The resampled copies page objects keep between paints: the same pixels as drawing the bitmap
// directly, reused only while bitmap and transform stay, and never for turned drawings.
#include "pageobjects/ScaledBitmapCache.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "pageobjects/InterimCopies.h"
#include "platform/BitmapContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

// A pattern with premultiplied samples. The seed shifts red, green and alpha, so bitmaps with
// different seeds can be told apart at the same size.
std::unique_ptr<QUBMacCMBitmap> patternBitmap(long width, long height, int seed)
{
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, 4, true,
                                                       width * 4, 32);
    std::uint8_t* pixels = bitmap->bitmapData();
    for (long y = 0; y < height; ++y)
        for (long x = 0; x < width; ++x) {
            std::uint8_t* p = pixels + y * width * 4 + x * 4;
            // Alpha stays between 128 and 255. With seed 1, the pixel x = 10, y = 5 gets 128 + 86
            // = 214.
            const int alpha = 128 + int((x * 7 + y * 3 + seed) % 128);
            // Scaling by alpha keeps the sample at or below it, as premultiplied data requires:
            // for that pixel 51 * 214 / 255 gives 42.
            p[0] = std::uint8_t(((x * 5 + seed) % 256) * alpha / 255);
            p[1] = std::uint8_t(((y * 9 + seed) % 256) * alpha / 255);
            p[2] = std::uint8_t(((x + y) % 256) * alpha / 255);
            p[3] = std::uint8_t(alpha);
        }
    return bitmap;
}

struct Drawing {
    double scale;
    double tx;
    double ty;
    double angle;
};

// Draws through the cache if there is one and it accepts, otherwise directly. With a null cache
// the result is the reference picture. served tells the caller which way was taken, since the
// image alone doesn't show it.
QImage draw(const QUBMacCMBitmap& bitmap, const Drawing& d, ScaledBitmapCache* cache,
            bool* served = nullptr)
{
    QImage image(240, 200, QImage::Format_ARGB32_Premultiplied);
    // The opaque ground lets the comparisons below leave alpha out.
    image.fill(qRgb(200, 210, 220));
    platform::BitmapContext context(image);
    context.setImageInterpolation(platform::ImageInterpolation::High);
    context.translateCTM(d.tx, d.ty);
    context.scaleCTM(d.scale, d.scale);
    if (d.angle != 0.0)
        context.rotateCTM(d.angle);
    // The rectangle has the size of the 300 x 200 test bitmaps, so the scale is also the
    // resampling factor: 0.37 gives 111 x 74 pixels.
    const platform::Rect rect(10.5, 20.25, 300, 200);
    // A false answer means that the cache has declined, and the caller has to draw the bitmap
    // itself.
    const bool used = cache && cache->draw(context, bitmap, rect);
    if (!used)
        context.drawImage(bitmap.imageView(), rect, platform::Rect(),
                          platform::CompositingOperation::SourceOver, 1.0, false);
    if (served)
        *served = used;
    return image;
}

// The largest difference found on red, green or blue at any pixel. Both images must have the same
// size, because a's size sets the loops.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// The share of pixels that differ by more than `levels` on a channel.
double shareFarOff(const QImage& a, const QImage& b, int levels)
{
    int far = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // A pixel counts once however many channels differ, and a difference of exactly levels
            // doesn't count.
            far += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))})
                    > levels
                ? 1
                : 0;
        }
    return double(far) / double(a.width() * a.height());
}

} // namespace

TEST(ScaledBitmapCache, CopiesDrawWhatTheDirectDrawingDraws)
{
    const auto bitmap = patternBitmap(300, 200, 1);
    // The left edge, at tx + 10.5 * scale, falls between pixels in all three cases: 6.885, 5.5 and
    // 12.5.
    const Drawing cases[] = {{0.37, 3.0, 4.0, 0.0}, {0.5, 0.25, 0.75, 0.0}, {1.0, 2.0, 1.0, 0.0}};
    for (const Drawing& d : cases) {
        ScaledBitmapCache cache;
        bool served = false;
        const QImage direct = draw(*bitmap, d, nullptr);
        const QImage first = draw(*bitmap, d, &cache, &served);
        // If the cache had declined, draw() would have fallen back to direct drawing, and the
        // comparison would pass without testing a copy.
        ASSERT_TRUE(served) << d.scale;
        const QImage again = draw(*bitmap, d, &cache, &served);
        ASSERT_TRUE(served);
        // Resampling first and blending afterwards may round differently from drawing in one go,
        // hence the small tolerance. Two paints from the same copy must agree exactly.
        EXPECT_LE(largestDifference(direct, first), 2) << d.scale;
        EXPECT_EQ(first, again) << "a repaint blits the same copy";
    }
}

TEST(ScaledBitmapCache, ANewBitmapOrZoomIsDrawnAfreshAndTurnedDrawingsAreNotServed)
{
    ScaledBitmapCache cache;
    const auto before = patternBitmap(300, 200, 1);
    const Drawing d{0.4, 1.0, 1.0, 0.0};
    draw(*before, d, &cache);

    const auto after = patternBitmap(300, 200, 60);
    // The new bitmap has the same size and is drawn under the same transform. Clearing drops the
    // old copy first, and the distant seed would make a stale one show.
    cache.clear();
    EXPECT_LE(largestDifference(draw(*after, d, &cache), draw(*after, d, nullptr)), 2);

    const Drawing zoomed{0.55, 1.0, 1.0, 0.0};
    // The scale changes from 0.4 to 0.55 with no zoom step open, so the cache has to resample
    // instead of stretching what it holds.
    EXPECT_LE(largestDifference(draw(*after, zoomed, &cache), draw(*after, zoomed, nullptr)), 2);

    // Starts as true, so that the check fails unless draw() really sets it to false.
    bool served = true;
    draw(*after, {0.4, 100.0, 10.0, 0.3}, &cache, &served);
    EXPECT_FALSE(served) << "a turned drawing goes the direct way";
}

TEST(ScaledBitmapCache, CopiesAreCountedAndReleased)
{
    const std::size_t start = ScaledBitmapCache::bytesInUse();
    {
        ScaledBitmapCache cache;
        const auto bitmap = patternBitmap(300, 200, 3);
        draw(*bitmap, {0.5, 0.0, 0.0, 0.0}, &cache);
        // One drawing is enough for a copy here, whereas PathRasterCache waits for the second.
        EXPECT_GT(ScaledBitmapCache::bytesInUse(), start);
        ScaledBitmapCache copy(cache);
        EXPECT_GT(ScaledBitmapCache::bytesInUse(), start);
    }
    // The bitmap is destroyed before the cache that drew it, so releasing the copies must not
    // depend on the bitmap still being there.
    EXPECT_EQ(ScaledBitmapCache::bytesInUse(), start);
}

TEST(ScaledBitmapCache, AZoomStepsFirstPaintScalesTheOldCopyAndTheNextIsExact)
{
    const auto bitmap = patternBitmap(300, 200, 5);
    const Drawing before{0.4, 1.0, 1.0, 0.0};
    const Drawing after{0.5, 1.0, 1.0, 0.0};
    ScaledBitmapCache cache;
    draw(*bitmap, before, &cache);
    {
        // Allows the copy made at 0.4 to be stretched to 0.5, from 120 to 150 pixels in width. The
        // exact repaint follows after the block, when the scope has ended.
        const interimcopies::Scope step;
        bool served = false;
        const QImage quick = draw(*bitmap, after, &cache, &served);
        EXPECT_TRUE(served);
        EXPECT_TRUE(step.used());
        // The old copy, scaled without smoothing, lies where the bitmap goes: near the exact
        // picture but for a few pixels (where the pattern wraps round).
        EXPECT_LT(shareFarOff(quick, draw(*bitmap, after, nullptr), 40), 0.05);
    }
    bool served = false;
    EXPECT_LE(
        largestDifference(draw(*bitmap, after, &cache, &served), draw(*bitmap, after, nullptr)), 2);
    EXPECT_TRUE(served) << "the repaint makes the new zoom's copy";
    const interimcopies::Scope fresh;
    // The cache still holds a copy, but of the first bitmap. Even during a zoom step it must not
    // be scaled to stand for another bitmap.
    const auto other = patternBitmap(300, 200, 9);
    draw(*other, after, &cache);
    EXPECT_FALSE(fresh.used()) << "a bitmap without a copy is drawn exactly";
}
