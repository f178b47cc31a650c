// Named caps of the image library that bound sizes taken from files before anything is allocated.
#pragma once

#include <cstdint>

namespace picturelib {

// Largest pixel block (header, palette and rows) or 32-bit copy an image may allocate. Kept well
// below 4 GiB because the block's size is carried in 32-bit header fields.
constexpr std::uint64_t kMaxPixelBlockBytes = std::uint64_t(1) << 30;
// The cap of a fuzzing process: the same checks run, but a few bytes claiming a picture of
// hundreds of megabytes no longer spend the run clearing memory.
constexpr std::uint64_t kFuzzingMaxPixelBlockBytes = std::uint64_t(1) << 26;

// The pixel-block cap in force: kMaxPixelBlockBytes, or the fuzzing cap once the process chose
// fuzzing mode.
std::uint64_t maxPixelBlockBytes();

// Most memory one load may hold at once, all its buffers together (see PictureLoadBudget.h):
// a little above one largest pixel block, so that every picture that fits one still loads.
std::uint64_t maxLoadBytes();

// Fuzzing mode, chosen once at the start of a fuzz target before any picture is read: lower
// caps, and checksums that mutated files never keep are not enforced. The same libraries serve
// the tests, which never choose it.
void enableFuzzingMode();
bool fuzzingMode();

// Largest width or height an image may have; also keeps width x height x 4 inside 64 bits.
constexpr std::uint64_t kMaxPictureSide = 1u << 20;

// Deepest nesting of section containers that is read from a file; deeper (or self-nested,
// damaged) containers stop reading there.
constexpr int kMaxSectionNestingDepth = 16;

// Largest capacity of a memory stream (its size is a signed 32-bit count).
constexpr std::uint64_t kMaxMemFileBytes = 0x7FFFFFFFu;

} // namespace picturelib
