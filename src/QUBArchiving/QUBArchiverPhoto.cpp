// The photo element of the page and template file.
#include "QUBArchiving/QUBArchiver.h"

#include "effects/services/CCommonInterface.h"

#include "pageobjects/CPaintPhoto.h"

// Writes one photo as child elements: base members, picture path, flags, file date, image data,
// shape and the values from before the crop. Template mode is read once at the top and replaces a
// user photo's path, the angle and both stored rectangles. Writing also changes the photo, whose
// modified date is set from its picture file.
void QUBArchiver::addPhoto(TiXmlElement* elem, CPaintPhoto* photo)
{
    if (!elem || !photo)
        return;
    const bool templateMode = isTemplateMode();
    const bool userPhoto = photo->m_nPaintImg == CPaintPhoto::kPhoto;
    addFilledChild(elem, "BaseObj", [&](TiXmlElement* e) { addObject(e, photo); });
    // A template keeps no user pictures: its photo frames name the placeholder of their shape.
    QString fileName = photo->getPhotoFileName();
    if (templateMode && userPhoto) {
        // A square frame counts as wide: 100 by 100 takes the H placeholder, 80 by 100 the V one.
        const platform::Rect position = photo->getPosition();
        fileName = position.width() >= position.height() ? g_CommonInterface.Get_H_Dummy_Path()
                                                         : g_CommonInterface.Get_V_Dummy_Path();
    }
    addStringChild(elem, "FileName", storedPicturePath(fileName));
    addIntChild(elem, "PaintImgType", photo->m_nPaintImg);
    addFilledChild(elem, "IsClipArt", [&](TiXmlElement* e) { addBoolean(e, photo->m_bIsClipArt); });
    addFilledChild(elem, "SetAsBG", [&](TiXmlElement* e) { addBoolean(e, photo->m_bSetAsBG); });
    // The date of the real picture, also in a template.
    const auto date = fileDate(photo->getPhotoFileName());
    // Without a file date the photo gets an invalid QDateTime, so an older date does not linger.
    photo->setPhotoModifiedDate(date.value_or(QDateTime()));
    addFilledChild(elem, "ModifiedTime", [&](TiXmlElement* e) { addDate(e, date); });
    const CPaintPhoto::ImageInfo& info = photo->m_structImgInfo;
    addFilledChild(elem, "ImgInfo", [&](TiXmlElement* e) {
        addIntChild(e, "Depth", info.m_ndepth);
        addFilledChild(e, "Size", [&](TiXmlElement* s) { addSize(s, info.m_nImageSize); });
        addFloatChild(e, "HDPI", info.nHDPI, 2);
        addFloatChild(e, "VDPI", info.nVDPI, 2);
    });
    addIntChild(elem, "Shape", photo->m_iShape);
    addFilledChild(elem, "ShapeRect",
                   [&](TiXmlElement* e) { addRectangle(e, photo->getShapeRect()); });
    // In a template only clip art keeps its angle; other kinds write 0.
    const bool keepsAngle = !templateMode || photo->m_nPaintImg == CPaintPhoto::kClipArt;
    addIntChild(elem, "RotateAngleBeforeCrop", keepsAngle ? photo->m_iRotateAngelB4Crop : 0);
    // Both rectangles below are written as this one in a template, for clip art too.
    const platform::Rect zero;
    addFilledChild(elem, "BaseRectB4Crop", [&](TiXmlElement* e) {
        addRectangle(e, templateMode ? zero : photo->m_rcBaseRectB4Crop);
    });
    addFilledChild(elem, "BackUpBaseRect", [&](TiXmlElement* e) {
        addRectangle(e, templateMode ? zero : photo->m_rcBackupBaseRect);
    });
}
