// Adds a guide to the page.
#pragma once

#include "UndoManager/CGuideListAction.h"

class CGuideAddAction : public CGuideListAction {
public:
    CGuideAddAction(IUndoPageView* view, std::uint32_t id, std::shared_ptr<GridLine> guide);

    bool isAdded() const { return isOnPage(); }
};
