#include "editor/ShownPicture.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "platform/UsableCores.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

namespace editor {

namespace {

// Box average of factor x factor pixels into each output pixel, in two steps per output row:
// the factor source rows summed byte by byte (a loop the compiler runs on wide registers), then
// the factor columns of each box. `Factor` and `Samples` 0 take the values given; fixed ones let
// the compiler unroll. `Sum` holds a column of factor bytes.
template <int Factor, int Samples, typename Sum>
void reduceRows(const QImage& source, QImage& out, int givenFactor, int givenSamples, int firstRow,
                int endRow)
{
    const int factor = Factor ? Factor : givenFactor;
    const int samples = Samples ? Samples : givenSamples;
    const std::size_t wide = std::size_t(out.width());
    const std::size_t span = wide * std::size_t(factor) * std::size_t(samples);
    const unsigned area = unsigned(factor * factor);
    std::vector<Sum> columns(span);
    for (int y = firstRow; y < endRow; ++y) {
        std::fill(columns.begin(), columns.end(), Sum(0));
        for (int dy = 0; dy < factor; ++dy) {
            const std::uint8_t* in = source.constScanLine(y * factor + dy);
            for (std::size_t i = 0; i < span; ++i)
                columns[i] = Sum(columns[i] + in[i]);
        }
        std::uint8_t* row = out.scanLine(y);
        for (std::size_t x = 0; x < wide; ++x) {
            const Sum* box = columns.data() + x * std::size_t(factor) * std::size_t(samples);
            for (int s = 0; s < samples; ++s) {
                unsigned sum = 0;
                for (int dx = 0; dx < factor; ++dx)
                    sum += box[std::size_t(dx) * std::size_t(samples) + std::size_t(s)];
                row[x * std::size_t(samples) + std::size_t(s)] = std::uint8_t((sum + area / 2)
                                                                              / area);
            }
        }
    }
}

void reduceRows(const QImage& source, QImage& out, int factor, int samples, int firstRow,
                int endRow)
{
    // Up to 16 rows of bytes fit 16 bits.
    if (samples == 4) {
        switch (factor) {
        case 2: reduceRows<2, 4, std::uint16_t>(source, out, 2, 4, firstRow, endRow); return;
        case 4: reduceRows<4, 4, std::uint16_t>(source, out, 4, 4, firstRow, endRow); return;
        case 8: reduceRows<8, 4, std::uint16_t>(source, out, 8, 4, firstRow, endRow); return;
        case 16: reduceRows<16, 4, std::uint16_t>(source, out, 16, 4, firstRow, endRow); return;
        default: break;
        }
    }
    reduceRows<0, 0, std::uint32_t>(source, out, factor, samples, firstRow, endRow);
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
            reduceRows(m_pixels, out, factor, samples, first, end);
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
