// The bicubic B-spline and box-filter kernels of CPicture::Resample.
#include "PictureLib/picture/PictureResampleKernels.h"

#include "PictureLib/picture/CPicture.h"
#include "PictureLib/picture/PictureOps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

using namespace picturelib::ops;

namespace {

std::uint8_t toByte(std::int64_t value)
{
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(value, 0, 255));
}

} // namespace

void ResampleBicubic(CPicture& src, CPicture& dst, float xScale, float yScale)
{
    const std::int32_t width = src.head.biWidth;
    const std::int32_t height = src.head.biHeight;
    const std::int32_t newx = dst.head.biWidth;
    const bool direct = src.head.biBitCount == 24 && dst.head.biBitCount == 24;

    // The weights and clamped columns of the four taps depend on the column only.
    std::vector<float> weightX(std::size_t(newx) * 4);
    std::vector<std::int32_t> tapX(std::size_t(newx) * 4);
    for (std::int32_t x = 0; x < newx; ++x) {
        const float fx = float(x) * xScale - 0.5f;
        const float floorX = std::floor(fx);
        const std::int32_t ix = truncToInt(floorX);
        const float b = fx - floorX;
        for (std::int32_t n = -1; n <= 2; ++n) {
            const std::size_t k = std::size_t(x) * 4 + std::size_t(n + 1);
            weightX[k] = CPicture::b3spline(b - float(n));
            tapX[k] = std::clamp(ix + n, 0, width - 1);
        }
    }

    for (std::int32_t y = 0; y < dst.head.biHeight; ++y) {
        if (escaped(src))
            break;
        setProgress(src, y, dst.head.biHeight);
        const float fy = float(y) * yScale - 0.5f;
        const float floorY = std::floor(fy);
        const std::int32_t iy = truncToInt(floorY);
        const float a = fy - floorY;
        float weightY[4];
        std::int32_t tapY[4];
        for (std::int32_t m = -1; m <= 2; ++m) {
            weightY[m + 1] = CPicture::b3spline(float(m) - a);
            tapY[m + 1] = std::clamp(iy + m, 0, height - 1);
        }
        for (std::int32_t x = 0; x < newx; ++x) {
            float red = 0, green = 0, blue = 0;
            for (int m = 0; m < 4; ++m) {
                const std::uint8_t* sourceRow = direct ? row(src, tapY[m]) : nullptr;
                for (int n = 0; n < 4; ++n) {
                    const std::size_t k = std::size_t(x) * 4 + std::size_t(n);
                    const float w = weightY[m] * weightX[k];
                    if (direct) {
                        const std::uint8_t* pixel = sourceRow + std::size_t(tapX[k]) * 3;
                        blue += w * float(pixel[0]);
                        green += w * float(pixel[1]);
                        red += w * float(pixel[2]);
                    } else {
                        const tagRGBQUAD c = src.GetPixelColor(tapX[k], tapY[m]);
                        blue += w * float(c.rgbBlue);
                        green += w * float(c.rgbGreen);
                        red += w * float(c.rgbRed);
                    }
                }
            }
            const tagRGBQUAD c{toByte(truncToInt(blue)), toByte(truncToInt(green)),
                               toByte(truncToInt(red)), 0};
            storeColour(dst, direct, x, y, c);
        }
    }
}

// Accumulator rows A (the destination row being filled) and C (the next one) hold sums of
// byte x weight, weights in thousandths of a source pixel. A source row or column that straddles
// a destination boundary is split between both sides. The sums are 64-bit: large boxes (a
// picture shrunk to a small thumbnail) pass the 32-bit range.
BoxShrink24::BoxShrink24(std::int32_t width, std::int32_t newx, std::int32_t newy, float xScale,
                         float yScale, std::uint8_t* destination, std::size_t stride)
    : m_width(width)
    , m_newx(newx)
    , m_newy(newy)
    , m_yScale(yScale)
    , m_nScale(std::max<std::int64_t>(1, truncToInt((xScale * 1000.0f) * yScale)))
    // Three entries per column, three for the column a row's last pixel may spill into, and
    // three more so that float drift in the column boundaries can never index past the end.
    , m_rowA(std::size_t(newx) * 3 + 6, 0)
    , m_rowC(std::size_t(newx) * 3 + 6, 0)
    , m_A(m_rowA.data())
    , m_C(m_rowC.data())
    , m_columnSplit(std::size_t(width), -1)
    , m_fEndY(yScale - 1.0f)
    , m_destination(destination)
    , m_stride(stride)
{
    // Every source row meets the column boundaries at the same pixels: find them once. -1
    // marks a pixel that lies wholly in the current column, else its share of the next one.
    float fEndX = xScale - 1.0f;
    std::int32_t u = 0;
    for (std::int32_t x = 0; x < width; ++x) {
        if (float(x) < fEndX || u >= newx)
            continue;
        m_columnSplit[std::size_t(x)] = truncToInt((float(x) - fEndX) * 1000.0f);
        m_splitPixels.push_back(x);
        fEndX += xScale;
        ++u;
    }
}

