// The fixed deviation and strength tables the bias-curve builders scale (index: 8-bit level).
// Made once by tables/make_bias_tables.py and checked in as constant data.
#pragma once

#include <array>

namespace correctionengine::biastables {

extern const std::array<float, 256> kRollOff;    // strength of the colour compression per level
extern const std::array<float, 256> kStretchMid; // a symmetric stretch about mid-grey
extern const std::array<float, 256> kStretch51;  // a stretch about level 51
extern const std::array<float, 256> kShadowDip;  // the same with a deeper dip in the shadows
extern const std::array<float, 256> kDipAndHump; // a dip about level 51, a hump about 168

} // namespace correctionengine::biastables
