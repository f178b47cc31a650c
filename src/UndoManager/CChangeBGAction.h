// Changes the page canvas (background): made before the change, done after it; undo and redo
// restore the copies and keep the texture files in the album's used-file list.
#pragma once

#include "UndoManager/CMAction.h"

class CChangeBGAction : public CMAction {
public:
    CChangeBGAction(IUndoPageView* view, std::uint32_t id, std::shared_ptr<CCanvasData> canvas);
    ~CChangeBGAction() override;

    void Do() override;
    void Undo() override;
    void Redo() override;
    void keptState(KeptState& kept) const override;

private:
    // The canvas takes the copy's state; left is the state it leaves.
    void restore(const CCanvasData* copy, const CCanvasData* left);
    // The texture file of the state now shown enters the list, that of the state left goes.
    static void textureFiles(const CCanvasData& shown, const CCanvasData& left);

    std::shared_ptr<CCanvasData> m_canvas;
    std::unique_ptr<CCanvasData> m_copyBefore;
    std::unique_ptr<CCanvasData> m_copyAfter;
};
