// Colour depth changes of the image object: lowering to a palette with optional error
// diffusion, raising the depth, and dithering to black and white.
#include "PictureLib/picture/CPicture.h"

#include "PictureLib/picture/PictureOps.h"
#include "PictureLib/picture/PictureTone.h"

#include <algorithm>

using namespace picturelib::ops;

namespace {

std::uint8_t raised(std::uint8_t value, std::int32_t by)
{
    return static_cast<std::uint8_t>(std::clamp<std::int32_t>(value + by, 0, 255));
}

// Error diffusion of DecreaseBpp: part weight/16 of each component's error goes to (x, y) of
// the source picture. Pixels outside the picture are skipped.
void spreadError(CPicture& image, std::int32_t x, std::int32_t y, std::int32_t weight,
                 std::int32_t er, std::int32_t eg, std::int32_t eb)
{
    if (!image.IsInside(x, y))
        return;
    tagRGBQUAD c = image.GetPixelColor(x, y);
    // The division drops the fraction toward zero: an error of 20 with weight 7 adds 140 / 16 = 8,
    // and -20 subtracts 8.
    c.rgbRed = raised(c.rgbRed, weight * er / 16);
    c.rgbGreen = raised(c.rgbGreen, weight * eg / 16);
    c.rgbBlue = raised(c.rgbBlue, weight * eb / 16);
    image.SetPixelColor(x, y, c);
}

// Floyd-Steinberg step of Dither on an 8-bit grey picture.
void spreadLevel(CPicture& image, std::int32_t x, std::int32_t y, std::int32_t error)
{
    // On the grey picture the index is the level itself, so the error is added to it directly.
    if (image.IsInside(x, y))
        image.SetPixelIndex(x, y, raised(image.GetPixelIndex(x, y), error));
}

// Thresholds of the ordered dither, each value from 0 to 15 once, so the number of white cells in
// a 4 by 4 tile follows the grey level.
constexpr std::int32_t kBayer[4][4] = {
    {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

} // namespace

bool CPicture::DecreaseBpp(std::uint32_t nbit, bool errordiffusion, tagRGBQUAD* palette,
                           std::uint32_t clrimportant)
{
    if (!hasPixels(*this) || nbit > head.biBitCount)
        return false;
    // At equal depth there is work only when the number of important colours is to change. With
    // biClrImportant 16, a request for 32 returns at once, while one for 8 goes on and rebuilds
    // the picture.
    if (nbit == head.biBitCount) {
        if (clrimportant == 0)
            return true;
        if (head.biClrImportant != 0 && clrimportant > head.biClrImportant)
            return true;
    }
    if (nbit != 1 && nbit != 4 && nbit != 8)
        return false;

    CPicture temp;
    if (!picturelib::tone::makeAtDepth(temp, *this, nbit))
        return false;
    if (clrimportant != 0)
        temp.SetClrImportant(clrimportant);
    if (nbit == 1) {
        if (palette) {
            temp.SetPalette(palette, 2);
        } else {
            temp.SetPaletteColor(0, 0, 0, 0);
            temp.SetPaletteColor(1, 255, 255, 255);
        }
    } else if (palette) {
        // A caller's palette is taken as 16 entries for 4 bits and 256 for 8 bits.
        temp.SetPalette(palette, 1u << nbit);
    } else {
        temp.SetStdPalette();
    }

    for (std::int32_t y = 0; y < head.biHeight; ++y) {
        if (escaped(*this))
            break;
        setProgress(*this, y, head.biHeight);
        for (std::int32_t x = 0; x < head.biWidth; ++x) {
            // This colour already includes the error received from pixels visited earlier.
            const tagRGBQUAD c = GetPixelColor(x, y);
            temp.SetPixelColor(x, y, c);
            if (!errordiffusion)
                continue;
            // The error goes into this picture, which is replaced at the end; the weights add
            // up to 14 sixteenths.
            const tagRGBQUAD q = temp.GetPixelColor(x, y);
            // Wanted minus obtained: a positive error means the palette colour came out too dark,
            // so the neighbours are made brighter.
            const std::int32_t er = std::int32_t(c.rgbRed) - q.rgbRed;
            const std::int32_t eg = std::int32_t(c.rgbGreen) - q.rgbGreen;
            const std::int32_t eb = std::int32_t(c.rgbBlue) - q.rgbBlue;
            spreadError(*this, x + 1, y, 7, er, eg, eb);
            spreadError(*this, x - 1, y + 1, 2, er, eg, eb);
            spreadError(*this, x, y + 1, 4, er, eg, eb);
            spreadError(*this, x + 1, y + 1, 1, er, eg, eb);
        }
    }
    if (head.biBitCount == 1) {
        temp.SetPaletteColor(0, 0, 0, 0);
        temp.SetPaletteColor(1, 255, 255, 255);
    }
    Transfer(temp);
    return true;
}

bool CPicture::IncreaseBpp(std::uint32_t nbit)
{
    if (!hasPixels(*this))
        return false;
    if (nbit != 4 && nbit != 8 && nbit != 24)
        return false;
    // Asking for the present depth succeeds without touching the picture; a lower depth is refused
    // below, as that is the work of DecreaseBpp.
    if (nbit == head.biBitCount)
        return true;
    if (nbit < head.biBitCount)
        return false;

    CPicture temp;
    if (!picturelib::tone::makeAtDepth(temp, *this, nbit))
        return false;
    if (nbit == 24) {
        // A 24-bit picture has no palette to look the background index up in, so its colour is
        // resolved now, while this palette is still at hand.
        if (info.nBkgndIndex >= 0)
            temp.info.nBkgndColor = GetPaletteColor(static_cast<std::uint8_t>(info.nBkgndIndex));
        // Alpha carried by the palette becomes an alpha channel.
        if (!pAlphaMask && AlphaPaletteIsValid() && !temp.AlphaCreate())
            return false;
    } else {
        // The palette entries keep their positions, which is why the loop below can copy indices
        // without matching colours.
        temp.SetPalette(GetPalette(), head.biClrUsed);
    }
    for (std::int32_t y = 0; y < head.biHeight; ++y) {
        if (escaped(*this))
            break;
        for (std::int32_t x = 0; x < head.biWidth; ++x) {
            if (nbit == 24)
                temp.SetPixelColor(x, y, GetPixelColor(x, y), true);
            else
                temp.SetPixelIndex(x, y, GetPixelIndex(x, y));
        }
    }
    Transfer(temp);
    return true;
}

bool CPicture::Dither(std::int32_t method)
{
    if (!hasPixels(*this))
        return false;
    if (head.biBitCount == 1)
        return true;
    // The 1-bit picture is made first, so that a failure leaves this picture untouched.
    CPicture temp;
    if (!temp.Create(std::uint32_t(head.biWidth), std::uint32_t(head.biHeight), 1, info.dwType))
        return false;
    // After GrayScale the pixel index can be read as the grey level, which both methods below
    // depend on.
    if (!GrayScale() || !picturelib::tone::takeMasks(temp, *this))
        return false;

    for (std::int32_t y = 0; y < head.biHeight; ++y) {
        if (escaped(*this))
            break;
        setProgress(*this, y, head.biHeight);
        for (std::int32_t x = 0; x < head.biWidth; ++x) {
            const std::int32_t level = GetPixelIndex(x, y);
            if (method == 1) {
                // Maps the level to 0..16: level 128 gives 8, so the cells with thresholds 0 to 7
                // turn white, half of the tile.
                const std::int32_t t = level * 16 / 255;
                // Level 255 gives t = 16, whose remainder 0 exceeds no threshold; the second test
                // makes it white.
                const bool white = t % 16 > kBayer[y % 4][x % 4] || t == 16;
                temp.SetPixelIndex(x, y, white ? 1 : 0);
                continue;
            }
            const bool white = level >= 129;
            // The error is the level minus the 255 or 0 actually written. Level 200 turns white
            // with error -55, darkening the next pixel by 24; level 100 turns black with error
            // 100, brightening it by 43.
            const std::int32_t error = white ? level - 255 : level;
            temp.SetPixelIndex(x, y, white ? 1 : 0);
            spreadLevel(*this, x + 1, y, 7 * error / 16);
            spreadLevel(*this, x - 1, y + 1, 3 * error / 16);
            spreadLevel(*this, x, y + 1, 5 * error / 16);
            spreadLevel(*this, x + 1, y + 1, 1 * error / 16);
        }
    }
    temp.SetPaletteColor(0, 0, 0, 0);
    temp.SetPaletteColor(1, 255, 255, 255);
    Transfer(temp);
    return true;
}
