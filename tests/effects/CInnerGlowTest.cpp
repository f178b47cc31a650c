// The inner glow renderer: its sizes, the band and its falloff at sample pixels, the shape it
// keeps to (outline, alpha of photos), opacity, and the single-plane blur it relies on.
#include "EffectBitmaps.h"
#include "effects/kernels/GBlur.h"
#include "effects/records/CGlowData.h"
#include "effects/records/CGlowDataHelpers.h"
#include "effects/records/CInnerGlow.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "fakes/EffectsFakes.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using jorv::test::FakePaintObjectHost;
using jorv::test::effectfakes::pixelAt;
using platform::Color;
using namespace EffectProperty;

// The smaller side is exactly 100, which keeps the expected sizes simple: a glow size of 50 comes
// out as 10 pixels, and a size of 250 as 50.
constexpr long kW = 200;
constexpr long kH = 100;

// The arguments run size first, but the record is filled opacity, spread, size, colour. Opacity
// and spread are narrowed to one byte, so a test value above 255 would wrap: 200 arrives intact,
// 300 would arrive as 44.
tagINNERGLOWPARAMETERS params(int size, int spread, int opacity = 100,
                              Color colour = Color(1, 0, 0, 1))
{
    return {std::uint8_t(opacity), std::uint8_t(spread), size, colour};
}

// The outline may be smaller than the picture, while the base rectangle stays the full 200 x 100.
// That lets a test tell the figure's own shape apart from the picture's bounds.
FakePaintObjectHost shapeHost(const platform::Rect& outline = platform::Rect(0, 0, kW, kH))
{
    FakePaintObjectHost host;
    host.kind = PaintObjectKind::Shape;
    host.ints[Opacity] = 100;
    host.path = platform::BezierPath::withRect(outline);
    host.baseRect = platform::Rect(0, 0, kW, kH);
    return host;
}

// Renders with a copy of the host's path, as the glow record does.
const QUBMacCMBitmap& render(CInnerGlow& glow, const QUBMacCMBitmap& bitmap,
                             const FakePaintObjectHost& host, tagINNERGLOWPARAMETERS p,
                             int hB4 = int(kH), int wB4 = int(kW))
{
    // The copy keeps the host's own path as it was, so one host can be rendered several times with
    // the same starting outline.
    platform::BezierPath path = *host.path;
    // hB4 and wB4 are the height and width before rotation, height first. They default to the 200
    // x 100 picture, so only a test whose bitmap differs from that makes them matter.
    glow.applyInnerGlow(bitmap, p, host, path, hB4, wB4, 0);
    EXPECT_NE(glow.getOutputBitmap(), nullptr);
    // The reference points at the bitmap the glow object holds, so the glow must outlive it. Tests
    // that compare two results therefore use two glow objects.
    return *glow.getOutputBitmap();
}

// Memory row of the pixel at y up from the bottom.
long row(long y, long height = kH)
{
    // Bitmap rows count from the top, outlines from the bottom: y = 10 is row 89 of 100. The
    // mapping is its own inverse, so it also turns a memory row back into y.
    return height - 1 - y;
}

