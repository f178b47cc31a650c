// The skin-tone weights and the per-pixel pull, shared by the 8- and 16-bit passes.
#include "editor/engine/SkinTone.h"

#include "editor/engine/EngineMath.h"

#include <cmath>
#include <cstddef>
#include <memory>

namespace {

namespace detail = correctionengine::detail;

// Builds three weight tables, then moves each qualifying pixel's green and blue towards fixed
// fractions of its red. Both passes run the same pixel template, differing in the red threshold,
// the largest sample and the red table's size, while the blue and green tables have 101 entries at
// either depth. The tables must be filled before the first pixel is pulled, since the pixel code
// only looks weights up.
constexpr float kHalfPi = 1.5707964f;
// 0.35 and 0.65 as the pass holds them: the floats just above 0.35 and just below 0.65.
constexpr float kGreenWeight = 0.35000002f;
constexpr float kGreenFloor = 0.6499999762f;

inline float cosSquared(float angle)
{
    const float c = std::cos(angle);
    return c * c;
}

// The notch of the green ratio table between its end `edge` (1) and its middle (0).
float notch(int k, int middle, int edge)
{
    // Distance from middle to edge, so one formula serves both flanks. It is 0 when the two
    // coincide, and the early return then avoids dividing by 0.
    const int span = middle > edge ? middle - edge : edge - middle;
    if (span == 0)
        return 0.0f;
    return 1.0f - cosSquared(float(k - middle) * kHalfPi / float(span));
}

// The pull of one pixel; red, green, blue tables as the pass builds them. `Threshold` is the red
// level a pixel must exceed, `Maximum` the largest sample written.
template <int Threshold, int Maximum>
inline void pullPixel(const float* redTable, const float* blueTable, const float* greenTable,
                      float level, int r, int& g, int& b)
{
    if (r <= Threshold)
        return;
    const float fr = float(r), fg = float(g), fb = float(b);
    // The ratio test comes first because it guarantees green < red, which keeps the divisor fr -
    // fg below positive.
    const float q = fg / fr;
    if (!(q > 0.35f && q < 0.85f))
        return;
    const float e = (fg - fb) / (fr - fg);
    if (!(e > -0.2f))
        return;
    const float wr = redTable[r];
    // e > -0.2 keeps the index below 100 (the property tests show it for every sample value).
    const float wb = g < b ? blueTable[detail::truncToInt((fb - fg) / (fr - fg) / 0.2f * 100.0f)]
                           : 1.0f;
    const float wg = greenTable[detail::truncToInt(q * 100.0f)];
    // wg = 0 (ratio 0.60) gives the strongest pull, about 0.35 * wb * wr * level; wg = 1 at the
    // notch's ends brings k to about 0, so the pull fades in without a step. For 8-bit 200, 120,
    // 90 at level 1, k is 0.35 and the targets are 154 and 120: green becomes trunc(131.9) = 131,
    // blue trunc(100.5) = 100.
    const float k = (1.0f - (kGreenWeight * wg + kGreenFloor)) * (wb * wr) * level;
    const float greenTarget = float(detail::truncToInt(0.77f * fr));
    const float blueTarget = float(detail::truncToInt(0.6f * fr));
    const auto clamp = [](int v) { return v < 0 ? 0 : (v > Maximum ? Maximum : v); };
    g = clamp(detail::truncToInt(fg * (1.0f - k) + greenTarget * k));
    b = clamp(detail::truncToInt(fb * (1.0f - k) + blueTarget * k));
}

template <int Threshold, int Maximum, typename Sample>
void pullChannels(Sample* red, Sample* green, Sample* blue, int height, int width,
                  std::ptrdiff_t pixelStep, std::ptrdiff_t rowStep, const float* redTable,
                  const float* blueTable, const float* greenTable, float level)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The steps are ptrdiff_t, so the offset is computed in that type rather than in int.
            const std::ptrdiff_t at = y * rowStep + x * pixelStep;
            int g = green[at], b = blue[at];
            pullPixel<Threshold, Maximum>(redTable, blueTable, greenTable, level, red[at], g, b);
            green[at] = static_cast<Sample>(g);
            blue[at] = static_cast<Sample>(b);
        }
}

} // namespace

void s_make_strn_wght_1a(int first, int last, float* table, int count)
{
    for (int k = 0; k < count; ++k) {
        if (k < first)
            table[k] = 0.0f;
        else if (k > last)
            table[k] = 1.0f;
        else
            table[k] = cosSquared(float(last - k) * kHalfPi / float(last - first + 1));
    }
}

void s_make_gbra_wght_1a(float, float* table)
{
    for (int i = 0; i <= 100; ++i)
        table[i] = cosSquared(float(i) * kHalfPi / 100.0f);
}

void s_make_grra_wght_1a(float low, float middle, float high, float* table)
{
    // For 0.35, 0.6 and 0.85 these are 35, 60 and 85; the middle entry falls to the left flank.
    const int a = detail::truncToInt(low * 100.0f);
    const int b = detail::truncToInt(middle * 100.0f);
    const int c = detail::truncToInt(high * 100.0f);
    for (int k = 0; k <= 100; ++k) {
        if (k < a || k > c)
            table[k] = 1.0f;
        else if (k <= b)
            table[k] = notch(k, b, a);
        else
            table[k] = notch(k, b, c);
    }
}

int sdf_modi_skin_ia8(unsigned char* red, unsigned char* green, unsigned char* blue, int height,
                      int width, int pixelStep, int rowStep, float level)
{
    if (height < 1 || width < 1)
        return 1;
    // Using the same tables as the single-pixel callers keeps both routes' results equal.
    const correctionengine::SkinTone8 skin(level);
    pullChannels<128, 255>(red, green, blue, height, width, pixelStep, rowStep, skin.red.data(),
                           skin.blue.data(), skin.green.data(), level);
    return 1;
}

int sdf_modi_skin_ia16(unsigned short* red, unsigned short* green, unsigned short* blue, int height,
                       int width, int pixelStep, int rowStep, float level)
{
    if (height < 1 || width < 1)
        return 1;
    // 65536 floats: on the heap rather than the stack, released on return.
    const auto redTable = std::make_unique<float[]>(65536);
    float blueTable[101], greenTable[101];
    // The 8-bit bounds scaled up: 128 * 256 = 32768 and 191 * 256 + 255 = 49151.
    s_make_strn_wght_1a(32768, 49151, redTable.get(), 65536);
    s_make_gbra_wght_1a(-0.2f, blueTable);
    s_make_grra_wght_1a(0.35f, 0.6f, 0.85f, greenTable);
    pullChannels<32768, 65535>(red, green, blue, height, width, pixelStep, rowStep, redTable.get(),
                               blueTable, greenTable, level);
    return 1;
}

namespace correctionengine {

SkinTone8::SkinTone8(float skinLevel)
    : level(skinLevel)
{
    s_make_strn_wght_1a(128, 191, red.data(), 256);
    s_make_gbra_wght_1a(-0.2f, blue.data());
    s_make_grra_wght_1a(0.35f, 0.6f, 0.85f, green.data());
}

void SkinTone8::pull(int r, int& g, int& b) const
{
    pullPixel<128, 255>(red.data(), blue.data(), green.data(), level, r, g, b);
}

} // namespace correctionengine
