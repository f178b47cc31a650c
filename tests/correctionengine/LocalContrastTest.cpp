// Local contrast: the smoothing (decay 0, weights summing to 1 at the borders, symmetric spread,
// the norm table against its closed form), the contrast map of flat and tiny planes, the
// histogram's bins and bounds, the map lookup (golden/optional_passes.py for the bilinear case)
// and the contrast weight.
#include "editor/engine/LocalContrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using correctionengine::buildNormTable;
using correctionengine::contrastDecay;

std::vector<float> normTable(int n, float decay)
{
    std::vector<float> norm(static_cast<std::size_t>(n));
    buildNormTable(norm.data(), n, decay);
    return norm;
}

TEST(LocalContrast, DecayOfThePictureSize)
{
    EXPECT_EQ(contrastDecay(4, 3), 0.0f) << "the longer side below 5 pixels";
    EXPECT_EQ(contrastDecay(2, 4), 0.0f);
    EXPECT_EQ(contrastDecay(5, 2), std::exp(-1.0f / 0.5f)); // k = 1
    EXPECT_EQ(contrastDecay(30, 40), std::exp(-1.0f / (0.5f * 8.0f)));
    EXPECT_EQ(contrastDecay(6000, 4000), std::exp(-1.0f / (0.5f * 1200.0f)));
}

// Each power comes from the previous one and each sum from the previous sum, so rounding adds up
// along the table: within 2 units in the last place while the sums settle quickly (decays up to
// about 0.8, tables of a short side), within a few millionths over the 6000 entries of a 24 MP
// photo, whose decay lies near 1 (measured: 83 units, 5.8e-6, at the worst of these decays).
TEST(LocalContrast, NormTableAgainstItsClosedForm)
{
    const struct {
        float decay;
        int n;
        float ulps;      // bound in units in the last place, or 0
        double relative; // otherwise this relative bound
    } cases[] = {
        {0.0f, 100, 2.0f, 0.0},
        {0.3f, 1500, 2.0f, 0.0},
        {0.7788008f, 1500, 2.0f, 0.0},
        {contrastDecay(1500, 1000), 6000, 0.0f, 1e-5},
        {contrastDecay(6000, 4000), 6000, 0.0f, 1e-5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decay);
        const std::vector<float> norm = normTable(c.n, c.decay);
        double sum = 0.0, power = 1.0;
        for (std::size_t k = 0; k < norm.size(); ++k) {
            sum += power;
            power *= double(c.decay);
            const double exact = 1.0 / sum;
            const float expected = float(exact);
            const float ulp = std::nextafter(expected, 2.0f) - expected;
            if (c.ulps > 0.0f)
                ASSERT_LE(std::fabs(norm[k] - expected), c.ulps * ulp) << k;
            else
                ASSERT_LE(std::fabs(double(norm[k]) - exact), c.relative * exact) << k;
        }
    }
    const std::vector<float> two = normTable(2, 0.5f);
    EXPECT_EQ(two, (std::vector<float>{1.0f, 1.0f / 1.5f}));
}

TEST(LocalContrast, DecayZeroLeavesThePlaneBitForBit)
{
    std::vector<float> plane(std::size_t(7 * 5));
    for (std::size_t i = 0; i < plane.size(); ++i)
        plane[i] = float(i * 37 % 256) + 0.125f;
    const std::vector<float> before = plane;
    std::vector<float> norm = normTable(7, 0.0f);
    L1NormFilter(plane.data(), 7, 5, norm.data(), 0.0f);
    EXPECT_EQ(plane, before);
}

