// The recursive Gaussian blur: a fourth-order causal plus anticausal recursion per line, so the
// cost per sample is the same for every radius.
#include "effects/kernels/GBlur.h"

#include "PictureLib/support/CpuClones.h"
#include "platform/UsableCores.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// One pass's filter: numerators, the shared denominator and the boundary terms.
struct Coefficients {
    double n_p[5];
    double n_m[5];
    double d_p[5];
    double d_m[5];
    double bd_p[5];
    double bd_m[5];
};

Coefficients coefficientsFor(double sigma)
{
    Coefficients k{};
    find_constants(k.n_p, k.n_m, k.d_p, k.d_m, k.bd_p, k.bd_m, sigma);
    return k;
}

// The standard deviation at which the Gaussian falls to 1/255 of its peak at `radius`.
double sigmaForRadius(double radius)
{
    return std::sqrt(radius * radius / (-2.0 * std::log(1.0 / 255.0)));
}

// Step i < 4 of one recursion (n, d and bd are its numerators, denominator and boundary terms)
// for the `c` channels at `y`: `s` points at the samples of step i and the earlier steps' samples
// and outputs lie c, 2c, ... doubles below `s` and `y`; the terms reaching past the line's end
// stand for copies of its sample at that end, `edge`.
void filterEdgeStep(const double* n, const double* d, const double* bd, const double* s, double* y,
                    const double* edge, std::ptrdiff_t c, int i)
{
    for (std::ptrdiff_t ch = 0; ch < c; ++ch) {
        double v = n[0] * s[ch];
        for (int m = 1; m <= i; ++m)
            v += n[m] * s[ch - m * c] - d[m] * y[ch - m * c];
        for (int m = i + 1; m <= 4; ++m)
            v += (n[m] - bd[m]) * edge[ch];
        y[ch] = v;
    }
}

// Where the samples of a tile of `channels` interleaved lines lie: channel ch of position i is
// the byte base[i x step + (ch / run) x groupStride + ch % run], so the channels come in groups
// of `run` neighbouring bytes (one group for a tile of byte columns, one pixel of each row for
// a tile of interleaved rows). `channels` is a multiple of `run`.
struct TileLayout {
    unsigned char* base;
    std::ptrdiff_t step;
    std::ptrdiff_t groupStride;
    int run;
    int channels;
};

// The channel count and group length of a tile: the compile-time ones of a full tile (above
// 0), else the layout's own.
template <int C>
[[gnu::always_inline]] inline std::ptrdiff_t channelsOf(const TileLayout& t)
{
    return C > 0 ? C : t.channels;
}

template <int Run>
[[gnu::always_inline]] inline std::ptrdiff_t runOf(const TileLayout& t)
{
    return Run > 0 ? Run : t.run;
}

// Four neighbouring samples as the vector unit holds them: the widths follow the clone being
// built (two SSE registers or one AVX register of doubles).
typedef unsigned char Bytes16 __attribute__((vector_size(16)));
typedef int Ints4 __attribute__((vector_size(16)));
typedef double Doubles4 __attribute__((vector_size(32)));

// The four bytes at `at` as doubles.
[[gnu::always_inline]] inline void loadQuad(const unsigned char* at, double* to)
{
    Bytes16 bytes = {};
    std::memcpy(&bytes, at, 4);
    const Bytes16 zero = {};
    const Bytes16 widened = __builtin_shufflevector(bytes, zero, 0, 16, 16, 16, 1, 16, 16, 16, 2,
                                                    16, 16, 16, 3, 16, 16, 16);
    Ints4 ints;
    std::memcpy(&ints, &widened, 16);
    const Doubles4 doubles = __builtin_convertvector(ints, Doubles4);
    std::memcpy(to, &doubles, 32);
}

