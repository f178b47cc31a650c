// The photo quality indicator's verdict: the quality value of a photo from its working bitmap and
// its frame, the five levels, and what each level shows.
#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"

#include <QString>

#include <optional>

namespace pageview::photoquality {

// Levels 1 (best) to 5 (worst); 0 means no verdict (a frame without area).
constexpr int kNoLevel = 0;
constexpr int kLevelCount = 5;

// q = trunc(16 x trunc(bw) x trunc(bh) / (trunc(P.width) x trunc(P.height)) x 300), the products
// in 64 bits and the division in double so that large pictures cannot overflow. A photo without
// working bitmap (no size) has q = 0. A frame of zero area has no value (never a division by
// zero); a frame of negative area gives a negative value, as the formula does. Values beyond the
// 64-bit range are clamped.
std::optional<long long> qualityValue(const std::optional<platform::Size>& bitmapSize,
                                      const platform::Rect& frame);

// The level of a value: above 254 is 1, 128 to 254 is 2, 65 to 127 is 3, 33 to 64 is 4, 0 to 32
// is 5; a negative value has no level (kNoLevel).
int level(long long q);

// Levels 4 and 5 mark the photo with a warning triangle and a tool tip.
bool hasWarning(int level);
// The tool tip's text key of a warning level; empty for the others.
QString toolTipKey(int level);
// The triangle's colour: orange for level 4, red for level 5.
platform::Color warningColor(int level);

} // namespace pageview::photoquality
