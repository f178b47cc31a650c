// The page preview of the upload.
#include "ordering/upload/PagePreview.h"

#include "PictureLib/ownformats/OwnFormatKeys.h"
#include "PictureLib/picture/CPicture.h"

#include <QFile>

#include <cstring>
#include <memory>

namespace ordering {

// Decodes the page file with CPicture, copies its rows into an RGB888 image and shrinks that to
// the fit. A picture that fails a check gives a null image, which the upload job does not post to
// the dialog.
QImage pagePreview(const QString& path, const QSize& fit)
{
    const std::string password = OwnFormatKeys::firstFormatPassword();
    const QByteArray nativePath = QFile::encodeName(path);
    CPicture picture(nativePath.constData(), password.c_str(), 1, false, true);
    const std::unique_ptr<PictureImageRep> rep = picture.GetImageRep();
    // The copy below takes width * 3 bytes from each row and steps by bytesPerRow, so these bounds
    // keep it inside bitmapData: 100 by 50 pixels at 300 bytes a row need 15000.
    if (!rep || rep->pixelsWide < 1 || rep->pixelsHigh < 1 || rep->samplesPerPixel != 3
        || rep->bytesPerRow < rep->pixelsWide * 3
        || rep->bitmapData.size() < std::size_t(rep->bytesPerRow) * std::size_t(rep->pixelsHigh))
        return {};
    QImage image(rep->pixelsWide, rep->pixelsHigh, QImage::Format_RGB888);
    if (image.isNull())
        return {};
    // The representation keeps the picture's stored row order; the image is drawn flipped.
    for (int y = 0; y < rep->pixelsHigh; ++y)
        std::memcpy(image.scanLine(rep->pixelsHigh - 1 - y),
                    rep->bitmapData.data() + std::size_t(y) * std::size_t(rep->bytesPerRow),
                    std::size_t(rep->pixelsWide) * 3);
    // Only shrinks: 400 by 200 in a fit of 200 by 200 becomes 200 by 100.
    if (fit.isValid() && (image.width() > fit.width() || image.height() > fit.height()))
        return image.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace ordering
