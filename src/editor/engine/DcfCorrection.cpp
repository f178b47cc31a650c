// The colour transforms. Each pixel's outputs depend on its own inputs only, so rows are shared
// over threads and a DCF pass followed by diffusion is done pixel by pixel in one sweep when the
// caller's samples have addresses of their own.
#include "editor/engine/DcfCorrection.h"

#include "editor/engine/EngineMath.h"
#include "editor/engine/EngineThreads.h"
#include "editor/engine/SampleLayout.h"

#include <algorithm>
#include <cstddef>
#include <memory>

namespace {

namespace detail = correctionengine::detail;

// Fills the lookup for one axis cell by cell. Each cell takes the levels from its lower node up to
// but not including the next node, so with nodes 0 and 32 first, levels 0 to 31 would get cell 0.
// Levels outside the nodes keep the value the caller put there.
void fillAxis(std::uint8_t* search, const std::uint8_t* nodes, int cells)
{
    for (int i = 0; i < cells; ++i)
        for (int v = nodes[i]; v < nodes[i + 1]; ++v)
            search[v] = std::uint8_t(i);
    // The half-open loops above never reach the top node itself; without this line it would keep 0
    // and be read as part of the first cell.
    search[nodes[cells]] = std::uint8_t(cells - 1);
}

// Only the standard table's nodes go in, yet both map functions use these indices with whichever
// table they are given. All tables therefore have to share the same node levels, or distances
// would be taken from the wrong corner.
detail::DcfSearch makeSearch()
{
    detail::DcfSearch s{};
    fillAxis(s.red, coeffs_full.redNodes, coeffs_full.redCells);
    fillAxis(s.green, coeffs_full.greenNodes, coeffs_full.greenCells);
    fillAxis(s.blue, coeffs_full.blueNodes, coeffs_full.blueCells);
    return s;
}

// A twin holds 3 * 512 * 8 doubles, about 96 KiB, so it is built on the heap and not on the stack.
std::unique_ptr<s_VozuzadCoeffsFloat> makeTwin(const s_VozuzadCoeffs& table)
{
    auto twin = std::make_unique<s_VozuzadCoeffsFloat>();
    convert_fixed_to_float(table, *twin);
    return twin;
}

// The table of a mode; null for a mode without one.
const s_VozuzadCoeffs* tableOf(int mode)
{
    return mode == DCFMODE_STANDARD ? &coeffs_full
                                    : (mode == DCFMODE_VIVID ? &coeffs_vivid : nullptr);
}

// Arithmetic for 8-bit samples. Fixed8 and Double16 offer the same Sample, Table, table and map,
// which is all that Sweep and transform need of them.
struct Fixed8 {
    using Sample = unsigned char;
    using Table = s_VozuzadCoeffs;
    const detail::DcfSearch& search;

    static const Table& table(const s_VozuzadCoeffs& t) { return t; }

    void map(const Table& t, const int in[3], int out[3]) const
    {
        const int iR = search.red[in[0]], iG = search.green[in[1]], iB = search.blue[in[2]];
        // The distances are 64-bit so that every product with a 32-bit coefficient is too: the
        // largest, about 2^31 * 255^3 or 3.6e16, would overflow int.
        const std::int64_t x = in[0] - t.redNodes[iR], y = in[1] - t.greenNodes[iG],
                           z = in[2] - t.blueNodes[iB];
        const int cell = (iR * t.greenCells + iG) * t.blueCells + iB;
        for (int c = 0; c < 3; ++c) {
            const std::int32_t* k = t.coeffs[c][cell];
            const std::int64_t s = k[0] * x * y * z + k[1] * x * y + k[2] * x * z + k[3] * x
                + k[4] * y * z + k[5] * y + k[6] * z + k[7];
            // The shift drops the fraction without rounding: a sum of 6291456 is 1.5 and gives 1.
            // The clamp also keeps the result a valid index into the search tables when it feeds a
            // second map.
            out[c] = std::clamp<std::int64_t>(s >> 22, 0, 255);
        }
    }
};

struct Double16 {
    using Sample = unsigned short;
    using Table = s_VozuzadCoeffsFloat;
    const detail::DcfSearch& search;