// Writes the four sums yp + ym at `at` as samples: clamped to 0 .. 255 (negative sums and NaN,
// which fails z > 0, become 0) and truncated toward zero.
[[gnu::always_inline]] inline void storeQuad(unsigned char* at, const double* yp, const double* ym)
{
    Doubles4 causal, anticausal;
    std::memcpy(&causal, yp, 32);
    std::memcpy(&anticausal, ym, 32);
    const Doubles4 zero = {};
    const Doubles4 top = zero + 255.0;
    Doubles4 z = causal + anticausal;
    z = z > zero ? z : zero;
    z = z < top ? z : top;
    const Ints4 ints = __builtin_convertvector(z, Ints4);
    Bytes16 bytes;
    std::memcpy(&bytes, &ints, 16);
    const Bytes16 narrowed = __builtin_shufflevector(bytes, bytes, 0, 4, 8, 12, 0, 0, 0, 0, 0, 0, 0,
                                                     0, 0, 0, 0, 0);
    std::memcpy(at, &narrowed, 4);
}

// The sample of one sum, as storeQuad makes it, without branches (the sums of a picture's edges
// fall on either side of the clamps at random).
[[gnu::always_inline]] inline unsigned char toSample(double z)
{
    z = z > 0.0 ? z : 0.0;
    z = z < 255.0 ? z : 255.0;
    return static_cast<unsigned char>(static_cast<int>(z));
}

// The channels of a tile: enough independent recursions side by side to keep the vector unit
// busy. The vertical pass takes a cache line of byte columns at a time; the horizontal one
// interleaves rows, 4, 8 or 16 of them for pixels of 4, 2 or 1 bytes and 16 for 3 bytes.
constexpr int kColumnTile = 64;
constexpr int kRowTile = 16;
constexpr int kRowTileOfThrees = 48;
constexpr int kMaxTile = 64;

// Positions gathered at a time into a recursion's window, which holds them behind the last four
// positions before them: small enough for the fastest caches, long enough that fetching the
// next block's rows ahead pays.
constexpr int kBlock = 64;

// Copies the `run` bytes of one group: the pixels of rows of one to four bytes inline, not
// through a call per pixel.
[[gnu::always_inline]] inline void copyRun(unsigned char* to, const unsigned char* from,
                                           std::ptrdiff_t run)
{
    switch (run) {
    case 1: *to = *from; return;
    case 2: std::memcpy(to, from, 2); return;
    case 3: std::memcpy(to, from, 3); return;
    case 4: std::memcpy(to, from, 4); return;
    default: std::memcpy(to, from, std::size_t(run));
    }
}

// The byte offset of channel ch of a position from the position's first byte.
[[gnu::always_inline]] inline std::ptrdiff_t channelOffset(const TileLayout& t, std::ptrdiff_t ch,
                                                           std::ptrdiff_t run)
{
    return (ch / run) * t.groupStride + ch % run;
}

// Reads the samples of the recursion's steps [from, to) (at the positions position(step)) into
// rows 0, 1, ... of `rows` as doubles: four at a time, position by position, where the groups
// allow, else each group's samples along its row.
template <int C, int Run, typename Position>
[[gnu::always_inline]] inline void gatherBlock(const TileLayout& t, double* __restrict rows,
                                               int from, int to, const Position& position)
{
    const std::ptrdiff_t w = channelsOf<C>(t);
    if constexpr (Run > 0 && Run % 4 == 0) {
        for (int step = from; step < to; ++step) {
            const unsigned char* at = t.base + std::ptrdiff_t(position(step)) * t.step;
            double* row = rows + std::ptrdiff_t(step - from) * w;
            for (std::ptrdiff_t ch = 0; ch < w; ch += 4)
                loadQuad(at + channelOffset(t, ch, Run), row + ch);
        }
    } else {
        // The groups' bytes side by side first, so that they are converted four at a time too.
        unsigned char bytes[kBlock * kMaxTile];
        const std::ptrdiff_t run = runOf<Run>(t);
        for (std::ptrdiff_t g = 0; g < w / run; ++g) {
            const unsigned char* group = t.base + g * t.groupStride;
            for (int step = from; step < to; ++step) {
                const unsigned char* at = group + std::ptrdiff_t(position(step)) * t.step;
                copyRun(bytes + std::ptrdiff_t(step - from) * w + g * run, at, run);
            }
        }
        const std::ptrdiff_t count = std::ptrdiff_t(to - from) * w;
        std::ptrdiff_t s = 0;
        for (; s + 4 <= count; s += 4)
            loadQuad(bytes + s, rows + s);
        for (; s < count; ++s)
            rows[s] = bytes[s];
    }
}

