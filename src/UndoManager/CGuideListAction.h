// The base of the guide add and delete actions: one puts the guide on the page and takes it
// off again, the other the reverse.
#pragma once

#include "UndoManager/CMAction.h"

class CGuideListAction : public CMAction {
public:
    void Do() override;
    void Undo() override;
    void Redo() override;

protected:
    // addsOnDo: Do adds the guide (else Do removes it).
    CGuideListAction(IUndoPageView* view, std::uint32_t id, std::shared_ptr<GridLine> guide,
                     bool addsOnDo);
    // The guide is on the page.
    bool isOnPage() const { return m_bOnPage; }

private:
    void put(bool onPage);

    std::shared_ptr<GridLine> m_guide;
    bool m_bAddsOnDo;
    bool m_bOnPage;
};
