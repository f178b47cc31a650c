/*
 * Puts a picture into an existing photo or onto the page as a new object, counting each success in
 * m_actions.
 */
#include "pageview/view/PicturePlacer.h"

#include "pageview/view/QUBDrawView.h"

#include "UndoManager/CEditAction.h"
#include "UndoManager/UndoActionIds.h"
#include "pageobjects/CPaintPhoto.h"

namespace pageview {

void PicturePlacer::intoPhoto(const undo::PaintObjPtr& photo, const QString& picture,
                              bool selectFirstFrame, bool clearDrag)
{
    // The cast is unchecked: the caller must pass a non-null CPaintPhoto.
    auto& target = static_cast<CPaintPhoto&>(*photo);
    auto action = std::make_unique<CEditAction>(&m_view, undo::actionids::kEdit, photo);
    // The view gets a raw pointer only; ownership stays here until record() takes the action,
    // after the change is complete.
    m_view.setLastAction(action.get());
    m_view.replaceDummyPhoto(target, picture);
    if (selectFirstFrame)
        m_view.paintState.m_bSelPhotoA = true;
    if (clearDrag)
        target.m_bDragOnPhoto = false;
    m_view.update();
    CMAction::record(std::move(action));
    ++m_actions;
}

bool PicturePlacer::asNewObject(const QString& picture, const QString& objectType)
{
    // The new object records its action without a step of its own: the placement's step counts it.
    m_view.setFlagIsAddBtnClicked(true);
    const bool placed = m_view.creatPlacePhoto(picture, objectType) != nullptr;
    // The flag is cleared before the result is looked at, so a failed placement does not leave it
    // set.
    m_view.setFlagIsAddBtnClicked(false);
    if (placed)
        ++m_actions;
    return placed;
}

} // namespace pageview
