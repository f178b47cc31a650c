// The image analysis. The blob is only read: its black level is subtracted from each sample as
// the sample is read. Histograms are counted in integers per band of rows on the engine's
// threads and summed afterwards, so the record does not depend on the number of threads; what is
// computed from them (clip, white and weighted levels, strengths) runs once, in the order and
// precision the analysis defines.
#include "editor/engine/ImageAnalysis.h"

#include "editor/engine/DualCurves.h"
#include "editor/engine/EngineMath.h"
#include "editor/engine/EngineThreads.h"
#include "editor/engine/TintAnalysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <vector>

namespace {

namespace detail = correctionengine::detail;
using detail::truncToInt;

using detail::kLevels;

// The three histograms of one item: every sample of every channel, and the largest sample of
// every pixel.
struct ItemHistograms {
    std::array<std::int64_t, kLevels> channels{};
    std::array<std::int64_t, kLevels> value{};

    void add(const ItemHistograms& other)
    {
        for (int i = 0; i < kLevels; ++i) {
            channels[std::size_t(i)] += other.channels[std::size_t(i)];
            value[std::size_t(i)] += other.value[std::size_t(i)];
        }
    }
};

// How an item's pixels are made from the blob's: as they are, or with the integer cast factors
// (thousandths) of a tint type.
struct ItemSpec {
    int item;
    bool tinted;
    int factors[3]; // red, green, blue
};

ItemSpec untintedItem(int item)
{
    return {item, false, {1000, 1000, 1000}};
}

ItemSpec tintedItem(int item, const float gains[3])
{
    const float mid = (std::max({gains[0], gains[1], gains[2]})
                       + std::min({gains[0], gains[1], gains[2]}))
        * 0.5f;
    ItemSpec tinted{item, true, {}};
    for (int c = 0; c < 3; ++c)
        tinted.factors[c] = truncToInt(gains[c] / mid * 1000.0f);
    return tinted;
}

// The blob as the analysis reads it: each sample less `offset` (the black level, subtracted as
// the samples are read instead of in the blob itself).
struct Blob {
    unsigned char* data;
    int width;
    int height;
    int bytesPerRow;
    int offset;

