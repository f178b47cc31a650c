// The smoothing, the contrast map and its sampling. The map is built with planes of its own: the
// copy that becomes the detail, and the buffer that holds the detail's magnitude and then the map
// itself (the one kept). Histogram counts are integers per band, summed, so the bounds do not
// depend on the number of threads.
#include "editor/engine/LocalContrast.h"

#include "editor/engine/EngineMath.h"
#include "editor/engine/EngineThreads.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

namespace detail = correctionengine::detail;

// Columns smoothed together: both sweeps of a block run while it is in the cache.
constexpr int kColumnBlock = 64;

// Rows smoothed together: the running sums of different rows do not wait for each other.
constexpr int kRowGroup = 8;

// Both passes along `count` rows of width w starting at `s`, rows `stride` floats apart; each row
// in the same arithmetic as a row on its own.
void smoothRows(float* s, std::ptrdiff_t stride, int w, int count, const float* norm, float d)
{
    const auto at = [&](int x, int c) -> float& { return s[c * stride + x]; };
    for (int x = 1; x < w; ++x) {
        const float n = norm[x - 1];
        for (int c = 0; c < count; ++c) {
            at(x, c) = d * at(x - 1, c) + at(x, c);
            at(x - 1, c) = at(x - 1, c) * n;
        }
    }
    for (int c = 0; c < count; ++c)
        at(w - 1, c) = at(w - 1, c) * norm[w - 1];
    for (int j = 0; j <= w - 2; ++j) {
        const int x = w - 2 - j;
        const float n = norm[j];
        for (int c = 0; c < count; ++c) {
            at(x, c) = d * at(x + 1, c) + at(x, c);
            at(x + 1, c) = at(x + 1, c) * n;
        }
    }
    for (int c = 0; c < count; ++c)
        at(0, c) = at(0, c) * norm[w - 1];
}

// Both passes down and up the columns [first, first + count) of a plane whose rows are `stride`
// floats apart, column by column in the same arithmetic as a row.
void smoothColumns(float* plane, std::ptrdiff_t stride, int h, int count, const float* norm,
                   float d)
{
    const auto row = [&](int y) { return plane + y * stride; };
    for (int y = 1; y < h; ++y) {
        float* s = row(y);
        float* above = row(y - 1);
        const float n = norm[y - 1];
        for (int c = 0; c < count; ++c) {
            s[c] = d * above[c] + s[c];
            above[c] = above[c] * n;
        }
    }
    for (int c = 0; c < count; ++c)
        row(h - 1)[c] = row(h - 1)[c] * norm[h - 1];
    for (int j = 0; j <= h - 2; ++j) {
        const int y = h - 2 - j;
        float* s = row(y);
        float* below = row(y + 1);
        const float n = norm[j];
        for (int c = 0; c < count; ++c) {
            s[c] = d * below[c] + s[c];
            below[c] = below[c] * n;
        }
    }
    for (int c = 0; c < count; ++c)
        row(0)[c] = row(0)[c] * norm[h - 1];
}

// Runs job(first, end) over bands of `rows` rows of `width` samples each.
template <typename Job>
void overRows(int rows, int width, const Job& job)
{
    detail::forBands(rows, detail::bandsFor(rows, std::size_t(width)),
                     [&](int, int first, int end) { job(first, end); });
}

// L1NormFilter with a step before it: prepare(first, end) fills rows [first, end) of the plane
// just before their row passes, while they are in the cache.
template <typename Prepare>
void smoothPrepared(float* plane, int width, int height, const float* norm, float decay,
                    const Prepare& prepare)
{
    const std::size_t w = std::size_t(width);
    overRows(height, width, [&](int first, int end) {
        for (int y = first; y < end; y += kRowGroup) {
            const int count = std::min(kRowGroup, end - y);
            prepare(y, y + count);
            if (width > 1)
                smoothRows(plane + std::size_t(y) * w, std::ptrdiff_t(width), width, count, norm,
                           decay);
        }
    });
    if (height > 1) {
        const int blocks = (width + kColumnBlock - 1) / kColumnBlock;
        detail::forBands(blocks,
                         detail::bandsFor(blocks, std::size_t(kColumnBlock) * std::size_t(height)),
                         [&](int, int first, int end) {
                             for (int b = first; b < end; ++b) {
                                 const int column = b * kColumnBlock;
                                 smoothColumns(plane + column, std::ptrdiff_t(width), height,
                                               std::min(kColumnBlock, width - column), norm, decay);
                             }
                         });
    }
}

} // namespace

void L1NormFilter(float* plane, int width, int height, float* norm, float decay)
{
    if (!plane || !norm || width < 1 || height < 1)
        return;
    smoothPrepared(plane, width, height, norm, decay, [](int, int) {});
}