// Writes causal + anticausal of the steps [from, to) in place as samples; `anticausal` holds the
// rows of these steps, `causal` those of every position.
template <int C, int Run, typename Position>
[[gnu::always_inline]] inline void scatterBlock(const TileLayout& t,
                                                const double* __restrict causal,
                                                const double* __restrict anticausal, int from,
                                                int to, const Position& position)
{
    const std::ptrdiff_t w = channelsOf<C>(t);
    if constexpr (Run > 0 && Run % 4 == 0) {
        for (int step = from; step < to; ++step) {
            const std::ptrdiff_t p = position(step);
            unsigned char* at = t.base + p * t.step;
            const double* yp = causal + p * w;
            const double* ym = anticausal + std::ptrdiff_t(step - from) * w;
            for (std::ptrdiff_t ch = 0; ch < w; ch += 4)
                storeQuad(at + channelOffset(t, ch, Run), yp + ch, ym + ch);
        }
    } else {
        // The samples side by side first, so that they are made four at a time too.
        unsigned char bytes[kBlock * kMaxTile];
        for (int step = from; step < to; ++step) {
            const double* yp = causal + std::ptrdiff_t(position(step)) * w;
            const double* ym = anticausal + std::ptrdiff_t(step - from) * w;
            unsigned char* row = bytes + std::ptrdiff_t(step - from) * w;
            std::ptrdiff_t ch = 0;
            for (; ch + 4 <= w; ch += 4)
                storeQuad(row + ch, yp + ch, ym + ch);
            for (; ch < w; ++ch)
                row[ch] = toSample(yp[ch] + ym[ch]);
        }
        const std::ptrdiff_t run = runOf<Run>(t);
        for (std::ptrdiff_t g = 0; g < w / run; ++g) {
            unsigned char* group = t.base + g * t.groupStride;
            for (int step = from; step < to; ++step) {
                unsigned char* at = group + std::ptrdiff_t(position(step)) * t.step;
                copyRun(at, bytes + std::ptrdiff_t(step - from) * w + g * run, run);
            }
        }
    }
}

// The samples as doubles (each converted once rather than at each of the terms that read it)
// and the anticausal outputs are kept for a block of positions at a time, as the recursions need
// no more; the causal outputs for the whole line, as the output adds them to the anticausal ones.
// Each row of a window holds one position's channels.
struct TileBuffers {
    double* samples;    // (kBlock + 4) rows
    double* anticausal; // (kBlock + 4) rows
    double* causal;     // n rows
};

// Gathers the block of positions at (block-relative) steps [from, to) of a recursion into rows
// 4 + step of `window`, after moving the last four rows of the previous block in front of them;
// position(step) answers the position of a step.
template <int C, int Run, typename Position>
[[gnu::always_inline]] inline void fillWindow(const TileLayout& t, double* window, int n, int from,
                                              int to, const Position& position)
{
    const std::ptrdiff_t w = channelsOf<C>(t);
    if (from > 0)
        std::memmove(window, window + kBlock * w, sizeof(double) * 4 * std::size_t(w));
    gatherBlock<C, Run>(t, window + 4 * w, from, to, position);
    // A tile of byte columns reads one cache line of each row, a whole row apart, which the
    // processor does not see coming: the next block's lines are fetched while this one is filtered.
    if (t.run == w) {
        const int ahead = std::min(n, to + kBlock);
        for (int step = to; step < ahead; ++step)
            __builtin_prefetch(t.base + std::ptrdiff_t(position(step)) * t.step);
    }
}

