// The common codec of the own picture formats XOL, QUC and JRV: header, directory, head block,
// thumbnail, row bodies with their ciphers, and JPEG bodies.
#pragma once

#include "PictureLib/codecs/PictureCodecFacts.h"
#include "PictureLib/ownformats/CDes.h"
#include "PictureLib/ownformats/own_format.h"
#include "PictureLib/picture/CPicture.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class COwnFormatBody;

// Which of the three formats a codec object codes.
enum class OwnFormatKind { XOL, QUC, JRV };

// Base of CPictureXOL, CPictureQUC and CPictureJRV, which differ only in the format kind they pass.
//
// A codec object lives for one load or save and is used by one thread. It keeps its DES key
// schedule itself, so codings on different threads never disturb each other. While it codes it
// prepares the working key (info.key) in place, as the formats require; callers give the
// password again for every load and save.
//
// The formats hide pictures from casual viewing (DES and exclusive-or with keys built into the
// programs); they are not encryption and must not be presented as such.
class COwnFormatPicture : public CPicture {
public:
    // Read and written with the caller's key and version.
    static constexpr PictureCodecFacts kFacts{.keyed = true};

    ~COwnFormatPicture() override;

    COwnFormatPicture(const COwnFormatPicture&) = delete;
    COwnFormatPicture& operator=(const COwnFormatPicture&) = delete;

    // Writes the image at the stream's position, which must be the start of the file. Accepts
    // 24-bit images of at most 65535 x 65535 pixels and the save options 0 (rows) and 1 (JPEG).
    bool Encode(CPicFile* stream);
    // Reads a picture from the start of the stream. With the thumbnail flag only the stored
    // thumbnail is read (no key needed); the image still records the full picture's size and
    // resolution. On failure the message is in info.szLastError.
    bool Decode(CPicFile* stream, bool thumbnail);
    // Reads only the header and the directory into the header record (JRV: not the container).
    bool Decode(CPicFile* stream, tagPictureHeader& header);

    // ---- Steps of Encode and Decode ----
    bool WriteHeader(CPicFile* stream);
    bool ReadHeader(CPicFile* stream);
    bool WriteIFD(CPicFile* stream, tagXolHeader& header, tagBITMAPINFOHEADER& thumbHeader);
    // Reads the entry count and the entries; false when the count cannot be read or the entries
    // would run past the end of the stream.
    bool ReadIFD(CPicFile* stream, tagXolHeader& header);
    bool ReadTag(CPicFile* stream, tagXolHeader& header);
    // Makes the thumbnail image (pThumbImage) and its header from the header's size. With a row
    // source (SetRowSource) the thumbnail is shrunk from its rows, which must be larger than the
    // thumbnail both ways (ThumbnailShrinks).
    bool GetThumbInfo(CPicFile* stream, tagXolHeader& header, tagBITMAPINFOHEADER& thumbHeader);
    // Its two halves: the thumbnail's header from the picture's size, then its pixels.
    void MakeThumbHeader(const tagXolHeader& header, tagBITMAPINFOHEADER& thumbHeader) const;
    bool MakeThumbPixels(const tagBITMAPINFOHEADER& thumbHeader);
    bool WriteThum(CPicFile* stream, tagBITMAPINFOHEADER& thumbHeader);
    // The row cipher of the format; the same call with encipher false undoes it, provided rows
    // are passed in the same order.
    void EncrptDecrpt(std::uint8_t* row, std::uint32_t length, std::int32_t y, bool encipher);
    // Reads and expands one stored row into the image row `destination`; false on a short read.
    bool ExpandUncompressedLine(std::uint8_t* destination, tagXolHeader* header, CPicFile* stream,
                                std::int32_t width, std::int32_t y, std::int32_t xOffset);
    // Compresses the image into a JPEG body at the stream's position and fills the head block.
    bool RGBToJpegFile(CPicFile* stream);
    // The steps of RGBToJpegFile: the body's key schedule (answers the cipher the body takes,
    // null when it stays plain), the compression into the body with the head block filled,
    // and the writing of the head block's area and of the body at the stream's position.
    const CDes* PrepareBodyCipher();
    bool CompressJpegBody(COwnFormatBody& body);
    bool WriteJpegBody(CPicFile* stream, const COwnFormatBody& body);
    // The head block and the body's length into their area (qwHeadPos).
    bool WriteHeadBlockArea(CPicFile* stream);
    // Decodes a complete JPEG stream into this image.
    bool JpgFileToRGB(const std::uint8_t* data, std::size_t size);

