// The outer glow renderer: its sizes on the enlarged canvas, the halo at sample pixels with and
// without an outline, the object's opacity, and the glow opacity.
#include "EffectBitmaps.h"
#include "effects/records/CGlowData.h"
#include "effects/records/COuterGlow.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "fakes/EffectsFakes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using jorv::test::FakePaintObjectHost;
using jorv::test::effectfakes::pixelAt;
using platform::Color;
using namespace EffectProperty;

// Holds the picture and the object that a glow is rendered from. The rendered output belongs to
// the CGlowData passed to render, so the returned reference and its bitmap are valid only as long
// as that record lives.
struct OuterGlowOwner {
    FakePaintObjectHost host;
    std::unique_ptr<QUBMacCMBitmap> bitmap;

    // The height comes before the width, in the same order as applyGlow takes them. The path and
    // base rectangle stay 200 x 100 whatever picture is passed.
    explicit OuterGlowOwner(std::unique_ptr<QUBMacCMBitmap> picture, int hB4 = 100, int wB4 = 200)
        : bitmap(std::move(picture))
    {
        host.kind = PaintObjectKind::Shape;
        host.ints[Opacity] = 100;
        host.path = platform::BezierPath::withRect(platform::Rect(0, 0, 200, 100));
        host.baseRect = platform::Rect(0, 0, 200, 100);
        host.heightB4Rotation = hB4;
        host.widthB4Rotation = wB4;
    }
    OuterGlowOwner()
        : OuterGlowOwner(jorv::test::effectfakes::uniformBitmap(200, 100, 4, {255, 255, 255, 255}))
    {
    }

    // Renders the outer glow through the record (which prepares the canvas).
    const COuterGlow& render(CGlowData& glow, int size, int spread, int opacity = 100) const
    {
        glow.setProperty(OuterGlowSize, size);
        glow.setProperty(OuterGlowSpread, spread);
        glow.setProperty(OuterGlowOpacity, opacity);
        glow.setProperty(OuterGlowColor, Color(0, 1, 0, 1));
        glow.applyGlow(bitmap.get(), host, host.heightB4Rotation, host.widthB4Rotation, 1);
        // This can't be an ASSERT, which returns without a value and so doesn't compile in a
        // function that returns a reference. Tests that dereference the output crash if it is
        // missing.
        EXPECT_NE(glow.outerGlow().getOutputBitmap(), nullptr);
        return glow.outerGlow();
    }
};

TEST(COuterGlow, SizesOnTheEnlargedCanvas)
{
    struct Case {
        int size, spread;
        int internal, outline, blur;
    };
    const OuterGlowOwner owner;
    // The numbers fit this pattern: internal is 0.4 of the size, blur is the spread's share of
    // internal, and outline is the rest plus 3, but at least 5. For 50/50 that is 20, 10 and 20 -
    // 10 + 3 = 13; for 25/85 it is 10, 8 and 5.
    for (const Case c :
         {Case{50, 50, 20, 13, 10}, Case{100, 100, 40, 5, 40}, Case{100, 0, 40, 43, 0},
          Case{250, 100, 100, 5, 50}, Case{25, 85, 10, 5, 8}}) {
        CGlowData glow;
        const COuterGlow& outer = owner.render(glow, c.size, c.spread);
        EXPECT_EQ(outer.getIncrementSize(), 50);
        EXPECT_EQ(outer.getSizeInternal(), c.internal) << c.size << "/" << c.spread;
        EXPECT_EQ(outer.getOutlineSize(), c.outline) << c.size << "/" << c.spread;
        // The blur never exceeds the margin (size 250: 100 capped at 50).
        EXPECT_EQ(outer.getBlurRadius(), c.blur) << c.size << "/" << c.spread;
        EXPECT_EQ(outer.getOutputBitmap()->pixelsWide(), 300);
        EXPECT_EQ(outer.getOutputBitmap()->pixelsHigh(), 200);
    }
}

