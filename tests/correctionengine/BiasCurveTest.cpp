// The bias curves: the builders' fixed tables, Interpolate, and the three bias steps on small
// pictures (numbers from golden/bias_curves.py), including the 16-bit limits.
#include "EngineFixtures.h"
#include "editor/engine/BiasCurves.h"
#include "editor/engine/BiasTables.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

using namespace enginetest;
namespace tables = correctionengine::biastables;

namespace {

// Holds one row of tightly packed pixels, so height is 1, the pixel step is 3 and the row distance
// is 3 times the width. Both bias calls write into bytes in place: a test that makes several calls
// on one object feeds the later call with the earlier one's output.
struct Pixels8 {
    std::vector<unsigned char> bytes; // red, green, blue per pixel
    explicit Pixels8(const std::vector<Rgb>& colours)
    {
        for (const Rgb& c : colours)
            bytes.insert(bytes.end(),
                         {static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g),
                          static_cast<unsigned char>(c.b)});
    }
    int width() const { return int(bytes.size() / 3); }
    Rgb at(int x) const { return {bytes[3 * x], bytes[3 * x + 1], bytes[3 * x + 2]}; }
    int bias(int curve, float strength)
    {
        return Bias8(bytes.data(), bytes.data() + 1, bytes.data() + 2, width(), 1, 3, 3 * width(),
                     BIASCURVE(curve), strength);
    }
    // The luminance goes over as a bare pointer without its length, so the vector has to hold at
    // least one float per pixel.
    int biasS(const std::vector<float>& luminance, int curve, float strength)
    {
        return Bias8S(bytes.data(), bytes.data() + 1, bytes.data() + 2, luminance.data(), width(),
                      1, 3, 3 * width(), BIASCURVE(curve), strength);
    }
};

// The fixed seed makes failures repeatable. About one sample in four is drawn from the limits,
// because purely random values would seldom hit 0, 65280 (255 x 256) or 65535.
std::vector<unsigned short> random16(int pixels, unsigned seed)
{
    std::mt19937 random(seed);
    const unsigned short limits[] = {0, 255, 65280, 65535};
    std::vector<unsigned short> samples(std::size_t(pixels) * 3);
    for (auto& s : samples)
        s = random() % 4 == 0 ? limits[random() % 4] : static_cast<unsigned short>(random());
    return samples;
}

} // namespace

TEST(BiasCurves, CurvesOutsideOneToEightChangeNothing)
{
    // 0 and 9 sit directly beside the valid range, and -1 and 1000 lie well outside it. Such a
    // curve still returns 1, so the return value does not tell a caller whether pixels changed.
    for (const int curve : {0, 9, -1, 1000}) {
        Pixels8 p({{50, 100, 200}, {255, 0, 128}, {250, 240, 230}});
        const auto before = p.bytes;
        EXPECT_EQ(p.bias(curve, 1.0f), 1);
        EXPECT_EQ(p.biasS({10.0f, 200.0f, 0.0f}, curve, 1.0f), 1);
        EXPECT_EQ(p.bytes, before) << curve;
        // 16 pixels give 48 samples, laid out as 4 rows of 4 pixels. The distances passed to
        // Bias16 count samples, not bytes: 3 to the next pixel and 12 to the next row.
        std::vector<unsigned short> wide = random16(16, 3);
        const auto wideBefore = wide;
        EXPECT_EQ(Bias16(wide.data(), wide.data() + 1, wide.data() + 2, 4, 4, 3, 12,
                         BIASCURVE(curve), 1.0f),
                  1);
        EXPECT_EQ(wide, wideBefore) << curve;
    }
}

TEST(BiasCurves, BlackStaysBlackForEveryCurveAndLuminance)
{
    for (int curve = 0; curve <= 8; ++curve)
        for (const float strength : {0.0f, 1.0f, 4.0f})
            for (const float luminance : {0.0f, 1.0f, 128.0f, 255.0f}) {
                // Black has a largest channel of 0, so a rescale by ratio would have nothing to
                // divide by. The result must stay black even when the luminance handed over is
                // 255.
                Pixels8 p({{0, 0, 0}, {0, 0, 0}});
                p.biasS({luminance, luminance}, curve, strength);
                p.bias(curve, strength);
                EXPECT_EQ(p.at(0), (Rgb{0, 0, 0})) << curve << " " << luminance;
                unsigned short black[3] = {0, 0, 0};
                Bias16(black, black + 1, black + 2, 1, 1, 3, 3, BIASCURVE(curve), strength);
                // The OR is zero only if all three samples are zero, so one check covers the
                // pixel.
                EXPECT_EQ(black[0] | black[1] | black[2], 0) << curve;
            }
}