    // Whether the thumbnail of a picture of this size is smaller both ways, so that it can be
    // made from a row source.
    static bool ThumbnailShrinks(std::int64_t width, std::int64_t height);

    // ---- Members ----
    std::vector<DataInfoXOL> vTags;        // entries with a data block, in file order
    std::uint16_t wTagCount;               // directory entry count
    std::uint64_t dwDataCursor;            // file position of the next data block
    std::uint32_t dwBodyPos = 0;           // file position of a JPEG body
    std::unique_ptr<CPicture> pThumbImage; // the thumbnail between its creation and writing
    std::uint64_t qwHeadPos = 0;           // file position of the head-block area
    char szKeyCopy[9] = {};                // key copy the exclusive-or bytes come from
    std::uint32_t dwFileVersion = 1;       // version read from (or written into) the header
    std::uint8_t byHeadBlock[picturelib::ownformat::kHeadBlockBytes] = {};
    std::uint32_t dwJpegSize = 0; // JPEG body length L behind the head block
    std::uint32_t dwReserved = 0;

protected:
    explicit COwnFormatPicture(OwnFormatKind kind);

private:
    // Format name used in messages ("XOL", "QUC", "JRV").
    const char* Name() const;
    // The 6 magic bytes of the format's header.
    const char* Magic() const;
    // Format code of the format (8, 9, 10).
    std::uint32_t TypeCode() const;
    std::uint16_t EntryCount() const;

    bool WriteDataBlocks(CPicFile* stream, tagBITMAPINFOHEADER& thumbHeader);
    // Header and directory at the stream's position, with Encode's messages on failure.
    bool WriteLayout(CPicFile* stream, tagXolHeader& header, tagBITMAPINFOHEADER& thumbHeader);
    // Encode with a JPEG body (save option 1).
    bool EncodeWithJpegBody(CPicFile* stream, tagXolHeader& header);
    // GetThumbInfo's thumbnail from a row source, into the thumbnail image of thumbHeader's size.
    bool ShrinkThumbnail(const PictureRowSource& rows, const tagBITMAPINFOHEADER& thumbHeader);
    bool WriteRows(CPicFile* stream, const tagXolHeader& header);
    // Header, directory and data-block walk shared by both decoders; withContainer reads the
    // JRV container.
    bool ReadLayout(CPicFile* stream, tagXolHeader& header, bool withContainer);
    bool ReadHeadBlock(CPicFile* stream, const DataInfoXOL& entry);
    // Size and depth from the stored thumbnail's header.
    bool ReadThumbHeader(CPicFile* stream, tagXolHeader& header, std::int64_t& width,
                         std::int64_t& height, std::uint16_t& depth);
    bool ReadRows(CPicFile* stream, tagXolHeader& header, bool thumbnail);
    bool ReadJpegBody(CPicFile* stream);

    // Whether row y passes through the row cipher (XOL: every row; QUC, JRV: every fourth).
    bool RowIsCiphered(std::int32_t y) const;
    // The working key's text up to its first zero byte into szKeyCopy.
    void TakeKeyCopy();
    // Prepares a 9-byte key field as the format does for the given version pair.
    void PrepareKey(std::span<char, 9> key, unsigned current, unsigned stored) const;
    void CipherRowXol(std::uint8_t* row, std::uint32_t length, bool encipher);
    void CipherRowQuc(std::uint8_t* row, std::uint32_t length, bool encipher);
    // The head key, prepared for the file version dwFileVersion (writer and reader alike).
    std::array<char, 9> PreparedHeadKey() const;
    // The key of a JPEG body behind its head block: the working key prepared in place, or for
    // JRV the first format password.
    std::array<char, 9> PreparedBodyKey();

    OwnFormatKind m_kind;
    CDes m_des;
    std::vector<std::uint8_t> m_rowBuffer; // one stored row of depth 15, 16 or 32
};
