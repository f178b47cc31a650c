// The correction settings a colour-correction region carries to its region photo.
#pragma once

#include <cstdint>

namespace enhancement {

struct image_filter_type {
    std::int32_t Softness = 0;
    std::int32_t Blur = 0;
    std::int32_t Opacity = 100;
    std::int32_t Feather = 0;
};

struct image_tone_type {
    std::int32_t brightness = 0;
    std::int32_t contrast = 0;
    std::int32_t gama = 0;
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
    bool IsGrayscale = false;
};

} // namespace enhancement