// Filters the tile's `n` positions in place, every channel alone. Samples before the start (after
// the end) of a line count as copies of its first (last) sample, which the boundary terms stand
// for. Every buffer element is written before it is read, so values left from an earlier tile
// never leak in.
// The terms are summed in the order k = 0 .. 4 for every sample, and this file is built without
// contraction into fused multiply-adds, so the vector forms the compiler makes of the channel
// loops give the same doubles as a sample-by-sample loop. The terms of the two coefficients that
// are zero (the causal n_p[4], the anticausal n_m[0]) are left out of the middle steps: each
// would add a zero, which changes no sum but the sign of a zero one, and every zero becomes the
// sample 0. The causal recursion runs forward over the line; the anticausal one then runs
// backward and writes each block's output as soon as it has both halves.
template <int C, int Run>
[[gnu::always_inline]] inline void filterTile(const Coefficients& k, const TileLayout& layout,
                                              int n, const TileBuffers& buffers)
{
    const TileLayout t = layout; // a copy the tile's byte stores cannot alias
    const std::ptrdiff_t w = channelsOf<C>(t);
    double* __restrict window = buffers.samples;
    double* __restrict yp = buffers.causal;
    double* __restrict ym = buffers.anticausal;

    const auto forward = [](int step) { return step; };
    for (int from = 0; from < n; from += kBlock) {
        const int to = std::min(n, from + kBlock);
        fillWindow<C, Run>(t, window, n, from, to, forward);
        const double* first = window + 4 * w;
        for (int i = from; i < to; ++i) {
            const double* s = window + (4 + i - from) * w;
            double* y = yp + std::ptrdiff_t(i) * w;
            if (i < 4) {
                filterEdgeStep(k.n_p, k.d_p, k.bd_p, s, y, first, w, i);
                continue;
            }
            for (std::ptrdiff_t ch = 0; ch < w; ++ch) {
                double sp = k.n_p[0] * s[ch];
                sp += k.n_p[1] * s[ch - w] - k.d_p[1] * y[ch - w];
                sp += k.n_p[2] * s[ch - 2 * w] - k.d_p[2] * y[ch - 2 * w];
                sp += k.n_p[3] * s[ch - 3 * w] - k.d_p[3] * y[ch - 3 * w];
                sp -= k.d_p[4] * y[ch - 4 * w];
                y[ch] = sp;
            }
        }
    }

    // Step j of the anticausal recursion is position n - 1 - j.
    const auto backward = [n](int step) { return n - 1 - step; };
    for (int from = 0; from < n; from += kBlock) {
        const int to = std::min(n, from + kBlock);
        fillWindow<C, Run>(t, window, n, from, to, backward);
        if (from > 0)
            std::memmove(ym, ym + kBlock * w, sizeof(double) * 4 * std::size_t(w));
        const double* last = window + 4 * w;
        for (int j = from; j < to; ++j) {
            const double* s = window + (4 + j - from) * w;
            double* y = ym + (4 + j - from) * w;
            if (j < 4) {
                filterEdgeStep(k.n_m, k.d_m, k.bd_m, s, y, last, w, j);
            } else {
                for (std::ptrdiff_t ch = 0; ch < w; ++ch) {
                    double sm = k.n_m[1] * s[ch - w] - k.d_m[1] * y[ch - w];
                    sm += k.n_m[2] * s[ch - 2 * w] - k.d_m[2] * y[ch - 2 * w];
                    sm += k.n_m[3] * s[ch - 3 * w] - k.d_m[3] * y[ch - 3 * w];
                    sm += k.n_m[4] * s[ch - 4 * w] - k.d_m[4] * y[ch - 4 * w];
                    y[ch] = sm;
                }
            }
        }
        scatterBlock<C, Run>(t, yp, ym + 4 * w, from, to, backward);
    }
}

// A full tile, built for the widest vector unit the processor has (chosen once at load); the
// arithmetic is the same in every build. Its bytes are read and written four at a time when they
// come in groups of four or sixteen (byte columns, rows of four-byte pixels), else one by one.
JORV_CPU_CLONES("avx512f", "avx2", "default")
void filterFullTile(const Coefficients& k, const TileLayout& t, int n, const TileBuffers& buffers)
{
    if (t.channels == kColumnTile)
        filterTile<kColumnTile, kColumnTile>(k, t, n, buffers);
    else if (t.channels == kRowTileOfThrees)
        filterTile<kRowTileOfThrees, 0>(k, t, n, buffers);
    else if (t.run == 4)
        filterTile<kRowTile, 4>(k, t, n, buffers);
    else
        filterTile<kRowTile, 0>(k, t, n, buffers);
}

// The per-thread work space: the buffers of a tile of either pass (`causalSize` doubles hold the
// causal outputs of its widest tile), so that both passes share it. Left unfilled: every element
// is written before it is read.
struct WorkSpace {
    std::unique_ptr<double[]> samples;
    std::unique_ptr<double[]> anticausal;
    std::unique_ptr<double[]> causal;

