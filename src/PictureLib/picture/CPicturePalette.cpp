// Palette of the image object: entries, grey and standard palettes, nearest-colour search.
#include "PictureLib/picture/CPicture.h"

#include "PictureLib/picture/StandardPalette.h"

#include <algorithm>
#include <cstring>

std::uint32_t CPicture::GetPaletteSize()
{
    return head.biClrUsed * 4;
}

tagRGBQUAD* CPicture::GetPalette() const
{
    if (!pDibBlock || head.biClrUsed == 0)
        return nullptr;
    // Points into the block itself, so writes through it change the picture, and it is valid only
    // as long as that block.
    return reinterpret_cast<tagRGBQUAD*>(static_cast<std::uint8_t*>(pDibBlock) + head.biSize);
}

tagRGBQUAD CPicture::GetPaletteColor(std::uint8_t index)
{
    tagRGBQUAD* palette = GetPalette();
    if (!palette || index >= head.biClrUsed)
        return tagRGBQUAD{};
    return palette[index];
}

bool CPicture::GetPaletteColor(std::uint8_t index, std::uint8_t* red, std::uint8_t* green,
                               std::uint8_t* blue)
{
    tagRGBQUAD* palette = GetPalette();
    if (!palette || index >= head.biClrUsed)
        return false;
    // Each output may be null when the caller does not want that channel; on failure none of them
    // is written.
    if (red)
        *red = palette[index].rgbRed;
    if (green)
        *green = palette[index].rgbGreen;
    if (blue)
        *blue = palette[index].rgbBlue;
    return true;
}

void CPicture::SetPaletteColor(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                               std::uint8_t blue, std::uint8_t alpha)
{
    // The entry stores blue first, so the arguments change order here.
    SetPaletteColor(index, tagRGBQUAD{blue, green, red, alpha});
}

void CPicture::SetPaletteColor(std::uint8_t index, tagRGBQUAD color)
{
    tagRGBQUAD* palette = GetPalette();
    if (!palette || index >= head.biClrUsed)
        return;
    palette[index] = color;
    info.last_c_isvalid = false;
}

void CPicture::SetPaletteColor(std::uint8_t index, std::uint32_t color)
{
    SetPaletteColor(index, RGBtoRGBQUAD(color));
}

void CPicture::SetPalette(tagRGBQUAD* entries, std::uint32_t count)
{
    tagRGBQUAD* palette = GetPalette();
    if (!palette || !entries)
        return;
    // The smaller count keeps the copy inside the table; entries beyond count keep their old
    // colours.
    std::memcpy(palette, entries, std::min(count, head.biClrUsed) * sizeof(tagRGBQUAD));
    info.last_c_isvalid = false;
}

void CPicture::SetPalette(std::uint32_t count, std::uint8_t* red, std::uint8_t* green,
                          std::uint8_t* blue)
{
    tagRGBQUAD* palette = GetPalette();
    if (!palette || !red)
        return;
    // A missing green takes red; a missing blue takes whatever green came from.
    const std::uint8_t* greens = green ? green : red;
    const std::uint8_t* blues = blue ? blue : greens;
    const std::uint32_t n = std::min(count, head.biClrUsed);
    for (std::uint32_t i = 0; i < n; ++i) {
        // The reserved byte of each entry is left as it was.
        palette[i].rgbRed = red[i];
        palette[i].rgbGreen = greens[i];
        palette[i].rgbBlue = blues[i];
    }
    info.last_c_isvalid = false;
}

void CPicture::SetPalette(rgb_color* colors, std::uint32_t count)
{
    tagRGBQUAD* palette = GetPalette();
    if (!palette || !colors)
        return;
    const std::uint32_t n = std::min(count, head.biClrUsed);
    for (std::uint32_t i = 0; i < n; ++i) {
        palette[i].rgbRed = colors[i].red;
        palette[i].rgbGreen = colors[i].green;
        palette[i].rgbBlue = colors[i].blue;
    }
    info.last_c_isvalid = false;
}

