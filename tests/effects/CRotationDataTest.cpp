// The rotation record: its setting and archive, the picture turner (sizes, stretching to the
// base rectangle, direction, transparent corners), the text turner and the position rectangle.
#include "EffectBitmaps.h"
#include "effects/records/CRotationData.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <gtest/gtest.h>

namespace {

using jorv::test::effectfakes::pixelAt;
using namespace EffectProperty;

CRotationData turnedBy(int angle)
{
    CRotationData record;
    record.setProperty(RotationAngle, angle);
    return record;
}

// Positions come out of sine and cosine, so exact equality would fail on rounding alone.
void expectRectNear(const platform::Rect& actual, const platform::Rect& expected, double tolerance)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
    EXPECT_NEAR(actual.width(), expected.width(), tolerance);
    EXPECT_NEAR(actual.height(), expected.height(), tolerance);
}

// A 200 x 100 opaque picture whose right tenth is red, the rest blue.
std::unique_ptr<QUBMacCMBitmap> markedPicture(long samples = 4)
{
    // The red strip is 20 columns wide and on one side only, so a turned picture shows which way
    // it went. With three samples the alpha given here has no place in the pixel.
    return jorv::test::effectfakes::makeBitmap(200, 100, samples, [](long x, long) {
        return x >= 180 ? jorv::test::effectfakes::Pixel{255, 0, 0, 255}
                        : jorv::test::effectfakes::Pixel{0, 0, 255, 255};
    });
}

// Clone, archive round trip, foreign IDs and the neutral test: EffectRecordProtocolTest.
TEST(CRotationData, KeyBodyLayoutAndMistypedArchive)
{
    CRotationData record;
    EXPECT_EQ(record.effectKey(), 9919);
    record.setProperty(RotationAngle, 45);

    platform::ArchiveWriter body;
    record.encodeWithCoder(body);
    platform::ArchiveReader plain(body.data());
    // The body is a single 32-bit integer with nothing after it. Adding a field would break the
    // atEnd check and the layout of existing archives.
    EXPECT_EQ(plain.decodeInt32(), 45);
    EXPECT_TRUE(plain.atEnd());

    // The class name is right but the body holds a string where the integer belongs. Decoding must
    // give no record at all, not one with a default angle.
    platform::ArchiveWriter wrong;
    wrong.encodeObject(QStringLiteral("CRotationData"),
                       [](platform::ArchiveWriter& b) { b.encodeString(QStringLiteral("45")); });
    platform::ArchiveReader wrongReader(wrong.data());
    EXPECT_EQ(decodeEffectRecord<CRotationData>(wrongReader), nullptr);
}

TEST(CRotationData, QuarterTurnSwapsTheSizeAboutTheSameCentre)
{
    const auto picture = markedPicture();
    const platform::Rect base(10, 20, 200, 100);
    platform::Rect position;
    const auto turned = turnedBy(90).applyRotation(picture.get(), &position, base);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->pixelsWide(), 100);
    EXPECT_EQ(turned->pixelsHigh(), 200);
    EXPECT_EQ(turned->samplesPerPixel(), 4);
    // The centre is (10 + 100, 20 + 50) = (110, 70). With the sides swapped the origin becomes 110
    // - 50 = 60 and 70 - 100 = -30, so a negative position is a normal result.
    expectRectNear(position, platform::Rect(60, -30, 100, 200), 1e-9);
    EXPECT_NEAR(position.midX(), base.midX(), 1e-9);
    EXPECT_NEAR(position.midY(), base.midY(), 1e-9);

    // Counter-clockwise: the picture's right side comes to the top (first memory rows).
    EXPECT_EQ(pixelAt(*turned, 50, 5), (jorv::test::effectfakes::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(*turned, 50, 190), (jorv::test::effectfakes::Pixel{0, 0, 255, 255}));
}

TEST(CRotationData, EighthTurnOfASquareLeavesTransparentCorners)
{
    // The source has no alpha, yet the corners the turned square leaves free must be transparent,
    // so the result has to gain an alpha channel.
    const auto picture = jorv::test::effectfakes::uniformBitmap(100, 100, 3, {0, 200, 0, 0});
    const platform::Rect base(0, 0, 100, 100);
    platform::Rect position;
    const auto turned = turnedBy(45).applyRotation(picture.get(), &position, base);
    ASSERT_NE(turned, nullptr);
    // The bounding box of a square turned by 45 degrees is 100 x sqrt(2) = 141.42 wide. The
    // position keeps the fraction, while the pixel size has to be a whole number and is allowed to
    // differ by up to 1.
    EXPECT_NEAR(position.width(), 141.42, 0.01);
    EXPECT_NEAR(position.height(), 141.42, 0.01);
    EXPECT_NEAR(position.midX(), 50.0, 1e-9);
    EXPECT_NEAR(position.midY(), 50.0, 1e-9);
    EXPECT_NEAR(double(turned->pixelsWide()), 141.42, 1.0);
    EXPECT_EQ(turned->pixelsWide(), turned->pixelsHigh());
    const long last = turned->pixelsWide() - 1;
    for (auto [x, y] : {std::pair{0L, 0L}, {last, 0L}, {0L, last}, {last, last}})
        EXPECT_EQ(pixelAt(*turned, x, y), (jorv::test::effectfakes::Pixel{0, 0, 0, 0}))
            << x << "," << y;
    EXPECT_EQ(pixelAt(*turned, last / 2, last / 2),
              (jorv::test::effectfakes::Pixel{0, 200, 0, 255}));
}

