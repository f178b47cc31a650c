// On-disk constants of Targa files.
#pragma once

#include <cstdint>

namespace picturelib::tga {

constexpr std::uint32_t kHeaderBytes = 18;

// Image types; the run-length forms are the plain ones plus kRleTypeOffset.
constexpr std::uint8_t kTypeColorMapped = 1;
constexpr std::uint8_t kTypeTrueColor = 2;
constexpr std::uint8_t kTypeGrey = 3;
constexpr std::uint8_t kRleTypeOffset = 8;

constexpr std::uint16_t kMaxColorMapLength = 256;
constexpr std::uint32_t kColorMapEntryBytes = 3; // always read as blue, green, red

// Image descriptor bits.
constexpr std::uint8_t kDescriptorRightToLeft = 0x10;
constexpr std::uint8_t kDescriptorTopDown = 0x20;

// Packet headers of run-length rows: below 128 a raw packet of (c + 1) pixels, from 128 a run
// of (c - 127) copies. kNoPacket marks "no packet carried into the next row".
constexpr std::uint8_t kRunPacketBit = 0x80;
constexpr std::uint8_t kNoPacket = 255;

// Reduced read: every (height / kThumbnailRows)-th row once the picture has that many rows.
constexpr std::int64_t kThumbnailRows = 100;

constexpr std::int64_t kMaxSide = 0xFFFF; // width and height are 16-bit fields

} // namespace picturelib::tga
