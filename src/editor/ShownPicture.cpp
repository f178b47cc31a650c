#include "editor/ShownPicture.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "platform/UsableCores.h"

#include <QPainter>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace editor {

namespace {

// Box average of factor x factor pixels of 4-byte pixels into each output pixel, for any factor.
void reduceRowsAnyFactor(const QImage& source, QImage& out, int factor, int firstRow, int endRow)
{
    const int wide = out.width();
    const unsigned area = unsigned(factor * factor);
    std::vector<unsigned> sums(std::size_t(wide) * 4);
    for (int y = firstRow; y < endRow; ++y) {
        std::fill(sums.begin(), sums.end(), 0u);
        for (int dy = 0; dy < factor; ++dy) {
            const std::uint8_t* in = source.constScanLine(y * factor + dy);
            for (int x = 0; x < wide; ++x) {
                unsigned* sum = sums.data() + std::size_t(x) * 4;
                for (int dx = 0; dx < factor; ++dx, in += 4) {
                    sum[0] += in[0];
                    sum[1] += in[1];
                    sum[2] += in[2];
                    sum[3] += in[3];
                }
            }
        }
        std::uint8_t* row = out.scanLine(y);
        for (std::size_t i = 0; i < sums.size(); ++i)
            row[i] = std::uint8_t((sums[i] + area / 2) / area);
    }
}

// The same for the even factors up to 16, two pixels at a time in one 64-bit word (bytes in
// little-endian order): the bytes at even places (first and third samples) and at odd places
// (second and fourth) are spread to 16-bit lanes, so one addition sums four samples, with no wide
// registers needed. A lane sums factor / 2 x factor bytes, at most 32640 for factor 16.
template <int Factor>
void reducePairedRows(const QImage& source, QImage& out, int firstRow, int endRow)
{
    static_assert(Factor % 2 == 0 && Factor <= 16);
    constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FFull;
    constexpr unsigned kArea = unsigned(Factor * Factor);
    const std::size_t wide = std::size_t(out.width());
    std::vector<std::uint64_t> sums(wide * 2);
    const auto mean = [](std::uint64_t lanes, int first) {
        const unsigned sum = unsigned((lanes >> (16 * first)) & 0xFFFF)
            + unsigned((lanes >> (16 * (first + 2))) & 0xFFFF);
        return std::uint8_t((sum + kArea / 2) / kArea);
    };
    for (int y = firstRow; y < endRow; ++y) {
        std::fill(sums.begin(), sums.end(), std::uint64_t(0));
        for (int dy = 0; dy < Factor; ++dy) {
            const std::uint8_t* in = source.constScanLine(y * Factor + dy);
            for (std::size_t x = 0; x < wide; ++x) {
                std::uint64_t even = 0;
                std::uint64_t odd = 0;
                for (int dx = 0; dx < Factor; dx += 2, in += 8) {
                    std::uint64_t pair;
                    std::memcpy(&pair, in, 8);
                    even += pair & kEvenBytes;
                    odd += (pair >> 8) & kEvenBytes;
                }
                sums[2 * x] += even;
                sums[2 * x + 1] += odd;
            }
        }
        std::uint8_t* row = out.scanLine(y);
        for (std::size_t x = 0; x < wide; ++x, row += 4) {
            row[0] = mean(sums[2 * x], 0);
            row[1] = mean(sums[2 * x + 1], 0);
            row[2] = mean(sums[2 * x], 1);
            row[3] = mean(sums[2 * x + 1], 1);
        }
    }
}

void reduceRows(const QImage& source, QImage& out, int factor, int firstRow, int endRow)
{
    if constexpr (std::endian::native == std::endian::little) {
        switch (factor) {
        case 2: reducePairedRows<2>(source, out, firstRow, endRow); return;
        case 4: reducePairedRows<4>(source, out, firstRow, endRow); return;
        case 8: reducePairedRows<8>(source, out, firstRow, endRow); return;
        case 16: reducePairedRows<16>(source, out, firstRow, endRow); return;
        default: break;
        }
    }
    reduceRowsAnyFactor(source, out, factor, firstRow, endRow);
}

// Box average of 3-byte or 1-byte pixels: the same with `samples` bytes a pixel.
void reduceRowsGeneric(const QImage& source, QImage& out, int factor, int samples, int firstRow,
                       int endRow)
{
    const int wide = out.width();
    const unsigned area = unsigned(factor * factor);
    std::vector<unsigned> sums(std::size_t(wide) * std::size_t(samples));
    for (int y = firstRow; y < endRow; ++y) {
        std::fill(sums.begin(), sums.end(), 0u);
        for (int dy = 0; dy < factor; ++dy) {
            const std::uint8_t* in = source.constScanLine(y * factor + dy);
            for (int x = 0; x < wide; ++x)
                for (int dx = 0; dx < factor; ++dx)
                    for (int s = 0; s < samples; ++s)
                        sums[std::size_t(x) * std::size_t(samples) + std::size_t(s)] += *in++;
        }
        std::uint8_t* row = out.scanLine(y);
        for (std::size_t i = 0; i < sums.size(); ++i)
            row[i] = std::uint8_t((sums[i] + area / 2) / area);
    }
}

} // namespace

ShownPicture::ShownPicture(std::shared_ptr<const QUBMacCMBitmap> bitmap, bool flipped)
    : m_bitmap(std::move(bitmap))
    , m_flipped(flipped)
{
    // A view over the bitmap's pixels; the bitmap is kept alive and never changed meanwhile.
    if (m_bitmap)
        m_pixels = m_bitmap->imageView();
}

int ShownPicture::reductionFor(int pictureWidth, int targetWidth)
{
    int factor = 1;
    while (targetWidth > 0 && pictureWidth / (factor * 2) >= targetWidth && factor < 64)
        factor *= 2;
    return factor;
}

int ShownPicture::bandsForThisMachine()
{
    return std::clamp(platform::usableCores(), 1, 4);
}

const QImage& ShownPicture::reducedBy(int factor) const
{
    if (factor <= 1 || m_pixels.isNull())
        return m_pixels;
    auto found = m_reduced.find(factor);
    if (found != m_reduced.end())
        return found->second;
    const int wide = m_pixels.width() / factor;
    const int high = m_pixels.height() / factor;
    if (wide < 1 || high < 1)
        return m_pixels;
    QImage out(wide, high, m_pixels.format());
    const int samples = m_pixels.depth() / 8;
    // Rows in bands on a few threads: a photo's pixels are read once, as fast as memory allows.
    const int bands = bandsForThisMachine();
    std::vector<std::thread> workers;
    const int step = (high + bands - 1) / bands;
    for (int first = 0; first < high; first += step) {
        const int end = std::min(high, first + step);
        workers.emplace_back([this, &out, factor, samples, first, end] {
            if (samples == 4)
                reduceRows(m_pixels, out, factor, first, end);
            else
                reduceRowsGeneric(m_pixels, out, factor, samples, first, end);
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    return m_reduced.emplace(factor, std::move(out)).first->second;
}

void ShownPicture::draw(QPainter& painter, const QRect& target, const QRect& exposed) const
{
    if (m_pixels.isNull() || target.isEmpty())
        return;
    const QImage& source = reducedBy(reductionFor(m_pixels.width(), target.width()));
    painter.save();
    painter.setClipRect(exposed, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          source.width() != target.width() || source.height() != target.height());
    if (m_flipped) {
        // Rows bottom-up in memory: drawn mirrored top to bottom.
        painter.translate(0, target.top() + target.bottom() + 1);
        painter.scale(1, -1);
    }
    painter.drawImage(target, source);
    painter.restore();
}

} // namespace editor
