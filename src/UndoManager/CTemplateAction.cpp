/*
 * Switches a page between two sets of objects and two canvas states after a template has been
 * applied. The caller has already made the change when Do runs, so Do only copies the new canvas
 * state and updates the files of the canvas shapes. Undo and Redo both go through exchange with
 * the sides reversed, and the live canvas object stays the same throughout.
 */
#include "UndoManager/CTemplateAction.h"

#include "pageobjects/CCanvasData.h"

CTemplateAction::CTemplateAction(IUndoPageView* view, std::uint32_t id,
                                 const undo::PaintObjList& newObjects,
                                 const undo::PaintObjList& oldObjects,
                                 std::shared_ptr<CCanvasData> canvas,
                                 std::shared_ptr<CCanvasData> oldCanvas,
                                 const QString& templatePath, const QString& pagePath)
    : CMAction(view, id)
    , m_newObjects(newObjects)
    , m_oldObjects(oldObjects)
    , m_templatePath(templatePath)
    , m_pagePath(pagePath)
    , m_canvas(std::move(canvas))
    , m_oldCanvas(std::move(oldCanvas))
{
}

CTemplateAction::~CTemplateAction() = default;

void CTemplateAction::Do()
{
    CAction::Do();
    // A copy is needed because m_canvas is overwritten by Undo; Redo could not get the template's
    // state back from it.
    if (m_canvas)
        m_canvasAfter = m_canvas->clone1();
    shapeFiles(m_oldCanvas.get(), m_canvasAfter.get());
    m_bDone = true;
    Finish();
}

void CTemplateAction::Undo()
{
    CMAction::Undo();
    exchange(m_newObjects, m_oldObjects, m_canvasAfter.get(), m_oldCanvas.get());
    m_bDone = false;
}

void CTemplateAction::Redo()
{
    CMAction::Redo();
    PerformOperation();
}

void CTemplateAction::keptState(KeptState& kept) const
{
    for (const undo::PaintObjList* objects : {&m_newObjects, &m_oldObjects}) {
        for (const undo::PaintObjPtr& object : *objects)
            kept.objects.push_back(object.get());
    }
    for (const CCanvasData* canvas : {m_oldCanvas.get(), m_canvasAfter.get()}) {
        if (canvas)
            kept.canvases.push_back(canvas);
    }
}

void CTemplateAction::PerformOperation()
{
    exchange(m_oldObjects, m_newObjects, m_oldCanvas.get(), m_canvasAfter.get());
    m_bDone = true;
}

void CTemplateAction::exchange(const undo::PaintObjList& from, const undo::PaintObjList& to,
                               const CCanvasData* fromCanvas, const CCanvasData* toCanvas)
{
    if (document() == nullptr)
        return;
    for (const undo::PaintObjPtr& object : from) {
        document()->Remove(object.get());
        usedFiles(object.get(), nullptr, true);
    }
    // Without a canvas or a state to restore, only the objects are exchanged.
    if (m_canvas && toCanvas != nullptr) {
        m_canvas->retrieveData(*toCanvas);
        shapeFiles(fromCanvas, toCanvas);
    }
    for (const undo::PaintObjPtr& object : to) {
        document()->Add(object, false);
        usedFiles(nullptr, object.get(), false);
    }
    if (view() != nullptr)
        view()->onActivateView(true);
    redraw();
}

void CTemplateAction::shapeFiles(const CCanvasData* from, const CCanvasData* to)
{
    // Both states are needed for a comparison; if either is missing, the file lists are left
    // alone.
    if (from == nullptr || to == nullptr)
        return;
    // Either state may lack a shape: one present only in the old state is reported as deleted, one
    // present only in the new state as added.
    swapUsedFiles(from->getShapeObj(), to->getShapeObj());
    swapUsedFiles(from->getShapeObjRight(), to->getShapeObjRight());
}