// The weights of every position sum to 1, the borders included: a plane of ones stays ones.
TEST(LocalContrast, PlaneOfOnesStaysOnes)
{
    const struct {
        int w, h;
    } sizes[] = {{40, 30}, {1, 25}, {25, 1}, {2, 2}, {300, 7}};
    for (const auto& size : sizes)
        for (const float decay : {contrastDecay(size.w, size.h), 0.5f, 0.9f}) {
            SCOPED_TRACE(testing::Message() << size.w << " x " << size.h << ", " << decay);
            std::vector<float> plane(std::size_t(size.w * size.h), 1.0f);
            std::vector<float> norm = normTable(std::max({size.w, size.h, 2}), decay);
            L1NormFilter(plane.data(), size.w, size.h, norm.data(), decay);
            for (std::size_t i = 0; i < plane.size(); ++i)
                ASSERT_NEAR(plane[i], 1.0f, 1e-6f) << i;
        }
}

// Far from the borders one bright value spreads to both sides alike, falling by d per pixel.
TEST(LocalContrast, SingleValueSpreadsSymmetrically)
{
    const int w = 401, middle = 200;
    const float d = 0.8f;
    std::vector<float> row(std::size_t(w), 0.0f);
    row[middle] = 100.0f;
    std::vector<float> norm = normTable(w, d);
    L1NormFilter(row.data(), w, 1, norm.data(), d);
    for (int j = 1; j <= 30; ++j) {
        SCOPED_TRACE(j);
        EXPECT_NEAR(row[std::size_t(middle + j)], row[std::size_t(middle - j)],
                    row[std::size_t(middle + j)] * 1e-5f);
        EXPECT_NEAR(row[std::size_t(middle + j)] / row[std::size_t(middle + j - 1)], d, 1e-5f);
    }
    // The whole spread still sums to the value: (1 - d) / (1 + d) x 100 in the middle.
    EXPECT_NEAR(row[middle], 100.0f * (1.0f - d) / (1.0f + d), 1e-3f);
}

