#include "editor/ShownPicture.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "PictureLib/support/CpuClones.h"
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

// Sums up to this many rows fit the 16-bit lanes of the column sums (255 x 257 < 65536).
constexpr int kMostRowsIn16Bits = 257;

// The column sums of a band row: the bytes at even places of the source rows added up in `even`,
// those at odd places in `odd` (lane i holds bytes 2i and 2i + 1).
struct ColumnSums {
    std::vector<std::uint16_t> even;
    std::vector<std::uint16_t> odd;

    explicit ColumnSums(std::size_t bytes)
        : even((bytes + 1) / 2)
        , odd((bytes + 1) / 2)
    {
    }
    void clear()
    {
        std::fill(even.begin(), even.end(), std::uint16_t(0));
        std::fill(odd.begin(), odd.end(), std::uint16_t(0));
    }
    unsigned at(std::size_t byte) const { return (byte & 1 ? odd : even)[byte >> 1]; }
};

// Adds one source row's first `bytes` bytes to the column sums. Thirty-two bytes a step in
// 16-bit lanes where bytes lie little-endian in a lane (the low byte is the even one), built for
// the widest vector unit the processor has (chosen once at load); the sums are the same in every
// build.
JORV_CPU_CLONES("avx2", "default")
void addRow(const std::uint8_t* in, std::size_t bytes, ColumnSums& sums)
{
    constexpr std::size_t kStep = 32;
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        using Lanes = std::uint16_t __attribute__((vector_size(kStep)));
        std::uint16_t* even = sums.even.data();
        std::uint16_t* odd = sums.odd.data();
        for (; i + kStep <= bytes; i += kStep) {
            Lanes pairs;
            Lanes evenSums;
            Lanes oddSums;
            std::memcpy(&pairs, in + i, kStep);
            std::memcpy(&evenSums, even + i / 2, kStep);
            std::memcpy(&oddSums, odd + i / 2, kStep);
            evenSums += pairs & 0xFF;
            oddSums += pairs >> 8;
            std::memcpy(even + i / 2, &evenSums, kStep);
            std::memcpy(odd + i / 2, &oddSums, kStep);
        }
    }
    for (; i < bytes; ++i)
        (i & 1 ? sums.odd : sums.even)[i >> 1] = std::uint16_t(sums.at(i) + in[i]);
}

// The rounded mean of each box of factor x factor pixels of `samples` bytes into the output rows
// [firstRow, endRow): the column sums of the box's rows first (one pass over the source, on wide
// registers), then the sums across each box's columns.
void reduceRows(const QImage& source, QImage& out, int factor, int samples, int firstRow,
                int endRow)
{
    const std::size_t wide = std::size_t(out.width());
    const std::size_t step = std::size_t(factor) * std::size_t(samples);
    const unsigned area = unsigned(factor * factor);
    const auto mean = [area](unsigned sum) { return std::uint8_t((sum + area / 2) / area); };
    ColumnSums sums(wide * step);
    for (int y = firstRow; y < endRow; ++y) {
        sums.clear();
        for (int dy = 0; dy < factor; ++dy)
            addRow(source.constScanLine(y * factor + dy), wide * step, sums);
        std::uint8_t* row = out.scanLine(y);
        if (samples == 4) {
            // A pixel's first and third bytes lie in even places, its second and fourth in odd.
            const std::size_t boxWide = std::size_t(factor);
            for (std::size_t x = 0; x < wide; ++x, row += 4) {
                unsigned total[4] = {};
                for (std::size_t p = x * boxWide; p < (x + 1) * boxWide; ++p) {
                    total[0] += sums.even[2 * p];
                    total[1] += sums.odd[2 * p];
                    total[2] += sums.even[2 * p + 1];
                    total[3] += sums.odd[2 * p + 1];
                }
                for (int s = 0; s < 4; ++s)
                    row[s] = mean(total[s]);
            }
            continue;
        }
        for (std::size_t x = 0; x < wide; ++x)
            for (int s = 0; s < samples; ++s) {
                unsigned total = 0;
                for (std::size_t byte = x * step + std::size_t(s); byte < (x + 1) * step;
                     byte += std::size_t(samples))
                    total += sums.at(byte);
                row[x * std::size_t(samples) + std::size_t(s)] = mean(total);
            }
    }
}

// The same for factors whose column sums could overflow 16 bits: every sample summed on its own.
void reduceRowsWide(const QImage& source, QImage& out, int factor, int samples, int firstRow,
                    int endRow)
{
    const int wide = out.width();
    const unsigned area = unsigned(factor) * unsigned(factor);
    std::vector<std::uint64_t> sums(std::size_t(wide) * std::size_t(samples));
    for (int y = firstRow; y < endRow; ++y) {
        std::fill(sums.begin(), sums.end(), std::uint64_t(0));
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
    const auto reduceBand = [this, &out, factor, samples](int first, int end) {
        if (factor <= kMostRowsIn16Bits)
            reduceRows(m_pixels, out, factor, samples, first, end);
        else
            reduceRowsWide(m_pixels, out, factor, samples, first, end);
    };
    // Rows in bands on a few threads: a photo's pixels are read once, as fast as memory allows.
    // With one processor the band is reduced here: a thread would only wait its turn.
    const int bands = bandsForThisMachine();
    const int step = (high + bands - 1) / bands;
    std::vector<std::thread> workers;
    for (int first = step; first < high; first += step)
        workers.emplace_back(reduceBand, first, std::min(high, first + step));
    reduceBand(0, std::min(high, step));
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
