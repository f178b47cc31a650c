// TIFF codec, writing: single pages, appended pages and page sequences.
#include "PictureLib/codecs/CPictureTIF.h"

#include "PictureLib/codecs/TiffStreamAdapter.h"
#include "PictureLib/io/CPicFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Writes pictures as TIFF pages through one libtiff handle that stays in the object between calls.
// A page goes through Encode, which opens the handle on first use and counts pages, then
// EncodeBody, which sets the tags, picks a compression and writes the rows top first. An appended
// page ends with its own directory and leaves the handle open; a last page goes through
// finishFile, which flushes and closes. The sequence overload drives the single-page one on a
// local object, so one handle serves the whole list. Failures while a page is being written close
// the handle and reset the page count.
constexpr std::uint16_t kCompressionJpeg = COMPRESSION_JPEG;

// The palette entries i of the image are all (i, i, i): the picture is plain grey levels.
bool hasIdentityPalette(CPicture& image)
{
    const tagRGBQUAD* palette = image.GetPalette();
    if (!palette)
        return false;
    for (std::uint32_t i = 0; i < image.head.biClrUsed; ++i) {
        if (palette[i].rgbBlue != i || palette[i].rgbGreen != i || palette[i].rgbRed != i)
            return false;
    }
    return true;
}

// Used only when the encode option is 0. It receives the bit count after EncodeBody has raised a
// 24-bit picture with an alpha mask to 32; 4-bit pictures take the default and are stored
// uncompressed.
std::uint16_t automaticCompression(std::uint16_t bitCount)
{
    switch (bitCount) {
    case 1: return COMPRESSION_CCITTFAX4;
    case 8: return COMPRESSION_PACKBITS;
    case 24:
    case 32: return COMPRESSION_JPEG;
    default: return COMPRESSION_NONE;
    }
}

} // namespace

// Does nothing harmful when no handle is open, so error paths and the destructor can call it
// freely. Clearing the page count lets the next Encode start a new sequence at page 1.
void CPictureTIF::closeWriter()
{
    if (m_pWriteTiff)
        TIFFClose(m_pWriteTiff);
    m_pWriteTiff = nullptr;
    m_bMultiPage = false;
    m_nPages = 0;
}

bool CPictureTIF::failEncode(const char* message)
{
    // The message is passed as an argument rather than as the format, so a percent sign in it
    // would be printed as it stands.
    fail("%s", message);
    closeWriter();
    return false;
}

bool CPictureTIF::finishFile(CPicFile* hFile)
{
    // TIFFClose reports nothing, and a buffered file may fail only when it is flushed, so
    // both are asked before the file counts as written.
    const bool flushed = m_pWriteTiff && TIFFFlush(m_pWriteTiff) != 0;
    closeWriter();
    // The stream is flushed only after the handle is closed, because TIFFClose may still write to
    // it; a failed libtiff flush skips this step and gives false.
    return flushed && hFile->Flush();
}

bool CPictureTIF::Encode(CPicFile* hFile, bool bAppend)
{
    if (EncodeSafeCheck(hFile)) {
        closeWriter();
        return false;
    }
    if (!m_pWriteTiff) {
        m_pWriteTiff = TIFFOpenEx(hFile, "a");
        if (!m_pWriteTiff)
            return failEncode("initialization fail");
    }
    // Only a lone page written without bAppend stays unmarked. A closing call without bAppend
    // after earlier pages still finds m_nPages above 0, so its page is tagged as part of the
    // sequence.
    if (bAppend || m_nPages > 0)
        m_bMultiPage = true;
    ++m_nPages;
    if (!EncodeBody(m_pWriteTiff, m_bMultiPage, m_nPages, m_nPages))
        return failEncode("Error saving TIFF file");
    if (bAppend) {
        // Ends this page's directory and starts an empty one, so the next EncodeBody sets its tags
        // afresh on the same handle.
        if (!TIFFWriteDirectory(m_pWriteTiff))
            return failEncode("Error saving TIFF directory");
        return true;
    }
    if (!finishFile(hFile))
        return fail("Error saving TIFF file");
    return true;
}

