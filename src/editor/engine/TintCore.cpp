// The three colour-cast surveys: channel histograms and a usability test, the chromaticity grid of
// the usable pixels, its smoothing and sort, and the choice among 100 candidate gains. One sweep
// over the sampled pixels counts both the histograms and the grid in integers, in bands on the
// engine's threads; the counts become the single-precision tables the survey reads exactly as
// adding 1.0 per pixel would make them.
#include "editor/engine/TintAnalysis.h"

#include "editor/engine/EngineMath.h"
#include "editor/engine/EngineThreads.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

namespace detail = correctionengine::detail;
using correctionengine::kGridCells;
using correctionengine::kGridSide;
using detail::floatCount;
using detail::truncToInt;

// Samples at or below this level never enter the grid and bound the bright-end points.
constexpr int kLowerLimit = 30;
constexpr int kCandidates = 100;
// Enough bands to keep the cores busy; each holds its own tables.
constexpr int kMaxSurveyBands = 16;

// What differs between the surveys of 8-bit and 16-bit samples and the sparse one.
struct SurveyShape {
    int levels;       // histogram bins
    int sampleStep;   // every n-th pixel of every n-th row
    int othersAtMost; // the single-bright-channel test: top of the two other channels
    int cutoff;       // upper limit of a sample that enters the grid
    float levelScale; // factor of the level sums
};

constexpr SurveyShape kQuad8{256, 8, 244, 245, 0.00390625f};
constexpr SurveyShape kFull8{256, 1, 244, 245, 0.00390625f};
constexpr SurveyShape kFull16{65536, 1, 62719, 62720, 1.0f / 65536.0f};

template <typename Sample>
struct Channels {
    const Sample* red;
    const Sample* green;
    const Sample* blue;
    std::ptrdiff_t rowDistance;
    std::ptrdiff_t pixelStep;
    int offset; // subtracted from every sample as it is read
};

// The chroma coordinate pair of every 8-bit (red, other) pair, made once.
const std::array<std::uint8_t, 65536>& chromaTable8()
{
    static const std::array<std::uint8_t, 65536> table = [] {
        std::array<std::uint8_t, 65536> t{};
        for (int r = 0; r < 256; ++r)
            for (int b = 0; b < 256; ++b)
                t[std::size_t(r * 256 + b)] = std::uint8_t(f_hist_valu_i(r, b));
        return t;
    }();
    return table;
}

int chroma(int red, int other)
{
    if (red < 256 && other < 256)
        return chromaTable8()[std::size_t(red * 256 + other)];
    return f_hist_valu_i(red, other);
}

// The integer counts of one band: three channel histograms, the grid and its pixel count.
struct Counts {
    int levels;
    std::vector<std::int64_t> values; // 3 x levels, then kGridCells, then the grid's pixel count

    Counts(int levelCount, int bands)
        : levels(levelCount)
        , values(std::size_t(bands) * stride(levelCount), 0)
    {
    }
    static std::size_t stride(int levelCount)
    {
        return std::size_t(3) * levelCount + kGridCells + 1;
    }
    std::int64_t* band(int b) { return values.data() + std::size_t(b) * stride(levels); }
};

template <typename Sample>
void countRows(const Channels<Sample>& ch, const SurveyShape& shape, bool widerFilter, int width,
               int firstRow, int endRow, std::int64_t* counts)
{
    std::int64_t* hist = counts;
    std::int64_t* grid = counts + std::size_t(3) * shape.levels;
    std::int64_t& gridPixels = grid[kGridCells];
    const int cut = shape.cutoff;
    for (int sy = firstRow; sy < endRow; ++sy) {
        const std::ptrdiff_t row = std::ptrdiff_t(sy) * shape.sampleStep * ch.rowDistance;
        for (int x = 0; x < width; x += shape.sampleStep) {
            const std::ptrdiff_t at = row + x * ch.pixelStep;
            const int r = std::max(0, ch.red[at] - ch.offset);
            const int g = std::max(0, ch.green[at] - ch.offset);
            const int b = std::max(0, ch.blue[at] - ch.offset);
            ++hist[r];
            ++hist[shape.levels + g];
            ++hist[2 * shape.levels + b];
            const bool bright = r > kLowerLimit && g > kLowerLimit && b > kLowerLimit;
            const bool counted = widerFilter ? bright && (r <= cut || g <= cut || b <= cut)
                                             : bright && r <= cut && g <= cut && b <= cut;
            if (counted) {
                ++grid[chroma(r, g) * kGridSide + chroma(r, b)];
                ++gridPixels;
            }
        }
    }
}

// The spread of the bright-end points of three histograms of `levels` bins each.
float spreadOf(const std::vector<float>& histograms, int levels, int cutoff)
{
    return detail::brightEndSpread(
        detail::brightEndPoint(histograms.data(), cutoff),
        detail::brightEndPoint(histograms.data() + levels, cutoff),
        detail::brightEndPoint(histograms.data() + 2 * std::size_t(levels), cutoff));
}

