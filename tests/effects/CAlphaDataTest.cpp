// The alpha mask renderer: mask pictures ANDed into the alpha, nothing to apply, opacity,
// mirrored and missing masks, softness and feather, and what copies and archives keep.
#include "EffectBitmaps.h"
#include "effects/records/CAlphaData.h"
#include "fakes/EffectsFakes.h"

#include "TestEnvironment.h"

#include "platform/BitmapContext.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using jorv::test::effectfakes::makeBitmap;
using jorv::test::effectfakes::Pixel;
using jorv::test::effectfakes::pixelAt;
using jorv::test::effectfakes::uniformBitmap;
using namespace EffectProperty;

// Marks a test picture's samples straight, as picture files hold them.
std::unique_ptr<QUBMacCMBitmap> straight(std::unique_ptr<QUBMacCMBitmap> bitmap)
{
    bitmap->setBitmapFormat(QUBMacCMBitmap::BitmapFormat::AlphaNonpremultiplied);
    return bitmap;
}

// The nearest-neighbour source index for index i of a picture scaled from `from` to `to`.
long nearest(long i, long from, long to)
{
    // The product is cut down to a whole number, and from - 1 over to keeps the index inside the
    // picture. From 5 to 8 the step is 4 / 8 = 0.5, so index 7 gives 3.5 and reads column 3;
    // column 4 of that picture is not read at all.
    return long(float(i) * (float(from - 1) / float(to)));
}

class CAlphaDataTest : public testing::Test {
protected:
    // Calls that keep the default name write to the same path and replace the earlier mask. The
    // tests that save inside a loop therefore pass only if the record reads the file again for
    // each render.
    QString saveMask(const QUBMacCMBitmap& mask, const QString& name = QStringLiteral("mask.png"))
    {
        const QString path = dir.filePath(name);
        // This is an EXPECT because a fatal ASSERT can't be used in a function that returns a
        // value. After a failed save the path is still returned and the test goes on.
        EXPECT_TRUE(jorv::test::effectfakes::savePNG(mask, path));
        return path;
    }

    // The fixture is built anew for each test, so masks of one test can't be seen by another, and
    // the record starts each time with its default properties.
    jorv::test::TempDir dir;
    CAlphaData record;
};

TEST_F(CAlphaDataTest, MaskOnTwentyFourBitsBecomesTheAlpha)
{
    // A mask of distinct samples, smaller than the object: every result pixel takes the first
    // sample of its nearest mask pixel as alpha (255 AND v = v), and keeps its own colour.
    const auto mask = makeBitmap(5, 4, 3, [](long x, long y) {
        // The first sample tells all mask pixels apart, because 7 * y reaches at most 21 and stays
        // below the column step of 40. Its largest value is 20 + 160 + 21 = 201, so nothing wraps.
        // The other two samples differ from it, so reading the wrong channel would show.
        return Pixel{std::uint8_t(20 + 40 * x + 7 * y), std::uint8_t(255 - 10 * x), 3, 0};
    });
    record.setProperty(AlphaMaskFile, saveMask(*mask));
    const auto image = makeBitmap(8, 6, 3, [](long x, long y) {
        return Pixel{std::uint8_t(x), std::uint8_t(y), 99, 0};
    });

    const auto result = record.processAlpha(image.get(), true);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->bitsPerPixel(), 32);
    // The new bitmap has packed rows: 8 pixels of 4 samples, with no gap at the end.
    EXPECT_EQ(result->bytesPerRow(), 8 * 4);
    for (long y = 0; y < 6; ++y)
        for (long x = 0; x < 8; ++x) {
            // For pixel (7, 5) the source is mask column 3 and row 2, so the alpha is 20 + 120 +
            // 14 = 154.
            const Pixel expected{std::uint8_t(x), std::uint8_t(y), 99,
                                 pixelAt(*mask, nearest(x, 5, 8), nearest(y, 4, 6))[0]};
            EXPECT_EQ(pixelAt(*result, x, y), expected) << x << "," << y;
        }
    // A finished render clears the changed flag that setProperty would have left behind.
    EXPECT_FALSE(record.isAlphaDataChanged());
}