TEST(COuterGlow, TurnedObjectIsSizedByItsUnturnedCanvas)
{
    // The margin is still added to the turned picture, 250 + 2 x 50 = 350 and 220 + 2 x 50 = 320,
    // while the glow size follows the 200 x 100 of the unturned object. Turning an object must not
    // change how thick its glow looks.
    OuterGlowOwner owner(jorv::test::effectfakes::uniformBitmap(250, 220, 4, {255, 255, 255, 255}));
    owner.host.ints[RotationAngle] = 30;
    CGlowData glow;
    const COuterGlow& outer = owner.render(glow, 50, 50);
    EXPECT_EQ(outer.getSizeInternal(), 20); // m from (200 + 100) x (100 + 100), not 350 x 320
    EXPECT_EQ(outer.getOutputBitmap()->pixelsWide(), 350);
    EXPECT_EQ(outer.getOutputBitmap()->pixelsHigh(), 320);
}

TEST(COuterGlow, WithAnOutlineTheHaloStaysOutsideTheShape)
{
    OuterGlowOwner owner;
    // Any halo over the shape has to be cut away once an outline is present. The samples are the
    // centre, a point 10 pixels inside the left edge and one 5 pixels outside it.
    owner.host.ints[CenterOutlineWidth] = 2;
    CGlowData glow;
    const auto& out = *owner.render(glow, 100, 100).getOutputBitmap();
    // The object occupies (50, 50)..(250, 150) of the 300 x 200 canvas.
    EXPECT_EQ(pixelAt(out, 150, 100)[3], 0);
    EXPECT_EQ(pixelAt(out, 60, 100)[3], 0);
    const auto nearEdge = pixelAt(out, 45, 100);
    EXPECT_GT(nearEdge[3], 100);
    EXPECT_EQ(nearEdge[1], nearEdge[3]); // premultiplied green
    EXPECT_EQ(nearEdge[0], 0);
    EXPECT_EQ(nearEdge[2], 0);
    // Fading outward: 20 pixels out is weaker, the canvas corner is empty.
    EXPECT_LT(pixelAt(out, 30, 100)[3], nearEdge[3]);
    EXPECT_GT(pixelAt(out, 30, 100)[3], 0);
    EXPECT_EQ(pixelAt(out, 2, 2)[3], 0);
}

TEST(COuterGlow, WithoutAnOutlineTheHaloCoversTheInsideUnlessTheObjectIsTranslucent)
{
    OuterGlowOwner owner;
    CGlowData opaque;
    const auto& covered = *owner.render(opaque, 100, 100).getOutputBitmap();
    EXPECT_EQ(pixelAt(covered, 150, 100)[3], 255);

    // Only the object's setting changes; the picture keeps alpha 255 everywhere. Subtracting that
    // alpha clears the halo inside completely, while 5 pixels outside the edge it stays.
    owner.host.ints[Opacity] = 60;
    CGlowData translucent;
    const auto& cut = *owner.render(translucent, 100, 100).getOutputBitmap();
    EXPECT_EQ(pixelAt(cut, 150, 100)[3], 0); // reduced by the object's alpha (opaque here)
    EXPECT_GT(pixelAt(cut, 45, 100)[3], 100);
}

TEST(COuterGlow, PhotoRuleTakesTheShapeFromAlpha)
{
    // A 32-bit photo opaque only in (50..150) x (25..75) of its 200 x 100 pixels.
    OuterGlowOwner owner(jorv::test::effectfakes::makeBitmap(200, 100, 4, [](long x, long r) {
        const bool inside = x >= 50 && x < 150 && r >= 25 && r < 75;
        return inside ? jorv::test::effectfakes::Pixel{90, 90, 90, 255}
                      : jorv::test::effectfakes::Pixel{0, 0, 0, 0};
    }));
    owner.host.kind = PaintObjectKind::Photo;
    // The host's path is still the full 200 x 100 rectangle, which covers x 50..250 on the canvas.
    // Both halo samples, x 96 and x 80, lie inside it, so a glow there can come only from the
    // alpha.
    owner.host.imageBPP = 32;
    owner.host.ints[Opacity] = 80;
    CGlowData glow;
    const auto& out = *owner.render(glow, 100, 100).getOutputBitmap();
    // Canvas coordinates: the opaque part is (100..200) x (75..125).
    EXPECT_EQ(pixelAt(out, 150, 100)[3], 0); // inside the alpha shape
    EXPECT_GT(pixelAt(out, 96, 100)[3], 60); // just outside it
    EXPECT_GT(pixelAt(out, 96, 100)[3], pixelAt(out, 80, 100)[3]);
}

