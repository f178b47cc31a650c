// The optional passes in the pass sequence: skin tone runs on the hand-over's result, sharpening
// takes factor x amount, local contrast builds its map once per record (a flat one selects curve
// B alone) and reuses it, and every caller layout gives the same result.
#include "EngineFixtures.h"

#include "editor/engine/DualCurves.h"
#include "editor/engine/ImageAnalysis.h"
#include "editor/engine/ImageBlob.h"
#include "editor/engine/PassSequence.h"
#include "editor/engine/SkinTone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

using enginetest::correct;
using enginetest::Picture;
using enginetest::Preset;
using enginetest::Rgb;

using OptionalBlob = std::unique_ptr<ZOVEZARIRIVODUIMAGEBLOB, void (*)(void*)>;

// A warm picture with skin-like pixels, a black and a white row.
Picture skinPicture(int width, int height)
{
    Picture picture = enginetest::castPicture(width, height);
    for (int x = 0; x < width; ++x) {
        picture.set(x, 0, {0, 0, 0});
        picture.set(x, height - 1, {255, 255, 255});
        picture.set(x, height / 2, {150 + x % 100, (150 + x % 100) * 6 / 10, (150 + x % 100) / 2});
    }
    return picture;
}

// Strong detail in the left half, a smooth ramp in the right one: a map with a spread of values.
Picture texturedPicture(int width, int height, int seed)
{
    Picture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int ramp = 40 + 150 * x / width + (y * seed) % 7;
            const int v = x < width / 2 ? ((x / 2 + y / 3 + seed) % 2 ? 225 : 30) : ramp;
            picture.set(x, y, {v, v * 8 / 10, v * 6 / 10});
        }
    return picture;
}

Preset optionalPreset(int localContrast, int sharpen, int skin)
{
    Preset p;
    p.tintRemoval = 1;
    p.tintStrength = 0.5f;
    p.blackPoint = 1;
    p.percentile = 5;
    p.strength = 60;
    p.contrastLevel = 50;
    p.localContrast = localContrast;
    p.sharpen = sharpen;
    p.sharpenAmount = 0.8f;
    p.skinTone = skin;
    p.skinToneStrength = 1.0f;
    return p;
}

// With skin tone on, the result is the result without it, then the skin pass over the picture.
TEST(OptionalPasses, SkinToneAfterTheHandOver)
{
    for (const auto& [contrast, sharpen] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        SCOPED_TRACE(testing::Message() << "contrast " << contrast << " sharpen " << sharpen);
        Picture with = skinPicture(40, 30), without = with;
        Preset on = optionalPreset(contrast, sharpen, 1),
               off = optionalPreset(contrast, sharpen, 0);
        ASSERT_EQ(correct(with, on), 0);
        ASSERT_EQ(correct(without, off), 0);
        ASSERT_NE(with.bytes, without.bytes) << "skin-like pixels moved";
        unsigned char* p = without.at(0, 0);
        sdf_modi_skin_ia8(p, p + 1, p + 2, without.height, without.width, 3, without.bytesPerRow,
                          1.0f);
        EXPECT_EQ(with.bytes, without.bytes);
    }
}

int applyOptional(Picture& picture, PCIMAGEPARAM& param, float sharpenFactor, int sharpen,
                  float sharpenAmount, int localContrast, float scale = 1.0f)
{
    ZovezarirIvoduImageTransfer image = picture.transfer();
    OptionalBlob blob(AllocImageBlob(&image), FreeImageBlob);
    if (!param.contrastReady && !CalcImageBlobParamOrigCombine(blob.get(), &param, 1))
        return -1;
    int strength = 70;
    return ApplyImageBlobParamOrig(&image, blob.get(), &param, 0, 0, scale, sharpenFactor, 0, 1,
                                   0.0f, 0, 0, 0, 0, 0, 100, &strength, localContrast, 0.4f,
                                   sharpen, sharpenAmount, 0, SKINTONEVERSION_0, 0.0f, 0,
                                   DCFMODE_STANDARD, 0, 2, BIASCURVE_NONE, 0.0f, nullptr, nullptr);
}

struct ParamRelease {
    PCIMAGEPARAM& param;
    ~ParamRelease() { std::unique_ptr<float[]> map(param.contrastMap); }
};

