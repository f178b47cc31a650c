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

// Box average of factor x factor pixels of 4-byte pixels into each output pixel. `Factor` 0
// takes the factor as given; a fixed one lets the compiler unroll the pixels of a box.
template <int Factor>
void reduceRows(const QImage& source, QImage& out, int givenFactor, int firstRow, int endRow)
{
    const int factor = Factor ? Factor : givenFactor;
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

void reduceRows(const QImage& source, QImage& out, int factor, int firstRow, int endRow)
{
    switch (factor) {
    case 2: reduceRows<2>(source, out, factor, firstRow, endRow); break;
    case 4: reduceRows<4>(source, out, factor, firstRow, endRow); break;
    case 8: reduceRows<8>(source, out, factor, firstRow, endRow); break;
    case 16: reduceRows<16>(source, out, factor, firstRow, endRow); break;
    default: reduceRows<0>(source, out, factor, firstRow, endRow); break;
    }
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
