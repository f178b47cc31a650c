// The parts of the glow block of the page side file: a 20-byte header and the glow bitmap's
// rows, written and read with every header field checked before anything is allocated.
#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

class QUBMacCMBitmap;

namespace effects::glow_block {

// Part layout, integers 32-bit little-endian:
//   0  width (0: no bitmap; the other fields are then ignored)
//   4  height
//   8  bytes per row
//  12  bits per pixel (24 or 32)
//  16  has alpha: 1 when bits per pixel exceed 24, else 0
//  17  three zero bytes
//  20  bytes per row x height bytes: the bitmap's rows as held in memory (top row first), the
//      colours of 32-bit rows premultiplied by their alpha
inline constexpr std::size_t kPartHeaderBytes = 20;

struct PartHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t bytesPerRow = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint8_t hasAlpha = 0;
};

std::array<std::uint8_t, kPartHeaderBytes> encodeHeader(const PartHeader& header);
PartHeader decodeHeader(const std::array<std::uint8_t, kPartHeaderBytes>& bytes);

// Checks a header of a non-empty part: height at least 1, sides within the image library's
// limit, 24 or 32 bits per pixel with the matching alpha flag, rows long enough for their
// pixels, and rows x height within the bridge's pixel-block limit (all in 64 bits). On failure
// error (when given) names the field and value.
bool validateHeader(const PartHeader& header, QString* error);

// Writes one part: the bitmap's header and rows, or the empty header (all zero) for a null
// bitmap or one that is not 24 or 32 bits per pixel. A bitmap with straight colours is written
// premultiplied, as readPart reads every part. False when the stream refuses the bytes.
bool writePart(std::FILE* stream, const QUBMacCMBitmap* bitmap, QString* error);

enum class PartResult {
    Bitmap, // a bitmap was read
    Empty,  // the part says there is no bitmap
    Failed, // short read or invalid header; nothing is allocated for an invalid header
};

// Reads one part. A header that promises more bytes than a seekable stream holds fails before
// the pixels are allocated.
PartResult readPart(std::FILE* stream, std::unique_ptr<QUBMacCMBitmap>& bitmap, QString* error);

} // namespace effects::glow_block