TEST(BiasCurves, StrengthZeroOnlyRescalesByLuminance)
{
    for (const int curve : {1, 2, 3}) {
        Pixels8 scaled({{50, 100, 200}});
        // A luminance of 100 halves 50, 100, 200 to 25, 50, 100, which fits a factor of 100 over
        // the largest channel, 200. The variant without luminance has no such factor and keeps the
        // pixel.
        scaled.biasS({100.0f}, curve, 0.0f);
        EXPECT_EQ(scaled.at(0), (Rgb{25, 50, 100})) << curve;
        Pixels8 kept({{50, 100, 200}});
        kept.bias(curve, 0.0f);
        EXPECT_EQ(kept.at(0), (Rgb{50, 100, 200})) << curve;
    }
}

TEST(BiasCurves, RedWeight)
{
    // 0.99999994 is the largest float below 1, so equal arguments give just under full weight. The
    // values fit a ramp over the ratio that starts at 0.8: 90/100 gives (0.9 - 0.8) / 0.2 = 0.5,
    // and 79/100 is already 0. The pair 0, 0 has no ratio and must behave like any equal pair.
    EXPECT_EQ(correctionengine::detail::biasRedWeight(128, 128), 0.99999994f);
    EXPECT_EQ(correctionengine::detail::biasRedWeight(0, 0), 0.99999994f);
    EXPECT_EQ(correctionengine::detail::biasRedWeight(79, 100), 0.0f);
    EXPECT_NEAR(correctionengine::detail::biasRedWeight(90, 100), 0.5f, 1e-6f);
}

TEST(BiasCurves, GoldenPixels)
{
    struct Case {
        int curve;
        Rgb in, out;
    };
    // The curve 1 rows show two kinds of change. 200, 100, 50 gains 29 on each channel, which
    // keeps the channel differences, while the dark 40, 30, 20 shrinks by a common factor near
    // 0.425 to 17, 13, 8.
    const Case cases[] = {
        {1, {200, 100, 50}, {229, 129, 79}},   {1, {128, 128, 128}, {128, 128, 128}},
        {1, {230, 200, 190}, {250, 220, 210}}, {1, {40, 30, 20}, {17, 13, 8}},
        {5, {220, 180, 160}, {229, 195, 177}}, {5, {100, 150, 200}, {104, 156, 208}},
        {5, {128, 128, 128}, {126, 126, 126}},
    };
    for (const Case& c : cases) {
        Pixels8 p({c.in});
        p.bias(c.curve, 1.0f);
        EXPECT_EQ(p.at(0), c.out) << c.curve << " " << c.in.r << "," << c.in.g << "," << c.in.b;
    }
}

TEST(BiasCurves, InterpolateReadsEntriesAndTheLastOneAtTheTop)
{
    std::array<float, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[std::size_t(i)] = float(i * i) * 0.01f;
    // Positions count in 1/256 of a table step, so 256 * i lands exactly on entry i and must
    // return it without rounding error.
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(Interpolate(table.data(), 256 * i), table[std::size_t(i)]) << i;
    // 65280 is 256 x 255, the last entry. Positions above it have no right-hand neighbour, so
    // blending there would read past the table; the last entry is returned instead.
    for (int p = 65280; p <= 65535; ++p)
        ASSERT_EQ(Interpolate(table.data(), p), table[255]) << p;
    // Position 2688 lies halfway between entry 10 (1.00) and entry 11 (1.21), giving about 1.105.
    // The comparison is exact, so a reordering of the arithmetic in Interpolate can fail here
    // through rounding alone.
    EXPECT_EQ(Interpolate(table.data(), 256 * 10 + 128),
              table[10] + (table[11] - table[10]) * 128.0f * (1.0f / 256.0f));
}