TEST(CInnerGlow, SizesFollowTheSmallerSide)
{
    struct Case {
        int size, spread;
        int internal;
        float outline;
        int blur;
    };
    const auto bitmap = jorv::test::effectfakes::uniformBitmap(kW, kH, 3, {255, 255, 255, 0});
    const auto host = shapeHost();
    // With a smaller side of 100 the internal size is a fifth of the given size. Blur is the
    // spread percentage of that, rounded down: 85% of 10 is 8.5, so 8. The outline is the unspread
    // rest plus 3: 50/50 gives 5 + 3 = 8, and 50/85 gives 1.5 + 3 = 4.5. At full spread no rest
    // remains, and the expected outline is 5 whatever the size.
    for (const Case c :
         {Case{50, 50, 10, 8.0f, 5}, Case{100, 0, 20, 23.0f, 0}, Case{10, 100, 2, 5.0f, 2},
          Case{250, 100, 50, 5.0f, 50}, Case{50, 85, 10, 4.5f, 8}}) {
        CInnerGlow glow;
        render(glow, *bitmap, host, params(c.size, c.spread));
        EXPECT_EQ(glow.getSizeInternal(), c.internal) << c.size << "/" << c.spread;
        EXPECT_FLOAT_EQ(glow.getOutlineSize(), c.outline) << c.size << "/" << c.spread;
        EXPECT_EQ(glow.getBlurRadius(), c.blur) << c.size << "/" << c.spread;
        EXPECT_EQ(glow.getOutputBitmap()->pixelsWide(), kW);
        EXPECT_EQ(glow.getOutputBitmap()->pixelsHigh(), kH);
        EXPECT_EQ(glow.getOutputBitmap()->bytesPerRow(), 4 * kW);
    }
}

TEST(CInnerGlow, TurnedObjectIsSizedByItsUnturnedPicture)
{
    // The turned picture is 250 x 220; before rotation it was 200 x 100.
    const auto bitmap = jorv::test::effectfakes::uniformBitmap(250, 220, 4, {255, 255, 255, 255});
    auto host = shapeHost();
    host.ints[RotationAngle] = 30;
    CInnerGlow glow;
    const auto& out = render(glow, *bitmap, host, params(50, 50));
    // Sized from the unturned smaller side of 100, size 50 gives 10. The turned picture's smaller
    // side of 220 would give 22, so this value shows which pair of dimensions was used.
    EXPECT_EQ(glow.getSizeInternal(), 10);
    EXPECT_EQ(out.pixelsWide(), 250);
    EXPECT_EQ(out.pixelsHigh(), 220);
}

TEST(CInnerGlow, HardBandOfTheGlowColourInsideTheOutline)
{
    // Size 100, spread 0: a band 23 pixels wide, no falloff. The owner's picture is the shape.
    const auto bitmap = jorv::test::effectfakes::uniformBitmap(kW, kH, 4, {200, 200, 200, 255});
    const auto host = shapeHost();
    CInnerGlow glow;
    const auto& out = render(glow, *bitmap, host, params(100, 0, 100, Color(0, 0, 1, 1)));
    // The samples stop at 21 and resume at 25, leaving the pixels around the band's edge at 23
    // untested.
    for (long x : {2L, 10L, 21L})
        EXPECT_EQ(pixelAt(out, x, row(50)), (jorv::test::effectfakes::Pixel{0, 0, 255, 255})) << x;
    // This checks the bottom side as well: y = 10 lies inside the band, far from the left and
    // right edges.
    EXPECT_EQ(pixelAt(out, 100, row(10)), (jorv::test::effectfakes::Pixel{0, 0, 255, 255}));
    for (long x : {25L, 60L, 100L})
        EXPECT_EQ(pixelAt(out, x, row(50))[3], 0) << x;
}

TEST(CInnerGlow, SoftBandFadesInward)
{
    const auto bitmap = jorv::test::effectfakes::uniformBitmap(kW, kH, 4, {200, 200, 200, 255});
    const auto host = shapeHost();
    CInnerGlow glow;
    // Size 250 with full spread gives an internal size of 50 and a blur radius of 50, so the
    // falloff is wide enough for four samples to differ strictly.
    const auto& out = render(glow, *bitmap, host, params(250, 100, 100, Color(1, 0, 0, 1)));
    // One above the largest byte, so the first sample passes the comparison even at full alpha.
    int previous = 256;
    for (long x : {1L, 8L, 16L, 24L}) {
        const auto p = pixelAt(out, x, row(50));
        EXPECT_LT(p[3], previous) << x;
        EXPECT_EQ(p[0], p[3]) << x; // premultiplied red
        EXPECT_EQ(p[1], 0);
        EXPECT_EQ(p[2], 0);
        previous = p[3];
    }
    EXPECT_GT(pixelAt(out, 1, row(50))[3], 100);
}

