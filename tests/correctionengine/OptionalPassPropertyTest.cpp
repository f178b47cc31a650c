// Properties of the optional passes, meant for the sanitizer build (every table index and every
// conversion checked): every 24-bit colour once through the skin pass (8-bit, and 16-bit with the
// samples widened) and through the channel sharpener, random 16-bit pictures holding the
// 16-bit limits through the 16-bit members, and random pictures through the entry with the
// optional passes on.
#include "EngineFixtures.h"

#include "editor/engine/Sharpening.h"
#include "editor/engine/SkinTone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using enginetest::allColours;
using enginetest::Picture;
using enginetest::Preset;

// Red never changes; pixels with red up to 128 do not change at all; some do.
TEST(OptionalPassProperties, EveryColourThroughTheSkinPass)
{
    for (const float level : {1.0f, 3.0f}) {
        SCOPED_TRACE(level);
        Picture picture = allColours();
        unsigned char* p = picture.at(0, 0);
        sdf_modi_skin_ia8(p, p + 1, p + 2, 4096, 4096, 3, picture.bytesPerRow, level);
        const std::vector<unsigned char>& before = allColours().bytes;
        std::int64_t moved = 0;
        for (std::size_t i = 0; i < before.size(); i += 3) {
            ASSERT_EQ(picture.bytes[i], before[i]) << i / 3;
            if (before[i] <= 128) {
                ASSERT_EQ(picture.bytes[i + 1], before[i + 1]) << i / 3;
                ASSERT_EQ(picture.bytes[i + 2], before[i + 2]) << i / 3;
            }
            moved += picture.bytes[i + 1] != before[i + 1] || picture.bytes[i + 2] != before[i + 2];
        }
        EXPECT_GT(moved, 100000);
    }
}

// The same colours widened to 16 bits (x 257): the 16-bit pass keeps its two small tables in
// separate arrays, so an index beyond either would be reported.
TEST(OptionalPassProperties, EveryColourWidenedThroughThe16BitSkinPass)
{
    const std::vector<unsigned char>& colours = allColours().bytes;
    std::vector<std::uint16_t> samples(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i)
        samples[i] = std::uint16_t(colours[i] * 257);
    sdf_modi_skin_ia16(samples.data(), samples.data() + 1, samples.data() + 2, 4096, 4096, 3,
                       3 * 4096, 2.0f);
    for (std::size_t i = 0; i < colours.size(); i += 3) {
        ASSERT_EQ(samples[i], colours[i] * 257) << i / 3;
        if (colours[i] * 257 <= 32768) {
            ASSERT_EQ(samples[i + 1], colours[i + 1] * 257) << i / 3;
        }
    }
}

TEST(OptionalPassProperties, EveryColourThroughTheChannelSharpener)
{
    Picture picture = allColours();
    unsigned char* p = picture.at(0, 0);
    Sharpen8(p, p + 1, p + 2, 4096, 4096, 3, picture.bytesPerRow, 1.0f);
    EXPECT_EQ(picture.get(0, 0), (enginetest::Rgb{0, 0, 0}));
    EXPECT_NE(picture.bytes, allColours().bytes);
}

struct Random16 {
    std::mt19937 rng;
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
    float within(float low, float high)
    {
        return std::uniform_real_distribution<float>(low, high)(rng);
    }
    std::uint16_t sample()
    {
        static constexpr std::uint16_t kLimits[] = {0, 32768, 49151, 65280, 65535};
        return coin() ? kLimits[between(0, 4)] : std::uint16_t(between(0, 65535));
    }
    bool coin() { return between(0, 1) == 1; }
};