// The sharpening strength is factor x amount: 2 x 0.5 sharpens as 1 x 1, 0 x anything not at all.
TEST(OptionalPasses, SharpeningStrengthIsFactorTimesAmount)
{
    const Picture original = enginetest::photoLike(64, 48);
    const auto run = [&](float factor, int sharpen, float amount) {
        Picture picture = original;
        PCIMAGEPARAM param{};
        EXPECT_EQ(applyOptional(picture, param, factor, sharpen, amount, 0), 1);
        return picture.bytes;
    };
    EXPECT_EQ(run(2.0f, 1, 0.5f), run(1.0f, 1, 1.0f));
    EXPECT_EQ(run(0.0f, 1, 3.0f), run(1.0f, 0, 3.0f));
    EXPECT_EQ(run(1.0f, 1, 0.0f), run(1.0f, 0, 0.0f));
    EXPECT_NE(run(1.0f, 1, 1.0f), run(1.0f, 0, 1.0f));
}

// A picture whose longer side is below 5 pixels has a map of zeros: low -1, high -3, weight 0,
// so every pixel takes curve B alone (worked out here from the levels output and curve B).
TEST(OptionalPasses, MapWithoutDetailSelectsCurveB)
{
    Picture picture(4, 3);
    const Rgb colours[] = {{0, 0, 0},     {255, 255, 255}, {200, 100, 50}, {30, 60, 90},
                           {128, 128, 0}, {10, 20, 30},    {90, 180, 45},  {250, 5, 125},
                           {64, 64, 64},  {1, 2, 3},       {100, 0, 200},  {222, 111, 0}};
    for (int i = 0; i < 12; ++i)
        picture.set(i % 4, i / 4, colours[i]);
    // Strength 0 without local contrast: the levels output itself (identity levels here: black
    // level 0, white 255).
    Picture levels = picture;
    {
        PCIMAGEPARAM param{};
        ZovezarirIvoduImageTransfer image = levels.transfer();
        OptionalBlob blob(AllocImageBlob(&image), FreeImageBlob);
        ASSERT_EQ(CalcImageBlobParamOrigCombine(blob.get(), &param, 1), 1);
        int zero = 0;
        ASSERT_EQ(ApplyImageBlobParamOrig(&image, blob.get(), &param, 0, 0, 1.0f, 1.0f, 0, 1, 0.0f,
                                          0, 0, 0, 0, 0, 100, &zero, 0, 0.4f, 0, 0.0f, 0,
                                          SKINTONEVERSION_0, 0.0f, 0, DCFMODE_STANDARD, 0, 2,
                                          BIASCURVE_NONE, 0.0f, nullptr, nullptr),
                  1);
    }
    PCIMAGEPARAM param{};
    const ParamRelease release{param};
    ASSERT_EQ(applyOptional(picture, param, 1.0f, 0, 0.0f, 1), 1);
    EXPECT_EQ(param.contrastReady, 1);
    EXPECT_EQ(param.contrastLow, -1);
    EXPECT_EQ(param.contrastHigh, -3);
    ASSERT_NE(param.contrastMap, nullptr);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(param.contrastMap[i], 0.0f);

    std::array<float, 256> curveA{}, curveB{};
    s_vfsp_dual_cor5_univ_1a(curveA.data(), curveB.data(), 0, 1, 70, 0.4f, 256);
    ASSERT_NE(curveA, curveB);
    for (int i = 0; i < 12; ++i) {
        const Rgb o = levels.get(i % 4, i / 4);
        const int largest = std::max({o.r, o.g, o.b});
        float l = float(largest) * curveB[std::size_t(largest)];
        l = l > 0.0f ? std::min(l, 255.0f) : 0.0f;
        const auto hand = [&](int c) {
            if (largest == 0 || l == 0.0f)
                return 0;
            return std::clamp(int(float(c) * (l / float(largest))), 0, 255);
        };
        EXPECT_EQ(picture.get(i % 4, i / 4), (Rgb{hand(o.r), hand(o.g), hand(o.b)})) << i;
    }
}

