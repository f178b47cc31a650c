// The skew and perspective record: angles and archive, proportions, the mapped quadrilateral
// centred in a transparent picture, back and edge-on views, channels and the photo outline.
#include "EffectBitmaps.h"
#include "effects/records/CSkewPerspective.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using jorv::test::effectfakes::Pixel;
using jorv::test::effectfakes::pixelAt;
using namespace EffectProperty;

constexpr long kPictureW = 400;
constexpr long kPictureH = 300;

// Builds a new record for each use. This matters because a record remembers the position size of
// its first render, so a shared one would carry state from one case into the next.
std::unique_ptr<CSkewPerspective> skewedBy(int dx, int dy)
{
    auto record = std::make_unique<CSkewPerspective>();
    record->setDeltaX(dx);
    record->setDeltaY(dy);
    return record;
}

// Calls applySkewPerspective with the same rectangle as position and base. Both are local copies,
// so whatever the call writes to them does not reach the test.
std::unique_ptr<QUBMacCMBitmap> renderSkewed(
    CSkewPerspective& record, const QUBMacCMBitmap& picture,
    platform::Rect position = platform::Rect(0, 0, kPictureW, kPictureH),
    std::optional<platform::BezierPath>* path = nullptr, bool photoOutline = false)
{
    platform::Rect base = position;
    return record.applySkewPerspective(&picture, &position, &base, path, false, photoOutline);
}

// Requires the colour samples to be zero too, not just alpha, since colour left under zero alpha
// would not be valid premultiplied data.
bool fullyTransparent(const QUBMacCMBitmap& bitmap)
{
    for (long y = 0; y < bitmap.pixelsHigh(); ++y)
        for (long x = 0; x < bitmap.pixelsWide(); ++x)
            if (pixelAt(bitmap, x, y) != Pixel{0, 0, 0, 0})
                return false;
    return true;
}

// Clone, archive round trip, foreign IDs and the neutral test: EffectRecordProtocolTest.
TEST(CSkewPerspective, KeySettersBodyLayoutAndRenderState)
{
    CSkewPerspective record;
    EXPECT_EQ(record.effectKey(), 9925);
    // One angle is set through the property and read through its getter, the other the opposite
    // way round, which shows that both interfaces work on the same values.
    record.setProperty(SkewDeltaX, 12);
    record.setDeltaY(-7);
    EXPECT_EQ(record.getDeltaX(), 12);
    EXPECT_EQ(record.getIntPropertyValue(SkewDeltaY), -7);

    // The body alone is two 32-bit integers, X before Y, with nothing in front. Changing this
    // order would make stored records decode with their angles exchanged.
    platform::ArchiveWriter body;
    record.encodeWithCoder(body);
    platform::ArchiveReader plain(body.data());
    EXPECT_EQ(plain.decodeInt32(), 12);
    EXPECT_EQ(plain.decodeInt32(), -7);

    // encodeObject is the counterpart of decodeEffectRecord, so the round trip has to use this
    // pair and not the bare body from above.
    platform::ArchiveWriter writer;
    record.encodeObject(writer);
    platform::ArchiveReader reader(writer.data());
    const auto restored = decodeEffectRecord<CSkewPerspective>(reader);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->getDeltaX(), 12);
    EXPECT_EQ(restored->getDeltaY(), -7);
    // The remembered width is render state and not part of the two-integer body; zero means that
    // no size has been taken yet.
    EXPECT_EQ(restored->getOldMPosWidth(), 0);
}

TEST(CSkewPerspective, NoAnglesRenderNothing)
{
    // Without angles the result is null, not a copy of the picture, so a caller has to go on using
    // its source.
    auto record = skewedBy(0, 0);
    const auto picture = jorv::test::effectfakes::uniformBitmap(20, 10, 3, {1, 2, 3, 0});
    EXPECT_EQ(renderSkewed(*record, *picture), nullptr);
    // The angle is valid here, so the null result can come from the missing picture alone.
    auto turned = skewedBy(10, 0);
    platform::Rect position(0, 0, 20, 10);
    EXPECT_EQ(turned->applySkewPerspective(nullptr, &position, nullptr, nullptr, false, false),
              nullptr);
}

