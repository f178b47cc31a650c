// TIFF codec: 8-bit RGB and RGB-with-alpha strips read straight into the picture's rows.
#include "PictureLib/CPictureTIF.h"

#include "PictureLib/PictureLibLimits.h"
#include "PictureLib/PictureLoadBudget.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

bool CPictureTIF::isPlainRgbStrips(tiff* tif, const Page& p)
{
    if (p.tiled || p.photometric != PHOTOMETRIC_RGB || p.bps != 8 || p.rowsPerStrip == 0
        || p.orientation != ORIENTATION_TOPLEFT || (p.planar != PLANARCONFIG_CONTIG))
        return false;
    // With no extra-samples tag the RGBA reader takes a fourth sample for a colour and
    // ignores it; such pages keep going through it.
    std::uint16_t count = 0;
    std::uint16_t* kinds = nullptr;
    const bool alpha = TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &count, &kinds) && count == 1
        && kinds;
    if (!(p.spp == 3 && count == 0) && !(p.spp == 4 && alpha))
        return false;
    // The codecs whose strips decode to the stored samples as they are.
    std::uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    return compression == COMPRESSION_NONE || compression == COMPRESSION_LZW
        || compression == COMPRESSION_ADOBE_DEFLATE || compression == COMPRESSION_DEFLATE
        || compression == COMPRESSION_PACKBITS;
}

// The RGBA reader hands an associated alpha's samples on as they are stored (keepStraightAlpha
// has declared an unassociated one associated), so the samples go into the rows unchanged:
// colours blue first, alpha into the mask and, with the colours, into the 32-bit copy.
bool CPictureTIF::readRgbStrips(tiff* tif, const Page& p)
{
    const std::size_t lineSize = std::size_t(p.width) * p.spp;
    const std::uint32_t rowsPerStrip = std::min(p.rowsPerStrip, p.height);
    // The strip buffer counts against the load's budget beside the pixel block.
    const picturelib::PictureLoadBudget::Hold held(std::uint64_t(rowsPerStrip) * lineSize);
    if (!held || std::uint64_t(rowsPerStrip) * lineSize > picturelib::kMaxPixelBlockBytes)
        return fail("No space for raster buffer");
    const std::unique_ptr<std::uint8_t[]> strip(
        new (std::nothrow) std::uint8_t[std::size_t(rowsPerStrip) * lineSize]);
    if (!strip)
        return fail("No space for raster buffer");

    auto* dib32 = static_cast<std::uint8_t*>(pDib32);
    const std::size_t pixels = std::size_t(p.width) * p.height;
    // A stopped read leaves the rows, the mask and the 32-bit copy zero, as the RGBA reader,
    // which fails before anything is stored, leaves them.
    const auto stop = [&](const char* message) {
        std::memset(GetBits(0), 0, std::size_t(info.dwEffWidth) * p.height);
        if (pAlphaMask)
            std::memset(pAlphaMask, 0, pixels);
        if (dib32)
            std::memset(dib32 + sizeof(tagBITMAPINFOHEADER), 0, pixels * 4);
        return fail(message);
    };
    const std::size_t padding = info.dwEffWidth - 3 * std::size_t(p.width);
    for (std::uint32_t ys = 0; ys < p.height; ys += rowsPerStrip) {
        if (info.nEscape)
            return stop("Cancelled");
        const std::uint32_t nrow = std::min(rowsPerStrip, p.height - ys);
        if (TIFFReadEncodedStrip(tif, TIFFComputeStrip(tif, ys, 0), strip.get(),
                                 tmsize_t(std::size_t(nrow) * lineSize))
            == -1)
            return stop("Corrupted TIFF file!");
        for (std::uint32_t t = 0; t < nrow; ++t) {
            // TIFF row ys + t is image row height - 1 - (ys + t): the image keeps the bottom
            // row first.
            const std::size_t y = p.height - 1 - (ys + t);
            const std::uint8_t* in = strip.get() + std::size_t(t) * lineSize;
            std::uint8_t* row = GetBits(0) + y * info.dwEffWidth;
            std::uint8_t* alpha = pAlphaMask ? pAlphaMask + y * p.width : nullptr;
            std::uint8_t* bgra = dib32 ? dib32 + sizeof(tagBITMAPINFOHEADER) + y * p.width * 4
                                       : nullptr;
            for (std::uint32_t x = 0; x < p.width; ++x, in += p.spp, row += 3) {
                const std::uint8_t a = p.spp == 4 ? in[3] : 255;
                row[0] = in[2];
                row[1] = in[1];
                row[2] = in[0];
                if (alpha)
                    alpha[x] = a;
                if (bgra) {
                    const std::uint8_t pixel[4] = {in[2], in[1], in[0], a};
                    std::memcpy(bgra + std::size_t(x) * 4, pixel, 4);
                }
            }
            std::memset(row, 0, padding);
        }
    }
    return true;
}
