#include "enhancement/view/ZoomedPicture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace enhancement {

namespace {

// Averages boxes of factor x factor pixels of a 24-bit photo (rows bottom-up) into an upright
// 32-bit picture; the boxes on the right and top edges hold what is left of the photo there. The
// rows of a box are summed byte by byte first (a plain loop over the row the compiler widens),
// then the columns of each box.
QImage boxReduced(const QImage& photo, int factor)
{
    const int width = photo.width();
    const int height = photo.height();
    const int outWidth = (width + factor - 1) / factor;
    const int outHeight = (height + factor - 1) / factor;
    QImage reduced(outWidth, outHeight, QImage::Format_RGB32);
    if (reduced.isNull())
        return reduced;
    const std::size_t rowBytes = std::size_t(width) * 3;
    std::vector<std::uint32_t> sums(rowBytes);
    for (int oy = 0; oy < outHeight; ++oy) {
        std::fill(sums.begin(), sums.end(), 0u);
        // Upright row u is the photo's memory row height - 1 - u.
        const int firstRow = oy * factor;
        const int rows = std::min(factor, height - firstRow);
        for (int r = 0; r < rows; ++r) {
            const std::uint8_t* line = photo.constScanLine(height - 1 - (firstRow + r));
            std::uint32_t* sum = sums.data();
            for (std::size_t i = 0; i < rowBytes; ++i)
                sum[i] += line[i];
        }
        auto* out = reinterpret_cast<QRgb*>(reduced.scanLine(oy));
        const std::uint32_t* sum = sums.data();
        for (int ox = 0; ox < outWidth; ++ox) {
            const int columns = std::min(factor, width - ox * factor);
            std::uint32_t red = 0;
            std::uint32_t green = 0;
            std::uint32_t blue = 0;
            for (int c = 0; c < columns; ++c, sum += 3) {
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
    if (factor >= 2 && photo.format() == QImage::Format_RGB888) {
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
