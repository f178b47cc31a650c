// An RGBA colour of four floats: conversions and small helpers.
#include "platform/Color.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float clamp01(float v)
{
    // NaN turns into 0 so that a broken value never reaches a pixel as garbage.
    if (!(v > 0.0f))
        return 0.0f;
    return v < 1.0f ? v : 1.0f;
}

} // namespace

Color Color::fromRGBA8(int r, int g, int b, int a)
{
    auto f = [](int v) { return static_cast<float>(std::clamp(v, 0, 255)) / 255.0f; };
    return {f(r), f(g), f(b), f(a)};
}

Color Color::fromWhite(float white, float a)
{
    return {white, white, white, a};
}

std::uint8_t Color::toByte(float component)
{
    return static_cast<std::uint8_t>(std::lround(clamp01(component) * 255.0f));
}

Color Color::clamped() const
{
    return {clamp01(red), clamp01(green), clamp01(blue), clamp01(alpha)};
}

Color Color::blended(float fraction, const Color& o) const
{
    const float f = clamp01(fraction);
    auto mix = [f](float x, float y) { return x + (y - x) * f; };
    return {mix(red, o.red), mix(green, o.green), mix(blue, o.blue), mix(alpha, o.alpha)};
}

bool Color::isClose(const Color& o, float tolerance) const
{
    return std::fabs(red - o.red) <= tolerance && std::fabs(green - o.green) <= tolerance
        && std::fabs(blue - o.blue) <= tolerance && std::fabs(alpha - o.alpha) <= tolerance;
}

} // namespace platform
