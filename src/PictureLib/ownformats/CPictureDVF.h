// The DVF codec (format code 7): the family's uncompressed scratch format with a stored
// thumbnail and a pointer to it at the end of the file.
#pragma once

#include "PictureLib/picture/CPicture.h"
#include "PictureLib/codecs/PictureFormats.h"

#include <cstdint>
#include <vector>

class CPicFile;

// The 9-byte header of a DVF file (offsets 261-269).
struct tagDvfHeader {
    std::uint8_t kind = 0;
    std::uint8_t zero = 0;
    std::uint8_t skipLength = 0;   // bytes skipped before the row-size field
    std::uint16_t height = 0;
    std::uint16_t width = 0;
    std::uint8_t descriptor = 0;
    std::uint8_t depth = 0;        // 8, 15, 16, 24 or 32
};

// Lives for one call of the format dispatch. Failures leave a message in szLastError.
class CPictureDVF : public CPicture {
public:
    CPictureDVF();
    ~CPictureDVF() override;

    // Writes the whole file; 24-bit images with an alpha channel are stored at 32 bits.
    bool Encode(CPicFile* hFile);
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
