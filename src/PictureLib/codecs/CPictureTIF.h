// The TIFF codec (format code 5): one page of a multi-page file read through libtiff, single
// pages or page sequences written.
#pragma once

#include "PictureLib/codecs/PictureCodecFacts.h"
#include "PictureLib/codecs/PictureFormats.h"
#include "PictureLib/picture/CPicture.h"

#include <cstdint>

class CPicFile;
struct tiff;

// Lives for one call of the format dispatch: decodes into itself (then moved into the caller's
// image) or encodes a ghost of the caller's image. libtiff reaches the bytes only through the
// stream (TiffStreamAdapter) and never prints. Failures leave a message in szLastError.
class CPictureTIF : public CPicture {
public:
    // Pages (frames); 24- and 32-bit pictures are JPEG-coded unless the encode option asks for
    // another compression.
    static constexpr PictureCodecFacts kFacts{.frames = true, .lossy = true};

    CPictureTIF();
    // Closes a handle still open for appending (which completes that file).
    ~CPictureTIF() override;

    CPictureTIF(const CPictureTIF&) = delete;
    CPictureTIF& operator=(const CPictureTIF&) = delete;

    // Reads page nFrame (0-based) and sets nNumFrames, also when the page is missing. Colour
    // pictures become 24-bit (with an alpha channel for 4 samples); grey and palette pictures
    // of 1, 4, 8 or 16 bits become 1-, 4- or 8-bit palette pictures, turned upright by the
    // Orientation tag. Other depth and sample combinations are refused with a message. The
    // flag (thumbnail) is not used.
    bool Decode(CPicFile* hFile, bool bThumbnail);
    // Header-only read of page nFrame: size, resolution and bit count (32 for 4 samples).
    bool Decode(CPicFile* hFile, tagPictureHeader& header);
    // Writes the image as one page. With bAppend the file stays open for further pages; the
    // last call without it (or the object's end) completes the file.
    bool Encode(CPicFile* hFile, bool bAppend);
    // Writes the images as the pages of one file.
    bool Encode(CPicFile* hFile, CPicture** pImages, int pagecount);
    // Sets the tags of one page and writes its rows. A 1-bit image whose entry 0 is the darker
    // one is swapped and inverted in place first (it looks the same afterwards).
    bool EncodeBody(tiff* m_tif, bool multipage, int page, int pagecount);
    // Copies `rows` runs of `cols` bytes, advancing the destination by cols + outskew and the
    // source by cols + inskew after each run; returns rows.
    static std::uint32_t TileToStrip(std::uint8_t* out, const std::uint8_t* in, std::uint32_t rows,
                                     std::uint32_t cols, std::int64_t outskew, std::int64_t inskew);

    tiff* m_pWriteTiff;
    bool m_bMultiPage;
    int m_nPages;

private:
    // The tags of the page being read and what they decide.
    struct Page {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::uint16_t spp = 1;
        std::uint16_t bps = 1;
        std::uint16_t photometric = 0;
        std::uint16_t orientation = 1;
        std::uint16_t planar = 1;      // contiguous samples
        std::uint16_t extraSample = 0; // ExtraSamples kind of the first extra sample (alpha)
        std::uint32_t rowsPerStrip = 0;
        bool tiled = false;
        std::uint32_t tileWidth = 0;
        std::uint32_t tileLength = 0;
        bool colour = false;     // read through libtiff's RGBA reader
        std::uint32_t depth = 0; // 1, 4, 8 or 24
        std::uint32_t colours = 0;
    };
    bool openPage(tiff* tif, Page& page, bool fullDecode);
    bool readColour(tiff* tif, const Page& page);
    // 8-bit RGB (and RGB with alpha) strips or tiles, top row first, read straight into the
    // rows: what libtiff's RGBA reader gives for them, without its whole-picture raster.
    static bool isPlainRgb(tiff* tif, const Page& page);
    bool readPlainRgb(tiff* tif, const Page& page);
    bool keepStraightAlpha(tiff* tif, const Page& page);
    bool readPalettePicture(tiff* tif, const Page& page);
    bool readPaletteRows(tiff* tif, const Page& page);
    void buildPalette(tiff* tif, const Page& page);
    void storeRow(const Page& page, std::uint8_t* bits, std::int32_t row);
    void applyOrientation(int orientation);
    bool failEncode(const char* message);
    // Completes and closes the open handle; false when libtiff or the stream failed.
    bool finishFile(CPicFile* hFile);
    void closeWriter();
};
