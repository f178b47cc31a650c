/*
 * Cuts the surroundings of a shape out of the document's photo and saves them as a picture whose
 * alpha is the shape. makePicture runs the sequence: it settles the file name, gets a black mask
 * from newMask, lets the caller's painter whiten the shape and passes the mask to writePictureAt.
 * newRegionPhoto takes its position from the same kind of crop, so both must be given one crop for
 * the picture to lie where it was cut.
 */
#include "enhancement/document/RegionPicture.h"

#include "enhancement/CEnhancementApp.h"
#include "enhancement/document/CDrawPhoto.h"
#include "enhancement/document/ImageSettings.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/handover/WorkingFolder.h"
#include "enhancement/modes/CAppModeManager.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "PictureLib/QUBMacCMBitmapCompanion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace enhancement::region {

// The origin is clamped before the size, because the size is cut against the clamped origin. On a
// photo 1000 wide, a box at x 900 and 200 wide gives cx 750 and cw 500, which is cut to 250; the
// offset stays 150. The same box at x 100 gives cx -50, clamped to 0: the offset becomes 100 and
// cw stays 500.
Crop cropFor(const platform::Rect& box, double width, double height)
{
    // Single precision, as the rectangles are.
    const float x = float(box.x());
    const float y = float(box.y());
    float cx = x - float(kCropMargin);
    float cy = y - float(kCropMargin);
    float cw = float(box.width()) + 2 * float(kCropMargin);
    float ch = float(box.height()) + 2 * float(kCropMargin);
    float ox = float(kCropMargin);
    float oy = float(kCropMargin);
    const float w = float(width);
    const float h = float(height);
    if (cx < 0) {
        cx = 0;
        ox = x;
    }
    // A box that starts more than 150 pixels past the right edge ends with width 0, because cw is
    // cut to w - cx below.
    if (cx > w) {
        cx = w;
        ox = 0;
    }
    if (cy < 0) {
        cy = 0;
        oy = y;
    }
    if (cy > h) {
        cy = h;
        oy = 0;
    }
    if (cy + ch > h)
        ch = h - cy;
    if (cx + cw > w)
        cw = w - cx;
    return {platform::Rect(cx, cy, cw, ch), {ox, oy}};
}

QImage newMask(const Crop& crop)
{
    // A QImage with a side of 0 would be null, so a crop that rounds to nothing still gets one
    // pixel.
    const int width = std::max(1, int(std::lround(crop.rect.width())));
    const int height = std::max(1, int(std::lround(crop.rect.height())));
    QImage mask(width, height, QImage::Format_Grayscale8);
    // QImage leaves new pixels uninitialised, and whatever the painter does not touch must read as
    // outside the shape.
    mask.fill(0);
    return mask;
}

bool writePictureAt(const QUBMacCMBitmap& photo, const Crop& crop, const QImage& mask,
                    const QString& path)
{
    if (crop.rect.isEmpty())
        return false;
    // The crop's user space is the shape space: its first memory row is the crop's bottom row.
    const auto colours = QUBMacCMBitmapCompanion::cloneImage(&photo, crop.rect);
    if (!colours || colours->isNull())
        return false;
    const int width = int(colours->pixelsWide());
    const int height = int(colours->pixelsHigh());
    // The mask is drawn from the top down; the bitmap rows run from the bottom up. Its grey
    // goes into all three samples; past its edge the crop is outside the shape.
    const long rowBytes = long(width) * 3;
    // Zero stands for outside the shape, so rows and columns the mask does not reach are already
    // right when the loop skips them.
    std::vector<std::uint8_t> rows(std::size_t(rowBytes * height), 0);
    const QImage shape = mask.convertToFormat(QImage::Format_Grayscale8);
    const int maskWidth = std::min(width, shape.width());
    for (int y = 0; y < height; ++y) {
        const int line = height - 1 - y;
        if (line >= shape.height())
            continue;
        const uchar* grey = shape.constScanLine(line);
        std::uint8_t* to = rows.data() + std::size_t(y) * std::size_t(rowBytes);
        for (int x = 0; x < maskWidth; ++x, to += 3)
            to[0] = to[1] = to[2] = grey[x];
    }
    const auto alpha = QUBMacCMBitmap::createBitmapImageRep(rows.data(), width, height, 8, 3, false,
                                                            rowBytes, 24);
    std::unique_ptr<QUBMacCMBitmap> masked;
    if (!alpha || !QUBMacCMBitmapCompanion::setMaskImage(colours.get(), alpha.get(), 0, masked))
        return false;
    return masked->saveImageToFile(path, QStringLiteral("image/targa"), 100, false);
}

std::unique_ptr<CDrawPhoto> newRegionPhoto(const Crop& crop, const image_filter_type& filter,
                                           const image_tone_type& tone)
{
    auto photo = std::make_unique<CDrawPhoto>();
    photo->m_position = crop.rect;
    photo->m_nImg = 0;
    photo->m_blLock = true;
    photo->m_nSharp = filter.Blur;
    photo->m_nSoftness = filter.Softness;
    photo->m_nFeather = filter.Feather;
    photo->m_nRed = tone.red;
    photo->m_nGreen = tone.green;
    photo->m_nBlue = tone.blue;
    photo->m_nBrightness = tone.brightness;
    photo->m_nContrast = tone.contrast;
    photo->m_nGamma = tone.gama;
    photo->m_nGrayscale = tone.IsGrayscale;
    photo->m_blValueChanged = true;
    return photo;
}

bool makePicture(CDrawPhoto& photo, QUBMacEnhancementDocument& document, const Crop& crop,
                 MaskPainter paint, Making making)
{
    const QUBMacCMBitmap* picture = std::as_const(document).mCMBitmap();
    const handover::WorkingFolder& folder = document.app().workingFolder();
    CAppModeManager& numbering = document.app().GetModeManager();
    if (!picture || folder.path().isEmpty() || crop.rect.isEmpty())
        return false;
    // The number is only looked up here: with a count of 4 the name is "5.tga". Each branch below
    // takes it at its own moment.
    const QString path = folder.pictureName(numbering.tempFileCount() + 1, QStringLiteral("tga"));
    photo.setDocument(&document);
    if (making == Making::Aside) {
        // Taken before the job starts, so that a region made while this one is still being written
        // gets another file name.
        numbering.nextTempFileNumber();
        photo.m_szPhotoFileName = path;
        // The document's photo is kept as it is until the job let go of it.
        photo.startBuild([running = document.regionBuilds().started(), picture, crop,
                          paint = std::move(paint), path] {
            // This may run after makePicture has returned, so the painter must own what it uses.
            // The captured running token keeps waitForAll blocked while the plain picture pointer
            // is being read.
            QImage mask = newMask(crop);
            paint(mask);
            return writePictureAt(*picture, crop, mask, path);
        });
        return true;
    }
    QImage mask = newMask(crop);
    paint(mask);
    if (!writePictureAt(*picture, crop, mask, path))
        return false;
    // Taken only after a successful write, so a failed one leaves its number to the next picture.
    numbering.nextTempFileNumber();
    photo.m_szPhotoFileName = path;
    return true;
}

} // namespace enhancement::region