struct Outputs {
    float* concentration;
    float* share;
    float* red;
    float* green;
    float* blue;

    int noCast() const
    {
        *concentration = *share = 0.0f;
        *red = *green = *blue = 1.0f;
        return 0;
    }
};

template <typename Sample>
int survey(const Channels<Sample>& ch, int height, int width, const SurveyShape& shape,
           int tintType, int concentrationParameter, const Outputs& out)
{
    const int levels = shape.levels;
    // Every table is allocated before the first output is written.
    const int sampledRows = height > 0 ? (height + shape.sampleStep - 1) / shape.sampleStep : 0;
    const int sampledColumns = width > 0 ? (width + shape.sampleStep - 1) / shape.sampleStep : 0;
    // The sparse survey reads too few pixels to be worth a thread.
    const int bands = shape.sampleStep > 1
        ? 1
        : std::min(kMaxSurveyBands, detail::bandsFor(sampledRows, std::size_t(sampledColumns) * 3));
    Counts counts(levels, bands);
    std::vector<float> histograms(std::size_t(3) * levels);
    std::vector<float> logHistograms;
    std::vector<float> grid(kGridCells), weights(kGridCells);
    std::vector<int> rows(kGridCells), columns(kGridCells);
    std::vector<std::array<float, 3>> candidates(kCandidates);
    if (tintType == 1 || tintType == 2)
        logHistograms.resize(std::size_t(3) * levels);

    const bool widerFilter = tintType == 2;
    detail::forBands(sampledRows, bands, [&](int band, int firstRow, int endRow) {
        countRows(ch, shape, widerFilter, width, firstRow, endRow, counts.band(band));
    });
    for (int b = 1; b < bands; ++b)
        for (std::size_t i = 0; i < Counts::stride(levels); ++i)
            counts.band(0)[i] += counts.band(b)[i];
    const std::int64_t* total = counts.band(0);
    for (std::size_t i = 0; i < histograms.size(); ++i)
        histograms[i] = floatCount(total[i]);

    // Usability: a channel clipped at either end carries no cast that could be measured.
    for (int c = 0; c < 3; ++c)
        if (!f_chan_univ_f(histograms.data() + std::size_t(c) * levels, 1.3f, 30.0f, 70.0f, levels))
            return out.noCast();

    // A single channel that alone reaches the top and carries the most light is a coloured
    // subject, not a cast.
    int tops[3];
    float sums[3];
    for (int c = 0; c < 3; ++c) {
        const float* h = histograms.data() + std::size_t(c) * levels;
        tops[c] = 0;
        for (int i = levels - 1; i >= 0; --i) {
            if (h[i] >= 0.5f) {
                tops[c] = i;
                break;
            }
        }
        float sum = 0.0f;
        for (int i = 0; i < levels; ++i)
            sum += float(i) * h[i];
        sums[c] = sum * shape.levelScale;
    }
    for (int c = 0; c < 3; ++c) {
        const int o1 = (c + 1) % 3, o2 = (c + 2) % 3;
        if (tops[c] == levels - 1 && tops[o1] <= shape.othersAtMost
            && tops[o2] <= shape.othersAtMost && sums[c] > sums[o1] && sums[c] > sums[o2])
            return out.noCast();
    }

    // No pixel passed the grid's filter (a dark picture): there are no colours to measure.
    const std::int64_t* gridCounts = total + std::size_t(3) * levels;
    if (gridCounts[kGridCells] == 0)
        return out.noCast();
    for (int k = 0; k < kGridCells; ++k)
        grid[std::size_t(k)] = floatCount(gridCounts[k]);

    if (tintType == 2 && f_pcnt_1st__quad_1(grid.data()) > 0.9999f) {
        *out.red = *out.green = *out.blue = 1.0f;
        return 0;
    }

    s_filt_hist_ha(grid.data(), 1.5f);
    s_sort_re2d_ha(grid.data(), weights.data(), rows.data(), columns.data());
    std::reverse(weights.begin(), weights.end());
    std::reverse(rows.begin(), rows.end());
    std::reverse(columns.begin(), columns.end());

    float all = 0.0f, heaviest = 0.0f;
    for (int k = 0; k < kGridCells; ++k)
        all += weights[std::size_t(k)];
    for (int k = 0; k <= 101; ++k)
        heaviest += weights[std::size_t(k)];

    if (tintType == 3) {
        SurveyMultiplier7(weights.data(), rows.data(), columns.data(), out.red, out.green,
                          out.blue);
        return 1;
    }

    const float hi = 0.7f + 0.02f * float(concentrationParameter);
    const float lo = 0.3f - 0.02f * float(concentrationParameter);
    float concentration = heaviest / all;
    if (concentration < lo)
        concentration = lo;
    if (concentration > hi)
        concentration = hi;
    const float start = tintType == 2 ? 2.5f - 2.0f * (concentration - lo) / (hi - lo) : 0.1f;
    *out.concentration = concentration;
    *out.share = start;

    float share = start;
    for (auto& candidate : candidates) {
        if (tintType == 0)
            SurveyMultiplier2(rows.data(), columns.data(), share, share, &candidate[0],
                              &candidate[1], &candidate[2]);
        else
            SurveyMultiplier5(rows.data(), columns.data(), share, share, &candidate[0],
                              &candidate[1], &candidate[2]);
        share += 0.1f;
    }

    float spread;
    if (tintType == 1 || tintType == 2) {
        for (std::size_t i = 0; i < logHistograms.size(); ++i)
            logHistograms[i] = std::log(histograms[i] + 1.0f);
        spread = spreadOf(logHistograms, levels, shape.cutoff);
        if (tintType == 2)
            spread = std::min(spread, spreadOf(histograms, levels, shape.cutoff));
    } else {
        spread = spreadOf(histograms, levels, shape.cutoff);
    }

    const float tolerance = 2.0f * spread;
    const std::array<float, 3>* chosen = &candidates[0];
    for (const auto& candidate : candidates) {
        if (std::fabs(candidate[1] - 1.0f) <= tolerance
            && std::fabs(candidate[2] - 1.0f) <= tolerance) {
            chosen = &candidate;
            break;
        }
    }
    *out.red = (*chosen)[0];
    *out.green = (*chosen)[1];
    *out.blue = (*chosen)[2];
    return 1;
}

} // namespace

