// Crop mode of the page document: entering it for one photo (the photo widened to its whole
// picture, the crop frame over it) and leaving it with the frame's area as the photo's new frame
// and visible part, recorded as one undo step.
#include "pageview/document/QUBDocument.h"

#include "pageview/PageViewServices.h"
#include "pageview/geometry/CropGeometry.h"

#include "UndoManager/DesignerUndo.h"
#include "UndoManager/UndoActionIds.h"
#include "UndoManager/core/CUndoManager.h"
#include "effects/services/CCommonInterface.h"
#include "effects/services/CExportDetails.h"
#include "pageobjects/CFillPattern.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "platform/Alert.h"
#include "platform/Fs.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace P = EffectProperty;

namespace {

// The crop frame's fill: magenta at 150 of 255.
constexpr platform::Color kCropFrameColor{1.0f, 0.0f, 1.0f, 150.0f / 255.0f};
// The undo capacity while crop mode lasts.
constexpr long kCropModeUndoCapacity = 10;

// Raises the controller's bChangeModeForFlip while the photo maps its crop through its flips.
void updateFlippedShapeRect(CPaintPhoto& photo)
{
    IPhotoCommandHost& host = PageViewServices::photoHost();
    host.setChangeModeForFlip(true);
    photo.updateFlippedShapeRect();
    host.setChangeModeForFlip(false);
}

// The crop-mode overlay of the photo written as "CropMask.dvf" into the user's scratch folder
// (never the process's current folder); empty when it cannot be made or written.
QString writeCropMask(CPaintPhoto& copy)
{
    // The overlay is made at a working-bitmap fraction of the size it is given, and the texture
    // is reduced by that fraction again when it is drawn on screen; asked at the frame's size
    // times the factor, it is drawn with the detail of the frame itself.
    const platform::Rect position = copy.getPosition();
    const double factor = g_ExportDetails.GetWorkingBitmapFactor();
    const platform::Size size{position.width() * factor, position.height() * factor};
    if (!copy.createCropMaskImage(size) || copy.getCropMaskImage() == nullptr)
        return {};
    const QString folder = platform::Fs::scratchFolder();
    if (folder.isEmpty())
        return {};
    const QString path = QDir(folder).filePath(QStringLiteral("CropMask.dvf"));
    if (!copy.getCropMaskImage()->saveImageToFile(path, QUBMacCMBitmap::kFormatDVF, 100))
        return {};
    // A working copy of an earlier mask must not stand in for this one.
    g_ExportDetails.RemoveWorkingBitmapEntries(path);
    return path;
}

// The picture of the photo, loaded as crop mode leaves; null when it cannot be loaded.
std::unique_ptr<QUBMacCMBitmap> loadCropPicture(const CPaintPhoto& photo)
{
    const QString path = photo.getPhotoFileName();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return nullptr;
    const std::string password = g_CommonInterface.GetQUCPassword();
    auto bitmap = QUBMacCMBitmap::fromFile(path, password.c_str());
    return bitmap && !bitmap->isNull() ? std::move(bitmap) : nullptr;
}

} // namespace

