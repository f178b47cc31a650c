// The composition's arithmetic: the size of a page at another resolution and where the photo
// numbers are written. Pure arithmetic, in single precision where the page geometry is.
#pragma once

#include "platform/Geometry.h"

namespace exportlib {

// A page side of `pixels` at its own resolution pageDpi, in pixels at the resolution dpi: the side's
// length times dpi, to the nearest pixel and at least 1. A dpi of 0 or less, or the page's own,
// keeps the side as it is.
int pixelsAt(int pixels, int pageDpi, int dpi);

// Where the number of a photo is written: the glyph origin (x, y) of the number n in the
// flipped text space (translate (0, 2f), scale y by -1), for a photo centred at c
// with the number size f: x = c.x - f/8 for 1 to 9 and c.x - f/2 above, y = f/8 - c.y.
platform::Point photoNumberOrigin(int n, const platform::Point& c, float f);
// The same for a thumbnail (font 15): x = c.x + 4 for 1 to 9 and c.x + 2 above, y = 10 - c.y.
platform::Point thumbNumberOrigin(int n, const platform::Point& c);

} // namespace exportlib