    static const Table& table(const s_VozuzadCoeffs& t) { return detail::dcfTwin(t); }

    void map(const Table& t, const int in[3], int out[3]) const
    {
        int index[3];
        double d[3];
        const std::uint8_t* luts[3] = {search.red, search.green, search.blue};
        const double* nodes[3] = {t.redNodes, t.greenNodes, t.blueNodes};
        for (int c = 0; c < 3; ++c) {
            // The lookup level is rounded up while the distance below keeps the fraction: sample
            // 8193 looks up level 33 but counts as 32.0039. A distance can thus be slightly
            // negative, above -1. Samples over 65280 would round to 256, hence the limit.
            index[c] = luts[c][std::min((in[c] + 255) / 256, 255)];
            d[c] = double(in[c]) * (1.0 / 256.0) - nodes[c][index[c]];
        }
        const double x = d[0], y = d[1], z = d[2];
        const int cell = (index[0] * t.greenCells + index[1]) * t.blueCells + index[2];
        for (int c = 0; c < 3; ++c) {
            const double* k = t.coeffs[c][cell];
            double s = k[0] * x * y * z + k[1] * x * y + k[2] * x * z + k[3] * x + k[4] * y * z
                + k[5] * y + k[6] * z + k[7];
            s = std::clamp(s, 0.0, 65535.0); // a result that is no number stays one: 0 below
            if (s >= 255.0)
                out[c] = 65280;
            else if (s > 0.0)
                out[c] = detail::truncToInt(256.0 * s + 0.5);
            else
                out[c] = 0;
        }
    }
};

// Runs one or two tables over a range of rows. `second` may be null, `first` may not, and the
// steps count samples, not bytes.
template <typename M>
struct Sweep {
    const M& mapper;
    const typename M::Table* first;
    const typename M::Table* second;
    typename M::Sample* channel[3];
    int width;
    std::ptrdiff_t pixelStep, rowStep;

    void rows(int firstRow, int endRow) const
    {
        for (int y = firstRow; y < endRow; ++y) {
            const std::ptrdiff_t row = y * rowStep;
            for (int x = 0; x < width; ++x) {
                const std::ptrdiff_t at = row + x * pixelStep;
                // All three inputs are read before anything is written, because each output
                // depends on all of them.
                int in[3] = {channel[0][at], channel[1][at], channel[2][at]};
                int out[3];
                mapper.map(*first, in, out);
                if (second) {
                    // `in` serves as scratch for the second result. The first one is already
                    // limited to the sample's range, so skipping the write to the picture between
                    // the tables loses nothing.
                    mapper.map(*second, out, in);
                    std::copy(in, in + 3, out);
                }
                for (int c = 0; c < 3; ++c)
                    channel[c][at] = static_cast<typename M::Sample>(out[c]);
            }
        }
    }
};

template <typename M>
int transform(const s_VozuzadCoeffs* first, bool thenDiffusion, typename M::Sample* red,
              typename M::Sample* green, typename M::Sample* blue, int width, int height,
              int pixelStep, int rowStep)
{
    // An unknown mode arrives here as a null table, so its picture stays untouched even when
    // diffusion was asked for.
    if (!first || width < 1 || height < 1 || !red || !green || !blue)
        return 1;
    const M mapper{detail::dcfSearch()};
    const auto* a = &M::table(*first);
    const auto* b = thenDiffusion ? &M::table(coeffs_diffusion) : nullptr;
    constexpr std::ptrdiff_t bytes = sizeof(typename M::Sample);
    // If all three channels had one address, the blue output, written last, would be what
    // diffusion must read; a combined sweep would feed it three separate values instead. Such
    // pictures take the serial path below.
    if (detail::samplesDisjoint(red, green, blue, width, height, pixelStep * bytes, rowStep * bytes,
                                int(bytes))) {
        const Sweep<M> sweep{mapper, a, b, {red, green, blue}, width, pixelStep, rowStep};
        // The lambda may capture locals by reference because forBands joins its threads before
        // returning.
        detail::forBands(height, detail::bandsFor(height, std::size_t(width) * 3),
                         [&](int, int firstRow, int endRow) { sweep.rows(firstRow, endRow); });
        return 1;
    }
    // Samples that share addresses: each table over the whole picture in turn, in order.
    for (const auto* t : {a, b})
        if (t)
            Sweep<M>{mapper, t, nullptr, {red, green, blue}, width, pixelStep, rowStep}.rows(
                0, height);
    return 1;
}

} // namespace