TEST_F(CAlphaDataTest, OwnAlphaAndMaskAreCombinedBitwise)
{
    struct Case {
        std::uint8_t alpha, mask, expected;
    };
    // The first case is the one that tells AND from scaling: 15 * 240 / 255 would give 14, not 0.
    // In the third, 170 * 15 / 255 is 10 as well, but taking the smaller value would give 15.
    for (const Case& c : {Case{0x0F, 0xF0, 0x00}, Case{0xFF, 0xF0, 0xF0}, Case{0xAA, 0x0F, 0x0A}}) {
        const QString path = saveMask(*uniformBitmap(4, 4, 3, {c.mask, 0xFF, 0xFF, 0}));
        record.setProperty(AlphaMaskFile, path);
        // The samples are marked straight so that the colours must come back as they went in. As
        // premultiplied samples they would be divided by the alpha first.
        const auto image = straight(uniformBitmap(6, 3, 4, {10, 20, 30, c.alpha}));
        const auto result = record.processAlpha(image.get(), true);
        ASSERT_TRUE(result);
        // The parentheses around the Pixel are needed: the preprocessor would otherwise split the
        // macro's arguments at the commas inside the braces.
        EXPECT_EQ(pixelAt(*result, 2, 1), (Pixel{10, 20, 30, c.expected}))
            << int(c.alpha) << " AND " << int(c.mask);
    }
}

TEST_F(CAlphaDataTest, PaddedRowsAreReadRowByRow)
{
    record.setProperty(AlphaMaskFile, saveMask(*uniformBitmap(2, 2, 3, {0xFF, 0xFF, 0xFF, 0})));
    // The last argument leaves a gap after each row, so code that took a row to be just 3 * 4
    // bytes would be off from row 1 on. Pixel (2, 1), the far end of that row, holds alpha 100 + 2
    // + 10 = 112.
    const auto image = straight(makeBitmap(
        3, 2, 4,
        [](long x, long y) {
            return Pixel{std::uint8_t(x), std::uint8_t(y), 7, std::uint8_t(100 + x + 10 * y)};
        },
        4));
    const auto result = record.processAlpha(image.get(), true);
    ASSERT_TRUE(result);
    EXPECT_EQ(pixelAt(*result, 2, 1), (Pixel{2, 1, 7, 112}));
}

TEST_F(CAlphaDataTest, NothingToApplyGivesNoBitmapWhateverTheOpacity)
{
    const auto image = uniformBitmap(4, 4, 3, {1, 2, 3, 0});
    // Opacity alone is no reason for processAlpha to build a bitmap, with either value of its
    // flag. It is applied in a separate step by applyOpacity.
    for (int opacity : {0, 50, 100}) {
        record.setProperty(Opacity, opacity);
        EXPECT_FALSE(record.processAlpha(image.get(), false)) << opacity;
        EXPECT_FALSE(record.processAlpha(image.get(), true)) << opacity;
    }
    // With a feather set there is something to apply, so the empty result below can come only from
    // the null image.
    record.setProperty(AlphaFeather, 2);
    EXPECT_FALSE(record.processAlpha(nullptr, true));
}

TEST_F(CAlphaDataTest, OpacityOnTwentyFourBitsMakesThirtyTwo)
{
    struct Case {
        int opacity;
        std::uint8_t alpha;
    };
    // The alpha is 255 * opacity / 100 with the fraction dropped: 127.5 gives 127, 252.45 gives
    // 252 and 2.55 gives 2. Rounding to nearest would fail three of the four cases.
    for (const Case& c : {Case{50, 127}, Case{0, 0}, Case{99, 252}, Case{1, 2}}) {
        record.setProperty(Opacity, c.opacity);
        // The type is written out and not const because applyOpacity takes the owning pointer
        // itself and puts a new 32-bit bitmap in place of the 24-bit one.
        std::unique_ptr<QUBMacCMBitmap> image = makeBitmap(
            3, 2, 3,
            [](long x, long y) {
                return Pixel{std::uint8_t(x), std::uint8_t(y), 5, 0};
            },
            3);
        record.applyOpacity(image);
        ASSERT_EQ(image->bitsPerPixel(), 32);
        EXPECT_EQ(pixelAt(*image, 2, 1), (Pixel{2, 1, 5, c.alpha})) << c.opacity;
        // The colours are kept at full strength under the lower alpha, so the new bitmap has to be
        // marked straight. With opacity 0, premultiplied samples would all have to be 0.
        EXPECT_FALSE(image->isAlphaPremultiplied());
    }
}

