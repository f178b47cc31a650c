// The luminance-sharpen and affine-transform filters against hand-made expectations and a slow
// two-dimensional reference.
#include "platform/CoreImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

using platform::AffineTransform;
using platform::Rect;

namespace {

// Random premultiplied RGBA picture (colour samples never above alpha).
QImage randomPremultiplied(int w, int h, unsigned seed)
{
    // The fixed seed and the plain remainder give the same picture with any standard library,
    // which the standard distributions do not promise.
    std::mt19937 rng(seed);
    QImage img(w, h, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < h; ++y) {
        uchar* p = img.scanLine(y);
        for (int x = 0; x < w; ++x, p += 4) {
            // Alpha is drawn first because it bounds the colours: with alpha 100 each colour
            // sample falls in 0..100.
            p[3] = static_cast<uchar>(rng() % 256);
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<uchar>(p[3] ? rng() % (p[3] + 1u) : 0);
        }
    }
    return img;
}

// The weights add up to 1, so a grey pixel has its own sample value as luma. It works on the
// premultiplied bytes as they are stored.
float luma(const uchar* p)
{
    return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
}

// Direct 2-D Gaussian of the luma at (x, y), borders repeating.
double referenceBlurredLuma(const QImage& img, int x, int y, double sigma)
{
    // Three standard deviations each way: sigma 1.69 gives ceil(5.07) = 6, a window of 13 x 13.
    // Dividing by the sum of the weights makes up for the tail that is cut off.
    const int k = static_cast<int>(std::ceil(3 * sigma));
    double sum = 0, weights = 0;
    for (int dy = -k; dy <= k; ++dy)
        for (int dx = -k; dx <= k; ++dx) {
            const double w = std::exp(-(dx * dx) / (2 * sigma * sigma))
                * std::exp(-(dy * dy) / (2 * sigma * sigma));
            const int sx = std::clamp(x + dx, 0, img.width() - 1);
            const int sy = std::clamp(y + dy, 0, img.height() - 1);
            sum += w * luma(img.constScanLine(sy) + 4 * sx);
            weights += w;
        }
    return sum / weights;
}

} // namespace

TEST(CoreImageSharpen, ZeroSharpnessIsIdentity)
{
    // With sharpness 0 the difference between luma and blur counts for nothing, so even random
    // bytes with varied alpha must come back unchanged.
    const QImage src = randomPremultiplied(17, 9, 1);
    const QImage out = platform::sharpenLuminance(src, 0.0, 3.0);
    ASSERT_EQ(out.format(), QImage::Format_RGBA8888_Premultiplied);
    EXPECT_EQ(out, src);
}

TEST(CoreImageSharpen, FlatImageStaysFlat)
{
    // The blur of a constant picture is the same constant, so the added difference is 0 at any
    // sharpness. RGB888 input also has to come back as RGB888.
    QImage rgb(12, 7, QImage::Format_RGB888);
    rgb.fill(QColor(90, 140, 30));
    const QImage out = platform::sharpenLuminance(rgb, 2.0);
    EXPECT_EQ(out.format(), QImage::Format_RGB888);
    EXPECT_EQ(out, rgb);
}

TEST(CoreImageSharpen, MatchesTheReferenceAndKeepsAlpha)
{
    const QImage src = randomPremultiplied(23, 19, 7);
    const double sharpness = 1.0, radius = 1.69;
    const QImage out = platform::sharpenLuminance(src, sharpness, radius);
    ASSERT_EQ(out.size(), src.size());
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const uchar* s = src.constScanLine(y) + 4 * x;
            const uchar* o = out.constScanLine(y) + 4 * x;
            // Alpha must pass through untouched, and no colour may rise above it, or the result
            // would no longer be valid premultiplied data.
            ASSERT_EQ(o[3], s[3]);
            for (int c = 0; c < 3; ++c)
                ASSERT_LE(o[c], o[3]);
        }
    // The reference is slow, so four points stand for the picture: two opposite corners and (5,
    // 14), whose windows of 6 pixels each way cross the border, and (11, 9), whose window lies
    // wholly inside.
    for (auto [x, y] : {std::pair{0, 0}, {11, 9}, {22, 18}, {5, 14}}) {
        const uchar* s = src.constScanLine(y) + 4 * x;
        const uchar* o = out.constScanLine(y) + 4 * x;
        // One luma difference is added alike to all three colour samples and then limited by
        // alpha: a sample of 200 with alpha 210 and a difference of 30 ends at 210.
        const double delta = sharpness * (luma(s) - referenceBlurredLuma(src, x, y, radius));
        for (int c = 0; c < 3; ++c) {
            const double expected = std::clamp(std::round(s[c] + delta), 0.0, double(s[3]));
            EXPECT_NEAR(o[c], expected, 1) << x << "," << y << " sample " << c;
        }
    }
}

