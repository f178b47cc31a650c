// How the engine shares the work of one call over threads of its own: rows are cut into bands,
// each band runs on its own std::thread (the calling thread takes the first), and every thread
// is joined before the call goes on. Bands touch disjoint pixels or fill tables of their own that
// are summed in integers afterwards, so results do not depend on the number of threads.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

namespace correctionengine {

// The number of threads a call may use: 0 (the default) means what the core counter says. For
// tests and benchmarks; a call reads it once when it starts a parallel step.
void setEngineThreads(int count);
int engineThreads();
// The function that says how many processors the process may use, asked whenever no count is
// set. The engine depends on nothing but the standard library, so the program hands it its own
// (the platform's usable-core count); without one, the machine's processors are taken.
void setCoreCounter(int (*counter)());

namespace detail {

// Bands for `rows` rows of `samplesPerRow` samples: one per allowed thread, but none beyond the
// first for so little work that starting a thread costs more than it saves.
int bandsFor(int rows, std::size_t samplesPerRow);

// The first row of band `band` of `bands` over `rows` rows.
inline int bandStart(int rows, int bands, int band)
{
    return int(static_cast<long long>(rows) * band / bands);
}

// Runs job(band, firstRow, endRow) for every band, the first on the calling thread. A thread
// that cannot be started leaves its band to the calling thread. The job must not throw.
template <typename Job>
void forBands(int rows, int bands, const Job& job)
{
    bands = std::max(1, std::min(bands, rows));
    if (bands == 1) {
        job(0, 0, rows);
        return;
    }
    std::vector<std::thread> threads;
    std::vector<int> leftOver;
    threads.reserve(std::size_t(bands));
    for (int b = 1; b < bands; ++b) {
        try {
            threads.emplace_back(job, b, bandStart(rows, bands, b), bandStart(rows, bands, b + 1));
        } catch (const std::system_error&) {
            leftOver.push_back(b);
        }
    }
    job(0, 0, bandStart(rows, bands, 1));
    for (const int b : leftOver)
        job(b, bandStart(rows, bands, b), bandStart(rows, bands, b + 1));
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace detail
} // namespace correctionengine
