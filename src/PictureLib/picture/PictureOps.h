// Small helpers shared by the operations that build a new picture from an image: temporary
// images, delivery of the result, progress and cancel tests, safe float-to-integer truncation.
#pragma once

#include "PictureLib/picture/CPicture.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace picturelib::ops {

inline bool hasPixels(const CPicture& image)
{
    return image.pDibBlock && image.info.pImage && image.head.biWidth > 0
        && image.head.biHeight > 0;
}

// Moves a finished temporary image into the destination, or into `self` when there is none.
inline void deliver(CPicture& self, CPicture& temp, CPicture* destination)
{
    (destination ? *destination : self).Transfer(temp);
}

inline void setProgress(CPicture& image, std::int64_t done, std::int64_t total)
{
    image.info.nProgress = total > 0 ? static_cast<std::int32_t>(done * 100 / total) : 0;
}

inline bool escaped(const CPicture& image)
{
    return image.info.nEscape != 0;
}

// Truncation toward zero that saturates instead of being undefined for values outside the
// int32 range and gives 0 for NaN; identical to a plain cast wherever that is defined.
template <class F>
std::int32_t truncToInt(F value)
{
    if (!(value == value))
        return 0;
    if (value >= F(2147483647.0))
        return std::numeric_limits<std::int32_t>::max();
    if (value <= F(-2147483648.0))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// A temporary image with the source's info record (CopyInfo clears the ghost pointer), created
// at the given size and depth with the source's format code and palette.
inline bool makeFromInfo(CPicture& temp, CPicture& source, std::uint32_t width,
                         std::uint32_t height, std::uint32_t bpp)
{
    temp.CopyInfo(source);
    if (!temp.Create(width, height, bpp, source.info.dwType))
        return false;
    temp.SetPalette(source.GetPalette(), 256);
    return true;
}

// A temporary image made by the size constructor (default info record) with the source's
// palette and background; used by Crop and Expand.
inline bool makeCanvas(CPicture& temp, CPicture& source, std::uint32_t width, std::uint32_t height)
{
    if (!temp.Create(width, height, source.head.biBitCount, source.info.dwType))
        return false;
    temp.SetPalette(source.GetPalette(), 256);
    temp.info.nBkgndIndex = source.info.nBkgndIndex;
    temp.info.nBkgndColor = source.info.nBkgndColor;
    return true;
}

inline std::uint8_t* row(CPicture& image, std::int64_t y)
{
    return image.info.pImage + static_cast<std::size_t>(y) * image.info.dwEffWidth;
}

// Stores a colour at (x, y): straight into the blue-green-red bytes when `direct` (a 24-bit
// image), otherwise through SetPixelColor (nearest palette entry); alpha is left alone.
inline void storeColour(CPicture& image, bool direct, std::int32_t x, std::int32_t y,
                        tagRGBQUAD colour)
{
    if (!direct) {
        image.SetPixelColor(x, y, colour);
        return;
    }
    std::uint8_t* pixel = row(image, y) + std::size_t(x) * 3;
    pixel[0] = colour.rgbBlue;
    pixel[1] = colour.rgbGreen;
    pixel[2] = colour.rgbRed;
}

} // namespace picturelib::ops
