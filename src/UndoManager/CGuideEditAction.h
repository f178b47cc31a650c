// Moves or changes a guide: made before the change, done after it.
#pragma once

#include "UndoManager/CMAction.h"

class CGuideEditAction : public CMAction {
public:
    CGuideEditAction(IUndoPageView* view, std::uint32_t id, std::shared_ptr<GridLine> guide);

    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    void restore(const GridLine* copy);

    std::shared_ptr<GridLine> m_guide;
    std::shared_ptr<GridLine> m_copyBefore;
    std::shared_ptr<GridLine> m_copyAfter;
};
