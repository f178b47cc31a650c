// The 16- and 256-colour standard palettes that SetStdPalette installs.
#pragma once

#include "PictureLib/picture/PictureTypes.h"

#include <array>

namespace picturelib {

const std::array<tagRGBQUAD, 16>& standardPalette16();
const std::array<tagRGBQUAD, 256>& standardPalette256();

} // namespace picturelib
