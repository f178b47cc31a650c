// The undo and redo of the move actions: each object goes to its stored rectangle, and its
// present one is stored in its place, so that doing it twice restores the first state. Locked
// objects are moved too and stay locked.
#pragma once

#include "UndoManager/IUndoPageView.h"

#include "platform/Geometry.h"

#include <vector>

class PositionSwap {
public:
    // Stores the present position (and base) rectangle of each object.
    explicit PositionSwap(const undo::PaintObjList& objects);

    // withBases: the base rectangles are swapped into storage too (they are never applied).
    void swap(IUndoPageView* view, bool withBases);

private:
    undo::PaintObjList m_objects;
    std::vector<platform::Rect> m_positions;
    std::vector<platform::Rect> m_bases;
};
