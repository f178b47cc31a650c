// The Targa codec (format code 6): colour-mapped, true-colour and grey pictures, plain or
// run-length compressed, with a reduced read for thumbnails.
#pragma once

#include "PictureLib/codecs/PictureFormats.h"
#include "PictureLib/picture/CPicture.h"

#include <cstdint>
#include <vector>

class CPicFile;

// The 18-byte file header, field by field.
struct tagTgaHeader {
    std::uint8_t IdLength = 0;
    std::uint8_t CmapType = 0;
    std::uint8_t ImageType = 0;
    std::uint16_t CmapIndex = 0;
    std::uint16_t CmapLength = 0;
    std::uint8_t CmapEntrySize = 0;
    std::uint16_t X_Origin = 0;
    std::uint16_t Y_Origin = 0;
    std::uint16_t ImageWidth = 0;
    std::uint16_t ImageHeight = 0;
    std::uint8_t PixelDepth = 0;
    std::uint8_t ImagDesc = 0;
};

// Lives for one call of the format dispatch. Failures leave a message in szLastError.
class CPictureTGA : public CPicture {
public:
    CPictureTGA();
    ~CPictureTGA() override;

    // Decodes a Targa picture; with the thumbnail flag, uncompressed pictures of 100 rows or
    // more are read reduced while the recorded size stays the full picture's. Pictures come
    // out upright whatever their stored orientation, alpha channel included.
    bool Decode(CPicFile* hFile, bool bThumbnail);
    // Reads only the 18-byte header.
    bool Decode(CPicFile* hFile, tagPictureHeader& header);
    // Writes an uncompressed 8-bit colour-mapped or 24/32-bit true-colour file.
    bool Encode(CPicFile* hFile);

    // Reads `pixels` stored pixels into dst (the image's row form). Their alpha goes to image
    // row `row`, columns x0 onwards.
    void ExpandUncompressedLine(std::uint8_t* dst, tagTgaHeader* ptgaHead, CPicFile* hFile,
                                int pixels, int row, int x0);
    // Decodes one row of packets into dst; rleLeftover is the packet carried over from the
    // previous row (255 for none); returns the packet to carry into the next row.
    std::uint8_t ExpandCompressedLine(std::uint8_t* dst, tagTgaHeader* ptgaHead, CPicFile* hFile,
                                      int width, int row, std::uint8_t rleLeftover);

private:
    // Stored bytes of one pixel and whether a 16-bit grey pixel carries grey and alpha.
    int StoredBytes(const tagTgaHeader& h) const;
    bool IsGreyAlpha(const tagTgaHeader& h) const;
    // Converts stored pixels into the row form; alpha (when the pixels carry it) into m_alpha.
    void Expand(const tagTgaHeader& h, const std::uint8_t* stored, int pixels, std::uint8_t* dst);
    void StoreAlpha(const tagTgaHeader& h, const std::uint8_t* stored, int pixels, int row, int x0);
    // One kept row of the reduced read: every (W / w)-th stored pixel, then the skipped rows.
    void ReadReducedRow(CPicFile* hFile, tagTgaHeader& h, std::uint8_t* dst, int row,
                        std::int64_t skipRows);

    std::vector<std::uint8_t> m_stored;
    std::vector<std::uint8_t> m_alpha;
};
