// Where a caller's three channels lie: whether every sample has an address of its own, which is
// what lets the engine work on different rows or columns at the same time.
#pragma once

#include <cstddef>

namespace correctionengine::detail {

// True when every sample of the channels lies at an address of its own: three samples inside
// each pixel (interleaved) or three channels whose spans do not meet (planes), with pixels and
// rows that do not overlap. Steps and `sampleBytes` count bytes; width and height are at least 1.
bool samplesDisjoint(const void* red, const void* green, const void* blue, int width, int height,
                     std::ptrdiff_t pixelStep, std::ptrdiff_t rowStep, int sampleBytes);

} // namespace correctionengine::detail
