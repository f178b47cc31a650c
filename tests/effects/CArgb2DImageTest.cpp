// Tests of the planar channel arrays: split, merge, strides and options.
#include "effects/kernels/CArgb2DImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The 3 x 2 buffer whose samples count 1 to 24.
Bytes countingBuffer(int stride)
{
    // The gap bytes hold 0xEE, a value the count up to 24 doesn't reach, so a write into the
    // padding shows. The stride must be at least 12, the length of a row's samples.
    Bytes buffer(std::size_t(stride) * 2, 0xEE);
    unsigned char value = 1;
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < 12; ++i)
            buffer[r * stride + i] = value++;
    return buffer;
}

TEST(CArgb2DImage, NewObjectHasNoPlanes)
{
    CArgb2DImage image;
    EXPECT_EQ(image.Red, nullptr);
    EXPECT_EQ(image.Alpha, nullptr);
    EXPECT_EQ(image.m_uiHeight, 0);
    EXPECT_EQ(image.m_uiWidth, 0);
    EXPECT_EQ(image.m_byOption, 0);
}

TEST(CArgb2DImage, AlphaOptionSplitsTheFourthSamples)
{
    Bytes buffer = countingBuffer(12);
    CArgb2DImage image;
    // The arguments are height, width and option. Option 1 makes the three colour planes, 2 the
    // alpha plane and 3 all four.
    image.initWithValues(2, 3, 2);
    // A last argument of 1 splits the buffer into the planes that exist. The merging tests below
    // pass 0 or 2 to go the other way.
    image.BYTEToARGB(buffer.data(), 12, 1);
    EXPECT_EQ(image.Red, nullptr);
    EXPECT_EQ(image.Green, nullptr);
    EXPECT_EQ(image.Blue, nullptr);
    ASSERT_NE(image.Alpha, nullptr);
    EXPECT_EQ(Bytes(image.Alpha[0], image.Alpha[0] + 3), (Bytes{4, 8, 12}));
    EXPECT_EQ(Bytes(image.Alpha[1], image.Alpha[1] + 3), (Bytes{16, 20, 24}));
}

TEST(CArgb2DImage, AllPlanesRoundTripThroughAStrideWithGaps)
{
    const int stride = 12 + 5;
    Bytes buffer = countingBuffer(stride);
    CArgb2DImage image;
    image.initWithValues(2, 3, 3);
    image.BYTEToARGB(buffer.data(), stride, 1);
    // Sample s of pixel (r, c) is 12 * r + 4 * c + s + 1, so red at row 1, column 2 is 12 + 8 + 0
    // + 1 = 21. The stride doesn't enter into it.
    EXPECT_EQ(image.Red[1][2], 21);
    EXPECT_EQ(image.Green[0][1], 6);
    EXPECT_EQ(image.Blue[1][0], 15);
    EXPECT_EQ(image.Alpha[0][2], 12);

    // The loop copies just the row pointers, so the writes reach the image's own planes. The
    // largest value is 24 + 100 = 124 and doesn't wrap.
    for (auto plane : {image.Red, image.Green, image.Blue, image.Alpha})
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                plane[r][c] = static_cast<unsigned char>(plane[r][c] + 100);
    image.BYTEToARGB(buffer.data(), stride, 0);
    const Bytes original = countingBuffer(stride);
    for (int r = 0; r < 2; ++r) {
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(buffer[r * stride + i], original[r * stride + i] + 100);
        // Merging must step over the gap and not fill it.
        for (int i = 12; i < stride; ++i)
            EXPECT_EQ(buffer[r * stride + i], 0xEE) << "padding touched";
    }
}

TEST(CArgb2DImage, MergingColourPlanesLeavesAlphaAlone)
{
    Bytes buffer = countingBuffer(12);
    CArgb2DImage image;
    image.initWithValues(2, 3, 1);
    EXPECT_EQ(image.Alpha, nullptr);
    for (auto plane : {image.Red, image.Green, image.Blue})
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                plane[r][c] = 0;
    image.BYTEToARGB(buffer.data(), 12, 2);
    // Every fourth sample keeps its count, for example 4 at index 3, because there is no alpha
    // plane to write from. The colours become 0.
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(buffer[i], i % 4 == 3 ? i + 1 : 0) << i;
}

TEST(CArgb2DImage, OptionsWithoutPlanesAndEmptySizesDoNothing)
{
    const Bytes original = countingBuffer(12);
    struct Case {
        int height, width;
        unsigned char option;
    };
    // Options 0 and 4 make no planes, and the other cases have an empty or negative size.
    // Splitting and merging must both leave the buffer as it was.
    for (const Case& c :
         {Case{2, 3, 0}, Case{2, 3, 4}, Case{0, 3, 3}, Case{-1, 3, 2}, Case{2, -3, 2}}) {
        Bytes buffer = original;
        CArgb2DImage image;
        image.initWithValues(c.height, c.width, c.option);
        image.BYTEToARGB(buffer.data(), 12, 1);
        image.BYTEToARGB(buffer.data(), 12, 0);
        EXPECT_EQ(buffer, original) << int(c.option) << " " << c.height << "x" << c.width;
    }
    CArgb2DImage empty;
    empty.initWithValues(0, 3, 3);
    EXPECT_NE(empty.Alpha, nullptr) << "a height of 0 still has an (empty) row array";
    CArgb2DImage negative;
    negative.initWithValues(-1, 3, 2);
    EXPECT_EQ(negative.Alpha, nullptr);
}

TEST(CArgb2DImage, InitialisingAgainReplacesThePlanes)
{
    CArgb2DImage image;
    image.initWithValues(2, 3, 3);
    // The second call asks for alpha only, so the colour planes of the first call must be gone and
    // not left at the old size.
    image.initWithValues(4, 5, 2);
    EXPECT_EQ(image.Red, nullptr);
    ASSERT_NE(image.Alpha, nullptr);
    image.Alpha[3][4] = 7; // the last sample of the new size is in reach
    EXPECT_EQ(image.m_uiHeight, 4);
    EXPECT_EQ(image.m_uiWidth, 5);
}

} // namespace