TEST(CRotationData, PictureIsStretchedToTheBaseProportionsFirst)
{
    // 400 x 300 pixels on a square base: drawn as 400 x 400; a full turn leaves it so.
    const auto picture = jorv::test::effectfakes::uniformBitmap(400, 300, 4, {1, 2, 3, 255});
    platform::Rect position;
    // A full turn isn't skipped as a neutral angle: the picture still passes through the
    // stretching, which makes that step visible without any turning.
    const auto turned = turnedBy(360).applyRotation(picture.get(), &position,
                                                    platform::Rect(0, 0, 100, 100));
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->pixelsWide(), 400);
    EXPECT_EQ(turned->pixelsHigh(), 400);
    expectRectNear(position, platform::Rect(0, 0, 100, 100), 1e-9);

    // A landscape base keeps the pixel height: 400 x 300 on 200 x 100 becomes 600 x 300.
    const auto wide = turnedBy(360).applyRotation(picture.get(), nullptr,
                                                  platform::Rect(0, 0, 200, 100));
    // The width is worked out from the kept height, 300 x 200 / 100 = 600. This call also shows
    // that the position may be left out by passing null.
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->pixelsWide(), 600);
    EXPECT_EQ(wide->pixelsHigh(), 300);
}

TEST(CRotationData, AnglesTurnModulo360)
{
    const auto picture = markedPicture(3);
    const platform::Rect base(0, 0, 200, 100);
    // -90 and 270 are the same turn, so sizes and pixels have to agree. The marked strip is
    // checked as well, because a turn the wrong way would give the same sizes.
    const auto a = turnedBy(-90).applyRotation(picture.get(), nullptr, base);
    const auto b = turnedBy(270).applyRotation(picture.get(), nullptr, base);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->pixelsWide(), b->pixelsWide());
    EXPECT_EQ(a->pixelsHigh(), b->pixelsHigh());
    // Clockwise: the right side goes to the bottom.
    EXPECT_EQ(pixelAt(*a, 50, 195), (jorv::test::effectfakes::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(*b, 50, 195), (jorv::test::effectfakes::Pixel{255, 0, 0, 255}));
}

TEST(CRotationData, NoPictureTurnsNothing)
{
    // These odd values serve as a marker: with nothing to turn, both methods must leave the
    // caller's rectangle as it was.
    platform::Rect position(1, 2, 3, 4);
    EXPECT_EQ(turnedBy(30).applyRotation(nullptr, &position, platform::Rect(0, 0, 10, 10)),
              nullptr);
    EXPECT_EQ(position, platform::Rect(1, 2, 3, 4));
    std::unique_ptr<QUBMacCMBitmap> none;
    EXPECT_FALSE(turnedBy(30).applyRotationForText(none, &position, platform::Rect(0, 0, 10, 10)));
    EXPECT_EQ(position, platform::Rect(1, 2, 3, 4));
}

TEST(CRotationData, TextIsTurnedWithoutStretching)
{
    auto picture = markedPicture();
    // Kept only to compare addresses. The call replaces the bitmap the pointer owns, so nothing
    // may be read through this one afterwards.
    const QUBMacCMBitmap* before = picture.get();
    platform::Rect position;
    // The base rectangle's proportions differ from the picture's: a text picture ignores them.
    ASSERT_TRUE(
        turnedBy(90).applyRotationForText(picture, &position, platform::Rect(0, 0, 50, 50)));
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture.get(), before);
    EXPECT_EQ(picture->pixelsWide(), 100);
    EXPECT_EQ(picture->pixelsHigh(), 200);
    EXPECT_EQ(picture->samplesPerPixel(), 4);
    // The position follows the base rectangle and not the picture: a 50 x 50 square turned by 90
    // degrees covers the same place, although the picture went from 200 x 100 to 100 x 200.
    expectRectNear(position, platform::Rect(0, 0, 50, 50), 1e-9);
    EXPECT_EQ(pixelAt(*picture, 50, 5)[0], 255); // the right side on top
    EXPECT_EQ(pixelAt(*picture, 50, 190)[2], 255);

    // An eighth turn shows the rest of the text rule: the picture grows to hold the turned square,
    // its corner is transparent, and the position grows to 141.42 as well.
    auto square = jorv::test::effectfakes::uniformBitmap(100, 100, 4, {0, 0, 0, 255});
    ASSERT_TRUE(
        turnedBy(45).applyRotationForText(square, &position, platform::Rect(0, 0, 100, 100)));
    EXPECT_NEAR(double(square->pixelsWide()), 141.42, 1.5);
    EXPECT_EQ(pixelAt(*square, 0, 0)[3], 0);
    EXPECT_NEAR(position.width(), 141.42, 0.01);
}

} // namespace
