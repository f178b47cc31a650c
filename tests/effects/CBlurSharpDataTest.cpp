// The blur and sharpen record: settings and archive, the export radius, blurring in place with
// alpha untouched, sharpening into a new 32-bit picture, and the kinds it ignores.
#include "EffectBitmaps.h"
#include "effects/kernels/GBlur.h"
#include "effects/records/CBlurSharpData.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "platform/CoreImage.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using jorv::test::effectfakes::pixelAt;
using namespace EffectProperty;

// The sign of the strength picks the effect: negative values blur and positive ones sharpen. Other
// kinds than the default are passed to show that they are ignored.
CBlurSharpData withStrength(int strength, int kind = BlurTypeGaussian)
{
    CBlurSharpData record;
    record.setProperty(BlurSharpAmount, strength);
    record.setProperty(BlurType, kind);
    return record;
}

// A picture with a vertical edge: left half dark, right half light.
std::unique_ptr<QUBMacCMBitmap> edgePicture(long samples, long rowGap = 0)
{
    return jorv::test::effectfakes::makeBitmap(
        40, 20, samples,
        [](long x, long) {
            // The edge lies between columns 19 and 20. The three colours differ on both sides, so
            // mixed-up channels would show.
            return x < 20 ? jorv::test::effectfakes::Pixel{40, 60, 80, 255}
                          : jorv::test::effectfakes::Pixel{200, 180, 160, 255};
        },
        rowGap);
}

bool sameBytes(const QUBMacCMBitmap& a, const QUBMacCMBitmap& b)
{
    // The sizes are compared first, so memcmp doesn't read past the shorter bitmap. Gap bytes at
    // the ends of rows are compared too, and a write into them counts as a difference.
    return a.byteCount() == b.byteCount()
        && std::memcmp(a.bitmapData(), b.bitmapData(), a.byteCount()) == 0;
}

// Clone, archive round trip, foreign IDs and the neutral test: EffectRecordProtocolTest.
TEST(CBlurSharpData, KeyDefaultsAndBodyLayout)
{
    CBlurSharpData record;
    EXPECT_EQ(record.effectKey(), 9923);
    EXPECT_EQ(record.getIntPropertyValue(BlurType), 9991);
    EXPECT_EQ(record.getIntPropertyValue(BlurSharpAmount), 0);
    EXPECT_TRUE(record.checkForNullity());
    record.setProperty(BlurType, 9990);
    EXPECT_FALSE(record.checkForNullity()); // another kind is never neutral
    // A negative strength checks that the sign survives the archive.
    record.setProperty(BlurSharpAmount, -7);

    platform::ArchiveWriter body;
    record.encodeWithCoder(body);
    // The reader takes the values back by position, so swapping the two writes would break
    // archives that already exist.
    platform::ArchiveReader plain(body.data());
    EXPECT_EQ(plain.decodeInt32(), 9990); // kind first
    EXPECT_EQ(plain.decodeInt32(), -7);
}

TEST(CBlurSharpData, ExportRadiusGrowsWithTheWorkingCopyReduction)
{
    // The radius is the strength without its sign, and three times that for export: 5 becomes 15
    // and 1 becomes 3.
    EXPECT_EQ(withStrength(-5).blurRadius(false), 5);
    EXPECT_EQ(withStrength(-5).blurRadius(true), 15);
    EXPECT_EQ(withStrength(-1).blurRadius(false), 1);
    EXPECT_EQ(withStrength(-1).blurRadius(true), 3);
}

