// The bias curves. Every per-pixel step reads only that pixel, so rows may be shared over
// threads without changing a bit of the result.
#include "editor/engine/BiasCurves.h"

#include "editor/engine/BiasTables.h"
#include "editor/engine/EngineMath.h"
#include "editor/engine/EngineThreads.h"
#include "editor/engine/SampleLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace {

namespace detail = correctionengine::detail;
namespace tables = correctionengine::biastables;
using detail::truncToInt;

constexpr int kSize = 256;

// 0.5 tan(a) + 0.5, the tangent taken in double precision and the sum narrowed.
float halfTanShift(float argument)
{
    return float(0.5 * std::tan(double(argument)) + 0.5);
}

float clampUnit(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// Turns curve levels y (fractions of full scale) of entries 1 .. count - 1 into gains scaled by
// the strength; entry 0 becomes 1.
void toGains(float* table, int count, float strength)
{
    table[0] = 1.0f;
    // At count 256 and i = 51, a level y of 0.3 is 255 * 0.3 / 51 = 1.5 times the input; strength
    // 0.5 halves the excess to a gain of 1.25. Entry 0 is left out because it would divide by
    // zero.
    for (int i = 1; i < count; ++i)
        table[i] = (float(count - 1) * table[i] / float(i) - 1.0f) * strength + 1.0f;
}

using detail::biasRedWeight;

// primary holds gains for curves 1 to 4 but the share that stays in the pull for curves 5 to 8;
// secondary is filled and read only when twoStep is set.
struct Curves {
    std::array<float, kSize> primary{};
    std::array<float, kSize> secondary{};
    bool twoStep = false;
    float weightScale = 1.0f; // half weights for curve 6
};

// False for a curve number that changes nothing.
bool buildCurves(int curve, float strength, Curves& c)
{
    float* p = c.primary.data();
    float* s = c.secondary.data();
    switch (curve) {
    case 1: s_Y3V1_univ_1a(p, kSize, strength); return true;
    case 2: s_Y3V2_univ_1a(p, kSize, strength); return true;
    case 3: s_Y3V3_univ_1a(p, kSize, strength); return true;
    case 4: s_Y3V4_univ_1a(p, strength); return true;
    case 5:
    case 6: s_lome_cur2_1a(s, strength); break;
    case 7: s_lome_cur3_1a(s, strength); break;
    case 8: s_lome_cur4_1a(s, strength); break;
    default: return false;
    }
    s_lome_cur1_1a(p, strength);
    c.twoStep = true;
    c.weightScale = curve == 6 ? 0.5f : 1.0f;
    return true;
}

// What differs between 8- and 16-bit samples.
struct Scale8 {
    using Sample = unsigned char;
    static constexpr float kFull = 255.0f;
    static constexpr int kLimit = 255;
    static constexpr int kWrap = 0xFF;
    // Second condition for the additive blend of curves 1 to 4: 64 gives 0, 128 gives 0.5 and 192
    // gives 1, so dark reds keep the pure gain.
    static float ramp(int red)
    {
        return red < 64 ? 0.0f : (red > 192 ? 1.0f : float(red - 64) / 128.0f);
    }
    static float read(const float* table, int level) { return table[level]; }
};

// Works on 8-bit levels times 256: full scale is 255 * 256 = 65280 and the ramp runs from 64 * 256
// to 192 * 256. Samples can hold up to 65535, so the wrap mask is wider than the output limit.
struct Scale16 {
    using Sample = unsigned short;
    static constexpr float kFull = 65280.0f;
    static constexpr int kLimit = 65280;
    static constexpr int kWrap = 0xFFFF;
    static float ramp(int red)
    {
        return red < 16384 ? 0.0f : (red > 49152 ? 1.0f : float(red - 16384) / 32768.0f);
    }
    static float read(const float* table, int level) { return Interpolate(table, level); }
};

template <typename S>
int limited(float v)
{
    return std::clamp(truncToInt(v), 0, S::kLimit);
}

// The bands share one pass and read the curves through a reference, so the Curves object must
// outlive it.
template <typename S>
struct BiasPass {
    typename S::Sample* channel[3];
    const float* luminance;
    int width;
    std::ptrdiff_t pixelStep, rowStep;
    const Curves& curves;

    void rows(int firstRow, int endRow) const
    {
        for (int y = firstRow; y < endRow; ++y)
            for (int x = 0; x < width; ++x)
                pixel(y * rowStep + x * pixelStep,
                      luminance ? luminance[std::size_t(y) * std::size_t(width) + std::size_t(x)]
                                : 0.0f);
    }

    // Without a luminance plane `lum` is not read and the brightness is kept.
    void pixel(std::ptrdiff_t at, float lum) const
    {
        int c[3] = {channel[0][at], channel[1][at], channel[2][at]};
        const int m = std::max({c[0], c[1], c[2]});
        if (m == 0)
            return; // black stays black
        // Factor that takes the brightest sample to lum: 100 over 200 gives 0.5. The return above
        // keeps m from being zero here.
        const float u = !luminance ? 1.0f : (lum != 0.0f ? lum / float(m) : 0.0f);
        const float weight = biasRedWeight(c[0], m) * curves.weightScale;
        if (!curves.twoStep) {
            const float w = weight * S::ramp(c[0]);
            const float g = S::read(curves.primary.data(), m);
            for (int k = 0; k < 3; ++k) {
                const float cu = float(c[k]) * u;
                // The gain keeps the channel ratios, while the offset adds the same amount to each
                // channel. With cu = 100 and g = 1.1 in 8 bits, w = 0 gives 110 and w = 1 gives
                // 100 + 25.5 = 125.5.
                const float out = (1.0f - w) * g * cu + w * (cu + S::kFull * (g - 1.0f));
                channel[k][at] = static_cast<typename S::Sample>(limited<S>(out));
            }
            return;
        }
        // Step one: reddish pixels' channels pulled towards the brightest, written back at once.
        const float g1 = S::read(curves.primary.data(), m);
        // t holds the brightest channel in place: with m = 200 and g1 = 0.75 it is 50, so 200 maps
        // to 50 + 150 = 200 while 100 rises to 50 + 75 = 125.
        const int t = truncToInt((1.0f - g1) * float(m));
        for (int k = 0; k < 3; ++k) {
            const int ck = channel[k][at];
            const int nk = (t + truncToInt(float(ck) * g1)) & S::kWrap;
            channel[k][at] = static_cast<typename S::Sample>(
                truncToInt((1.0f - weight) * float(ck) + weight * float(nk)) & S::kWrap);
        }
        // Step two: the tone curve over the new brightest channel.
        for (int k = 0; k < 3; ++k)
            c[k] = channel[k][at];
        const int m2 = std::max({c[0], c[1], c[2]});
        const float y = S::read(curves.secondary.data(), m2);
        const float level = float(m2) / S::kFull;
        // Gain and offset move the brightest channel alike. With m2 = 102 (level 0.4) and y = 0.5
        // in 8 bits, the gain 1.25 and the offset 25.5 both lead to 127.5; a channel at 51 gets
        // 63.75 or 76.5.
        const float offset = (y - level) * S::kFull;
        // m2 can be 0 although m was not: level 1 with a share of 0.9 truncates to 0 in step one.
        // Gain 1 then avoids the division by zero.
        const float gain = m2 ? y / level : 1.0f;
        const float weight2 = biasRedWeight(c[0], m2) * curves.weightScale;
        for (int k = 0; k < 3; ++k) {
            const float ck = float(c[k]);
            float out = (1.0f - weight2) * gain * ck + weight2 * (ck + offset);
            if (luminance)
                out = out * u;
            channel[k][at] = static_cast<typename S::Sample>(limited<S>(out));
        }
    }
};

template <typename S>
int bias(typename S::Sample* red, typename S::Sample* green, typename S::Sample* blue,
         const float* luminance, int width, int height, int pixelStep, int rowStep, int curve,
         float strength)
{
    Curves curves;
    // buildCurves is tested last, so no tables are built for an empty picture or a null channel.
    if (width < 1 || height < 1 || !red || !green || !blue || !buildCurves(curve, strength, curves))
        return 1;
    const BiasPass<S> pass{{red, green, blue}, luminance, width, pixelStep, rowStep, curves};
    const bool disjoint = detail::samplesDisjoint(
        red, green, blue, width, height, std::ptrdiff_t(pixelStep) * std::ptrdiff_t(sizeof(*red)),
        std::ptrdiff_t(rowStep) * std::ptrdiff_t(sizeof(*red)), int(sizeof(*red)));
    // Overlapping samples tie rows together, so a single band then walks them in order and the
    // result stays repeatable.
    const int bands = disjoint ? detail::bandsFor(height, std::size_t(width) * 3) : 1;
    detail::forBands(height, bands,
                     [&](int, int firstRow, int endRow) { pass.rows(firstRow, endRow); });
    return 1;
}

} // namespace

