// What the channel correction family's members share: the caller's channels as samples, the
// levels gain, the cast factors and the tone of one pixel, for 8- and 16-bit samples.
#pragma once

#include "editor/engine/EngineMath.h"
#include "editor/engine/EngineRecords.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace correctionengine::detail {

template <typename Sample>
struct Channels3 {
    Sample* channel[3]; // red, green, blue
    std::ptrdiff_t pixelStep;
    std::ptrdiff_t rowStep;

    std::ptrdiff_t at(int x, int y) const { return y * rowStep + x * pixelStep; }
};

// The caller's channels of a transfer record in samples of their size (16-bit steps halved).
template <typename Sample>
Channels3<Sample> channelsOf(const ZovezarirIvoduImageTransfer& image)
{
    const int shift = sizeof(Sample) == 2 ? 1 : 0;
    return {{reinterpret_cast<Sample*>(image.red), reinterpret_cast<Sample*>(image.green),
             reinterpret_cast<Sample*>(image.blue)},
            std::ptrdiff_t(image.bytesPerPixel >> shift),
            std::ptrdiff_t(image.bytesPerRow >> shift)};
}

// The levels gain in thousandths: scale / (white - black point), the quotient in single
// precision; the identity when the white level does not exceed the black point.
inline std::int64_t familyGain(float scale, int white, int blackPoint)
{
    const std::int64_t range = std::int64_t(white) - blackPoint;
    if (range <= 0)
        return 1000;
    return truncToInt(scale / float(range) * 1000.0f);
}

// The cast factors in thousandths: the gains moved from 1 by the tint strength, over the middle
// of the largest and the smallest.
inline void castFactors(const float gain[3], float tintStrength, std::int64_t factor[3])
{
    float x[3];
    for (int c = 0; c < 3; ++c)
        x[c] = (gain[c] - 1.0f) * tintStrength + 1.0f;
    const float mid = (std::max({x[0], x[1], x[2]}) + std::min({x[0], x[1], x[2]})) * 0.5f;
    for (int c = 0; c < 3; ++c)
        factor[c] = truncToInt(x[c] / mid * 1000.0f);
}

// Samples times the cast factors, pulled together when the largest passes `limit`, capped.
inline void removeCast(std::int64_t v[3], const std::int64_t factor[3], int limit)
{
    for (int c = 0; c < 3; ++c)
        v[c] = factor[c] * v[c] / 1000;
    const std::int64_t largest = std::max({v[0], v[1], v[2]});
    if (largest > limit) {
        const std::int64_t smallest = std::min({v[0], v[1], v[2]});
        const float m = static_cast<float>(largest + smallest) * 0.5f;
        const int e = truncToInt(static_cast<float>(largest) - m);
        const float p = e < 1 ? 0.0f
                              : static_cast<float>(limit - truncToInt(m)) / static_cast<float>(e);
        for (int c = 0; c < 3; ++c)
            v[c] = truncToInt((static_cast<float>(v[c]) - m) * p + m);
    }
    for (int c = 0; c < 3; ++c)
        v[c] = std::clamp<std::int64_t>(v[c], 0, limit);
}

} // namespace correctionengine::detail
