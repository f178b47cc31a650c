// Skin tone: the examples worked out in golden/optional_passes.py, the pixels it must leave alone,
// its weight tables, and the 16-bit member's wider range.
#include "EngineFixtures.h"

#include "editor/engine/SkinTone.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using enginetest::Picture;
using enginetest::Rgb;

// Runs the 8-bit pass on one row of two identical pixels and returns the first. The second pixel
// must come out the same, which fails if the step from pixel to pixel is wrong, and the fourth
// byte must still hold 0xA5 afterwards.
Rgb skinOf(Rgb pixel, float level)
{
    Picture picture(2, 1, 4);
    picture.set(0, 0, pixel);
    picture.set(1, 0, pixel);
    unsigned char* p = picture.at(0, 0);
    // The three pointers start inside the same interleaved pixel. After them come the rows, the
    // pixels per row, the step between pixels and the step between rows.
    sdf_modi_skin_ia8(p, p + 1, p + 2, 1, 2, 4, picture.bytesPerRow, level);
    EXPECT_EQ(picture.get(1, 0), picture.get(0, 0));
    EXPECT_EQ(picture.at(0, 0)[3], 0xA5) << "the fourth byte is never written";
    return picture.get(0, 0);
}

TEST(SkinTone, PulledPixels)
{
    // Red is the same before and after in each case, since the pass moves green and blue. Halving
    // the level on the first pixel cuts the green shift from 11 to 5 and the blue shift from 10 to
    // 5.
    const struct {
        Rgb in;
        float level;
        Rgb out;
    } cases[] = {
        {{200, 120, 90}, 1.0f, {200, 131, 100}},
        {{200, 120, 90}, 0.5f, {200, 125, 95}},
        {{255, 160, 120}, 1.0f, {255, 172, 131}},
        {{180, 100, 110}, 1.0f, {180, 103, 109}}, // blue a little above green
        {{150, 100, 60}, 2.0f, {150, 102, 65}},   // red strength below 1
    };
    for (const auto& c : cases)
        EXPECT_EQ(skinOf(c.in, c.level), c.out)
            << c.in.r << "," << c.in.g << "," << c.in.b << " at " << c.level;
}

