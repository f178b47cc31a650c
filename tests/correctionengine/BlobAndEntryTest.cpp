// The packed working copy and the entry: row sizes and sample order, what the entry passes on
// and what it leaves alone, the arguments it refuses, the small exports.
#include "EngineFixtures.h"

#include "editor/engine/DcfCorrection.h"
#include "editor/engine/ImageAnalysis.h"
#include "editor/engine/ImageBlob.h"
#include "editor/engine/PassSequence.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

namespace {

using enginetest::castPicture;
using enginetest::correct;
using enginetest::Picture;
using enginetest::Preset;

using BlobPtr = std::unique_ptr<ZOVEZARIRIVODUIMAGEBLOB, void (*)(void*)>;

BlobPtr blobOf(ZovezarirIvoduImageTransfer& image)
{
    // Ties the blob to its own release function, which also runs when an ASSERT leaves the test
    // early.
    return BlobPtr(AllocImageBlob(&image), FreeImageBlob);
}

TEST(ImageBlob, EightBitRowsArePaddedToFourBytes)
{
    // A row takes 3 bytes per pixel, rounded up to a multiple of four: width 5 needs 15 and gets
    // 16, while width 4 needs exactly 12 and gets no padding.
    const struct {
        int width;
        int rowBytes;
    } cases[] = {{1, 4}, {2, 8}, {4, 12}, {5, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        Picture picture(c.width, 2, 4);
        for (int x = 0; x < c.width; ++x)
            for (int y = 0; y < 2; ++y)
                picture.set(x, y, {10 + x, 100 + y, 200 + x});
        ZovezarirIvoduImageTransfer image = picture.transfer();
        const BlobPtr blob = blobOf(image);
        ASSERT_TRUE(blob);
        EXPECT_EQ(blob->bytesPerRow, c.rowBytes);
        EXPECT_EQ(blob->width, c.width);
        EXPECT_EQ(blob->height, 2);
        EXPECT_EQ(blob->format, 0);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < c.width; ++x) {
                const unsigned char* p = blob->data + y * blob->bytesPerRow + 3 * x;
                EXPECT_EQ(p[0], 200 + x) << "blue first";
                EXPECT_EQ(p[1], 100 + y);
                EXPECT_EQ(p[2], 10 + x) << "red third";
            }
    }
}

// 16-bit samples: rows of width x 6 bytes; the caller's row distance loses its lowest bit and the
// pixel step is taken in whole samples.
TEST(ImageBlob, SixteenBitRowsUseEvenDistancesAndWholeSamples)
{
    const int width = 3, height = 2;
    const int rowBytes = 20, pixelBytes = 6; // what the samples really use
    std::vector<unsigned char> buffer(std::size_t(rowBytes) * height + 8, 0);
    // Samples are copied bytewise because the byte buffer is not an array of unsigned short.
    const auto put = [&](int x, int y, int c, unsigned short value) {
        std::memcpy(buffer.data() + y * rowBytes + x * pixelBytes + 2 * c, &value, 2);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                put(x, y, c, static_cast<unsigned short>(1000 * (c + 1) + 100 * y + x));
    // The three channel pointers start 2 bytes apart. From the odd distances, 21 has to become 20
    // bytes per row and 7 has to become 3 samples, or 6 bytes per pixel; taken literally, they
    // would split samples from the second column or row on.
    unsigned char* p = buffer.data();
    // An odd row distance (21) and an odd pixel distance (7) as a caller might pass them.
    ZovezarirIvoduImageTransfer image{1, width, height, rowBytes + 1, pixelBytes + 1,
                                      p, p + 2, p + 4};
    const BlobPtr blob = blobOf(image);
    ASSERT_TRUE(blob);
    EXPECT_EQ(blob->format, 1);
    // 3 pixels of 6 bytes make 18, which is no multiple of four: the padding of 8-bit rows does
    // not apply to 16-bit rows.
    EXPECT_EQ(blob->bytesPerRow, 18);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned short packed[3];
            std::memcpy(packed, blob->data + y * 18 + 6 * x, 6);
            EXPECT_EQ(packed[0], 3000 + 100 * y + x) << "blue first";
            EXPECT_EQ(packed[1], 2000 + 100 * y + x);
            EXPECT_EQ(packed[2], 1000 + 100 * y + x) << "red third";
        }
}

TEST(ImageBlob, OtherFormatsGetNoPixelsAndNullIsReleasedQuietly)
{
    Picture picture(3, 3);
    ZovezarirIvoduImageTransfer image = picture.transfer();
    image.format = 2;
    const BlobPtr blob = blobOf(image);
    ASSERT_TRUE(blob);
    // An unsupported format still yields a blob, only without pixels. A caller therefore has to
    // test data as well as the blob pointer before reading.
    EXPECT_EQ(blob->data, nullptr);
    // Called directly because a unique_ptr does not run its deleter on null, so the other tests
    // would not reach this case.
    FreeImageBlob(nullptr);
    EXPECT_EQ(AllocImageBlob(nullptr), nullptr);
}

// A preset that switches on what the entry can do: tint removal at half strength, black point,
// automatic strength.
Preset busyPreset()
{
    Preset p;
    p.tintRemoval = 1;
    p.tintType = 1;
    p.tintStrength = 0.5f;
    p.blackPoint = 1;
    p.percentile = 20;
    p.autoStrength = 1;
    p.aggressiveness = 2;
    p.strengthLimit = 100;
    p.contrastLevel = 50;
    return p;
}

TEST(ComprehensiveEntry, LeavesAlphaAndRowPaddingAlone)
{
    Picture picture = castPicture(37, 23, 4, 5);
    const Picture before = picture;
    Preset preset = busyPreset();
    ASSERT_EQ(correct(picture, preset), 0);
    // Proves that the colours really changed; otherwise a correction that did nothing would pass
    // the alpha and padding checks below.
    EXPECT_NE(enginetest::samplesOf(picture), enginetest::samplesOf(const_cast<Picture&>(before)));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            ASSERT_EQ(picture.at(x, y)[3], 0xA5) << x << "," << y;
        // Bytes from the end of the last four-byte pixel to the row distance belong to the caller
        // and must keep their fill value.
        for (int pad = picture.width * 4; pad < picture.bytesPerRow; ++pad)
            ASSERT_EQ(picture.bytes[std::size_t(y * picture.bytesPerRow + pad)], 0xA5);
    }
}

