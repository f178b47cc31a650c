#include "editor/pictures/PictureOperations.h"

#include "editor/document/CAlphaProcessing.h"

#include "PictureLib/QUBMacCMBitmapCompanion.h"
#include "PictureLib/ownformats/OwnFormatKeys.h"

namespace editor {

std::unique_ptr<QUBMacCMBitmap> PictureOperations::loadStored(const QString& path)
{
    auto picture = QUBMacCMBitmapCompanion::fromFile(path, false);
    if (picture && picture->samplesPerPixel() == 4) {
        // The alpha bytes are the ones the file holds: colours drawn premultiplied by the
        // toolkit's decoders are made straight first.
        picture->makeStraight();
    }
    return picture;
}

std::unique_ptr<QUBMacCMBitmap> PictureOperations::loadForEditing(const QString& path,
                                                                  CAlphaProcessing& alpha)
{
    alpha = CAlphaProcessing();
    QUBMacCMBitmap::Loaded loaded = QUBMacCMBitmapCompanion::loadFile(path);
    std::unique_ptr<QUBMacCMBitmap> picture = std::move(loaded.bitmap);
    if (!picture || picture->samplesPerPixel() != 4)
        return picture;
    alpha.ARGB_Split(unsigned(picture->pixelsHigh()), unsigned(picture->pixelsWide()),
                     CAlphaProcessing::kModeHeld);
    if (picture->bytesPerRow() < picture->pixelsWide() * 4) {
        // Rows that overlap: no take-out reads them (as BYTEToARGB refuses them).
        picture->makeStraight();
        return picture;
    }
    // A photo its loader made opaque (every JPEG) is its own straight form with nothing to
    // set aside: its rows need not be read once more.
    if (loaded.opaque)
        alpha.takeOutOpaque();
    else
        alpha.takeOutStraightening(picture->bitmapData(), int(picture->bytesPerRow()),
                                   picture->holdsPremultipliedColour());
    picture->setBitmapFormat(QUBMacCMBitmap::BitmapFormat::AlphaNonpremultiplied);
    return picture;
}

std::unique_ptr<QUBMacCMBitmap> PictureOperations::getImageFromPath(const QString& path)
{
    CAlphaProcessing alpha;
    return loadForEditing(path, alpha);
}

bool PictureOperations::saveImageToPath(const QString& path, const QString& formatPath,
                                        const QUBMacCMBitmap& image, int encodeOption)
{
    const unsigned format = QUBMacCMBitmap::getImageFormat(formatPath, false);
    if (format == QUBMacCMBitmap::kFormatAny)
        return false;
    const QUBMacCMBitmap::OwnFormatSave own{encodeOption, OwnFormatKeys::firstFormatPassword()};
    return QUBMacCMBitmapCompanion::saveImageToFile(image, path, format, 100, own);
}

std::unique_ptr<QUBMacCMBitmap> PictureOperations::cloneImage(const QUBMacCMBitmap* image)
{
    if (!image || image->isNull())
        return nullptr;
    return std::make_unique<QUBMacCMBitmap>(*image);
}

} // namespace editor
