// Single pixels of the image object: indices, colours, grey values, transparency and lines.
#include "PictureLib/picture/CPicture.h"

#include <cstdlib>
#include <cstring>

namespace {

// Reads and writes single pixels, as palette indices packed at 1, 4 or 8 bits or as three bytes in
// blue, green, red order. Rows lie info.dwEffWidth bytes apart. Reads outside the picture fall
// back to a background value while writes there are ignored, which lets callers pass unclipped
// coordinates. Writing a colour to a palette picture goes through GetNearestIndex and stores the
// closest entry; grey values, transparency tests and lines are built on these accessors.
bool sameColour(const tagRGBQUAD& a, const tagRGBQUAD& b)
{
    return std::memcmp(&a, &b, sizeof(tagRGBQUAD)) == 0;
}

} // namespace

std::uint8_t CPicture::GetPixelIndex(std::int32_t x, std::int32_t y)
{
    if (!pDibBlock || !info.pImage || head.biClrUsed == 0)
        return 0;
    if (!IsInside(x, y)) {
        // -1 means that no background index is set. Rotate and Skew rely on this branch for points
        // that map outside an indexed picture.
        if (info.nBkgndIndex != -1)
            return static_cast<std::uint8_t>(info.nBkgndIndex);
        return info.pImage[0];
    }
    const std::uint8_t* row = info.pImage + std::size_t(y) * info.dwEffWidth;
    switch (head.biBitCount) {
    case 8: return row[x];
    case 4: {
        // Even columns use the high half of the byte: 0xA3 holds index 10 and then index 3.
        const std::uint8_t byte = row[x >> 1];
        return (x & 1) ? (byte & 0x0F) : (byte >> 4);
    }
    // The leftmost pixel is the top bit: x = 10 reads byte 1 shifted right by 5.
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    default: return 0;
    }
}

void CPicture::SetPixelIndex(std::int32_t x, std::int32_t y, std::uint8_t index)
{
    if (!pDibBlock || !info.pImage || head.biClrUsed == 0 || !IsInside(x, y))
        return;
    std::uint8_t* row = info.pImage + std::size_t(y) * info.dwEffWidth;
    switch (head.biBitCount) {
    case 8: row[x] = index; break;
    case 4: {
        // Two pixels share this byte, so the other half is masked out and put back; index bits
        // above the low four are dropped.
        std::uint8_t& byte = row[x >> 1];
        if (x & 1)
            byte = static_cast<std::uint8_t>((byte & 0xF0) | (index & 0x0F));
        else
            byte = static_cast<std::uint8_t>((byte & 0x0F) | ((index & 0x0F) << 4));
        break;
    }
    case 1: {
        std::uint8_t& byte = row[x >> 3];
        // For x = 10 the mask is 0x20, and only that bit of byte 1 changes.
        const std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> (x & 7));
        byte = (index & 1) ? (byte | mask) : static_cast<std::uint8_t>(byte & ~mask);
        break;
    }
    default: break;
    }
}

tagRGBQUAD CPicture::GetPixelColor(std::int32_t x, std::int32_t y)
{
    if (!pDibBlock || !info.pImage || !IsInside(x, y)) {
        if (info.nBkgndIndex != -1) {
            // In a 24-bit picture the index only tells that a background is set; its colour is in
            // nBkgndColor.
            if (head.biBitCount >= 24)
                return info.nBkgndColor;
            return GetPaletteColor(static_cast<std::uint8_t>(info.nBkgndIndex));
        }
        if (pDibBlock && info.pImage && head.biWidth > 0 && head.biHeight > 0)
            return GetPixelColor(0, 0);
        return info.nBkgndColor;
    }
    tagRGBQUAD colour;
    if (head.biClrUsed) {
        colour = GetPaletteColor(GetPixelIndex(x, y));
    } else {
        const std::uint8_t* pixel = info.pImage + std::size_t(y) * info.dwEffWidth
            + std::size_t(x) * 3;
        colour.rgbBlue = pixel[0];
        colour.rgbGreen = pixel[1];
        colour.rgbRed = pixel[2];
        colour.rgbReserved = info.nBkgndColor.rgbReserved;
    }
    // With a mask, its value replaces the reserved byte chosen above, for palette pictures too.
    if (pAlphaMask)
        colour.rgbReserved = AlphaGet(x, y);
    return colour;
}