TEST(CoreImageSharpen, StepEdgeGetsOvershoot)
{
    // Next to the step the blur pulls the luma toward the other side, so the dark column 4 gets
    // darker and the light column 5 lighter. Column 0 is too far from the step to change.
    QImage img(10, 3, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 10; ++x)
            img.setPixelColor(x, y, x < 5 ? QColor(60, 60, 60) : QColor(180, 180, 180));
    const QImage out = platform::sharpenLuminance(img, 1.0, 1.0);
    EXPECT_LT(out.pixelColor(4, 1).red(), 60);
    EXPECT_GT(out.pixelColor(5, 1).red(), 180);
    EXPECT_EQ(out.pixelColor(0, 1).red(), 60);
    // Another format is taken through premultiplied RGBA.
    EXPECT_EQ(platform::sharpenLuminance(img.convertToFormat(QImage::Format_ARGB32), 1.0).format(),
              QImage::Format_RGBA8888_Premultiplied);
    EXPECT_TRUE(platform::sharpenLuminance(QImage(), 1.0).isNull());
}

TEST(CoreImageAffine, QuarterTurnOfA20x10Picture)
{
    QImage src(20, 10, QImage::Format_RGBA8888_Premultiplied);
    src.fill(Qt::white);
    src.setPixelColor(0, 0, Qt::red);    // top-left
    src.setPixelColor(19, 0, Qt::green); // top-right
    src.setPixelColor(0, 9, Qt::blue);   // bottom-left
    // With y upward a quarter turn maps (x, y) to (-y, x), so the picture 0..20 by 0..10 comes to
    // x -10..0 and y 0..20. The red pixel at x 0..1, y 9..10 goes to x -10..-9, y 0..1: column 0
    // of the bottom memory row, 19.
    const auto result = platform::affineTransform(
        src, AffineTransform::makeRotation(std::numbers::pi / 2));
    ASSERT_FALSE(result.image.isNull());
    EXPECT_EQ(result.image.size(), QSize(10, 20));
    EXPECT_EQ(result.extent, Rect(-10, 0, 10, 20));
    // Counter-clockwise: the top edge becomes the left edge, running upward.
    EXPECT_EQ(result.image.pixelColor(0, 19), QColor(Qt::red));
    EXPECT_EQ(result.image.pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(result.image.pixelColor(9, 19), QColor(Qt::blue));
    EXPECT_EQ(result.image.pixelColor(5, 5), QColor(Qt::white));
}

TEST(CoreImageAffine, HalfPixelShiftBlendsAndGrowsTheExtent)
{
    QImage src(2, 1, QImage::Format_RGBA8888_Premultiplied);
    src.setPixelColor(0, 0, QColor(0, 0, 0));
    src.setPixelColor(1, 0, QColor(200, 200, 200));
    // The picture now spans x 0.5..2.5, which rounds outward to three columns. Each takes half of
    // two neighbours: alpha 255 / 2 = 128 at both ends, and (0 + 200) / 2 = 100 in the middle.
    const auto result = platform::affineTransform(src, AffineTransform::makeTranslation(0.5, 0));
    EXPECT_EQ(result.exactExtent, Rect(0.5, 0, 2, 1));
    EXPECT_EQ(result.extent, Rect(0, 0, 3, 1));
    ASSERT_EQ(result.image.width(), 3);
    // Sample s of column x is byte 4 * x + s, so p[4] and p[8] are the red samples of columns 1
    // and 2.
    const uchar* p = result.image.constScanLine(0);
    EXPECT_EQ(p[3], 128); // half of the black pixel, half transparent outside
    EXPECT_EQ(p[4], 100); // black and grey mixed
    EXPECT_EQ(p[7], 255);
    EXPECT_EQ(p[8], 100); // half grey, half transparent
    EXPECT_EQ(p[11], 128);
}

TEST(CoreImageAffine, UncoveredCornersAreTransparentAndBadInputGivesNull)
{
    QImage src(10, 10, QImage::Format_RGB888);
    src.fill(Qt::white);
    // RGB888 has no alpha, so the result needs a format with it for the corners to be transparent.
    // The picture's centre (5, 5) turns to (0, 7.07), which is column 8 and memory row 15 - 1 - 7
    // = 7.
    const auto turned = platform::affineTransform(
        src, AffineTransform::makeRotation(std::numbers::pi / 4));
    ASSERT_FALSE(turned.image.isNull());
    EXPECT_EQ(turned.extent, Rect(-8, 0, 16, 15)); // -7.07 .. 7.07 and 0 .. 14.14 rounded outward
    EXPECT_EQ(turned.image.size(), QSize(16, 15));
    EXPECT_EQ(turned.image.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(turned.image.pixelColor(15, 14).alpha(), 0);
    EXPECT_EQ(turned.image.pixelColor(8, 7), QColor(Qt::white));

    // A scale of 0 flattens the picture and has no inverse. The scale of a million asks for 10^7 x
    // 10^7 pixels; both give a null image instead of a failed allocation.
    EXPECT_TRUE(platform::affineTransform(src, AffineTransform::makeScale(0, 1)).image.isNull());
    EXPECT_TRUE(
        platform::affineTransform(src, AffineTransform::makeScale(1e6, 1e6)).image.isNull());
    EXPECT_TRUE(platform::affineTransform(QImage(), AffineTransform()).image.isNull());
    // The identity must not resample: the pixels equal the source exactly, apart from the change
    // to premultiplied RGBA.
    const auto same = platform::affineTransform(src, AffineTransform());
    EXPECT_EQ(same.image, src.convertToFormat(QImage::Format_RGBA8888_Premultiplied));
}
