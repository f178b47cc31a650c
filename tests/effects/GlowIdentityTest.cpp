// The glow renderers give exactly the bytes they gave before their scratch buffers were reworked:
// checksums of the inner and outer glow of a few objects (shapes with and without outline,
// translucent, turned, a photo with alpha), recorded from the earlier renderers.
#include "CGlowData.h"
#include "EffectBitmaps.h"
#include "FakePaintObjectHost.h"

#include "QUBMacCMBitmap.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using effectfakes::FakePaintObjectHost;
using effectfakes::makeBitmap;
using effectfakes::Pixel;
using namespace EffectProperty;

// FNV-1a over the bitmap's size and its rows' pixel bytes.
std::uint64_t checksum(const QUBMacCMBitmap* bitmap)
{
    if (!bitmap)
        return 0;
    std::uint64_t h = 1469598103934665603ull;
    const auto add = [&h](std::uint8_t byte) { h = (h ^ byte) * 1099511628211ull; };
    for (const long v : {bitmap->pixelsWide(), bitmap->pixelsHigh(), bitmap->samplesPerPixel()})
        add(std::uint8_t(v & 0xFF));
    const std::size_t rowBytes = std::size_t(bitmap->pixelsWide() * bitmap->samplesPerPixel());
    for (long y = 0; y < bitmap->pixelsHigh(); ++y) {
        const std::uint8_t* row = bitmap->bitmapData() + std::size_t(y) * bitmap->bytesPerRow();
        for (std::size_t i = 0; i < rowBytes; ++i)
            add(row[i]);
    }
    return h;
}

struct Case {
    const char* name;
    PaintObjectKind kind;
    int outline, opacity, angle, size, spread;
    bool alphaPicture;
    std::uint64_t inner, outer;
};

std::unique_ptr<QUBMacCMBitmap> picture(bool alpha)
{
    return makeBitmap(180, 120, 4, [alpha](long x, long y) {
        const std::uint8_t a = alpha ? std::uint8_t((x * 3 + y * 5) % 256) : 255;
        return Pixel{std::uint8_t(x * a / 255), std::uint8_t(y * 2 * a / 255),
                     std::uint8_t(((x ^ y) & 0x3F) * a / 255), a};
    });
}

TEST(GlowIdentity, InnerAndOuterGlowsGiveTheRecordedBytes)
{
    const Case cases[] = {
        {"shape", PaintObjectKind::Shape, 0, 100, 0, 50, 50, false, 0x99a86cd6154876f1ull,
         0xd20deaba843724e1ull},
        {"wide soft shape", PaintObjectKind::Shape, 0, 100, 0, 250, 20, false, 0x1ac8d99f33ba4c91ull,
         0xabb15722b2c13909ull},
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
        CGlowData glow;
        glow.setProperty(InnerGlowSize, c.size);
        glow.setProperty(InnerGlowSpread, c.spread);
        glow.setProperty(InnerGlowOpacity, 80);
        glow.setProperty(OuterGlowSize, c.size);
        glow.setProperty(OuterGlowSpread, c.spread);
        glow.setProperty(OuterGlowOpacity, 90);
        glow.applyGlow(bitmap.get(), host, 120, 180, 1);
        const std::uint64_t inner = checksum(glow.getInnerGlowOutputBitmap());
        const std::uint64_t outer = checksum(glow.outerGlow().getOutputBitmap());
        EXPECT_EQ(inner, c.inner);
        EXPECT_EQ(outer, c.outer);
    }
}

} // namespace
