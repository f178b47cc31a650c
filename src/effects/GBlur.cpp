// The recursive Gaussian blur: a fourth-order causal plus anticausal recursion per line, so the
// cost per sample is the same for every radius.
#include "GBlur.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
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

unsigned char toSample(double z)
{
    if (z > 255.0)
        return 255;
    if (z > 0.0)
        return static_cast<unsigned char>(z); // truncation toward zero
    return 0;                                 // negative values and NaN
}

// Filters one line of `n` pixels of `c` interleaved channels from `src` into `dst`, each channel
// alone. `yp` and `ym` hold n x c doubles: the causal and anticausal outputs. Samples before the
// start (after the end) of the line count as copies of the first (last) sample, which the
// boundary terms stand for. Every output is written before it is read as a past output, so
// values left from an earlier line never leak in. The terms are summed in the order k = 0 .. 4
// for every sample; only the loop shape differs between the line's ends and its middle.
void filterLine(const Coefficients& k, const unsigned char* src, unsigned char* dst, double* yp,
                double* ym, int n, int c)
{
    const std::ptrdiff_t lastPixel = std::ptrdiff_t(n - 1) * c;
    for (int i = 0; i < n; ++i) {
        const int j = n - 1 - i;
        const std::ptrdiff_t pi0 = std::ptrdiff_t(i) * c;
        const std::ptrdiff_t pj0 = std::ptrdiff_t(j) * c;
        if (i >= 4) {
            for (int ch = 0; ch < c; ++ch) {
                const std::ptrdiff_t pi = pi0 + ch, pj = pj0 + ch;
                // The k = 0 terms: the output itself is still 0 there, and D[0] is 0 too.
                double sp = k.n_p[0] * src[pi];
                double sm = k.n_m[0] * src[pj];
                sp += k.n_p[1] * src[pi - c] - k.d_p[1] * yp[pi - c];
                sm += k.n_m[1] * src[pj + c] - k.d_m[1] * ym[pj + c];
                sp += k.n_p[2] * src[pi - 2 * c] - k.d_p[2] * yp[pi - 2 * c];
                sm += k.n_m[2] * src[pj + 2 * c] - k.d_m[2] * ym[pj + 2 * c];
                sp += k.n_p[3] * src[pi - 3 * c] - k.d_p[3] * yp[pi - 3 * c];
                sm += k.n_m[3] * src[pj + 3 * c] - k.d_m[3] * ym[pj + 3 * c];
                sp += k.n_p[4] * src[pi - 4 * c] - k.d_p[4] * yp[pi - 4 * c];
                sm += k.n_m[4] * src[pj + 4 * c] - k.d_m[4] * ym[pj + 4 * c];
                yp[pi] = sp;
                ym[pj] = sm;
            }
            continue;
        }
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
    const std::ptrdiff_t count = std::ptrdiff_t(n) * c;
    for (std::ptrdiff_t s = 0; s < count; ++s)
        dst[s] = toSample(yp[s] + ym[s]);
}

// Byte columns filtered together in the vertical pass.
constexpr std::size_t kTileColumns = 16;

// The per-call work space: the two accumulators and the line as read and as written, for up to
// kTileColumns channels along the longer side, so that both passes share it.
struct WorkSpace {
    std::vector<double> causal;
    std::vector<double> anticausal;
    std::vector<unsigned char> lineIn;
    std::vector<unsigned char> lineOut;

    explicit WorkSpace(std::size_t longerSide)
        : causal(kTileColumns * longerSide), anticausal(causal.size()), lineIn(causal.size()),
          lineOut(causal.size())
    {
    }
};

// The vertical pass. Channel c of pixel y of the column line x (Image_GetCol) is byte
// c x width + x of packed row y, and the filter treats every channel alone, so the pass filters
// each byte column of the packed image down its rows, independently of the others. Neighbouring
// byte columns are taken a tile at a time and filtered as the channels of one line: the same
// lines and the same arithmetic as whole column lines, without a cache miss per sample and with
// independent recursions side by side.
void verticalPass(const Coefficients& k, unsigned char* image, std::size_t rowBytes, int height,
                  WorkSpace& work)
{
    unsigned char* in = work.lineIn.data();
    unsigned char* out = work.lineOut.data();
    for (std::size_t b0 = 0; b0 < rowBytes; b0 += kTileColumns) {
        const std::size_t nb = std::min(kTileColumns, rowBytes - b0);
        for (int y = 0; y < height; ++y)
            std::memcpy(in + std::size_t(y) * nb, image + std::size_t(y) * rowBytes + b0, nb);
        filterLine(k, in, out, work.causal.data(), work.anticausal.data(), height, int(nb));
        for (int y = 0; y < height; ++y)
            std::memcpy(image + std::size_t(y) * rowBytes + b0, out + std::size_t(y) * nb, nb);
    }
}

// The horizontal pass: every row (Image_GetRow) filtered as `width` pixels of `bytes` channels.
// Several rows are interleaved into one line of more channels, which filters each of them
// exactly as alone, with independent recursions side by side.
void horizontalPass(const Coefficients& k, unsigned char* image, int width, int height,
                    int bytes, WorkSpace& work)
{
    const std::size_t rowBytes = std::size_t(width) * bytes;
    const int rowsPerTile = std::max<int>(1, int(kTileColumns) / bytes);
    unsigned char* in = work.lineIn.data();
    unsigned char* out = work.lineOut.data();
    for (int y0 = 0; y0 < height; y0 += rowsPerTile) {
        const int rows = std::min(rowsPerTile, height - y0);
        const std::size_t c = std::size_t(rows) * bytes;
        for (int r = 0; r < rows; ++r) {
            const unsigned char* row = image + std::size_t(y0 + r) * rowBytes;
            for (int x = 0; x < width; ++x)
                for (int ch = 0; ch < bytes; ++ch)
                    in[x * c + std::size_t(r) * bytes + ch] = row[std::size_t(x) * bytes + ch];
        }
        filterLine(k, in, out, work.causal.data(), work.anticausal.data(), width, int(c));
        for (int r = 0; r < rows; ++r) {
            unsigned char* row = image + std::size_t(y0 + r) * rowBytes;
            for (int x = 0; x < width; ++x)
                for (int ch = 0; ch < bytes; ++ch)
                    row[std::size_t(x) * bytes + ch] = out[x * c + std::size_t(r) * bytes + ch];
        }
    }
}

} // namespace

