#include "enhancement/view/ZoomedPicture.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace enhancement {

namespace {

// The byte sums of the rows of one box, eight bytes at a time: the even and the odd bytes of each
// eight go to four 16-bit lanes of their own, which hold the sum of up to 257 rows.
class RowSums {
public:
    static constexpr int kMostRows = 257;

    explicit RowSums(std::size_t rowBytes)
        : m_sums(rowBytes)
        , m_even(rowBytes / 8)
        , m_odd(rowBytes / 8)
    {
    }

    void clear()
    {
        std::fill(m_sums.begin(), m_sums.end(), 0u);
        std::fill(m_even.begin(), m_even.end(), 0u);
        std::fill(m_odd.begin(), m_odd.end(), 0u);
    }

    void add(const std::uint8_t* row, bool packed)
    {
        std::size_t i = 0;
        if (packed) {
            constexpr std::uint64_t kLowBytes = 0x00FF00FF00FF00FFull;
            for (std::size_t k = 0; k < m_even.size(); ++k, i += 8) {
                std::uint64_t eight;
                std::memcpy(&eight, row + i, 8);
                m_even[k] += eight & kLowBytes;
                m_odd[k] += (eight >> 8) & kLowBytes;
            }
        }
        for (; i < m_sums.size(); ++i)
            m_sums[i] += row[i];
    }

    // The sum of every byte of the row; after the packed rows are unpacked.
    const std::uint32_t* sums(bool packed)
    {
        if (packed) {
            for (std::size_t k = 0; k < m_even.size(); ++k) {
                std::uint32_t* to = m_sums.data() + k * 8;
                for (int lane = 0; lane < 4; ++lane) {
                    to[2 * lane] = std::uint32_t(m_even[k] >> (16 * lane)) & 0xFFFFu;
                    to[2 * lane + 1] = std::uint32_t(m_odd[k] >> (16 * lane)) & 0xFFFFu;
                }
            }
        }
        return m_sums.data();
    }

private:
    std::vector<std::uint32_t> m_sums;
    std::vector<std::uint64_t> m_even;
    std::vector<std::uint64_t> m_odd;
};

// Averages boxes of factor x factor pixels of a 24-bit photo, or of an opaque 32-bit RGBA one (the
// clone stamp's display image), rows bottom-up, into an upright 32-bit picture; the boxes on the right and top edges hold what is left of the photo there. The
// rows of a box are summed byte by byte first, then the columns of each box.
QImage boxReduced(const QImage& photo, int factor)
{
    const int width = photo.width();
    const int height = photo.height();
    const int outWidth = (width + factor - 1) / factor;
    const int outHeight = (height + factor - 1) / factor;
    QImage reduced(outWidth, outHeight, QImage::Format_RGB32);
    if (reduced.isNull())
        return reduced;
    // The lanes hold the bytes in order only where the lowest byte comes first in memory.
    const bool packed = factor <= RowSums::kMostRows && std::endian::native == std::endian::little;
    const int bytes = photo.format() == QImage::Format_RGB888 ? 3 : 4;
    RowSums rowSums(std::size_t(width) * std::size_t(bytes));
    for (int oy = 0; oy < outHeight; ++oy) {
        rowSums.clear();
        // Upright row u is the photo's memory row height - 1 - u.
        const int firstRow = oy * factor;
        const int rows = std::min(factor, height - firstRow);
        for (int r = 0; r < rows; ++r)
            rowSums.add(photo.constScanLine(height - 1 - (firstRow + r)), packed);
        const std::uint32_t* sum = rowSums.sums(packed);
        auto* out = reinterpret_cast<QRgb*>(reduced.scanLine(oy));
        for (int ox = 0; ox < outWidth; ++ox) {
            const int columns = std::min(factor, width - ox * factor);
            std::uint32_t red = 0;
            std::uint32_t green = 0;
            std::uint32_t blue = 0;
            for (int c = 0; c < columns; ++c, sum += bytes) {
                red += sum[0];
                green += sum[1];
                blue += sum[2];
            }
            const std::uint32_t count = std::uint32_t(rows) * std::uint32_t(columns);
            out[ox] = qRgb(int((red + count / 2) / count), int((green + count / 2) / count),
                           int((blue + count / 2) / count));
        }
    }
    return reduced;
}

} // namespace

QImage zoomedPicture(const QImage& photo, const QSize& zoomed)
{
    if (photo.isNull() || zoomed.isEmpty())
        return QImage();
    if (zoomed == photo.size())
        return photo.mirrored(false, true);
    const int factor = std::min(photo.width() / zoomed.width(), photo.height() / zoomed.height());
    const bool boxable = photo.format() == QImage::Format_RGB888
        || photo.format() == QImage::Format_RGBA8888_Premultiplied;
    if (factor >= 2 && boxable) {
        // At least as large as the zoomed picture in both directions: what is left is a
        // reduction by less than two, which a smooth scaling does well.
        const QImage reduced = boxReduced(photo, factor);
        return reduced.size() == zoomed
            ? reduced
            : reduced.scaled(zoomed, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QImage scaled = photo;
    // Another kind of photo reduced a lot samples down to twice the size first, then smooths.
    if (zoomed.width() * 2 < photo.width() && zoomed.height() * 2 < photo.height())
        scaled = photo.scaled(zoomed * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return scaled.scaled(zoomed, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .mirrored(false, true);
}

} // namespace enhancement