TEST_F(CAlphaDataTest, OpacityScalesThirtyTwoBitsInPlaceAndLeavesOthers)
{
    record.setProperty(Opacity, 50);
    std::unique_ptr<QUBMacCMBitmap> image = straight(uniformBitmap(2, 2, 4, {9, 8, 7, 201}));
    // The raw address is kept to show that a 32-bit bitmap is changed where it lies and not
    // replaced.
    const QUBMacCMBitmap* before = image.get();
    record.applyOpacity(image);
    EXPECT_EQ(image.get(), before);
    // 201 * 50 / 100 is 100.5, cut down to 100; the colours are not scaled.
    EXPECT_EQ(pixelAt(*image, 1, 1), (Pixel{9, 8, 7, 100}));

    // A bitmap with one sample per pixel has no alpha to scale and isn't widened, although opacity
    // is still 50 here.
    std::unique_ptr<QUBMacCMBitmap> grey = uniformBitmap(2, 2, 1, {77, 0, 0, 0});
    record.applyOpacity(grey);
    EXPECT_EQ(grey->bitsPerPixel(), 8);
    EXPECT_EQ(pixelAt(*grey, 0, 0)[0], 77);

    // At full opacity the step is skipped altogether, so a 24-bit bitmap isn't even turned into a
    // 32-bit one.
    record.setProperty(Opacity, 100);
    std::unique_ptr<QUBMacCMBitmap> opaque = uniformBitmap(2, 2, 3, {1, 1, 1, 0});
    before = opaque.get();
    record.applyOpacity(opaque);
    EXPECT_EQ(opaque.get(), before);
    EXPECT_EQ(opaque->bitsPerPixel(), 24);
}

// A premultiplied (drawn) bitmap gets straight colours before its alpha is scaled, so that the
// colours never outshine the new alpha.
TEST_F(CAlphaDataTest, OpacityOnPremultipliedBitmapsUnpremultipliesFirst)
{
    record.setProperty(Opacity, 50);
    std::unique_ptr<QUBMacCMBitmap> image = uniformBitmap(2, 2, 4, {100, 50, 0, 200});
    // The case depends on uniformBitmap giving a premultiplied bitmap when straight() isn't
    // applied, so this is checked before the call.
    ASSERT_TRUE(image->isAlphaPremultiplied());
    record.applyOpacity(image);
    EXPECT_FALSE(image->isAlphaPremultiplied());
    // The colours are divided by the old alpha and rounded: 100 * 255 / 200 = 127.5 gives 128, and
    // 63.75 gives 64. The alpha is then 200 * 50 / 100 = 100. Scaling the alpha first would divide
    // by 100 and give much lighter colours.
    EXPECT_EQ(pixelAt(*image, 1, 1), (Pixel{128, 64, 0, 100}));
}

// Draws the bitmap onto a black canvas of its size and answers the canvas's pixel (x, row 0).
Pixel drawnOnBlack(const QUBMacCMBitmap& bitmap, long x)
{
    QImage canvas(int(bitmap.pixelsWide()), int(bitmap.pixelsHigh()),
                  QImage::Format_RGBA8888_Premultiplied);
    canvas.fill(Qt::black);
    {
        // The inner block ends the context's life before the canvas is read, so that no drawing is
        // still open on it.
        platform::BitmapContext context(canvas);
        context.drawImage(
            bitmap.imageView(),
            platform::Rect(0, 0, double(bitmap.pixelsWide()), double(bitmap.pixelsHigh())));
    }
    // RGBA8888 stores its bytes in the order red, green, blue, alpha on every platform, so they
    // can be copied straight into a Pixel. Row 0 is enough because the callers draw bitmaps of one
    // colour.
    const uchar* p = canvas.constScanLine(0) + 4 * x;
    return Pixel{p[0], p[1], p[2], p[3]};
}