// Random pictures of the 16-bit limits and noise, with a fourth sample per pixel the members
// must not touch: the sharpeners stay at or below 65280, the skin pass leaves red alone.
TEST(OptionalPassProperties, Random16BitPicturesThroughThe16BitMembers)
{
    Random16 r{std::mt19937(4242)};
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const int w = r.between(1, 40), h = r.between(1, 40);
        std::vector<std::uint16_t> pixels(std::size_t(w * h * 4));
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = (i % 4 == 3) ? std::uint16_t(0xBEEF) : r.sample();
        const std::vector<std::uint16_t> before = pixels;
        const float x = r.within(-1.0f, 4.0f);

        std::vector<std::uint16_t> sharpened = pixels;
        Sharpen16(sharpened.data(), sharpened.data() + 1, sharpened.data() + 2, w, h, 4, 4 * w, x);
        std::vector<float> plane(std::size_t(w * h));
        for (std::size_t i = 0; i < plane.size(); ++i)
            plane[i] = float(pixels[4 * i + std::size_t(r.between(0, 2))]);
        Sharpen16S(plane.data(), w, h, x);
        for (std::size_t i = 0; i < plane.size(); ++i) {
            ASSERT_LE(sharpened[4 * i], 65280);
            ASSERT_LE(sharpened[4 * i + 1], 65280);
            ASSERT_LE(sharpened[4 * i + 2], 65280);
            ASSERT_EQ(sharpened[4 * i + 3], 0xBEEF);
            ASSERT_GE(plane[i], 0.0f);
            ASSERT_LE(plane[i], 65280.0f);
        }

        std::vector<std::uint16_t> skin = pixels;
        sdf_modi_skin_ia16(skin.data(), skin.data() + 1, skin.data() + 2, h, w, 4, 4 * w,
                           r.within(0.0f, 3.0f));
        for (std::size_t i = 0; i < plane.size(); ++i) {
            ASSERT_EQ(skin[4 * i], before[4 * i]);
            ASSERT_EQ(skin[4 * i + 3], 0xBEEF);
        }
    }
}

// Random pictures through the entry with any mix of the optional passes: corrected, and nothing
// but the red, green and blue samples written.
TEST(OptionalPassProperties, RandomPicturesWithTheOptionalPasses)
{
    std::mt19937 rng(99);
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const int w = between(2, 48), h = between(2, 48), pixelBytes = between(3, 4);
        Picture picture(w, h, pixelBytes, between(0, 5));
        const int kind = between(0, 2);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int v = kind == 0 ? between(0, 255)
                                        : (kind == 1 ? 120 : (x * 37 + y * 11) % 256);
                picture.set(x, y,
                            {v, kind == 0 ? between(0, 255) : v * 7 / 10,
                             kind == 0 ? between(0, 255) : v / 2});
            }
        const std::vector<unsigned char> before = picture.bytes;
        Preset p;
        p.tintRemoval = between(0, 1);
        p.tintType = between(0, 3);
        p.tintStrength = float(between(0, 10)) / 10.0f;
        p.blackPoint = between(0, 1);
        p.percentile = between(0, 49);
        p.strength = between(-50, 250);
        p.contrastMode = between(0, 1);
        p.contrastLevel = between(-100, 200);
        p.autoStrength = between(0, 1);
        p.aggressiveness = between(0, 2);
        p.localContrast = between(0, 1);
        p.sharpen = between(0, 1);
        p.sharpenAmount = float(between(-20, 60)) / 10.0f;
        p.skinTone = between(0, 1);
        p.skinToneStrength = float(between(0, 40)) / 10.0f;
        ASSERT_EQ(enginetest::correct(picture, p), 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                for (int b = 3; b < pixelBytes; ++b)
                    ASSERT_EQ(*(picture.at(x, y) + b),
                              before[std::size_t(y) * picture.bytesPerRow
                                     + std::size_t(x * pixelBytes + b)]);
            for (int b = w * pixelBytes; b < picture.bytesPerRow; ++b)
                ASSERT_EQ(picture.bytes[std::size_t(y) * picture.bytesPerRow + std::size_t(b)],
                          before[std::size_t(y) * picture.bytesPerRow + std::size_t(b)]);
        }
    }
}

} // namespace
