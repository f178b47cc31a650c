// On-disk constants of BMP files and of the page-file thumbnail trailer read by the BMP codec.
#pragma once

#include <cstdint>

namespace picturelib::bmp {

constexpr std::uint16_t kFileType = 0x4D42;      // "BM", little-endian
constexpr std::uint32_t kFileHeaderBytes = 14;   // bfType, bfSize, two reserved words, bfOffBits
constexpr std::uint32_t kInfoHeaderBytes = 40;   // the header the image object keeps
constexpr std::uint32_t kCoreHeaderBytes = 12;   // OS/2 core header: 16-bit sizes, 3-byte palette
constexpr std::uint32_t kInfoHeader64Bytes = 64; // first 40 bytes read, 24 skipped
// V4 and V5 headers: the 40-byte header, then the red, green, blue and alpha bit-field masks
// (used with kCompressionBitfields), then colour-space data this reader skips.
constexpr std::uint32_t kV4HeaderBytes = 108;
constexpr std::uint32_t kV5HeaderBytes = 124;
constexpr std::uint32_t kHeaderMaskBytes = 16;

// biCompression values.
constexpr std::uint32_t kCompressionNone = 0;
constexpr std::uint32_t kCompressionRle8 = 1;
constexpr std::uint32_t kCompressionRle4 = 2;
constexpr std::uint32_t kCompressionBitfields = 3;

// Escape codes that follow a zero count byte in run-length data.
constexpr int kRleEndOfLine = 0;
constexpr int kRleEndOfBitmap = 1;
constexpr int kRleDelta = 2;

// Default 5-5-5 masks of 16-bit pixels without bit fields.
constexpr std::uint32_t kMask555Red = 0x7C00;
constexpr std::uint32_t kMask555Green = 0x03E0;
constexpr std::uint32_t kMask555Blue = 0x001F;

// Step of the reduced read: every (height / kThumbnailRows)-th row is kept once that step
// exceeds kThumbnailMinStep, i.e. from 300 rows on.
constexpr std::int64_t kThumbnailRows = 100;
constexpr std::int64_t kThumbnailMinStep = 2;

// Page-file thumbnail trailer: ... header(40) pixels [page header(40)] offset(8) tag(11).
constexpr char kTrailerTagPrefix[] = "DVN_PRJ_"; // followed by two digits and a NUL
constexpr std::int32_t kTrailerTagBytes = 11;
constexpr std::int32_t kTrailerOffsetBytes = 8;
constexpr int kTrailerMinNumber = 11;          // numbers 11 and up are accepted
constexpr int kTrailerPageHeaderNumber = 12;   // from 12 on a page header follows the pixels
constexpr std::uint16_t kTrailerMaxDepth = 24; // deeper thumbnails do not fit the image's rows
constexpr std::int64_t kTrailerMaxBytes = std::int64_t(1) << 26; // far above any stored thumbnail

} // namespace picturelib::bmp
