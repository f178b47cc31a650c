// The alpha channel of the image object: one byte per pixel, 0 transparent, 255 opaque.
#include "PictureLib/picture/CPicture.h"

#include "PictureLib/support/PictureLoadBudget.h"

#include <cstdlib>
#include <cstring>

// Creates, edits, copies and flattens per-pixel opacity, which can come from two places: the
// pAlphaMask channel and the rgbReserved byte of the palette entries. The channel is packed at
// biWidth bytes per row, while pixel rows lie dwEffWidth bytes apart, so copies between the two go
// row by row. Methods that fill the channel from another picture create it when needed, and those
// that edit it do nothing without one. AlphaStrip combines both sources and blends the pixels into
// the background colour.
std::uint8_t* CPicture::AlphaCreate()
{
    // The old channel goes first, so when MaskBytes is 0 or the allocation fails the picture ends
    // up with no channel rather than a stale one.
    AlphaDelete();
    const std::uint64_t bytes = MaskBytes();
    if (bytes == 0)
        return nullptr;
    pAlphaMask = static_cast<std::uint8_t*>(picturelib::PictureLoadBudget::allocate(bytes, true));
    return pAlphaMask;
}

void CPicture::AlphaDelete()
{
    // A ghost only drops its borrowed pointer; the owner frees the channel.
    if (!info.pGhost)
        picturelib::PictureLoadBudget::release(pAlphaMask);
    pAlphaMask = nullptr;
}

void CPicture::AlphaSet(std::int32_t x, std::int32_t y, std::uint8_t level)
{
    if (pAlphaMask && IsInside(x, y))
        pAlphaMask[std::size_t(y) * head.biWidth + x] = level;
}

std::uint8_t CPicture::AlphaGet(std::int32_t x, std::int32_t y)
{
    // Without a channel, or outside the picture, the answer is 0, the same as a transparent pixel.
    // A caller that must tell these apart tests pAlphaMask first, as AlphaStrip does.
    if (pAlphaMask && IsInside(x, y))
        return pAlphaMask[std::size_t(y) * head.biWidth + x];
    return 0;
}

void CPicture::AlphaClear()
{
    // The channel stays allocated with every pixel transparent; AlphaDelete is the call that
    // removes it.
    AlphaSet(std::uint8_t(0));
}

void CPicture::AlphaSet(std::uint8_t level)
{
    if (pAlphaMask)
        std::memset(pAlphaMask, level, MaskBytes());
}

void CPicture::AlphaInvert()
{
    if (!pAlphaMask)
        return;
    const std::uint64_t bytes = MaskBytes();
    for (std::uint64_t i = 0; i < bytes; ++i)
        pAlphaMask[i] = static_cast<std::uint8_t>(255 - pAlphaMask[i]);
}

bool CPicture::AlphaCopy(CPicture& from)
{
    // The copy below is one block of MaskBytes, which fits only when both pictures have the same
    // width and height.
    if (!from.pAlphaMask || !pDibBlock || from.head.biWidth != head.biWidth
        || from.head.biHeight != head.biHeight)
        return false;
    if (!pAlphaMask && !AlphaCreate())
        return false;
    std::memcpy(pAlphaMask, from.pAlphaMask, MaskBytes());
    // AlphaStrip scales each level by nAlphaMax, so the levels keep their meaning only if this
    // value travels with them.
    info.nAlphaMax = from.info.nAlphaMax;
    return true;
}

bool CPicture::AlphaSet(CPicture& from)
{
    // The 8-bit grey source holds one index byte per pixel, and those bytes are taken directly as
    // alpha levels.
    if (!pDibBlock || !from.IsGrayScale() || from.head.biBitCount != 8
        || from.head.biWidth != head.biWidth || from.head.biHeight != head.biHeight)
        return false;
    if (!pAlphaMask && !AlphaCreate())
        return false;
    const std::size_t width = std::size_t(head.biWidth);
    for (std::int32_t y = 0; y < head.biHeight; ++y)
        std::memcpy(pAlphaMask + y * width, from.GetBits(0) + std::size_t(y) * from.info.dwEffWidth,
                    width);
    return true;
}

bool CPicture::AlphaFlip()
{
    if (!pAlphaMask)
        return false;
    const std::size_t width = std::size_t(head.biWidth);
    const std::size_t height = std::size_t(head.biHeight);
    // The new buffer is obtained before the old one is released, so a failed allocation leaves the
    // channel as it was.
    auto* flipped = static_cast<std::uint8_t*>(
        picturelib::PictureLoadBudget::allocate(MaskBytes(), false));
    if (!flipped)
        return false;
    // Row y lands on row height - 1 - y: with 3 rows, row 0 goes to row 2 and row 1 stays in the
    // middle.
    for (std::size_t y = 0; y < height; ++y)
        std::memcpy(flipped + (height - 1 - y) * width, pAlphaMask + y * width, width);
    AlphaDelete();
    pAlphaMask = flipped;
    return true;
}

bool CPicture::AlphaMirror()
{
    if (!pAlphaMask)
        return false;
    const std::size_t width = std::size_t(head.biWidth);
    const std::size_t height = std::size_t(head.biHeight);
    auto* mirrored = static_cast<std::uint8_t*>(
        picturelib::PictureLoadBudget::allocate(MaskBytes(), false));
    if (!mirrored)
        return false;
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* source = pAlphaMask + y * width;
        std::uint8_t* destination = mirrored + y * width;
        for (std::size_t x = 0; x < width; ++x)
            destination[x] = source[width - 1 - x];
    }
    AlphaDelete();
    pAlphaMask = mirrored;
    return true;
}

