// TIFF codec, reading grey, palette and CIELab pictures strip by strip or tile row by tile
// row, with the colour map and the CIELab conversion.
#include "PictureLib/codecs/CPictureTIF.h"

#include "PictureLib/codecs/PictureCodecIO.h"
#include "PictureLib/support/PictureLibLimits.h"

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

namespace {

bool isGreyPhotometric(std::uint16_t photometric)
{
    return photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
}

bool isLabPhotometric(std::uint16_t photometric)
{
    return photometric == PHOTOMETRIC_CIELAB || photometric == PHOTOMETRIC_ITULAB;
}

std::uint8_t labChannel(double c)
{
    c = c > 0.00304 ? 1.055 * std::pow(c, 0.41667) - 0.055 : 12.92 * c;
    const double v = c * 255.0;
    if (!(v > 0))
        return 0;
    return static_cast<std::uint8_t>(std::min(v, 255.0));
}

// One CIELab pixel (L 0-255, a and b signed bytes) as a blue-green-red colour.
tagRGBQUAD labToRgb(std::uint8_t l, std::uint8_t a8, std::uint8_t b8)
{
    const double a = a8 >= 128 ? a8 - 256.0 : a8;
    const double b = b8 >= 128 ? b8 - 256.0 : b8;
    const double p = (l / 2.55 + 16) / 116;
    const double x = std::pow(p + a * 0.002, 3) * 0.95047;
    const double y = p * p * p;
    const double z = std::pow(p - b * 0.005, 3) * 1.0883;
    tagRGBQUAD c;
    c.rgbRed = labChannel(3.240479 * x - 1.53715 * y - 0.498535 * z);
    c.rgbGreen = labChannel(-0.969256 * x + 1.875992 * y + 0.041556 * z);
    c.rgbBlue = labChannel(0.055648 * x - 0.204043 * y + 1.057311 * z);
    return c;
}

std::unique_ptr<std::uint8_t[]> allocate(std::uint64_t bytes)
{
    if (bytes == 0 || bytes > picturelib::maxPixelBlockBytes())
        return nullptr;
    return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[bytes]());
}

} // namespace

bool CPictureTIF::readPalettePicture(tiff* tif, const Page& p)
{
    // The strip path understands one sample of 1, 4, 8 or 16 bits (a palette map of at most
    // 256 entries), index + alpha at 8 bits and 8-bit CIELab; anything else would be misread.
    const bool supported = (p.planar == PLANARCONFIG_CONTIG || p.spp == 1)
        && ((p.spp == 1
             && (p.bps == 1 || p.bps == 4 || p.bps == 8
                 || (p.bps == 16 && p.photometric != PHOTOMETRIC_PALETTE)))
            || (p.spp == 2 && p.bps == 8)
            || ((p.spp == 3 || p.spp == 4) && p.bps == 8 && isLabPhotometric(p.photometric)));
    if (!supported) {
        return fail(
            "Unsupported TIFF picture: %u bits per sample, %u samples per pixel, photometric %u",
            unsigned(p.bps), unsigned(p.spp), unsigned(p.photometric));
    }

    const bool lab = p.spp >= 3;
    const std::uint32_t depth = p.spp == 4 ? 32 : lab ? 24 : p.depth;
    if (!Create(p.width, p.height, depth, PICTURE_FORMAT_TIF))
        return fail("CPictureTIF can't create image");
    if ((p.spp == 4 || (p.spp == 2 && p.bps == 8)) && !AlphaCreate())
        return fail("CPictureTIF can't create image");
    info.bAlphaPremultiplied = pAlphaMask && p.extraSample == EXTRASAMPLE_ASSOCALPHA;
    if (!lab)
        buildPalette(tif, p);
    if (!readPaletteRows(tif, p))
        return false;
    applyOrientation(p.orientation);
    return true;
}