TEST(CSkewPerspective, PersistRatioShrinksTheTargetToTheSourceProportions)
{
    struct Case {
        platform::Size source, target, expected;
        platform::Point remainder;
    };
    // The side that is too long is cut to a whole number: 300 * 347 / 308 = 337.99 gives 337,
    // leaving 400 - 337 = 63. For 400 x 100 the height shrinks to 100 and leaves 200. A source
    // width of 0 has no proportions, so the target stays as it is.
    const Case cases[] = {
        {{347, 308}, {400, 300}, {337, 300}, {63, 0}},
        {{400, 100}, {400, 300}, {400, 100}, {0, 200}},
        {{4, 3}, {400, 300}, {400, 300}, {0, 0}},
        {{0, 3}, {400, 300}, {400, 300}, {0, 0}},
    };
    for (const Case& c : cases) {
        // persistRatio changes its target in place, so each case works on a copy.
        platform::Size target = c.target;
        platform::Point remainder;
        CSkewPerspective::persistRatio(c.source, target, remainder);
        EXPECT_EQ(target, c.expected) << c.source.width << "x" << c.source.height;
        EXPECT_EQ(remainder, c.remainder) << c.source.width << "x" << c.source.height;
    }
}

TEST(CSkewPerspective, ThirtyDegreesMapsACentredQuadIntoTheSourceSize)
{
    // One uniform colour makes each covered pixel predictable, whichever texel the mapping picks,
    // so the probes below test coverage only.
    const auto picture = jorv::test::effectfakes::uniformBitmap(kPictureW, kPictureH, 4,
                                                                {120, 90, 60, 255});
    auto record = skewedBy(30, 0);
    const auto result = renderSkewed(*record, *picture);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->pixelsWide(), kPictureW);
    EXPECT_EQ(result->pixelsHigh(), kPictureH);
    EXPECT_EQ(result->samplesPerPixel(), 4);
    // The mapped quad is about 337 wide inside a picture of 400, so (400 - 337) / 2 = 31.5 columns
    // stay free on each side. The probes at 29 and 34, and at 366 and 371, sit close to both
    // edges.
    EXPECT_NEAR(double(record->getScreenX()), 337.0, 2.0);
    EXPECT_EQ(record->getScreenY(), 300u);
    EXPECT_EQ(record->getOldMPosWidth(), 400);

    // Offset about 31.5 on each side; the middle row is covered from edge to edge of the quad.
    for (long x : {0L, 20L, 29L, 371L, 380L, 399L})
        EXPECT_EQ(pixelAt(*result, x, 150), (Pixel{0, 0, 0, 0})) << x;
    for (long x : {34L, 200L, 366L})
        EXPECT_EQ(pixelAt(*result, x, 150), (Pixel{120, 90, 60, 255})) << x;
    // The nearer right side spans the full height, the farther left side less.
    EXPECT_EQ(pixelAt(*result, 360, 1)[3], 255);
    // Column 36 is inside the quad in the middle row but empty near the top, because the farther
    // side is shorter.
    EXPECT_EQ(pixelAt(*result, 36, 1)[3], 0);
}

TEST(CSkewPerspective, ChannelsAndOrientationSurviveTheMapping)
{
    // A 24-bit source: distinct channels, a marker in the top-left corner.
    const auto picture = jorv::test::effectfakes::makeBitmap(
        kPictureW, kPictureH, 3, [](long x, long y) {
            // The marker breaks the symmetry: a flip in either direction would move it to another
            // corner, and exchanging red and blue would turn 30, 140, 220 into 220, 140, 30.
            return x < 60 && y < 60 ? Pixel{250, 10, 10, 0} : Pixel{30, 140, 220, 0};
        });
    // Small angles on both axes run the full mapping but move the picture so little that probes
    // well away from the edges can use source coordinates.
    auto record = skewedBy(5, 5);
    const auto result = renderSkewed(*record, *picture);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(pixelAt(*result, 200, 150), (Pixel{30, 140, 220, 255})); // opaque quad
    EXPECT_EQ(pixelAt(*result, 50, 50), (Pixel{250, 10, 10, 255}));    // marker stays top left
    EXPECT_EQ(pixelAt(*result, 350, 250), (Pixel{30, 140, 220, 255}));
}