// The preset comes in by value, so a strength written back during the correction lands in the
// copy. The caller's preset can be reused, and the written value comes out only through
// strengthAfter.
std::vector<unsigned char> correctedSamples(Preset preset, int* strengthAfter = nullptr)
{
    Picture picture = castPicture(40, 30);
    EXPECT_EQ(correct(picture, preset), 0);
    if (strengthAfter)
        *strengthAfter = preset.strength;
    return enginetest::samplesOf(picture);
}

TEST(ComprehensiveEntry, PercentileIndexIsClampedToItsTable)
{
    Preset low = busyPreset(), high = busyPreset();
    low.percentile = 0;
    high.percentile = 49;
    // If both ends of the table gave the same picture, the comparisons below could not show which
    // end an index was clamped to.
    ASSERT_NE(correctedSamples(low), correctedSamples(high)) << "the fixture must tell them apart";
    Preset below = busyPreset(), above = busyPreset();
    // -3 has to act like 0 and 60 like 49, the first and last index.
    below.percentile = -3;
    above.percentile = 60;
    EXPECT_EQ(correctedSamples(below), correctedSamples(low));
    EXPECT_EQ(correctedSamples(above), correctedSamples(high));
}

// The driver's steps with the curve selector chosen by the test.
std::vector<unsigned char> withSelector(Preset preset, int selector)
{
    Picture picture = castPicture(40, 30);
    ZovezarirIvoduImageTransfer image = picture.transfer();
    const BlobPtr blob = blobOf(image);
    PCIMAGEPARAM param{};
    EXPECT_EQ(CalcImageBlobParamOrigCombine(blob.get(), &param, preset.tintType), 1);
    EXPECT_EQ(
        ApplyImageBlobParamOrig(&image, blob.get(), &param, 0, 0, 1.0f, 1.0f, preset.tintRemoval,
                                preset.tintType, preset.tintStrength, preset.blackPoint,
                                preset.percentile, preset.knee, preset.autoStrength,
                                preset.aggressiveness, preset.strengthLimit, &preset.strength, 0,
                                correctionengine::contrastCurveParameter(preset.contrastLevel), 0,
                                0.0f, 0, SKINTONEVERSION_0, 0.0f, 0, DCFMODE_STANDARD, 0, selector,
                                BIASCURVE_NONE, 0.0f, nullptr, nullptr),
        1);
    return enginetest::samplesOf(picture);
}

