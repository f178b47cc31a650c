#include "export/ReducedPhotos.h"

#include "pageobjects/CPaintPhoto.h"

#include <QImageReader>

#include <algorithm>

namespace exportlib {

namespace {

namespace P = EffectProperty;

bool reckonsInPicturePixels(const CPaintObj& photo)
{
    const auto on = [&photo](const void* record, unsigned property) {
        return record && photo.getIntPropertyValue(property) != 0;
    };
    return photo.blurSharpData() || photo.alphaData() || photo.skewPerspective()
        || on(photo.shadowData(), P::ShadowDepth) || on(photo.glowData(), P::OuterGlowSize)
        || on(photo.glowData(), P::InnerGlowSize)
        || on(photo.outerOutlineData(), P::OuterOutlineWidth)
        || on(photo.innerOutlineData(), P::InnerOutlineWidth)
        || on(photo.centerOutlineData(), P::CenterOutlineWidth);
}

} // namespace

int photoDivisor(const CPaintObj& object, double scale)
{
    const auto* photo = dynamic_cast<const CPaintPhoto*>(&object);
    if (!photo || !(scale > 0.0) || scale >= 1.0 || reckonsInPicturePixels(*photo))
        return 1;
    platform::Size whole = photo->m_structImgInfo.m_nImageSize;
    // A page read from its file for the run has not loaded its pictures yet: the file's header
    // tells the size.
    if (photo->m_iShape == 0 && !(whole.width > 0.0 && whole.height > 0.0)) {
        const QSize announced = QImageReader(photo->getPhotoFileName()).size();
        whole = {double(announced.width()), double(announced.height())};
    }
    const platform::Rect crop = photo->m_iShape != 0
        ? photo->getShapeRect()
        : platform::Rect(0, 0, whole.width, whole.height);
    // The picture's shorter side against the longer side it is drawn at: a photo turned a
    // quarter still gets enough pixels.
    const double pictureSide = std::min(crop.width(), crop.height());
    const platform::Rect frame = photo->getBaseRect();
    const double drawnSide = std::max(frame.width(), frame.height()) * scale;
    if (!(pictureSide > 0.0) || !(drawnSide > 0.0))
        return 1;
    int divisor = 1;
    while (divisor < 8 && pictureSide / double(divisor * 2) >= drawnSide)
        divisor *= 2;
    return divisor;
}

} // namespace exportlib
