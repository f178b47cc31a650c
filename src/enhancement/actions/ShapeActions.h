// The undo actions of reshaping: resizing by a handle, moving the selection, and replacing a
// shape's values (its correction switched, its settings changed).
#pragma once

#include "enhancement/actions/CMAction.h"

#include "platform/Geometry.h"

#include <memory>
#include <vector>

namespace enhancement {

class CDrawObj;

// Each undo and redo swaps the handle's place with the recorded point and follows the handle a
// flip gives on the way.
class CSizeAction : public CMAction {
public:
    CSizeAction(QUBDrawView* view, std::uint32_t id, int handle, const platform::Point& point,
                CDrawObj* object);
    void Do() override;
    void Undo() override;
    void Redo() override;

    int handle() const { return m_nHandle; }
    platform::Point point() const { return m_point; }

private:
    void swap();

    [[maybe_unused]] platform::Rect m_rect;
    CDrawObj* m_object;
    int m_nHandle;
    platform::Point m_point;
};

// Each undo and redo swaps the shapes' rectangles with the recorded ones, locked shapes too.
class CMoveAction : public CMAction {
public:
    CMoveAction(QUBDrawView* view, std::uint32_t id, const std::vector<CDrawObj*>& objects);
    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    void PerformOperation(bool undo);

    std::vector<CDrawObj*> m_objects;
    std::vector<platform::Rect> m_rects;
};

// Copies of the shape before (at construction) and after (at Do); the creator changes the shape
// in between. Without a shape nothing is restored.
class CEditAction : public CMAction {
public:
    CEditAction(QUBDrawView* view, std::uint32_t id, CDrawObj* object);
    ~CEditAction() override;
    void Do() override;
    void Undo() override;
    void Redo() override;

    CDrawObj* getOldData() const { return m_object; }

private:
    CDrawObj* m_object;
    std::unique_ptr<CDrawObj> m_before;
    std::unique_ptr<CDrawObj> m_after;
};

} // namespace enhancement
