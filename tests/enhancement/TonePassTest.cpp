// The colour balance's tables and the region photos' tone pass: gamma, contrast, greyscale, colour
// balance and brightness on single pixels, and where the pass writes its destination bytes.
#include "enhancement/document/CDrawPhoto.h"
#include "enhancement/document/ColourBalance.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace enhancement;

namespace {

// Runs single pixels and a small bitmap through CDrawPhoto::processBitmap, and checks the global
// colour balance tables behind the colour shifts. InitSMH fills the zone tables, and UpdateCRMGYB
// then turns three sets of shifts into one lookup per channel, so it has to be called after
// InitSMH. The tables are shared by the whole program, so the tests that read them prepare them
// again and do not rely on what ran before.
struct Tone {
    // Zero is neutral for each setting, so a row names just what it changes. Designated
    // initialisers must follow the order of these members.
    int gamma = 0;
    int contrast = 0;
    int brightness = 0;
    int red = 0;
    int green = 0;
    int blue = 0;
    bool grey = false;
};

using Rgb = std::array<int, 3>;

struct ToneCase {
    const char* what;
    Tone tone;
    Rgb in;
    Rgb out;
};

// One pixel through the tone pass of a photo with the settings.
Rgb tonePass(const Tone& tone, const Rgb& in)
{
    CDrawPhoto photo;
    photo.m_nGamma = tone.gamma;
    photo.m_nContrast = tone.contrast;
    photo.m_nBrightness = tone.brightness;
    photo.m_nRed = tone.red;
    photo.m_nGreen = tone.green;
    photo.m_nBlue = tone.blue;
    photo.m_nGrayscale = tone.grey ? 1 : 0;
    // A source pixel takes four bytes even though three carry colour; the destination here is
    // given three.
    const std::uint8_t source[4] = {std::uint8_t(in[0]), std::uint8_t(in[1]), std::uint8_t(in[2]),
                                    0};
    std::uint8_t destination[3] = {};
    photo.processBitmap(destination, source, 1, 1, 0, 3);
    return {destination[0], destination[1], destination[2]};
}

class TonePassTest : public ::testing::TestWithParam<ToneCase> {
protected:
    // Runs once before the first row, so the rows with colour shifts find their zone tables
    // filled.
    static void SetUpTestSuite() { InitSMH(); }
};

TEST_P(TonePassTest, OnePixel)
{
    const ToneCase& row = GetParam();
    EXPECT_EQ(tonePass(row.tone, row.in), row.out) << row.what;
}

// Contrast turns about 127.5 and cuts off the fraction: (100 - 127.5) * 4 + 127.5 = 17.5 gives 17.
// Gamma 10 rounds instead: 255 * sqrt(64 / 255) = 127.7 gives 128. A colour shift is weighted by
// the midtone curve: 127 + 36 * 0.667 = 151.01 gives 151. Grey is averaged before the colour is
// applied, so (100 + 127 + 154) / 3 = 127 becomes 193 in red. Brightness added before the contrast
// would be flattened to 127 and not give 147.
INSTANTIATE_TEST_SUITE_P(
    Settings, TonePassTest,
    ::testing::Values(
        ToneCase{"neutral", {}, {12, 128, 250}, {12, 128, 250}},
        ToneCase{"gamma -10 turns all below 255 black", {.gamma = -10}, {0, 254, 255}, {0, 0, 255}},
        ToneCase{"gamma -10 in the middle", {.gamma = -10}, {1, 128, 200}, {0, 0, 0}},
        ToneCase{"gamma 10 is a square root", {.gamma = 10}, {64, 128, 255}, {128, 181, 255}},
        ToneCase{"contrast -100 is flat grey", {.contrast = -100}, {0, 200, 255}, {127, 127, 127}},
        ToneCase{
            "contrast 100 spreads four times", {.contrast = 100}, {100, 127, 160}, {17, 125, 255}},
        ToneCase{"brightness +100 clamps", {.brightness = 100}, {200, 100, 0}, {255, 200, 100}},
        ToneCase{"brightness -100 clamps", {.brightness = -100}, {50, 150, 255}, {0, 50, 155}},
        ToneCase{"red +100 on the midtones", {.red = 100}, {127, 127, 127}, {193, 127, 127}},
        ToneCase{"red +100 at the ends", {.red = 100}, {0, 254, 255}, {0, 254, 255}},
        ToneCase{"red -100", {.red = -100}, {127, 255, 0}, {60, 255, 0}},
        ToneCase{"ready tone +36 in blue", {.blue = 36}, {127, 127, 127}, {127, 127, 151}},
        ToneCase{"ready tone -36 in green", {.green = -36}, {127, 127, 127}, {127, 102, 127}},
        ToneCase{"greyscale averages", {.grey = true}, {30, 90, 151}, {90, 90, 90}},
        ToneCase{"greyscale with a colour is a toned grey",
                 {.red = 100, .grey = true},
                 {100, 127, 154},
                 {193, 127, 127}},
        ToneCase{"brightness comes last",
                 {.contrast = -100, .brightness = 20},
                 {0, 0, 0},
                 {147, 147, 147}}));

TEST(ColourBalanceTest, TheMidtoneCurveDividesBy127AndTheZonesMirror)
{
    InitSMH();
    // The curve is zero at 0 and 254 and peaks at 127, so it is centred half a step low and dips
    // just below zero at 255.
    EXPECT_DOUBLE_EQ(midtones_add[0], 0);
    EXPECT_DOUBLE_EQ(midtones_add[254], 0);
    EXPECT_LT(midtones_add[255], 0);
    EXPECT_DOUBLE_EQ(midtones_add[127], 0.667);
    for (std::size_t i = 0; i < 256; ++i) {
        // This one is compared with a tolerance because it involves a subtraction; the other
        // tables must match value for value.
        EXPECT_NEAR(shadows_add[i], 1.075 - highlights_add[255 - i], 1e-12) << i;
        EXPECT_DOUBLE_EQ(shadows_sub[255 - i], highlights_add[i]) << i;
        EXPECT_DOUBLE_EQ(highlights_sub[i], shadows_add[i]) << i;
        EXPECT_DOUBLE_EQ(midtones_sub[i], midtones_add[i]) << i;
    }
}

TEST(ColourBalanceTest, ChannelLookupsOfTheMidtoneShifts)
{
    InitSMH();
    // Each array holds one shift per tone range: index 0 is the shadows, as used below, and index
    // 1 the midtones. The three arrays go to red, green and blue in that order.
    const std::int32_t red[3] = {0, 100, 0};
    const std::int32_t magenta[3] = {0, -100, 0};
    const std::int32_t none[3] = {0, 0, 0};
    UpdateCRMGYB(red, magenta, none);
    EXPECT_EQ(cyan_red[1], 100);
    EXPECT_EQ(r_lookup[0], 0);
    EXPECT_EQ(r_lookup[127], 193);
    EXPECT_EQ(r_lookup[254], 254);
    EXPECT_EQ(r_lookup[255], 253) << "the midtone curve is negative at 255";
    EXPECT_EQ(g_lookup[127], 60);
    // The negative curve turns a shift of -100 into a small rise at 255, and the result is held at
    // 255.
    EXPECT_EQ(g_lookup[255], 255);
    for (std::size_t i = 0; i < 256; ++i)
        EXPECT_EQ(b_lookup[i], int(i));
    // A shadows shift uses the shadow tables and clamps the result.
    const std::int32_t shadows[3] = {100, 0, 0};
    UpdateCRMGYB(shadows, none, none);
    EXPECT_GT(r_lookup[10], 10);
    EXPECT_LE(r_lookup[255], 255);
}

TEST(TonePassLayoutTest, FourBytePixelsKeepTheirFourthByteAndRowsSkipTheirGap)
{
    CDrawPhoto photo;
    // Adding 1 makes each colour byte written differ from its source, so a byte copied without the
    // tone pass would show.
    photo.m_nBrightness = 1;
    // Two rows of two pixels; the source's fourth byte is never read.
    const std::uint8_t source[16] = {1, 2, 3, 99, 4, 5, 6, 99, 7, 8, 9, 99, 10, 11, 12, 99};
    // Each row takes 2 * 4 + 3 = 11 bytes, 22 in all. The 0xEE filling marks the bytes that the
    // pass must leave alone: the fourth of each pixel and the gap of three after each row, the
    // last one included.
    std::vector<std::uint8_t> destination(2 * (2 * 4 + 3), 0xEE);
    // The gap of 3 applies to the destination alone: the second source row starts right behind the
    // first, with the 7 at index 8.
    photo.processBitmap(destination.data(), source, 2, 2, 3, 4);
    const std::vector<std::uint8_t> expected{2, 3, 4,  0xEE, 5,  6,  7,  0xEE, 0xEE, 0xEE, 0xEE,
                                             8, 9, 10, 0xEE, 11, 12, 13, 0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(destination, expected);
}

} // namespace
