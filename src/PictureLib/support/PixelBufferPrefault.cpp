// Prefaulting of fresh pixel buffers on helper threads.
#include "PictureLib/support/PixelBufferPrefault.h"

#include "platform/UsableCores.h"

#include <algorithm>
#include <cstdint>

#include <sys/mman.h>

namespace picturelib {

namespace {

// One huge page: the unit the kernel maps a large pixel buffer in (see PixelBlockMemory).
constexpr std::size_t kChunk = std::size_t(2) << 20;
constexpr std::size_t kWorthIt = std::size_t(8) << 20;
constexpr unsigned kMaxHelpers = 3;

} // namespace

PixelBufferPrefault::~PixelBufferPrefault()
{
    stop();
}

void PixelBufferPrefault::start(void* buffer, std::size_t bytes)
{
    if (!buffer || bytes < kWorthIt || !m_threads.empty())
        return;
    const unsigned helpers = helpersForThisMachine();
    if (helpers == 0)
        return;
    // Whole pages only: the kernel maps page by page, and a partial page at either end is
    // mapped by the writer's first touch anyway.
    const auto begin = reinterpret_cast<std::uintptr_t>(buffer);
    const std::uintptr_t page = 4096;
    const std::uintptr_t first = (begin + page - 1) & ~(page - 1);
    const std::uintptr_t last = (begin + bytes) & ~(page - 1);
    if (last <= first)
        return;
    m_begin = reinterpret_cast<char*>(first);
    m_end = reinterpret_cast<char*>(last);
    m_chunks = (last - first + kChunk - 1) / kChunk;
    try {
        for (unsigned i = 0; i < helpers; ++i)
            m_threads.emplace_back([this] { mapChunks(); });
    } catch (...) {
        // Without a thread the writer maps the pages itself, as it would anyway.
    }
}

unsigned PixelBufferPrefault::helpersForThisMachine()
{
    // On a processor of its own a helper maps pages while the writer decodes; sharing the
    // writer's, it only takes turns with it.
    return std::min(kMaxHelpers, unsigned(platform::usableCores()) - 1);
}

void PixelBufferPrefault::mapChunks()
{
    for (;;) {
        if (m_stop.load(std::memory_order_relaxed))
            return;
        const std::size_t chunk = m_nextChunk.fetch_add(1, std::memory_order_relaxed);
        if (chunk >= m_chunks)
            return;
        char* const high = m_end - chunk * kChunk;
        char* const low = std::max(m_begin, high - kChunk);
        if (madvise(low, std::size_t(high - low), MADV_POPULATE_WRITE) != 0) {
            // An older kernel without the advice: nothing more can be done ahead of the writer.
            m_stop.store(true, std::memory_order_relaxed);
            return;
        }
    }
}

void PixelBufferPrefault::stop()
{
    m_stop.store(true, std::memory_order_relaxed);
    for (std::thread& thread : m_threads)
        thread.join();
    m_threads.clear();
}

} // namespace picturelib