    explicit WorkSpace(std::size_t causalSize)
        : samples(std::make_unique_for_overwrite<double[]>(kMaxTile * (kBlock + 4)))
        , anticausal(std::make_unique_for_overwrite<double[]>(kMaxTile * (kBlock + 4)))
        , causal(std::make_unique_for_overwrite<double[]>(causalSize))
    {
    }

    void filter(const Coefficients& k, const TileLayout& t, int n)
    {
        const TileBuffers buffers{samples.get(), anticausal.get(), causal.get()};
        const bool full = (t.channels == kColumnTile && t.run == kColumnTile)
            || t.channels == kRowTileOfThrees || t.channels == kRowTile;
        if (full)
            filterFullTile(k, t, n, buffers);
        else
            filterTile<0, 0>(k, t, n, buffers);
    }
};

// Runs job(first, end, work) over [0, count) cut into contiguous parts, one per work space, on
// threads of their own (the calling thread takes the first part). The parts touch disjoint
// samples, so the result does not depend on how the range was cut. A thread that cannot be
// started leaves its part to the calling thread.
template <typename Job>
void forParts(std::size_t count, std::vector<std::unique_ptr<WorkSpace>>& spaces, const Job& job)
{
    const std::size_t parts = std::min(spaces.size(), count);
    if (parts <= 1) {
        job(std::size_t(0), count, *spaces[0]);
        return;
    }
    const auto bound = [&](std::size_t p) { return count * p / parts; };
    std::vector<std::thread> threads;
    std::vector<std::size_t> leftOver;
    for (std::size_t p = 1; p < parts; ++p) {
        try {
            threads.emplace_back(job, bound(p), bound(p + 1), std::ref(*spaces[p]));
        } catch (const std::system_error&) {
            leftOver.push_back(p);
        }
    }
    job(std::size_t(0), bound(1), *spaces[0]);
    for (const std::size_t p : leftOver)
        job(bound(p), bound(p + 1), *spaces[0]);
    for (std::thread& thread : threads)
        thread.join();
}

// The vertical pass. Channel c of pixel y of the column line x (Image_GetCol) is byte
// c x width + x of packed row y, and the filter treats every channel alone, so the pass filters
// each byte column of the packed image down its rows, independently of the others. Neighbouring
// byte columns are taken a tile at a time and filtered as the channels of one line: the same
// lines and the same arithmetic as whole column lines, without a cache miss per sample and with
// independent recursions side by side. Tiles are independent, so they are shared out over the
// work spaces' threads.
void verticalPass(const Coefficients& k, unsigned char* image, std::size_t rowBytes, int height,
                  std::vector<std::unique_ptr<WorkSpace>>& spaces)
{
    // Tiles start at the cache lines of the first row (a narrower one before the first of them),
    // so that each tile reads every line it touches whole.
    const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(image) % kColumnTile;
    const std::size_t head = std::min(rowBytes, (kColumnTile - misalignment) % kColumnTile);
    const std::size_t tiles = (head > 0 ? 1 : 0)
        + (rowBytes - head + kColumnTile - 1) / kColumnTile;
    const auto tileStart = [&](std::size_t tile) {
        return head == 0 ? tile * kColumnTile : (tile == 0 ? 0 : head + (tile - 1) * kColumnTile);
    };
    forParts(tiles, spaces, [&](std::size_t firstTile, std::size_t endTile, WorkSpace& work) {
        for (std::size_t tile = firstTile; tile < endTile; ++tile) {
            const std::size_t b0 = tileStart(tile);
            const int nb = int(std::min<std::size_t>(tileStart(tile + 1), rowBytes) - b0);
            const TileLayout layout{image + b0, std::ptrdiff_t(rowBytes), 0, nb, nb};
            work.filter(k, layout, height);
        }
    });
}