void QUBDocument::changeToCropMode(CPaintPhoto& photo, int)
{
    IDocumentPageView* view = drawView();
    m_nDocumentEditMode = kCropMode;
    if (view != nullptr)
        view->setLastAction(nullptr);
    clearUndoHistory();
    if (gUndoManager != nullptr && gUndoManager->FindActionManager(this) != nullptr)
        gUndoManager->SetStackCapacity(this, kCropModeUndoCapacity);

    // A photo that was never drawn has not recorded its picture's size yet.
    platform::Size& imageSize = photo.m_structImgInfo.m_nImageSize;
    if (imageSize.width <= 0.0 || imageSize.height <= 0.0)
        imageSize = pageview::crop::pictureSizeFromHeader(photo.getPhotoFileName());
    m_CropPhoto = &photo;
    m_Photo.reset(static_cast<CPaintPhoto*>(photo.Clone1().release()));
    CPaintPhoto& copy = *m_Photo;
    rcB4Reset = copy.getBaseRect();
    const platform::Size W = pageview::crop::fullImageSize(copy.m_structImgInfo.m_nImageSize,
                                                           copy.m_iRotateAngelB4Crop);
    m_blIsPhotoLock = photo.m_bLock;

    photo.removeAllPropertiesOfObject(true);
    photo.setPhotoFileName(copy.getPhotoFileName());
    photo.setPosition(copy.getPosition());
    photo.setBaseRect(copy.getBaseRect());
    photo.setShapeRect(copy.getShapeRect());
    if (copy.getIntPropertyValue(P::RotationAngle) != 0) {
        photo.setProperty(P::RotationAngle, 0);
        photo.m_bRotation = false;
        photo.setPosition(photo.getBaseRect());
    }
    if (copy.m_iRotateAngelB4Crop != 0)
        photo.m_bRotation = true;
    const platform::Rect backup = copy.m_rcBackupBaseRect;
    if (backup.width() > 0.0 && backup.height() > 0.0) {
        const double sx = photo.getBaseRect().width() / backup.width();
        const double sy = photo.getBaseRect().height() / backup.height();
        const platform::Rect& b4 = copy.m_rcBaseRectB4Crop;
        photo.setBaseRect({sx * b4.x(), sy * b4.y(), sx * b4.width(), sy * b4.height()});
    }
    if (copy.m_iRotateAngelB4Crop != 0)
        photo.setProperty(P::RotationAngle, copy.m_iRotateAngelB4Crop);
    photo.m_iFlipH = copy.m_iFlipH;
    photo.m_iFlipV = copy.m_iFlipV;
    photo.m_bLock = true;
    photo.m_bValueChanged = true;
    photo.m_iShape = 0;

    makeCropFrame(photo);

    if (copy.m_iRotateAngelB4Crop == 0)
        updateFlippedShapeRect(photo);
    copy.m_bHorFlip = 0;
    copy.m_bVerFlip = 0;

    photo.setPosition(
        pageview::crop::widenedPosition(photo.getPosition(), photo.getShapeRect(), W));
    photo.updateBaseRect();
    if (IDesignerController* designer = PageViewServices::designer())
        designer->setLassoVisible(false);
    photo.m_bValueChanged = true;
    photo.deleteBitmapImages(false);
    if (view != nullptr)
        view->InvalObj(photo);

    const bool framed = !copy.getStringPropertyValue(P::AlphaMaskFile).isEmpty()
        || !copy.getStringPropertyValue(P::FrameFile).isEmpty();
    const QString mask = framed ? writeCropMask(copy) : QString();
    if (mask.isEmpty()) {
        m_CropRect->setPatternTypeForFill(CFillPattern::kSolid);
        m_CropRect->setPatternArgumentForFill(kCropFrameColor);
    } else {
        m_CropRect->setPatternTypeForFill(CFillPattern::kTexture);
        m_CropRect->setPatternArgumentForFill(mask, pageobjects::brushmode::Stretched, 0, 0);
    }
    if (view != nullptr)
        view->selectObjInCrop(0);
}

void QUBDocument::makeCropFrame(CPaintPhoto& photo)
{
    m_CropRect = std::make_shared<CPaintShape>(photo.getPosition(), false);
    m_CropRect->setEnumShape(CPaintShape::kRectangle);
    m_CropRect->setProperty(P::Opacity, 0);
    m_CropRect->setProperty(P::CenterOutlineWidth, 0);
    m_CropRect->setProperty(P::OuterOutlineWidth, 0);
    Add(m_CropRect, false);
    if (IDocumentPageView* view = drawView()) {
        view->InvalObj(*m_CropRect);
        view->selection().push_back(m_CropRect);
    }
}