void CPictureTIF::buildPalette(tiff* tif, const Page& p)
{
    tagRGBQUAD palette[256] = {};
    const auto grey = [&](std::uint32_t i, std::uint8_t v) {
        palette[i].rgbBlue = palette[i].rgbGreen = palette[i].rgbRed = v;
    };
    if (isGreyPhotometric(p.photometric) && p.bps == 1) {
        grey(p.photometric == PHOTOMETRIC_MINISBLACK ? 1 : 0, 255);
    } else if (isGreyPhotometric(p.photometric)) {
        for (std::uint32_t i = 0; i < p.colours; ++i) {
            const auto v = static_cast<std::uint8_t>(255 / (p.colours - 1) * i);
            grey(i, p.photometric == PHOTOMETRIC_MINISBLACK ? v : 255 - v);
        }
    } else if (p.photometric == PHOTOMETRIC_PALETTE) {
        std::uint16_t* red = nullptr;
        std::uint16_t* green = nullptr;
        std::uint16_t* blue = nullptr;
        if (TIFFGetField(tif, TIFFTAG_COLORMAP, &red, &green, &blue) && red && green && blue) {
            const std::uint32_t n = std::min<std::uint32_t>(1u << p.bps, 256);
            bool sixteenBit = false;
            for (std::uint32_t i = 0; i < n && !sixteenBit; ++i)
                sixteenBit = red[i] > 255 || green[i] > 255 || blue[i] > 255;
            const unsigned divisor = sixteenBit ? 257 : 1;
            for (std::uint32_t i = 0; i < n; ++i) {
                palette[i].rgbRed = static_cast<std::uint8_t>(red[i] / divisor);
                palette[i].rgbGreen = static_cast<std::uint8_t>(green[i] / divisor);
                palette[i].rgbBlue = static_cast<std::uint8_t>(blue[i] / divisor);
            }
        }
    }
    SetPalette(palette, head.biClrUsed);
}

// Puts one decoded TIFF row (after 16-bit reduction) into image row `row`.
void CPictureTIF::storeRow(const Page& p, std::uint8_t* bits, std::int32_t row)
{
    const std::uint32_t width = p.width;
    if (p.bps == 16) {
        for (std::uint32_t x = 0; x < width; ++x) {
            std::uint16_t sample;
            std::memcpy(&sample, bits + 2 * std::size_t(x), 2);
            bits[x] = static_cast<std::uint8_t>(sample >> 8);
        }
    }
    if (p.spp == 1) {
        const std::uint64_t rowBytes = p.bps == 16 ? width : (std::uint64_t(p.bps) * width + 7) / 8;
        std::memcpy(GetBits(0) + std::size_t(row) * info.dwEffWidth, bits,
                    static_cast<std::size_t>(std::min<std::uint64_t>(rowBytes, info.dwEffWidth)));
        return;
    }
    if (p.spp == 2) {
        for (std::uint32_t x = 0; x < width; ++x) {
            SetPixelIndex(static_cast<std::int32_t>(x), row, bits[2 * x]);
            AlphaSet(static_cast<std::int32_t>(x), row, bits[2 * x + 1]);
        }
        return;
    }
    for (std::uint32_t x = 0; x < width; ++x) {
        const std::uint8_t* s = bits + std::size_t(x) * p.spp;
        const tagRGBQUAD c = labToRgb(s[0], s[1], s[2]);
        SetPixelColor(static_cast<std::int32_t>(x), row, c);
        if (p.spp == 4) {
            AlphaSet(static_cast<std::int32_t>(x), row, s[3]);
            const std::uint8_t bgra[4] = {c.rgbBlue, c.rgbGreen, c.rgbRed, s[3]};
            picturelib::codec::storeDib32(*this, x, row, bgra);
        }
    }
}

