// What the document and its shapes ask of the view that shows them: the program's drawing view,
// or in tests a view that only shows.
#pragma once

#include <vector>

namespace enhancement {

class CDrawObj;

class IDocumentView {
public:
    virtual ~IDocumentView() = default;
    virtual void removeSelObject(CDrawObj* object) = 0;
    virtual void removeAllSelObj() = 0;
    virtual void invalidateObject(CDrawObj* object) = 0;
    // The whole view needs drawing (the photo changed).
    virtual void invalidateAll() = 0;
    // The whole view needs drawing again; the photo is as it was.
    virtual void setNeedsDisplay() = 0;
    virtual const std::vector<CDrawObj*>& selection() const = 0;
    // The zoom the shapes are shown at (handle squares and tolerances are divided by it).
    virtual double mZoomScale() const = 0;
    // The view's last action, when it is not finished, is finished.
    virtual void finishLastAction() = 0;
    // An undoable edit of the shape's values begins (its values now are kept) and ends (the new
    // values are kept and the edit is one step of the history).
    virtual void beginEdit(CDrawObj* object) = 0;
    virtual void endEdit() = 0;
    // The colour-correction background region: made below all shapes in colour-correction mode
    // when there is none; 0 when it already exists, else 1.
    virtual int onBezierMessage(int wparam, int lparam) = 0;
};

} // namespace enhancement