namespace correctionengine::detail {

int brightEndPoint(const float* histogram, int cutoff)
{
    if (cutoff < kLowerLimit)
        return cutoff;
    std::int64_t total = 0;
    for (int i = kLowerLimit; i <= cutoff; ++i)
        total += truncToInt(histogram[i]);
    const std::int64_t quota = total / 200;
    if (quota < 1 || cutoff <= kLowerLimit)
        return cutoff;
    std::int64_t sum = 0;
    int level = cutoff;
    do {
        sum += truncToInt(histogram[level]);
        --level;
    } while (sum < quota && level > kLowerLimit);
    return level;
}

float brightEndSpread(int red, int green, int blue)
{
    const float pr = float(red), pg = float(green), pb = float(blue);
    return std::max(std::fabs(1.0f / (pg / pr) - 1.0f), std::fabs(1.0f / (pb / pr) - 1.0f));
}

int tintCore8Below(bool everyPixel, int offset, const unsigned char* red,
                   const unsigned char* green, const unsigned char* blue, int height, int width,
                   int rowDistance, int pixelStep, int tintType, int concentration,
                   float* scratchConcentration, float* scratchShare, float* gainRed,
                   float* gainGreen, float* gainBlue)
{
    const Channels<unsigned char> ch{red, green, blue, rowDistance, pixelStep, offset};
    return survey(ch, height, width, everyPixel ? kFull8 : kQuad8, tintType, concentration,
                  {scratchConcentration, scratchShare, gainRed, gainGreen, gainBlue});
}

int tintCore16Below(int offset, const unsigned short* red, const unsigned short* green,
                    const unsigned short* blue, int height, int width, int rowDistance,
                    int pixelStep, int tintType, int concentration, float* scratchConcentration,
                    float* scratchShare, float* gainRed, float* gainGreen, float* gainBlue)
{
    const Channels<unsigned short> ch{red, green, blue, rowDistance, pixelStep, offset};
    return survey(ch, height, width, kFull16, tintType, concentration,
                  {scratchConcentration, scratchShare, gainRed, gainGreen, gainBlue});
}

} // namespace correctionengine::detail

int TintCore8Quad(const unsigned char* red, const unsigned char* green, const unsigned char* blue,
                  int height, int width, int rowDistance, int pixelStep, int tintType,
                  int concentration, int, float* scratchConcentration, float* scratchShare,
                  float* gainRed, float* gainGreen, float* gainBlue)
{
    const Channels<unsigned char> ch{red, green, blue, rowDistance, pixelStep, 0};
    return survey(ch, height, width, kQuad8, tintType, concentration,
                  {scratchConcentration, scratchShare, gainRed, gainGreen, gainBlue});
}

int TintCore8(const unsigned char* red, const unsigned char* green, const unsigned char* blue,
              int height, int width, int rowDistance, int pixelStep, int tintType,
              int concentration, int, float* scratchConcentration, float* scratchShare,
              float* gainRed, float* gainGreen, float* gainBlue)
{
    const Channels<unsigned char> ch{red, green, blue, rowDistance, pixelStep, 0};
    return survey(ch, height, width, kFull8, tintType, concentration,
                  {scratchConcentration, scratchShare, gainRed, gainGreen, gainBlue});
}

int TintCore16(const unsigned short* red, const unsigned short* green, const unsigned short* blue,
               int height, int width, int rowDistance, int pixelStep, int tintType,
               int concentration, int, float* scratchConcentration, float* scratchShare,
               float* gainRed, float* gainGreen, float* gainBlue)
{
    const Channels<unsigned short> ch{red, green, blue, rowDistance, pixelStep, 0};
    return survey(ch, height, width, kFull16, tintType, concentration,
                  {scratchConcentration, scratchShare, gainRed, gainGreen, gainBlue});
}