bool CPictureTIF::readPaletteRows(tiff* tif, const Page& p)
{
    const std::uint64_t lineSize = (std::uint64_t(p.bps) * p.width * p.spp + 7) / 8;
    std::uint32_t rowsPerStrip = p.tiled ? p.tileLength : p.rowsPerStrip;
    if (rowsPerStrip == 0 || (p.tiled && p.tileWidth == 0))
        return fail("Corrupted TIFF file!");
    rowsPerStrip = std::min(rowsPerStrip, p.height);

    std::unique_ptr<std::uint8_t[]> tile;
    // The read buffers count against the load's budget beside the pixel block.
    std::optional<picturelib::PictureLoadBudget::Hold> tileHeld;
    std::uint64_t tileRowBytes = 0;
    if (p.tiled) {
        tileRowBytes = static_cast<std::uint64_t>(TIFFTileRowSize64(tif));
        const std::uint64_t tileBytes = static_cast<std::uint64_t>(TIFFTileSize64(tif));
        // The copy below relies on whole rows of tiles lying in the tile buffer, on the
        // scanline matching the row size computed here, and on tile rows ending on a byte (the
        // format asks for tile widths in multiples of 16): a narrower tile of packed pixels is
        // rounded up to a whole byte, and the byte copy would run past the picture's row.
        if (tileRowBytes == 0 || tileBytes < tileRowBytes * p.tileLength
            || static_cast<std::uint64_t>(TIFFScanlineSize64(tif)) != lineSize
            || tileRowBytes * 8 != std::uint64_t(p.tileWidth) * p.bps * p.spp)
            return fail("Corrupted tiled TIFF file!");
        tileHeld.emplace(tileBytes);
        if (*tileHeld)
            tile = allocate(tileBytes);
        if (!tile)
            return fail("Unable to allocate TIFF tile buffer");
    }
    const picturelib::PictureLoadBudget::Hold stripHeld(std::uint64_t(rowsPerStrip) * lineSize);
    std::unique_ptr<std::uint8_t[]> strip = stripHeld
        ? allocate(std::uint64_t(rowsPerStrip) * lineSize)
        : nullptr;
    if (!strip)
        return fail("Unable to allocate TIFF strip buffer");

    const std::int64_t inSkew = std::int64_t(lineSize) - std::int64_t(tileRowBytes);
    for (std::uint32_t ys = 0; ys < p.height; ys += rowsPerStrip) {
        if (info.nEscape)
            return fail("Cancelled");
        const std::uint32_t nrow = std::min(rowsPerStrip, p.height - ys);
        if (p.tiled) {
            std::uint64_t b = 0;
            for (std::uint32_t col = 0; col < p.width; col += p.tileWidth, b += tileRowBytes) {
                if (TIFFReadTile(tif, tile.get(), col, ys, 0, 0) < 0)
                    return fail("Corrupted tiled TIFF file!");
                if (b + tileRowBytes > lineSize) {
                    // The right-hand tile overhangs the picture: copy only its inside part.
                    const std::uint64_t run = lineSize - b;
                    const std::int64_t overhang = std::int64_t(tileRowBytes - run);
                    TileToStrip(strip.get() + b, tile.get(), nrow, static_cast<std::uint32_t>(run),
                                overhang + inSkew, overhang);
                } else {
                    TileToStrip(strip.get() + b, tile.get(), nrow,
                                static_cast<std::uint32_t>(tileRowBytes), inSkew, 0);
                }
            }
        } else {
            const tstrip_t index = TIFFComputeStrip(tif, ys, 0);
            if (TIFFReadEncodedStrip(tif, index, strip.get(),
                                     static_cast<tmsize_t>(std::uint64_t(nrow) * lineSize))
                == -1)
                return fail("Corrupted TIFF file!");
        }
        // TIFF row t lands in image row height - 1 - t (the image keeps the bottom row first).
        for (std::uint32_t yl = 0; yl < nrow; ++yl) {
            std::uint8_t* bits = strip.get() + std::size_t(nrow - 1 - yl) * lineSize;
            storeRow(p, bits, static_cast<std::int32_t>(p.height - ys - nrow + yl));
        }
    }
    return true;
}
