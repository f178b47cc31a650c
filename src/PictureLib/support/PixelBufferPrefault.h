// Maps the pages of a fresh pixel buffer on helper threads while its rows are being written.
#pragma once

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace picturelib {

// The first write into each page of a fresh buffer stops the writing thread while the kernel
// maps and clears the page; for a picture of tens of megabytes that costs as much as decoding
// it. Helper threads ask the kernel to map the pages ahead of the writer (MADV_POPULATE_WRITE),
// last page first, the order in which bottom-up rows decoded top row first are written. Mapping
// changes nothing that can be read, so the writer and the helpers never have to agree on
// anything; where the system cannot prefault, the helpers simply stop. The destructor stops
// and joins them, so the buffer must outlive this object.
class PixelBufferPrefault {
public:
    PixelBufferPrefault() = default;
    PixelBufferPrefault(const PixelBufferPrefault&) = delete;
    PixelBufferPrefault& operator=(const PixelBufferPrefault&) = delete;
    ~PixelBufferPrefault();

    // Starts mapping `bytes` at `buffer` when they are worth it (several megabytes); at most
    // once per object.
    void start(void* buffer, std::size_t bytes);

    // The helpers a buffer gets beside its writer: one per further usable processor, at most 3.
    static unsigned helpersForThisMachine();

private:
    void mapChunks();
    void stop();

    std::vector<std::thread> m_threads;
    std::atomic<bool> m_stop{false};
    std::atomic<std::size_t> m_nextChunk{0};
    std::size_t m_chunks = 0;
    char* m_end = nullptr;
    char* m_begin = nullptr;
};

} // namespace picturelib
