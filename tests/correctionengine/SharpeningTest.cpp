// The sharpeners: the operator, a single bright value worked by hand through the four sweeps,
// strength 0, uniform planes and pictures (with the one-unit loss per sweep that strength 0.2
// gives inner pixels, golden/optional_passes.py), black pixels, the 16-bit ceiling, lines of one
// pixel and shared channels.
#include "EngineFixtures.h"

#include "editor/engine/EngineThreads.h"
#include "editor/engine/Sharpening.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using enginetest::Picture;
using enginetest::Rgb;

TEST(Sharpening, OperatorOfStrengthOneAndZero)
{
    float kernel[3], normalisers[2];
    BuildFullOper(1.0f, 3, kernel, normalisers);
    EXPECT_EQ(kernel[0], -0.25f);
    EXPECT_EQ(kernel[1], 1.5f);
    EXPECT_EQ(kernel[2], -0.25f);
    EXPECT_EQ(normalisers[0], 1.0f / 1.25f);
    EXPECT_FLOAT_EQ(normalisers[0], 0.8f);
    EXPECT_EQ(normalisers[1], 1.0f);
    BuildFullOper(0.0f, 3, kernel, normalisers);
    EXPECT_EQ(kernel[0], 0.0f);
    EXPECT_EQ(kernel[1], 1.0f);
    EXPECT_EQ(kernel[2], 0.0f);
    EXPECT_EQ(normalisers[0], 1.0f);
}

// 3 x 3 zeros with one value in the middle, strength 1. By hand for 10: the forward row sweep
// makes it 1.5 x 10 = 15 (its neighbours -2.5 x 0.8 and -2.5 are clamped to 0), the backward one
// 22.5, the column sweeps 33.75 and 50.625. 100 goes past 255 in the downward column sweep.
TEST(Sharpening, SingleValueThroughTheFourSweeps)
{
    const struct {
        float middle, expected;
    } cases[] = {{10.0f, 50.625f}, {100.0f, 255.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.middle);
        std::vector<float> plane(9, 0.0f);
        plane[4] = c.middle;
        Sharpen8S(plane.data(), 3, 3, 1.0f);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(plane[std::size_t(i)], i == 4 ? c.expected : 0.0f) << i;
    }
    // The same middle in a 3 x 3 plane of the 16-bit sharpener is not clamped at 255.
    std::vector<float> plane(9, 0.0f);
    plane[4] = 100.0f;
    Sharpen16S(plane.data(), 3, 3, 1.0f);
    EXPECT_EQ(plane[4], 506.25f);
    EXPECT_EQ(plane[0], 0.0f);
}

TEST(Sharpening, StrengthZeroLeavesEverythingButThe16BitCeiling)
{
    std::vector<float> plane8 = {0.0f, 17.5f, 255.0f, 3.0f, 128.25f, 9.0f};
    const std::vector<float> before8 = plane8;
    Sharpen8S(plane8.data(), 3, 2, 0.0f);
    EXPECT_EQ(plane8, before8);

    std::vector<float> plane16 = {0.0f, 65535.0f, 65280.0f, 1000.5f, 65281.0f, 7.0f};
    Sharpen16S(plane16.data(), 2, 3, 0.0f);
    EXPECT_EQ(plane16, (std::vector<float>{0.0f, 65280.0f, 65280.0f, 1000.5f, 65280.0f, 7.0f}));

    Picture picture = enginetest::castPicture(7, 5);
    const std::vector<unsigned char> before = picture.bytes;
    Sharpen8(picture.at(0, 0), picture.at(0, 0) + 1, picture.at(0, 0) + 2, 7, 5, 3,
             picture.bytesPerRow, 0.0f);
    EXPECT_EQ(picture.bytes, before);

    std::vector<std::uint16_t> samples = {65535, 65280, 0, 40000, 65535, 1, 300, 65534, 2, 9, 8, 7};
    Sharpen16(samples.data(), samples.data() + 1, samples.data() + 2, 2, 2, 3, 6, 0.0f);
    EXPECT_EQ(
        samples,
        (std::vector<std::uint16_t>{65280, 65280, 0, 40000, 65280, 1, 300, 65280, 2, 9, 8, 7}));
}

