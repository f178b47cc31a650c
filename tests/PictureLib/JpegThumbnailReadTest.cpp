// The JPEG reader's thumbnail read: decoded reduced by DCT scaling, the whole picture's size
// recorded, the pixels those of the whole picture at the reduced scale.
#include "PictureLib/codecs/CPictureJPG.h"
#include "PictureLib/io/CPicMemFile.h"
#include "ToolFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace jorv::test::toolfix;

namespace {

// A smooth picture: red follows x, green follows y, so a reduced pixel can be compared with
// the whole picture's pixel at the same place.
Bytes smoothJpeg(int w, int h)
{
    CPicture image;
    image.Create(std::uint32_t(w), std::uint32_t(h), 24, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetPixelColor(
                x, y, tagRGBQUAD{128, std::uint8_t(y * 255 / h), std::uint8_t(x * 255 / w), 0});
    image.info.nQuality = 95;
    return encodeWith<CPictureJPG>(image);
}

bool decodeReduced(CPictureJPG& codec, Bytes& bytes, bool thumbnail)
{
    CPicMemFile file(bytes.data(), std::uint32_t(bytes.size()));
    return codec.Decode(&file, thumbnail);
}

struct ReducedCase {
    int width, height;
    int readWidth, readHeight;
};

class JpegThumbnailRead : public ::testing::TestWithParam<ReducedCase> {};

TEST_P(JpegThumbnailRead, DecodesReducedAndRecordsTheWholeSize)
{
    const ReducedCase c = GetParam();
    Bytes bytes = smoothJpeg(c.width, c.height);
    ASSERT_FALSE(bytes.empty());
    CPictureJPG codec;
    ASSERT_TRUE(decodeReduced(codec, bytes, true)) << codec.info.szLastError;
    EXPECT_EQ(codec.head.biWidth, c.readWidth);
    EXPECT_EQ(codec.head.biHeight, c.readHeight);
    EXPECT_EQ(codec.info.dwImageWidth, std::uint32_t(c.width));
    EXPECT_EQ(codec.info.dwImageHeight, std::uint32_t(c.height));
    EXPECT_EQ(codec.head.biBitCount, 24);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, JpegThumbnailRead,
    ::testing::Values(ReducedCase{1600, 1200, 200, 150}, // 1/8: the larger side is 200
                      ReducedCase{1000, 600, 250, 150},  // 2/8: 1/8 would give 125
                      ReducedCase{640, 2000, 80, 250},   // the larger side decides
                      ReducedCase{150, 100, 150, 100})); // small: read whole

TEST(JpegThumbnailReadPixels, MatchTheWholePictureAtTheReducedScale)
{
    Bytes bytes = smoothJpeg(1600, 1200);
    CPictureJPG whole;
    CPictureJPG reduced;
    ASSERT_TRUE(decodeReduced(whole, bytes, false));
    ASSERT_TRUE(decodeReduced(reduced, bytes, true));
    ASSERT_EQ(whole.head.biWidth, 1600);
    for (int y = 10; y < 150; y += 35) {
        for (int x = 10; x < 200; x += 45) {
            const tagRGBQUAD a = reduced.GetPixelColor(x, y);
            const tagRGBQUAD b = whole.GetPixelColor(8 * x + 4, 8 * y + 4);
            EXPECT_NEAR(a.rgbRed, b.rgbRed, 6) << x << "," << y;
            EXPECT_NEAR(a.rgbGreen, b.rgbGreen, 6) << x << "," << y;
        }
    }
}

TEST(JpegThumbnailReadPixels, WithoutTheFlagTheWholePictureIsRead)
{
    Bytes bytes = smoothJpeg(1600, 1200);
    CPictureJPG codec;
    ASSERT_TRUE(decodeReduced(codec, bytes, false));
    EXPECT_EQ(codec.head.biWidth, 1600);
    EXPECT_EQ(codec.info.dwImageWidth, 1600u);
}

} // namespace
