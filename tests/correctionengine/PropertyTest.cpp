// Properties over many pictures, meant for the sanitizer build (where every table index and
// every conversion is checked): every 24-bit colour once through every switch the entry offers,
// and random pictures with arguments inside the contract (corrected, nothing else touched) and
// outside it (refused, nothing touched).
#include "EngineFixtures.h"

#include "editor/engine/ImageAnalysis.h"
#include "editor/engine/ImageBlob.h"
#include "editor/engine/PassSequence.h"
#include "editor/engine/TintAnalysis.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <random>

namespace {

using enginetest::allColours;
using enginetest::correct;
using enginetest::Picture;
using enginetest::Preset;

// One test per tint type, so that the test's shards share the work. The entry runs once with
// every switch on; the passes then run with every combination of contrast mode, black point and
// automatic strength on the same analysis (the entry's other steps do not depend on them).
class EveryColour : public testing::TestWithParam<int> {};

// ASSERT macros return from the body at the first failure, so a refused entry call also skips the
// analysis and the passes below, and the blob's deleter has to do the clean-up on every path.
TEST_P(EveryColour, ThroughEverySwitch)
{
    const int tintType = GetParam();
    Picture picture = allColours();
    Preset preset;
    preset.tintRemoval = 1;
    preset.tintType = tintType;
    preset.tintStrength = 1.0f;
    preset.blackPoint = 1;
    preset.percentile = 49;
    preset.contrastMode = 1;
    preset.contrastLevel = 70;
    preset.autoStrength = 1;
    preset.aggressiveness = 2;
    preset.strengthLimit = 200;
    ASSERT_EQ(correct(picture, preset), 0);

    // The entry corrected the picture in place, so the original colours are copied back before the
    // analysis; otherwise it would survey corrected samples.
    std::memcpy(picture.bytes.data(), allColours().bytes.data(), picture.bytes.size());
    ZovezarirIvoduImageTransfer image = picture.transfer();
    // The deleter is a plain function taking void*, so its type is spelled out and the function
    // passed along. It frees the blob even when an ASSERT below returns early.
    std::unique_ptr<ZOVEZARIRIVODUIMAGEBLOB, void (*)(void*)> blob(AllocImageBlob(&image),
                                                                   FreeImageBlob);
    PCIMAGEPARAM param{};
    // These engine functions report success as 1, whereas the entry behind correct() reports it as
    // 0.
    ASSERT_EQ(CalcImageBlobParamOrigCombine(blob.get(), &param, tintType), 1);
    // Two curves, two black point settings and two strength settings make 8 runs per tint type,
    // all sharing the one blob and param computed above.
    for (const int selector : {2, 18})
        for (int blackPoint = 0; blackPoint <= 1; ++blackPoint)
            for (int automatic = 0; automatic <= 1; ++automatic) {
                SCOPED_TRACE(testing::Message() << "curve " << selector << " black point "
                                                << blackPoint << " automatic " << automatic);
                // Declared inside the loop because it is passed by address: a strength written
                // back by an automatic run must not become the next run's input.
                int strength = 150;
                ASSERT_EQ(ApplyImageBlobParamOrig(&image, blob.get(), &param, 0, 0, 1.0f, 1.0f, 1,
                                                  tintType, 1.0f, blackPoint, 49, 0, automatic, 2,
                                                  200, &strength, 0, 0.3f, 0, 0.0f, 0,
                                                  SKINTONEVERSION_0, 0.0f, 0, DCFMODE_STANDARD, 0,
                                                  selector, BIASCURVE_NONE, 0.0f, nullptr, nullptr),
                          1);
            }
}

// The values are the accepted tint types; the refusal test below expects -1 for anything under 0
// or over 3. A new type has to be added here, in the random preset and in that test's limits.
INSTANTIATE_TEST_SUITE_P(TintTypes, EveryColour, testing::Values(0, 1, 2, 3));

// The full surveys and the all-types analysis read every pixel.
TEST(CorrectionProperties, EveryColourThroughTheFullSurveys)
{
    Picture picture = allColours();
    ZovezarirIvoduImageTransfer image = picture.transfer();
    std::unique_ptr<ZOVEZARIRIVODUIMAGEBLOB, void (*)(void*)> blob(AllocImageBlob(&image),
                                                                   FreeImageBlob);
    PCIMAGEPARAM param{};
    ASSERT_EQ(CalcImageBlobParamOrig(blob.get(), &param), 1);
    // The picture holds both pure black and pure white, so the survey has to find the ends of the
    // 8-bit range.
    EXPECT_EQ(param.blackLevel, 0);
    EXPECT_EQ(param.whiteLevel[0], 255);
}

// One seeded generator feeds every draw of a test, so adding, removing or moving a draw changes
// all pictures and presets that follow it. The round number in the trace is enough to find a
// failing case again.
struct Contract {
    std::mt19937 rng;
    // Both ends are included, and low must not exceed high.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
    float unit() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng); }
};

