// The sharpening sweeps. A sweep runs along lines (rows or columns) and treats `lanes`
// neighbouring lines at once: element i of lane c lies at base + i * lineStep + c * laneStep.
// Rows are swept one lane at a time; columns in blocks of neighbouring columns, so that memory is
// read row by row. Each lane's arithmetic is the same whatever the block, so the blocks and the
// threads that take them change nothing in the result.
#include "editor/engine/Sharpening.h"

#include "editor/engine/EngineMath.h"
#include "editor/engine/EngineThreads.h"
#include "editor/engine/SampleLayout.h"

#include <algorithm>
#include <cstddef>

namespace {

namespace detail = correctionengine::detail;

constexpr float kBase[3] = {-0.25f, 1.5f, -0.25f};
// Columns swept together: one block's previous values stay in registers and cache.
constexpr int kLanes = 64;

struct Operator {
    float k0, k1, k2, n0;
};

Operator operatorOf(float x)
{
    float kernel[3], normalisers[2];
    BuildFullOper(x, 3, kernel, normalisers);
    return {kernel[0], kernel[1], kernel[2], normalisers[0]};
}

// Above the maximum: the maximum; otherwise the larger of the value and 0 (not a number: 0).
inline float clampValue(float v, float maximum)
{
    if (v > maximum)
        return maximum;
    return v > 0.0f ? v : 0.0f;
}

// Both sweeps of the plane sharpener along `n` elements of `lanes` lanes.
void sweepPlane(float* base, int n, std::ptrdiff_t lineStep, int lanes, const Operator& k,
                float maximum)
{
    if (n < 2)
        return;
    float prev[kLanes];
    const auto at = [&](int i, int c) -> float& { return base[i * lineStep + c]; };
    // Forward (right or down).
    for (int c = 0; c < lanes; ++c) {
        prev[c] = at(0, c);
        at(0, c) = clampValue((k.k1 * prev[c] + k.k2 * at(1, c)) * k.n0, maximum);
    }
    for (int i = 1; i < n - 1; ++i)
        for (int c = 0; c < lanes; ++c) {
            const float current = at(i, c);
            at(i, c) = clampValue(k.k0 * prev[c] + k.k1 * current + k.k2 * at(i + 1, c), maximum);
            prev[c] = current;
        }
    for (int c = 0; c < lanes; ++c)
        at(n - 1, c) = clampValue((k.k0 * prev[c] + k.k1 * at(n - 1, c)) * k.n0, maximum);
    // Backward (left or up).
    for (int c = 0; c < lanes; ++c) {
        prev[c] = at(n - 1, c);
        at(n - 1, c) = clampValue((k.k1 * prev[c] + k.k0 * at(n - 2, c)) * k.n0, maximum);
    }
    for (int i = n - 2; i >= 1; --i)
        for (int c = 0; c < lanes; ++c) {
            const float current = at(i, c);
            at(i, c) = clampValue(k.k0 * prev[c] + k.k1 * current + k.k2 * at(i - 1, c), maximum);
            prev[c] = current;
        }
    for (int c = 0; c < lanes; ++c)
        at(0, c) = clampValue((k.k1 * at(0, c) + k.k2 * prev[c]) * k.n0, maximum);
}

// Every row, then every column, of a plane; rows in bands, columns in blocks, over the threads.
void sharpenPlane(float* plane, int width, int height, float x, float maximum)
{
    if (!plane || width < 1 || height < 1)
        return;
    const Operator k = operatorOf(x);
    const std::size_t w = std::size_t(width);
    detail::forBands(height, detail::bandsFor(height, w), [&](int, int first, int end) {
        for (int y = first; y < end; ++y)
            sweepPlane(plane + std::size_t(y) * w, width, 1, 1, k, maximum);
    });
    const int blocks = (width + kLanes - 1) / kLanes;
    detail::forBands(blocks, detail::bandsFor(blocks, std::size_t(kLanes) * std::size_t(height)),
                     [&](int, int first, int end) {
                         for (int b = first; b < end; ++b) {
                             const int column = b * kLanes;
                             sweepPlane(plane + column, height, std::ptrdiff_t(width),
                                        std::min(kLanes, width - column), k, maximum);
                         }
                     });
}

// The three samples of pixels in the caller's channels.
template <typename Sample>
struct SharpenedChannels {
    Sample* red;
    Sample* green;
    Sample* blue;

