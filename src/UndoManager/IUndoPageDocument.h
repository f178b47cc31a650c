// What the page actions ask of the page document (QUBDocument) that is their undo target.
#pragma once

#include "UndoManager/IUndoPageView.h"
#include "UndoManager/core/UMDocumentTarget.h"

class CCanvasData;
class GridLine;

class IUndoPageDocument : public IPageDocument, public UMDocumentTarget {
public:
    IUndoPageView* drawView() override = 0;
    // m_objects in z-order; the actions insert and move entries in it directly.
    virtual undo::PaintObjList& getObjects() = 0;
    // Appends the object, or inserts it at index 0 when shouldAddHead is set.
    virtual void Add(const undo::PaintObjPtr& object, bool shouldAddHead) = 0;
    // Takes the object out of the view's selection and out of the list.
    virtual bool Remove(const CPaintObj* object) = 0;
    // Takes the object out of the list, then deselects it in the view.
    virtual bool removeObjectFromList(const CPaintObj* object) = 0;
    // Adds the guide to the active album page and makes it the current guide.
    virtual void addGridLine(const std::shared_ptr<GridLine>& guide) = 0;
    // Removes the page's current guide (callers pass that guide).
    virtual void removeGridLine(const GridLine* guide) = 0;
    virtual std::shared_ptr<CCanvasData> getCanvasData() = 0;
};