// Random samples of one of a few kinds: noise, a narrow band, one colour, darkness, a cast.
Picture randomPicture(Contract& c)
{
    // Two pixels is the smallest side the entry accepts; the refusal test covers sides of 1 and
    // less.
    const int width = c.between(2, 64), height = c.between(2, 64);
    Picture picture(width, height, c.between(3, 4), c.between(0, 7));
    const int kind = c.between(0, 4);
    // Only kinds 1 and 2 use low, and only kind 1 uses span. With low 240 and span 40 a sum can
    // reach 280, hence the cap at 255; a span of 0 gives one grey.
    const int low = c.between(0, 255), span = c.between(0, 40);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* p = picture.at(x, y);
            for (int ch = 0; ch < 3; ++ch) {
                int v = 0;
                switch (kind) {
                case 0: v = c.between(0, 255); break;
                case 1: v = std::min(255, low + c.between(0, span)); break;
                case 2: v = low; break;
                case 3: v = c.between(0, 35); break;
                // A diagonal ramp from 40 to 239, with the second channel at 80% and the third at
                // 60%. At x 10, y 5 the base is 40 + 85 = 125, giving 125, 100 and 75.
                default: v = std::min(255, (40 + (x * 7 + y * 3) % 200) * (10 - 2 * ch) / 10);
                }
                p[ch] = static_cast<unsigned char>(v);
            }
        }
    return picture;
}

// Everything but the red, green and blue samples of every pixel: alpha and row padding.
std::vector<unsigned char> untouchedBytes(Picture& picture)
{
    // The result is empty for three bytes per pixel without padding, and comparing two such
    // results then proves nothing.
    std::vector<unsigned char> out;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            for (int b = 3; b < picture.bytesPerPixel; ++b)
                out.push_back(picture.at(x, y)[b]);
        for (int pad = picture.width * picture.bytesPerPixel; pad < picture.bytesPerRow; ++pad)
            out.push_back(picture.bytes[std::size_t(y) * picture.bytesPerRow + pad]);
    }
    return out;
}

// Only the tint type and aggressiveness are kept within limits the entry enforces; knee,
// percentile, strength and contrast run far out on purpose, since such values must be accepted.
// The optional passes are not set here and keep the defaults of Preset.
Preset randomPresetInsideTheContract(Contract& c)
{
    Preset p;
    p.tintRemoval = c.between(0, 1);
    p.tintType = c.between(0, 3);
    p.tintStrength = c.unit();
    p.knee = c.between(-20, 300);
    p.blackPoint = c.between(0, 1);
    p.percentile = c.between(-100, 100);
    p.strength = c.between(-1000, 1000);
    p.contrastMode = c.between(-2, 3);
    p.contrastLevel = c.between(-300, 300);
    p.autoStrength = c.between(0, 1);
    p.aggressiveness = c.between(0, 2);
    p.strengthLimit = c.between(-100, 1000);
    p.lightDiffusion = c.between(0, 1);
    p.dcf = c.between(0, 1);
    p.dcfMode = c.between(0, 1);
    return p;
}

