// Small accessors of the image object: sizes, rows, resolution, recorded size, colour type.
#include "PictureLib/picture/CPicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

// Reads and records the header-level state of a picture, held in head and info beside the memory
// block pDibBlock. That block is laid out as header, palette, then pixel rows, so the row accessor
// skips head.biSize and GetPaletteSize bytes to reach the first row. The setters for recorded
// width, height, depth and type store a number only; the pixels and the DIB header stay as they
// are.
std::uint32_t CPicture::GetSize()
{
    return head.biSize + head.biSizeImage + GetPaletteSize();
}

std::uint8_t* CPicture::GetBits(std::uint32_t row)
{
    if (!pDibBlock)
        return nullptr;
    std::uint8_t* first = static_cast<std::uint8_t*>(pDibBlock) + head.biSize + GetPaletteSize();
    // Row 0 skips the height check and so doubles as the start of the pixel area; other rows
    // outside the picture give null.
    if (row == 0)
        return first;
    if (head.biHeight <= 0 || row >= static_cast<std::uint32_t>(head.biHeight))
        return nullptr;
    return first + std::size_t(row) * info.dwEffWidth;
}

bool CPicture::IsInside(std::int32_t x, std::int32_t y)
{
    return x >= 0 && y >= 0 && x < head.biWidth && y < head.biHeight;
}

// Fills biSizeImage raw bytes, not pixels: in a 4-bit picture 0x11 sets both pixels of each byte
// to index 1.
void CPicture::Clear(std::uint8_t value)
{
    if (pDibBlock && info.pImage)
        std::memset(info.pImage, value, head.biSizeImage);
}

namespace {
// Resolutions come from files unchecked: beyond about 545000 dpi the product no longer fits the
// 32-bit header field, and converting it unclamped would be undefined.
std::int32_t pelsPerMeter(std::int32_t dpi)
{
    // Rounds to the nearest whole number: 96 dpi gives 3779.53, stored as 3780.
    const double perMeter = std::floor(dpi * 10000.0 / 254.0 + 0.5);
    return static_cast<std::int32_t>(std::clamp(perMeter,
                                                double(std::numeric_limits<std::int32_t>::min()),
                                                double(std::numeric_limits<std::int32_t>::max())));
}
} // namespace

void CPicture::SetXDPI(std::int32_t dpi)
{
    info.xDPI = dpi;
    head.biXPelsPerMeter = pelsPerMeter(dpi);
}

void CPicture::SetYDPI(std::int32_t dpi)
{
    info.yDPI = dpi;
    head.biYPelsPerMeter = pelsPerMeter(dpi);
}

void CPicture::SetImageWidth(std::uint32_t width)
{
    info.dwImageWidth = width;
}

void CPicture::SetImageHeight(std::uint32_t height)
{
    info.dwImageHeight = height;
}

void CPicture::SetImageBpp(std::uint16_t bpp)
{
    info.wImageBpp = bpp;
}

void CPicture::SetImageType(std::uint32_t type)
{
    info.dwType = type;
}

void CPicture::SetKeyColor(std::uint32_t color)
{
    info.dwKeyColor = color;
}

void CPicture::SetFlags(std::uint32_t flags, bool lockReserved)
{
    info.dwFlags = lockReserved ? (flags & 0xFFFFu) : flags;
}

const char* CPicture::GetVersion()
{
    return "PictureLib 5.80";
}

std::uint8_t CPicture::GetColorType()
{
    if (pAlphaMask)
        return 4;
    return head.biBitCount <= 8 ? 1 : 2;
}

std::int32_t CPicture::GetColorSpace()
{
    // 0 means undecided: the first call settles on 1 for a full grey ramp or 2 otherwise, and
    // later calls return the stored answer.
    if (info.nColorSpace == 0)
        info.nColorSpace = IsGrayScale() ? 1 : 2;
    return info.nColorSpace;
}

tagRGBQUAD CPicture::GetTransColor()
{
    if (head.biBitCount < 24 && info.nBkgndIndex != -1)
        return GetPaletteColor(static_cast<std::uint8_t>(info.nBkgndIndex));
    return info.nBkgndColor;
}

// Has the signature qsort expects and orders by brightness, darkest first. The weights add up to
// 1024, so the shift by 10 brings the sum back to 0..255 (pure red gives 76) and the subtraction
// cannot overflow.
int CPicture::CompareColors(const void* a, const void* b)
{
    const auto* first = static_cast<const tagRGBQUAD*>(a);
    const auto* second = static_cast<const tagRGBQUAD*>(b);
    const int brightnessA = (first->rgbBlue * 117 + first->rgbGreen * 601 + first->rgbRed * 306)
        >> 10;
    const int brightnessB = (second->rgbBlue * 117 + second->rgbGreen * 601 + second->rgbRed * 306)
        >> 10;
    return brightnessA - brightnessB;
}

CCustomFileStructure CPicture::GetCustomFileStructure()
{
    return m_stCFS;
}

bool CPicture::SetCustomFileStructure(CCustomFileStructure& cfs)
{
    m_stCFS = cfs;
    return true;
}

void* CPicture::GetImageDataWithAlpha()
{
    // The 32-bit copy is handed out only when there is also an alpha mask.
    if (!pDibBlock || !pAlphaMask)
        return pDibBlock;
    return pDib32 ? pDib32 : pDibBlock;
}