float correctionengine::detail::biasRedWeight(int red, int largest)
{
    // Red 180 of 200 is a ratio of 0.9 and a weight of 0.5. Neutral grey gets the full weight too,
    // since its red equals the largest. A largest of 0 counts as ratio 1 to avoid dividing by
    // zero.
    const float ratio = largest ? float(red) / float(largest) : 1.0f;
    return ratio < 0.8f ? 0.0f : (ratio - 0.8f) / 0.2f;
}

// s is a tangent curve from 0 to 1 that meets x in the middle; the entry goes twice its distance
// from x the other way. At x = 0.25, s is 0.293 and the entry 0.25 - 0.086 = 0.164. With count 1,
// x is 0 / 0, but toGains then overwrites entry 0.
int s_Y3V1_univ_1a(float* table, int count, float strength)
{
    for (int i = 0; i < count; ++i) {
        const float x = float(i) / float(count - 1);
        const float s = halfTanShift(x * 3.1415925f * 0.5f - 0.7853981f);
        table[i] = clampUnit(x - 2.0f * (s - x));
    }
    toGains(table, count, strength);
    return 1;
}

int s_Y3V2_univ_1a(float* table, int count, float strength)
{
    for (int i = 0; i < count; ++i) {
        const float x = float(i) / float(count - 1);
        const float arg = 1.3f * (x * 3.1415925f * 0.5f - 0.7853981f);
        // 1.63185 is about the tangent of arg at its upper end, so s again runs from 0 to 1.
        const float s = float(0.5 * (std::tan(double(arg)) + 1.63185) / 1.63185);
        table[i] = clampUnit((x - s) + x);
    }
    toGains(table, count, strength);
    return 1;
}