void CPicture::SetGrayPalette()
{
    tagRGBQUAD* palette = GetPalette();
    if (!palette || head.biClrUsed < 2)
        return;
    // The check above keeps this from dividing by zero. With 16 entries the step is 17 and the
    // levels run 0, 17, 34 up to 255; with 256 entries the step is 1.
    const std::uint32_t step = 255 / (head.biClrUsed - 1);
    for (std::uint32_t i = 0; i < head.biClrUsed; ++i) {
        const auto level = static_cast<std::uint8_t>(step * i);
        palette[i].rgbRed = palette[i].rgbGreen = palette[i].rgbBlue = level;
    }
    info.last_c_isvalid = false;
}

// True only for a 256-entry palette in which entry i is the grey level i, so that an index can be
// read directly as brightness. A 16-entry grey palette or a reversed ramp gives false.
bool CPicture::IsGrayScale()
{
    tagRGBQUAD* palette = GetPalette();
    if (!palette || head.biClrUsed != 256)
        return false;
    for (std::uint32_t i = 0; i < 256; ++i) {
        if (palette[i].rgbBlue != i || palette[i].rgbGreen != i || palette[i].rgbRed != i)
            return false;
    }
    return true;
}

void CPicture::SetStdPalette()
{
    tagRGBQUAD* palette = GetPalette();
    if (!palette)
        return;
    if (head.biBitCount == 4) {
        std::memcpy(palette, picturelib::standardPalette16().data(), 16 * sizeof(tagRGBQUAD));
    } else if (head.biBitCount == 8) {
        std::memcpy(palette, picturelib::standardPalette256().data(), 256 * sizeof(tagRGBQUAD));
    } else {
        // Other depths keep their palette, so the remembered nearest colour stays valid as well.
        return;
    }
    info.last_c_isvalid = false;
}

void CPicture::SetClrImportant(std::uint32_t count)
{
    // A count outside 1..256 is stored as 0, which GetNearestIndex takes as leave to search the
    // whole palette.
    if (count < 1 || count > 256) {
        head.biClrImportant = 0;
        return;
    }
    switch (head.biBitCount) {
    case 1: head.biClrImportant = count < 3 ? count : 2; break;
    // Limited to what the depth can index: 20 becomes 16 in a 4-bit picture.
    case 4: head.biClrImportant = count < 17 ? count : 16; break;
    case 8: head.biClrImportant = count; break;
    default: break;
    }
}

void CPicture::BlendPalette(std::uint32_t color, std::int32_t percent)
{
    tagRGBQUAD* palette = GetPalette();
    if (!palette)
        return;
    // At 0 percent the palette is unchanged and at 100 each entry takes the given colour. In
    // between the result is truncated: 200 blended 25 percent towards 100 gives (200 * 75 + 100 *
    // 25) / 100 = 175.
    const std::int32_t p = std::clamp(percent, 0, 100);
    const tagRGBQUAD c = RGBtoRGBQUAD(color);
    for (std::uint32_t i = 0; i < head.biClrUsed; ++i) {
        palette[i].rgbBlue = static_cast<std::uint8_t>(
            (palette[i].rgbBlue * (100 - p) + c.rgbBlue * p) / 100);
        palette[i].rgbGreen = static_cast<std::uint8_t>(
            (palette[i].rgbGreen * (100 - p) + c.rgbGreen * p) / 100);
        palette[i].rgbRed = static_cast<std::uint8_t>((palette[i].rgbRed * (100 - p) + c.rgbRed * p)
                                                      / 100);
    }
    info.last_c_isvalid = false;
}

