// The engine's thread count and how rows are cut into bands.
#include "editor/engine/EngineThreads.h"

#include <atomic>

namespace correctionengine {

namespace {

std::atomic<int> gThreads{0};
std::atomic<int (*)()> gCoreCounter{nullptr};

} // namespace

void setEngineThreads(int count)
{
    // A negative count is stored as 0, which returns to automatic choice. Relaxed order suffices
    // because no other data depends on this number.
    gThreads.store(std::max(0, count), std::memory_order_relaxed);
}

int engineThreads()
{
    const int set = gThreads.load(std::memory_order_relaxed);
    if (set > 0)
        return set;
    // The counter's answer is raised to at least 1, so bandsFor never gets a limit of zero.
    if (int (*const counter)() = gCoreCounter.load(std::memory_order_relaxed))
        return std::max(1, counter());
    // hardware_concurrency may return 0 when the number is unknown.
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

void setCoreCounter(int (*counter)())
{
    gCoreCounter.store(counter, std::memory_order_relaxed);
}

namespace detail {

int bandsFor(int rows, std::size_t samplesPerRow)
{
    constexpr std::size_t kSamplesPerBand = std::size_t(1) << 16;
    if (rows < 1)
        return 1;
    const std::size_t samples = std::size_t(rows) * samplesPerRow;
    // 1000 rows of 3000 samples make 3000000 / 65536 = 45 bands by work; the thread count, the
    // rows and 64 can lower that.
    const std::size_t byWork = std::max<std::size_t>(1, samples / kSamplesPerBand);
    const std::size_t bands = std::min<std::size_t>(
        {byWork, std::size_t(engineThreads()), std::size_t(rows), std::size_t(64)});
    return int(bands);
}

} // namespace detail
} // namespace correctionengine
