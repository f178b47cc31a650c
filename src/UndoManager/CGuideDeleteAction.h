// Deletes a guide of the page.
#pragma once

#include "UndoManager/CMAction.h"

class CGuideDeleteAction : public CMAction {
public:
    CGuideDeleteAction(IUndoPageView* view, std::uint32_t id, std::shared_ptr<GridLine> guide);

    void Do() override;
    void Undo() override;
    void Redo() override;

    bool isDeleted() const { return m_bDeleted; }

private:
    void remove();

    std::shared_ptr<GridLine> m_guide;
    bool m_bDeleted = false;
};
