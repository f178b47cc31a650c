// Applying a template to a page, made after the template was applied: undo puts back the old
// objects and canvas, redo the new ones, and both keep the album's used-file list equal to the
// state they restore.
#pragma once

#include "UndoManager/CMAction.h"

#include <QString>

class CTemplateAction : public CMAction {
public:
    // newObjects: the page's objects after the change; oldObjects: the objects it removed;
    // canvas: the page canvas (already changed); oldCanvas: a copy of it before the change.
    CTemplateAction(IUndoPageView* view, std::uint32_t id, const undo::PaintObjList& newObjects,
                    const undo::PaintObjList& oldObjects, std::shared_ptr<CCanvasData> canvas,
                    std::shared_ptr<CCanvasData> oldCanvas, const QString& templatePath,
                    const QString& pagePath);

    ~CTemplateAction() override;

    void Do() override;
    void Undo() override;
    void Redo() override;
    void keptState(KeptState& kept) const override;

    bool isDone() const { return m_bDone; }

private:
    void PerformOperation();
    // Swaps the page from one state to the other: the objects of from leave, the canvas takes
    // the copy toCanvas, the objects of to are appended.
    void exchange(const undo::PaintObjList& from, const undo::PaintObjList& to,
                  const CCanvasData* fromCanvas, const CCanvasData* toCanvas);
    // The background shapes' files follow the canvas from one copy to the other.
    static void shapeFiles(const CCanvasData* from, const CCanvasData* to);

    undo::PaintObjList m_newObjects;
    undo::PaintObjList m_oldObjects;
    bool m_bDone = false;
    QString m_templatePath;
    QString m_pagePath;
    std::shared_ptr<CCanvasData> m_canvas;
    std::shared_ptr<CCanvasData> m_oldCanvas;
    std::unique_ptr<CCanvasData> m_canvasAfter;
};
