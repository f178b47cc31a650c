// Adds one object behind every other object of the page and selects it.
#pragma once

#include "UndoManager/CAddAction.h"

class CAddHeadAction : public CAddAction {
public:
    CAddHeadAction(IUndoPageView* view, std::uint32_t id, undo::PaintObjPtr object);

    void Redo() override;
};