// What the mask hides stays hidden when the result is drawn: white under alpha 0 adds nothing
// to a black page, and white under half alpha gives half grey, not white.
TEST_F(CAlphaDataTest, MaskedResultsDrawAsTheirAlphaSays)
{
    struct Case {
        std::uint8_t mask, drawn;
    };
    for (const Case& c : {Case{0, 0}, Case{128, 128}, Case{255, 255}}) {
        // Just the first sample carries the mask value. The zeros in the other two would hide
        // everything if they were used.
        record.setProperty(AlphaMaskFile, saveMask(*uniformBitmap(4, 4, 3, {c.mask, 0, 0, 0})));
        const auto image = uniformBitmap(4, 2, 3, {255, 255, 255, 0});
        const auto result = record.processAlpha(image.get(), true);
        ASSERT_TRUE(result);
        // With the premultiplied mark, drawing would add the white samples as they stand, even
        // under alpha 0.
        EXPECT_FALSE(result->isAlphaPremultiplied());
        EXPECT_EQ(pixelAt(*result, 1, 0), (Pixel{255, 255, 255, c.mask}));
        const Pixel drawn = drawnOnBlack(*result, 1);
        // One step of tolerance allows for rounding in the drawing. The fourth sample is left out,
        // since the canvas is opaque from the start.
        for (int s = 0; s < 3; ++s)
            EXPECT_NEAR(drawn[std::size_t(s)], c.drawn, 1) << int(c.mask);
    }
}

// A premultiplied object bitmap (a drawn one) gives its own colours, divided by its alpha, under
// the new alpha.
TEST_F(CAlphaDataTest, PremultipliedImagesGiveStraightColours)
{
    // A mask of 0xFF leaves the alpha of 128 as it is under AND, so the test sees the change of
    // colours alone.
    record.setProperty(AlphaMaskFile, saveMask(*uniformBitmap(2, 2, 3, {0xFF, 0, 0, 0})));
    const auto image = uniformBitmap(3, 2, 4, {64, 32, 0, 128});
    ASSERT_TRUE(image->isAlphaPremultiplied());
    const auto result = record.processAlpha(image.get(), true);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->isAlphaPremultiplied());
    // 64 * 255 / 128 = 127.5 rounds to 128, and 32 * 255 / 128 = 63.75 to 64.
    EXPECT_EQ(pixelAt(*result, 2, 1), (Pixel{128, 64, 0, 128}));
    // Drawing multiplies by the alpha again, 128 * 128 / 255 = 64.3, and so brings back the
    // premultiplied colours the image began with.
    const Pixel drawn = drawnOnBlack(*result, 2);
    EXPECT_NEAR(drawn[0], 64, 1);
    EXPECT_NEAR(drawn[1], 32, 1);
}

TEST_F(CAlphaDataTest, MirroredMaskBlackOnTheLeftHidesTheRight)
{
    const auto mask = makeBitmap(8, 4, 3, [](long x, long) {
        const std::uint8_t v = x < 4 ? 0 : 255;
        return Pixel{v, v, v, 0};
    });
    record.setProperty(AlphaMaskFile, saveMask(*mask));
    record.updateFlipObjectFlag();
    // On a new record one call has to turn the flag on. Without it the test would look at an
    // unmirrored mask.
    ASSERT_TRUE(record.getFlipObjectFlag());
    const auto image = uniformBitmap(16, 4, 3, {50, 60, 70, 0});
    const auto result = record.processAlpha(image.get(), true);
    ASSERT_TRUE(result);
    for (long y = 0; y < 4; ++y) {
        // Without mirroring, column 6 would read mask column 6 * 7 / 16 = 2, which is black, and
        // column 10 would read column 4, which is white. Both expectations are the reverse of
        // that. The columns next to the middle are left out.
        EXPECT_EQ(pixelAt(*result, 1, y)[3], 255);
        EXPECT_EQ(pixelAt(*result, 6, y)[3], 255);
        EXPECT_EQ(pixelAt(*result, 10, y)[3], 0);
        EXPECT_EQ(pixelAt(*result, 15, y)[3], 0);
    }
}