int s_Y3V3_univ_1a(float* table, int count, float strength)
{
    for (int i = 0; i < count; ++i) {
        const float x = float(i) / 255.0f;
        const float c = -2.0f * (halfTanShift(x * 1.5707963f - 0.7853981f) - x);
        // w is 1 from 48 to 207 and falls to 0 at both ends; the blend below keeps (1 + w) / 2 of
        // the deviation c. At i = 24, w is 0.5 and 75 % of c remains. The break points and the
        // divisor 255 fit a table of 256 entries.
        const float w = i <= 48 ? float(i) / 48.0f
                                : (i <= 206 ? 1.0f : 1.0f - float(i - 207) / 48.0f);
        table[i] = clampUnit(w * (x + c) + (1.0f - w) * (x + 0.5f * c));
    }
    toGains(table, count, strength);
    return 1;
}

int s_Y3V4_univ_1a(float* table, float strength)
{
    table[0] = 1.0f;
    for (int i = 1; i < kSize; ++i) {
        // The strength acts before the clamp, not on the gain: at i = 51, a deviation of -0.04
        // with strength 0.5 gives y = 0.18 and a gain of 0.9.
        const float y = clampUnit(float(i) / 255.0f
                                  + strength * tables::kDipAndHump[std::size_t(i)]);
        table[i] = y * 255.0f / float(i);
    }
    return 1;
}

int s_lome_cur1_1a(float* table, float strength)
{
    for (int i = 0; i < kSize; ++i)
        table[i] = 1.0f - strength * tables::kRollOff[std::size_t(i)];
    return 1;
}

namespace {

// Strength 0 gives the identity i / 255. Entry 0 is a level too, unlike in the gain tables;
// results past full scale are cut only when pixels are written.
void levelTable(float* table, float strength, const std::array<float, kSize>& deviation)
{
    for (int i = 0; i < kSize; ++i)
        table[i] = float(i) / 255.0f + strength * deviation[std::size_t(i)];
}

} // namespace

int s_lome_cur2_1a(float* table, float strength)
{
    levelTable(table, strength, tables::kStretchMid);
    return 1;
}

int s_lome_cur3_1a(float* table, float strength)
{
    levelTable(table, strength, tables::kStretch51);
    return 1;
}

int s_lome_cur4_1a(float* table, float strength)
{
    levelTable(table, strength, tables::kShadowDip);
    return 1;
}

float Interpolate(const float* table, int position)
{
    const int p = std::clamp(position, 0, 65535);
    const int i = p / 256, f = p % 256;
    if (f == 0)
        return table[i];
    // Entry 255 has no right neighbour; blending there would read past the table.
    if (i == 255)
        return table[255];
    return table[i] + (table[i + 1] - table[i]) * float(f) * (1.0f / 256.0f);
}

int Bias8S(unsigned char* red, unsigned char* green, unsigned char* blue, const float* luminance,
           int width, int height, int pixelStep, int rowStep, BIASCURVE curve, float strength)
{
    // A null plane must stop here, because bias takes null to mean that the brightness is kept, as
    // Bias8 asks for.
    if (!luminance)
        return 1;
    return bias<Scale8>(red, green, blue, luminance, width, height, pixelStep, rowStep, curve,
                        strength);
}

int Bias8(unsigned char* red, unsigned char* green, unsigned char* blue, int width, int height,
          int pixelStep, int rowStep, BIASCURVE curve, float strength)
{
    return bias<Scale8>(red, green, blue, nullptr, width, height, pixelStep, rowStep, curve,
                        strength);
}

int Bias16(unsigned short* red, unsigned short* green, unsigned short* blue, int width, int height,
           int pixelStep, int rowStep, BIASCURVE curve, float strength)
{
    return bias<Scale16>(red, green, blue, nullptr, width, height, pixelStep, rowStep, curve,
                         strength);
}
