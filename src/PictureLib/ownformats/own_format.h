// On-disk layout of the family's own picture formats XOL, QUC and JRV: constants, tag ids and
// the records the codecs parse the directory into.
#pragma once

#include <cstdint>

namespace picturelib::ownformat {

// File header: 6 magic bytes (text and a zero byte), u16 version, u32 directory offset.
constexpr std::uint32_t kMagicBytes = 6;
constexpr std::uint32_t kHeaderBytes = 12;
// Directory: u16 entry count, then entries of u16 tag, u16 type, u32 count, u32 value.
constexpr std::uint32_t kEntryBytes = 12;
constexpr std::uint32_t kDirectoryCountBytes = 2;
// Head-block area: 16 bytes head block (the enciphered start of a JPEG body), u32 JPEG length,
// 4 reserved bytes.
constexpr std::uint32_t kHeadBlockBytes = 16;
constexpr std::uint32_t kHeadAreaBytes = 24;
// Thumbnail: a 40-byte bitmap header, then rows of 24-bit pixels without filler bytes; its
// longer side is 100 pixels.
constexpr std::uint32_t kThumbHeaderBytes = 40;
constexpr std::uint32_t kThumbSide = 100;
// Width, height and resolution are stored as 16-bit quantities.
constexpr std::uint32_t kMaxSide = 0xFFFF;

// Entry types (the reader ignores them).
constexpr std::uint16_t kTypeShort = 2;
constexpr std::uint16_t kTypeLong = 4;

// Tag ids, in the order the writer emits them.
constexpr std::uint16_t kTagWidth = 101;
constexpr std::uint16_t kTagHeight = 102;
constexpr std::uint16_t kTagDepth = 103;
constexpr std::uint16_t kTagPlanes = 104;
constexpr std::uint16_t kTagBytesPerLine = 105;
constexpr std::uint16_t kTagXDPI = 106;
constexpr std::uint16_t kTagYDPI = 107;
constexpr std::uint16_t kTagAlpha = 108;
constexpr std::uint16_t kTagImageSize = 109;
constexpr std::uint16_t kTagEncryption = 111;
constexpr std::uint16_t kTagSaveOption = 201;
constexpr std::uint16_t kTagContainerSize = 501; // JRV only
constexpr std::uint16_t kTagHeadBlock = 301;
constexpr std::uint16_t kTagThumbnail = 800;
constexpr std::uint16_t kTagContainer = 502; // JRV only
constexpr std::uint16_t kTagBody = 999;

// Body kinds (the image's save option): rows, or a JPEG stream.
constexpr std::uint16_t kSaveRows = 0;
constexpr std::uint16_t kSaveJpeg = 1;

} // namespace picturelib::ownformat

// One directory entry as it lies in the file.
struct XOLTag {
    std::uint16_t wTag = 0;
    std::uint16_t wType = 0;
    std::uint32_t dwCount = 0;
    std::uint32_t dwValue = 0;
};

// One directory entry that has a data block (head block, thumbnail, JRV container).
struct DataInfoXOL {
    std::uint32_t dwSize = 0;      // the entry's count
    std::uint32_t dwOffset = 0;    // file position of the data block
    std::uint8_t* pData = nullptr; // the bytes in memory: the head block for 301, none otherwise
    std::uint16_t wTag = 0;
};
using DataInfoQUC = DataInfoXOL;
using DataInfoJRV = DataInfoXOL;

// The directory values of a picture; the encoder fills it from the image, the reader from the
// file. Missing entries leave zero.
struct tagXolHeader {
    std::uint16_t wHeight = 0;
    std::uint16_t wWidth = 0;
    std::uint16_t wBpp = 0;
    std::uint16_t wPlanes = 0;
    std::uint16_t wBytesPerLine = 0;
    std::uint16_t wXDPI = 0;
    std::uint16_t wYDPI = 0;
    std::uint16_t wSaveOption = 0;
    std::uint16_t wAlpha = 0;
    std::uint32_t dwImageSize = 0;
    std::uint32_t dwDataOffset = 0; // body position (tag 999)
};
using tagCfgHeader = tagXolHeader;