void BoxShrink24::addRow(const std::uint8_t* s)
{
    addPixels<3, false>(s);
}

void BoxShrink24::addRedFirstQuads(const std::uint8_t* s)
{
    addPixels<4, true>(s);
}

template <int Step, bool RedFirst>
void BoxShrink24::addPixels(const std::uint8_t* s)
{
    // Sample k of the destination's pixel (blue first) is sample channel(k) of the source's.
    const auto channel = [](int k) { return RedFirst ? 2 - k : k; };
    const std::int32_t y = m_y++;
    std::int64_t* A = m_A;
    std::int64_t* C = m_C;
    std::int32_t u = 0;
    std::size_t i = 0;
    if (float(y) < m_fEndY) {
        // The whole source row lies in destination row v: the pixels wholly inside a column are
        // summed first and added once (integer sums, so the same totals in another order).
        std::int32_t x = 0;
        for (const std::int32_t split : m_splitPixels) {
            std::int64_t sum[3] = {0, 0, 0};
            for (; x < split; ++x, s += Step)
                for (int k = 0; k < 3; ++k)
                    sum[k] += s[channel(k)];
            for (int k = 0; k < 3; ++k)
                A[i + std::size_t(k)] += kAccuracy * sum[k];
            const std::int64_t wX = m_columnSplit[std::size_t(x)];
            for (int k = 0; k < 3; ++k, ++i) {
                A[i] += (kAccuracy - wX) * s[channel(k)];
                A[i + 3] += wX * s[channel(k)];
            }
            ++u;
            ++x;
            s += Step;
        }
        std::int64_t sum[3] = {0, 0, 0};
        for (; x < m_width; ++x, s += Step)
            for (int k = 0; k < 3; ++k)
                sum[k] += s[channel(k)];
        for (int k = 0; k < 3; ++k)
            A[i + std::size_t(k)] += kAccuracy * sum[k];
        return;
    }
    // The source row is split between destination rows v and v + 1; row v is finished.
    const std::int64_t wY = truncToInt((float(y) - m_fEndY) * 1000.0f);
    std::uint8_t* d = m_v < m_newy ? m_destination + std::size_t(m_v) * m_stride : nullptr;
    for (std::int32_t x = 0; x < m_width; ++x, s += Step) {
        const std::int64_t wX = m_columnSplit[std::size_t(x)];
        if (wX < 0) {
            for (int j = 0; j < 3; ++j) {
                A[i + j] += (kAccuracy - wY) * s[channel(j)];
                C[i + j] += wY * s[channel(j)];
            }
            continue;
        }
        for (int k = 0; k < 3; ++k, ++i) {
            A[i] += (kAccuracy - wY) * (kAccuracy - wX) * s[channel(k)] / kAccuracy;
            if (d)
                d[i] = toByte(A[i] / m_nScale);
            C[i] += wY * (kAccuracy - wX) * s[channel(k)] / kAccuracy;
            A[i + 3] += (kAccuracy - wY) * wX * s[channel(k)] / kAccuracy;
            C[i + 3] = wY * wX * s[channel(k)] / kAccuracy;
        }
        ++u;
    }
    if (u < m_newx && d) {
        d[i] = toByte(A[i] / m_nScale);
        d[i + 1] = toByte(A[i + 1] / m_nScale);
        d[i + 2] = toByte(A[i + 2] / m_nScale);
    }
    std::swap(m_A, m_C);
    m_C[0] = m_C[1] = m_C[2] = 0;
    ++m_v;
    m_fEndY += m_yScale;
}

void BoxShrink24::finish()
{
    if (m_v >= m_newy)
        return;
    std::uint8_t* d = m_destination + std::size_t(m_v) * m_stride;
    for (std::size_t k = 0; k < std::size_t(m_newx) * 3; ++k)
        d[k] = toByte(m_A[k] / m_nScale);
}

void ResampleBox24(CPicture& src, CPicture& dst, float xScale, float yScale)
{
    const std::int32_t height = src.head.biHeight;
    BoxShrink24 box(src.head.biWidth, dst.head.biWidth, dst.head.biHeight, xScale, yScale,
                    row(dst, 0), dst.info.dwEffWidth);
    for (std::int32_t y = 0; y < height; ++y) {
        if (escaped(src))
            break;
        setProgress(src, y, height);
        box.addRow(row(src, y));
    }
    box.finish();
}
