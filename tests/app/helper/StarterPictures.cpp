// Writes the shipped gallery pictures: JPEG for the opaque backgrounds, PNG for the rest.
#include "StarterPictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

namespace jorv::starter {
namespace {

// Smooth backgrounds keep no visible blocks at this quality and stay a few tens of KB.
constexpr int kJpegQuality = 85;

// Fully transparent pixels carry white: a viewer that drops the alpha (the gallery's thumbnails
// do) shows the motif on a white ground rather than on black.
QImage whiteUnderTransparent(QImage image)
{
    if (!image.hasAlphaChannel())
        return image;
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0)
                row[x] = qRgba(255, 255, 255, 0);
        }
    }
    return image;
}

bool writePicture(const QImage& image, const QString& path)
{
    if (image.isNull() || !QDir().mkpath(QFileInfo(path).path()))
        return false;
    const bool jpeg = path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
    QImageWriter writer(path, jpeg ? "jpeg" : "png");
    if (jpeg) {
        writer.setQuality(kJpegQuality);
        writer.setOptimizedWrite(true);
    }
    return writer.write(jpeg ? image.convertToFormat(QImage::Format_RGB888)
                             : whiteUnderTransparent(image));
}

} // namespace

bool drawStarterPictures(const QString& folder, QString* failed)
{
    for (const auto& kind :
         {backgroundPictures(), framePictures(), maskPictures(), clipartPictures()}) {
        for (const StarterPicture& picture : kind) {
            const QString path = folder + QLatin1Char('/') + QString::fromUtf8(picture.path);
            if (!writePicture(picture.draw(), path)) {
                if (failed)
                    *failed = path;
                return false;
            }
        }
    }
    return true;
}

} // namespace jorv::starter
