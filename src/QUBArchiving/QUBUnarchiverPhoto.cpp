// The photo element of the page and template file, with the crop fitted anew when a template's
// photo frame comes in.
#include "QUBArchiving/QUBUnarchiver.h"

#include "QUBArchiving/QUBArchiver.h"
#include "QUBArchiving/XmlText.h"

#include "effects/AppServices.h"
#include "effects/services/CCommonInterface.h"

#include "pageobjects/CPaintPhoto.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <tinyxml.h>

using namespace archiving::xmltext;

namespace {

// The locator's kinds of picture and the folder word it is given while a page is read.
constexpr unsigned kLocatePhoto = 2;
constexpr unsigned kLocateOtherPicture = 3;
const QString kLocateFolderWord = QStringLiteral("Qubalo");

// The path the photo uses for the picture named in the file: the stored one or what the locator
// found; a user photo whose picture is gone shows the placeholder of its frame's shape.
QString locatePicture(const CPaintPhoto& photo, const QString& stored)
{
    const bool userPhoto = photo.m_nPaintImg == CPaintPhoto::kPhoto;
    const platform::Rect position = photo.getPosition();
    const QString located = AppServices::browseImageFile(
        stored, userPhoto ? kLocatePhoto : kLocateOtherPicture, position.size, kLocateFolderWord,
        true);
    if (!located.isEmpty() || !userPhoto)
        return located;
    const QString placeholder = position.width() >= position.height() ? QStringLiteral("H.jpg")
                                                                      : QStringLiteral("V.jpg");
    return AppServices::getApplicationPath() + QLatin1Char('/') + placeholder;
}

// A template's photo frame shows the largest part of its picture that has the frame's
// proportions, centred; a picture that cannot be loaded gives the zero crop.
void fitTemplateCrop(CPaintPhoto& photo)
{
    const std::string key = g_CommonInterface.GetQUCPassword();
    const auto picture = QUBMacCMBitmap::fromFile(photo.getPhotoFileName(), key.c_str());
    const double pixelsWide = picture ? double(picture->pixelsWide()) : 0.0;
    const double pixelsHigh = picture ? double(picture->pixelsHigh()) : 0.0;
    platform::Size fitted{pixelsWide, pixelsHigh};
    platform::Point remainder;
    if (photo.getIntPropertyValue(EffectProperty::RotationAngle) != 0) {
        const platform::Size box = photo.m_bRotation ? photo.getBaseRect().size
                                                     : photo.getPosition().size;
        QUBUnarchiver::persistRatio(&box, &fitted, &remainder);
    } else {
        g_CommonInterface.PersistRatio(photo.getBaseRect().size, fitted, remainder);
    }
    // Centred in pixels, the unit of the crop, whatever resolution the picture declares.
    const platform::Point origin{(pixelsWide - fitted.width) * 0.5,
                                 (pixelsHigh - fitted.height) * 0.5};
    photo.setShapeRect({origin, fitted});
    photo.m_iShape = 1;
    photo.m_iRotateAngelB4Crop = 0;
    photo.m_rcBackupBaseRect = platform::Rect();
    photo.m_bDragOnPhoto = false;
    photo.m_bValueChanged = true;
}

} // namespace

std::unique_ptr<CPaintPhoto> QUBUnarchiver::getPhotoObjectFromElem(const TiXmlElement* elem)
{
    auto photo = std::make_unique<CPaintPhoto>();
    setBaseMembersForObj(photo.get(), child(elem, "BaseObj"));
    if (const auto kind = childInt(elem, "PaintImgType"))
        photo->m_nPaintImg = *kind;
    if (const auto fileName = childText(elem, "FileName")) {
        // Naming the picture drops the outline; the one the file holds was traced from that
        // picture before it was turned, and the reopened photo keeps it.
        const std::optional<platform::BezierPath> outline = photo->getPath();
        photo->setPhotoFileName(locatePicture(*photo, *fileName));
        if (outline)
            photo->setPath(*outline);
    }
    if (const TiXmlElement* e = child(elem, "IsClipArt"))
        photo->m_bIsClipArt = getBoolFromElement(e);
    if (const TiXmlElement* e = child(elem, "SetAsBG"))
        photo->m_bSetAsBG = getBoolFromElement(e);
    if (const TiXmlElement* e = child(elem, "ModifiedTime"))
        photo->setPhotoModifiedDate(getDateFromElem(e).value_or(QDateTime()));
    if (const TiXmlElement* info = child(elem, "ImgInfo")) {
        CPaintPhoto::ImageInfo& imageInfo = photo->m_structImgInfo;
        if (const auto depth = childInt(info, "Depth"))
            imageInfo.m_ndepth = *depth;
        if (const TiXmlElement* e = child(info, "Size"))
            imageInfo.m_nImageSize = getSizeFromElem(e);
        if (const auto dpi = childFloat(info, "HDPI"))
            imageInfo.nHDPI = float(*dpi);
        if (const auto dpi = childFloat(info, "VDPI"))
            imageInfo.nVDPI = float(*dpi);
    }
    if (const auto shape = childInt(elem, "Shape"))
        photo->m_iShape = *shape;
    if (const TiXmlElement* e = child(elem, "ShapeRect")) {
        if (QUBArchiver::isTemplateMode() && photo->m_nPaintImg == CPaintPhoto::kPhoto)
            fitTemplateCrop(*photo);
        else
            photo->setShapeRect(getRectFromElem(e));
    }
    if (const auto angle = childInt(elem, "RotateAngleBeforeCrop"))
        photo->m_iRotateAngelB4Crop = *angle;
    if (const TiXmlElement* e = child(elem, "BaseRectB4Crop"))
        photo->m_rcBaseRectB4Crop = getRectFromElem(e);
    if (const TiXmlElement* e = child(elem, "BackUpBaseRect"))
        photo->m_rcBackupBaseRect = getRectFromElem(e);
    return photo;
}
