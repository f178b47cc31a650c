// The analysis' edge cases: what the black level, the clip and white levels, the cast-removed
// item and the automatic strengths come out as for the pictures that bound them.
#include "EngineFixtures.h"

#include "editor/engine/EngineMath.h"
#include "editor/engine/ImageAnalysis.h"
#include "editor/engine/ImageBlob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

using enginetest::filled;
using enginetest::Picture;
using enginetest::Rgb;

using BlobPtr = std::unique_ptr<ZOVEZARIRIVODUIMAGEBLOB, void (*)(void*)>;

// Measures small made-up pictures whose black level, clip levels, white level and strengths can be
// worked out by hand. The shared helper copies a picture into a blob, runs the combined analysis
// for one tint type, checks that the blob's bytes are unchanged afterwards, and returns the
// record. In that record item 0 is the picture as it is, and item t + 1 the picture with the gains
// of tint type t applied. Other tests call the deeper measuring step directly with gains they set
// themselves; that step does not subtract the black level, so its levels are plain sample values.
PCIMAGEPARAM analyse(Picture& picture, int tintType = 1)
{
    ZovezarirIvoduImageTransfer image = picture.transfer();
    BlobPtr blob(AllocImageBlob(&image), FreeImageBlob);
    // The copy spans whole rows of bytesPerRow, so the comparison covers any bytes after the
    // pixels of a row as well.
    std::vector<unsigned char> packed(blob->data,
                                      blob->data + std::size_t(blob->bytesPerRow) * blob->height);
    PCIMAGEPARAM param{};
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns a record.
    EXPECT_EQ(CalcImageBlobParamOrigCombine(blob.get(), &param, tintType), 1);
    EXPECT_EQ(std::memcmp(packed.data(), blob->data, packed.size()), 0) << "blob restored";
    return param;
}

TEST(ImageAnalysis, LevelsAreMeasuredFromTheDarkestSample)
{
    Picture picture = filled(4, 4, {60, 90, 120});
    picture.set(1, 1, {17, 40, 255});
    picture.set(2, 3, {100, 17, 30});
    const PCIMAGEPARAM param = analyse(picture);
    // The minimum is taken over all three channels together: 17 occurs once as a red and once as a
    // green sample.
    EXPECT_EQ(param.blackLevel, 17);
    // 16 pixels: more than 0 pixels must reach the white level, so it is the brightest largest
    // sample, 255 - 17.
    EXPECT_EQ(param.whiteLevel[0], 238);
}