TEST(BiasCurves, ThirdBuilderMatchesTheFirstInItsMiddle)
{
    for (const float strength : {0.0f, 0.5f, 1.0f, 2.5f}) {
        std::array<float, 256> first{}, third{};
        s_Y3V1_univ_1a(first.data(), 256, strength);
        s_Y3V3_univ_1a(third.data(), 256, strength);
        // The two builders are compared only from 49 to 206, a range symmetric in 0 to 255, and
        // there they must agree bit for bit.
        for (int i = 49; i <= 206; ++i)
            ASSERT_EQ(first[std::size_t(i)], third[std::size_t(i)]) << i << " " << strength;
        EXPECT_EQ(first[0], 1.0f);
        EXPECT_EQ(third[0], 1.0f);
    }
    // A count of 0 still writes the first entry, turning 7 into 1, so the buffer needs room for
    // one float even then.
    float only = 7.0f;
    s_Y3V1_univ_1a(&only, 0, 1.0f);
    EXPECT_EQ(only, 1.0f);
}

TEST(BiasCurves, FixedTablesHoldTheirListedRows)
{
    struct Row {
        const std::array<float, 256>* table;
        int level;
        float value;
    };
    const Row rows[] = {
        {&tables::kRollOff, 0, 0.2f},
        {&tables::kRollOff, 115, 0.2f},
        {&tables::kRollOff, 116, 0.1999837f},
        {&tables::kRollOff, 139, 0.1909641f},
        {&tables::kRollOff, 140, 0.1901961f},
        {&tables::kRollOff, 255, 0.1f},
        {&tables::kStretchMid, 0, 0.0f},
        {&tables::kStretchMid, 24, -0.0449619f},
        {&tables::kStretchMid, 255, 0.0f},
        {&tables::kStretchMid, 231, 0.0449619f},
        {&tables::kStretch51, 4, -0.0003922f},
        {&tables::kStretch51, 15, -0.0093791f},
        {&tables::kStretch51, 231, 0.0469281f},
        {&tables::kStretch51, 254, 0.0038780f},
        {&tables::kShadowDip, 1, -0.0038671f},
        {&tables::kShadowDip, 6, -0.0199346f},
        {&tables::kShadowDip, 12, -0.0320261f},
        {&tables::kShadowDip, 19, -0.0375817f},
        {&tables::kShadowDip, 27, -0.0313725f},
        {&tables::kShadowDip, 39, -0.0156863f},
        {&tables::kShadowDip, 48, -0.0058824f},
        {&tables::kShadowDip, 56, 0.0000871f},
        {&tables::kShadowDip, 62, 0.0028322f},
        {&tables::kShadowDip, 231, 0.0469281f},
        {&tables::kDipAndHump, 0, 0.0f},
        {&tables::kDipAndHump, 1, -0.0019591f},
        {&tables::kDipAndHump, 10, -0.0195803f},
        {&tables::kDipAndHump, 25, -0.0482230f},
        {&tables::kDipAndHump, 77, -0.0482230f},
        {&tables::kDipAndHump, 40, -0.0709701f},
        {&tables::kDipAndHump, 62, -0.0709701f},
        {&tables::kDipAndHump, 51, -0.0771015f},
        {&tables::kDipAndHump, 90, -0.0234826f},
        {&tables::kDipAndHump, 102, 0.0000006f},
        {&tables::kDipAndHump, 103, 0.0019608f},
        {&tables::kDipAndHump, 120, 0.0351961f},
        {&tables::kDipAndHump, 135, 0.0632269f},
        {&tables::kDipAndHump, 150, 0.0852057f},
        {&tables::kDipAndHump, 168, 0.0951117f},
        {&tables::kDipAndHump, 185, 0.0872591f},
        {&tables::kDipAndHump, 200, 0.0713173f},
        {&tables::kDipAndHump, 215, 0.0522582f},
        {&tables::kDipAndHump, 231, 0.0313723f},
        {&tables::kDipAndHump, 255, 0.0f},
    };
    for (const Row& r : rows)
        EXPECT_FLOAT_EQ((*r.table)[std::size_t(r.level)], r.value) << r.level;
    for (int i = 0; i < 256; ++i) {
        // The table is antisymmetric about 127.5: entry 24 is -0.0449619 and entry 231 is
        // +0.0449619.
        EXPECT_FLOAT_EQ(tables::kStretchMid[std::size_t(255 - i)],
                        -tables::kStretchMid[std::size_t(i)]);
        if (i >= 25 && i <= 230) {
            EXPECT_FLOAT_EQ(tables::kStretchMid[std::size_t(i)], float((i - 127.5) / 2295));
        }
        if (i >= 16 && i <= 230) {
            // A straight line that crosses zero at 51; entry 230, for example, is 179 / 3825,
            // about 0.0468.
            EXPECT_FLOAT_EQ(tables::kStretch51[std::size_t(i)], float((i - 51) / 3825.0));
        }
        if (i >= 63) {
            EXPECT_EQ(tables::kShadowDip[std::size_t(i)], tables::kStretch51[std::size_t(i)]);
        }
        if (i >= 27 && i <= 39) {
            // From 27 the dip climbs by 1/765 per level, so 12 levels later it reaches the listed
            // -0.0156863. The start value is itself rounded to seven decimals, hence the absolute
            // tolerance.
            EXPECT_NEAR(tables::kShadowDip[std::size_t(i)], -0.0313725 + (i - 27) / 765.0, 1e-6);
        }
        if (i >= 232) {
            // The line starts at 232 because the listed entry 231, 0.0313723, differs slightly
            // from 24 / 765, about 0.0313725.
            EXPECT_FLOAT_EQ(tables::kDipAndHump[std::size_t(i)], float((255 - i) / 765.0));
        }
        if (i >= 1 && i <= 50) {
            // The dip mirrors about 51, so entries 25 and 77 are equal. The loop ends at 50
            // because the next pair would be entry 102, listed as 0.0000006, against entry 0,
            // which is 0.
            EXPECT_EQ(tables::kDipAndHump[std::size_t(51 + i)],
                      tables::kDipAndHump[std::size_t(51 - i)]);
        }
    }
}

