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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The edge samples of both recursions at step i < 4 (causal sample i, anticausal sample
// n - 1 - i) for the `c` channels of the line: the terms reaching past the line's end stand for
// copies of its first (last) sample.
void filterEdgeStep(const Coefficients& k, const double* src, double* yp, double* ym, int n, int c,
                    int i)
{
    const std::ptrdiff_t lastPixel = std::ptrdiff_t(n - 1) * c;
    const std::ptrdiff_t pi0 = std::ptrdiff_t(i) * c;
    const std::ptrdiff_t pj0 = std::ptrdiff_t(n - 1 - i) * c;
    for (int ch = 0; ch < c; ++ch) {
        const std::ptrdiff_t pi = pi0 + ch, pj = pj0 + ch;
        const double first = src[ch];
        const double last = src[lastPixel + ch];
        double sp = k.n_p[0] * src[pi];
        double sm = k.n_m[0] * src[pj];
        for (int m = 1; m <= i; ++m) {
            sp += k.n_p[m] * src[pi - m * c] - k.d_p[m] * yp[pi - m * c];
            sm += k.n_m[m] * src[pj + m * c] - k.d_m[m] * ym[pj + m * c];
        }
        for (int m = i + 1; m <= 4; ++m) {
            sp += (k.n_p[m] - k.bd_p[m]) * first;
            sm += (k.n_m[m] - k.bd_m[m]) * last;
        }
        yp[pi] = sp;
        ym[pj] = sm;
    }
}

// Steps i = 4 .. n - 1 of both recursions for the `c` channels of the line; C is c when it is
// known when compiling (full tiles), else 0. The terms are summed in the order k = 0 .. 4 for
// every sample, and this file is built without contraction into fused multiply-adds, so the
// vector forms the compiler makes of the channel loop give the same doubles as a
// sample-by-sample loop. The causal recursion runs forward over the line, then the anticausal one
// backward: each loop walks fewer arrays at once (a sixth faster than both in one loop), and the
// channels of a tile give each loop enough independent chains.
template <int C>
[[gnu::always_inline]] inline void filterMiddleSteps(const Coefficients& k,
                                                     const double* __restrict src,
                                                     double* __restrict yp, double* __restrict ym,
                                                     int n, int c)
{
    const std::ptrdiff_t w = C > 0 ? C : c;
    for (int i = 4; i < n; ++i) {
        const std::ptrdiff_t pi0 = std::ptrdiff_t(i) * w;
        for (std::ptrdiff_t ch = 0; ch < w; ++ch) {
            const std::ptrdiff_t pi = pi0 + ch;
            double sp = k.n_p[0] * src[pi];
            sp += k.n_p[1] * src[pi - w] - k.d_p[1] * yp[pi - w];
            sp += k.n_p[2] * src[pi - 2 * w] - k.d_p[2] * yp[pi - 2 * w];
            sp += k.n_p[3] * src[pi - 3 * w] - k.d_p[3] * yp[pi - 3 * w];
            sp += k.n_p[4] * src[pi - 4 * w] - k.d_p[4] * yp[pi - 4 * w];
            yp[pi] = sp;
        }
    }
    for (int i = 4; i < n; ++i) {
        const std::ptrdiff_t pj0 = std::ptrdiff_t(n - 1 - i) * w;
        for (std::ptrdiff_t ch = 0; ch < w; ++ch) {
            const std::ptrdiff_t pj = pj0 + ch;
            double sm = k.n_m[0] * src[pj];
            sm += k.n_m[1] * src[pj + w] - k.d_m[1] * ym[pj + w];
            sm += k.n_m[2] * src[pj + 2 * w] - k.d_m[2] * ym[pj + 2 * w];
            sm += k.n_m[3] * src[pj + 3 * w] - k.d_m[3] * ym[pj + 3 * w];
            sm += k.n_m[4] * src[pj + 4 * w] - k.d_m[4] * ym[pj + 4 * w];
            ym[pj] = sm;
        }
    }
}

// Byte columns filtered together in the vertical pass.
constexpr std::size_t kTileColumns = 16;

// The middle steps for a full tile of kTileColumns channels, built for the widest vector unit
// the processor has (chosen once at load); the arithmetic is the same in every build.
JORV_CPU_CLONES("avx512f", "avx2", "default")
void filterMiddleStepsOfTile(const Coefficients& k, const double* src, double* yp, double* ym,
                             int n)
{
    filterMiddleSteps<int(kTileColumns)>(k, src, yp, ym, n, int(kTileColumns));
}

unsigned char toSample(double z)
{
    if (z > 255.0)
        return 255;
    if (z > 0.0)
        return static_cast<unsigned char>(z); // truncation toward zero
    return 0;                                 // negative values and NaN
}

// The output samples toSample(yp + ym), four at a time on the vector unit where there is one:
// the same sums, clamped (maxpd answers its second operand, 0, for NaN) and truncated alike.
void toSamples(const double* yp, const double* ym, unsigned char* dst, std::ptrdiff_t count)
{
    std::ptrdiff_t s = 0;
#if defined(__SSE2__)
    const __m128d zero = _mm_setzero_pd();
    const __m128d top = _mm_set1_pd(255.0);
    for (; s + 4 <= count; s += 4) {
        const __m128d low = _mm_add_pd(_mm_loadu_pd(yp + s), _mm_loadu_pd(ym + s));
        const __m128d high = _mm_add_pd(_mm_loadu_pd(yp + s + 2), _mm_loadu_pd(ym + s + 2));
        const __m128i lowInts = _mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(low, zero), top));
        const __m128i highInts = _mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(high, zero), top));
        const __m128i words = _mm_packs_epi32(_mm_unpacklo_epi64(lowInts, highInts),
                                              _mm_setzero_si128());
        const int four = _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
        std::memcpy(dst + s, &four, 4);
    }
