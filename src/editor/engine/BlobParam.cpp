// The blob-parameter analysis. Integer counts are made per band of rows and summed, so they do not
// depend on the number of threads; the centre-weighted histograms add float weights pixel by
// pixel in row order on the calling thread, which fixes their rounding.
#include "editor/engine/BlobParam.h"

#include "editor/engine/ChannelSteps.h"

#include "editor/engine/DualCurves.h"
#include "editor/engine/EngineMath.h"
#include "editor/engine/EngineThreads.h"
#include "editor/engine/ImageAnalysis.h"
#include "editor/engine/LocalContrast.h"
#include "editor/engine/TintAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

namespace detail = correctionengine::detail;
using detail::truncToInt;

// What differs between the 8- and the 16-bit members.
struct Bits8 {
    using Sample = unsigned char;
    static constexpr int kLevels = 256;
    static constexpr int kWhiteStart = 255;
    static constexpr float kScale = 255.0f; // stretch and map divisor
    static constexpr int kRange = 255;      // of the contrast histogram
    static constexpr bool kSpread = false;
    static constexpr int kLimit = 255;
    static constexpr int kKnee = 12;
    static constexpr float kTargetScale = 255.0f;
    static constexpr int kFormat = 0;
    static int tint(int offset, const Sample* r, const Sample* g, const Sample* b, int height,
                    int width, int row, int tintType, float* gains[3])
    {
        float scratch1 = 0.0f, scratch2 = 0.0f;
        return detail::tintCore8Below(true, offset, r, g, b, height, width, row, 3, tintType, 10,
                                      &scratch1, &scratch2, gains[0], gains[1], gains[2]);
    }
};

struct Bits16 {
    using Sample = unsigned short;
    static constexpr int kLevels = 65536;
    // Levels above 65280 are left out when the white level is sought, though samples can hold up
    // to 65535.
    static constexpr int kWhiteStart = 65280;
    static constexpr float kScale = 65280.0f;
    static constexpr int kRange = 65280;
    static constexpr bool kSpread = true;
    static constexpr int kLimit = 65535;
    static constexpr int kKnee = 3072;
    static constexpr float kTargetScale = 65535.0f;
    static constexpr int kFormat = 1;
    static int tint(int offset, const Sample* r, const Sample* g, const Sample* b, int height,
                    int width, int row, int tintType, float* gains[3])
    {
        float scratch1 = 0.0f, scratch2 = 0.0f;
        return detail::tintCore16Below(offset, r, g, b, height, width, row, 3, tintType, 10,
                                       &scratch1, &scratch2, gains[0], gains[1], gains[2]);
    }
};

// The blob's pixels as samples: blue, green, red per pixel.
template <typename B>
struct BlobPixels {
    const typename B::Sample* data;
    std::size_t rowSamples;
    int width, height;

    const typename B::Sample* row(int y) const { return data + std::size_t(y) * rowSamples; }
};

template <typename B>
bool blobPixelsOf(const void* blob, BlobPixels<B>& out)
{
    if (!blob)
        return false;
    const auto* b = static_cast<const ZOVEZARIRIVODUIMAGEBLOB*>(blob);
    // At least two pixels are required, counted in 64 bits since the product may not fit an int. A
    // negative row size is refused before the cast to unsigned.
    if (b->format != B::kFormat || !b->data || b->width < 1 || b->height < 1
        || std::int64_t(b->width) * b->height < 2 || b->bytesPerRow < 0)
        return false;
    // Rounds down to whole samples: a 16-bit row of 601 bytes counts as 300. Extra samples after
    // the pixels are allowed as padding; a row too short for its pixels is refused below.
    const std::size_t rowBytes = std::size_t(b->bytesPerRow)
        & ~std::size_t(sizeof(typename B::Sample) - 1);
    const std::size_t rowSamples = rowBytes / sizeof(typename B::Sample);
    if (rowSamples < 3 * std::size_t(b->width))
        return false;
    out = {reinterpret_cast<const typename B::Sample*>(b->data), rowSamples, b->width, b->height};
    return true;
}

} // namespace

