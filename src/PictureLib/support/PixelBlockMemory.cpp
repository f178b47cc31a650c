// Large pixel buffers on huge pages where the system offers them.
#include "PictureLib/support/PixelBlockMemory.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>

#include <sys/mman.h>

namespace picturelib {

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
constexpr std::size_t kHugePageThreshold = std::size_t(4) << 20;

// Advises the 2 MiB-aligned part of the buffer; on a buffer that is already touched, or where the
// system has no huge pages, the advice simply has no effect.
void adviseHugePages(void* buffer, std::size_t bytes)
{
    const auto begin = reinterpret_cast<std::uintptr_t>(buffer);
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

} // namespace

void* allocatePixelBuffer(std::size_t bytes, bool zeroed)
{
    if (bytes < kHugePageThreshold)
        return zeroed ? std::calloc(1, bytes) : std::malloc(bytes);
    // A large calloc comes straight from the kernel, already zero and not yet touched, so the
    // advice still reaches every page of it.
    if (zeroed) {
        void* buffer = std::calloc(1, bytes);
        if (buffer)
            adviseHugePages(buffer, bytes);
        return buffer;
    }
    // Rows written into a fresh buffer map it page by page: whole huge pages from its first byte
    // on, and past its last byte where that adds at most a sixteenth to the memory it takes, so
    // that little or nothing is left to small pages (a 72 MB picture from malloc kept about 700
    // of them at its ends, each mapped with a fault of its own).
    if (bytes > std::numeric_limits<std::size_t>::max() - kHugePage)
        return nullptr;
    const std::size_t whole = (bytes + kHugePage - 1) & ~std::size_t(kHugePage - 1);
    const std::size_t size = whole - bytes <= bytes / 16 ? whole : bytes;
    void* buffer = nullptr;
    if (posix_memalign(&buffer, kHugePage, size) != 0)
        return nullptr;
    adviseHugePages(buffer, size);
    return buffer;
}

PixelBuffer makePixelBuffer(std::size_t bytes, bool zeroed)
{
    // One byte at least, so that an empty buffer is still an owned one, as with new[].
    PixelBuffer buffer(static_cast<std::uint8_t*>(allocatePixelBuffer(bytes ? bytes : 1, zeroed)));
    if (!buffer)
        throw std::bad_alloc();
    return buffer;
}

} // namespace picturelib