TEST(CSkewPerspective, BackSideIsFullyTransparentAndTurningBothWaysShowsTheFront)
{
    const auto picture = jorv::test::effectfakes::uniformBitmap(kPictureW, kPictureH, 3,
                                                                {200, 200, 200, 0});
    // A turn about one axis by more than 90 degrees shows the back, from 91, just past edge-on, to
    // 180, where the picture is flat again but reversed. The result is an empty picture and not
    // null, unlike the case without angles.
    for (auto [dx, dy] : {std::pair{91, 0}, {120, 0}, {180, 0}, {0, 120}, {0, -95}}) {
        auto record = skewedBy(dx, dy);
        const auto result = renderSkewed(*record, *picture);
        ASSERT_NE(result, nullptr) << dx << "," << dy;
        EXPECT_EQ(result->pixelsWide(), kPictureW);
        EXPECT_TRUE(fullyTransparent(*result)) << dx << "," << dy;
    }
    // Two turns past 90 degrees cancel out: cos 120 * cos 120 = -0.5 * -0.5 = 0.25 is positive, so
    // the front faces the viewer again.
    auto both = skewedBy(120, 120);
    const auto front = renderSkewed(*both, *picture);
    ASSERT_NE(front, nullptr);
    EXPECT_FALSE(fullyTransparent(*front));
}

TEST(CSkewPerspective, EdgeOnGivesATransparentPictureOfTheSourceSize)
{
    const auto picture = jorv::test::effectfakes::uniformBitmap(kPictureW, kPictureH, 4,
                                                                {9, 9, 9, 255});
    // At exactly 90 degrees either way the quad has no area to map, yet the caller still gets a
    // picture of the source size.
    for (auto [dx, dy] : {std::pair{90, 0}, {0, 90}, {0, -90}, {-90, 0}}) {
        auto record = skewedBy(dx, dy);
        // The path holds a recognisable rectangle and the outline is requested, so the check on
        // its bounds shows that this case returns without writing an outline.
        std::optional<platform::BezierPath> path = platform::BezierPath::withRect({0, 0, 5, 5});
        const auto result = renderSkewed(*record, *picture,
                                         platform::Rect(0, 0, kPictureW, kPictureH), &path, true);
        ASSERT_NE(result, nullptr) << dx << "," << dy;
        EXPECT_EQ(result->pixelsWide(), kPictureW);
        EXPECT_EQ(result->pixelsHigh(), kPictureH);
        EXPECT_TRUE(fullyTransparent(*result)) << dx << "," << dy;
        EXPECT_EQ(path->bounds(), platform::Rect(0, 0, 5, 5)); // untouched
    }
}

TEST(CSkewPerspective, PositionBelowOneUnitGivesATransparentPicture)
{
    const auto picture = jorv::test::effectfakes::uniformBitmap(40, 30, 4, {9, 9, 9, 255});
    auto record = skewedBy(20, 0);
    // A width of 0.5 is under the one-unit limit although the source picture itself is valid, so
    // the output keeps the source's 40 columns.
    const auto result = renderSkewed(*record, *picture, platform::Rect(0, 0, 0.5, 30));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->pixelsWide(), 40);
    EXPECT_TRUE(fullyTransparent(*result));
    // Such a render must not count as the first one: the width is not remembered, or the record
    // would be tied to an unusable size.
    EXPECT_EQ(record->getOldMPosWidth(), 0);
}

