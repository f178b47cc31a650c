// TIFF codec: 8-bit RGB and RGB-with-alpha strips and tiles read straight into the picture's
// rows.
#include "PictureLib/codecs/CPictureTIF.h"

#include "PictureLib/support/PictureLibLimits.h"
#include "PictureLib/support/PictureLoadBudget.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

bool CPictureTIF::isPlainRgb(tiff* tif, const Page& p)
{
    if (p.photometric != PHOTOMETRIC_RGB || p.bps != 8 || p.orientation != ORIENTATION_TOPLEFT
        || p.planar != PLANARCONFIG_CONTIG)
        return false;
    if (p.tiled ? p.tileWidth == 0 || p.tileLength == 0 : p.rowsPerStrip == 0)
        return false;
    // With no extra-samples tag the RGBA reader takes a fourth sample for a colour and
    // ignores it; such pages keep going through it.
    std::uint16_t count = 0;
    std::uint16_t* kinds = nullptr;
    const bool alpha = TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &count, &kinds) && count == 1
        && kinds;
    if (!(p.spp == 3 && count == 0) && !(p.spp == 4 && alpha))
        return false;
    // The codecs whose strips and tiles decode to the stored samples as they are.
    std::uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    return compression == COMPRESSION_NONE || compression == COMPRESSION_LZW
        || compression == COMPRESSION_ADOBE_DEFLATE || compression == COMPRESSION_DEFLATE
        || compression == COMPRESSION_PACKBITS;
}

// The RGBA reader hands an associated alpha's samples on as they are stored (keepStraightAlpha
// has declared an unassociated one associated), so the samples go into the rows unchanged:
// colours blue first, alpha into the mask and, with the colours, into the 32-bit copy. Strips
// are read one row at a time (libtiff decodes a strip row by row), so that a picture stored as
// one large strip needs no buffer of that strip's size beside the pixel block; tiles are blocks
// whose parts past the picture's right and bottom edges are left out.
bool CPictureTIF::readPlainRgb(tiff* tif, const Page& p)
{
    const std::uint32_t blockWidth = p.tiled ? p.tileWidth : p.width;
    const std::uint32_t blockHeight = p.tiled ? p.tileLength : 1;
    const std::size_t blockLine = std::size_t(blockWidth) * p.spp;
    const std::uint64_t blockBytes = std::uint64_t(blockHeight) * blockLine;
    // The block buffer counts against the load's budget beside the pixel block.
    const picturelib::PictureLoadBudget::Hold held(blockBytes);
    if (!held || blockBytes > picturelib::maxPixelBlockBytes())
        return fail("No space for raster buffer");
    const std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[blockBytes]);
    if (!block)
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
        return fail("%s", message);
    };
    const std::size_t padding = info.dwEffWidth - 3 * std::size_t(p.width);
    for (std::uint32_t ys = 0; ys < p.height; ys += blockHeight) {
        const std::uint32_t nrow = std::min(blockHeight, p.height - ys);
        for (std::uint32_t xs = 0; xs < p.width; xs += blockWidth) {
            if (info.nEscape)
                return stop("Cancelled");
            const tmsize_t read = p.tiled
                ? TIFFReadEncodedTile(tif, TIFFComputeTile(tif, xs, ys, 0, 0), block.get(),
                                      tmsize_t(blockBytes))
                : TIFFReadScanline(tif, block.get(), ys, 0);
            if (read == -1)
                return stop("Corrupted TIFF file!");
            const std::uint32_t ncol = std::min(blockWidth, p.width - xs);
            const bool lastColumns = xs + ncol == p.width;
            for (std::uint32_t t = 0; t < nrow; ++t) {
                // TIFF row ys + t is image row height - 1 - (ys + t): the image keeps the
                // bottom row first.
                const std::size_t y = p.height - 1 - (ys + t);
                const std::uint8_t* in = block.get() + std::size_t(t) * blockLine;
                std::uint8_t* row = GetBits(0) + y * info.dwEffWidth + 3 * std::size_t(xs);
                std::uint8_t* alpha = pAlphaMask ? pAlphaMask + y * p.width + xs : nullptr;
                std::uint8_t* bgra = dib32
                    ? dib32 + sizeof(tagBITMAPINFOHEADER) + (y * p.width + xs) * 4
                    : nullptr;
                for (std::uint32_t x = 0; x < ncol; ++x, in += p.spp, row += 3) {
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
                if (lastColumns)
                    std::memset(row, 0, padding);
            }
        }
    }
    return true;
}
