// The page view's photo zoom and crop inside the frame: zoom steps of the crop, the crop that
// keeps the frame covered and the crop reset.
#include "pageview/view/QUBDrawView.h"

#include "pageview/PageViewServices.h"
#include "pageview/geometry/PhotoCropGeometry.h"

#include "UndoManager/CEditAction.h"
#include "UndoManager/UndoActionIds.h"
#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CPaintPhoto.h"

#include <cmath>

using platform::Rect;
using platform::Size;

namespace {

// What m_nUndoRedoForZoom says the last crop step was.
constexpr int kZoomOutStep = 0;
constexpr int kZoomInStep = 1;

Size pictureSizeOf(const CPaintPhoto& photo)
{
    return photo.m_structImgInfo.m_nImageSize;
}

// The before-crop rectangles catch up with moves and resizes of the frame since the last zoom.
void followFrame(CPaintPhoto& photo)
{
    const Rect base = photo.getBaseRect();
    const Rect& backup = photo.m_rcBackupBaseRect;
    if (base == backup)
        return;
    const Rect& b4 = photo.m_rcBaseRectB4Crop;
    photo.m_rcBaseRectB4Crop = CPaintObj::floatRect(
        Rect(b4.x() + (base.x() - backup.x()), b4.y() + (base.y() - backup.y()),
             b4.width() + (base.width() - backup.width()),
             b4.height() + (base.height() - backup.height())));
    photo.m_rcRectB4Crop = photo.m_rcBaseRectB4Crop;
    photo.m_rcBackupBaseRect = base;
}

// The photo shows the new crop.
void applyCrop(CPaintPhoto& photo, const Rect& crop)
{
    photo.setShapeRect(crop);
    photo.m_bValueChanged = true;
    photo.m_iShape = 1;
    photo.m_bUpdateCrpoRect = true;
    photo.notifyOutline();
}

} // namespace

void QUBDrawView::ZoomInOutPhoto(CPaintPhoto& photo, float byScale)
{
    const Rect P = photo.getPosition();
    if (photo.getShapeRect() == Rect())
        photo.setShapeRect(Rect(0, 0, P.width(), P.height()));
    followFrame(photo);
    const Rect S = photo.getShapeRect();
    const Size img = pictureSizeOf(photo);
    const undo::PaintObjPtr entry = pageEntry(photo);

    // A run of zoom steps is one undo step: its first step records an edit action, the later
    // ones take their change into it, so that Redo brings back the crop the run ended with. The
    // run goes on only while that action is still the view's last one and applied; otherwise
    // (another edit came between, or the run was undone) the step starts a new one.
    auto* run = dynamic_cast<CEditAction*>(lastAction());
    if (run != nullptr && (!entry || run->object() != entry || run->IsUndone()))
        run = nullptr;
    const auto recordChange = [this, &entry, &photo, run](const Rect& crop, bool record) {
        std::unique_ptr<CEditAction> action;
        if (record && entry) {
            CMAction::beginStep(this, 1);
            action = std::make_unique<CEditAction>(this, undo::actionids::kEdit, entry);
            setLastAction(action.get());
        }
        applyCrop(photo, crop);
        if (!record && run != nullptr)
            run->retakeAfter();
        return action && CMAction::record(std::move(action)) != nullptr;
    };

    if (!PhotoCropGeometry::coversFrame(PhotoCropGeometry::imageExtent(P, S, img), P)) {
        if (const std::optional<Rect> cover = getShapeRectToCoverCropArea(photo))
            recordChange(*cover, true);
        return;
    }
    const std::optional<Size> step = PhotoCropGeometry::zoomSteps(S, img);
    if (!step || byScale == 0.0f)
        return;
    if (byScale > 0.0f) {
        const QUBDocument* document = qubDocument();
        const QUBMacCMBitmap* bitmap = photo.getBmpImage();
        const int dpi = document != nullptr ? document->getDPI() : 0;
        if (bitmap == nullptr
            || !PhotoCropGeometry::resolutionAllowsZoomIn(
                Size(double(bitmap->pixelsWide()), double(bitmap->pixelsHigh())), P, dpi))
            return;
        const std::optional<Rect> in = PhotoCropGeometry::zoomIn(S, *step);
        if (!in)
            return;
        if (recordChange(*in, m_nUndoRedoForZoom != kZoomInStep || run == nullptr))
            m_nUndoRedoForZoom = kZoomInStep;
        return;
    }
    const std::optional<Rect> out = PhotoCropGeometry::zoomOut(P, S, img, *step);
    if (!out)
        return;
    if (recordChange(*out, m_nUndoRedoForZoom != kZoomOutStep || run == nullptr))
        m_nUndoRedoForZoom = kZoomOutStep;
}

std::optional<Rect> QUBDrawView::getShapeRectToCoverCropArea(const CPaintObj& object)
{
    if (!object.isPhoto())
        return std::nullopt;
    const auto& photo = static_cast<const CPaintPhoto&>(object);
    return PhotoCropGeometry::coverCropRect(photo.getPosition(), photo.getShapeRect(),
                                            pictureSizeOf(photo));
}

void QUBDrawView::onResetCrop()
{
    const QUBDocument* document = qubDocument();
    if (document == nullptr || document->getEditMode() != QUBDocument::kNormalMode)
        return;
    IPhotoCommandHost& host = PageViewServices::photoHost();
    for (const undo::PaintObjPtr& object : undo::PaintObjList(m_selection)) {
        if (!object || !object->isPhoto())
            continue;
        auto& photo = static_cast<CPaintPhoto&>(*object);
        const bool rotated = photo.getIntPropertyValue(EffectProperty::RotationAngle) != 0;
        const Rect crop = photo.getShapeRect();
        if (crop.width() > 0.0 || crop.height() > 0.0) {
            if (rotated) {
                photo.m_bRotation = false;
                photo.setPosition(photo.getBaseRect());
            }
            if (photo.m_iRotateAngelB4Crop == 0) {
                host.setChangeModeForFlip(true);
                photo.updateFlippedShapeRect();
                host.setChangeModeForFlip(false);
            }
            photo.m_bHorFlip = 0;
            photo.m_bVerFlip = 0;
            const Size img = pictureSizeOf(photo);
            photo.setPosition(PhotoCropGeometry::imageExtent(
                photo.getPosition(), photo.getShapeRect(),
                Size(std::trunc(img.width), std::trunc(img.height))));
            photo.updateBaseRect();
        }
        photo.setShapeRect(Rect());
        photo.m_iShape = 0;
        photo.m_rcBackupBaseRect = Rect();
        photo.m_iRotateAngelB4Crop = 0;
        photo.m_bRotation = rotated;
        photo.notifyOutline();
        photo.m_bValueChanged = true;
        host.setCropApplied(false);
        photo.Invalidate();
    }
    update();
}