TEST(CBlurSharpData, NothingToApplyLeavesThePictureAlone)
{
    // The first record has no strength. The other two have one, a blur and a sharpen, but are of a
    // kind that isn't applied.
    for (const CBlurSharpData& record :
         {withStrength(0), withStrength(-5, 9990), withStrength(5, 1)}) {
        auto picture = edgePicture(3);
        // A second picture is built because the first would be changed in place, and comparing it
        // with itself would prove nothing.
        const auto original = edgePicture(3);
        const QUBMacCMBitmap* before = picture.get();
        EXPECT_FALSE(record.applyBlurSharp(picture, false));
        EXPECT_EQ(picture.get(), before);
        EXPECT_TRUE(sameBytes(*picture, *original));
    }
    // An empty pointer is accepted and reported as nothing done.
    std::unique_ptr<QUBMacCMBitmap> none;
    EXPECT_FALSE(withStrength(-5).applyBlurSharp(none, false));
    EXPECT_EQ(withStrength(5, 9990).applySharp(*edgePicture(3), false), nullptr);
}

TEST(CBlurSharpData, BlurOfA24BitPictureIsTheGaussianInPlace)
{
    auto picture = edgePicture(3, 2);
    auto expected = edgePicture(3, 2);
    // The expected picture is made with the kernel itself, at radius 4 both ways for strength -4.
    // The row length comes from the bitmap because its rows have a gap.
    GBlur(expected->bitmapData(), 40, 20, 4, 4, int(expected->bytesPerRow()), 3);
    const QUBMacCMBitmap* before = picture.get();
    ASSERT_TRUE(withStrength(-4).applyBlurSharp(picture, false));
    EXPECT_EQ(picture.get(), before);
    EXPECT_TRUE(sameBytes(*picture, *expected));
    // Two unchanged pictures would also match, so this makes sure that the blur did something.
    EXPECT_GT(pixelAt(*picture, 19, 10)[0], 40); // the edge softened
}

TEST(CBlurSharpData, BlurOf32BitPictureKeepsEveryAlphaValue)
{
    // Opaque stripes next to fully transparent ones, premultiplied.
    auto picture = jorv::test::effectfakes::makeBitmap(30, 12, 4, [](long x, long y) {
        // The tiles are 5 by 4 pixels and alternate, so every opaque tile has transparent
        // neighbours into which its colour would spread.
        return (x / 5 + y / 4) % 2 ? jorv::test::effectfakes::Pixel{250, 120, 10, 255}
                                   : jorv::test::effectfakes::Pixel{0, 0, 0, 0};
    });
    // The pixels are copied before the blur overwrites them.
    const auto original = jorv::test::effectfakes::makeBitmap(
        30, 12, 4, [&](long x, long y) { return pixelAt(*picture, x, y); });
    // The export flag makes the radius 9, wider than a tile, so the blur reaches well past the
    // borders between them.
    ASSERT_TRUE(withStrength(-3).applyBlurSharp(picture, true));
    bool changed = false;
    for (long y = 0; y < 12; ++y)
        for (long x = 0; x < 30; ++x) {
            const auto p = pixelAt(*picture, x, y);
            ASSERT_EQ(p[3], pixelAt(*original, x, y)[3]) << x << "," << y;
            // In a transparent pixel the alpha stays 0, so colour that spreads into it must be cut
            // back to 0 as well.
            for (int c = 0; c < 3; ++c)
                ASSERT_LE(p[c], p[3]) << x << "," << y; // still valid premultiplied samples
            changed = changed || p != pixelAt(*original, x, y);
        }
    EXPECT_TRUE(changed);
}

