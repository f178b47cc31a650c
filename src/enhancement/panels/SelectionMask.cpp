/*
 * Turns a selection mask into its opposite in place, as pure black and white: a pixel's first
 * sample decides, so 0 becomes 255 and 128 becomes 0.
 */
#include "enhancement/panels/SelectionMask.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <algorithm>
#include <cstdint>

namespace enhancement::selectionmask {

void invert(QUBMacCMBitmap& mask)
{
    std::uint8_t* data = mask.bitmapData();
    if (!data)
        return;
    const long samples = mask.samplesPerPixel();
    // At most three samples are overwritten; a fourth keeps its value.
    const long changed = std::min(samples, 3L);
    for (long y = 0; y < mask.pixelsHigh(); ++y) {
        std::uint8_t* pixel = data + y * mask.bytesPerRow();
        for (long x = 0; x < mask.pixelsWide(); ++x, pixel += samples) {
            const std::uint8_t value = pixel[0] == 0 ? 255 : 0;
            std::fill(pixel, pixel + changed, value);
        }
    }
}

} // namespace enhancement::selectionmask