bool CPicture::AlphaSplit(CPicture* destination)
{
    // The picture can't be its own destination, because the channel and the size are still read
    // after destination has been created anew.
    if (!pAlphaMask || !destination || destination == this)
        return false;
    if (!destination->Create(static_cast<std::uint32_t>(head.biWidth),
                             static_cast<std::uint32_t>(head.biHeight), 8, 0))
        return false;
    destination->SetGrayPalette();
    const std::size_t width = std::size_t(head.biWidth);
    for (std::int32_t y = 0; y < head.biHeight; ++y)
        std::memcpy(destination->GetBits(0) + std::size_t(y) * destination->info.dwEffWidth,
                    pAlphaMask + y * width, width);
    return true;
}

bool CPicture::AlphaPaletteIsValid()
{
    tagRGBQUAD* palette = GetPalette();
    if (!palette)
        return false;
    // One non-zero rgbReserved is enough. A palette whose reserved bytes are all 0 counts as
    // having no alpha, not as fully transparent.
    for (std::uint32_t i = 0; i < head.biClrUsed; ++i) {
        if (palette[i].rgbReserved != 0)
            return true;
    }
    return false;
}

void CPicture::AlphaPaletteClear()
{
    tagRGBQUAD* palette = GetPalette();
    if (!palette)
        return;
    for (std::uint32_t i = 0; i < head.biClrUsed; ++i)
        palette[i].rgbReserved = 0;
    info.last_c_isvalid = false;
}

bool CPicture::AlphaPaletteSplit(CPicture* destination)
{
    if (!destination || destination == this || !AlphaPaletteIsValid())
        return false;
    if (!destination->Create(static_cast<std::uint32_t>(head.biWidth),
                             static_cast<std::uint32_t>(head.biHeight), 8, 0))
        return false;
    destination->SetGrayPalette();
    for (std::int32_t y = 0; y < head.biHeight; ++y) {
        // Each pixel's grey level is the rgbReserved of its palette entry, so pixels sharing an
        // index get the same level.
        for (std::int32_t x = 0; x < head.biWidth; ++x)
            destination->SetPixelIndex(x, y, GetPixelColor(x, y).rgbReserved);
    }
    return true;
}

void CPicture::AlphaStrip()
{
    const bool paletteAlpha = AlphaPaletteIsValid();
    if (!pDibBlock || (!pAlphaMask && !paletteAlpha))
        return;

    const tagRGBQUAD background = info.nBkgndColor;
    auto blend = [&](std::int32_t x, std::int32_t y) {
        tagRGBQUAD colour = GetPixelColor(x, y);
        // The channel level is scaled by nAlphaMax; without a channel nAlphaMax alone is the
        // starting opacity.
        std::int32_t a = pAlphaMask ? (AlphaGet(x, y) * info.nAlphaMax) / 255 : info.nAlphaMax;
        // Palette alpha multiplies what the channel gave: 128 from the channel and 128 from the
        // palette make 128 * 128 / 255 = 64.
        if (head.biClrUsed && paletteAlpha)
            a = a * colour.rgbReserved / 255;
        // Weighted mean of pixel and background: with a = 128, a component of 200 over a
        // background of 100 gives (200 * 128 + 100 * 127) / 255 = 150.
        colour.rgbBlue = static_cast<std::uint8_t>(
            (colour.rgbBlue * a + background.rgbBlue * (255 - a)) / 255);
        colour.rgbGreen = static_cast<std::uint8_t>(
            (colour.rgbGreen * a + background.rgbGreen * (255 - a)) / 255);
        colour.rgbRed = static_cast<std::uint8_t>(
            (colour.rgbRed * a + background.rgbRed * (255 - a)) / 255);
        return colour;
    };

    // Without a palette the pixels can be blended in place, since each result depends only on its
    // own pixel and level. The channel must survive until the loops are done.
    if (head.biClrUsed == 0) {
        for (std::int32_t y = 0; y < head.biHeight; ++y) {
            for (std::int32_t x = 0; x < head.biWidth; ++x)
                SetPixelColor(x, y, blend(x, y), false);
        }
        AlphaDelete();
        return;
    }

    // Blended colours need not exist in the palette, so a paletted picture is rebuilt at 24 bits.
    CPicture blended(static_cast<std::uint32_t>(head.biWidth),
                     static_cast<std::uint32_t>(head.biHeight), 24, 0);
    if (!blended.pDibBlock) {
        // The reason for the failure is recorded in the local picture and would be lost with it on
        // return.
        std::memcpy(info.szLastError, blended.info.szLastError, sizeof(info.szLastError));
        return;
    }
    for (std::int32_t y = 0; y < head.biHeight; ++y) {
        for (std::int32_t x = 0; x < head.biWidth; ++x)
            blended.SetPixelColor(x, y, blend(x, y), false);
    }
    // The new picture replaces the pixels and the info record; the sections and the
    // 32-bit-copy wish belong to the image, not to its pixels, and stay.
    blended.m_stCFS = m_stCFS;
    blended.bKeepDib32 = bKeepDib32;
    Transfer(blended);
}