TEST(LocalContrast, FlatAndTinyPlanesGiveAZeroMap)
{
    const struct {
        int w, h;
        float value;
    } cases[] = {{40, 30, 0.0f}, {40, 30, 123.0f}, {64, 64, 255.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const std::vector<float> plane(std::size_t(c.w * c.h), c.value);
        correctionengine::ContrastMapBuilder builder(c.w, c.h);
        const correctionengine::ContrastMap map = builder.build(plane.data());
        for (int i = 0; i < c.w * c.h; ++i) {
            ASSERT_NEAR(map.map[std::size_t(i)], 0.0f, 1e-3f) << i;
            ASSERT_EQ(correctionengine::detail::contrastBin(map.map[std::size_t(i)]), 1274) << i;
        }
        EXPECT_EQ(map.low, -1);
        EXPECT_EQ(map.high, -3);
    }
    // The longer side below 5 pixels: decay 0, no smoothing, every detail exactly 0.
    const std::vector<float> tiny = {0.0f,  255.0f, 10.0f, 90.0f,  200.0f, 3.0f,
                                     40.0f, 41.0f,  0.0f,  255.0f, 0.0f,   255.0f};
    correctionengine::ContrastMapBuilder builder(4, 3);
    const correctionengine::ContrastMap map = builder.build(tiny.data());
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(map.map[std::size_t(i)], 0.0f) << i;
    EXPECT_EQ(map.low, -1);
    EXPECT_EQ(map.high, -3);
    // One pixel: no norm table, no smoothing.
    const float single = 77.0f;
    correctionengine::ContrastMapBuilder one(1, 1);
    EXPECT_EQ(one.build(&single).map[0], 0.0f);
}

TEST(LocalContrast, HistogramBins)
{
    const struct {
        float v;
        int bin;
    } cases[] = {{0.4f, 1274},  {-0.4f, 1274}, {0.0f, 1274},    {1275.0f, 2550}, {1e9f, 2550},
                 {-1275.0f, 0}, {-1e9f, 0},    {1274.9f, 2548}, {-1274.9f, 0},   {1.0f, 1275},
                 {-1.0f, 1273}, {1.5f, 1275},  {-2.5f, 1272},   {NAN, 1274}};
    for (const auto& c : cases)
        EXPECT_EQ(correctionengine::detail::contrastBin(c.v), c.bin) << c.v;
    for (float v = 1270.0f; v < 1300.0f; v += 0.05f)
        ASSERT_NE(correctionengine::detail::contrastBin(v), 2549) << v;
}

// A hand-made histogram: 1000 counts, tails of 10. From the bottom 4 + 6 = 10 is not more than
// the tail, bin 1200 brings 15: low = 1200 - 1275 = -75. From the top 10 then 1 more at 1300:
// high = 1300 - 1277 = 23.
TEST(LocalContrast, BoundsOfAHandMadeHistogram)
{
    std::vector<std::int64_t> histogram(std::size_t(correctionengine::detail::kContrastBins), 0);
    histogram[0] = 4;
    histogram[800] = 6;
    histogram[1200] = 5;
    histogram[1274] = 974;
    histogram[1300] = 1;
    histogram[2550] = 10;
    int low = 0, high = 0;
    correctionengine::detail::contrastBounds(histogram.data(), 10, low, high);
    EXPECT_EQ(low, -75);
    EXPECT_EQ(high, 23);
    // Everything in bin 1274: the flat picture's -1 and -3.
    std::vector<std::int64_t> flat(std::size_t(correctionengine::detail::kContrastBins), 0);
    flat[1274] = 1200;
    correctionengine::detail::contrastBounds(flat.data(), 12, low, high);
    EXPECT_EQ(low, -1);
    EXPECT_EQ(high, -3);
}

TEST(LocalContrast, RatioLookup)
{
    float map[] = {1.0f, 3.0f, 5.0f, 11.0f, 0.1f, -7.25f};
    // Scale 1, offsets 0: the value itself; beyond the last column or row: the edge value.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(GetContrastRatio(map, 1.0f, 3, 2, 0, 0, x, y), map[y * 3 + x]);
    EXPECT_EQ(GetContrastRatio(map, 1.0f, 3, 2, 0, 0, 7, 0), 5.0f);
    EXPECT_EQ(GetContrastRatio(map, 1.0f, 3, 2, 0, 0, 2, 9), -7.25f);
    EXPECT_EQ(GetContrastRatio(map, 1.0f, 3, 2, 5, 5, 0, 0), -7.25f);
    EXPECT_EQ(GetContrastRatio(map, 1.0f, 3, 2, -4, -4, 0, 0), 1.0f);
    // Scale 2 on the 2 x 2 map (1, 3 / 5, 11): at (1, 1) the middle of the four, by hand
    // (1 + 3) / 2 = 2, (5 + 11) / 2 = 8, (2 + 8) / 2 = 5; the others from the script.
    float square[] = {1.0f, 3.0f, 5.0f, 11.0f};
    const struct {
        int x, y;
        float expected;
    } cases[] = {{1, 1, 5.0f}, {1, 0, 2.0f}, {0, 1, 3.0f}, {3, 3, 11.0f}, {2, 1, 7.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(GetContrastRatio(square, 2.0f, 2, 2, 0, 0, c.x, c.y), c.expected)
            << c.x << "," << c.y;
    EXPECT_EQ(GetContrastRatio(nullptr, 1.0f, 2, 2, 0, 0, 0, 0), 0.0f);
}

TEST(LocalContrast, ContrastWeight)
{
    const correctionengine::ContrastWeight weight(-10, 10);
    EXPECT_EQ(weight(0.0f), 0.5f);
    EXPECT_EQ(weight(-10.0f), 0.0f);
    EXPECT_EQ(weight(10.0f), 1.0f);
    EXPECT_EQ(weight(50.0f), 1.0f);
    EXPECT_EQ(weight(-50.0f), 0.0f);
    // High not above low: curve B alone, whatever the sample (the flat picture's -1 and -3, and
    // equal bounds, where the division would give no number).
    for (const auto& [low, high] : {std::pair{-1, -3}, {4, 4}}) {
        const correctionengine::ContrastWeight flat(low, high);
        for (const float r : {-100.0f, -1.0f, 0.0f, 4.0f, 100.0f})
            EXPECT_EQ(flat(r), 0.0f) << low << " " << high << " " << r;
    }
}

} // namespace