TEST(ImageAnalysis, ClipStepIsZeroBelow334Pixels)
{
    // One sample sits at the black level, every other lies at least 5 above it.
    const struct {
        // The pixel counts are 324, 340, 333 and 334. The last two sit on either side of the
        // limit, and the narrow shapes show that only the product counts.
        int width, height;
        bool allAtFirstLevel;
    } cases[] = {{18, 18, true}, {20, 17, false}, {1, 333, true}, {2, 167, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width * c.height);
        Picture picture(c.width, c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                picture.set(x, y, {25 + (x + y) % 50, 30 + (x * y) % 40, 28 + x % 30});
        // Makes 20 the single darkest sample. The others are 25 or more, so once the black level
        // is taken off, level 0 holds one sample and the next begins at 5.
        picture.set(0, 0, {20, 25, 25});
        const PCIMAGEPARAM param = analyse(picture);
        ASSERT_EQ(param.blackLevel, 20);
        if (c.allAtFirstLevel) {
            // With a step of zero, no clip level has to pass even one sample, so all 50 stay at
            // the first occupied level.
            for (int k = 0; k < 50; ++k)
                EXPECT_EQ(param.clipLevel[0][k], 0) << k;
        } else {
            // From 334 pixels on, the single sample at level 0 is no longer enough for the first
            // step, so its level lies above 0.
            EXPECT_GT(param.clipLevel[0][0], 0);
        }
    }
}

TEST(ImageAnalysis, GainsOfExactlyOneMeasureTheImageAgain)
{
    Picture picture(40, 10);
    // A grey ramp from 40 to 196 with equal channels has no cast, so the gains come out as exactly
    // 1 and can be compared without a tolerance.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x)
            picture.set(x, y, {40 + 4 * x, 40 + 4 * x, 40 + 4 * x});
    const PCIMAGEPARAM param = analyse(picture, 1);
    EXPECT_EQ(param.tintGain[1][0], 1.0f);
    EXPECT_EQ(param.tintGain[1][1], 1.0f);
    EXPECT_EQ(param.tintGain[1][2], 1.0f);
    EXPECT_EQ(param.tintFound[1], 0);
    // Although no tint was found, item 2 is filled by measuring again and not left empty; with
    // gains of 1 it must equal item 0.
    for (int k = 0; k < 50; ++k)
        EXPECT_EQ(param.clipLevel[2][k], param.clipLevel[0][k]);
    EXPECT_EQ(param.whiteLevel[2], param.whiteLevel[0]);
    for (int a = 0; a < 3; ++a)
        EXPECT_EQ(param.autoStrength[a][2], param.autoStrength[a][0]);
}

TEST(ImageAnalysis, UniformPicturesMeasureNothing)
{
    for (const int v : {0, 77, 255}) {
        SCOPED_TRACE(v);
        // Every sample equals the black level, so after the subtraction the whole histogram lies
        // at level 0, whatever v was.
        Picture picture = filled(9, 7, {v, v, v});
        const PCIMAGEPARAM param = analyse(picture);
        EXPECT_EQ(param.blackLevel, v);
        for (int item : {0, 2}) {
            for (int k = 0; k < 50; ++k)
                EXPECT_EQ(param.clipLevel[item][k], 0);
            EXPECT_EQ(param.whiteLevel[item], 0);
            // The curve cannot move a histogram at level 0: m1 = m0, no strength.
            for (int a = 0; a < 3; ++a)
                EXPECT_EQ(param.autoStrength[a][item], 0);
        }
    }
}

TEST(ImageAnalysis, StrengthIsNeverNegative)
{
    // Bright: the weighted mean lies above every target, so the brightening curve would have to
    // be applied negatively. Dark: every aggressiveness asks for a positive strength.
    Picture bright = filled(10, 10, {250, 248, 246});
    // One black pixel holds the black level at 0. Without it 246 would be subtracted and the
    // bright picture would be measured as a nearly black one.
    bright.set(0, 0, {0, 0, 0});
    Picture dark(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            dark.set(x, y, {10 + x * 5, 10 + y * 5, 10 + x * 2});
    const PCIMAGEPARAM b = analyse(bright), d = analyse(dark);
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(b.autoStrength[a][0], 0) << a;
        EXPECT_GT(d.autoStrength[a][0], 0) << a;
    }
    // A higher first index asks for at least as much brightening, so the strengths may be equal
    // but never fall.
    EXPECT_LE(d.autoStrength[0][0], d.autoStrength[1][0]);
    EXPECT_LE(d.autoStrength[1][0], d.autoStrength[2][0]);
}

TEST(ImageAnalysis, OverBrightCastRemovedPixelsArePulledTogether)
{
    // Gains 1.2, 1.0, 0.8: factors 1200, 1000, 800, samples 300, 200, 80; m = 190, d = 110,
    // s = 65 / 110.
    std::int64_t v[3] = {300, 200, 80};
    correctionengine::detail::pullTogether(v);
    EXPECT_EQ(v[0], 255);
    // The middle sample is 190 + 10 * 65 / 110 = 195.9, cut to 195. The outer two lie 110 from the
    // middle and move to 190 + 65 = 255 and 190 - 65 = 125.
    EXPECT_EQ(v[1], 195);
    EXPECT_EQ(v[2], 125);

    // The core measures the pixel (250, 200, 100) as (255, 195, 125) in the cast-removed item.
    Picture picture = filled(1, 1, {250, 200, 100});
    ZovezarirIvoduImageTransfer image = picture.transfer();
    BlobPtr blob(AllocImageBlob(&image), FreeImageBlob);
    PCIMAGEPARAM param{};
    // The record is filled as if a survey had found this cast: 250 * 1.2, 200 * 1.0 and 100 * 0.8
    // give the 300, 200 and 80 used above. Type 3 is measured into item 4.
    param.tintFound[3] = 1;
    param.tintGain[3][0] = 1.2f;
    param.tintGain[3][1] = 1.0f;
    param.tintGain[3][2] = 0.8f;
    ASSERT_EQ(DeepCalcImageParamCombine(blob.get(), &param, 3, 2, nullptr, nullptr), 1);
    EXPECT_EQ(param.whiteLevel[4], 255);
    EXPECT_EQ(param.clipLevel[4][0], 125) << "the smallest sample";
    // Item 0 ignores the gains and keeps the pixel's own largest and smallest sample.
    EXPECT_EQ(param.whiteLevel[0], 250);
    EXPECT_EQ(param.clipLevel[0][0], 100);
}

TEST(ImageAnalysis, CallbackRunsAfterEveryRowOfEveryItemAndCanStop)
{
    Picture picture = enginetest::castPicture(12, 9);
    ZovezarirIvoduImageTransfer image = picture.transfer();
    BlobPtr blob(AllocImageBlob(&image), FreeImageBlob);
    struct Counter {
        int calls = 0;
        int stopAt = -1;
    };
    // It captures nothing, so it can be passed as a plain function pointer; the counter travels
    // through the context argument.
    const auto count = [](int a, int b, void* context) {
        auto* c = static_cast<Counter*>(context);
        EXPECT_EQ(a, 0);
        EXPECT_EQ(b, 0);
        // Counts first and compares after, so stopAt 5 stops on the fifth call, and the default of
        // -1 never matches.
        return ++c->calls == c->stopAt ? 1 : 0;
    };
    PCIMAGEPARAM param{};
    Counter all;
    EXPECT_EQ(DeepCalcImageParamCombine(blob.get(), &param, 1, 6, count, &all), 1);
    // Two items, the plain one and the one for the tint type, with 9 rows each make 18 calls.
    EXPECT_EQ(all.calls, 2 * 9);
    Counter stop{0, 5};
    // A stopped run returns 0, and no further row is reported after the callback asked to stop.
    EXPECT_EQ(DeepCalcImageParamCombine(blob.get(), &param, 1, 6, count, &stop), 0);
    EXPECT_EQ(stop.calls, 5);
    Counter five;
    EXPECT_EQ(DeepCalcImageParam(blob.get(), &param, 6, count, &five), 1);
    // This member measures the plain item and all four tint types, so 5 items of 9 rows make 45
    // calls.
    EXPECT_EQ(five.calls, 5 * 9);

    // With and without a callback the record is the same.
    PCIMAGEPARAM quiet{}, counted{};
    // Both records start zeroed and get the same gains, so the comparison of all their bytes can
    // only differ through the callback.
    quiet.tintFound[1] = counted.tintFound[1] = 1;
    quiet.tintGain[1][0] = counted.tintGain[1][0] = 1.0f;
    quiet.tintGain[1][1] = counted.tintGain[1][1] = 1.3f;
    quiet.tintGain[1][2] = counted.tintGain[1][2] = 1.6f;
    Counter any;
    ASSERT_EQ(DeepCalcImageParamCombine(blob.get(), &quiet, 1, 18, nullptr, nullptr), 1);
    ASSERT_EQ(DeepCalcImageParamCombine(blob.get(), &counted, 1, 18, count, &any), 1);
    EXPECT_EQ(std::memcmp(&quiet, &counted, sizeof quiet), 0);
}

TEST(ImageAnalysis, AllTypesMemberMatchesTheCombinedOneForItsType)
{
    Picture picture = enginetest::castPicture(64, 48);
    ZovezarirIvoduImageTransfer image = picture.transfer();
    BlobPtr blob(AllocImageBlob(&image), FreeImageBlob);
    PCIMAGEPARAM all{};
    ASSERT_EQ(CalcImageBlobParamOrig(blob.get(), &all), 1);
    EXPECT_EQ(all.blackLevel, analyse(picture).blackLevel);
    for (int t = 0; t < 4; ++t) {
        // Its survey reads every pixel, so its gains differ from the sparse survey's, but an item
        // measured with the same gains is measured alike.
        PCIMAGEPARAM one{};
        // The gains are carried over from the full survey, so the measuring alone is compared and
        // not the two ways of finding the gains.
        one.tintFound[t] = all.tintFound[t];
        std::memcpy(one.tintGain[t], all.tintGain[t], sizeof one.tintGain[t]);
        BlobPtr shifted(AllocImageBlob(&image), FreeImageBlob);
        for (int y = 0; y < shifted->height; ++y)
            for (int i = 0; i < shifted->width * 3; ++i) {
                unsigned char& sample = shifted->data[y * shifted->bytesPerRow + i];
                // Done by hand because the deeper step measures samples as they are. The black
                // level is the smallest sample, so the subtraction cannot go below 0.
                sample = static_cast<unsigned char>(sample - all.blackLevel);
            }
        ASSERT_EQ(DeepCalcImageParamCombine(shifted.get(), &one, t, 2, nullptr, nullptr), 1);
        EXPECT_EQ(std::memcmp(one.clipLevel[t + 1], all.clipLevel[t + 1], sizeof one.clipLevel[0]),
                  0)
            << t;
        EXPECT_EQ(one.whiteLevel[t + 1], all.whiteLevel[t + 1]) << t;
    }
}

TEST(ImageAnalysis, WeightedAverageOfOneBasedBins)
{
    int histogram[256] = {};
    histogram[99] = 7;
    EXPECT_EQ(CalcWeightedAvg(histogram, 256), 100.0f);
    histogram[0] = 7;
    // Bins count from one, so index 0 weighs 1 and index 99 weighs 100: (7 * 1 + 7 * 100) / 14 =
    // 50.5.
    EXPECT_EQ(CalcWeightedAvg(histogram, 256), 50.5f);
    int empty[4] = {};
    // With no counts, or no bins to read, the total is 0 and the result is not a number; a caller
    // has to test for that.
    EXPECT_TRUE(std::isnan(CalcWeightedAvg(empty, 4)));
    EXPECT_TRUE(std::isnan(CalcWeightedAvg(histogram, 0)));
    EXPECT_TRUE(std::isnan(CalcWeightedAvg(histogram, -3)));
}

TEST(ImageAnalysis, RefusesWhatItCannotIndex)
{
    Picture picture = enginetest::castPicture(4, 4);
    ZovezarirIvoduImageTransfer image = picture.transfer();
    BlobPtr blob(AllocImageBlob(&image), FreeImageBlob);
    PCIMAGEPARAM param{};
    // 4 and -1 lie just outside the tint types 0 to 3. They are refused with 0, as are a missing
    // blob and a missing record.
    EXPECT_EQ(CalcImageBlobParamOrigCombine(blob.get(), &param, 4), 0);
    EXPECT_EQ(CalcImageBlobParamOrigCombine(blob.get(), &param, -1), 0);
    EXPECT_EQ(CalcImageBlobParamOrigCombine(nullptr, &param, 1), 0);
    EXPECT_EQ(CalcImageBlobParamOrigCombine(blob.get(), nullptr, 1), 0);
    EXPECT_EQ(CalcImageBlobParamOrig(nullptr, &param), 0);
}

} // namespace
