// What the page actions ask of the page view (QUBDrawView) that made them.
#pragma once

#include "effects/PageServices.h"

#include <memory>
#include <vector>

class CMAction;
class IUndoPageDocument;

namespace undo {

using PaintObjPtr = std::shared_ptr<CPaintObj>;
// Page objects in z-order (index 0 furthest behind), or a selection in selection order.
using PaintObjList = std::vector<undo::PaintObjPtr>;

} // namespace undo

class IUndoPageView : public IPageView {
public:
    // The page's undo target (the page document), or null when the page has none.
    virtual IUndoPageDocument* getActionTarget() = 0;
    // The pending action (lastAction / setLastAction:); the view does not own it.
    virtual CMAction* lastAction() const = 0;
    virtual void setLastAction(CMAction* action) = 0;
    // m_selection, the last entry selected most recently.
    virtual undo::PaintObjList& selection() = 0;
    // Selects the object, alone unless add is set (select:bAdd:).
    virtual void select(const undo::PaintObjPtr& object, bool add) = 0;
    // Marks the object's area, handles included, for redrawing.
    virtual void InvalObj(const CPaintObj& object) = 0;
    virtual void onActivateView(bool activate) = 0;
    // The general pasteboard offers the view's private type.
    virtual bool canPasteNative() const = 0;
    // Replaces the selection by the objects on the pasteboard.
    virtual void pasteNative() = 0;
    // Makes the view's window the key window.
    virtual void makeWindowKey() = 0;
    // Redraws the whole view.
    virtual void redraw() = 0;
};