// A record whose map is built is reused as it stands, even for another picture of the size.
TEST(OptionalPasses, KeptMapIsNotRebuilt)
{
    Picture first = texturedPicture(80, 60, 1);
    PCIMAGEPARAM param{};
    const ParamRelease release{param};
    ASSERT_EQ(applyOptional(first, param, 1.0f, 0, 0.0f, 1), 1);
    ASSERT_EQ(param.contrastReady, 1);
    EXPECT_LT(param.contrastLow, param.contrastHigh) << "a picture with detail";
    const float* map = param.contrastMap;
    const std::vector<float> kept(map, map + 80 * 60);
    const int low = param.contrastLow, high = param.contrastHigh;

    Picture second = texturedPicture(80, 60, 2), fresh = second;
    ASSERT_EQ(applyOptional(second, param, 1.0f, 0, 0.0f, 1), 1);
    EXPECT_EQ(param.contrastMap, map);
    EXPECT_EQ(std::vector<float>(map, map + 80 * 60), kept);
    EXPECT_EQ(param.contrastLow, low);
    EXPECT_EQ(param.contrastHigh, high);

    PCIMAGEPARAM own{};
    const ParamRelease releaseOwn{own};
    ASSERT_EQ(applyOptional(fresh, own, 1.0f, 0, 0.0f, 1), 1);
    EXPECT_NE(second.bytes, fresh.bytes) << "the second picture was toned by the first one's map";
}

// The local-contrast scale and offsets move the lookup: scale 1 reads each pixel's own value,
// another scale other values.
TEST(OptionalPasses, ContrastScaleMovesTheLookup)
{
    const Picture original = texturedPicture(90, 70, 3);
    Picture one = original, two = original;
    PCIMAGEPARAM a{}, b{};
    const ParamRelease releaseA{a}, releaseB{b};
    ASSERT_EQ(applyOptional(one, a, 1.0f, 0, 0.0f, 1, 1.0f), 1);
    ASSERT_EQ(applyOptional(two, b, 1.0f, 0, 0.0f, 1, 2.0f), 1);
    EXPECT_NE(one.bytes, two.bytes);
}

// Every pass on: interleaved, padded with a fourth byte, and planar channels give the same
// samples; a grey picture whose three channels are one plane (run on the calling thread in pass
// order) gives what the interleaved grey picture gives.
TEST(OptionalPasses, LayoutsAgreeWithEveryPassOn)
{
    const Picture photo = skinPicture(50, 40);
    Preset preset = optionalPreset(1, 1, 1);
    Picture interleaved = photo;
    ASSERT_EQ(correct(interleaved, preset), 0);
    const std::vector<unsigned char> expected = enginetest::samplesOf(interleaved);

    Picture padded(50, 40, 4, 5);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x)
            padded.set(x, y, const_cast<Picture&>(photo).get(x, y));
    preset = optionalPreset(1, 1, 1);
    ASSERT_EQ(correct(padded, preset), 0);
    EXPECT_EQ(enginetest::samplesOf(padded), expected);

    const std::size_t plane = 50 * 40;
    std::vector<unsigned char> planes(plane * 3);
    for (std::size_t i = 0; i < plane; ++i)
        for (std::size_t c = 0; c < 3; ++c)
            planes[c * plane + i] = photo.bytes[3 * i + c];
    ZovezarirIvoduImageTransfer planar{
        0, 50, 40, 50, 1, planes.data(), planes.data() + plane, planes.data() + 2 * plane};
    preset = optionalPreset(1, 1, 1);
    ASSERT_EQ(correct(planar, preset), 0);
    for (std::size_t i = 0; i < plane; ++i)
        for (std::size_t c = 0; c < 3; ++c)
            ASSERT_EQ(planes[c * plane + i], expected[3 * i + c]) << i;

    std::vector<unsigned char> grey(plane);
    Picture greyInterleaved(50, 40);
    for (std::size_t i = 0; i < plane; ++i) {
        grey[i] = photo.bytes[3 * i + 1];
        for (std::size_t c = 0; c < 3; ++c)
            greyInterleaved.bytes[3 * i + c] = grey[i];
    }
    // Without cast removal, which could give the three names of one sample different levels.
    ZovezarirIvoduImageTransfer shared{0, 50, 40, 50, 1, grey.data(), grey.data(), grey.data()};
    preset = optionalPreset(1, 1, 1);
    preset.tintRemoval = 0;
    ASSERT_EQ(correct(shared, preset), 0);
    preset = optionalPreset(1, 1, 1);
    preset.tintRemoval = 0;
    ASSERT_EQ(correct(greyInterleaved, preset), 0);
    for (std::size_t i = 0; i < plane; ++i)
        ASSERT_EQ(grey[i], greyInterleaved.bytes[3 * i]) << i;
}

} // namespace