TEST(COuterGlow, OpacityZeroGivesAnAllZeroOutputAndAboveHundredIsClamped)
{
    const OuterGlowOwner owner;
    CGlowData none;
    const auto& out = *owner.render(none, 60, 50, 0).getOutputBitmap();
    // ASSERT stops at the first wrong pixel instead of reporting up to 60,000 of them.
    for (long r = 0; r < out.pixelsHigh(); ++r)
        for (long x = 0; x < out.pixelsWide(); ++x)
            ASSERT_EQ(pixelAt(out, x, r), (jorv::test::effectfakes::Pixel{0, 0, 0, 0}))
                << x << "," << r;

    CGlowData full;
    CGlowData over;
    const auto& a = *owner.render(full, 60, 50, 100).getOutputBitmap();
    const auto& b = *owner.render(over, 60, 50, 180).getOutputBitmap();
    // Separate records are used so that neither output is a leftover of the other. The comparison
    // covers the entire buffer, so 180 has to act exactly like 100.
    EXPECT_EQ(std::memcmp(a.bitmapData(), b.bitmapData(), a.byteCount()), 0);
}

TEST(COuterGlow, CanvasPutsThePictureInsideTheMargin)
{
    const auto picture = jorv::test::effectfakes::uniformBitmap(4, 2, 3, {10, 20, 30, 0});
    // The canvas is the picture plus the margin on both sides: 4 + 2 x 2 = 8 and 2 + 2 x 2 = 6.
    // The picture lands on columns 2..5 and rows 2..3, and its 24-bit pixels become opaque. The
    // last two samples lie just left of it and just below it.
    auto canvas = jorv::test::effectfakes::uniformBitmap(8, 6, 4, {0, 0, 0, 0});
    COuterGlow::constructExpandedInputBitmapForOuterGlow(*canvas, *picture, 2, 2);
    EXPECT_EQ(pixelAt(*canvas, 2, 2), (jorv::test::effectfakes::Pixel{10, 20, 30, 255}));
    EXPECT_EQ(pixelAt(*canvas, 5, 3), (jorv::test::effectfakes::Pixel{10, 20, 30, 255}));
    EXPECT_EQ(pixelAt(*canvas, 1, 2), (jorv::test::effectfakes::Pixel{0, 0, 0, 0}));
    EXPECT_EQ(pixelAt(*canvas, 2, 4), (jorv::test::effectfakes::Pixel{0, 0, 0, 0}));
}

TEST(COuterGlow, ReplacedOutputIsACopy)
{
    COuterGlow glow;
    EXPECT_EQ(glow.getOutputBitmap(), nullptr);
    const auto bitmap = jorv::test::effectfakes::uniformBitmap(3, 3, 4, {4, 3, 2, 1});
    glow.setOuterGlowBitmap(bitmap.get());
    ASSERT_NE(glow.getOutputBitmap(), nullptr);
    // A different address means the glow keeps its own bitmap, so the caller may release or change
    // the one it passed.
    EXPECT_NE(glow.getOutputBitmap(), bitmap.get());
    EXPECT_EQ(pixelAt(*glow.getOutputBitmap(), 0, 0), (jorv::test::effectfakes::Pixel{4, 3, 2, 1}));
}

} // namespace