// The filled-in stretches run monotonically between their listed rows, so the extremes stay
// where they are listed.
TEST(BiasCurves, FilledEntriesKeepTheExtremes)
{
    // The end points decide the direction, and equal neighbours are allowed. If both ends are
    // equal, the stretch counts as rising and passes only when it is flat.
    const auto monotone = [](const std::array<float, 256>& t, int from, int to) {
        const bool rising = t[std::size_t(to)] >= t[std::size_t(from)];
        for (int i = from; i < to; ++i)
            if (rising ? t[std::size_t(i + 1)] < t[std::size_t(i)]
                       : t[std::size_t(i + 1)] > t[std::size_t(i)])
                return false;
        return true;
    };
    EXPECT_TRUE(monotone(tables::kShadowDip, 0, 19));
    EXPECT_TRUE(monotone(tables::kShadowDip, 19, 63));
    // The ranges meet at the turning points, which pins the lowest value at 51 (-0.0771015) and
    // the highest at 168 (0.0951117).
    EXPECT_TRUE(monotone(tables::kDipAndHump, 0, 51));
    EXPECT_TRUE(monotone(tables::kDipAndHump, 51, 101));
    EXPECT_TRUE(monotone(tables::kDipAndHump, 102, 168));
    EXPECT_TRUE(monotone(tables::kDipAndHump, 168, 255));
}

TEST(BiasCurves, SixteenBitNeverAboveItsWhite)
{
    for (int curve = 1; curve <= 8; ++curve)
        for (const float strength : {0.0f, 1.0f, 5.0f}) {
            // Each curve and strength pair gets its own seed, as the strengths add 0, 1 or 5 to a
            // multiple of 7.
            std::vector<unsigned short> samples = random16(64, unsigned(curve * 7 + int(strength)));
            Bias16(samples.data(), samples.data() + 1, samples.data() + 2, 8, 8, 3, 24,
                   BIASCURVE(curve), strength);
            // White is 65280, yet the input also contains samples up to 65535. Those must be
            // brought down too, even at strength 0.
            for (const unsigned short s : samples)
                ASSERT_LE(s, 65280) << curve << " " << strength;
        }
}

// The pass sequence hands the luminance over through the bias curve: the entry accepts one now.
TEST(BiasCurves, EntryAppliesABiasCurve)
{
    Preset preset;
    preset.tintType = 1;
    // The correction overwrites its picture, so each run starts from a newly built one of the same
    // size.
    Picture plain = castPicture(24, 16);
    ASSERT_EQ(correct(plain, preset), 0);
    preset.biasCurve = 5;
    preset.biasStrength = 1.0f;
    Picture biased = castPicture(24, 16);
    ASSERT_EQ(correct(biased, preset), 0);
    EXPECT_NE(biased.bytes, plain.bytes);
    preset.biasCurve = 9; // a curve that changes nothing leaves the levels output
    Picture none = castPicture(24, 16);
    EXPECT_EQ(correct(none, preset), 0);
    EXPECT_EQ(none.bytes, plain.bytes); // strength 0: the hand-over would not change them either
}
