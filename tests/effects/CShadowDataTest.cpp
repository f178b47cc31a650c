// The shadow renderer and its placement: margin, blur radius against a reference blur, colour,
// silhouettes, the direction table, and the record's defaults, neutral test and copies.
#include "EffectBitmaps.h"
#include "effects/kernels/GBlur.h"
#include "effects/records/CShadowData.h"
#include "fakes/EffectsFakes.h"

#include "platform/Pixel.h"

#include <QColor>

#include <gtest/gtest.h>

#include <vector>

namespace {

using jorv::test::effectfakes::Pixel;
using jorv::test::effectfakes::pixelAt;
using jorv::test::effectfakes::uniformBitmap;
using platform::Color;
using platform::Rect;
using namespace EffectProperty;

// The alpha plane a blurred opaque rectangle (m, m, w, h) in a W2 x H2 picture must have: the
// rectangle painted into premultiplied RGBA by hand and blurred with radius r.
std::vector<std::uint8_t> referenceAlpha(long w2, long h2, long m, long w, long h, double r)
{
    // All four samples start at zero, so everything outside the rectangle is transparent black.
    // White with full alpha is already premultiplied, which lets the same 255 go into each
    // channel.
    std::vector<std::uint8_t> rgba(std::size_t(w2 * h2 * 4), 0);
    for (long y = m; y < m + h; ++y)
        for (long x = m; x < m + w; ++x)
            for (int c = 0; c < 4; ++c)
                rgba[std::size_t((y * w2 + x) * 4 + c)] = 255;
    // Radius 0 asks for the sharp rectangle, so the blur is left out and the samples stay exactly
    // 0 or 255. The stride of w2 * 4 bytes tells the blur that the rows have no padding.
    if (r != 0)
        GBlur(rgba.data(), int(w2), int(h2), r, r, int(w2 * 4), 4);
    std::vector<std::uint8_t> alpha;
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        alpha.push_back(rgba[i]);
    return alpha;
}

// Collects the fourth sample row by row from memory row 0, the same order in which referenceAlpha
// builds its vector. That shared order is what lets the tests compare the two directly.
std::vector<std::uint8_t> alphaOf(const QUBMacCMBitmap& bitmap)
{
    std::vector<std::uint8_t> alpha;
    for (long y = 0; y < bitmap.pixelsHigh(); ++y)
        for (long x = 0; x < bitmap.pixelsWide(); ++x)
            alpha.push_back(pixelAt(bitmap, x, y)[3]);
    return alpha;
}

// The margin is half the depth taken as a percentage of the picture: 300 * 5 / 100 = 15. It is
// added on each side, hence 300 + 30 = 330 wide and 40 + 30 = 70 high.
TEST(CShadowDataRender, DepthTenOnThreeHundredPixelsGivesMarginFifteen)
{
    CShadowData shadow;
    shadow.setProperty(ShadowDepth, 10);
    const auto main = uniformBitmap(300, 40, 3, {1, 2, 3, 0});
    ASSERT_TRUE(shadow.applyShadow(main.get(), false, nullptr, 0));
    EXPECT_EQ(shadow.getShadowImageSize(), (platform::Size{330, 70}));
    // A successful render clears the flag; the setter test below relies on this to tell one change
    // from the next.
    EXPECT_FALSE(shadow.m_bShadowValueChanged);
    // No softness: the silhouette is the sharp rectangle (15, 15, 300, 40).
    EXPECT_EQ(alphaOf(*shadow.getShadowBitmap()), referenceAlpha(330, 70, 15, 300, 40, 0));
}

TEST(CShadowDataRender, SoftnessBlursWithAPercentageOfTheMargin)
{
    struct Case {
        int softness;
        double radius;
    };
    const auto main = uniformBitmap(300, 20, 3, {});
    // The radius is the softness as a percentage of the margin of 15, cut to a whole number: 100
    // gives 15, and 50 gives 7.5, which becomes 7.
    for (const Case& c : {Case{100, 15}, Case{50, 7}}) {
        CShadowData shadow;
        shadow.setProperty(ShadowDepth, 10);
        shadow.setProperty(ShadowSoftness, c.softness);
        ASSERT_TRUE(shadow.applyShadow(main.get(), false, nullptr, 0));
        const auto alpha = alphaOf(*shadow.getShadowBitmap());
        EXPECT_EQ(alpha, referenceAlpha(330, 50, 15, 300, 20, c.radius)) << c.softness;
        // Negative control: a radius one larger must give a different plane, so the equality above
        // really pins the radius.
        EXPECT_NE(alpha, referenceAlpha(330, 50, 15, 300, 20, c.radius + 1)) << c.softness;
    }
}

TEST(CShadowDataRender, ColourIsPremultipliedByTheSilhouette)
{
    CShadowData shadow;
    shadow.setProperty(ShadowColor, Color(1.0f, 0.5f, 0.0f, 1.0f));
    shadow.setProperty(ShadowDepth, 40);
    shadow.setProperty(ShadowOpacity, 50); // no effect without picture or path
    const auto main = uniformBitmap(10, 10, 3, {});
    ASSERT_TRUE(shadow.applyShadow(main.get(), false, nullptr, 0));
    const QUBMacCMBitmap& picture = *shadow.getShadowBitmap();
    EXPECT_EQ(picture.pixelsWide(), 14); // margin 10 * 20 / 100 = 2
    // With margin 2 the silhouette covers 2 to 11 on both axes, so (7, 7) is fully covered. Green
    // is 0.5 * 255 = 127.5, which comes out as 128.
    EXPECT_EQ(pixelAt(picture, 7, 7), (Pixel{255, 128, 0, 255}));
    // The corner lies in the margin, where zero coverage must zero the colour too; red 255 with
    // alpha 0 would not be premultiplied.
    EXPECT_EQ(pixelAt(picture, 0, 0), (Pixel{0, 0, 0, 0}));
}

TEST(CShadowDataRender, DrawnPictureTakesTheOpacity)
{
    CShadowData shadow;
    shadow.setProperty(ShadowOpacity, 50);
    // The left two columns are opaque red and the right two are empty, so the silhouette has to
    // follow the picture's own alpha and not its rectangle.
    const auto picture = jorv::test::effectfakes::makeBitmap(4, 4, 4, [](long x, long) {
        return Pixel{std::uint8_t(x < 2 ? 255 : 0), 0, 0, std::uint8_t(x < 2 ? 255 : 0)};
    });
    ASSERT_TRUE(shadow.applyShadow(picture.get(), true, nullptr, 0));
    const QUBMacCMBitmap& result = *shadow.getShadowBitmap();
    // Half of 255 is 127.5, so the tolerance of 1 accepts either rounding. Both probes use source
    // coordinates, which depends on a record without a set depth getting no margin.
    EXPECT_NEAR(pixelAt(result, 0, 0)[3], 128, 1);
    EXPECT_EQ(pixelAt(result, 3, 0)[3], 0);
}

TEST(CShadowDataRender, PathIsMovedByTheMarginOrCentredAndTurned)
{
    const auto main = uniformBitmap(100, 50, 3, {});
    // The path is y-up with its corner at the origin. Moved by the margin of 10 it covers 10 to 20
    // on both axes, so x = 15 is inside while 5 and 25 are outside.
    const auto path = platform::BezierPath::withRect({0, 0, 10, 10});
    CShadowData shadow;
    shadow.setProperty(ShadowDepth, 20); // margin 10, picture 120 x 70
    ASSERT_TRUE(shadow.applyShadow(main.get(), false, &path, 0));
    const QUBMacCMBitmap& moved = *shadow.getShadowBitmap();
    // y-up (15, 15) is memory row 70 - 1 - 15.
    EXPECT_EQ(pixelAt(moved, 15, 54)[3], 255);
    EXPECT_EQ(pixelAt(moved, 25, 54)[3], 0);
    EXPECT_EQ(pixelAt(moved, 5, 54)[3], 0);

    // Turned: centred on (60, 35), a 10 x 10 square stays around the centre.
    ASSERT_TRUE(shadow.applyShadow(main.get(), false, &path, 45));
    // A nonzero angle switches from moving the path to centring it. The centre stays covered at
    // any angle, which makes it a probe that needs no rotated coordinates; y-up 35 is memory row
    // 70 - 1 - 35 = 34.
    const QUBMacCMBitmap& turned = *shadow.getShadowBitmap();
    EXPECT_EQ(pixelAt(turned, 60, 34)[3], 255);
    EXPECT_EQ(pixelAt(turned, 15, 54)[3], 0);
}

TEST(CShadowDataRender, SmallDepthGivesThePicturesOwnSize)
{
    // Depth 1 on nine pixels gives 9 * 0.5 / 100 = 0.045, which truncates to no margin, so it must
    // behave like depth 0: same picture size and an unmoved rectangle.
    for (int depth : {0, 1}) {
        CShadowData shadow;
        shadow.setProperty(ShadowDepth, depth);
        const auto main = uniformBitmap(9, 7, 3, {});
        ASSERT_TRUE(shadow.applyShadow(main.get(), false, nullptr, 0));
        EXPECT_EQ(shadow.getShadowImageSize(), (platform::Size{9, 7}));
        EXPECT_EQ(shadow.getShadowRect({5, 6, 9, 7}, main.get()), Rect(5, 6, 9, 7));
    }
}

TEST(CShadowDataRender, WithoutAPictureNothingIsRendered)
{
    CShadowData shadow;
    const auto main = uniformBitmap(4, 4, 3, {});
    // A first render gives the record a picture, so the failing call below has something to drop.
    ASSERT_TRUE(shadow.applyShadow(main.get(), false, nullptr, 0));
    // The render has just cleared the flag. It is set again by hand to show that a failed call
    // leaves it set and the shadow still counts as due.
    shadow.m_bShadowValueChanged = true;
    EXPECT_FALSE(shadow.applyShadow(nullptr, false, nullptr, 0));
    EXPECT_FALSE(shadow.getShadowBitmap());
    EXPECT_TRUE(shadow.m_bShadowValueChanged);
    EXPECT_EQ(shadow.getShadowImageSize(), (platform::Size{0, 0}));
}

TEST(CShadowDataPlacement, DirectionTableMovesTheShadow)
{
    // Picture 100 x 50, margin 5: shadow 110 x 60 pixels; on a 50 x 25 rectangle that is
    // 55 x 30 units, so dx = dy = 5.
    const auto main = uniformBitmap(100, 50, 3, {});
    struct Case {
        int direction;
        double moveX, moveY;
    };
    // Half of dx or dy is cut to a whole number, 5 / 2 = 2, except for direction 2, which keeps
    // the exact 2.5. Values outside the table, here 9 and -1, fall back to the centred placement
    // of direction 0.
    for (const Case& c : {Case{0, -2, -2}, Case{1, -5, 0}, Case{2, -2.5, 0}, Case{3, 0, 0},
                          Case{4, -5, -2}, Case{5, 0, -2}, Case{6, -5, -5}, Case{7, -2, -5},
                          Case{8, 0, -5}, Case{9, -2, -2}, Case{-1, -2, -2}}) {
        CShadowData shadow;
        shadow.setProperty(ShadowDepth, 10);
        shadow.setProperty(ShadowDirection, c.direction);
        ASSERT_TRUE(shadow.applyShadow(main.get(), false, nullptr, 0));
        // The direction changes the origin alone; the size stays 55 x 30 in each case.
        EXPECT_EQ(shadow.getShadowRect({100, 200, 50, 25}, main.get()),
                  Rect(100 + c.moveX, 200 + c.moveY, 55, 30))
            << c.direction;
        // A rectangle of negative width starts at its left edge.
        EXPECT_EQ(shadow.getShadowRect({150, 200, -50, 25}, main.get()),
                  Rect(100 + c.moveX, 200 + c.moveY, 55, 30))
            << c.direction;
    }
}

TEST(CShadowDataPlacement, WithoutAShadowPictureTheTruncatedRectangleIsScaled)
{
    // sw, sh = 20, 10 (truncated); scaled by 20.7 / 10 and 10.2 / 5: 41.4 x 20.4, so dx = 20,
    // dy = 10 and the centred shadow moves by (-10, -5).
    CShadowData shadow;
    // Direction 0 has to be set explicitly, because a fresh record has direction 3, which does not
    // move the shadow.
    shadow.setProperty(ShadowDirection, 0);
    const auto main = uniformBitmap(10, 5, 3, {});
    const Rect r = shadow.getShadowRect({1, 2, 20.7, 10.2}, main.get());
    // The origin moves by whole numbers, 1 - 10 = -9 and 2 - 5 = -3, and can be compared exactly;
    // the scaled size needs a tolerance.
    EXPECT_EQ(r.x(), -9);
    EXPECT_EQ(r.y(), -3);
    EXPECT_NEAR(r.width(), 41.4, 1e-4);
    EXPECT_NEAR(r.height(), 20.4, 1e-4);
}

TEST(CShadowDataRecord, FreshRecordIsNotNeutralBecauseOfItsDirection)
{
    CShadowData shadow;
    EXPECT_EQ(shadow.getIntPropertyValue(ShadowDirection), 3);
    EXPECT_EQ(shadow.getColorPropertyValue(ShadowColor), Color::black());
    EXPECT_FALSE(shadow.checkForNullity());
    // The neutral direction is 0 while the constructor sets 3, so the record becomes neutral once
    // this one value is changed.
    shadow.setProperty(ShadowDirection, 0);
    EXPECT_TRUE(shadow.checkForNullity());
    // Still black, but with half alpha: the neutral test must look at the colour's alpha as well
    // as at its three colour samples.
    shadow.setProperty(ShadowColor, Color(0.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_FALSE(shadow.checkForNullity());
}

TEST(CShadowDataRecord, ColourComesFromThePreviousShadowColour)
{
    jorv::test::Installed services;
    jorv::test::FakeAppInfo settings;
    // The fake settings must be in place before a record is built. Each check below therefore
    // constructs a new CShadowData after changing the stored value.
    services.controller->info = &settings;
    settings.values[QStringLiteral("PreviousColorForShadow")] = QColor::fromRgbF(0.0f, 0.5f, 1.0f,
                                                                                 1.0f);
    // QColor keeps its components as 16-bit integers, so 0.5 does not come back exactly and the
    // comparison has to be approximate.
    EXPECT_TRUE(
        CShadowData().getColorPropertyValue(ShadowColor)->isClose(Color(0.0f, 0.5f, 1.0f, 1.0f)));
    // A list of four numbers is accepted as well as a QColor; a value that is neither falls back
    // to black.
    settings.values[QStringLiteral("PreviousColorForShadow")] = QVariantList{1.0, 0.0, 0.0, 1.0};
    EXPECT_EQ(CShadowData().getColorPropertyValue(ShadowColor), Color(1.0f, 0.0f, 0.0f, 1.0f));
    settings.values[QStringLiteral("PreviousColorForShadow")] = QStringLiteral("not a colour");
    EXPECT_EQ(CShadowData().getColorPropertyValue(ShadowColor), Color::black());
}

TEST(CShadowDataRecord, SettersMarkChangesCopiesRenderAgain)
{
    CShadowData shadow;
    const auto main = uniformBitmap(4, 4, 3, {});
    ASSERT_TRUE(shadow.applyShadow(main.get(), false, nullptr, 0));
    // AlphaFeather does not belong to the shadow, so setting it must not cause a new render.
    shadow.setProperty(AlphaFeather, 3);
    EXPECT_FALSE(shadow.m_bShadowValueChanged);
    shadow.setProperty(ShadowOpacity, 30);
    EXPECT_TRUE(shadow.m_bShadowValueChanged);
    // Rendering again clears the flag, so the next check proves that the colour setter marks the
    // change by itself.
    ASSERT_TRUE(shadow.applyShadow(main.get(), false, nullptr, 0));
    shadow.setProperty(ShadowColor, Color::white());
    EXPECT_TRUE(shadow.m_bShadowValueChanged);

    ASSERT_TRUE(shadow.applyShadow(main.get(), false, nullptr, 0));
    // The source is freshly rendered, with a picture and a cleared flag. The copy takes over
    // neither: it starts without a picture and is marked for rendering.
    const auto copy = cloneRecord(shadow);
    EXPECT_FALSE(copy->getShadowBitmap());
    EXPECT_TRUE(copy->m_bShadowValueChanged);
    shadow.deleteShadowBitmap();
    EXPECT_FALSE(shadow.getShadowBitmap());
}

TEST(SetMaskImage, JoinsColourAndFourthMaskSample)
{
    const auto colour = uniformBitmap(3, 2, 4, {10, 20, 30, 40});
    const auto mask = uniformBitmap(3, 2, 4, {1, 2, 3, 99});
    // Colour samples come from the first picture and alpha from the mask's fourth sample. The 40
    // and the mask's 1, 2, 3 are dropped, and 10, 20, 30 are not rescaled to the new alpha of 99.
    const auto joined = effects::shadow::SetMaskImage(colour.get(), mask.get(), true);
    ASSERT_TRUE(joined);
    EXPECT_EQ(pixelAt(*joined, 2, 1), (Pixel{10, 20, 30, 99}));

    // This overload reports success as a bool and hands the picture over through the last
    // argument.
    std::unique_ptr<QUBMacCMBitmap> into;
    EXPECT_TRUE(effects::shadow::SetMaskImage(colour.get(), mask.get(), false, into));
    ASSERT_TRUE(into);
    EXPECT_EQ(pixelAt(*into, 0, 0), (Pixel{10, 20, 30, 99}));

    const auto small = uniformBitmap(2, 2, 4, {});
    const auto rgb = uniformBitmap(3, 2, 3, {});
    // Pictures of different size, a colour picture without a fourth sample and a null picture all
    // give no result.
    EXPECT_FALSE(effects::shadow::SetMaskImage(colour.get(), small.get(), false));
    EXPECT_FALSE(effects::shadow::SetMaskImage(rgb.get(), mask.get(), false));
    EXPECT_FALSE(effects::shadow::SetMaskImage(nullptr, mask.get(), false));
}

} // namespace
