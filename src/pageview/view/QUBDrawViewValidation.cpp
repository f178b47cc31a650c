// The page view's menu validation: which items whose target is the view are enabled, and the
// state queries of the editing commands the table consults.
#include "pageview/view/QUBDrawView.h"

#include "pageview/PageViewServices.h"

#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CPaintPhoto.h"

#include <QAction>
#include <QSet>

#include <algorithm>

namespace {

// The actions that can be enabled while the view's document is in crop mode.
const QSet<QString>& cropModeActions()
{
    // Built once, on the first call. Names are compared whole, final colon included. Being listed
    // only lets an action past the crop gate in validateAction; its own rule further down still
    // decides.
    static const QSet<QString> actions{"onZoomIn:",
                                       "onZoomOut:",
                                       "onZoomActual:",
                                       "onZoomFitToScreen:",
                                       "onClkImageInformation:",
                                       "onShowGridLine:",
                                       "onShowSafeArea:",
                                       "onShowTracker:",
                                       "onToggleRuler:",
                                       "onScaleZeroAtCenter:",
                                       "onScaleRulerInInches:",
                                       "onScaleRulerInCms:",
                                       "onSelectPhotoInCrop:",
                                       "onSelectCropInCrop:",
                                       "onCropResetRotation:",
                                       "onExitCrop:"};
    return actions;
}

bool oneOf(const QString& action, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(),
                       [&action](const char* name) { return action == QLatin1String(name); });
}

// Single-line text can receive pasted properties but rules out the same-size commands, so
// onUpdatePasteProperties and onUpdateMultiSelect both ask this, with opposite effect.
bool isSingleLineText(const CPaintObj& object)
{
    return object.isText() && !object.isMultiLineTextObject();
}

} // namespace

// The page current in the application is asked first and the view's own document only when there
// is none. Outside crop mode something must be selected. Within validateAction the crop gate has
// already turned these actions away for the view's own document, so the crop half counts there
// only when the current document is a different one.
bool QUBDrawView::pageEnable() const
{
    const IPageDocument* current = PageServices::currentDocument();
    if (current == nullptr)
        current = qubDocument();
    return (current != nullptr && current->getEditMode() == QUBDocument::kCropMode)
        || !m_selection.empty();
}

bool QUBDrawView::validateMenuItem(QAction& item) const
{
    // Starts from the item's present tick, so an action whose rule never writes the flag keeps the
    // state it had.
    bool checked = item.isChecked();
    const bool enabled = validateAction(item.objectName(), &checked);
    item.setEnabled(enabled);
    // Setting the tick emits toggled, not triggered, so refreshing a menu does not perform the
    // command connected to triggered.
    if (item.isCheckable())
        item.setChecked(checked);
    return enabled;
}

