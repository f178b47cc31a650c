// The dialogs' reduced picture: where a picture fits in a preview frame (at a percentage,
// centred), and a copy of the picture scaled to that size.
#pragma once

#include <QRectF>
#include <QSizeF>

#include <memory>

class QUBMacCMBitmap;

namespace editor {

struct PreviewSizing {
    // PreviewImage:Original:per: the picture rectangle scaled down to `percent` of the frame
    // (then 99 percent) where it is larger, and centred.
    static QRectF PreviewImage(const QRectF& frame, const QRectF& picture, int percent);
    // resizeImage:imgResize: a copy of the picture with the same samples a pixel, smoothly
    // scaled to the size (whole pixels, at least 1 × 1); null for a null picture.
    static std::unique_ptr<QUBMacCMBitmap> resizeImage(const QUBMacCMBitmap& picture,
                                                       const QSizeF& size);
};

} // namespace editor
