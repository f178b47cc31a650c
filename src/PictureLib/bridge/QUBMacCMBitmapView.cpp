// The bitmap's toolkit images: a capture of a drawn image and views over its own pixels. Kept
// apart from the bitmap's life cycle so that a program which decodes and saves pictures without
// drawing them does not load the toolkit's graphics library.
#include "PictureLib/QUBMacCMBitmap.h"

#include <cstring>

std::unique_ptr<QUBMacCMBitmap> QUBMacCMBitmap::initWithFocusedViewRect(const QImage& focused,
                                                                        const platform::Rect& rect)
{
    if (focused.isNull())
        return nullptr;
    const platform::Rect area = rect.integral().intersection(
        platform::Rect(0, 0, focused.width(), focused.height()));
    if (!(area.width() >= 1 && area.height() >= 1)) // empty, or not a number
        return nullptr;
    const QImage rgba = focused.format() == QImage::Format_RGBA8888_Premultiplied
        ? focused
        : focused.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const long wide = long(area.width());
    const long high = long(area.height());
    auto bitmap = makeRep(nullptr, wide, high, 4, true, ColorSpace::DeviceRGB, wide * 4);
    if (!bitmap)
        return nullptr;
    // User space has y = 0 at the image's last row, so the area's top row is memory row
    // height - maxY of the focused image, and it becomes the capture's first row.
    const int firstRow = focused.height() - int(area.maxY());
    const std::size_t rowBytes = std::size_t(wide) * 4;
    for (long y = 0; y < high; ++y) {
        const uchar* in = rgba.constScanLine(firstRow + int(y)) + std::size_t(area.x()) * 4;
        std::memcpy(bitmap->m_data.get() + std::size_t(y) * rowBytes, in, rowBytes);
    }
    return bitmap;
}

QImage::Format QUBMacCMBitmap::viewFormat() const
{
    switch (m_samplesPerPixel) {
    case 4:
        return isAlphaPremultiplied() ? QImage::Format_RGBA8888_Premultiplied
                                      : QImage::Format_RGBA8888;
    case 3: return QImage::Format_RGB888;
    case 1: return QImage::Format_Grayscale8;
    default: return QImage::Format_Invalid;
    }
}

QImage QUBMacCMBitmap::imageView()
{
    if (!m_data)
        return QImage();
    return QImage(m_data.get(), int(m_width), int(m_height), qsizetype(m_bytesPerRow),
                  viewFormat());
}

QImage QUBMacCMBitmap::imageView() const
{
    if (!m_data)
        return QImage();
    return QImage(static_cast<const uchar*>(m_data.get()), int(m_width), int(m_height),
                  qsizetype(m_bytesPerRow), viewFormat());
}