// A uniform plane comes out equal at every position, borders included, for a range of strengths.
TEST(Sharpening, UniformPlaneStaysUniform)
{
    for (const float x : {0.2f, 0.5f, 1.0f, 2.0f}) {
        for (const float value : {1.0f, 77.0f, 255.0f}) {
            SCOPED_TRACE(testing::Message() << x << " " << value);
            std::vector<float> plane(std::size_t(9 * 6), value);
            Sharpen8S(plane.data(), 9, 6, x);
            for (const float v : plane)
                EXPECT_NEAR(v, value, value * 2e-6f); // a few units in the last place
        }
    }
}

// A uniform colour through the channel sharpener: unchanged at strength 1 and 0.5; at 0.2 an
// inner pixel's factor is 0.99999994, which takes one unit off each sample per sweep
// (golden/optional_passes.py): corners untouched, edges 2 down, inner pixels 4 down.
TEST(Sharpening, UniformColourAndTheUnitLostAtStrengthTwoTenths)
{
    for (const float x : {0.5f, 1.0f}) {
        SCOPED_TRACE(x);
        Picture picture = enginetest::filled(5, 4, {200, 120, 60});
        const std::vector<unsigned char> before = picture.bytes;
        Sharpen8(picture.at(0, 0), picture.at(0, 0) + 1, picture.at(0, 0) + 2, 5, 4, 3,
                 picture.bytesPerRow, x);
        EXPECT_EQ(picture.bytes, before);
    }
    Picture picture = enginetest::filled(5, 4, {200, 120, 60});
    Sharpen8(picture.at(0, 0), picture.at(0, 0) + 1, picture.at(0, 0) + 2, 5, 4, 3,
             picture.bytesPerRow, 0.2f);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const int lost = ((x > 0 && x < 4) ? 2 : 0) + ((y > 0 && y < 3) ? 2 : 0);
            EXPECT_EQ(picture.get(x, y), (Rgb{200 - lost, 120 - lost, 60 - lost})) << x << "," << y;
        }
}

TEST(Sharpening, BlackPixelsStayBlack)
{
    Picture picture(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            picture.set(x, y, (x + y) % 2 ? Rgb{250, 10, 0} : Rgb{0, 0, 0});
    Sharpen8(picture.at(0, 0), picture.at(0, 0) + 1, picture.at(0, 0) + 2, 4, 3, 3,
             picture.bytesPerRow, 1.0f);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            if ((x + y) % 2 == 0) {
                EXPECT_EQ(picture.get(x, y), (Rgb{0, 0, 0})) << x << "," << y;
            }
        }
}

// A picture whose bright pixels sit next to dark ones pushes their factor far above 1; the
// 16-bit sharpeners still write nothing above 65280.
TEST(Sharpening, SixteenBitSharpenersStayAtOrBelowTheirWhite)
{
    const int w = 6, h = 5;
    std::vector<std::uint16_t> samples(std::size_t(w * h * 3));
    std::vector<float> plane(std::size_t(w * h));
    for (int i = 0; i < w * h; ++i) {
        const std::uint16_t v = (i % 3 == 0) ? 65535 : (i % 3 == 1 ? 40000 : 200);
        samples[std::size_t(3 * i)] = v;
        samples[std::size_t(3 * i + 1)] = std::uint16_t(v / 2);
        samples[std::size_t(3 * i + 2)] = 65535;
        plane[std::size_t(i)] = float(v);
    }
    for (const float x : {1.0f, 3.0f}) {
        std::vector<std::uint16_t> s = samples;
        Sharpen16(s.data(), s.data() + 1, s.data() + 2, w, h, 3, 3 * w, x);
        EXPECT_LE(*std::max_element(s.begin(), s.end()), 65280);
        std::vector<float> p = plane;
        Sharpen16S(p.data(), w, h, x);
        EXPECT_LE(*std::max_element(p.begin(), p.end()), 65280.0f);
        EXPECT_EQ(*std::max_element(p.begin(), p.end()), 65280.0f) << "a value reaches the top";
    }
}

