// Deletes a guide of the page.
#pragma once

#include "UndoManager/CGuideListAction.h"

class CGuideDeleteAction : public CGuideListAction {
public:
    CGuideDeleteAction(IUndoPageView* view, std::uint32_t id, std::shared_ptr<GridLine> guide);

    bool isDeleted() const { return !isOnPage(); }
};
