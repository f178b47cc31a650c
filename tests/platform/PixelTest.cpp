// Premultiplication, channel swap, reflections and RGB/RGBA conversion over padded rows.
#include "platform/Pixel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using platform::ConstPixelBuffer;
using platform::PixelBuffer;

namespace {

// Differs from every value the tests set in a pixel, so a pixel copied or moved into the padding
// is noticed.
constexpr std::uint8_t kPad = 0xA5;

// A bitmap with padding after every row, the padding bytes set to kPad.
struct Padded {
    // Pixels start as kPad too, until setPixel changes them. Padded(2, 2, 4, 3) has rows of 2 * 4
    // + 3 = 11 bytes, 22 in all.
    Padded(std::size_t w, std::size_t h, int samples, std::size_t padding)
        : width(w)
        , height(h)
        , samples(samples)
        , bytesPerRow(w * samples + padding)
        , bytes(bytesPerRow * h, kPad)
    {
    }
    // A view into bytes, not a copy: the functions under test change this object in place, and the
    // view must not outlive it.
    PixelBuffer buffer() { return {bytes.data(), width, height, bytesPerRow}; }
    std::uint8_t* pixel(std::size_t x, std::size_t y)
    {
        return bytes.data() + y * bytesPerRow + x * samples;
    }
    // Looks at the bytes from the end of the pixels to the end of each row, the last row included.
    // Without padding it is true at once.
    bool paddingIntact() const
    {
        for (std::size_t y = 0; y < height; ++y)
            for (std::size_t i = width * samples; i < bytesPerRow; ++i)
                if (bytes[y * bytesPerRow + i] != kPad)
                    return false;
        return true;
    }
    // Values beyond the sample count are dropped, so one list of four serves images of 1, 3 and 4
    // samples. A shorter list leaves the remaining samples as they were.
    void setPixel(std::size_t x, std::size_t y, std::initializer_list<int> values)
    {
        std::uint8_t* p = pixel(x, y);
        int n = 0;
        for (int v : values)
            if (n++ < samples)
                *p++ = static_cast<std::uint8_t>(v);
    }
    // Widened to int so that a failed comparison prints numbers rather than characters.
    std::vector<int> get(std::size_t x, std::size_t y)
    {
        const std::uint8_t* p = pixel(x, y);
        return std::vector<int>(p, p + samples);
    }

    std::size_t width, height;
    int samples;
    // Must stay declared before bytes: members are initialised in this order, and the size of
    // bytes is computed from it.
    std::size_t bytesPerRow;
    std::vector<std::uint8_t> bytes;
};

} // namespace

TEST(Pixel, RowIsOpaqueOnlyWhenEveryFourthByteIs255)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> row;
        std::size_t width;
        bool opaque;
    };
    // Width counts pixels, so with a width of 3 the alphas are bytes 3, 7 and 11. A row of width 0
    // counts as opaque, and its data pointer may be null.
    const Case cases[] = {
        {"empty row", {}, 0, true},
        {"opaque", {1, 2, 3, 255, 0, 0, 0, 255, 9, 9, 9, 255}, 3, true},
        {"first pixel", {1, 2, 3, 254, 0, 0, 0, 255, 9, 9, 9, 255}, 3, false},
        {"last pixel", {1, 2, 3, 255, 0, 0, 0, 255, 9, 9, 9, 0}, 3, false},
        // Colour bytes of 255 never stand in for alpha, and bytes past the width are not read.
        {"colours only", {255, 255, 255, 128, 255, 255, 255, 127}, 2, false},
        {"past the width", {1, 2, 3, 255, 4, 5, 6, 0}, 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::rowIsOpaqueRGBA8888(c.row.data(), c.width), c.opaque) << c.name;
}

