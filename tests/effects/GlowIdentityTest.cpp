// The glow renderers give exactly the bytes they gave before their scratch buffers were reworked:
// checksums of the inner and outer glow of a few objects (shapes with and without outline,
// translucent, turned, photos with alpha, 24-bit, grey and padded pictures, several sizes,
// spreads, opacities and colours), recorded from the earlier renderers.
#include "EffectBitmaps.h"
#include "effects/records/CGlowData.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "fakes/EffectsFakes.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using jorv::test::FakePaintObjectHost;
using jorv::test::effectfakes::makeBitmap;
using jorv::test::effectfakes::Pixel;
using namespace EffectProperty;

// FNV-1a over the bitmap's size and its rows' pixel bytes.
std::uint64_t checksum(const QUBMacCMBitmap* bitmap)
{
    // A missing output gives 0, which equals none of the recorded sums, so the comparison fails
    // and no null pointer is read.
    if (!bitmap)
        return 0;
    std::uint64_t h = 1469598103934665603ull;
    // The byte goes in by XOR before the multiplication, and the product wraps at 64 bits. The
    // result depends on the order of the bytes, so the order of the add calls below is part of
    // each recorded sum.
    const auto add = [&h](std::uint8_t byte) { h = (h ^ byte) * 1099511628211ull; };
    // Only the low byte of each dimension counts: a width of 300 enters as 44. Hashing the
    // dimensions too tells apart outputs that hold the same bytes in another shape.
    for (const long v : {bitmap->pixelsWide(), bitmap->pixelsHigh(), bitmap->samplesPerPixel()})
        add(std::uint8_t(v & 0xFF));
    // Counts only the bytes that carry pixels: 101 pixels of 4 samples give 404, whatever
    // bytesPerRow is. Padding stays out of the sum because its bytes are not part of the picture.
    const std::size_t rowBytes = std::size_t(bitmap->pixelsWide() * bitmap->samplesPerPixel());
    for (long y = 0; y < bitmap->pixelsHigh(); ++y) {
        const std::uint8_t* row = bitmap->bitmapData() + std::size_t(y) * bitmap->bytesPerRow();
        for (std::size_t i = 0; i < rowBytes; ++i)
            add(row[i]);
    }
    return h;
}

// One row of the first table: the inputs, then the two expected sums. Rows are filled by position,
// so adding or moving a field means changing each row.
struct Case {
    const char* name;
    PaintObjectKind kind;
    // The opacity is the object's own; the glow opacities are fixed in the test. Size and spread
    // go to both glows alike.
    int outline, opacity, angle, size, spread;
    bool alphaPicture;
    std::uint64_t inner, outer;
};

std::unique_ptr<QUBMacCMBitmap> picture(bool alpha)
{
    return makeBitmap(180, 120, 4, [alpha](long x, long y) {
        // With alpha on, x = 100 and y = 20 give (300 + 100) % 256 = 144.
        const std::uint8_t a = alpha ? std::uint8_t((x * 3 + y * 5) % 256) : 255;
        // The colours are scaled by the alpha to give premultiplied pixels. At the same point red
        // is 100 * 144 / 255 = 56, green 40 * 144 / 255 = 22 and blue 48 * 144 / 255 = 27.
        return Pixel{std::uint8_t(x * a / 255), std::uint8_t(y * 2 * a / 255),
                     std::uint8_t(((x ^ y) & 0x3F) * a / 255), a};
    });
}

