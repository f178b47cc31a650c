// Resizes one object by a handle; undo and redo swap the handle's point.
#pragma once

#include "UndoManager/CMAction.h"

#include "platform/Geometry.h"

class CSizeAction : public CMAction {
public:
    CSizeAction(IUndoPageView* view, std::uint32_t id, int handle, const platform::Point& point,
                undo::PaintObjPtr object);

    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    void swap();

    platform::Rect m_rcPosition;
    undo::PaintObjPtr m_object;
    int m_nHandle;
    platform::Point m_point;
};