void QUBDocument::updateCroppedPhoto()
{
    if (m_nDocumentEditMode == kNormalMode)
        return;
    IDocumentPageView* view = drawView();
    CPaintPhoto* photo = m_CropPhoto;
    // The picture is checked before anything changes, so that a picture that went missing
    // leaves the page as it was before crop mode.
    const std::unique_ptr<QUBMacCMBitmap> picture = photo != nullptr ? loadCropPicture(*photo)
                                                                     : nullptr;
    if (!picture) {
        platform::Alert::error(
            QStringLiteral("IDS_MSG_CROP_PICTURE_MISSING"),
            {photo != nullptr ? QFileInfo(photo->getPhotoFileName()).fileName() : QString()})
            .run();
        if (view != nullptr)
            view->onCancelEdit();
        return;
    }

    if (view != nullptr)
        view->select(nullptr, false);
    platform::Rect P;
    platform::Rect C;
    const undo::PaintObjList objects = m_objects;
    for (const undo::PaintObjPtr& object : objects) {
        if (object.get() == static_cast<CPaintObj*>(photo))
            P = object->getPosition();
        if (object && object == m_CropRect) {
            C = object->getPosition().standardized();
            object->setPosition(C);
            Remove(object.get());
        }
    }
    clearUndoHistory();
    if (gUndoManager != nullptr && gUndoManager->FindActionManager(this) != nullptr)
        gUndoManager->SetStackCapacity(this, DesignerUndo::undoLevel());

    platform::Size W{double(picture->pixelsWide()), double(picture->pixelsHigh())};
    if (photo->getIntPropertyValue(P::RotationAngle) != 0 && photo->getBmpImage() != nullptr) {
        const int factor = g_ExportDetails.GetWorkingBitmapFactor(photo->getPhotoFileName());
        W = {std::trunc(double(photo->getBmpImage()->pixelsWide()) * factor),
             std::trunc(double(photo->getBmpImage()->pixelsHigh()) * factor)};
    }
    applyCrop(*photo, P, C, W);
    m_CropRect.reset();
    m_nDocumentEditMode = kNormalMode;
    if (view != nullptr)
        view->makeWindowKey();
}

void QUBDocument::applyCrop(CPaintPhoto& photo, const platform::Rect& P, const platform::Rect& C,
                            const platform::Size& W)
{
    IDocumentPageView* view = drawView();
    const bool unchanged = photo.m_rcBaseRectB4Crop == rcB4Reset
        && photo.m_rcBackupBaseRect == rcB4Reset && photo.m_iRotateAngelB4Crop == 0;
    bool applied = !unchanged;
    platform::Rect crop = pageview::crop::appliedCrop(P, C, W);
    if (pageview::crop::isCropTooSmall(P, C, W)) {
        platform::Alert::error(QStringLiteral("IDS_MSG_SMALL_CROP")).run();
        applied = false;
        crop = {0.0, 0.0, W.width, W.height};
    }
    PageViewServices::photoHost().setCropApplied(applied);

    photo.m_rcRectB4Crop = photo.getPosition();
    photo.m_rcBaseRectB4Crop = photo.getBaseRect();
    const int R = photo.getIntPropertyValue(P::RotationAngle);
    photo.retrieveData1(*m_Photo);
    if (view != nullptr) {
        view->pushLastActionNumbers(1);
        view->setLastEditAction(undo::actionids::kEdit, photo);
    }
    photo.m_iShape = 1;
    photo.setPosition(C);
    photo.setBaseRect(C);
    photo.m_rcBackupBaseRect = C;
    photo.m_bIsFlipped = false;
    photo.m_bLock = m_blIsPhotoLock;
    m_blIsPhotoLock = false;
    photo.m_bValueChanged = true;
    photo.m_bUpdateCrpoRect = true;
    photo.deleteBitmapImages(false);
    if (view != nullptr)
        view->InvalObj(photo);
    photo.m_iFlipH = m_Photo->m_iFlipH;
    photo.m_iFlipV = m_Photo->m_iFlipV;
    if (view != nullptr) {
        for (const undo::PaintObjPtr& object : m_objects)
            if (object.get() == static_cast<CPaintObj*>(&photo))
                view->select(object, true);
        view->redraw();
    }
    photo.setShapeRect(m_Photo->getShapeRect());
    m_Photo.reset();
    m_CropPhoto = nullptr;
    photo.m_iRotateAngelB4Crop = R;
    photo.updateBaseRect();
    photo.setShapeRect(crop);
    if (R == 0)
        updateFlippedShapeRect(photo);
    photo.m_bHorFlip = 0;
    photo.m_bVerFlip = 0;
    if (view != nullptr)
        view->doLastAction();
}