#endif
    for (; s < count; ++s)
        dst[s] = toSample(yp[s] + ym[s]);
}

// Converts `count` samples to doubles: the line the filter reads.
template <std::size_t Count>
[[gnu::always_inline]] inline void widen(const unsigned char* __restrict from,
                                         double* __restrict to)
{
    for (std::size_t b = 0; b < Count; ++b)
        to[b] = from[b];
}

// Filters one line of `n` pixels of `c` interleaved channels from `src` (the samples as doubles,
// each converted once rather than at each of the ten terms that read it) into `dst`, each channel
// alone. `yp` and `ym` hold n x c doubles: the causal and anticausal outputs. Samples before the
// start (after the end) of the line count as copies of the first (last) sample, which the
// boundary terms stand for. Every output is written before it is read as a past output, so
// values left from an earlier line never leak in. The terms are summed in the order k = 0 .. 4
// for every sample; only the loop shape differs between the line's ends and its middle.
void filterLine(const Coefficients& k, const double* src, unsigned char* dst, double* yp,
                double* ym, int n, int c)
{
    for (int i = 0; i < std::min(n, 4); ++i)
        filterEdgeStep(k, src, yp, ym, n, c, i);
    if (c == int(kTileColumns))
        filterMiddleStepsOfTile(k, src, yp, ym, n);
    else
        filterMiddleSteps<0>(k, src, yp, ym, n, c);
    toSamples(yp, ym, dst, std::ptrdiff_t(n) * c);
}

// The per-thread work space: the two accumulators and the line as read (as doubles) and as
// written, for up to kTileColumns channels along the longer side, so that both passes share it.
// Left unfilled: every sample is written before it is read.
struct WorkSpace {
    std::unique_ptr<double[]> causal;
    std::unique_ptr<double[]> anticausal;
    std::unique_ptr<double[]> lineIn;
    std::unique_ptr<unsigned char[]> lineOut;

    explicit WorkSpace(std::size_t longerSide)
        : causal(std::make_unique_for_overwrite<double[]>(kTileColumns * longerSide))
        , anticausal(std::make_unique_for_overwrite<double[]>(kTileColumns * longerSide))
        , lineIn(std::make_unique_for_overwrite<double[]>(kTileColumns * longerSide))
        , lineOut(std::make_unique_for_overwrite<unsigned char[]>(kTileColumns * longerSide))
    {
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
    const std::size_t tiles = (rowBytes + kTileColumns - 1) / kTileColumns;
    forParts(tiles, spaces, [&](std::size_t firstTile, std::size_t endTile, WorkSpace& work) {
        double* in = work.lineIn.get();
        unsigned char* out = work.lineOut.get();
        for (std::size_t tile = firstTile; tile < endTile; ++tile) {
            const std::size_t b0 = tile * kTileColumns;
            const std::size_t nb = std::min(kTileColumns, rowBytes - b0);
            for (int y = 0; y < height; ++y) {
                const unsigned char* row = image + std::size_t(y) * rowBytes + b0;
                double* line = in + std::size_t(y) * nb;
                if (nb == kTileColumns) {
                    widen<kTileColumns>(row, line);
                    continue;
                }
                for (std::size_t b = 0; b < nb; ++b)
                    line[b] = row[b];
            }
            filterLine(k, in, out, work.causal.get(), work.anticausal.get(), height, int(nb));
            for (int y = 0; y < height; ++y)
                std::memcpy(image + std::size_t(y) * rowBytes + b0, out + std::size_t(y) * nb, nb);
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
    const int rowsPerTile = std::max<int>(1, int(kTileColumns) / bytes);
    const std::size_t groups = std::size_t((height + rowsPerTile - 1) / rowsPerTile);
    forParts(groups, spaces, [&](std::size_t firstGroup, std::size_t endGroup, WorkSpace& work) {
        double* in = work.lineIn.get();
        unsigned char* out = work.lineOut.get();
        for (std::size_t group = firstGroup; group < endGroup; ++group) {
            const int y0 = int(group) * rowsPerTile;
            const int rows = std::min(rowsPerTile, height - y0);
            const std::size_t c = std::size_t(rows) * bytes;
            for (int r = 0; r < rows; ++r) {
                const unsigned char* row = image + std::size_t(y0 + r) * rowBytes;
                double* column = in + std::size_t(r) * bytes;
                if (bytes == 4) {
                    for (int x = 0; x < width; ++x)
                        widen<4>(row + std::size_t(x) * 4, column + x * c);
                    continue;
                }
                for (int x = 0; x < width; ++x)
                    for (int ch = 0; ch < bytes; ++ch)
                        column[x * c + ch] = row[std::size_t(x) * bytes + ch];
            }
            filterLine(k, in, out, work.causal.get(), work.anticausal.get(), width, int(c));
            for (int r = 0; r < rows; ++r) {
                unsigned char* row = image + std::size_t(y0 + r) * rowBytes;
                if (bytes == 4) {
                    for (int x = 0; x < width; ++x)
                        std::memcpy(row + std::size_t(x) * 4, out + x * c + std::size_t(r) * 4, 4);
                    continue;
                }
                for (int x = 0; x < width; ++x)
                    for (int ch = 0; ch < bytes; ++ch)
                        row[std::size_t(x) * bytes + ch] = out[x * c + std::size_t(r) * bytes + ch];
            }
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
    const std::size_t longerSide = std::size_t(std::max(width, height));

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
            work.push_back(std::make_unique<WorkSpace>(longerSide));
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
