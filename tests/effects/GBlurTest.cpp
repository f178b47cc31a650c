// Tests of the recursive Gaussian blur: its gains, impulse responses, strides and channels.
#include "effects/kernels/GBlur.h"

#include "AllowedCores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using Pixels = std::vector<unsigned char>;

Pixels randomPixels(std::size_t count, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> sample(0, 255);
    Pixels p(count);
    for (auto& v : p)
        v = static_cast<unsigned char>(sample(rng));
    return p;
}

struct ConstantCase {
    int value;
    double radius;
    int expected;
};

class GBlurConstant : public ::testing::TestWithParam<ConstantCase> {};

// Small radii amplify (the vertical pass's gain is above 1), large ones settle just below 1.
TEST_P(GBlurConstant, GivesTheDocumentedValue)
{
    const ConstantCase c = GetParam();
    const int w = 9, h = 7;
    Pixels image(w * h, static_cast<unsigned char>(c.value));
    GBlur(image.data(), w, h, c.radius, c.radius, w, 1);
    for (unsigned char v : image)
        ASSERT_EQ(v, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Radii, GBlurConstant,
                         ::testing::Values(ConstantCase{100, 1, 115}, ConstantCase{100, 2, 100},
                                           ConstantCase{100, 3, 98}, ConstantCase{255, 1, 255},
                                           ConstantCase{255, 2, 255}, ConstantCase{255, 3, 253},
                                           ConstantCase{255, 4, 255}, ConstantCase{255, 5, 255},
                                           ConstantCase{255, 10, 255}));

TEST(GBlur, ImpulseWithRadiusThreeSpreadsAlongRowAndColumn)
{
    const int n = 15, c = 7;
    Pixels image(n * n, 0);
    image[c * n + c] = 255;
    GBlur(image.data(), n, n, 3, 3, n, 1);
    const int profile[] = {0, 1, 29, 78, 29, 1, 0};
    for (int i = 0; i < n; ++i) {
        const int d = i - c;
        const int expected = std::abs(d) <= 3 ? profile[d + 3] : 0;
        EXPECT_EQ(image[c * n + i], expected) << "row, x = " << i;
        EXPECT_EQ(image[i * n + c], expected) << "column, y = " << i;
    }
}

TEST(GBlur, ImpulseWithRadiusOneBlursOnlyTheColumn)
{
    const int n = 15, c = 7;
    Pixels image(n * n, 0);
    image[c * n + c] = 255;
    GBlur(image.data(), n, n, 1, 1, n, 1);
    for (int i = 0; i < n; ++i) {
        const int column = i == c ? 255 : (std::abs(i - c) == 1 ? 5 : 0);
        EXPECT_EQ(image[i * n + c], column) << "column, y = " << i;
        EXPECT_EQ(image[c * n + i], i == c ? 255 : 0) << "row, x = " << i;
    }
}

// The vertical pass's steady-state gains g+ + g- with the strength factor 0.6.
TEST(GBlur, FindConstantsGivesTheVerticalGains)
{
    const double expected[] = {2.213, 1.153, 1.0064, 0.99990};
    const double tolerance[] = {1e-3, 1e-3, 1e-4, 1e-5};
    for (int r = 1; r <= 4; ++r) {
        const float sigma = static_cast<float>(r / 3.3290429691) * 0.6f;
        double np[5], nm[5], dp[5], dm[5], bp[5], bm[5];
        find_constants(np, nm, dp, dm, bp, bm, sigma);
        double sumNp = 0, sumNm = 0, sumD = 1;
        for (int k = 0; k < 5; ++k) {
            sumNp += np[k];
            sumNm += nm[k];
            sumD += dp[k];
            EXPECT_EQ(dm[k], dp[k]);
        }
        EXPECT_EQ(np[4], 0.0);
        EXPECT_EQ(nm[0], 0.0);
        EXPECT_NEAR((sumNp + sumNm) / sumD, expected[r - 1], tolerance[r - 1]) << "r = " << r;
    }
}

// The blur as described line by line: whole column lines gathered with Image_GetCol, then rows
// with Image_GetRow, each filtered by the two recursions written out term by term.
struct ReferencePass {
    double np[5], nm[5], d[5], dm[5], bp[5], bm[5];
    explicit ReferencePass(double sigma) { find_constants(np, nm, d, dm, bp, bm, sigma); }

    void filter(std::vector<unsigned char>& line, int n, int c) const
    {
        std::vector<double> yp(std::size_t(n) * c, 0.0), ym(std::size_t(n) * c, 0.0);
        for (int ch = 0; ch < c; ++ch) {
            auto x = [&](int i) { return double(line[std::size_t(i) * c + ch]); };
            auto& p = yp;
            auto& m = ym;
            for (int i = 0; i < n; ++i) {
                const int t = i < 5 ? i : 4, j = n - 1 - i;
                double& outP = p[std::size_t(i) * c + ch];
                double& outM = m[std::size_t(j) * c + ch];
                for (int k = 0; k <= t; ++k) {
                    outP += np[k] * x(i - k) - d[k] * p[std::size_t(i - k) * c + ch];
                    outM += nm[k] * x(j + k) - d[k] * m[std::size_t(j + k) * c + ch];
                }
                for (int k = t + 1; k <= 4; ++k) {
                    outP += (np[k] - bp[k]) * x(0);
                    outM += (nm[k] - bm[k]) * x(n - 1);
                }
            }
        }
        for (std::size_t s = 0; s < line.size(); ++s) {
            const double z = yp[s] + ym[s];
            line[s] = z > 255.0 ? 255 : (z < 0.0 ? 0 : static_cast<unsigned char>(z));
        }
    }
};

Pixels referenceBlur(Pixels image, int w, int h, double vert, double horz, int bytes)
{
    const double r = std::fabs(std::trunc(vert)) + 1;
    auto sigma = [](double radius) {
        return std::sqrt(radius * radius / (-2 * std::log(1 / 255.0)));
    };
    const ReferencePass vertical(static_cast<float>(sigma(r)) * 0.6f);
    Pixels line(std::size_t(bytes) * std::max(w, h));
    for (int x = 0; x < w; ++x) {
        Image_GetCol(image.data(), line.data(), x, w, h, bytes);
        line.resize(std::size_t(bytes) * h);
        vertical.filter(line, h, bytes);
        Image_SetCol(image.data(), line.data(), x, w, h, bytes);
    }
    if (horz >= 2) {
        const double r2 = std::fabs(horz) + 1;
        const ReferencePass horizontal = r2 == r ? vertical : ReferencePass(sigma(r2));
        line.resize(std::size_t(bytes) * w);
        for (int y = 0; y < h; ++y) {
            Image_GetRow(image.data(), line.data(), y, w, h, bytes);
            horizontal.filter(line, w, bytes);
            Image_SetRow(image.data(), line.data(), y, w, h, bytes);
        }
    }
    return image;
}

TEST(GBlur, MatchesTheLineByLineReference)
{
    struct Case {
        int w, h, bytes;
        double vert, horz;
    };
    // The last ones of the first lines are large enough to be shared out over threads, with full
    // tiles and narrower ones at the edges. Then pictures one pixel high or wide, lines of two to
    // eight pixels (where the ends' steps meet or overlap), radii far beyond the picture, and
    // every pixel size with rows that fill whole tiles of interleaved rows and leave some over.
    const Case cases[] = {
        {70, 9, 4, 3, 3},     {9, 40, 3, 2.5, 2.5}, {33, 21, 1, 7, 7},    {130, 5, 2, 0, 4},
        {3, 3, 4, 12, 12},    {50, 30, 4, -6, 2},   {17, 66, 1, 1, 1.5},  {301, 257, 4, 15, 15},
        {263, 390, 3, 9, 20}, {1031, 130, 1, 4, 4}, {41, 1, 4, 5, 5},     {1, 37, 3, 8, 8},
        {77, 1, 1, 15, 15},   {2, 2, 1, 3, 3},      {97, 4, 4, 2, 2},     {23, 6, 2, 9, 9},
        {5, 8, 4, 30, 30},    {7, 5, 3, 50, 50},    {131, 70, 2, 15, 15}, {67, 35, 3, 6, 6},
        {45, 21, 4, 15, 3},   {203, 19, 1, 2, 15}};
    unsigned seed = 10;
    for (const Case& c : cases) {
        const Pixels source = randomPixels(std::size_t(c.w) * c.h * c.bytes, seed++);
        Pixels blurred = source;
        GBlur(blurred.data(), c.w, c.h, c.vert, c.horz, c.w * c.bytes, c.bytes);
        const Pixels expected = referenceBlur(source, c.w, c.h, c.vert, c.horz, c.bytes);
        EXPECT_EQ(blurred, expected)
            << c.w << "x" << c.h << "x" << c.bytes << " r " << c.vert << "/" << c.horz;
    }
}

// The byte columns are taken in tiles that start at the cache lines of the picture's memory: a
// picture anywhere in memory blurs alike.
TEST(GBlur, MatchesTheReferenceWhereverThePictureLies)
{
    const int w = 150, h = 40, bytes = 4;
    const std::size_t size = std::size_t(w) * h * bytes;
    const Pixels source = randomPixels(size, 31);
    const Pixels expected = referenceBlur(source, w, h, 9, 9, bytes);
    for (const std::size_t offset : {0, 1, 7, 16, 31, 48, 63}) {
        Pixels memory(size + 64, 0);
        std::copy(source.begin(), source.end(), memory.begin() + std::ptrdiff_t(offset));
        GBlur(memory.data() + offset, w, h, 9, 9, w * bytes, bytes);
        EXPECT_TRUE(
            std::equal(expected.begin(), expected.end(), memory.begin() + std::ptrdiff_t(offset)))
            << "offset " << offset;
    }
}

// The threads follow the processors the process may use, and the pixels do not depend on them.
TEST(GBlur, ThreadsFollowTheAllowedCoresAndLeaveThePixelsAlike)
{
    const int w = 700, h = 500;
    const Pixels source = randomPixels(std::size_t(w) * h * 4, 77);
    Pixels first;
    for (const int cores : {1, 2, jorv::test::AllowedCores::available()}) {
        const jorv::test::AllowedCores allowed(cores);
        SCOPED_TRACE(allowed.count());
        EXPECT_EQ(GBlurThreads(source.size()), std::min(allowed.count(), 16));
        EXPECT_EQ(GBlurThreads(1000), 1);
        Pixels blurred = source;
        GBlur(blurred.data(), w, h, 15, 15, w * 4, 4);
        if (first.empty())
            first = blurred;
        EXPECT_EQ(blurred, first);
    }
}

TEST(GBlur, StrideWithGapsBlursLikePackedRowsAndKeepsThePadding)
{
    const int w = 13, h = 11, bytes = 3, stride = w * bytes + 5;
    const Pixels packedSource = randomPixels(std::size_t(w) * bytes * h, 1);
    Pixels packed = packedSource;
    Pixels padded(std::size_t(stride) * h);
    for (int y = 0; y < h; ++y) {
        for (int i = 0; i < w * bytes; ++i)
            padded[y * stride + i] = packedSource[y * w * bytes + i];
        for (int i = w * bytes; i < stride; ++i)
            padded[y * stride + i] = static_cast<unsigned char>(0xA0 + i);
    }
    GBlur(packed.data(), w, h, 4, 4, w * bytes, bytes);
    GBlur(padded.data(), w, h, 4, 4, stride, bytes);
    for (int y = 0; y < h; ++y) {
        for (int i = 0; i < w * bytes; ++i)
            ASSERT_EQ(padded[y * stride + i], packed[y * w * bytes + i]) << y << "," << i;
        for (int i = w * bytes; i < stride; ++i)
            ASSERT_EQ(padded[y * stride + i], 0xA0 + i);
    }
}

// Every horizontal radius below 2 gives the vertical pass alone, so the rows of an image that is
// constant down its columns stay as they were (apart from the vertical gain of 1 at radius 5).
TEST(GBlur, HorizontalRadiusBelowTwoRunsTheVerticalPassOnly)
{
    const int w = 16, h = 12;
    const Pixels row = randomPixels(w, 2);
    Pixels stripes(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            stripes[y * w + x] = row[x];
    for (double horz : {1.99, 1.0, 0.0, -3.0, -50.0}) {
        Pixels image = stripes;
        GBlur(image.data(), w, h, 5, horz, w, 1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_NEAR(image[y * w + x], row[x], 1) << "horz " << horz;
    }
    Pixels image = stripes;
    GBlur(image.data(), w, h, 5, 2.0, w, 1);
    EXPECT_NE(image, stripes);
}

// The vertical pass runs for every radius, zero and negative ones included (as r = 1), and uses
// the radius truncated toward zero.
TEST(GBlur, VerticalRadiusIsTruncatedAndTakenAbsolute)
{
    const int w = 6, h = 20;
    const Pixels source = randomPixels(w * h, 3);
    auto blurred = [&](double vert) {
        Pixels image = source;
        GBlur(image.data(), w, h, vert, 0, w, 1);
        return image;
    };
    EXPECT_NE(blurred(0), source);
    EXPECT_EQ(blurred(0), blurred(0.99));
    EXPECT_EQ(blurred(0), blurred(-0.5));
    EXPECT_EQ(blurred(2), blurred(2.9));
    EXPECT_EQ(blurred(2), blurred(-2.5));
    EXPECT_NE(blurred(2), blurred(3));
}

// Each sample of a pixel, the fourth included, is filtered alone and alike: an RGBA blur equals
// four one-channel blurs of its planes.
TEST(GBlur, FourChannelsBlurLikeFourSeparatePlanes)
{
    const int w = 17, h = 9;
    const Pixels rgba = randomPixels(std::size_t(w) * h * 4, 4);
    Pixels blurred = rgba;
    GBlur(blurred.data(), w, h, 3, 3, w * 4, 4);
    for (int c = 0; c < 4; ++c) {
        Pixels plane(w * h);
        for (int i = 0; i < w * h; ++i)
            plane[i] = rgba[i * 4 + c];
        GBlur(plane.data(), w, h, 3, 3, w, 1);
        for (int i = 0; i < w * h; ++i)
            ASSERT_EQ(blurred[i * 4 + c], plane[i]) << "channel " << c << ", pixel " << i;
    }
}

TEST(GBlur, ArgumentsOutOfRangeLeaveTheBufferAlone)
{
    const int w = 5, h = 4;
    const Pixels source = randomPixels(std::size_t(w) * h * 4, 5);
    struct Case {
        int width, height, stride, bytes;
        double vert;
    };
    const Case cases[] = {
        {0, h, w, 1, 3},     {w, 0, w, 1, 3},   {-1, h, w, 1, 3},
        {w, h, w * 5, 5, 3}, {w, h, w, 0, 3},   {w, h, w - 1, 1, 3},
        {w, h, -w, 1, 3},    {w, h, w, 1, NAN}, {w, h, w, 1, INFINITY},
    };
    for (const Case& c : cases) {
        Pixels image = source;
        GBlur(image.data(), c.width, c.height, c.vert, 3, c.stride, c.bytes);
        EXPECT_EQ(image, source) << c.width << "x" << c.height << " stride " << c.stride;
    }
    GBlur(nullptr, w, h, 3, 3, w, 1);
}

TEST(GBlur, OneRowAndOneColumnImages)
{
    Pixels row(9, 100);
    GBlur(row.data(), 9, 1, 3, 3, 9, 1);
    for (unsigned char v : row)
        EXPECT_EQ(v, 98);
    Pixels column(9, 100);
    GBlur(column.data(), 1, 9, 1, 1, 1, 1);
    for (unsigned char v : column)
        EXPECT_EQ(v, 115);
}

// A column line holds bytes x height samples taken width bytes apart: channel c of pixel y is
// byte c x width + x of packed row y.
TEST(GBlur, ColumnLinesGatherSamplesWidthBytesApart)
{
    const int w = 3, h = 2, bytes = 2;
    Pixels image(w * h * bytes);
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<unsigned char>(i);
    Pixels line(bytes * h, 0xEE);
    Image_GetCol(image.data(), line.data(), 1, w, h, bytes);
    EXPECT_EQ(line, (Pixels{1, 4, 7, 10}));

    Image_SetCol(image.data(), Pixels{50, 51, 52, 53}.data(), 2, w, h, bytes);
    EXPECT_EQ(image, (Pixels{0, 1, 50, 3, 4, 51, 6, 7, 52, 9, 10, 53}));

    Image_GetRow(image.data(), line.data(), 1, 2, 3, 1);
    EXPECT_EQ(line, (Pixels{50, 3, 7, 10}));

    const Pixels before = image;
    Pixels scratch(16, 0xEE);
    Image_GetCol(image.data(), scratch.data(), w, w, h, bytes);
    Image_SetCol(image.data(), scratch.data(), -1, w, h, bytes);
    Image_SetRow(image.data(), scratch.data(), h, w, h, bytes);
    Image_SetRow(image.data(), scratch.data(), 0, w, h, 0);
    EXPECT_EQ(image, before);
    EXPECT_EQ(scratch, Pixels(16, 0xEE));
}

} // namespace