float correctionengine::detail::blobSurveyWeight(int x, int y, int width, int height)
{
    const int blockRows = height / 64, blockColumns = width / 64;
    const int by = y / 64, bx = x / 64;
    // Pixels in the partial blocks at the right and bottom edges get no weight. With a side under
    // 64 pixels there is no full block, and every pixel gets 0.
    if (by > blockRows - 1 || bx > blockColumns - 1)
        return 0.0f;
    const int hr = blockRows / 2, hc = blockColumns / 2;
    if (hr == 0 || hc == 0)
        return 1.0f; // one block across: no centre to weigh towards
    // In a 640 x 640 picture hr and hc are 5: block (5, 5) weighs 2 * (1 + 1) = 4, block (9, 9)
    // weighs 2 * (0.2 + 0.2) = 0.8 and block (0, 0) nothing.
    return 2.0f
        * (float(hr - std::abs(by - hr)) / float(hr) + float(hc - std::abs(bx - hc)) / float(hc));
}

namespace {

// Finds the gains of four tint types, builds a centre-weighted histogram for each after cast
// removal, and derives three strengths per type from it. It reads blackLevel, so that must be set
// in the record first.
template <typename B>
void colorCalc(const BlobPixels<B>& px, PCBLOBPARAM& rec)
{
    constexpr int L = B::kLevels;
    const int black = rec.blackLevel;
    const auto* first = px.row(0);
    for (int t = 0; t < 4; ++t) {
        float* gains[3] = {&rec.tintGainRed[t], &rec.tintGainGreen[t], &rec.tintGainBlue[t]};
        rec.tintFound[t] = B::tint(black, first + 2, first + 1, first, px.height, px.width,
                                   int(px.rowSamples), t, gains);
    }
    std::int64_t factor[4][3];
    for (int t = 0; t < 4; ++t) {
        const float g[3] = {rec.tintGainRed[t], rec.tintGainGreen[t], rec.tintGainBlue[t]};
        // Centres the gains between the largest and the smallest and stores them in thousandths:
        // 1.2, 1.0 and 0.8 become 1200, 1000 and 800. A type that was not found gets 1000 for each
        // channel, without a division.
        const float mid = (std::max({g[0], g[1], g[2]}) + std::min({g[0], g[1], g[2]})) * 0.5f;
        for (int c = 0; c < 3; ++c)
            factor[t][c] = rec.tintFound[t] ? truncToInt(g[c] / mid * 1000.0f) : 1000;
    }
    std::vector<float> histograms(std::size_t(4) * L, 0.0f);
    for (int y = 0; y < px.height; ++y) {
        const auto* p = px.row(y);
        for (int x = 0; x < px.width; ++x, p += 3) {
            const float w = detail::blobSurveyWeight(x, y, px.width, px.height);
            if (w == 0.0f)
                continue;
            // Filled once per pixel and not per type, so each type works on the values the types
            // before it left in v.
            std::int64_t v[3] = {std::max(0, p[2] - black), std::max(0, p[1] - black),
                                 std::max(0, p[0] - black)};
            for (int t = 0; t < 4; ++t) {
                detail::removeCast(v, factor[t], B::kLimit);
                histograms[std::size_t(t) * L + std::size_t(std::max({v[0], v[1], v[2]}))] += w;
            }
        }
    }
    const std::vector<float> curve = detail::referenceCurve(L, B::kKnee);
    for (int t = 0; t < 4; ++t) {
        float m0 = 0.0f, m1 = 0.0f;
        detail::referenceMeans(histograms.data() + std::size_t(t) * L, L, curve.data(), m0, m1);
        // Target means in percent of full scale; 55 % is 140.25 in 8 bits. A negative strength is
        // stored as 0.
        const int percent[3] = {55, 60, 65};
        for (int a = 0; a < 3; ++a) {
            const int s = detail::strengthTowards(float(percent[a]) * B::kTargetScale / 100.0f, m0,
                                                  m1);
            rec.autoStrength[t][a] = s > 0 ? s : 0;
        }
    }
}

// The record holds contrastMap as a raw pointer, so a plain delete would leak it; FreeImageParam
// releases both.
struct RecordDeleter {
    void operator()(PCBLOBPARAM* p) const { FreeImageParam(p); }
};
using Record = std::unique_ptr<PCBLOBPARAM, RecordDeleter>;

// Builds the record in nine reported steps. A refused blob, a callback answering non-zero and a
// failed allocation all give null, and Record frees what was built so far. On success the caller
// owns the record and must end it with FreeImageParam.
template <typename B>
void* analyse(void* blob, ZovezarirIvoduProgress callback, void* context)
{
    BlobPixels<B> px{};
    if (!blobPixelsOf<B>(blob, px))
        return nullptr;
    constexpr int L = B::kLevels;
    const auto stop = [&](int step) { return callback && callback(step, 9, context) != 0; };
    try {
        // The new record is value-initialised, which matters because an early return hands its
        // contrastMap to FreeImageParam. release is needed since Record has a deleter of its own.
        Record rec(std::make_unique<PCBLOBPARAM>().release());
        rec->width = px.width;
        rec->height = px.height;
        const std::size_t size = std::size_t(px.width) * std::size_t(px.height);
        if (stop(1))
            return nullptr;

        // Step 2: the histograms of every sample and of each pixel's largest, and the value map.
        auto value = std::make_unique_for_overwrite<float[]>(size);
        const int bands = detail::bandsFor(px.height, std::size_t(px.width) * 3);
        // Each band has its own 2 * L counters, channel values first and pixel maxima after, so
        // threads never write the same entry.
        std::vector<std::int64_t> counts(std::size_t(std::max(bands, 1)) * 2 * L, 0);
        detail::forBands(px.height, bands, [&](int band, int first, int end) {
            std::int64_t* channels = counts.data() + std::size_t(band) * 2 * L;
            std::int64_t* largest = channels + L;
            for (int y = first; y < end; ++y) {
                const auto* p = px.row(y);
                float* v = value.get() + std::size_t(y) * std::size_t(px.width);
                for (int x = 0; x < px.width; ++x, p += 3) {
                    ++channels[p[0]];
                    ++channels[p[1]];
                    ++channels[p[2]];
                    const int m = std::max({p[0], p[1], p[2]});
                    ++largest[m];
                    v[x] = float(m);
                }
            }
        });
        std::vector<std::int64_t> channels(L, 0), largest(L, 0);
        for (int b = 0; b < std::max(bands, 1); ++b)
            for (int i = 0; i < L; ++i) {
                channels[std::size_t(i)] += counts[std::size_t(b) * 2 * L + std::size_t(i)];
                largest[std::size_t(i)] += counts[std::size_t(b) * 2 * L + L + std::size_t(i)];
            }
        counts = {};
        if (stop(2))
            return nullptr;

        // Step 3: black level; the clip levels wait for the correction.
        int black = L;
        for (int i = 0; i < L; ++i)
            if (channels[std::size_t(i)] != 0) {
                black = i;
                break;
            }
        // Must be stored before colorCalc runs, which subtracts it from the samples.
        rec->blackLevel = black;
        rec->clipReady = 0;
        std::fill(std::begin(rec->clipLevel), std::end(rec->clipLevel), black);
        colorCalc<B>(px, *rec);
        if (stop(3))
            return nullptr;

        // White level: the highest level some pixel's largest sample reaches, from the top white.
        int white = 0;
        for (int i = B::kWhiteStart; i >= 0; --i)
            if (largest[std::size_t(i)] != 0) {
                white = i;
                break;
            }
        rec->whiteLevel = white;
        rec->whiteReady = 0;
        // A single-value picture has no range to stretch: its values keep their scale.
        const float stretch = white > black ? B::kScale / float(white - black) : 1.0f;
        // With black 20 and white 220 in 8 bits the stretch is 255 / 200 = 1.275, so a value of
        // 120 becomes 127.5.
        for (std::size_t i = 0; i < size; ++i)
            value[i] = (value[i] - float(black)) * stretch;
        if (stop(4))
            return nullptr;

        detail::ContrastPlanes planes(px.width, px.height, 20);
        if (stop(5))
            return nullptr;
        // The calls build on each other: detail and magnitude first, then the smoothing, then the
        // product, which frees the detail plane; the map is taken out last.
        planes.detailOf(value.get());
        if (stop(6))
            return nullptr;
        planes.smoothMagnitude();
        planes.scale(8.0f, B::kScale);
        if (B::kSpread)
            planes.spread();
        if (stop(7))
            return nullptr;
        float low = 0.0f, high = 0.0f;
        detail::contrastTails(planes.map(), size, B::kRange, low, high);
        if (stop(8))
            return nullptr;
        rec->contrastLow = low;
        rec->contrastHigh = high;
        rec->contrastMap = planes.releaseMap().release();
        value.reset();
        if (stop(9))
            return nullptr;
        return rec.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Answers 1 in each case, also for a refused blob or a failed allocation. The tint gains are
// written before the histograms are allocated, so after a failure the record may be only partly
// renewed.
template <typename B>
int colorCalcEntry(ZOVEZARIRIVODUIMAGEBLOB* blob, void* param)
{
    BlobPixels<B> px{};
    if (!param || !blobPixelsOf<B>(blob, px))
        return 1;
    try {
        colorCalc<B>(px, *static_cast<PCBLOBPARAM*>(param));
    } catch (const std::bad_alloc&) {
    }
    return 1;
}

} // namespace

namespace correctionengine::detail {

ContrastPlanes::ContrastPlanes(int width, int height, int spanPercent)
    : width_(width)
    , height_(height)
    , decay_(0.0f)
{
    const int longer = std::max(width, height);
    // A 1000-pixel side at 20 % gives a span of 200 and a decay of exp(-0.01), about 0.99. A span
    // of 0, as for 4 pixels at 20 %, leaves the decay at 0 and avoids the division.
    const std::int64_t span = std::int64_t(longer) * spanPercent / 100;
    if (span > 0)
        decay_ = std::exp(-1.0f / (0.5f * float(span)));
    const std::size_t size = std::size_t(width) * std::size_t(height);
    norm_ = std::make_unique<float[]>(std::size_t(std::max(longer, 2)));
    detail_ = std::make_unique_for_overwrite<float[]>(size);
    magnitude_ = std::make_unique_for_overwrite<float[]>(size);
    buildNormTable(norm_.get(), longer, decay_);
}

// The filter smooths the copy in place; the untouched plane minus that copy is the signed detail,
// and magnitude_ takes its absolute value.
void ContrastPlanes::detailOf(const float* plane)
{
    const std::size_t size = std::size_t(width_) * std::size_t(height_);
    float* a = detail_.get();
    std::copy(plane, plane + size, a);
    L1NormFilter(a, width_, height_, norm_.get(), decay_);
    float* d = magnitude_.get();
    for (std::size_t i = 0; i < size; ++i) {
        a[i] = plane[i] - a[i];
        d[i] = std::fabs(a[i]);
    }
}

void ContrastPlanes::smoothMagnitude()
{
    L1NormFilter(magnitude_.get(), width_, height_, norm_.get(), decay_);
}

// Turns magnitude_ into the signed map: the smoothed magnitude, at least floor, times the detail.
// With floor 8 and divisor 255, a magnitude of 3 and a detail of 10 give 8 * 10 / 255 = 0.31. The
// detail plane is freed, so neither scale nor detailOf can follow.
void ContrastPlanes::scale(float floor, float divisor)
{
    const std::size_t size = std::size_t(width_) * std::size_t(height_);
    float* d = magnitude_.get();
    const float* a = detail_.get();
    for (std::size_t i = 0; i < size; ++i)
        d[i] = std::max(floor, d[i]) * a[i] / divisor;
    detail_.reset();
}

void ContrastPlanes::spread()
{
    const std::size_t size = std::size_t(width_) * std::size_t(height_);
    float* d = magnitude_.get();
    float smallest = 100000.0f, largest = -100000.0f;
    for (std::size_t i = 0; i < size; ++i) {
        smallest = std::min(smallest, d[i]);
        largest = std::max(largest, d[i]);
    }
    const float range = largest - smallest;
    // Written as a negation so that a NaN range returns too.
    if (!(range > 0.0f))
        return; // a flat map has nothing to spread
    // 652800 is 10 * 65280, the width contrastTails covers for that range. A map from -2 to 8 gets
    // the factor 65280, and its 3 becomes 5 * 65280 - 2 = 326398.
    const float factor = 652800.0f / range;
    for (std::size_t i = 0; i < size; ++i)
        d[i] = (d[i] - smallest) * factor + smallest;
}

// Finds the bounds that cut off about one percent of the map at each end, from a histogram of
// unit-wide bins over -5 to 5 times range.
void contrastTails(const float* map, std::size_t count, int range, float& low, float& high)
{
    const std::int64_t half = std::int64_t(5) * range;
    const std::size_t bins = std::size_t(10 * std::int64_t(range) + 1);
    const float top = float(half);
    const auto binOf = [&](float v) -> std::size_t {
        // Far values go to the end bins before the conversion to an integer. With range 255 there
        // are 2551 bins and half is 1275, so 0 falls into bin 1274.
        if (v >= top)
            return bins - 1;
        if (v <= -top)
            return 0;
        return std::size_t(
            std::clamp<std::int64_t>(truncToInt(v) + half - 1, 0, std::int64_t(bins) - 1));
    };
    // Rows of 4096 values as the bands' unit of work.
    constexpr std::size_t kRun = 4096;
    const int runs = int((count + kRun - 1) / kRun);
    // At most four bands, since each needs its own histogram: for range 65280 that is 652801
    // counters of 8 bytes, about 5 MB.
    const int bands = std::max(1, std::min(bandsFor(runs, kRun), 4));
    std::vector<std::int64_t> counts(std::size_t(bands) * bins, 0);
    forBands(runs, bands, [&](int band, int first, int end) {
        std::int64_t* h = counts.data() + std::size_t(band) * bins;
        const std::size_t to = std::min(count, std::size_t(end) * kRun);
        for (std::size_t i = std::size_t(first) * kRun; i < to; ++i)
            ++h[binOf(map[i])];
    });
    for (int b = 1; b < bands; ++b)
        for (std::size_t i = 0; i < bins; ++i)
            counts[i] += counts[std::size_t(b) * bins + i];
    // Of 1000 values, 10 may lie outside, and the bin holding the 11th sets the bound. Below 100
    // values the tail is 0 and the extremes themselves decide.
    const std::int64_t tail = std::int64_t(count) / 100;
    std::int64_t sum = 0;
    std::size_t b = 0;
    for (; b < bins; ++b) {
        sum += counts[b];
        if (sum > tail)
            break;
    }
    low = float(std::int64_t(b) - half);
    sum = 0;
    std::size_t b2 = bins - 1;
    for (;; --b2) {
        sum += counts[b2];
        // The test for 0 ends the walk before the unsigned index wraps.
        if (sum > tail || b2 == 0)
            break;
    }
    high = float(std::int64_t(b2) - half - 2);
}

std::vector<float> referenceCurve(int levels, int knee)
{
    const std::size_t n = std::size_t(levels);
    std::vector<float> curveA(n), curveB(n);
    s_vfsp_dual_cor5_univ_1a(curveA.data(), curveB.data(), knee, 1, 100, 0.0f, levels);
    return curveA;
}

// m0 comes from the histogram as it is, m1 from the same counts after curveA has moved their
// levels; strengthTowards needs the pair.
void referenceMeans(const float* histogram, int levels, const float* curveA, float& m0, float& m1)
{
    const std::size_t n = std::size_t(levels);
    std::vector<int> weighted(n), remapped(n, 0);
    // Dark levels count more: the weight falls from 1.5 at level 0 through 1 at half range towards
    // 0.5.
    for (int i = 0; i < levels; ++i)
        weighted[std::size_t(i)] = truncToInt((1.5f - float(i) / float(levels)) * histogram[i]);
    m0 = CalcWeightedAvg(weighted.data(), levels);
    for (int i = 0; i < levels; ++i) {
        const int to = std::clamp(truncToInt(float(i) * curveA[std::size_t(i)]), 0, levels - 1);
        // Several levels may land on one target; adding as unsigned lets too large a sum wrap
        // instead of overflowing a signed int.
        remapped[std::size_t(to)] = int(std::uint32_t(remapped[std::size_t(to)])
                                        + std::uint32_t(weighted[std::size_t(i)]));
    }
    m1 = CalcWeightedAvg(remapped.data(), levels);
}

int strengthTowards(float target, float m0, float m1)
{
    // Linear, with strength 0 at m0 and 100 at m1: for m0 = 100, m1 = 150 and target 140.25 the
    // result is 80.5, cut to 80.
    return truncToInt(((target - m0) * 200.0f / (m1 - m0)) * 0.5f);
}

float familyCentreWeight(int x, int y, int width, int height)
{
    const int hr = (height / 64) / 2, hc = (width / 64) / 2;
    // With fewer than six full blocks along a side, all pixels weigh 1. Unlike blobSurveyWeight,
    // this function has no cut-off for partial edge blocks.
    if (hr <= 2 || hc <= 2)
        return 1.0f;
    return 2.0f
        * (float(hr - std::abs(y / 64 - hr)) / float(hr)
           + float(hc - std::abs(x / 64 - hc)) / float(hc));
}

} // namespace correctionengine::detail

void* CalcImageBlobParam(void* blob, ZovezarirIvoduProgress callback, void* context)
{
    if (!blob)
        return nullptr;
    switch (static_cast<const ZOVEZARIRIVODUIMAGEBLOB*>(blob)->format) {
    case 0: return CalcImageBlobParam8(blob, callback, context);
    case 1: return CalcImageBlobParam16(blob, callback, context);
    default: return nullptr;
    }
}

void* CalcImageBlobParam8(void* blob, ZovezarirIvoduProgress callback, void* context)
{
    return analyse<Bits8>(blob, callback, context);
}

void* CalcImageBlobParam16(void* blob, ZovezarirIvoduProgress callback, void* context)
{
    return analyse<Bits16>(blob, callback, context);
}

// Goes straight to the 16-bit analysis, so a blob of format 0 gets null.
void* CalcImageBlobParam_wrap(ZOVEZARIRIVODUIMAGEBLOB* blob, ZovezarirIvoduProgress callback,
                              void* context)
{
    return CalcImageBlobParam16(blob, callback, context);
}

int ColorCalc8(ZOVEZARIRIVODUIMAGEBLOB* blob, void* param)
{
    return colorCalcEntry<Bits8>(blob, param);
}

int ColorCalc16(ZOVEZARIRIVODUIMAGEBLOB* blob, void* param)
{
    return colorCalcEntry<Bits16>(blob, param);
}

// Takes a record from the analysis, or null. The locals are destroyed in reverse order, so the map
// goes before the record that held its pointer; neither may be used afterwards.
void FreeImageParam(void* param)
{
    if (!param)
        return;
    const std::unique_ptr<PCBLOBPARAM> record(static_cast<PCBLOBPARAM*>(param));
    const std::unique_ptr<float[]> map(record->contrastMap);
}