TEST(Pixel, PremultiplyUsesTheProjectRounding)
{
    struct Case {
        int c, a, expected;
    };
    // The pairs sit around the rounding steps: 1 at alpha 127 gives (127 + 127) / 255 = 0, while
    // at 128 it gives 255 / 255 = 1. 128 at 128 gives 16511 / 255 = 64.
    const Case cases[] = {{255, 128, 128}, {128, 128, 64}, {0, 128, 0}, {255, 255, 255},
                          {200, 0, 0},     {1, 127, 0},    {1, 128, 1}, {254, 1, 1}};
    for (const Case& k : cases)
        EXPECT_EQ(platform::premultiplyValue(k.c, k.a), k.expected) << k.c << " " << k.a;
    // Exhaustively the same as (c * a + 127) / 255, and unpremultiply is its inverse formula.
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned c = 0; c < 256; ++c) {
            // ASSERT ends the test at the first mismatch instead of reporting up to 65536 of them.
            ASSERT_EQ(platform::premultiplyValue(c, a), (c * a + 127) / 255);
            // Alpha 0 gives 0 and avoids the division. The clamp is for colours above their alpha:
            // 200 at alpha 100 would give 51050 / 100 = 510.
            const unsigned back = a ? std::min(255u, (c * 255 + a / 2) / a) : 0;
            ASSERT_EQ(platform::unpremultiplyValue(c, a), back);
        }
}