    float luminance(std::ptrdiff_t at) const
    {
        return float(std::max({red[at], green[at], blue[at]}));
    }
};

// Each sample of the pixel scaled by f, truncated and clamped; a pixel of luminance 0 (all three
// samples 0) is left alone, as 0 x f is 0 or not a number, which also gives 0.
template <typename Sample>
inline void scalePixel(const SharpenedChannels<Sample>& ch, std::ptrdiff_t at, float f, int maximum)
{
    Sample* samples[3] = {ch.red, ch.green, ch.blue};
    for (Sample* s : samples) {
        const int v = detail::truncToInt(float(s[at]) * f);
        s[at] = static_cast<Sample>(v < 0 ? 0 : (v > maximum ? maximum : v));
    }
}

// One sweep of the channel sharpener along `n` pixels of `lanes` lanes, from pixel 0 to n - 1 of
// `pixel` (which maps a sweep position to a pixel of a lane). Each pixel's luminance is read
// before the sweep changes it: the one ahead is carried to the next step as its own, the one
// behind as its neighbour.
template <typename Sample, typename Pixel>
void sweepChannelsOnce(const SharpenedChannels<Sample>& ch, const Pixel& pixel, int n, int lanes,
                       const Operator& k, int maximum)
{
    float before[kLanes], current[kLanes];
    for (int c = 0; c < lanes; ++c) {
        const float l = ch.luminance(pixel(0, c));
        const float ahead = ch.luminance(pixel(1, c));
        if (l != 0.0f)
            scalePixel(ch, pixel(0, c), (k.k2 * ahead / l + k.k1) * k.n0, maximum);
        before[c] = l;
        current[c] = ahead;
    }
    for (int i = 1; i < n - 1; ++i)
        for (int c = 0; c < lanes; ++c) {
            const float l = current[c];
            const float ahead = ch.luminance(pixel(i + 1, c));
            if (l != 0.0f)
                scalePixel(ch, pixel(i, c), k.k0 * before[c] / l + k.k1 + k.k2 * ahead / l,
                           maximum);
            before[c] = l;
            current[c] = ahead;
        }
    for (int c = 0; c < lanes; ++c) {
        const float l = current[c];
        if (l != 0.0f)
            scalePixel(ch, pixel(n - 1, c), (k.k0 * before[c] / l + k.k1) * k.n0, maximum);
    }
}

// Both sweeps of the channel sharpener along `n` pixels of `lanes` lanes: element i of lane c
// is the pixel at base + i * lineStep + c * laneStep.
template <typename Sample>
void sweepChannels(const SharpenedChannels<Sample>& ch, std::ptrdiff_t base, int n,
                   std::ptrdiff_t lineStep, std::ptrdiff_t laneStep, int lanes, const Operator& k,
                   int maximum)
{
    if (n < 2)
        return;
    sweepChannelsOnce(
        ch, [&](int i, int c) { return base + i * lineStep + c * laneStep; }, n, lanes, k,
        maximum);
    sweepChannelsOnce(
        ch, [&](int i, int c) { return base + (n - 1 - i) * lineStep + c * laneStep; }, n, lanes,
        k, maximum);
}

template <typename Sample>
void sharpenChannels(Sample* red, Sample* green, Sample* blue, int width, int height,
                     std::ptrdiff_t pixelStep, std::ptrdiff_t rowStep, float x, int maximum)
{
    if (width < 1 || height < 1 || !red || !green || !blue)
        return;
    const Operator k = operatorOf(x);
    const SharpenedChannels<Sample> ch{red, green, blue};
    const std::ptrdiff_t bytes = std::ptrdiff_t(sizeof(Sample));
    const bool disjoint = detail::samplesDisjoint(red, green, blue, width, height, pixelStep * bytes,
                                                rowStep * bytes, int(bytes));
    // Channels that share addresses are swept in the plain order: row by row, then column by
    // column, each line both ways before the next.
    const int lanes = disjoint ? kLanes : 1;
    const int rowBands = disjoint ? detail::bandsFor(height, std::size_t(width) * 3) : 1;
    detail::forBands(height, rowBands, [&](int, int first, int end) {
        for (int y = first; y < end; ++y)
            sweepChannels(ch, y * rowStep, width, pixelStep, 0, 1, k, maximum);
    });
    const int blocks = (width + lanes - 1) / lanes;
    const int columnBands
        = disjoint ? detail::bandsFor(blocks, std::size_t(lanes) * std::size_t(height) * 3) : 1;
    detail::forBands(blocks, columnBands, [&](int, int first, int end) {
        for (int b = first; b < end; ++b) {
            const int column = b * lanes;
            sweepChannels(ch, column * pixelStep, height, rowStep, pixelStep,
                          std::min(lanes, width - column), k, maximum);
        }
    });
}

} // namespace

void BuildFullOper(float x, int count, float* kernel, float* normalisers)
{
    count = std::clamp(count | 1, 1, 3);
    const int h = (count - 1) / 2;
    const float* base = kBase + (1 - h);
    for (int i = 0; i < count; ++i)
        kernel[i] = i == h ? (base[h] - 1.0f) * x + 1.0f : x * base[i];
    float sum = 0.0f;
    for (int i = 0; i < count; ++i)
        sum += kernel[i];
    for (int i = 0; i < count; ++i)
        kernel[i] /= sum;
    float running = 0.0f;
    for (int i = 0; i < h; ++i)
        running += kernel[i];
    for (int j = 0; j <= h; ++j) {
        running += kernel[h + j];
        normalisers[j] = 1.0f / running;
    }
}

void Sharpen8S(float* plane, int width, int height, float x)
{
    sharpenPlane(plane, width, height, x, 255.0f);
}

void Sharpen16S(float* plane, int width, int height, float x)
{
    sharpenPlane(plane, width, height, x, 65280.0f);
}

void Sharpen8(unsigned char* red, unsigned char* green, unsigned char* blue, int width, int height,
              int pixelStep, int rowStep, float x)
{
    sharpenChannels(red, green, blue, width, height, pixelStep, rowStep, x, 255);
}

void Sharpen16(unsigned short* red, unsigned short* green, unsigned short* blue, int width,
               int height, int pixelStep, int rowStep, float x)
{
    sharpenChannels(red, green, blue, width, height, pixelStep, rowStep, x, 65280);
}
