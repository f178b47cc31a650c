// Nearest-neighbour reduction of bitmaps: the one rule the thumbnails and the sampled loads share.
#pragma once

#include <algorithm>

namespace picturelib {

// The step between the source samples that `size` destination samples take from `sourceSize`,
// in single precision.
inline float nearestFactor(long sourceSize, long size)
{
    return float(sourceSize - 1) / float(size);
}

// Source index of destination index i: trunc(i x factor), kept inside the source.
inline long nearestSource(long i, float factor, long sourceSize)
{
    const long at = long(float(i) * factor);
    return std::clamp(at, 0L, sourceSize - 1);
}

} // namespace picturelib