    unsigned char* row(int y) const { return data + std::size_t(y) * std::size_t(bytesPerRow); }
};

// The blob as the analysis reads it: 8-bit with pixels, or nothing.
bool readable(const void* blob, Blob& out)
{
    if (!blob)
        return false;
    const auto* b = static_cast<const ZOVEZARIRIVODUIMAGEBLOB*>(blob);
    if (b->format != 0 || !b->data || b->width < 0 || b->height < 0)
        return false;
    out = {b->data, b->width, b->height, b->bytesPerRow, 0};
    return true;
}

int bandsOf(const Blob& blob)
{
    return detail::bandsFor(blob.height, std::size_t(blob.width) * 3);
}

// The smallest sample of the blob; 256 for a blob without pixels. A band stops at the first 0.
int blackLevelOf(const Blob& blob)
{
    const int bands = bandsOf(blob);
    std::vector<int> lowest(std::size_t(bands), kLevels);
    const std::size_t samples = std::size_t(blob.width) * 3;
    if (samples == 0)
        return kLevels;
    detail::forBands(blob.height, bands, [&](int band, int firstRow, int endRow) {
        unsigned char low = 255;
        int rows = 0;
        for (int y = firstRow; y < endRow && low > 0; ++y, ++rows) {
            const unsigned char* p = blob.row(y);
            for (std::size_t s = 0; s < samples; ++s)
                low = std::min(low, p[s]);
        }
        lowest[std::size_t(band)] = rows > 0 ? low : kLevels;
    });
    return *std::min_element(lowest.begin(), lowest.end());
}

void countRow(const Blob& blob, const ItemSpec& weighting, int y, ItemHistograms& h)
{
    const unsigned char* p = blob.row(y);
    for (int x = 0; x < blob.width; ++x, p += 3) {
        std::int64_t v[3] = {p[2] - blob.offset, p[1] - blob.offset, p[0] - blob.offset};
        if (weighting.tinted) {
            for (int c = 0; c < 3; ++c)
                v[c] = v[c] * weighting.factors[c] / 1000;
            detail::pullTogether(v);
            // Limited to the histogram: at most 255, and never below 0 (negative gains that a
            // caller may have put into the record would otherwise index before it).
            for (int c = 0; c < 3; ++c)
                v[c] = std::clamp<std::int64_t>(v[c], 0, kLevels - 1);
        }
        ++h.channels[std::size_t(v[0])];
        ++h.channels[std::size_t(v[1])];
        ++h.channels[std::size_t(v[2])];
        ++h.value[std::size_t(std::max({v[0], v[1], v[2]}))];
    }
}

// Counts the items' histograms. With a callback, item after item and row after row on the
// calling thread, asking after each row whether to go on; without, in bands on the engine's
// threads, each band counting every item into tables of its own.
bool countItems(const Blob& blob, const std::vector<ItemSpec>& items,
                std::vector<ItemHistograms>& histograms, ZovezarirIvoduProgress callback,
                void* context)
{
    const std::size_t count = items.size();
    histograms.assign(count, ItemHistograms{});
    if (callback) {
        for (std::size_t i = 0; i < count; ++i) {
            for (int y = 0; y < blob.height; ++y) {
                countRow(blob, items[i], y, histograms[i]);
                if (callback(0, 0, context))
                    return false;
            }
        }
        return true;
    }
    // An untinted item other than item 0 is item 0 again: its tables are copied, not counted.
    std::vector<std::size_t> counted;
    for (std::size_t i = 0; i < count; ++i)
        if (i == 0 || items[i].tinted)
            counted.push_back(i);
    const int bands = detail::bandsFor(blob.height, std::size_t(blob.width) * 3 * counted.size());
    std::vector<ItemHistograms> perBand(std::size_t(bands - 1) * counted.size());
    detail::forBands(blob.height, bands, [&](int band, int firstRow, int endRow) {
        for (std::size_t c = 0; c < counted.size(); ++c) {
            ItemHistograms& h = band == 0 ? histograms[counted[c]]
                                          : perBand[std::size_t(band - 1) * counted.size() + c];
            for (int y = firstRow; y < endRow; ++y)
                countRow(blob, items[counted[c]], y, h);
        }
    });
    for (int band = 1; band < bands; ++band)
        for (std::size_t c = 0; c < counted.size(); ++c)
            histograms[counted[c]].add(perBand[std::size_t(band - 1) * counted.size() + c]);
    for (std::size_t i = 0; i < count; ++i)
        if (i != 0 && !items[i].tinted)
            histograms[i] = histograms[0];
    return true;
}

// The share of the reference curve's effect that moves the weighted mean from m0 to the target.
int strengthFor(int target, float m0, float m1)
{
    const float towards = float(target) - m0;
    const float effect = m1 - m0;
    const double strength = double(towards) * 200.0 / double(effect) * 0.5;
    if (!(strength >= 0.0) || std::isinf(strength))
        return 0; // negative, infinite (the curve moves nothing) or not a number
    return truncToInt(strength);
}

void storeItem(PCIMAGEPARAM& param, int item, const ItemHistograms& h, const float* curveA,
               std::int64_t pixels)
{
    const std::int64_t clipStep = (3 * pixels) / 1000;
    const std::int64_t whiteCount = pixels - pixels / 1000;

    std::int64_t cumulative = 0;
    int level = 0;
    for (int k = 1; k <= 50; ++k) {
        const std::int64_t bound = k * clipStep;
        while (level < kLevels - 1 && cumulative + h.channels[std::size_t(level)] <= bound) {
            cumulative += h.channels[std::size_t(level)];
            ++level;
        }
        param.clipLevel[item][k - 1] = level;
    }

    std::int64_t remaining = pixels;
    param.whiteLevel[item] = 0;
    for (int l = kLevels - 1; l >= 0; --l) {
        remaining -= h.value[std::size_t(l)];
        if (remaining < whiteCount) {
            param.whiteLevel[item] = l;
            break;
        }
    }

    // Dark levels weigh up to 1.5, the brightest about 0.5.
    std::array<int, kLevels> weighted{};
    std::array<int, kLevels> remapped{};
    for (int i = 0; i < kLevels; ++i)
        weighted[std::size_t(i)] = truncToInt(float(h.value[std::size_t(i)])
                                              * (1.5f - float(i) * 0.00390625f));
    const float m0 = CalcWeightedAvg(weighted.data(), kLevels);
    for (int i = 0; i < kLevels; ++i) {
        const int to = std::clamp(truncToInt(float(i) * curveA[i]), 0, kLevels - 1);
        remapped[std::size_t(to)] = int(std::uint32_t(remapped[std::size_t(to)])
                                        + std::uint32_t(weighted[std::size_t(i)]));
    }
    const float m1 = CalcWeightedAvg(remapped.data(), kLevels);

    // The integer parts of 55 %, 60 % and 65 % of 255.
    constexpr int kTargets[3] = {140, 153, 165};
    for (int a = 0; a < 3; ++a)
        param.autoStrength[a][item] = strengthFor(kTargets[a], m0, m1);
}

bool measureItems(const Blob& blob, PCIMAGEPARAM& param, const std::vector<ItemSpec>& items,
                  const float* curveA, ZovezarirIvoduProgress callback, void* context)
{
    std::vector<ItemHistograms> histograms;
    if (!countItems(blob, items, histograms, callback, context))
        return false;
    const std::int64_t pixels = std::int64_t(blob.width) * blob.height;
    for (std::size_t i = 0; i < items.size(); ++i)
        storeItem(param, items[i].item, histograms[i], curveA, pixels);
    return true;
}

ItemSpec itemOfTintType(const PCIMAGEPARAM& param, int tintType)
{
    return param.tintFound[tintType] ? tintedItem(tintType + 1, param.tintGain[tintType])
                                     : untintedItem(tintType + 1);
}

void surveyTintType(const Blob& blob, PCIMAGEPARAM& param, int tintType, bool everyPixel)
{
    float concentration = 0.0f, share = 0.0f;
    float* gains = param.tintGain[tintType];
    detail::tintCore8Below(everyPixel, blob.offset, blob.data + 2, blob.data + 1, blob.data,
                           blob.height, blob.width, blob.bytesPerRow, 3, tintType, 10,
                           &concentration, &share, &gains[0], &gains[1], &gains[2]);
    param.tintFound[tintType] = gains[0] == 1.0f && gains[1] == 1.0f && gains[2] == 1.0f ? 0 : 1;
}

// The measuring core of the editor's analysis: item 0 and the item of the tint type.
bool measureCombined(const Blob& blob, PCIMAGEPARAM& record, int tintType, int curveSelector,
                     ZovezarirIvoduProgress callback, void* context)
{
    std::array<float, kLevels> curveA{}, curveB{};
    if (curveSelector == 6)
        s_vfsp_dual_cor11_univ_1a(curveA.data(), curveB.data(), 4, 1, 100, 0.0f, 3, 0.6f, kLevels);
    else if (curveSelector == 18)
        s_vfsp_dual_cor20_univ_1a(curveA.data(), curveB.data(), 12, 100, 0.0f, kLevels);
    else
        s_vfsp_dual_cor5_univ_1a(curveA.data(), curveB.data(), 4, 1, 100, 0.0f, kLevels);
    const std::vector<ItemSpec> items{untintedItem(0), itemOfTintType(record, tintType)};
    return measureItems(blob, record, items, curveA.data(), callback, context);
}

// The all-types core: items 0 to 4.
bool measureAllTypes(const Blob& blob, PCIMAGEPARAM& record, int curveSelector,
                     ZovezarirIvoduProgress callback, void* context)
{
    std::array<float, kLevels> curveA{}, curveB{};
    if (curveSelector == 18)
        s_vfsp_dual_cor20_univ_1a(curveA.data(), curveB.data(), 12, 100, 0.0f, kLevels);
    else
        s_vfsp_dual_cor5_univ_1a(curveA.data(), curveB.data(), 4, 1, 100, 0.0f, kLevels);
    std::vector<ItemSpec> items{untintedItem(0)};
    for (int t = 0; t < 4; ++t)
        items.push_back(itemOfTintType(record, t));
    return measureItems(blob, record, items, curveA.data(), callback, context);
}

bool validTintType(int tintType)
{
    return tintType >= 0 && tintType <= 3;
}

} // namespace