bool CPictureTIF::Encode(CPicFile* hFile, CPicture** pImages, int pagecount)
{
    if (!hFile)
        return fail("invalid file pointer");
    if (!pImages || pagecount <= 0)
        return fail("multipage TIFF, no images!");
    CPictureTIF page;
    for (int i = 0; i < pagecount; ++i) {
        if (!pImages[i])
            return fail("Bad image pointer");
        page.Ghost(pImages[i]);
        if (!page.Encode(hFile, true))
            return fail("Error saving TIFF file");
    }
    // Each page was written with bAppend set, so its directory is already out and only the flush
    // and close remain.
    if (!page.finishFile(hFile))
        return fail("Error saving TIFF file");
    return true;
}

bool CPictureTIF::EncodeBody(tiff* tif, bool multipage, int page, int pagecount)
{
    if (!tif || !pDibBlock)
        return false;
    const auto width = static_cast<std::uint32_t>(head.biWidth);
    const auto height = static_cast<std::uint32_t>(head.biHeight);
    std::uint16_t bitCount = head.biBitCount;
    std::uint16_t spp = (bitCount == 24 || bitCount == 32) ? 3 : 1;
    // The mask becomes a fourth sample: 32 bits over 4 samples still gives 8 bits a sample below.
    if (bitCount == 24 && pAlphaMask) {
        bitCount = 32;
        spp = 4;
    }
    const std::uint16_t bps = static_cast<std::uint16_t>(bitCount / spp);

    std::uint16_t photometric = PHOTOMETRIC_MINISWHITE;
    if (bitCount == 24 || bitCount == 32) {
        photometric = PHOTOMETRIC_RGB;
    } else if (bitCount == 4 || bitCount == 8) {
        photometric = hasIdentityPalette(*this) ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_PALETTE;
    } else if (bitCount == 1) {
        // MinIsWhite wants entry 0 to be the light one: swap the entries and invert the bits,
        // which leaves the picture looking the same.
        tagRGBQUAD* palette = GetPalette();
        if (palette && CompareColors(&palette[0], &palette[1]) < 0) {
            // A copy is needed because entry 0 is overwritten before its old colour goes into
            // entry 1.
            const tagRGBQUAD first = palette[0];
            SetPaletteColor(0, palette[1]);
            SetPaletteColor(1, first);
            std::uint8_t* bits = GetBits(0);
            for (std::uint32_t i = 0; i < head.biSizeImage; ++i)
                bits[i] = static_cast<std::uint8_t>(~bits[i]);
        }
    }
    // Decided after bps was computed, so the index and its alpha are two samples of 8 bits each,
    // not two of 4.
    const bool indexAndAlpha = pAlphaMask && bitCount == 8;
    if (indexAndAlpha)
        spp = 2;

    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, spp);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, bps);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, photometric);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    // The default strip size depends on the row's byte length, so width, samples and bits must be
    // set before this call.
    std::uint32_t rowsPerStrip = TIFFDefaultStripSize(tif, 0);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, static_cast<double>(static_cast<float>(info.xDPI)));
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, static_cast<double>(static_cast<float>(info.yDPI)));
    if (multipage) {
        char pageName[32];
        std::snprintf(pageName, sizeof(pageName), "Page %d", page);
        TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(tif, TIFFTAG_PAGENUMBER, static_cast<std::uint16_t>(page),
                     static_cast<std::uint16_t>(pagecount));
        TIFFSetField(tif, TIFFTAG_PAGENAME, pageName);
    } else {
        TIFFSetField(tif, TIFFTAG_SUBFILETYPE, 0);
    }

    if (photometric == PHOTOMETRIC_PALETTE) {
        std::uint16_t red[256] = {};
        std::uint16_t green[256] = {};
        std::uint16_t blue[256] = {};
        const tagRGBQUAD* palette = GetPalette();
        for (std::uint32_t i = 0; palette && i < head.biClrUsed && i < 256; ++i) {
            // TIFF colour maps hold 16-bit values; multiplying by 257 spreads 0..255 over the full
            // range, so 255 becomes 65535 and 128 becomes 32896.
            red[i] = static_cast<std::uint16_t>(palette[i].rgbRed * 257);
            green[i] = static_cast<std::uint16_t>(palette[i].rgbGreen * 257);
            blue[i] = static_cast<std::uint16_t>(palette[i].rgbBlue * 257);
        }
        TIFFSetField(tif, TIFFTAG_COLORMAP, red, green, blue);
    }

    const std::uint16_t compression = info.dwEncodeOption != 0
        ? static_cast<std::uint16_t>(info.dwEncodeOption)
        : automaticCompression(bitCount);
    // The range test catches options the 16-bit cast would cut short: 0x10005 would otherwise pass
    // as 5, which is LZW.
    if (info.dwEncodeOption > 0xFFFF || !TIFFSetField(tif, TIFFTAG_COMPRESSION, compression))
        return false;
    if (compression == kCompressionJpeg) {
        // The quality tag belongs to the JPEG codec, so it can be set only once the compression is
        // chosen.
        TIFFSetField(tif, TIFFTAG_JPEGQUALITY, static_cast<int>(info.nQuality));
        // JPEG codes blocks of 8 rows, and libtiff wants whole blocks in a strip, so the count is
        // rounded up: 13 becomes 16, and 16 stays.
        rowsPerStrip = (rowsPerStrip + 7) / 8 * 8;
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    } else if (compression == COMPRESSION_LZW && (bps == 8 || bps == 16)) {
        // libtiff refuses horizontal differencing for 1- and 4-bit samples.
        TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    }

    // Rows go through a buffer of our own: libtiff's predictor changes the row it is given.
    const std::size_t bufferBytes = std::max<std::size_t>(
        {std::size_t(info.dwEffWidth), std::size_t(width) * 4,
         static_cast<std::size_t>(std::max<tmsize_t>(TIFFScanlineSize(tif), 0))});
    // The size is the largest of the padded image row, four bytes a pixel and libtiff's own row
    // length, so each branch below fits.
    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[bufferBytes + 4]());
    if (!buffer)
        return false;
    std::uint8_t* out = buffer.get();
    for (std::uint32_t r = 0; r < height; ++r) {
        // The image keeps its bottom row first while the file is tagged top-left: with height 3,
        // file rows 0, 1, 2 come from image rows 2, 1, 0.
        const auto y = static_cast<std::int32_t>(height - 1 - r);
        const std::uint8_t* row = GetBits(0) + std::size_t(y) * info.dwEffWidth;
        if (indexAndAlpha) {
            for (std::int32_t x = 0; x < head.biWidth; ++x) {
                out[2 * x] = GetPixelIndex(x, y);
                out[2 * x + 1] = AlphaGet(x, y);
            }
        } else if (spp == 1) {
            std::memcpy(out, row, info.dwEffWidth);
        } else if (spp == 3) {
            for (std::uint32_t x = 0; x < width; ++x) {
                // Image pixels are stored blue first and TIFF wants red first, so the outer two
                // bytes trade places.
                out[3 * x] = row[3 * x + 2];
                out[3 * x + 1] = row[3 * x + 1];
                out[3 * x + 2] = row[3 * x];
            }
        } else {
            for (std::uint32_t x = 0; x < width; ++x) {
                out[4 * x] = row[3 * x + 2];
                out[4 * x + 1] = row[3 * x + 1];
                out[4 * x + 2] = row[3 * x];
                out[4 * x + 3] = AlphaGet(static_cast<std::int32_t>(x), y);
            }
        }
        if (TIFFWriteScanline(tif, out, r, 0) < 0)
            return false;
    }
    return true;
}
