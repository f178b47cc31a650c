// Small pictures with recognisable pixels for the transform, resample and tone tests.
#pragma once

#include "PictureLib/picture/CPicture.h"

#include <cstdint>

namespace jorv::test::testimg {

inline tagRGBQUAD rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 0)
{
    return tagRGBQUAD{b, g, r, a};
}

// A colour that differs for every (x, y) of a picture up to 255 pixels wide.
inline tagRGBQUAD colourAt(std::int32_t x, std::int32_t y)
{
    return rgb(std::uint8_t(x * 7 + y), std::uint8_t(y * 5 + 1), std::uint8_t(x + y * 3 + 2));
}

inline std::uint8_t indexAt(std::int32_t x, std::int32_t y, std::uint32_t bpp)
{
    return std::uint8_t((x * 3 + y * 5 + 1) % (1u << bpp));
}

inline std::uint8_t alphaAt(std::int32_t x, std::int32_t y)
{
    return std::uint8_t(x * 11 + y * 17 + 3);
}

// A picture of the given depth whose every pixel (and alpha value, with `alpha`) is known:
// colourAt for 24 (and 32) bits, indexAt over a palette of distinct colours for the palette
// depths.
inline void fill(CPicture& picture, std::int32_t width, std::int32_t height, std::uint32_t bpp,
                 bool alpha = false)
{
    picture.Create(std::uint32_t(width), std::uint32_t(height), bpp, 0);
    for (std::uint32_t i = 0; i < picture.head.biClrUsed; ++i)
        picture.SetPaletteColor(
            std::uint8_t(i),
            rgb(std::uint8_t(i * 3), std::uint8_t(255 - i), std::uint8_t(i * 7 + 1)));
    if (alpha)
        picture.AlphaCreate();
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            if (picture.head.biBitCount == 24)
                picture.SetPixelColor(x, y, colourAt(x, y));
            else
                picture.SetPixelIndex(x, y, indexAt(x, y, bpp));
            picture.AlphaSet(x, y, alphaAt(x, y));
        }
}

// A 24-bit picture of one colour.
inline CPicture uniform(std::int32_t width, std::int32_t height, tagRGBQUAD colour)
{
    CPicture picture(std::uint32_t(width), std::uint32_t(height), 24, 0);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            picture.SetPixelColor(x, y, colour);
    return picture;
}

inline bool sameColour(tagRGBQUAD a, tagRGBQUAD b)
{
    return a.rgbBlue == b.rgbBlue && a.rgbGreen == b.rgbGreen && a.rgbRed == b.rgbRed;
}

// Same size and depth, and every pixel (index or colour) and alpha value equal.
inline bool samePixels(CPicture& a, CPicture& b)
{
    if (a.head.biWidth != b.head.biWidth || a.head.biHeight != b.head.biHeight
        || a.head.biBitCount != b.head.biBitCount
        || (a.pAlphaMask == nullptr) != (b.pAlphaMask == nullptr))
        return false;
    for (std::int32_t y = 0; y < a.head.biHeight; ++y)
        for (std::int32_t x = 0; x < a.head.biWidth; ++x) {
            if (a.head.biClrUsed ? a.GetPixelIndex(x, y) != b.GetPixelIndex(x, y)
                                 : !sameColour(a.GetPixelColor(x, y), b.GetPixelColor(x, y)))
                return false;
            if (a.AlphaGet(x, y) != b.AlphaGet(x, y))
                return false;
        }
    return true;
}

// The pixel value of `picture` at (x, y) equals the one of `source` at (sx, sy): index for
// palette pictures, colour otherwise; alpha too.
inline bool pixelFrom(CPicture& picture, std::int32_t x, std::int32_t y, CPicture& source,
                      std::int32_t sx, std::int32_t sy)
{
    const bool value = picture.head.biClrUsed
        ? picture.GetPixelIndex(x, y) == source.GetPixelIndex(sx, sy)
        : sameColour(picture.GetPixelColor(x, y), source.GetPixelColor(sx, sy));
    return value && picture.AlphaGet(x, y) == source.AlphaGet(sx, sy);
}

} // namespace jorv::test::testimg
