// Small photo files that store a resolution, as cameras and scanners write them: a JPEG or a PNG
// of so many dots per inch (written by Qt) and a TIFF whose resolution is kept in inches or in
// centimetres (written by libtiff).
#pragma once

#include "OneStripTiff.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <cmath>
#include <cstdint>

namespace jorv::test {

// A photo of some texture at `dpi` dots per inch, in the format of the path's extension; the
// path, or empty when it was not written.
inline QString photoAtDpi(const QString& path, int dpi, QSize size = QSize(40, 30))
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(40 + (x * 3) % 200, 80 + (y * 4) % 150, 120));
    const int perMetre = int(std::lround(dpi / 0.0254));
    picture.setDotsPerMeterX(perMetre);
    picture.setDotsPerMeterY(perMetre);
    return picture.save(path) ? path : QString();
}

// A 40 x 30 RGB TIFF whose resolution is `resolution` in `unit` (RESUNIT_INCH,
// RESUNIT_CENTIMETER); the path, or empty when it was not written.
inline QString tiffAtResolution(const QString& path, double resolution, std::uint16_t unit)
{
    return writeOneStripTiff(QFile::encodeName(path).toStdString(), 40, 30, {resolution, unit})
        ? path
        : QString();
}

// A 40 x 30 JPEG whose JFIF header has no density unit, only the pixels' aspect ratio
// `aspectX` : `aspectY` (as ImageMagick writes a picture without a resolution); the path, or
// empty when it was not written.
inline QString unitlessJpeg(const QString& path, int aspectX, int aspectY)
{
    if (photoAtDpi(path, 72).isEmpty())
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return QString();
    QByteArray bytes = file.readAll();
    // SOI, then APP0 "JFIF\0" with its version: the unit at 13, the densities at 14 and 16.
    if (bytes.size() < 18 || bytes.mid(6, 5) != QByteArray("JFIF", 5))
        return QString();
    const char fields[] = {0, char(aspectX >> 8), char(aspectX), char(aspectY >> 8), char(aspectY)};
    bytes.replace(13, 5, QByteArray(fields, 5));
    return file.seek(0) && file.write(bytes) == bytes.size() ? path : QString();
}

} // namespace jorv::test