TEST(CBlurSharpData, SharpenGivesANew32BitPicture)
{
    // The source is kept apart because applyBlurSharp replaces the bitmap that picture owns.
    const auto source = edgePicture(3);
    auto picture = edgePicture(3);
    const QUBMacCMBitmap* before = picture.get();
    ASSERT_TRUE(withStrength(50).applyBlurSharp(picture, false));
    ASSERT_NE(picture.get(), before);
    EXPECT_EQ(picture->samplesPerPixel(), 4);
    EXPECT_EQ(picture->bytesPerRow(), 4 * 40);
    EXPECT_EQ(picture->pixelsWide(), 40);
    EXPECT_EQ(picture->pixelsHigh(), 20);

    // Sharpness 1.0 (strength 50) at the filter's own radius, as the filter gives it.
    const QImage reference = platform::sharpenLuminance(source->imageView(), 1.0);
    // The columns cover both borders of the picture and the two pixels on each side of the edge,
    // where the filter has most effect.
    for (long x : {0L, 18L, 19L, 20L, 21L, 39L}) {
        const auto p = pixelAt(*picture, x, 10);
        const QRgb r = reference.pixel(int(x), 10);
        EXPECT_EQ(p[0], qRed(r)) << x;
        EXPECT_EQ(p[1], qGreen(r)) << x;
        EXPECT_EQ(p[2], qBlue(r)) << x;
        EXPECT_EQ(p[3], 255) << x;
    }
    EXPECT_LT(pixelAt(*picture, 19, 10)[0], 40);  // the dark side darker at the edge
    EXPECT_GT(pixelAt(*picture, 20, 10)[0], 200); // the light side lighter
    EXPECT_EQ(pixelAt(*picture, 2, 10),
              (jorv::test::effectfakes::Pixel{40, 60, 80, 255})); // flat stays

    // Strength 100 sharpens harder than 50 (a soft edge, so neither clips).
    const auto softEdge = [] {
        // Sides of 110 and 140 leave room below and above. With the 40 and 200 of the other
        // picture, a harder sharpen could hit 0 or 255 and hide the difference.
        return jorv::test::effectfakes::makeBitmap(40, 20, 4, [](long x, long) {
            return x < 20 ? jorv::test::effectfakes::Pixel{110, 110, 110, 255}
                          : jorv::test::effectfakes::Pixel{140, 140, 140, 255};
        });
    };
    auto softer = softEdge();
    auto harder = softEdge();
    ASSERT_TRUE(withStrength(50).applyBlurSharp(softer, true));
    ASSERT_TRUE(withStrength(100).applyBlurSharp(harder, true));
    EXPECT_LT(pixelAt(*softer, 19, 10)[0], 110);
    EXPECT_LT(pixelAt(*harder, 19, 10)[0], pixelAt(*softer, 19, 10)[0]);
}

TEST(CBlurSharpData, ColourCopiesBetween3And4SamplePictures)
{
    const auto rgba = jorv::test::effectfakes::makeBitmap(5, 3, 4, [](long x, long y) {
        return jorv::test::effectfakes::Pixel{std::uint8_t(x), std::uint8_t(y), 7,
                                              std::uint8_t(100 + x)};
    });
    auto rgb = jorv::test::effectfakes::uniformBitmap(5, 3, 3, {0, 0, 0, 0});
    // The first argument receives the colours and the second gives them. The alpha of the source
    // is dropped.
    CBlurSharpData::seperateAlphaFromImage(*rgb, *rgba);
    EXPECT_EQ(pixelAt(*rgb, 4, 2), (jorv::test::effectfakes::Pixel{4, 2, 7, 0}));
    auto target = jorv::test::effectfakes::uniformBitmap(5, 3, 4, {9, 9, 9, 33});
    // Here the order is the other way round: the colours go from the first bitmap into the second,
    // which keeps its own alpha of 33.
    CBlurSharpData::setFinalAlphaLayer(*rgb, *target);
    EXPECT_EQ(pixelAt(*target, 4, 2), (jorv::test::effectfakes::Pixel{4, 2, 7, 33}));

    // The function takes over the bitmap, so rgb is empty from here on and must not be used again.
    auto converted = CBlurSharpData::convert24to32(std::move(rgb), false);
    ASSERT_NE(converted, nullptr);
    // The added alpha is 0, not 255, so the converted picture is transparent until an alpha is put
    // in.
    EXPECT_EQ(pixelAt(*converted, 3, 1), (jorv::test::effectfakes::Pixel{3, 1, 7, 0}));
    // Passing true for this 32-bit bitmap gives no bitmap back, and the input has been handed over
    // all the same.
    EXPECT_EQ(CBlurSharpData::convert24to32(std::move(converted), true), nullptr);
}

} // namespace