TEST(ComprehensiveEntry, ContrastModeOneSelectsTheHighDefinitionCurve)
{
    // Only mode 1 leads to selector 18. The other modes tried here, including the negative one,
    // fall back to selector 2.
    const struct {
        int mode;
        int selector;
    } cases[] = {{1, 18}, {0, 2}, {2, 2}, {-1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Preset preset = busyPreset();
        preset.contrastMode = c.mode;
        EXPECT_EQ(correctedSamples(preset), withSelector(busyPreset(), c.selector));
    }
    // The two selectors must give different pictures, or the table above would pass whichever one
    // the entry chose.
    EXPECT_NE(withSelector(busyPreset(), 18), withSelector(busyPreset(), 2));
}

TEST(ComprehensiveEntry, ContrastLevelBecomesTheCurveParameter)
{
    const struct {
        int level;
        float parameter;
    } cases[] = {{0, 1.0f}, {100, 0.0f}, {150, -0.5f}, {50, 0.5f}, {-20, 1.2f}};
    // The parameter is (100 - level) / 100 and is not clamped: level 150 gives -0.5 and level -20
    // gives 1.2. A caller that needs 0 to 1 has to limit the level itself.
    for (const auto& c : cases)
        EXPECT_EQ(correctionengine::contrastCurveParameter(c.level), c.parameter) << c.level;
}

TEST(ComprehensiveEntry, DcfAndLightDiffusionSwitchesChangeNothing)
{
    const std::vector<unsigned char> plain = correctedSamples(busyPreset());
    for (const auto& [dcf, light] : {std::pair{1, 0}, {0, 1}, {1, 1}}) {
        Preset preset = busyPreset();
        preset.dcf = dcf;
        preset.lightDiffusion = light;
        // The mode is changed as well, to show that it has no effect through the entry either.
        preset.dcfMode = 1;
        EXPECT_EQ(correctedSamples(preset), plain) << dcf << light;
    }
}

TEST(ComprehensiveEntry, AutomaticStrengthIsWrittenBackOnlyWhenSwitchedOn)
{
    Picture picture = castPicture(40, 30);
    ZovezarirIvoduImageTransfer image = picture.transfer();
    const BlobPtr blob = blobOf(image);
    PCIMAGEPARAM analysed{};
    // Analyses a picture of the same size as the one correctedSamples builds, so that the strength
    // found here can be compared with the one the entry writes.
    ASSERT_EQ(CalcImageBlobParamOrigCombine(blob.get(), &analysed, 1), 1);

    Preset on = busyPreset();
    on.tintStrength = 0.0f;
    // Lifts the limit from the preset's 100 so that the analysed value arrives uncut. The start
    // value -7 would show up if nothing were written.
    on.strengthLimit = 1000;
    on.strength = -7;
    int written = 0;
    correctedSamples(on, &written);
    // The first index is the aggressiveness, which busyPreset sets to 2.
    EXPECT_EQ(written, analysed.autoStrength[2][0]);

    Preset off = busyPreset();
    off.autoStrength = 0;
    off.strength = 77;
    // With the switch off, the caller's 77 is input only and has to come back unchanged.
    correctedSamples(off, &written);
    EXPECT_EQ(written, 77);
}

TEST(ComprehensiveEntry, AutomaticStrengthIsLimited)
{
    // The analysis said 140 (aggressiveness 1, item 0); the limit is 100.
    Picture picture = castPicture(8, 8);
    ZovezarirIvoduImageTransfer image = picture.transfer();
    const BlobPtr blob = blobOf(image);
    PCIMAGEPARAM param{};
    ASSERT_EQ(CalcImageBlobParamOrigCombine(blob.get(), &param, 1), 1);
    // Overwrites the analysed value so that the limit takes effect whatever the picture contains:
    // 140 is cut to 100.
    param.autoStrength[1][0] = 140;
    int strength = 5;
    ASSERT_EQ(ApplyImageBlobParamOrig(&image, blob.get(), &param, 0, 0, 1.0f, 1.0f, 0, 1, 0.0f, 0,
                                      0, 0, 1, 1, 100, &strength, 0, 1.0f, 0, 0.0f, 0,
                                      SKINTONEVERSION_0, 0.0f, 0, DCFMODE_STANDARD, 0, 2,
                                      BIASCURVE_NONE, 0.0f, nullptr, nullptr),
              1);
    EXPECT_EQ(strength, 100);
    // Built with strength 100, the curves give what strength 100 read from the integer gives.
    Picture again = castPicture(8, 8);
    ZovezarirIvoduImageTransfer image2 = again.transfer();
    // In this run the automatic switch is 0, so the strength is taken from the integer. The blob
    // and the parameters are shared with the first run; the blob was packed before that run wrote
    // to its picture, so both start from the same pixels.
    int fixed = 100;
    ASSERT_EQ(ApplyImageBlobParamOrig(&image2, blob.get(), &param, 0, 0, 1.0f, 1.0f, 0, 1, 0.0f, 0,
                                      0, 0, 0, 1, 100, &fixed, 0, 1.0f, 0, 0.0f, 0,
                                      SKINTONEVERSION_0, 0.0f, 0, DCFMODE_STANDARD, 0, 2,
                                      BIASCURVE_NONE, 0.0f, nullptr, nullptr),
              1);
    EXPECT_EQ(picture.bytes, again.bytes);
}

TEST(ComprehensiveEntry, TintStrengthZeroMakesTintRemovalANoOp)
{
    for (int type = 0; type <= 3; ++type) {
        SCOPED_TRACE(type);
        // The first two presets end up differing only in the removal switch, the first and third
        // only in the tint strength. Any difference in the output can thus be traced to one
        // setting.
        Preset removal = busyPreset(), none = busyPreset(), full = busyPreset();
        removal.tintType = none.tintType = full.tintType = type;
        removal.tintStrength = none.tintStrength = 0.0f;
        none.tintRemoval = 0;
        full.tintStrength = 1.0f;
        EXPECT_EQ(correctedSamples(removal), correctedSamples(none));
        // The warm picture is red-dominant: type 2 finds no cast in it.
        if (type != 2) {
            EXPECT_NE(correctedSamples(full), correctedSamples(none)) << "a cast to remove";
        }
    }
}

TEST(ComprehensiveEntry, RefusedCallsLeaveTheImageUntouched)
{
    // Each row spoils an otherwise acceptable call. The pointer is taken by reference so that a
    // row can replace it with null. Format 1 is refused here although AllocImageBlob packs it, so
    // 16-bit support in the blob does not extend to the entry.
    const struct Refusal {
        const char* what;
        void (*change)(ZovezarirIvoduImageTransfer&, Preset&, int*&);
    } refusals[] = {
        {"format 1", [](auto& i, auto&, auto*&) { i.format = 1; }},
        {"width 1", [](auto& i, auto&, auto*&) { i.width = 1; }},
        {"height 1", [](auto& i, auto&, auto*&) { i.height = 1; }},
        {"width 0", [](auto& i, auto&, auto*&) { i.width = 0; }},
        {"negative height", [](auto& i, auto&, auto*&) { i.height = -5; }},
        {"null red", [](auto& i, auto&, auto*&) { i.red = nullptr; }},
        {"null green", [](auto& i, auto&, auto*&) { i.green = nullptr; }},
        {"null blue", [](auto& i, auto&, auto*&) { i.blue = nullptr; }},
        {"tint type -1", [](auto&, auto& p, auto*&) { p.tintType = -1; }},
        {"tint type 4", [](auto&, auto& p, auto*&) { p.tintType = 4; }},
        {"aggressiveness -1", [](auto&, auto& p, auto*&) { p.aggressiveness = -1; }},
        {"aggressiveness 3", [](auto&, auto& p, auto*&) { p.aggressiveness = 3; }},
        {"null strength", [](auto&, auto&, int*& s) { s = nullptr; }},
        {"negative row distance", [](auto& i, auto&, auto*&) { i.bytesPerRow = -12; }},
        {"negative pixel distance", [](auto& i, auto&, auto*&) { i.bytesPerPixel = -3; }},
        {"extent beyond the address space",
         [](auto& i, auto&, auto*&) {
             // Rows and pixels each span close to 2^62 bytes, far beyond 32-bit int arithmetic.
             // The refusal has to come before any sample is touched, since the real buffer holds
             // only 16 x 12 pixels.
             i.height = INT_MAX;
             i.bytesPerRow = INT_MAX;
             i.width = INT_MAX;
             i.bytesPerPixel = INT_MAX;
         }},
        {"width 1 with the optional passes on",
         [](auto& i, auto& p, auto*&) {
             i.width = 1;
             p.localContrast = p.sharpen = p.skinTone = 1;
         }},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        Picture picture = castPicture(16, 12);
        const std::vector<unsigned char> before = picture.bytes;
        ZovezarirIvoduImageTransfer image = picture.transfer();
        Preset preset = busyPreset();
        preset.strength = 33;
        // The pointer is separate from the preset, so the row that sets it to null still leaves a
        // strength to compare with 33 afterwards.
        int* strength = &preset.strength;
        r.change(image, preset, strength);
        EXPECT_EQ(ZovezarirIvoduComprehensive(
                      &image, preset.tintRemoval, preset.tintType, preset.tintStrength, preset.knee,
                      preset.blackPoint, preset.percentile, strength, preset.localContrast,
                      CONTRASTMODE(preset.contrastMode), preset.contrastLevel,
                      BIASCURVE(preset.biasCurve), preset.biasStrength, preset.sharpen,
                      preset.sharpenAmount, preset.autoStrength, preset.aggressiveness,
                      preset.strengthLimit, preset.skinTone, preset.skinToneStrength, 0, 0,
                      DCFMODE_STANDARD),
                  -1);
        EXPECT_EQ(picture.bytes, before);
        EXPECT_EQ(preset.strength, 33);
    }
    int strength = 0;
    // A null image needs its own call because the table can only alter an existing transfer.
    EXPECT_EQ(ZovezarirIvoduComprehensive(nullptr, 0, 1, 0.0f, 0, 0, 0, &strength, 0,
                                          CONTRASTMODE_HIGH_CONTRAST, 0, BIASCURVE_NONE, 0.0f, 0,
                                          0.0f, 0, 0, 100, 0, 0.0f, 0, 0, DCFMODE_STANDARD),
              -1);
}

// The driver runs the passes the entry never switches on last: DCF (with light diffusion after
// it on that switch) or light diffusion alone.
TEST(ComprehensiveEntry, DriverEndsWithDcfOrLightDiffusion)
{
    const auto drive = [](Picture& picture, int dcf, int light) {
        ZovezarirIvoduImageTransfer image = picture.transfer();
        int strength = 0;
        return VFComprehensive3Combine(&image, 1, 1, 10, 0.5f, 1, 5, 1, 0,
                                       CONTRASTMODE_HIGH_CONTRAST, 20, 16, 1, &strength, 1, 1, 100,
                                       1.0f, 0, 1, BIASCURVE_NONE, 0.0f, 1.0f, 0, 0.0f, 255.0f, 0,
                                       0.0f, dcf, DCFMODE_VIVID, light);
    };
    for (const auto& [dcf, light] : {std::pair{1, 0}, {0, 1}, {1, 1}}) {
        Picture passes = castPicture(16, 12);
        ASSERT_EQ(drive(passes, dcf, light), 0);
        // The reference is the same run without the final passes, with the pass then applied by
        // hand. Equal bytes show that the driver runs it after everything else.
        Picture plain = castPicture(16, 12);
        ASSERT_EQ(drive(plain, 0, 0), 0);
        unsigned char* p = plain.bytes.data();
        // With both switches on, light diffusion is not called separately: DCF_correction8
        // receives the switch and covers both.
        if (dcf)
            DCF_correction8(DCFMODE_VIVID, light, p, p + 1, p + 2, 16, 12, 3, 48);
        else
            LightDiffusion8(p, p + 1, p + 2, 16, 12, 3, 48);
        EXPECT_EQ(passes.bytes, plain.bytes) << dcf << light;
    }
}

TEST(ComprehensiveEntry, VersionAndGreeting)
{
    EXPECT_EQ(GetVersion(), 0x05000001);
    testing::internal::CaptureStdout();
    const int written = HelloWorld();
    // Pushes buffered output to the captured stream before it is read back.
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Hello world\n");
    // The return value counts the characters written: 11 for the text and 1 for the line break.
    EXPECT_EQ(written, 12);
}

} // namespace
