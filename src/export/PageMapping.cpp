/*
 * Scales page sides between resolutions and places photo numbers, as functions without state.
 */
#include "export/PageMapping.h"

#include <algorithm>
#include <cmath>

namespace exportlib {

int pixelsAt(int pixels, int pageDpi, int dpi)
{
    if (dpi <= 0 || pageDpi <= 0 || dpi == pageDpi)
        return pixels;
    // 3000 pixels at 300 DPI become 720 at 72; 2 pixels would round to 0 and are raised to 1.
    return std::max(1, int(std::lround(double(pixels) * double(dpi) / double(pageDpi))));
}

platform::Point photoNumberOrigin(int n, const platform::Point& c, float f)
{
    const float x = n > 9 ? float(c.x) - f / 2.0f : float(c.x) - 0.125f * f;
    return {double(x), double(0.125f * f - float(c.y))};
}

platform::Point thumbNumberOrigin(int n, const platform::Point& c)
{
    return {c.x + (n > 9 ? 2.0 : 4.0), 10.0 - c.y};
}

} // namespace exportlib