namespace correctionengine::detail {

const DcfSearch& dcfSearch()
{
    // The language runs this initialisation once even when several threads arrive together; later
    // calls only read.
    static const DcfSearch search = makeSearch();
    return search;
}

// Picks the twin by the table's address, not its contents, so a copy of the vivid table would get
// the standard twin. The first call builds all three, whichever is asked for.
const s_VozuzadCoeffsFloat& dcfTwin(const s_VozuzadCoeffs& table)
{
    static const std::unique_ptr<s_VozuzadCoeffsFloat> full = makeTwin(coeffs_full);
    static const std::unique_ptr<s_VozuzadCoeffsFloat> vivid = makeTwin(coeffs_vivid);
    static const std::unique_ptr<s_VozuzadCoeffsFloat> diffusion = makeTwin(coeffs_diffusion);
    if (&table == &coeffs_vivid)
        return *vivid;
    if (&table == &coeffs_diffusion)
        return *diffusion;
    return *full;
}

} // namespace correctionengine::detail

double convert_coefftype_to_double(std::int32_t raw)
{
    // Both factors are powers of two, so the result is exact: 6291456 gives 1.5.
    return double(raw) * (1.0 / 2147483648.0) * 512.0;
}

void convert_fixed_to_float(const s_VozuzadCoeffs& from, s_VozuzadCoeffsFloat& to)
{
    to.format = from.format;
    to.redCells = from.redCells;
    to.greenCells = from.greenCells;
    to.blueCells = from.blueCells;
    for (int i = 0; i < 9; ++i) {
        to.redNodes[i] = from.redNodes[i];
        to.greenNodes[i] = from.greenNodes[i];
        to.blueNodes[i] = from.blueNodes[i];
    }
    // Covers the full array whatever the cell counts say, so cell numbers mean the same in both
    // forms.
    for (int c = 0; c < 3; ++c)
        for (int cell = 0; cell < 512; ++cell)
            for (int k = 0; k < 8; ++k)
                to.coeffs[c][cell][k] = convert_coefftype_to_double(from.coeffs[c][cell][k]);
}

int VozuzadInit8()
{
    correctionengine::detail::dcfSearch();
    return 1;
}

int VozuzadInit16()
{
    // Asking for one twin is enough, since dcfTwin builds the others along with it.
    correctionengine::detail::dcfTwin(coeffs_full);
    return VozuzadInit8();
}

int DCF_correction8(DCFMODE mode, int diffusion, unsigned char* red, unsigned char* green,
                    unsigned char* blue, int width, int height, int pixelStep, int rowStep)
{
    return transform<Fixed8>(tableOf(mode), diffusion != 0, red, green, blue, width, height,
                             pixelStep, rowStep);
}

int LightDiffusion8(unsigned char* red, unsigned char* green, unsigned char* blue, int width,
                    int height, int pixelStep, int rowStep)
{
    // Diffusion is the first and only table here; passing true would apply it twice.
    return transform<Fixed8>(&coeffs_diffusion, false, red, green, blue, width, height, pixelStep,
                             rowStep);
}

int DCF_correction16(DCFMODE mode, int diffusion, unsigned short* red, unsigned short* green,
                     unsigned short* blue, int width, int height, int pixelStep, int rowStep)
{
    return transform<Double16>(tableOf(mode), diffusion != 0, red, green, blue, width, height,
                               pixelStep, rowStep);
}

int LightDiffusion16(unsigned short* red, unsigned short* green, unsigned short* blue, int width,
                     int height, int pixelStep, int rowStep)
{
    return transform<Double16>(&coeffs_diffusion, false, red, green, blue, width, height, pixelStep,
                               rowStep);
}
