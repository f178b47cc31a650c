#include "PictureLib/codecs/JpegQuality.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace picturelib {
namespace {

// The luminance table of the JPEG standard (its annex K), natural order.
constexpr std::array<int, 64> kStandardLuminance = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};

// The entry libjpeg writes for a standard entry at a quality (jpeg_quality_scaling, then the
// baseline clamp to 1-255).
int scaledEntry(int standard, int quality)
{
    const int scale = quality < 50 ? 5000 / quality : 200 - quality * 2;
    return std::clamp((standard * scale + 50) / 100, 1, 255);
}

} // namespace

int jpegQualityOfTable(std::span<const std::uint16_t> luminance)
{
    if (luminance.size() != kStandardLuminance.size())
        return 0;
    int best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    for (int quality = 1; quality <= 100; ++quality) {
        long distance = 0;
        for (std::size_t i = 0; i < kStandardLuminance.size(); ++i)
            distance += std::labs(long(luminance[i]) - scaledEntry(kStandardLuminance[i], quality));
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = quality;
        }
    }
    return best;
}

} // namespace picturelib
