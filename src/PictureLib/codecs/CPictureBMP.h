// The BMP codec (format code 1): Windows device-independent bitmaps, a reduced read for
// thumbnails and the reader of the thumbnail trailer that page files carry.
#pragma once

#include "PictureLib/codecs/PictureFormats.h"
#include "PictureLib/picture/CPicture.h"

#include <cstdint>

class CPicFile;

// Lives for one call of the format dispatch: decodes into itself (then moved into the caller's
// image) or encodes a ghost of the caller's image. Failures leave a message in szLastError.
class CPictureBMP : public CPicture {
public:
    CPictureBMP();
    ~CPictureBMP() override;

    // Decodes a BMP picture from the stream's position. With the thumbnail flag, uncompressed
    // pictures of 16, 24 or 32 bits and at least 300 rows are read reduced; the recorded size
    // (dwImageWidth, dwImageHeight, wImageBpp) stays that of the full picture.
    bool Decode(CPicFile* hFile, bool bThumbnail);
    // Reads only the file and info headers into the header record.
    bool Decode(CPicFile* hFile, tagPictureHeader& header);
    // Reads the thumbnail trailer at the end of a page file: the image becomes the stored
    // thumbnail (upright, format code 0) and records the page canvas size.
    bool DecodeUnknownFormat(CPicFile* hFile);
    // Writes the image as a BMP file; a picture with an alpha channel becomes 32-bit.
    bool Encode(CPicFile* hFile);

    // Bit-field masks of a V4 or V5 header (red, green, blue, alpha); all 0 for other headers.
    struct HeaderMasks {
        std::uint32_t red = 0;
        std::uint32_t green = 0;
        std::uint32_t blue = 0;
        std::uint32_t alpha = 0;
    };

    // Reads and normalises one info header (40-, 12-, 64-byte, V4, V5 and longer plain forms);
    // the masks of a V4 or V5 header go to `masks` when given.
    bool DibReadBitmapInfo(CPicFile* fh, tagBITMAPINFOHEADER* pdib, HeaderMasks* masks = nullptr);
    // Fills the already created, reduced image from the stored rows at the stream's position:
    // keeps every (height / image height)-th row and every (width / image width)-th pixel.
    void ReadImageForThumbnail(CPicFile* hFile, long height, long width, int bpp, int pad);

private:
    // Reads the file header (none for a bare bitmap, which starts at `start`) and the info
    // header; offBits receives the pixel offset from `start` (0 for a bare bitmap).
    bool ReadHeaders(CPicFile* hFile, std::int64_t start, std::int64_t& offBits,
                     tagBITMAPINFOHEADER& bi, HeaderMasks* masks = nullptr);
    // Run-length data (8-bit or 4-bit) into the pixel rows; stops at end of bitmap or of data.
    void DecodeRle8(CPicFile* hFile);
    void DecodeRle4(CPicFile* hFile);
    // Pixel data of a 16- or 32-bit picture read whole (32 bits: row by row, the rows of a
    // top-down file going straight to their place).
    void Read16(CPicFile* hFile, std::uint32_t compression, std::int64_t dataOffset);
    void Read32(CPicFile* hFile, bool topDown);
    // Pixel data of a 16- or 32-bit picture with the bit-field masks of a V4 or V5 header.
    void ReadMasked(CPicFile* hFile, const HeaderMasks& masks, int depth);
    bool EncodeWithAlpha(CPicFile* hFile);
};
