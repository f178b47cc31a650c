// The overlap test of a caller's channels.
#include "editor/engine/SampleLayout.h"

#include <algorithm>
#include <cstdint>

namespace correctionengine::detail {

bool samplesDisjoint(const void* red, const void* green, const void* blue, int width, int height,
                     std::ptrdiff_t pixelStep, std::ptrdiff_t rowStep, int sampleBytes)
{
    const std::int64_t w = width, h = height;
    // Also turns away negative steps, such as rows stored bottom-up, so the span below is always
    // positive.
    if (w < 1 || h < 1 || sampleBytes < 1 || pixelStep < sampleBytes || rowStep < w * pixelStep)
        return false;
    std::uintptr_t p[3] = {reinterpret_cast<std::uintptr_t>(red),
                           reinterpret_cast<std::uintptr_t>(green),
                           reinterpret_cast<std::uintptr_t>(blue)};
    // Sorted starts make the channel order irrelevant and keep the unsigned differences from
    // wrapping.
    std::sort(p, p + 3);
    if (p[1] - p[0] < std::uint64_t(sampleBytes) || p[2] - p[1] < std::uint64_t(sampleBytes))
        return false;
    // Interleaved: the three samples sit inside one pixel step.
    if (p[2] - p[0] + std::uint64_t(sampleBytes) <= std::uint64_t(pixelStep))
        return true;
    // Bytes from a channel's first sample to the end of its last: 4 x 2 one-byte samples with
    // steps 1 and 4 give 4 + 3 + 1 = 8.
    const std::uint64_t span = std::uint64_t((h - 1) * rowStep + (w - 1) * pixelStep + sampleBytes);
    // Channels interleaved row by row answer false, since their spans meet even though no sample
    // is shared.
    return p[1] - p[0] >= span && p[2] - p[1] >= span;
}

} // namespace correctionengine::detail