void CPicture::SetPixelColor(std::int32_t x, std::int32_t y, tagRGBQUAD color, bool setAlpha)
{
    if (!pDibBlock || !info.pImage || !IsInside(x, y))
        return;
    if (head.biClrUsed) {
        // The alpha argument has no effect on this path, which returns before AlphaSet.
        SetPixelIndex(x, y, GetNearestIndex(color));
        return;
    }
    std::uint8_t* pixel = info.pImage + std::size_t(y) * info.dwEffWidth + std::size_t(x) * 3;
    pixel[0] = color.rgbBlue;
    pixel[1] = color.rgbGreen;
    pixel[2] = color.rgbRed;
    if (setAlpha)
        AlphaSet(x, y, color.rgbReserved);
}

void CPicture::SetPixelColor(std::int32_t x, std::int32_t y, std::uint32_t color)
{
    SetPixelColor(x, y, RGBtoRGBQUAD(color), false);
}

std::uint8_t CPicture::GetPixelGray(std::int32_t x, std::int32_t y)
{
    const tagRGBQUAD c = GetPixelColor(x, y);
    // The same weights as in CompareColors, so sorting by colour and by grey value agree.
    return static_cast<std::uint8_t>((c.rgbBlue * 117 + c.rgbGreen * 601 + c.rgbRed * 306) >> 10);
}

bool CPicture::IsTransparent(std::int32_t x, std::int32_t y)
{
    if (!pDibBlock || !info.pImage)
        return false;
    // A background index takes precedence: the alpha mask is consulted only when none is set.
    if (info.nBkgndIndex >= 0) {
        if (head.biClrUsed)
            return GetPixelIndex(x, y) == info.nBkgndIndex;
        tagRGBQUAD colour = GetPixelColor(x, y);
        // GetPixelColor may have put alpha in this byte, and sameColour compares all four, so it
        // is cleared first.
        colour.rgbReserved = 0;
        return sameColour(colour, info.nBkgndColor);
    }
    if (pAlphaMask)
        return AlphaGet(x, y) == 0;
    return false;
}

void CPicture::DrawLine(std::int32_t startX, std::int32_t endX, std::int32_t startY,
                        std::int32_t endY, tagRGBQUAD color, bool setAlpha)
{
    // Bresenham's integer line, both ends included.
    const std::int64_t dx = std::llabs(std::int64_t(endX) - startX);
    // 64-bit distances hold even the span between the two extreme 32-bit coordinates.
    const std::int64_t dy = std::llabs(std::int64_t(endY) - startY);
    const std::int32_t stepX = startX > endX ? -1 : 1;
    const std::int32_t stepY = startY > endY ? -1 : 1;
    std::int64_t x = startX;
    std::int64_t y = startY;
    // Steps along the longer axis, one pixel each time. From (0, 0) to (4, 2) the error starts at
    // 2 and the points are (0, 0), (1, 1), (2, 1), (3, 2), (4, 2). Equal end points also come here
    // and plot one pixel.
    if (dx >= dy) {
        std::int64_t error = dx / 2;
        for (std::int64_t i = 0; i <= dx; ++i) {
            // Points outside the picture are dropped by SetPixelColor, so a line may start or end
            // beyond the edges.
            SetPixelColor(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), color,
                          setAlpha);
            error += dy;
            if (error >= dx) {
                error -= dx;
                y += stepY;
            }
            x += stepX;
        }
    } else {
        std::int64_t error = dy / 2;
        for (std::int64_t i = 0; i <= dy; ++i) {
            SetPixelColor(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), color,
                          setAlpha);
            error += dx;
            if (error >= dy) {
                error -= dy;
                x += stepX;
            }
            y += stepY;
        }
    }
}

void CPicture::DrawLine(std::int32_t startX, std::int32_t endX, std::int32_t startY,
                        std::int32_t endY, std::uint32_t color)
{
    DrawLine(startX, endX, startY, endY, RGBtoRGBQUAD(color), false);
}