// The first matching rule answers, so the order of the tests matters. The flag behind checked is
// written only for an action that mirrors a preference, and the pointer may be null.
bool QUBDrawView::validateAction(const QString& action, bool* checked) const
{
    const QUBDocument* document = qubDocument();
    // This gate has to stay ahead of the rules below, which do not all look at the edit mode. With
    // a rotated object selected in crop mode, "onCropResetRotation:" passes and is enabled, while
    // "onObjectResetRotation:" stops here although both share one query.
    if (document != nullptr && document->getEditMode() == QUBDocument::kCropMode
        && !cropModeActions().contains(action))
        return false;
    const int selected = int(m_selection.size());
    if (oneOf(action, {"onCropResetRotation:", "onObjectResetRotation:"}))
        return onUpdateResetRotation();
    if (action == QLatin1String("onEditSwapPhotos:"))
        return onUpdateEditSwapPhotos();
    if (oneOf(action, {"copy:", "onEditCopy:"}))
        return onUpdateEditCopy();
    if (oneOf(action, {"paste:", "onEditPaste:", "onRightClickPaste:"}))
        return onUpdateEditPaste();
    if (action == QLatin1String("onEditSelectAll:"))
        return onUpdateEditSelectAll();
    if (oneOf(
            action,
            {"CustomMoveFront:", "CustomMoveBack:", "CustomMoveForward:", "CustomMoveBackward:"})) {
        const IPageDocument* current = PageServices::currentDocument();
        if (current == nullptr)
            current = document;
        const QUBDocument* page = QUBDocument::fromPage(current);
        // Changing the stacking order takes at least two objects on the page: a lone selected
        // object gives 1 >= 2, so the items are disabled.
        return current == nullptr
            || (page != nullptr && page->getObjects().size() >= 2 && selected > 0);
    }
    if (action == QLatin1String("onEditDelete:"))
        return onUpdateEditDelete();
    if (oneOf(action, {"cut:", "onEditCut:"}))
        return onUpdateEditCut();
    if (action == QLatin1String("onCopyProperties:"))
        return onUpdateCopyProperties();
    if (oneOf(
            action,
            {"onPastePropertiesAll:", "onPastePropertiesOFAttributes:", "onPastePropertiesOfSize:",
             "onPastePropertiesOfHeight:", "onPastePropertiesOfWidth:"}))
        return onUpdatePasteProperties();
    if (action == QLatin1String("onClearProperties:"))
        return onUpdateClearProperties();
    if (oneOf(action,
              {"onObjectSizeSameBoth:", "onObjectSizeSameWidth:", "onObjectSizeSameHeight:"}))
        return onUpdateMultiSelect();
    if (action == QLatin1String("onProByWidth:"))
        return onUpdateProByWidth();
    // A toggle that stays available with nothing selected. Its tick is read from the stored
    // preference on each validation, and a missing entry counts as 0, unticked.
    if (action == QLatin1String("onAlignMenuWithinSafeArea:")) {
        if (checked != nullptr)
            *checked = AppServices::getProfileInt(QStringLiteral("Preferences"),
                                                  QStringLiteral("SafeAreaBasedAlignment"), 0)
                != 0;
        return true;
    }
    if (oneOf(action,
              {"pgLeft:", "pgRight:", "pgTop:", "pgBottom:", "pgCenterHV:", "pgTopLeft:",
               "pgTopRight:", "pgBottomLeft:", "pgBottomRight:", "onPgLeftCenter:",
               "onPgRightCenter:", "onPgTopCenter:", "onPgBottomCenter:", "onObjectVerticalCenter:",
               "onObjectHorizontalCenter:"}))
        return pageEnable();
    // Spacing inside the selection's own span keeps the outermost objects in place, so a third is
    // needed for anything to move.
    if (oneOf(action, {"onEqualHorizontalSpace:", "onEqualVerticalSpace:"}))
        return selected > 2;
    // Across the canvas the span does not come from the selection, so two objects are enough.
    if (oneOf(action,
              {"onEqualSpacingHorizontalWSafeArea:", "onEqualSpacingHorizontalWhSafeArea:",
               "onEqualSpacingVerticalWSafeArea:", "onEqualSpacingVerticalWhSafeArea:"}))
        return selected > 1;
    if (action == QLatin1String("onResetCrop:"))
        return onUpdateResetCrop();
    if (action == QLatin1String("onCrop:"))
        return onUpdateCrop();
    if (action == QLatin1String("onLassoMode:"))
        return onUpdateLassoMode();
    if (action == QLatin1String("onShowCurCursorPos:"))
        return onUpdateCurCursorPos();
    if (oneOf(action, {"onPhotoZoomIn:", "onPhotoZoomOut:"}))
        return onUpdatePhZmInOut();
    // An action without a rule is enabled, as "onZoomIn:" is. A new command that depends on some
    // state needs its own test above this line.
    return true;
}

// ---- State queries of the editing commands ----

bool QUBDrawView::onUpdateEditCopy() const
{
    const QUBDocument* document = qubDocument();
    return (document == nullptr || document->getEditMode() != QUBDocument::kCropMode)
        && !m_selection.empty();
}

// Cut and delete give copy's answer, so a change to onUpdateEditCopy changes all three.
bool QUBDrawView::onUpdateEditCut() const
{
    return onUpdateEditCopy();
}

bool QUBDrawView::onUpdateEditDelete() const
{
    return onUpdateEditCopy();
}

// Unlike copy, paste needs no selection, only something to paste.
bool QUBDrawView::onUpdateEditPaste() const
{
    const QUBDocument* document = qubDocument();
    return (document == nullptr || document->getEditMode() != QUBDocument::kCropMode)
        && canPasteNative();
}

