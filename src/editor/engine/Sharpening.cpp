// The sharpening sweeps. Every new value of a sweep comes from old values only, so a row is swept
// in chunks from a copy of its old values, and columns in blocks of neighbouring columns, row by
// row, so that memory is read in rows; a pixel's arithmetic is the same whatever the chunk or
// block, so they and the threads that take them change nothing in the result. The channel
// sharpeners carry the old luminance behind a pixel along the sweep.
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

// Values a row sweep takes at a time, with a neighbour on each side.
constexpr int kChunk = 256;

// New values of positions [0, count) of a line from the old values old[0 .. count + 1], which
// hold each position's neighbour before it, the position and its neighbour after it: `before`
// weighs the neighbour the sweep came from (K0), `after` the one it goes to (K2).
inline void stencil(float* __restrict out, const float* __restrict old, int count,
                    const Operator& k, float maximum, bool forward)
{
    for (int j = 0; j < count; ++j) {
        const float before = forward ? old[j] : old[j + 2];
        const float after = forward ? old[j + 2] : old[j];
        out[j] = clampValue(k.k0 * before + k.k1 * old[j + 1] + k.k2 * after, maximum);
    }
}

// One sweep of the plane sharpener along a row of n >= 2 values: the first and the last value
// with the border normaliser, the inner ones in chunks, each computed from a copy of the old
// values (the chunks go the sweep's way, so the old value behind each chunk is carried).
void sweepRow(float* v, int n, const Operator& k, float maximum, bool forward)
{
    float old[kChunk + 2];
    if (forward) {
        float behind = v[0];
        v[0] = clampValue((k.k1 * v[0] + k.k2 * v[1]) * k.n0, maximum);
        for (int s = 1; s < n - 1; s += kChunk) {
            const int count = std::min(kChunk, n - 1 - s);
            old[0] = behind;
            std::copy(v + s, v + s + count + 1, old + 1);
            behind = old[count];
            stencil(v + s, old, count, k, maximum, true);
        }
        v[n - 1] = clampValue((k.k0 * behind + k.k1 * v[n - 1]) * k.n0, maximum);
        return;
    }
    float behind = v[n - 1];
    v[n - 1] = clampValue((k.k1 * v[n - 1] + k.k0 * v[n - 2]) * k.n0, maximum);
    for (int e = n - 1; e > 1; e -= kChunk) {
        const int count = std::min(kChunk, e - 1); // positions [e - count, e)
        const int s = e - count;
        std::copy(v + s - 1, v + e, old);
        old[count + 1] = behind;
        behind = old[1];
        stencil(v + s, old, count, k, maximum, false);
    }
    v[0] = clampValue((k.k1 * v[0] + k.k2 * behind) * k.n0, maximum);
}

// One sweep of the plane sharpener down (forward) or up a block of `lanes` neighbouring columns
// of n >= 2 rows `stride` floats apart: row by row, the old values of the row behind carried in
// `behind`, the row ahead not yet changed.
void sweepColumns(float* base, int n, std::ptrdiff_t stride, int lanes, const Operator& k,
                  float maximum, bool forward)
{
    float behind[kLanes], current[kLanes];
    const auto row = [&](int i) { return base + (forward ? i : n - 1 - i) * stride; };
    {
        float* __restrict first = row(0);
        const float* __restrict ahead = row(1);
        for (int c = 0; c < lanes; ++c) {
            behind[c] = first[c];
            first[c] = clampValue((k.k1 * first[c] + k.k2 * ahead[c]) * k.n0, maximum);
        }
    }
    for (int i = 1; i < n - 1; ++i) {
        float* __restrict line = row(i);
        const float* __restrict ahead = row(i + 1);
        for (int c = 0; c < lanes; ++c)
            current[c] = line[c];
        for (int c = 0; c < lanes; ++c)
            line[c] = clampValue(k.k0 * behind[c] + k.k1 * current[c] + k.k2 * ahead[c], maximum);
        for (int c = 0; c < lanes; ++c)
            behind[c] = current[c];
    }
    float* __restrict last = row(n - 1);
    for (int c = 0; c < lanes; ++c)
        last[c] = clampValue((k.k0 * behind[c] + k.k1 * last[c]) * k.n0, maximum);
}

// Every row, then every column, of a plane; rows in bands, columns in blocks, over the threads.
void sharpenPlane(float* plane, int width, int height, float x, float maximum)
{
    if (!plane || width < 1 || height < 1)
        return;
    const Operator k = operatorOf(x);
    const std::size_t w = std::size_t(width);
    if (width > 1)
        detail::forBands(height, detail::bandsFor(height, w), [&](int, int first, int end) {
            for (int y = first; y < end; ++y) {
                sweepRow(plane + std::size_t(y) * w, width, k, maximum, true);
                sweepRow(plane + std::size_t(y) * w, width, k, maximum, false);
            }
        });
    if (height < 2)
        return;
    const int blocks = (width + kLanes - 1) / kLanes;
    detail::forBands(blocks, detail::bandsFor(blocks, std::size_t(kLanes) * std::size_t(height)),
                     [&](int, int first, int end) {
                         for (int b = first; b < end; ++b) {
                             const int column = b * kLanes;
                             const int lanes = std::min(kLanes, width - column);
                             sweepColumns(plane + column, height, std::ptrdiff_t(width), lanes, k,
                                          maximum, true);
                             sweepColumns(plane + column, height, std::ptrdiff_t(width), lanes, k,
                                          maximum, false);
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
        ch, [&](int i, int c) { return base + i * lineStep + c * laneStep; }, n, lanes, k, maximum);
    sweepChannelsOnce(
        ch, [&](int i, int c) { return base + (n - 1 - i) * lineStep + c * laneStep; }, n, lanes, k,
        maximum);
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
    const bool disjoint = detail::samplesDisjoint(red, green, blue, width, height,
                                                  pixelStep * bytes, rowStep * bytes, int(bytes));
    // Channels that share addresses are swept in the plain order: row by row, then column by
    // column, each line both ways before the next.
    const int lanes = disjoint ? kLanes : 1;
    const int rowBands = disjoint ? detail::bandsFor(height, std::size_t(width) * 3) : 1;
    detail::forBands(height, rowBands, [&](int, int first, int end) {
        for (int y = first; y < end; ++y)
            sweepChannels(ch, y * rowStep, width, pixelStep, 0, 1, k, maximum);
    });
    const int blocks = (width + lanes - 1) / lanes;
    const int columnBands = disjoint
        ? detail::bandsFor(blocks, std::size_t(lanes) * std::size_t(height) * 3)
        : 1;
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