TEST(SkinTone, PixelsLeftAlone)
{
    // The ratio rows sit on a limit and then beyond it: with red 200, green 70 is exactly 0.35 and
    // green 170 exactly 0.85. For blue, a fifth of 200 - 120 is 16, so 136 is the first value left
    // alone and 135 still moves.
    const struct {
        const char* why;
        Rgb pixel;
        float level;
    } cases[] = {
        {"level 0", {200, 120, 90}, 0.0f},
        {"red 128", {128, 80, 60}, 1.0f},
        {"red 100", {100, 60, 45}, 1.0f},
        {"green over red 0.35", {200, 70, 60}, 1.0f},
        {"green over red below 0.35", {200, 60, 50}, 1.0f},
        {"green over red 0.85", {200, 170, 120}, 1.0f},
        {"green over red above 0.85", {200, 190, 100}, 1.0f},
        {"blue above green by a fifth of red - green", {200, 120, 136}, 1.0f},
        {"blue above green by more", {200, 120, 160}, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(skinOf(c.pixel, c.level), c.pixel) << c.why;
    // Just inside the blue limit it moves.
    EXPECT_NE(skinOf({200, 120, 135}, 1.0f), (Rgb{200, 120, 135}));
}

TEST(SkinTone, WeightTables)
{
    std::vector<float> red(256);
    // The table is indexed by the red value itself. It is 0 below the first bound and 1 from the
    // second.
    s_make_strn_wght_1a(128, 191, red.data(), 256);
    for (int k = 0; k < 128; ++k)
        EXPECT_EQ(red[std::size_t(k)], 0.0f) << k;
    // The ramp already starts at its lower bound, so entry 128 is tiny but not 0.
    EXPECT_NEAR(red[128], 0.0006f, 0.00005f);
    for (int k = 129; k < 191; ++k)
        EXPECT_GT(red[std::size_t(k)], red[std::size_t(k - 1)]) << k;
    for (int k = 191; k < 256; ++k)
        EXPECT_EQ(red[std::size_t(k)], 1.0f) << k;

    // These tables are indexed in hundredths of a ratio, hence 101 entries: 0.35 is entry 35.
    float blue[101], green[101];
    s_make_gbra_wght_1a(-0.2f, blue);
    EXPECT_EQ(blue[0], 1.0f);
    EXPECT_LT(blue[100], 1e-12f);
    EXPECT_NEAR(blue[50], 0.5f, 1e-6f);
    // This table is a valley: 0 at entry 60, rising to 1 at entries 35 and 85, 25 steps away on
    // either side.
    s_make_grra_wght_1a(0.35f, 0.6f, 0.85f, green);
    for (int k = 0; k < 35; ++k)
        EXPECT_EQ(green[k], 1.0f) << k;
    EXPECT_NEAR(green[35], 1.0f, 1e-6f);
    EXPECT_EQ(green[60], 0.0f);
    EXPECT_NEAR(green[85], 1.0f, 1e-6f);
    for (int k = 86; k <= 100; ++k)
        EXPECT_EQ(green[k], 1.0f) << k;
    for (int j = 1; j <= 25; ++j)
        EXPECT_EQ(green[60 - j], green[60 + j]) << j;

    // The 16-bit ramp: 0 up to 32767, 1 from 49151.
    std::vector<float> red16(65536);
    s_make_strn_wght_1a(32768, 49151, red16.data(), 65536);
    EXPECT_EQ(red16[32767], 0.0f);
    EXPECT_GT(red16[32768], 0.0f);
    EXPECT_LT(red16[32768], 1e-8f);
    EXPECT_EQ(red16[49151], 1.0f);
    EXPECT_EQ(red16[65535], 1.0f);
}

// The 16-bit pass: red up to 32768 is left alone, and a strong level may write 65535, above the
// 65280 the other 16-bit passes stop at.
TEST(SkinTone, SixteenBitRange)
{
    // Green is about 0.6 of red in all three rows, well inside the ratio limits, so the first
    // pixel stays put because of its red and the second because of level 0. In the third, both
    // channels must stop at 65535 instead of wrapping round.
    const struct {
        std::uint16_t in[3];
        float level;
        std::uint16_t out[3];
    } cases[] = {
        {{32768, 19660, 15000}, 1.0f, {32768, 19660, 15000}},
        {{65535, 39321, 30000}, 0.0f, {65535, 39321, 30000}},
        {{65535, 39321, 30000}, 100.0f, {65535, 65535, 65535}},
    };
    for (const auto& c : cases) {
        std::uint16_t px[4] = {c.in[0], c.in[1], c.in[2], 7};
        // Both steps count 16-bit samples, not bytes: 4 to the next pixel and 4 to the next row.
        // The 7 in the fourth sample shows a stray write.
        sdf_modi_skin_ia16(px, px + 1, px + 2, 1, 1, 4, 4, c.level);
        EXPECT_EQ(px[0], c.out[0]);
        EXPECT_EQ(px[1], c.out[1]);
        EXPECT_EQ(px[2], c.out[2]);
        EXPECT_EQ(px[3], 7);
    }
    // A skin-like pixel at full red strength moves towards 0.77 and 0.6 of red.
    std::uint16_t px[3] = {60000, 36000, 28000};
    sdf_modi_skin_ia16(px, px + 1, px + 2, 1, 1, 3, 3, 1.0f);
    // The upper bounds are the targets, 0.77 * 60000 = 46200 and 0.6 * 60000 = 36000, so each
    // channel must move without reaching its target.
    EXPECT_GT(px[1], 36000);
    EXPECT_LT(px[1], 46200);
    EXPECT_GT(px[2], 28000);
    EXPECT_LT(px[2], 36000);
    // Nothing for an empty picture.
    EXPECT_EQ(sdf_modi_skin_ia16(px, px + 1, px + 2, 0, 5, 3, 15, 1.0f), 1);
    // With null pointers, the negative width has to end the call before any sample is read.
    EXPECT_EQ(sdf_modi_skin_ia8(nullptr, nullptr, nullptr, 3, -1, 3, 9, 1.0f), 1);
}

} // namespace
