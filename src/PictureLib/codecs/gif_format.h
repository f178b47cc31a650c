// On-disk constants of GIF files and limits of their LZW coding.
#pragma once

#include <cstdint>

namespace picturelib::gif {

constexpr char kSignaturePrefix[4] = {'G', 'I', 'F', '8'}; // "GIF87a" and "GIF89a"
constexpr char kSignature89a[6] = {'G', 'I', 'F', '8', '9', 'a'};
constexpr std::uint32_t kScreenHeaderBytes = 13; // signature, width, height, flags, bg, aspect
constexpr std::uint32_t kDescriptorBytes = 9;    // left, top, width, height, flags

// Block introducers.
constexpr int kExtensionIntroducer = 0x21;
constexpr int kImageSeparator = 0x2C;
constexpr int kTrailer = 0x3B;

// Extension labels.
constexpr int kGraphicControlLabel = 0xF9;
constexpr int kCommentLabel = 0xFE;
constexpr int kApplicationLabel = 0xFF;
constexpr int kGraphicControlBytes = 4;
constexpr int kApplicationIdBytes = 11;
constexpr char kLoopApplicationId[11] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};

// Flags of the logical screen and of image descriptors.
constexpr std::uint8_t kColorTableBit = 0x80;
constexpr std::uint8_t kInterlaceBit = 0x40;
constexpr std::uint8_t kColorTableSizeMask = 0x07;
// Graphic control flags: transparency in bit 0, disposal method in bits 2-4.
constexpr std::uint8_t kTransparencyBit = 0x01;
constexpr std::uint8_t kDisposalMask = 0x1C;
constexpr std::uint8_t kDisposalDoNotDispose = 0x04;

// LZW limits.
constexpr int kMaxCodeBits = 12;
constexpr int kMaxCodes = 1 << kMaxCodeBits; // 4096 table entries
constexpr int kMinCodeSize = 2;
constexpr int kMaxCodeSize = 9;
constexpr int kHashSize = 5003; // encoder hash table, 80 % occupancy
constexpr int kReadBufferBytes = 16384;
constexpr int kEncoderBlockBytes = 254; // LZW/plain sub-blocks are flushed at this
constexpr int kRleBlockBytes = 255;     // run-length sub-blocks

// Tiles of the tiled true-colour writer: 17 x 15 pixels plus one entry fit a 256-entry table.
constexpr int kTileColumns = 17;
constexpr int kTileRows = 15;

constexpr std::int64_t kMaxSide = 0xFFFF; // sizes are 16-bit fields

} // namespace picturelib::gif
