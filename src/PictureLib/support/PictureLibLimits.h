// Named caps of the image library that bound sizes taken from files before anything is allocated.
#pragma once

#include <cstdint>

namespace picturelib {

// Largest pixel block (header, palette and rows) or 32-bit copy an image may allocate. Kept well
// below 4 GiB because the block's size is carried in 32-bit header fields.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
// Fuzz builds refuse above 64 MiB: the same checks run, but a few bytes claiming a picture of
// hundreds of megabytes no longer spend the run clearing memory.
constexpr std::uint64_t kMaxPixelBlockBytes = std::uint64_t(1) << 26;
#else
constexpr std::uint64_t kMaxPixelBlockBytes = std::uint64_t(1) << 30;
#endif

// Most memory one load may hold at once, all its buffers together (see PictureLoadBudget.h):
// a little above one largest pixel block, so that every picture that fits one still loads.
constexpr std::uint64_t kMaxLoadBytes = kMaxPixelBlockBytes / 10 * 11;

// Largest width or height an image may have; also keeps width x height x 4 inside 64 bits.
constexpr std::uint64_t kMaxPictureSide = 1u << 20;

// Deepest nesting of section containers that is read from a file; deeper (or self-nested,
// damaged) containers stop reading there.
constexpr int kMaxSectionNestingDepth = 16;

// Largest capacity of a memory stream (its size is a signed 32-bit count).
constexpr std::uint64_t kMaxMemFileBytes = 0x7FFFFFFFu;

} // namespace picturelib