TEST_F(CAlphaDataTest, MissingMaskStillRendersAndIsForgotten)
{
    // The path is set but no file is written there.
    record.setProperty(AlphaMaskFile, dir.filePath(QStringLiteral("gone.png")));
    const auto image = uniformBitmap(4, 3, 3, {1, 2, 3, 0});
    const auto result = record.processAlpha(image.get(), true);
    ASSERT_TRUE(result);
    // The lost mask counts as hiding nothing: a 32-bit result still comes back, opaque and with
    // the image's colours.
    EXPECT_EQ(pixelAt(*result, 3, 2), (Pixel{1, 2, 3, 255}));
    // Rendering clears the path in the record itself, and with no other setting the record is then
    // neutral again.
    EXPECT_TRUE(record.getStringPropertyValue(AlphaMaskFile).isEmpty());
    EXPECT_TRUE(record.checkForNullity());
}

TEST_F(CAlphaDataTest, OnScreenMaskComesFromTheWorkingCopy)
{
    jorv::test::Installed services;
    // ConfigPath has to be set before the render, since it is on-screen rendering, with false as
    // the flag, that depends on it. The services object must stay alive until then.
    services.controller->set("Dorvain", "ConfigPath", dir.path());
    record.setProperty(AlphaMaskFile, saveMask(*uniformBitmap(9, 9, 3, {0x3C, 0, 0, 0})));
    const auto image = uniformBitmap(6, 6, 3, {4, 5, 6, 0});
    const auto result = record.processAlpha(image.get(), false);
    ASSERT_TRUE(result);
    EXPECT_EQ(pixelAt(*result, 3, 3), (Pixel{4, 5, 6, 0x3C}));
    // A mask that was found keeps its path, unlike the missing one above.
    EXPECT_FALSE(record.getStringPropertyValue(AlphaMaskFile).isEmpty());
}

// The alpha along the middle row of a vignette: opaque in the middle, falling toward the edges.
TEST_F(CAlphaDataTest, SoftnessFadesTowardTheEdges)
{
    record.setProperty(AlphaSoftness, 20);
    const auto image = uniformBitmap(200, 100, 3, {10, 10, 10, 0});
    const auto result = record.processAlpha(image.get(), false);
    ASSERT_TRUE(result);
    EXPECT_GE(pixelAt(*result, 100, 50)[3], 250);
    EXPECT_LT(pixelAt(*result, 0, 50)[3], 64);
    EXPECT_LT(pixelAt(*result, 100, 0)[3], 64);
    // The alpha may drop by up to 2 from one column to the next, which allows for rounding. The
    // sum is computed as int, so 255 + 2 doesn't wrap.
    for (long x = 1; x <= 100; ++x)
        EXPECT_GE(pixelAt(*result, x, 50)[3] + 2, pixelAt(*result, x - 1, 50)[3]) << x;
    // The colour samples are the image's, untouched.
    EXPECT_EQ(pixelAt(*result, 0, 0)[0], 10);
}