TEST(Pixel, PremultiplyAndUnpremultiplyBuffersKeepPadding)
{
    Padded img(2, 2, 4, 3);
    img.setPixel(0, 0, {255, 128, 0, 128});
    img.setPixel(1, 0, {10, 20, 30, 255});
    img.setPixel(0, 1, {99, 99, 99, 0});
    img.setPixel(1, 1, {255, 255, 255, 1});
    ASSERT_TRUE(platform::premultiplyRGBA8888(img.buffer()));
    EXPECT_EQ(img.get(0, 0), (std::vector<int>{128, 64, 0, 128}));
    EXPECT_EQ(img.get(1, 0), (std::vector<int>{10, 20, 30, 255}));
    EXPECT_EQ(img.get(0, 1), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(img.get(1, 1), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_TRUE(img.paddingIntact());

    // Runs on the premultiplied result: 64 at alpha 128 gives (16320 + 64) / 128 = 128 again.
    // Pixel (0, 1) is not compared with its start, as its colour was lost at alpha 0.
    ASSERT_TRUE(platform::unpremultiplyRGBA8888(img.buffer()));
    EXPECT_EQ(img.get(0, 0), (std::vector<int>{255, 128, 0, 128}));
    EXPECT_EQ(img.get(1, 1), (std::vector<int>{255, 255, 255, 1}));
    EXPECT_TRUE(img.paddingIntact());
}

TEST(Pixel, SwapRedBlueForThreeAndFourSamples)
{
    for (int samples : {3, 4}) {
        Padded img(3, 2, samples, 1);
        // This pixel lies beyond the first row's padding: with three samples it starts at byte 1 *
        // 10 + 2 * 3 = 16, not at 15 as in tightly packed rows.
        img.setPixel(2, 1, {1, 2, 3, 4});
        ASSERT_TRUE(platform::swapRedBlue(img.buffer(), samples));
        EXPECT_EQ(img.get(2, 1)[0], 3);
        EXPECT_EQ(img.get(2, 1)[1], 2);
        EXPECT_EQ(img.get(2, 1)[2], 1);
        EXPECT_TRUE(img.paddingIntact());
    }
}

TEST(Pixel, ReflectionsMirrorPixelsNotPadding)
{
    for (int samples : {1, 3, 4}) {
        Padded img(3, 3, samples, 5);
        // The first sample, 10 * y + x, differs for every pixel, so a misplaced one shows even in
        // the single-sample image.
        for (std::size_t y = 0; y < 3; ++y)
            for (std::size_t x = 0; x < 3; ++x)
                img.setPixel(x, y, {int(10 * y + x), int(100 + x), int(200 + y), 7});
        // The copy owns its bytes, so img stays unchanged as the reference for both reflections.
        Padded h = img;
        ASSERT_TRUE(platform::reflectHorizontal(h.buffer(), samples));
        Padded v = img;
        ASSERT_TRUE(platform::reflectVertical(v.buffer(), samples));
        for (std::size_t y = 0; y < 3; ++y)
            for (std::size_t x = 0; x < 3; ++x) {
                EXPECT_EQ(h.get(x, y), img.get(2 - x, y));
                EXPECT_EQ(v.get(x, y), img.get(x, 2 - y));
            }
        EXPECT_TRUE(h.paddingIntact());
        EXPECT_TRUE(v.paddingIntact());
    }
    // Even sizes swap every pixel/row; a single row or column stays as it is.
    Padded row(4, 1, 3, 2);
    // Only pixel 0 is set and the others still hold kPad, so finding 1, 2, 3 at pixel 3 proves the
    // move.
    row.setPixel(0, 0, {1, 2, 3});
    ASSERT_TRUE(platform::reflectHorizontal(row.buffer(), 3));
    EXPECT_EQ(row.get(3, 0), (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(platform::reflectVertical(row.buffer(), 3));
    EXPECT_EQ(row.get(3, 0), (std::vector<int>{1, 2, 3}));
}

TEST(Pixel, RgbToRgbaAndBack)
{
    // The paddings differ on purpose: rows are 8 bytes here, 12 in rgba and 7 in out, so each
    // buffer must be walked by its own bytesPerRow.
    Padded rgb(2, 2, 3, 2);
    rgb.setPixel(1, 1, {9, 8, 7});
    Padded rgba(2, 2, 4, 4);
    ASSERT_TRUE(platform::convertRGBToRGBA(rgb.buffer(), rgba.buffer()));
    EXPECT_EQ(rgba.get(1, 1), (std::vector<int>{9, 8, 7, 255}));
    EXPECT_TRUE(rgba.paddingIntact());
    // Alpha 40 is simply dropped on the way back: the colours stay 1, 2, 3 and are not scaled by
    // it.
    rgba.setPixel(0, 0, {1, 2, 3, 40});
    Padded out(2, 2, 3, 1);
    ASSERT_TRUE(platform::convertRGBAToRGB(rgba.buffer(), out.buffer()));
    EXPECT_EQ(out.get(0, 0), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(out.get(1, 1), (std::vector<int>{9, 8, 7}));
    EXPECT_TRUE(out.paddingIntact());
}

TEST(Pixel, UnusableBuffersAreRefusedUntouched)
{
    Padded img(4, 2, 4, 0);
    // Compared after the last refused call on img, to show that a refusal leaves no partial
    // result.
    const std::vector<std::uint8_t> before = img.bytes;
    PixelBuffer tooShort = img.buffer();
    tooShort.bytesPerRow = 15; // fewer than 4 x 4 bytes
    EXPECT_FALSE(platform::premultiplyRGBA8888(tooShort));
    EXPECT_FALSE(platform::swapRedBlue(img.buffer(), 2));
    // Null data is refused when there is a pixel to reach, but accepted at the end of the test for
    // an empty image, where nothing is read.
    EXPECT_FALSE(platform::premultiplyRGBA8888(PixelBuffer{nullptr, 1, 1, 4}));
    PixelBuffer huge = img.buffer();
    // Four bytes for each of so many pixels do not fit in size_t, so the row size must be checked
    // without trusting a wrapped product.
    huge.width = SIZE_MAX / 2;
    EXPECT_FALSE(platform::reflectHorizontal(huge, 4));
    Padded rgb(3, 2, 3, 0);
    EXPECT_FALSE(platform::convertRGBToRGBA(rgb.buffer(), img.buffer())); // sizes differ
    EXPECT_EQ(img.bytes, before);
    EXPECT_TRUE(platform::premultiplyRGBA8888(PixelBuffer{nullptr, 0, 0, 0}));
}
