// Adds a guide to the page.
#pragma once

#include "UndoManager/CMAction.h"

class CGuideAddAction : public CMAction {
public:
    CGuideAddAction(IUndoPageView* view, std::uint32_t id, std::shared_ptr<GridLine> guide);

    void Do() override;
    void Undo() override;
    void Redo() override;

    bool isAdded() const { return m_bAdded; }

private:
    void PerformOperation();

    std::shared_ptr<GridLine> m_guide;
    bool m_bAdded = false;
};
