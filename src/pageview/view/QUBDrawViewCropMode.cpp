// The page view's side of crop mode (which of the two crop objects is edited, resetting rotation,
// cancelling and leaving crop mode with the panels restored) and rotation mode.
#include "pageview/view/QUBDrawView.h"

#include "pageview/PageViewServices.h"
#include "pageview/tools/CRotateTracker.h"
#include "pageview/view/QUBDrawWindowController.h"

#include "UndoManager/DesignerUndo.h"
#include "UndoManager/UndoActionIds.h"
#include "UndoManager/core/CUndoManager.h"
#include "UndoManager/core/UMSteps.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"

namespace {

// The opacity and transparency the crop object that is not being edited shows.
constexpr int kCropObjectFade = 70;

// Finds the list entry that shares ownership of a raw object pointer, as m_CropPhoto is a plain
// pointer while the selection and select() work with shared ones. The result is null when the
// object is no longer on the page, so callers must test it.
undo::PaintObjPtr holdOf(QUBDocument& document, const CPaintObj* object)
{
    for (const undo::PaintObjPtr& entry : document.getObjects())
        if (entry.get() == object)
            return entry;
    return nullptr;
}

} // namespace

void QUBDrawView::onSelectPhotoInCrop()
{
    // m_blMenu holds the reverse of the choice passed on: 1 goes with choice 0 (photo edited), 0
    // with choice 1 (crop frame edited). Keep the two in step.
    m_blMenu = 1;
    selectObjInCrop(0);
}

void QUBDrawView::onSelectCropInCrop()
{
    m_blMenu = 0;
    selectObjInCrop(1);
}

// Choice 0 locks the crop frame and selects the photo; choice 1 locks the photo and selects the
// frame. Outside crop mode it does nothing. The loop uses each page object only for its type and
// changes just the crop pair, so further photos or shapes on the page repeat the same work with
// the same result.
void QUBDrawView::selectObjInCrop(int choice)
{
    QUBDocument* document = qubDocument();
    if (document == nullptr || document->getEditMode() != QUBDocument::kCropMode)
        return;
    const undo::PaintObjList objects = document->getObjects();
    for (const undo::PaintObjPtr& object : objects) {
        const std::shared_ptr<CPaintShape> frame = document->m_CropRect;
        const undo::PaintObjPtr photo = holdOf(*document, document->m_CropPhoto);
        // Both crop objects must be present before either is touched, or one could be locked with
        // nothing else to select.
        if (!object || !frame || !photo)
            continue;
        if (object->isShape()) {
            // A shape settles the frame's lock and a photo settles the photo's, so the list order
            // does not matter. With choice 1 the frame is unlocked here and the photo is locked in
            // the other branch.
            frame->m_bLock = false;
            if (choice == 0) {
                frame->m_bLock = true;
                frame->setProperty(EffectProperty::Opacity, kCropObjectFade);
                m_selection = {photo};
                InvalObj(*photo);
                select(photo, false);
                Deselect(frame.get());
            }
        } else if (object->isPhoto()) {
            photo->m_bLock = false;
            if (choice == 1) {
                photo->m_bLock = true;
                // In both branches the fade value goes to the frame, here through setTransparency
                // and above through the Opacity property; the photo's own opacity is left alone.
                frame->setTransparency(kCropObjectFade);
                m_selection = {frame};
                select(frame, false);
                Deselect(photo.get());
            }
        }
    }
    update();
}

void QUBDrawView::onCropResetRotation()
{
    if (qubDocument() == nullptr || m_selection.empty())
        return;
    // Works on the whole selection, whatever the edit mode, and sets the angle to 0 rather than to
    // the one held before crop mode.
    for (const undo::PaintObjPtr& object : m_selection) {
        if (!object)
            continue;
        object->m_bRotation = true;
        object->setProperty(EffectProperty::RotationAngle, 0);
        object->m_bValueChanged = true;
    }
    update();
}

void QUBDrawView::onExitCrop()
{
    // Leaving goes through the gallery's crop button, so without a gallery panel nothing happens.
    if (IGalleryPanel* gallery = PageViewServices::gallery())
        gallery->clickCropButton();
}

