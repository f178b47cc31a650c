// Allocation of large pixel buffers from the C heap.
#pragma once

#include <cstddef>

namespace picturelib {

// `bytes` from the C heap (free them with std::free), zeroed when `zeroed` is set; null when
// memory runs out. Buffers of several megabytes are asked for on huge pages: one page fault then
// maps 2 MiB instead of 4 KiB, and those faults are most of the cost of a first pass over a
// freshly allocated picture. The advice changes nothing that can be read from the buffer.
void* allocatePixelBuffer(std::size_t bytes, bool zeroed);

} // namespace picturelib