TEST(CInnerGlow, NothingOutsideTheObjectsShape)
{
    // A shape object's picture is transparent outside its figure.
    const platform::Rect figure(50, 25, 100, 50);
    // The callback receives memory rows, so they are flipped before being compared with the
    // figure's bottom-up range of 25 to 75.
    const auto bitmap = jorv::test::effectfakes::makeBitmap(kW, kH, 4, [&](long x, long r) {
        const bool inside = x >= 50 && x < 150 && row(r) >= 25 && row(r) < 75;
        return inside ? jorv::test::effectfakes::Pixel{255, 255, 255, 255}
                      : jorv::test::effectfakes::Pixel{0, 0, 0, 0};
    });
    const auto host = shapeHost(figure);
    CInnerGlow glow;
    const auto& out = render(glow, *bitmap, host, params(100, 0));
    // The first two samples lie left of and above the figure. The third is 5 pixels inside its
    // left edge, within the 23 pixel band.
    EXPECT_EQ(pixelAt(out, 20, row(50))[3], 0);
    EXPECT_EQ(pixelAt(out, 100, row(90))[3], 0);
    EXPECT_EQ(pixelAt(out, 55, row(50))[3], 255);
}

TEST(CInnerGlow, WithAnOutlineTheShapeComesFromThePath)
{
    // An opaque picture, but an outlined figure smaller than it.
    const auto bitmap = jorv::test::effectfakes::uniformBitmap(kW, kH, 4, {255, 255, 255, 255});
    auto host = shapeHost(platform::Rect(50, 25, 100, 50));
    host.ints[CenterOutlineWidth] = 2;
    CInnerGlow glow;
    const auto& out = render(glow, *bitmap, host, params(100, 0));
    // The picture is opaque at x = 20, so a clear pixel there can only come from the path, which
    // starts at x = 50.
    EXPECT_EQ(pixelAt(out, 20, row(50))[3], 0);
    EXPECT_EQ(pixelAt(out, 55, row(50))[3], 255);
}

TEST(CInnerGlow, PhotoRuleTakesTheShapeFromAlphaWithoutClipping)
{
    // A 32-bit photo, opaque in the middle only; its path is the whole picture.
    const auto bitmap = jorv::test::effectfakes::makeBitmap(kW, kH, 4, [](long x, long r) {
        const bool inside = x >= 50 && x < 150 && r >= 25 && r < 75;
        return inside ? jorv::test::effectfakes::Pixel{90, 90, 90, 255}
                      : jorv::test::effectfakes::Pixel{0, 0, 0, 0};
    });
    // The path stays the full picture, so a glow that followed it would hug the picture's border.
    // The samples at x = 10 and row 5 would then be coloured, not clear.
    auto host = shapeHost();
    host.kind = PaintObjectKind::Photo;
    host.imageBPP = 32;
    ASSERT_TRUE(effects::glow::photoRule(host));
    CInnerGlow glow;
    const auto& out = render(glow, *bitmap, host, params(250, 100));
    const int edge = pixelAt(out, 52, 50)[3]; // just inside the alpha shape's edge
    EXPECT_GT(edge, 60);
    EXPECT_LT(pixelAt(out, 70, 50)[3], edge);
    EXPECT_EQ(pixelAt(out, 10, 50)[3], 0); // transparent part of the photo
    EXPECT_EQ(pixelAt(out, 100, 5)[3], 0);
}

TEST(CInnerGlow, PhotoRuleNeedsAShapeChangingEffect)
{
    auto host = shapeHost();
    host.kind = PaintObjectKind::Photo;
    // The fake's default image depth is kept here. The previous test sets it to 32 and gets the
    // rule without any skew or mask.
    EXPECT_FALSE(effects::glow::photoRule(host));
    host.ints[SkewDeltaY] = 3;
    EXPECT_TRUE(effects::glow::photoRule(host));
    // The skew is still set at this point, so the result shows that an inner outline overrules it.
    host.ints[InnerOutlineWidth] = 1;
    EXPECT_FALSE(effects::glow::photoRule(host));
    // Clearing removes both the skew and the inner outline, leaving the mask file as the only
    // reason for the next result.
    host.ints.clear();
    host.strings[AlphaMaskFile] = "mask.png";
    EXPECT_TRUE(effects::glow::photoRule(host));
    // The mask is still set, so only the change of kind can turn the rule off.
    host.kind = PaintObjectKind::Text;
    EXPECT_FALSE(effects::glow::photoRule(host));
}