void QUBDrawView::cancelCropMode(QUBDocument& document)
{
    IDesignerController* designer = PageViewServices::designer();
    IGalleryPanel* gallery = PageViewServices::gallery();
    IDesignerToolbar* toolbar = PageViewServices::toolbar();
    // Read once before the panels are changed, so the restoring steps at the start and at the end
    // follow the same gallery view.
    const bool bigGallery = gallery != nullptr && gallery->viewMode() == 1;
    document.setEditMode(QUBDocument::kNormalMode);
    if (IStoryboardPanel* storyboard = PageViewServices::storyboard())
        storyboard->setPanelEnabled(true);
    if (toolbar != nullptr)
        toolbar->enableControls(true);
    if (bigGallery) {
        gallery->setBigGalleryControlsEnabled(true);
        if (toolbar != nullptr)
            toolbar->setShowHidePanelButtonsEnabled(false);
        gallery->setCropButtonState(true, false);
    }
    const bool fullScreen = designer != nullptr && designer->fullScreenMode();
    // The information panel comes back only if it was showing before crop mode, and not in full
    // screen or while flagOpen() holds. The flag is cleared either way, so it cannot carry over
    // into the next crop.
    if (designer != nullptr && !designer->flagOpen() && !fullScreen
        && document.m_blInfoPanelShownB4Crop)
        onShowInformation();
    document.m_blInfoPanelShownB4Crop = false;
    // These buttons are switched off after the general enabling of the toolbar above, so that full
    // screen has the last word.
    if (fullScreen) {
        if (gallery != nullptr)
            gallery->setBigGalleryAndLassoButtonsEnabled(false);
        if (toolbar != nullptr)
            toolbar->setFullScreenButtonsEnabled(false);
    }
    if (gallery != nullptr)
        gallery->setShown(true);

    // A copy of the list, because Remove() below changes the document's own list during the walk.
    // The copy also keeps the removed frame alive until the function ends.
    const undo::PaintObjList objects = document.getObjects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        const undo::PaintObjPtr& object = *it;
        if (!object)
            continue;
        // Without the copy in m_Photo there is nothing to go back to, and the photo keeps its
        // present state and lock.
        if (object.get() == static_cast<CPaintObj*>(document.m_CropPhoto) && document.m_Photo) {
            auto& photo = static_cast<CPaintPhoto&>(*object);
            const CPaintPhoto& copy = *document.m_Photo;
            photo.retrieveData1(copy);
            photo.setBaseRect(copy.getBaseRect());
            photo.setPosition(copy.getPosition());
            photo.setShapeRect(copy.getShapeRect());
            photo.m_iShape = copy.m_iShape;
            // Choosing between the crop objects overwrites the photo's lock, so the value kept in
            // the document is put back here.
            photo.m_bLock = document.m_blIsPhotoLock;
            document.m_blIsPhotoLock = false;
            photo.m_bValueChanged = true;
            select(object, false);
        } else if (object == document.m_CropRect) {
            document.Remove(object.get());
        }
    }
    // Released only after the walk, which needs all three to recognise the frame and restore the
    // photo.
    document.m_CropRect.reset();
    document.m_Photo.reset();
    document.m_CropPhoto = nullptr;
    if (gallery != nullptr)
        gallery->setCropButtonState(false, false);
    update();
    // Edits of the crop frame must not be undone on a page that no longer has it.
    UMClearSteps(&document);
    // The capacity is set again only if the undo manager still has an entry for this document
    // after the clearing.
    if (gUndoManager != nullptr && gUndoManager->FindActionManager(&document) != nullptr)
        gUndoManager->SetStackCapacity(&document, DesignerUndo::undoLevel());

    if (!bigGallery) {
        restorePanelsAfterCrop();
        putPageWindowsBackInWindowMenu();
    } else if (gallery != nullptr) {
        gallery->restoreAfterCrop();
    }
}

void QUBDrawView::putPageWindowsBackInWindowMenu()
{
    IDesignerController* designer = PageViewServices::designer();
    if (designer == nullptr)
        return;
    // Walks the controllers from last to first and passes over those whose window is not loaded,
    // as they have no window to list.
    const auto& controllers = QUBDrawWindowController::allControllers();
    for (auto it = controllers.rbegin(); it != controllers.rend(); ++it)
        if ((*it)->isWindowLoaded())
            designer->addWindowsItem((*it)->window(), (*it)->windowTitleForDocumentDisplayName({}));
}

void QUBDrawView::onSetRotationMode()
{
    // Rotation needs exactly one selected object that is not a line; otherwise the mode and the
    // object stay unchanged.
    if (m_selection.size() != 1 || !m_selection.front() || m_selection.front()->isLineObject())
        return;
    CPaintObj& object = *m_selection.front();
    paintState.m_bOnlineRot = false;
    const int angle = object.getIntPropertyValue(EffectProperty::RotationAngle);
    // A turned object with an empty base rect takes its position as the base. At angle 30 with
    // base width 0 and a 200 by 100 position, the base becomes 200 by 100; at angle 0 it is left
    // alone. This has to come before the tracker reads the base rect.
    if (angle != 0 && object.getBaseRect().width() == 0.0)
        object.setBaseRect(object.getPosition());
    object.m_bRotation = true;
    m_rotate = 1;
    if (m_RotateTracker)
        m_RotateTracker->SetPosition(object.getPosition(), object.getBaseRect(), angle);
    setLastEditAction(int(undo::actionids::kEdit), object);
}