// A line of one pixel is left alone: a 1-pixel-wide plane is only filtered down its column, a
// 1 x 1 plane not at all.
TEST(Sharpening, LinesOfOnePixel)
{
    std::vector<float> one = {100.0f};
    Sharpen8S(one.data(), 1, 1, 1.0f);
    EXPECT_EQ(one[0], 100.0f);
    std::vector<float> column = {0.0f, 10.0f, 0.0f};
    Sharpen8S(column.data(), 1, 3, 1.0f);
    EXPECT_EQ(column, (std::vector<float>{0.0f, 22.5f, 0.0f}));
    std::vector<float> row = {0.0f, 10.0f, 0.0f};
    Sharpen8S(row.data(), 3, 1, 1.0f);
    EXPECT_EQ(row, column);
    Picture picture(1, 3);
    picture.set(0, 0, {0, 0, 0});
    picture.set(0, 1, {100, 50, 20});
    picture.set(0, 2, {0, 0, 0});
    Sharpen8(picture.at(0, 0), picture.at(0, 0) + 1, picture.at(0, 0) + 2, 1, 3, 3,
             picture.bytesPerRow, 1.0f);
    // Two sweeps of 1.5 down and up the column (the black neighbours stay black): 2.25 x 100,
    // trunc(1.5 x 75) = 112 and 1.5 x 30 = 45.
    EXPECT_EQ(picture.get(0, 1), (Rgb{225, 112, 45}));
    EXPECT_EQ(picture.get(0, 0), (Rgb{0, 0, 0}));
}

// Planar channels and interleaved ones give the same result, at any thread count; channels that
// are one and the same plane (a grey picture) are swept on the calling thread in order, so they
// too give one result whatever the thread count.
TEST(Sharpening, LayoutsAndThreadsAgree)
{
    struct Reset {
        ~Reset() { correctionengine::setEngineThreads(0); }
    } reset;
    const Picture photo = enginetest::photoLike(300, 257);
    std::vector<unsigned char> first;
    for (const int threads : {1, 3, 8}) {
        SCOPED_TRACE(threads);
        correctionengine::setEngineThreads(threads);
        Picture interleaved = photo;
        Sharpen8(interleaved.at(0, 0), interleaved.at(0, 0) + 1, interleaved.at(0, 0) + 2, 300, 257,
                 3, interleaved.bytesPerRow, 0.7f);
        const std::size_t plane = std::size_t(300) * 257;
        std::vector<unsigned char> planes(plane * 3);
        for (std::size_t i = 0; i < plane; ++i)
            for (std::size_t c = 0; c < 3; ++c)
                planes[c * plane + i] = photo.bytes[3 * i + c];
        Sharpen8(planes.data(), planes.data() + plane, planes.data() + 2 * plane, 300, 257, 1, 300,
                 0.7f);
        for (std::size_t i = 0; i < plane; ++i)
            for (std::size_t c = 0; c < 3; ++c)
                ASSERT_EQ(planes[c * plane + i], interleaved.bytes[3 * i + c]) << i;
        if (first.empty())
            first = interleaved.bytes;
        EXPECT_EQ(interleaved.bytes, first);
    }
    std::vector<unsigned char> greyFirst;
    for (const int threads : {1, 8}) {
        correctionengine::setEngineThreads(threads);
        std::vector<unsigned char> grey(std::size_t(300) * 257);
        for (std::size_t i = 0; i < grey.size(); ++i)
            grey[i] = photo.bytes[3 * i + 1];
        Sharpen8(grey.data(), grey.data(), grey.data(), 300, 257, 1, 300, 0.7f);
        if (greyFirst.empty())
            greyFirst = grey;
        EXPECT_EQ(grey, greyFirst);
    }
}

} // namespace
