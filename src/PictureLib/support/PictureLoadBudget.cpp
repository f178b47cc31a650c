// The per-load memory budget: a count per thread of the bytes the open load holds.
#include "PictureLib/support/PictureLoadBudget.h"

#include "PictureLib/support/PictureLibLimits.h"
#include "PictureLib/support/PixelBlockMemory.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

namespace picturelib {
namespace {

struct LoadState {
    int depth = 0;          // open scopes; the outermost one owns the count
    std::uint64_t used = 0; // bytes held by the load
    // The image buffers the load made, to give their bytes back when they are freed during the
    // load; buffers made before or outside it are unknown here and change nothing.
    std::vector<std::pair<const void*, std::uint64_t>> buffers;
};

thread_local LoadState state;
std::atomic<std::uint64_t> limit{0}; // 0: the built-in budget of the process's mode
thread_local std::uint64_t refusalCount = 0;

bool take(std::uint64_t bytes)
{
    if (state.depth == 0)
        return true;
    if (bytes > PictureLoadBudget::available()) {
        ++refusalCount;
        return false;
    }
    state.used += bytes;
    return true;
}

void giveBack(std::uint64_t bytes)
{
    state.used -= std::min(bytes, state.used);
}

} // namespace

PictureLoadBudget::Scope::Scope()
{
    if (state.depth++ == 0) {
        state.used = 0;
        state.buffers.clear();
    }
}

PictureLoadBudget::Scope::~Scope()
{
    if (--state.depth == 0) {
        state.used = 0;
        state.buffers.clear();
        state.buffers.shrink_to_fit();
    }
}

PictureLoadBudget::Hold::Hold(std::uint64_t bytes)
    : m_bytes(state.depth > 0 ? bytes : 0)
    , m_taken(take(m_bytes))
{
}

PictureLoadBudget::Hold::~Hold()
{
    if (m_taken && state.depth > 0)
        giveBack(m_bytes);
}

void* PictureLoadBudget::allocate(std::uint64_t bytes, bool zeroed)
{
    if (bytes == 0 || bytes > std::numeric_limits<std::size_t>::max() || !take(bytes))
        return nullptr;
    void* buffer = allocatePixelBuffer(std::size_t(bytes), zeroed);
    if (state.depth > 0) {
        if (buffer)
            state.buffers.emplace_back(buffer, bytes);
        else
            giveBack(bytes);
    }
    return buffer;
}

void PictureLoadBudget::release(void* buffer)
{
    if (!buffer)
        return;
    if (state.depth > 0) {
        const auto held = std::find_if(
            state.buffers.begin(), state.buffers.end(),
            [buffer](const auto& entry) { return entry.first == buffer; });
        if (held != state.buffers.end()) {
            giveBack(held->second);
            *held = state.buffers.back();
            state.buffers.pop_back();
        }
    }
    std::free(buffer);
}

std::uint64_t PictureLoadBudget::available()
{
    if (state.depth == 0)
        return std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t set = limit.load(std::memory_order_relaxed);
    const std::uint64_t bytes = set ? set : maxLoadBytes();
    return bytes - std::min(state.used, bytes);
}

bool PictureLoadBudget::fits(std::uint64_t bytes)
{
    if (bytes <= available())
        return true;
    ++refusalCount;
    return false;
}

void PictureLoadBudget::SetLimitForTesting(std::uint64_t bytes)
{
    limit.store(bytes, std::memory_order_relaxed);
}

std::uint64_t PictureLoadBudget::refusals()
{
    return refusalCount;
}

} // namespace picturelib