float CalcWeightedAvg(const int* histogram, int n)
{
    if (n <= 0)
        return std::numeric_limits<float>::quiet_NaN();
    std::uint32_t count = 0; // wraps as the 32-bit sum does
    float weighted = 0.0f;
    for (int i = 0; i < n; ++i) {
        count += std::uint32_t(histogram[i]);
        weighted += float(i + 1) * float(histogram[i]);
    }
    return weighted / float(count);
}

int DeepCalcImageParamCombine(void* blob, void* param, int tintType, int curveSelector,
                              ZovezarirIvoduProgress callback, void* context)
{
    Blob b{};
    if (!readable(blob, b) || !param || !validTintType(tintType))
        return 0;
    try {
        return measureCombined(b, *static_cast<PCIMAGEPARAM*>(param), tintType, curveSelector,
                               callback, context)
            ? 1
            : 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int CalcImageBlobParamOrigCombine(void* blob, void* param, int tintType)
{
    Blob b{};
    if (!readable(blob, b) || !param || !validTintType(tintType))
        return 0;
    auto& record = *static_cast<PCIMAGEPARAM*>(param);
    try {
        record.blackLevel = blackLevelOf(b);
        b.offset = std::min(record.blackLevel, kLevels - 1);
        surveyTintType(b, record, tintType, false);
        return measureCombined(b, record, tintType, 6, nullptr, nullptr) ? 1 : 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int DeepCalcImageParam(void* blob, void* param, int curveSelector, ZovezarirIvoduProgress callback,
                       void* context)
{
    Blob b{};
    if (!readable(blob, b) || !param)
        return 0;
    try {
        return measureAllTypes(b, *static_cast<PCIMAGEPARAM*>(param), curveSelector, callback,
                               context)
            ? 1
            : 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int CalcImageBlobParamOrig(void* blob, void* param)
{
    Blob b{};
    if (!readable(blob, b) || !param)
        return 0;
    auto& record = *static_cast<PCIMAGEPARAM*>(param);
    try {
        record.blackLevel = blackLevelOf(b);
        b.offset = std::min(record.blackLevel, kLevels - 1);
        for (int t = 0; t < 4; ++t)
            surveyTintType(b, record, t, true);
        // Without a callback the core stops only when memory runs out.
        return measureAllTypes(b, record, 6, nullptr, nullptr) ? 1 : 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}