TEST(CSkewPerspective, PhotoOutlineIsAClosedPathOnTheQuadCorners)
{
    const auto picture = jorv::test::effectfakes::uniformBitmap(kPictureW, kPictureH, 4,
                                                                {50, 50, 50, 255});
    auto record = skewedBy(30, 10);
    std::optional<platform::BezierPath> path;
    const auto result = renderSkewed(*record, *picture, platform::Rect(0, 0, kPictureW, kPictureH),
                                     &path, true);
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(path.has_value());
    // One move, three lines and a close: the four corners are elements 0 to 3, and the last
    // element adds no corner of its own.
    ASSERT_EQ(path->elementCount(), 5u);
    EXPECT_EQ(path->elementAt(0).type, platform::PathElementType::MoveTo);
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_EQ(path->elementAt(i).type, platform::PathElementType::LineTo);
    EXPECT_EQ(path->elementAt(4).type, platform::PathElementType::ClosePath);

    // The corners lie on the mapped quad: just inside each corner the picture is opaque.
    const platform::Rect box = path->bounds();
    EXPECT_GE(box.minX(), 0.0);
    EXPECT_LE(box.maxX(), double(kPictureW));
    EXPECT_NEAR(box.height(), double(kPictureH), 1.0);
    for (std::size_t i = 0; i < 4; ++i) {
        // The corner's own pixel may fall outside the quad through rounding, so the probe moves 5
        // percent of the way towards the middle of the box. With the middle at 150, a corner at y
        // = 0 is probed at 7.5.
        const platform::Point corner = path->elementAt(i).points[0];
        const platform::Point inward{corner.x + (box.midX() - corner.x) * 0.05,
                                     corner.y + (box.midY() - corner.y) * 0.05};
        // Path coordinates are y-up while memory row 0 is the top row. The probe at y = 7.5 is cut
        // to 7 and read from row 300 - 1 - 7 = 292.
        const long memoryRow = kPictureH - 1 - long(inward.y);
        EXPECT_EQ(pixelAt(*result, long(inward.x), memoryRow)[3], 255) << i;
    }

    // Without the flag the path stays as it was.
    std::optional<platform::BezierPath> kept = platform::BezierPath::withRect({1, 2, 3, 4});
    auto other = skewedBy(30, 10);
    renderSkewed(*other, *picture, platform::Rect(0, 0, kPictureW, kPictureH), &kept, false);
    // A rectangle path has five elements as well, so the count cannot tell it from an outline; the
    // bounds in the next check can.
    EXPECT_EQ(kept->elementCount(), 5u);
    EXPECT_EQ(kept->bounds(), platform::Rect(1, 2, 3, 4));
}

TEST(CSkewPerspective, ModelKeepsTheSizeOfTheFirstRender)
{
    const auto picture = jorv::test::effectfakes::uniformBitmap(kPictureW, kPictureH, 4,
                                                                {50, 50, 50, 255});
    auto record = skewedBy(30, 0);
    const auto first = renderSkewed(*record, *picture, platform::Rect(0, 0, 400, 300));
    const std::uint32_t firstWidth = record->getScreenX();
    // The doubled width would change the mapping if it were used. The record keeps the 400 from
    // its first render, so the model and the mapped width stay the same.
    const auto second = renderSkewed(*record, *picture, platform::Rect(0, 0, 800, 300));
    EXPECT_EQ(record->getOldMPosWidth(), 400);
    EXPECT_EQ(record->getScreenX(), firstWidth);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The output takes the size of the source picture and not of the position, so both buffers
    // have equal length and can be compared byte by byte.
    EXPECT_EQ(std::memcmp(first->bitmapData(), second->bitmapData(), first->byteCount()), 0);

    // A clone remembers the size of its own first renderSkewed.
    const auto clone = cloneRecord(*record);
    // The clone takes the angles but not the remembered size, which is why its first render can
    // settle on 800 while the source record stays at 400.
    EXPECT_EQ(clone->getOldMPosWidth(), 0);
    renderSkewed(*clone, *picture, platform::Rect(0, 0, 800, 300));
    EXPECT_EQ(clone->getOldMPosWidth(), 800);
}