// Each case gets a new picture, host and glow record, so no glow record carries its buffers into
// the next case. The sums belong to exactly these inputs: changing the picture formula, the path
// or a property can make the recorded values useless.
TEST(GlowIdentity, InnerAndOuterGlowsGiveTheRecordedBytes)
{
    const Case cases[] = {
        {"shape", PaintObjectKind::Shape, 0, 100, 0, 50, 50, false, 0x99a86cd6154876f1ull,
         0xd20deaba843724e1ull},
        {"wide soft shape", PaintObjectKind::Shape, 0, 100, 0, 250, 20, false,
         0x1ac8d99f33ba4c91ull, 0xabb15722b2c13909ull},
        {"outlined", PaintObjectKind::Shape, 4, 100, 0, 80, 60, false, 0x9c3d8120cc5d7fc9ull,
         0xb4fa37fbdd7b137full},
        {"translucent", PaintObjectKind::Shape, 0, 60, 0, 120, 70, false, 0x1f65f174ad9347a1ull,
         0x2f985a3649183351ull},
        {"turned", PaintObjectKind::Shape, 0, 100, 30, 60, 40, false, 0x228d7004d42163f9ull,
         0x5d71698f07302bebull},
        {"photo with alpha", PaintObjectKind::Photo, 0, 100, 0, 90, 50, true, 0x2bd5950235cd141bull,
         0x24309bf7ce6e7905ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the host, which holds a bare pointer to it, so the picture is destroyed
        // after the host.
        const auto bitmap = picture(c.alphaPicture);
        FakePaintObjectHost host;
        host.kind = c.kind;
        host.ints[Opacity] = c.opacity;
        host.ints[OuterOutlineWidth] = c.outline;
        host.ints[RotationAngle] = c.angle;
        host.path = platform::BezierPath::withRoundedRect(platform::Rect(0, 0, 180, 120), 30, 30);
        host.baseRect = platform::Rect(0, 0, 180, 120);
        host.bitmap = bitmap.get();
        host.imageBPP = 32;
        host.heightB4Rotation = 120;
        host.widthB4Rotation = 180;
        // Lives through both rounds, so the second one meets the state left by the first.
        CGlowData glow;
        glow.setProperty(InnerGlowSize, c.size);
        glow.setProperty(InnerGlowSpread, c.spread);
        glow.setProperty(InnerGlowOpacity, 80);
        glow.setProperty(OuterGlowSize, c.size);
        glow.setProperty(OuterGlowSpread, c.spread);
        glow.setProperty(OuterGlowOpacity, 90);
        // The second call, nothing changed, renders both glows again into their last outputs.
        for (int round = 0; round < 2; ++round) {
            glow.applyGlow(bitmap.get(), host, 120, 180, 1);
            EXPECT_EQ(checksum(glow.getInnerGlowOutputBitmap()), c.inner) << "round " << round;
            EXPECT_EQ(checksum(glow.outerGlow().getOutputBitmap()), c.outer) << "round " << round;
        }
    }
}

// A second set: other picture sizes and layouts, spreads, glow opacities and colours.
struct MoreCase {
    const char* name;
    long width, height, samples, rowGap;
    PaintObjectKind kind;
    int outline, opacity, angle, softness;
    int innerSize, innerSpread, innerOpacity, outerSize, outerSpread, outerOpacity;
    bool oval;
    std::uint64_t inner, outer;
};

std::unique_ptr<QUBMacCMBitmap> morePicture(const MoreCase& c)
{
    // The band follows x * 7 / 3 + y, so it moves left as y grows and returns about every 17
    // columns. In row 0 of a picture 97 wide with 4 samples, x = 2 gives 4, inside the band, and
    // alpha 2; x = 50 gives 116 % 40 = 36, outside it, and alpha 255 - 131 = 124.
    return makeBitmap(
        c.width, c.height, c.samples,
        [&c](long x, long y) {
            // An alpha that falls to 0 towards the right and is below 13 in a band of columns.
            const std::uint8_t a = c.samples == 4
                ? std::uint8_t(((x * 7 / 3 + y) % 40 < 6) ? (x % 13) : 255 - x * 255 / c.width)
                : 255;
            // The mask applies after the scaling, since & binds looser than /. Red at x = 60, y =
            // 0 in an opaque picture comes to 300 and is stored as 44. Blue is cut to 127
            // beforehand and cannot overflow.
            return Pixel{std::uint8_t((x * 5 + y) * a / 255 & 0xFF),
                         std::uint8_t(y * 3 * a / 255 & 0xFF),
                         std::uint8_t(((x ^ (y * 3)) & 0x7F) * a / 255), a};
        },
        c.rowGap);
}

// Works like the first test, but each row sets the inner and the outer glow separately, and both
// get fixed colours where the first test sets none.
TEST(GlowIdentity, MoreGlowsGiveTheRecordedBytes)
{
    const MoreCase cases[] = {
        // name, w, h, samples, row gap, kind, outline, opacity, angle, softness,
        // inner size, spread, opacity, outer size, spread, opacity, oval, inner, outer
        {"tall shape, hard band", 97, 143, 4, 0, PaintObjectKind::Shape, 0, 100, 0, 0, 100, 0, 100,
         100, 0, 100, false, 0x1cc9fed03ff5d513ull, 0x778301d444e64fa0ull},
        {"full spread, faint", 150, 90, 4, 0, PaintObjectKind::Shape, 0, 100, 0, 0, 250, 100, 7,
         250, 100, 13, true, 0xea62684d1862cd96ull, 0x86d0252d1478eaf7ull},
        {"zero opacity", 64, 48, 4, 0, PaintObjectKind::Shape, 0, 100, 0, 0, 120, 40, 0, 120, 40, 0,
         false, 0x7c28a98e3025f69dull, 0x86e3bcf9b8f4b4bdull},
        {"24-bit photo", 131, 77, 3, 0, PaintObjectKind::Photo, 0, 100, 0, 0, 60, 30, 55, 70, 80,
         65, true, 0x210600fec5b2d5f0ull, 0xb5c9bfc69b028ff5ull},
        {"24-bit photo, soft edge", 120, 100, 3, 0, PaintObjectKind::Photo, 0, 100, 0, 30, 80, 50,
         90, 80, 50, 90, false, 0xd8278344b2b45789ull, 0x3cff68e680fda271ull},
        {"32-bit photo, translucent", 111, 93, 4, 0, PaintObjectKind::Photo, 0, 45, 0, 0, 150, 60,
         70, 150, 60, 70, true, 0xa1300e0a837455cfull, 0x6013c93d7cce7f81ull},
        {"invisible photo", 80, 60, 4, 0, PaintObjectKind::Photo, 0, 0, 0, 0, 90, 50, 100, 90, 50,
         100, false, 0x42e1314475f437b5ull, 0xcecce1586ddd77e1ull},
        {"padded rows", 101, 67, 4, 12, PaintObjectKind::Shape, 0, 70, 0, 0, 110, 25, 85, 110, 25,
         85, false, 0x187732d063cecb00ull, 0x41957af74b77265aull},
        {"padded 24-bit rows", 99, 71, 3, 5, PaintObjectKind::Photo, 0, 100, 0, 20, 70, 45, 60, 70,
         45, 60, true, 0x2d1cc690a80acc1eull, 0x550dcc17247d3437ull},
        {"grey picture", 88, 66, 1, 0, PaintObjectKind::Shape, 0, 80, 0, 0, 100, 50, 75, 100, 50,
         75, false, 0x0b92ab24716515b7ull, 0xa633c31a7da751d3ull},
        {"outlined, turned, translucent", 140, 90, 4, 0, PaintObjectKind::Shape, 6, 50, 45, 0, 90,
         70, 95, 90, 70, 95, true, 0xba56762804a1882cull, 0xd1edb7b04cfc8857ull},
        {"turned photo", 120, 80, 4, 0, PaintObjectKind::Photo, 0, 100, 300, 0, 75, 35, 80, 75, 35,
         80, false, 0x8be8482b4531536dull, 0x79a94af910142474ull},
        {"small size", 200, 150, 4, 0, PaintObjectKind::Shape, 0, 100, 0, 0, 3, 50, 100, 3, 50, 100,
         false, 0xda81194078512430ull, 0x6ffc88b2a0488c1full},
    };
    for (const MoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bitmap = morePicture(c);
        // ASSERT leaves the whole test, so a picture that cannot be made also skips the cases
        // after it.
        ASSERT_TRUE(bitmap);
        const platform::Rect frame(0, 0, double(c.width), double(c.height));
        FakePaintObjectHost host;
        host.kind = c.kind;
        host.ints[Opacity] = c.opacity;
        host.ints[OuterOutlineWidth] = c.outline;
        host.ints[RotationAngle] = c.angle;
        host.ints[AlphaSoftness] = c.softness;
        // The oval ends between pixels: for 150 by 90 it spans 3 to 143.5 in x and 5 to 87.75 in
        // y, so its edge cuts through pixels and parts of the picture lie outside it.
        host.path = c.oval
            ? platform::BezierPath::withOval(platform::Rect(3, 5, c.width - 9.5, c.height - 7.25))
            : platform::BezierPath::withRoundedRect(frame, 17, 11);
        host.baseRect = frame;
        host.bitmap = bitmap.get();
        host.imageBPP = int(c.samples * 8);
        host.heightB4Rotation = int(c.height);
        host.widthB4Rotation = int(c.width);
        CGlowData glow;
        glow.setProperty(InnerGlowSize, c.innerSize);
        glow.setProperty(InnerGlowSpread, c.innerSpread);
        glow.setProperty(InnerGlowOpacity, c.innerOpacity);
        glow.setProperty(InnerGlowColor, platform::Color(0.2f, 0.9f, 0.55f, 1.0f));
        glow.setProperty(OuterGlowSize, c.outerSize);
        glow.setProperty(OuterGlowSpread, c.outerSpread);
        glow.setProperty(OuterGlowOpacity, c.outerOpacity);
        glow.setProperty(OuterGlowColor, platform::Color(1.0f, 0.35f, 0.05f, 1.0f));
        for (int round = 0; round < 2; ++round) {
            // The last argument is 0 here and 1 in the first test; with the colours, this keeps
            // rows from simply moving between the tables.
            glow.applyGlow(bitmap.get(), host, int(c.height), int(c.width), 0);
            EXPECT_EQ(checksum(glow.getInnerGlowOutputBitmap()), c.inner) << "round " << round;
            EXPECT_EQ(checksum(glow.outerGlow().getOutputBitmap()), c.outer) << "round " << round;
        }
    }
}

} // namespace
