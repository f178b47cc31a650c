// The caps of the image library that depend on the process's mode.
#include "PictureLib/support/PictureLibLimits.h"

#include <atomic>

namespace picturelib {
namespace {

std::atomic<bool> fuzzing{false};

} // namespace

std::uint64_t maxPixelBlockBytes()
{
    return fuzzing.load(std::memory_order_relaxed) ? kFuzzingMaxPixelBlockBytes
                                                   : kMaxPixelBlockBytes;
}

std::uint64_t maxLoadBytes()
{
    return maxPixelBlockBytes() / 10 * 11;
}

void enableFuzzingMode()
{
    fuzzing.store(true, std::memory_order_relaxed);
}

bool fuzzingMode()
{
    return fuzzing.load(std::memory_order_relaxed);
}

} // namespace picturelib