void find_constants(double* n_p, double* n_m, double* d_p, double* d_m, double* bd_p,
                    double* bd_m, double std_dev)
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

void Image_GetRow(const unsigned char* image, unsigned char* line, int index, int width,
                  int height, int bytes)
{
    if (!image || !line || width <= 0 || height <= 0 || bytes <= 0 || index < 0 || index >= height)
        return;
    const std::size_t rowBytes = std::size_t(width) * bytes;
    std::memcpy(line, image + std::size_t(index) * rowBytes, rowBytes);
}

void Image_SetRow(unsigned char* image, const unsigned char* line, int index, int width,
                  int height, int bytes)
{
    if (!image || !line || width <= 0 || height <= 0 || bytes <= 0 || index < 0 || index >= height)
        return;
    const std::size_t rowBytes = std::size_t(width) * bytes;
    std::memcpy(image + std::size_t(index) * rowBytes, line, rowBytes);
}

void Image_GetCol(const unsigned char* image, unsigned char* line, int index, int width,
                  int height, int bytes)
{
    if (!image || !line || width <= 0 || height <= 0 || bytes <= 0 || index < 0 || index >= width)
        return;
    const std::ptrdiff_t count = std::ptrdiff_t(bytes) * height;
    const unsigned char* p = image + index;
    for (std::ptrdiff_t k = 0; k < count; ++k, p += width)
        line[k] = *p;
}

void Image_SetCol(unsigned char* image, const unsigned char* line, int index, int width,
                  int height, int bytes)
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
    std::unique_ptr<WorkSpace> work;
    try {
        if (gaps)
            packedCopy = std::make_unique_for_overwrite<unsigned char[]>(
                std::size_t(rowBytes) * std::size_t(height));
        work = std::make_unique<WorkSpace>(longerSide);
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

    verticalPass(vertical, image, std::size_t(rowBytes), height, *work);

    if (horz >= 2.0 && std::isfinite(horz)) {
        const double r2 = std::fabs(horz) + 1.0;
        const Coefficients horizontal = r2 == r ? vertical : coefficientsFor(sigmaForRadius(r2));
        horizontalPass(horizontal, image, width, height, bytes, *work);
    }

    if (gaps) {
        for (int y = 0; y < height; ++y)
            std::memcpy(buffer + std::size_t(y) * stride, image + std::size_t(y) * rowBytes,
                        std::size_t(rowBytes));
    }
}