// Exchanges two palette entries and renumbers the pixels that use them, so with both indices in
// the table the picture looks the same afterwards.
void CPicture::SwapIndex(std::uint8_t first, std::uint8_t second)
{
    tagRGBQUAD* palette = GetPalette();
    if (!palette)
        return;
    // Both entries are read before either is written, otherwise the first write would destroy a
    // colour still needed.
    const tagRGBQUAD a = GetPaletteColor(first);
    const tagRGBQUAD b = GetPaletteColor(second);
    SetPaletteColor(first, b);
    SetPaletteColor(second, a);
    for (std::int32_t y = 0; y < head.biHeight; ++y) {
        for (std::int32_t x = 0; x < head.biWidth; ++x) {
            const std::uint8_t index = GetPixelIndex(x, y);
            // The else matters: a pixel just changed to second must not be tested again and
            // changed back.
            if (index == first)
                SetPixelIndex(x, y, second);
            else if (index == second)
                SetPixelIndex(x, y, first);
        }
    }
}

std::uint8_t CPicture::GetNearestIndex(tagRGBQUAD color)
{
    tagRGBQUAD* palette = GetPalette();
    if (!palette)
        return 0;
    // All four bytes are compared, so a different reserved byte causes a new search even though
    // the search itself ignores that byte.
    if (info.last_c_isvalid && std::memcmp(&info.last_c, &color, sizeof(color)) == 0)
        return info.last_c_index;
    info.last_c = color;
    // Marked valid before last_c_index is known, so nothing may return between here and the end of
    // the search.
    info.last_c_isvalid = true;

    std::uint32_t n = head.biClrImportant ? head.biClrImportant : head.biClrUsed;
    // Keeps the loop inside the table when biClrImportant is larger than the palette.
    n = std::min(n, head.biClrUsed);
    // Above the largest possible squared distance, 3 * 255 * 255 = 195075, so the first entry
    // examined always replaces it. On a tie the lower index stays.
    std::int32_t best = 200000;
    std::uint8_t bestIndex = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::int32_t db = palette[i].rgbBlue - color.rgbBlue;
        const std::int32_t dg = palette[i].rgbGreen - color.rgbGreen;
        const std::int32_t dr = palette[i].rgbRed - color.rgbRed;
        const std::int32_t distance = db * db + dg * dg + dr * dr;
        if (distance == 0) {
            bestIndex = static_cast<std::uint8_t>(i);
            break;
        }
        if (distance < best) {
            best = distance;
            bestIndex = static_cast<std::uint8_t>(i);
        }
    }
    info.last_c_index = bestIndex;
    return bestIndex;
}

// Red sits in the lowest byte of the packed value: 0x00FF8000 becomes blue 255, green 128, red 0.
tagRGBQUAD CPicture::RGBtoRGBQUAD(std::uint32_t color)
{
    return tagRGBQUAD{static_cast<std::uint8_t>((color >> 16) & 0xFF),
                      static_cast<std::uint8_t>((color >> 8) & 0xFF),
                      static_cast<std::uint8_t>(color & 0xFF), 0};
}

// The reserved byte is dropped, so alpha does not survive a round trip through the packed form.
std::uint32_t CPicture::RGBQUADtoRGB(tagRGBQUAD color)
{
    return std::uint32_t(color.rgbRed) | (std::uint32_t(color.rgbGreen) << 8)
        | (std::uint32_t(color.rgbBlue) << 16);
}

void CPicture::RGBtoBGR(std::uint8_t* buffer, std::int32_t length) const
{
    if (!buffer || head.biClrUsed != 0 || length <= 0)
        return;
    // At most one stored row is converted per call; the 64-bit type lets the signed length and the
    // row width be compared without a sign mix-up.
    const std::int32_t n = std::min<std::int64_t>(length, info.dwEffWidth);
    // An incomplete last triple is left alone: with n = 8, bytes 0..5 are swapped and 6 and 7
    // stay.
    for (std::int32_t i = 0; i + 2 < n; i += 3)
        std::swap(buffer[i], buffer[i + 2]);
}
