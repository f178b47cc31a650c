// Small photo files that store a resolution, as cameras and scanners write them: a JPEG or a PNG
// of so many dots per inch (written by Qt) and a TIFF whose resolution is kept in inches or in
// centimetres (written by libtiff); and photos of every format that store none.
#pragma once

#include "OneStripTiff.h"

#include "PictureLib/picture/CPicture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include <cmath>
#include <cstdint>
#include <vector>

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

namespace resolutionphotos {

// The file's bytes changed by `change`, which answers false where the file is not as expected.
template <typename Change>
bool rewrite(const QString& path, Change change)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    if (!change(bytes))
        return false;
    return file.resize(0) && file.write(bytes) == bytes.size();
}

} // namespace resolutionphotos

// A 40 x 30 PNG without a physical-size chunk; the path, or empty when it was not written.
inline QString pngWithoutResolution(const QString& path)
{
    if (photoAtDpi(path, 72).isEmpty())
        return QString();
    // The chunk: its length (4 bytes), "pHYs", 9 bytes of data and its check (4 bytes).
    const bool rewritten = resolutionphotos::rewrite(path, [](QByteArray& bytes) {
        const qsizetype type = bytes.indexOf("pHYs");
        if (type < 4)
            return false;
        bytes.remove(type - 4, 4 + 4 + 9 + 4);
        return true;
    });
    return rewritten ? path : QString();
}

// A 40 x 30 BMP whose header gives 0 pixels per metre, as most writers leave it; the path, or
// empty when it was not written.
inline QString bmpWithoutResolution(const QString& path)
{
    if (photoAtDpi(path, 72).isEmpty())
        return QString();
    // The file header (14 bytes), then the info header: pixels per metre at its bytes 24 to 31.
    const bool rewritten = resolutionphotos::rewrite(path, [](QByteArray& bytes) {
        if (bytes.size() < 54 || !bytes.startsWith("BM"))
            return false;
        bytes.replace(38, 8, QByteArray(8, '\0'));
        return true;
    });
    return rewritten ? path : QString();
}

// A photo whose resolution every program shows, and the dots per inch they all show.
struct ShownResolution {
    QString name;
    QString path;
    int dpi = 0;
};

// Written into `folder`: a photo of each format that stores no resolution (a JPEG density of 1:1
// without a unit, a PNG without its chunk, a TIFF of 1:1 whose unit is "none", a BMP of 0 pixels
// per metre), all shown with the one resolution that stands for none (the image object's
// default); and a TIFF of 300 x 300 whose unit is "none", shown as 300. A path is empty where
// its file was not written.
inline std::vector<ShownResolution> resolutionFaces(const QString& folder)
{
    const int none = CPicture().info.xDPI;
    const QDir dir(folder);
    return {
        {"JPEG density 1:1 without a unit", unitlessJpeg(dir.filePath("unitless.jpg"), 1, 1), none},
        {"PNG without a physical size", pngWithoutResolution(dir.filePath("plain.png")), none},
        {"TIFF 1:1 without a unit", tiffAtResolution(dir.filePath("ratio.tif"), 1.0, RESUNIT_NONE),
         none},
        {"BMP of 0 pixels per metre", bmpWithoutResolution(dir.filePath("plain.bmp")), none},
        {"TIFF 300 x 300 without a unit",
         tiffAtResolution(dir.filePath("unitless 300.tif"), 300.0, RESUNIT_NONE), 300},
    };
}

} // namespace jorv::test