float GetContrastRatio(float* map, float scale, int mapWidth, int mapHeight, int offsetX,
                       int offsetY, int x, int y)
{
    if (!map || mapWidth < 1 || mapHeight < 1)
        return 0.0f;
    const float fx = float(std::int64_t(offsetX) + x) / scale;
    const float fy = float(std::int64_t(offsetY) + y) / scale;
    const auto clampTo = [](std::int64_t v, int size) {
        return int(std::clamp<std::int64_t>(v, 0, size - 1));
    };
    const std::int64_t tx0 = detail::truncToInt(fx), ty0 = detail::truncToInt(fy);
    const int x0 = clampTo(tx0, mapWidth), x1 = clampTo(tx0 + 1, mapWidth);
    const int y0 = clampTo(ty0, mapHeight), y1 = clampTo(ty0 + 1, mapHeight);
    const std::size_t w = std::size_t(mapWidth);
    const float m00 = map[std::size_t(y0) * w + std::size_t(x0)];
    const float m01 = map[std::size_t(y1) * w + std::size_t(x0)];
    const float m10 = map[std::size_t(y0) * w + std::size_t(x1)];
    const float m11 = map[std::size_t(y1) * w + std::size_t(x1)];
    float a = m00, b = m01;
    if (x0 != x1) {
        const float tx = (fx - float(x0)) / float(x1 - x0);
        a = m00 + (m10 - m00) * tx;
        b = m01 + (m11 - m01) * tx;
    }
    if (y0 == y1)
        return a;
    const float ty = (fy - float(y0)) / float(y1 - y0);
    return a + (b - a) * ty;
}

namespace correctionengine {

float contrastDecay(int width, int height)
{
    const int k = int(std::int64_t(20) * std::max(width, height) / 100);
    if (k <= 0)
        return 0.0f; // e^(-infinity)
    return std::exp(-1.0f / (0.5f * float(k)));
}

void buildNormTable(float* norm, int n, float decay)
{
    if (n < 2)
        return;
    norm[0] = 1.0f;
    norm[1] = decay;
    for (int j = 2; j < n; ++j) {
        norm[j] = decay * norm[j - 1];
        norm[j - 1] += norm[j - 2];
        norm[j - 2] = 1.0f / norm[j - 2];
    }
    norm[n - 1] += norm[n - 2];
    norm[n - 2] = 1.0f / norm[n - 2];
    norm[n - 1] = 1.0f / norm[n - 1];
}

ContrastMapBuilder::ContrastMapBuilder(int width, int height, bool detailOverPlane)
    : width_(width)
    , height_(height)
{
    const std::size_t size = std::size_t(width) * std::size_t(height);
    map_ = std::make_unique_for_overwrite<float[]>(size);
    if (!detailOverPlane)
        detail_ = std::make_unique_for_overwrite<float[]>(size);
    norm_ = std::make_unique_for_overwrite<float[]>(std::size_t(std::max({width, height, 2})));
    bands_ = detail::bandsFor(height, std::size_t(width));
    counts_ = std::make_unique<std::int64_t[]>(std::size_t(bands_) * detail::kContrastBins);
}

ContrastMap ContrastMapBuilder::build(const float* plane)
{
    return make(plane, detail_.get());
}

ContrastMap ContrastMapBuilder::buildOver(float* plane)
{
    return make(plane, plane);
}

ContrastMap ContrastMapBuilder::make(const float* plane, float* d)
{
    const int width = width_, height = height_;
    const std::size_t w = std::size_t(width), size = w * std::size_t(height);
    const float decay = contrastDecay(width, height);
    buildNormTable(norm_.get(), std::max(width, height), decay);

    // S = the plane smoothed, in the map's buffer; then D = P - S (over the plane or in a plane of
    // its own: each value is read before it is written) and |D| smoothed in the map's buffer.
    // Each row is prepared just before its row passes.
    float* m = map_.get();
    smoothPrepared(m, width, height, norm_.get(), decay, [&](int first, int end) {
        std::memcpy(m + std::size_t(first) * w, plane + std::size_t(first) * w,
                    std::size_t(end - first) * w * sizeof(float));
    });
    smoothPrepared(m, width, height, norm_.get(), decay, [&](int first, int end) {
        for (std::size_t i = std::size_t(first) * w; i < std::size_t(end) * w; ++i) {
            const float detailValue = plane[i] - m[i];
            d[i] = detailValue;
            m[i] = std::fabs(detailValue);
        }
    });

    detail::forBands(height, bands_, [&](int band, int first, int end) {
        std::int64_t* histogram = counts_.get() + std::size_t(band) * detail::kContrastBins;
        for (std::size_t i = std::size_t(first) * w; i < std::size_t(end) * w; ++i) {
            const float v = std::max(8.0f, m[i]) * d[i] / 255.0f;
            m[i] = v;
            ++histogram[detail::contrastBin(v)];
        }
    });
    std::int64_t histogram[detail::kContrastBins] = {};
    for (std::size_t i = 0; i < std::size_t(bands_) * detail::kContrastBins; ++i)
        histogram[i % detail::kContrastBins] += counts_[i];
    ContrastMap out;
    detail::contrastBounds(histogram, std::int64_t(size) / 100, out.low, out.high);
    detail_.reset();
    out.map = std::move(map_);
    return out;
}

ContrastWeight::ContrastWeight(int low, int high)
    : low_(float(low))
    , inverse_(high > low ? 1.0f / (float(high) - float(low)) : 0.0f)
    , spread_(high > low)
{
}

namespace detail {

int contrastBin(float v)
{
    if (v >= 1275.0f)
        return 2550;
    if (v <= -1275.0f)
        return 0;
    return truncToInt(v) + 1274;
}

void contrastBounds(const std::int64_t* histogram, std::int64_t tail, int& low, int& high)
{
    std::int64_t sum = 0;
    int b = 0;
    for (; b < kContrastBins - 1; ++b) {
        sum += histogram[b];
        if (sum > tail)
            break;
    }
    low = b - 1275;
    sum = 0;
    b = kContrastBins - 1;
    for (; b > 0; --b) {
        sum += histogram[b];
        if (sum > tail)
            break;
    }
    high = b - 1277;
}

} // namespace detail
} // namespace correctionengine
