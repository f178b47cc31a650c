// Helpers shared by the tone and depth operations of the image object.
#pragma once

#include <cstdint>

class CPicture;

namespace picturelib::tone {

// Grey level of a colour: (blue * 117 + green * 601 + red * 306) >> 10.
std::uint8_t grayLevel(std::uint8_t blue, std::uint8_t green, std::uint8_t red);

// A temporary image at another depth: the source's info record, its size and format code, and
// copies of its selection and alpha channel. False (nothing to use) when any part fails.
bool makeAtDepth(CPicture& temp, CPicture& source, std::uint32_t bpp);

// Copies the source's selection and alpha channel (where it has them) into `temp`.
bool takeMasks(CPicture& temp, CPicture& source);

} // namespace picturelib::tone
