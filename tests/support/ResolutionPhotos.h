// Small photo files that store a resolution, as cameras and scanners write them: a JPEG or a PNG
// of so many dots per inch (written by Qt) and a TIFF whose resolution is kept in inches or in
// centimetres (written by libtiff).
#pragma once

#include "OneStripTiff.h"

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

} // namespace jorv::test
