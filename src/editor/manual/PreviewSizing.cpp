#include "editor/manual/PreviewSizing.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace editor {

QRectF PreviewSizing::PreviewImage(const QRectF& frame, const QRectF& original, int percent)
{
    const double W = frame.width();
    const double H = frame.height();
    double x = original.x();
    double y = original.y();
    double w = original.width();
    double h = original.height();
    if (w > W) {
        const double w2 = percent * W / 100;
        const double h2 = std::trunc(h * w2 / std::trunc(w));
        const QRectF fitted = PreviewImage(frame, QRectF(x, y, w2, h2), 99);
        x = fitted.x();
        y = fitted.y();
        w = fitted.width();
        h = fitted.height();
    }
    if (h > H) {
        const double h2 = percent * H / 100;
        w = std::trunc(w * h2 / std::trunc(h));
        h = h2;
    }
    if (w != W) {
        x = (W - w) * 0.5;
        w = std::trunc(w);
    }
    if (h != H) {
        y = (H - h) * 0.5;
        h = std::trunc(h);
    }
    return {x, y, w, h};
}

std::unique_ptr<QUBMacCMBitmap> PreviewSizing::resizeImage(const QUBMacCMBitmap& picture,
                                                           const QSizeF& size)
{
    if (picture.isNull())
        return nullptr;
    const int width = std::max(1, int(size.width()));
    const int height = std::max(1, int(size.height()));
    const long samples = picture.samplesPerPixel();
    const QImage scaled = picture.imageView().scaled(width, height, Qt::IgnoreAspectRatio,
                                                     Qt::SmoothTransformation);
    const long bytesPerRow = width * samples;
    auto result = QUBMacCMBitmap::createBitmapImageRep(
        nullptr, width, height, 8, int(samples), picture.hasAlpha(), bytesPerRow, int(samples * 8));
    if (!result || scaled.isNull())
        return nullptr;
    // The scaled rows in the source's sample layout.
    const QImage rows = scaled.convertToFormat(picture.imageView().format());
    for (int row = 0; row < height; ++row)
        std::memcpy(result->bitmapData() + std::size_t(row) * std::size_t(bytesPerRow),
                    rows.constScanLine(row), std::size_t(bytesPerRow));
    result->setBitmapFormat(picture.bitmapFormat());
    return result;
}

} // namespace editor
