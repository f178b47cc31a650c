// The DVF codec (format code 7): the family's uncompressed scratch format with a stored
// thumbnail and a pointer to it at the end of the file.
#pragma once

#include "PictureLib/codecs/PictureFormats.h"
#include "PictureLib/picture/CPicture.h"

#include <cstdint>
#include <vector>

class CPicFile;

// The 9-byte header of a DVF file (offsets 261-269).
struct tagDvfHeader {
    std::uint8_t kind = 0;
    std::uint8_t zero = 0;
    std::uint8_t skipLength = 0; // bytes skipped before the row-size field
    std::uint16_t height = 0;
    std::uint16_t width = 0;
    std::uint8_t descriptor = 0;
    std::uint8_t depth = 0; // 8, 15, 16, 24 or 32
};

// Lives for one call of the format dispatch. Failures leave a message in szLastError.
class CPictureDVF : public CPicture {
public:
    CPictureDVF();
    ~CPictureDVF() override;

    // Rows of a picture made one at a time, for a file written without an image object.
    class RowSource {
    public:
        virtual ~RowSource() = default;
        // Stored row y (the image object's order, y = 0 first): blue, green, red and, for a
        // file with alpha, alpha; width x 3 or x 4 bytes.
        virtual void row(std::int32_t y, std::uint8_t* out) = 0;
    };

    // Writes the whole file; 24-bit images with an alpha channel are stored at 32 bits.
    bool Encode(CPicFile* hFile);
    // Writes what Encode writes for a 24-bit image object holding `rows` (with an alpha channel
    // when `withAlpha`, no key colour), holding only a row and the thumbnail at a time. Only for
    // pictures that ThumbnailShrinks; false on a write error or a picture it does not take.
    static bool EncodeRows(CPicFile* hFile, std::int32_t width, std::int32_t height, bool withAlpha,
                           RowSource& rows);
    // Whether a picture of this size is larger than its thumbnail in both directions (the
    // thumbnail is then the box filter's shrink, made as the rows go by).
    static bool ThumbnailShrinks(std::int64_t width, std::int64_t height);
    // Reads the picture; with the thumbnail flag (files of version 7 and up) the stored
    // thumbnail instead, while the recorded size stays the full picture's.
    bool Decode(CPicFile* hFile, bool bThumbnail);
    // Header-only read: width, height and bit count.
    bool Decode(CPicFile* hFile, tagPictureHeader& header);
    // Reads one stored row of `width` pixels at the header's depth into image row y.
    void ExpandUncompressedLine(std::uint8_t* dst, tagDvfHeader* ptgaHead, CPicFile* hFile,
                                int width, int y, int xoffset);

private:
    // Steps shared by both decodes up to the 9-byte header; v receives the version low byte.
    bool ReadLeadingFields(CPicFile* hFile, int& version, tagDvfHeader& header);

    std::vector<std::uint8_t> m_row;
    std::vector<std::uint8_t> m_alpha;
};
