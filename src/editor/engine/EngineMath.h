// The conversions the engine's arithmetic shares: truncation of floats to integers that stays
// defined for every value, and the limits of 8-bit samples.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

namespace correctionengine::detail {

// Levels of an 8-bit sample: the size of the engine's histograms, curves and level tables.
inline constexpr int kLevels = 256;

// Truncates toward zero. A value that is infinite or not a number gives 0 and a finite one
// beyond the range of int is clamped: the plain conversion of such values is undefined.
inline int truncToInt(float v)
{
    if (!std::isfinite(v))
        return 0;
    if (v >= 2147483648.0f)
        return INT_MAX;
    if (v < -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(v);
}

inline int truncToInt(double v)
{
    if (!std::isfinite(v))
        return 0;
    if (v >= 2147483648.0)
        return INT_MAX;
    if (v <= -2147483649.0)
        return INT_MIN;
    return static_cast<int>(v);
}

inline int clampToByte(std::int64_t v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : static_cast<int>(v));
}

// A count of +1.0 steps summed in single precision: exact up to 2^24, where adding 1.0 no longer
// changes the sum. Counting in integers and converting with this gives the same table as the
// serial float sum, whatever order or threads the counting used.
inline float floatCount(std::int64_t count)
{
    constexpr std::int64_t kSaturation = std::int64_t(1) << 24;
    return count >= kSaturation ? 16777216.0f : static_cast<float>(count);
}

// Pulls three values whose largest exceeds 255 towards their middle until the largest is 255,
// keeping their balance (the levels pass and the analysis of a cast-removed image share it).
inline void pullTogether(std::int64_t v[3])
{
    std::int64_t largest = v[0], smallest = v[0];
    for (int c = 1; c < 3; ++c) {
        largest = v[c] > largest ? v[c] : largest;
        smallest = v[c] < smallest ? v[c] : smallest;
    }
    if (largest <= 255)
        return;
    const float m = static_cast<float>(largest + smallest) * 0.5f;
    const int e = truncToInt(static_cast<float>(largest) - m);
    const float p = e < 1 ? 0.0f : static_cast<float>(255 - truncToInt(m)) / static_cast<float>(e);
    for (int c = 0; c < 3; ++c)
        v[c] = truncToInt((static_cast<float>(v[c]) - m) * p + m);
}

} // namespace correctionengine::detail