// The horizontal pass: every row (Image_GetRow) filtered as `width` pixels of `bytes` channels.
// Several rows are interleaved into one line of more channels, which filters each of them
// exactly as alone, with independent recursions side by side. Groups of rows are shared out
// over the work spaces' threads.
void horizontalPass(const Coefficients& k, unsigned char* image, int width, int height, int bytes,
                    std::vector<std::unique_ptr<WorkSpace>>& spaces)
{
    const std::size_t rowBytes = std::size_t(width) * bytes;
    const int rowsPerTile = bytes == 3 ? kRowTileOfThrees / 3 : kRowTile / bytes;
    const std::size_t groups = std::size_t((height + rowsPerTile - 1) / rowsPerTile);
    forParts(groups, spaces, [&](std::size_t firstGroup, std::size_t endGroup, WorkSpace& work) {
        for (std::size_t group = firstGroup; group < endGroup; ++group) {
            const int y0 = int(group) * rowsPerTile;
            const int rows = std::min(rowsPerTile, height - y0);
            const TileLayout layout{image + std::size_t(y0) * rowBytes, bytes,
                                    std::ptrdiff_t(rowBytes), bytes, rows * bytes};
            work.filter(k, layout, width);
        }
    });
}

} // namespace

int GBlurThreads(std::size_t samples)
{
    constexpr std::size_t kSamplesPerThread = std::size_t(1) << 16;
    const std::size_t cores = std::size_t(std::max(1, platform::usableCores()));
    return int(
        std::clamp<std::size_t>(samples / kSamplesPerThread, 1, std::min<std::size_t>(cores, 16)));
}

void find_constants(double* n_p, double* n_m, double* d_p, double* d_m, double* bd_p, double* bd_m,
                    double std_dev)
{
    const double a0 = 1.6803, a1 = 3.735, c0 = -0.6803, c1 = -0.2598;
    const double b0 = 1.783, b1 = 1.723, omega0 = 0.6318, omega1 = 1.997;

    const double x0 = -b0 / std_dev;
    const double x1 = -b1 / std_dev;
    const double w0 = omega0 / std_dev;
    const double w1 = omega1 / std_dev;
    // The normalisation uses the square root of 6.2828, slightly below sqrt(2 pi); the filter's
    // gains (and so every blurred value) depend on it.
    const double n = std_dev * 2.506551415790229;
    const double A0 = a0 / n, A1 = a1 / n, C0 = c0 / n, C1 = c1 / n;

    const double e0 = std::exp(x0), e1 = std::exp(x1);
    const double cw0 = std::cos(w0), sw0 = std::sin(w0);
    const double cw1 = std::cos(w1), sw1 = std::sin(w1);

    n_p[0] = A0 + C0;
    n_p[1] = e1 * (C1 * sw1 - (C0 + 2 * A0) * cw1) + e0 * (A1 * sw0 - (2 * C0 + A0) * cw0);
    n_p[2] = 2 * std::exp(x0 + x1) * ((A0 + C0) * cw1 * cw0 - A1 * cw1 * sw0 - C1 * cw0 * sw1)
        + C0 * std::exp(2 * x0) + A0 * std::exp(2 * x1);
    n_p[3] = std::exp(x1 + 2 * x0) * (C1 * sw1 - C0 * cw1)
        + std::exp(x0 + 2 * x1) * (A1 * sw0 - A0 * cw0);
    n_p[4] = 0.0;

    d_p[0] = 0.0;
    d_p[1] = -2 * e1 * cw1 - 2 * e0 * cw0;
    d_p[2] = 4 * cw1 * cw0 * std::exp(x0 + x1) + std::exp(2 * x1) + std::exp(2 * x0);
    d_p[3] = -2 * cw0 * std::exp(x0 + 2 * x1) - 2 * cw1 * std::exp(x1 + 2 * x0);
    d_p[4] = std::exp(2 * x0 + 2 * x1);

    for (int k = 0; k < 5; ++k)
        d_m[k] = d_p[k];
    n_m[0] = 0.0;
    for (int k = 1; k < 5; ++k)
        n_m[k] = n_p[k] - d_p[k] * n_p[0];

    double sumNp = 0.0, sumNm = 0.0, sumD = 1.0;
    for (int k = 0; k < 5; ++k) {
        sumNp += n_p[k];
        sumNm += n_m[k];
        sumD += d_p[k];
    }
    const double gainP = sumNp / sumD;
    const double gainM = sumNm / sumD;
    for (int k = 0; k < 5; ++k) {
        bd_p[k] = gainP * d_p[k];
        bd_m[k] = gainM * d_m[k];
    }
}

