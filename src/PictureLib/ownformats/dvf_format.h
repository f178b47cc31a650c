// On-disk constants of DVF files, the family's uncompressed scratch picture format.
#pragma once

#include <cstdint>

namespace picturelib::dvf {

constexpr char kMagic[3] = {'D', 'V', 'F'}; // no terminating zero
constexpr std::uint16_t kVersion = 7;       // written; readers look at the low byte only
constexpr std::uint8_t kMaxVersion = 99;    // higher low bytes are refused

// The text field: the banner and its zero at the start of 256 bytes. Readers compare the first
// kBannerCompareBytes bytes, so the banner's start must never change.
constexpr char kBanner[] = "Dorvain Graphics File: uncompressed rows and a 100 pixel thumbnail";
static_assert(sizeof(kBanner) == 67, "66 characters and the terminating zero");
constexpr std::uint32_t kTextFieldBytes = 256;
constexpr std::uint32_t kBannerCompareBytes = 30;

// The 9-byte header at offset 261: kind, a zero byte, skip length, height (u16), width (u16),
// descriptor, pixel depth.
constexpr std::uint32_t kHeaderBytes = 9;
constexpr std::uint8_t kKind = 2;
constexpr std::uint8_t kDescriptor32 = 0; // written when the image's own depth is 32
constexpr std::uint8_t kDescriptorOther = 8;

// Key colour words: one per byte of the key colour, or kNoKeyWord for all three without one.
constexpr std::uint16_t kNoKeyWord = 300;
constexpr char kMarker[3] = {'A', 'R', 'T'};

// Fields present from these version low bytes on.
constexpr int kVersionKeyColour = 3;
constexpr int kVersionRowSize = 4;
constexpr int kVersionMarker = 5;
constexpr int kVersionZeroWord = 6;
constexpr int kVersionThumbnail = 7;

constexpr std::uint32_t kFixedHeaderBytes = 283; // everything before the first pixel row
constexpr std::int32_t kThumbnailSide = 100;     // longer side of the stored thumbnail
constexpr std::uint32_t kThumbHeaderBytes = 40;  // a bitmap info header
constexpr std::int32_t kEndPointerBytes = 8;     // thumbnail offset, signed 64-bit

} // namespace picturelib::dvf
