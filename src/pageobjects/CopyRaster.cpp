/*
 * Paints into a transparent premultiplied image through the caller's callback, then converts the
 * finished result when another layout is wanted.
 */
#include "pageobjects/CopyRaster.h"

namespace copyraster {

QImage make(const QSize& size, QImage::Format format, QPainter::RenderHints hints,
            const std::function<void(QPainter&)>& draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is converted.
        QPainter painter(&image);
        painter.setRenderHints(hints);
        draw(painter);
    }
    if (format != image.format())
        image.convertTo(format);
    return image;
}

} // namespace copyraster
