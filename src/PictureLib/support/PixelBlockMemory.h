// Allocation of large pixel buffers from the C heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace picturelib {

// `bytes` from the C heap (free them with std::free), zeroed when `zeroed` is set; null when
// memory runs out. Buffers of several megabytes are asked for on huge pages: one page fault then
// maps 2 MiB instead of 4 KiB, and those faults are most of the cost of a first pass over a
// freshly allocated picture; such a buffer that is not zeroed starts on a huge page, and its
// last huge page reaches past its end where that adds little. The advice changes nothing that
// can be read from the buffer.
void* allocatePixelBuffer(std::size_t bytes, bool zeroed);

// Owner of a buffer from allocatePixelBuffer.
struct PixelBufferFree {
    void operator()(std::uint8_t* buffer) const noexcept { std::free(buffer); }
};
using PixelBuffer = std::unique_ptr<std::uint8_t[], PixelBufferFree>;

// allocatePixelBuffer as an owner; throws std::bad_alloc when memory runs out.
PixelBuffer makePixelBuffer(std::size_t bytes, bool zeroed);

} // namespace picturelib