TEST(CInnerGlow, OpacityZeroGivesAnAllZeroOutputAndAboveHundredIsClamped)
{
    const auto bitmap = jorv::test::effectfakes::uniformBitmap(kW, kH, 3, {9, 9, 9, 0});
    const auto host = shapeHost();
    CInnerGlow glow;
    const auto& out = render(glow, *bitmap, host, params(80, 50, 0));
    for (long r = 0; r < kH; ++r)
        for (long x = 0; x < kW; ++x)
            ASSERT_EQ(pixelAt(out, x, r), (jorv::test::effectfakes::Pixel{0, 0, 0, 0}))
                << x << "," << r;

    CInnerGlow full;
    CInnerGlow over;
    const auto& a = render(full, *bitmap, host, params(80, 50, 100));
    // 200 still fits the one-byte opacity field, so it reaches the renderer unchanged and the
    // limit to 100 has to be applied there.
    const auto& b = render(over, *bitmap, host, params(80, 50, 200));
    EXPECT_EQ(std::memcmp(a.bitmapData(), b.bitmapData(), a.byteCount()), 0);
}

TEST(CInnerGlow, ObjectOpacityAboveHundredStillBuildsTheLayer)
{
    const auto bitmap = jorv::test::effectfakes::makeBitmap(kW, kH, 4, [](long x, long) {
        return x < 100 ? jorv::test::effectfakes::Pixel{255, 255, 255, 255}
                       : jorv::test::effectfakes::Pixel{0, 0, 0, 0};
    });
    auto host = shapeHost();
    // A 32-bit photo takes its shape from alpha, and this picture is opaque only in its left half.
    // Object opacities of 100 and 250 must yield byte-identical layers.
    host.kind = PaintObjectKind::Photo;
    host.imageBPP = 32;
    host.ints[Opacity] = 100;
    CInnerGlow normal;
    const auto& a = render(normal, *bitmap, host, params(60, 40));
    host.ints[Opacity] = 250;
    CInnerGlow clamped;
    const auto& b = render(clamped, *bitmap, host, params(60, 40));
    EXPECT_EQ(std::memcmp(a.bitmapData(), b.bitmapData(), a.byteCount()), 0);
}

TEST(CInnerGlow, ReplacedOutputIsACopy)
{
    CInnerGlow glow;
    const auto bitmap = jorv::test::effectfakes::uniformBitmap(4, 4, 4, {1, 2, 3, 4});
    glow.setInnerGlowBitmap(bitmap.get());
    ASSERT_NE(glow.getOutputBitmap(), nullptr);
    // The pointers must differ while the pixels match, so the caller keeps its own bitmap and may
    // release it independently.
    EXPECT_NE(glow.getOutputBitmap(), bitmap.get());
    EXPECT_EQ(pixelAt(*glow.getOutputBitmap(), 3, 3), (jorv::test::effectfakes::Pixel{1, 2, 3, 4}));
    // Passing null drops the stored output.
    glow.setInnerGlowBitmap(nullptr);
    EXPECT_EQ(glow.getOutputBitmap(), nullptr);
}