bool QUBDrawView::onUpdateCopyProperties() const
{
    return m_selection.size() == 1 && m_selection.front() && !m_selection.front()->isLineObject()
        && !m_selection.front()->isMultiLineTextObject();
}

bool QUBDrawView::onUpdatePasteProperties() const
{
    const undo::PaintObjPtr& source = propertySource();
    // The source must be checked before the search, because the lambda dereferences it for each
    // object.
    if (m_selection.empty() || !source)
        return false;
    // One suitable object is enough: with a shape as the source, a selection of a photo and a
    // shape is enabled by the shape. Photos must also match the source's image type.
    return std::any_of(
        m_selection.begin(), m_selection.end(), [&source](const undo::PaintObjPtr& object) {
            if (!object || !object->isSameClass(*source))
                return false;
            if (object->isPhoto())
                return object->getPaintImgType() == source->getPaintImgType();
            return object->isShape() || object->isLineObject() || isSingleLineText(*object);
        });
}

// The last selected object alone decides, whereas onUpdateCopyProperties looks at a selection of
// exactly one.
bool QUBDrawView::onUpdateClearProperties() const
{
    if (m_selection.empty() || !m_selection.back())
        return false;
    const CPaintObj& last = *m_selection.back();
    // For a shape only the applied flag counts; other objects also qualify through a mask or frame
    // file.
    if (last.isShape())
        return last.m_bPropertyApplied;
    return last.m_bPropertyApplied
        || !last.getStringPropertyValue(EffectProperty::AlphaMaskFile).isEmpty()
        || !last.getStringPropertyValue(EffectProperty::FrameFile).isEmpty();
}

// One unsuitable object disables the commands for the whole selection: two photos and a line give
// false.
bool QUBDrawView::onUpdateMultiSelect() const
{
    const QUBDocument* document = qubDocument();
    if (document == nullptr || document->getEditMode() != QUBDocument::kNormalMode
        || m_selection.size() < 2)
        return false;
    return std::none_of(m_selection.begin(), m_selection.end(),
                        [](const undo::PaintObjPtr& object) {
                            return !object || isSingleLineText(*object) || object->isLineObject();
                        });
}

bool QUBDrawView::onUpdateProByWidth() const
{
    const QUBDocument* document = qubDocument();
    if (m_selection.empty()
        || (document != nullptr && document->getEditMode() == QUBDocument::kCropMode))
        return false;
    // A single photo out of proportion is enough, whatever else is selected.
    return std::any_of(m_selection.begin(), m_selection.end(), [](const undo::PaintObjPtr& object) {
        return object && object->isPhoto() && !object->isImageInProportion();
    });
}

// Angles of 0, 0 and 90 give true; an empty selection gives false. The edit mode is left to the
// caller.
bool QUBDrawView::onUpdateResetRotation() const
{
    return std::any_of(m_selection.begin(), m_selection.end(), [](const undo::PaintObjPtr& object) {
        return object && object->getIntPropertyValue(EffectProperty::RotationAngle) != 0;
    });
}

bool QUBDrawView::onUpdateResetCrop() const
{
    if (m_selection.empty() || !m_selection.front() || !m_selection.front()->isPhoto())
        return false;
    // The cast relies on the isPhoto test just above.
    const auto& photo = static_cast<const CPaintPhoto&>(*m_selection.front());
    const IDesignerController* designer = PageViewServices::designer();
    // A locked photo skips this test, but a nonzero m_iShape can still enable the command below.
    if (!photo.m_bLock && designer != nullptr && designer->cropApplied())
        return true;
    return photo.m_iShape != 0;
}

bool QUBDrawView::onUpdateCrop() const
{
    const QUBDocument* document = qubDocument();
    // The empty test is needed because all_of is true for an empty range, which would enable
    // cropping with nothing selected.
    if (document == nullptr || document->getEditMode() == QUBDocument::kCropMode
        || m_selection.empty())
        return false;
    return std::all_of(m_selection.begin(), m_selection.end(),
                       [](const undo::PaintObjPtr& object) { return object && object->isPhoto(); });
}

bool QUBDrawView::onUpdatePhZmInOut() const
{
    if (m_selection.size() != 1 || !m_selection.front())
        return false;
    const CPaintObj& object = *m_selection.front();
    return object.isPhoto() && !object.m_bLock && object.getPaintImgType() == CPaintPhoto::kPhoto;
}