TEST(CorrectionProperties, RandomPicturesInsideTheContractAreCorrected)
{
    Contract c{std::mt19937(20240601)};
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        Picture picture = randomPicture(c);
        const std::vector<unsigned char> outside = untouchedBytes(picture);
        Preset preset = randomPresetInsideTheContract(c);
        // Both are read before the call because correct() writes the strength it used back into
        // the preset.
        const int limit = preset.strengthLimit, before = preset.strength;
        ASSERT_EQ(correct(picture, preset), 0);
        ASSERT_EQ(untouchedBytes(picture), outside);
        // The limit may be negative, down to -100, and automatic strength must respect it even
        // then. Without automatic strength the caller's value must come back unchanged.
        if (preset.autoStrength)
            ASSERT_LE(preset.strength, limit);
        else
            ASSERT_EQ(preset.strength, before);
    }
}

TEST(CorrectionProperties, RandomPicturesOutsideTheContractAreRefused)
{
    Contract c{std::mt19937(777)};
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        Picture picture = randomPicture(c);
        // The whole buffer is kept, samples included, because a refused call may not write a
        // single byte.
        const std::vector<unsigned char> before = picture.bytes;
        Preset preset = randomPresetInsideTheContract(c);
        // The damage is done to this description, not to the picture, so the buffer stays valid
        // for the comparison afterwards.
        ZovezarirIvoduImageTransfer image = picture.transfer();
        const int strength = preset.strength;
        // Each case breaks the contract in at least one way, while the rest of the arguments stay
        // as drawn.
        switch (c.between(0, 12)) {
        case 0: image.format = c.between(1, 5); break;
        // A width of 1 is refused here although the sharpeners themselves accept lines of one
        // pixel.
        case 1: image.width = c.between(INT_MIN, 1); break;
        case 2: image.height = c.between(INT_MIN, 1); break;
        // The conditional yields the member itself, so the assignment clears whichever pointer was
        // picked; green has its own case.
        case 3: (c.between(0, 1) ? image.red : image.blue) = nullptr; break;
        case 4:
            preset.tintType = c.between(0, 1) ? c.between(4, INT_MAX) : c.between(INT_MIN, -1);
            break;
        case 5:
            preset.aggressiveness = c.between(0, 1) ? c.between(3, INT_MAX)
                                                    : c.between(INT_MIN, -1);
            break;
        case 6: image.green = nullptr; break;
        case 7: image.format = c.between(INT_MIN, -1); break;
        // One-pixel lines must also be refused with the optional passes switched on, before any of
        // them runs.
        case 8:
            image.width = 1;
            preset.biasCurve = c.between(1, 8);
            preset.localContrast = c.between(1, 5);
            preset.sharpen = c.between(1, 5);
            preset.skinTone = c.between(1, 5);
            break;
        case 9:
            image.height = 1;
            preset.biasCurve = c.between(1, 8);
            break;
        case 10: image.bytesPerRow = c.between(INT_MIN, -1); break;
        // A row would need at least (2^31 - 1) x 2^30 bytes, about 2^61, far more than
        // bytesPerRow. The size check must reach that verdict without overflowing an int, which
        // would be undefined behaviour.
        case 11:
            image.height = INT_MAX;
            image.bytesPerRow = INT_MAX;
            image.width = INT_MAX;
            image.bytesPerPixel = c.between(1 << 30, INT_MAX);
            break;
        default: image.bytesPerPixel = c.between(INT_MIN, -1);
        }
        ASSERT_EQ(correct(image, preset), -1);
        ASSERT_EQ(picture.bytes, before);
        // Holds for presets with automatic strength too: a refusal must come before any strength
        // is written back.
        ASSERT_EQ(preset.strength, strength);
    }
}

} // namespace