void Image_GetRow(const unsigned char* image, unsigned char* line, int index, int width, int height,
                  int bytes)
{
    if (!image || !line || width <= 0 || height <= 0 || bytes <= 0 || index < 0 || index >= height)
        return;
    const std::size_t rowBytes = std::size_t(width) * bytes;
    std::memcpy(line, image + std::size_t(index) * rowBytes, rowBytes);
}

void Image_SetRow(unsigned char* image, const unsigned char* line, int index, int width, int height,
                  int bytes)
{
    if (!image || !line || width <= 0 || height <= 0 || bytes <= 0 || index < 0 || index >= height)
        return;
    const std::size_t rowBytes = std::size_t(width) * bytes;
    std::memcpy(image + std::size_t(index) * rowBytes, line, rowBytes);
}

void Image_GetCol(const unsigned char* image, unsigned char* line, int index, int width, int height,
                  int bytes)
{
    if (!image || !line || width <= 0 || height <= 0 || bytes <= 0 || index < 0 || index >= width)
        return;
    const std::ptrdiff_t count = std::ptrdiff_t(bytes) * height;
    const unsigned char* p = image + index;
    for (std::ptrdiff_t k = 0; k < count; ++k, p += width)
        line[k] = *p;
}

void Image_SetCol(unsigned char* image, const unsigned char* line, int index, int width, int height,
                  int bytes)
{
    if (!image || !line || width <= 0 || height <= 0 || bytes <= 0 || index < 0 || index >= width)
        return;
    const std::ptrdiff_t count = std::ptrdiff_t(bytes) * height;
    unsigned char* p = image + index;
    for (std::ptrdiff_t k = 0; k < count; ++k, p += width)
        *p = line[k];
}

void GBlur(unsigned char* buffer, int width, int height, double vert, double horz, int stride,
           int bytes)
{
    if (!buffer || width <= 0 || height <= 0 || bytes < 1 || bytes > 4 || !std::isfinite(vert))
        return;
    const std::int64_t rowBytes = std::int64_t(width) * bytes;
    if (stride < rowBytes)
        return; // rows would overlap: no sound reading of such a buffer exists
    const bool gaps = stride != rowBytes;
    // The causal outputs of the widest tile of either pass, down a column or along a row.
    const std::size_t causalSize = std::max(std::size_t(kColumnTile) * std::size_t(height),
                                            std::size_t(kRowTileOfThrees) * std::size_t(width));

    // Everything is allocated before the first sample changes, so running out of memory leaves
    // the caller's pixels as they were.
    std::unique_ptr<unsigned char[]> packedCopy;
    std::vector<std::unique_ptr<WorkSpace>> work;
    try {
        if (gaps)
            packedCopy = std::make_unique_for_overwrite<unsigned char[]>(std::size_t(rowBytes)
                                                                         * std::size_t(height));
        const std::size_t threads = std::size_t(
            GBlurThreads(std::size_t(rowBytes) * std::size_t(height)));
        for (std::size_t t = 0; t < threads; ++t)
            work.push_back(std::make_unique<WorkSpace>(causalSize));
    } catch (const std::bad_alloc&) {
        return;
    }

    unsigned char* image = buffer;
    if (gaps) {
        image = packedCopy.get();
        for (int y = 0; y < height; ++y)
            std::memcpy(image + std::size_t(y) * rowBytes, buffer + std::size_t(y) * stride,
                        std::size_t(rowBytes));
    }

    // The vertical strength carries a single-precision factor of 0.6 and the truncated radius:
    // its gains (above 1 for small radii) are part of how every soft edge of the effects looks.
    const double r = std::fabs(std::trunc(vert)) + 1.0;
    const float sigma = static_cast<float>(sigmaForRadius(r)) * 0.6f;
    const Coefficients vertical = coefficientsFor(sigma);

    verticalPass(vertical, image, std::size_t(rowBytes), height, work);

    if (horz >= 2.0 && std::isfinite(horz)) {
        const double r2 = std::fabs(horz) + 1.0;
        const Coefficients horizontal = r2 == r ? vertical : coefficientsFor(sigmaForRadius(r2));
        horizontalPass(horizontal, image, width, height, bytes, work);
    }

    if (gaps) {
        for (int y = 0; y < height; ++y)
            std::memcpy(buffer + std::size_t(y) * stride, image + std::size_t(y) * rowBytes,
                        std::size_t(rowBytes));
    }
}