TEST_F(CAlphaDataTest, FeatherSoftensTheBorderWithTheLargerRadiusForPhotos)
{
    record.setProperty(AlphaFeather, 8);
    const auto image = uniformBitmap(60, 60, 3, {10, 20, 30, 0});
    const auto shape = record.processAlpha(image.get(), false);
    // The same record renders the same image twice, so this flag is the one difference between the
    // two results.
    record.m_bIsForPhoto = true;
    const auto photo = record.processAlpha(image.get(), false);
    ASSERT_TRUE(shape && photo);
    // The centre is 30 pixels from each side and stays opaque at radius 8. The corner must be
    // fainter than the middle of a side because two borders fade there.
    EXPECT_GE(pixelAt(*shape, 30, 30)[3], 250);
    EXPECT_LT(pixelAt(*shape, 0, 30)[3], 128);
    EXPECT_LT(pixelAt(*shape, 0, 0)[3], 64);
    // Radius 24 instead of 8 reaches further in from the edge.
    EXPECT_LT(pixelAt(*photo, 12, 30)[3], pixelAt(*shape, 12, 30)[3]);
}

TEST_F(CAlphaDataTest, FeatherAsLargeAsThePictureLeavesItTransparent)
{
    record.setProperty(AlphaFeather, 10);
    const auto image = uniformBitmap(8, 8, 3, {10, 20, 30, 0});
    const auto result = record.processAlpha(image.get(), true);
    // A picture with nothing left to see is still a bitmap, not a null result.
    ASSERT_TRUE(result);
    // This pixel lies in the middle of the picture, where a feather is weakest, so if it is 0 the
    // border has closed over everything.
    EXPECT_EQ(pixelAt(*result, 4, 4)[3], 0);
}

TEST_F(CAlphaDataTest, CopiesAndArchivesStartFromTheirOwnFlags)
{
    record.updateFlipObjectFlag();
    record.m_bIsForPhoto = true;
    record.setProperty(AlphaFeather, 1);
    // The render clears the changed flag. The set flag of the copy below must then come from
    // cloning and can't be carried over from the record.
    EXPECT_TRUE(record.processAlpha(uniformBitmap(2, 2, 3, {}).get(), false));
    ASSERT_FALSE(record.isAlphaDataChanged());

    const auto copy = cloneRecord(record);
    // A clone keeps the mirroring, is marked as changed so that it counts as not yet rendered, and
    // drops the photo flag.
    EXPECT_TRUE(copy->getFlipObjectFlag());
    EXPECT_TRUE(copy->isAlphaDataChanged());
    EXPECT_FALSE(copy->m_bIsForPhoto);

    platform::ArchiveWriter writer;
    record.encodeObject(writer);
    platform::ArchiveReader reader(writer.data());
    const auto decoded = decodeEffectRecord<CAlphaData>(reader);
    ASSERT_TRUE(decoded);
    // The archive keeps the properties but not the mirroring. A decoded record also starts as
    // unchanged, unlike a clone.
    EXPECT_FALSE(decoded->getFlipObjectFlag());
    EXPECT_FALSE(decoded->isAlphaDataChanged());
    EXPECT_EQ(decoded->getIntPropertyValue(AlphaFeather), 1);
}

TEST(CAlphaDataUnused, ParameterCheckNamesTheMissingBitmap)
{
    const auto bitmap = uniformBitmap(1, 1, 3, {});
    // The check looks only at whether both pointers are set, so one bitmap may serve for both.
    EXPECT_TRUE(CAlphaData::updateAlphaImageOfObj(bitmap.get(), bitmap.get()));
    EXPECT_FALSE(CAlphaData::updateAlphaImageOfObj(nullptr, bitmap.get()));
    EXPECT_FALSE(CAlphaData::updateAlphaImageOfObj(bitmap.get(), nullptr));
}

TEST(CAlphaDataUnused, FinalAlphaLayerJoinsColoursAndMask)
{
    const auto image = uniformBitmap(2, 1, 3, {1, 2, 3, 0});
    // The mask has one sample per pixel, and that sample becomes the fourth one of the result as
    // it is.
    const auto mask = uniformBitmap(2, 1, 1, {90, 0, 0, 0});
    const auto result = CAlphaData::setFinalAlphaLayer(image.get(), mask.get());
    ASSERT_TRUE(result);
    EXPECT_EQ(pixelAt(*result, 1, 0), (Pixel{1, 2, 3, 90}));
}

} // namespace