TEST(CSkewPerspective, PlanesSplitAndFillKeepingTheChannels)
{
    CSkewPerspective record;
    auto picture = jorv::test::effectfakes::makeBitmap(3, 2, 4, [](long x, long y) {
        return Pixel{std::uint8_t(10 + x), std::uint8_t(20 + y), 30, 200};
    });
    // Each plane has one byte per pixel without row padding, 3 * 2 = 6 in all. Pixel (x, y) is at
    // y * 3 + x, so index 5 is pixel (2, 1) with samples 10 + 2 = 12 and 20 + 1 = 21.
    std::uint8_t b[6], g[6], r[6], a[6];
    // A last argument of 0 reads the picture into the planes; 1 writes the planes into the
    // picture.
    ASSERT_TRUE(record.constructBitmapFromArray(*picture, b, g, r, a, 0));
    EXPECT_EQ(b[5], 12); // sample 0 of the last pixel
    EXPECT_EQ(g[5], 21);
    EXPECT_EQ(r[5], 30);
    EXPECT_EQ(a[5], 200);
    auto copy = jorv::test::effectfakes::uniformBitmap(3, 2, 4, {0, 0, 0, 0});
    // The two directions take the colour planes in opposite order: reading puts sample 0 into the
    // first plane, while writing takes sample 0 from the third. Passing b, g, r again would
    // exchange red and blue.
    ASSERT_TRUE(record.constructBitmapFromArray(*copy, r, g, b, a, 1)); // red and blue exchanged
    EXPECT_EQ(std::memcmp(copy->bitmapData(), picture->bitmapData(), picture->byteCount()), 0);

    // The transparent fill comes out as transparent black in premultiplied pixels.
    std::uint8_t white[6], clear[6] = {};
    std::memset(white, 255, sizeof white);
    // White samples under zero alpha break the premultiplied rule that no colour exceeds its
    // alpha, so writing has to clear them.
    ASSERT_TRUE(record.constructBitmapFromArray(*copy, white, white, white, clear, 1));
    EXPECT_EQ(pixelAt(*copy, 2, 1), (Pixel{0, 0, 0, 0}));

    auto rgb = jorv::test::effectfakes::uniformBitmap(3, 2, 3, {1, 2, 3, 0});
    ASSERT_TRUE(record.constructBitmapFromArray(*rgb, b, g, r, a, 0));
    // The plane still held 200 from the first read, so 255 proves that the alpha plane is filled
    // even when the source has no fourth sample.
    EXPECT_EQ(a[0], 255); // 24 bits: opaque
}

TEST(CSkewPerspective, ViewSettingsAndPathFlip)
{
    CSkewPerspective record;
    EXPECT_EQ(record.getMinimumViewLength(), 3150.0);
    EXPECT_EQ(record.getViewDist(), 25.0);
    // The two settings are given different values and read back together, so a setter that wrote
    // to the other one's field would show up.
    record.setMinimumViewLength(1000.0);
    record.setViewDist(30.0);
    EXPECT_EQ(record.getMinimumViewLength(), 1000.0);
    EXPECT_EQ(record.getViewDist(), 30.0);

    platform::BezierPath path;
    path.moveTo({1, 2});
    path.lineTo({5, 8});
    // The flip works in place and replaces y by height - y: 10 - 2 = 8 and 10 - 8 = 2, with x
    // unchanged.
    CSkewPerspective::flipGraphicsPath(&path, 10);
    EXPECT_EQ(path.elementAt(0).points[0], (platform::Point{1, 8}));
    EXPECT_EQ(path.elementAt(1).points[0], (platform::Point{5, 2}));
    // A null path is accepted and ignored; the check is that the call returns.
    CSkewPerspective::flipGraphicsPath(nullptr, 10);
}

} // namespace