TEST(CInnerGlow, OutlineRotationFitsTheTurnedPicture)
{
    // A quarter turn of the 200 x 100 outline lands in the 100 x 200 turned picture.
    platform::BezierPath path = platform::BezierPath::withRect(platform::Rect(0, 0, 200, 100));
    // The path is changed in place. Turning about any centre other than the right one would leave
    // an offset, so the origin is checked as well as the swapped sides.
    effects::glow::rotateOutline(path, 90, 200, 100, platform::Rect(0, 0, 200, 100));
    const platform::Rect b = path.bounds();
    EXPECT_NEAR(b.x(), 0.0, 1e-3);
    EXPECT_NEAR(b.y(), 0.0, 1e-3);
    EXPECT_NEAR(b.width(), 100.0, 1e-3);
    EXPECT_NEAR(b.height(), 200.0, 1e-3);

    // A square base stretches the 200 x 100 picture's outline to 200 x 200 first.
    platform::BezierPath square = platform::BezierPath::withRect(platform::Rect(0, 0, 200, 100));
    // With no turn, only the stretch acts: a 50 x 50 base has equal sides, so the height grows
    // from 100 to match the width of 200.
    effects::glow::rotateOutline(square, 0, 200, 100, platform::Rect(0, 0, 50, 50));
    EXPECT_NEAR(square.bounds().height(), 200.0, 1e-3);
}

TEST(CInnerGlow, BlurringOnePlaneEqualsThatChannelOfTheWholeLayer)
{
    // The renderer blurs only the layer's red samples; the blur filters channels independently.
    constexpr int w = 37, h = 23;
    // The fixed seed gives the same noise on each run, so a failing index can be reproduced.
    // Filling all four channels makes any leak from a neighbouring channel show up in red.
    std::mt19937 rng(7);
    std::vector<std::uint8_t> layer(std::size_t(w) * h * 4);
    for (auto& b : layer)
        b = std::uint8_t(rng() & 0xFF);
    std::vector<std::uint8_t> red(std::size_t(w) * h);
    for (std::size_t i = 0; i < red.size(); ++i)
        red[i] = layer[4 * i];
    for (int radius : {2, 9}) {
        // Blurring works in place, so each radius starts from fresh copies. Otherwise radius 9
        // would be applied on top of the result for radius 2.
        std::vector<std::uint8_t> whole = layer;
        GBlur(whole.data(), w, h, radius, radius, w * 4, 4);
        std::vector<std::uint8_t> plane = red;
        effects::glow::blurPlane(plane.data(), w, h, radius);
        for (std::size_t i = 0; i < plane.size(); ++i)
            ASSERT_EQ(plane[i], whole[4 * i]) << radius << " at " << i;
    }
}

TEST(CInnerGlow, GreyPlaneHelpersReadAndWriteTheFirstSample)
{
    auto bitmap = jorv::test::effectfakes::makeBitmap(4, 3, 3, [](long x, long y) {
        return jorv::test::effectfakes::Pixel{std::uint8_t(10 * x + y), 0, 0, 0};
    });
    CArgb2DImage plane;
    plane.initWithValues(3, 4, 2);
    // Choice 0 reads the bitmap into the plane, which is indexed row first: column 3 of row 2
    // holds 10 * 3 + 2 = 32.
    CInnerGlow::constructBitmapFromArray(*bitmap, plane.Alpha, 0, 0, 0);
    EXPECT_EQ(plane.Alpha[2][3], 32);
    plane.Alpha[1][1] = 77;
    // Choice 1 writes the grey, then blurs the bitmap exactly as the blur itself would.
    auto expected = jorv::test::effectfakes::makeBitmap(4, 3, 3, [&](long x, long y) {
        const std::uint8_t g = plane.Alpha[y][x];
        return jorv::test::effectfakes::Pixel{g, g, g, 0};
    });
    // The two radii differ, 2 and 3, so swapping them on the way to the blur would change the
    // bytes.
    GBlur(expected->bitmapData(), 4, 3, 2, 3, int(expected->bytesPerRow()), 3);
    CInnerGlow::constructBitmapFromArray(*bitmap, plane.Alpha, 1, 2, 3);
    EXPECT_EQ(std::memcmp(bitmap->bitmapData(), expected->bitmapData(), bitmap->byteCount()), 0);
}

} // namespace
