// The base of every page action: made with the page view, recorded for the view's page document.
#pragma once

#include "UndoManager/IUndoPageDocument.h"
#include "UndoManager/core/CAction.h"

#include <QString>

#include <vector>

class CCanvasData;
class CPaintObj;

class CMAction : public CAction {
public:
    // The action's target is the view's action target (the page document); it registers.
    CMAction(IUndoPageView* view, std::uint32_t id);
    // Leaves the view without a pending action when it is this one.
    ~CMAction() override;

    // Finishes the view's pending action, then registers like CAction::Do. A pending action
    // that was never done stays its creator's: only a recorded action belongs to the manager.
    void Do() override;
    void Undo() override;
    void Redo() override;

    IUndoPageView* view() const { return m_view; }

    // What an action keeps of the page to put back on Undo or Redo: the objects and canvas
    // states it may restore, whichever of them the page shows now.
    struct KeptState {
        std::vector<const CPaintObj*> objects;
        std::vector<const CCanvasData*> canvases;
    };
    // Adds what this action keeps; an action that only moves or resizes keeps nothing of its own.
    virtual void keptState(KeptState& kept) const { (void)kept; }

    // The edit-step pattern: a command that records n actions on the view's page first pushes n
    // on the page's step counts, then records each action with record.
    static void beginStep(IUndoPageView* view, int n);
    // Makes the action the view's pending action and does it, which records it with the undo
    // manager. Returns it (owned by the manager from then on), or null when it could not be
    // recorded (it is destroyed, and the view keeps no pending action).
    template <class T>
    static T* record(std::unique_ptr<T> action)
    {
        if (action->view() != nullptr)
            action->view()->setLastAction(action.get());
        return undo::core::DoRecorded(std::move(action));
    }

protected:
    // The page document, or null when the view had no action target.
    IUndoPageDocument* document() const { return m_document; }
    // Makes the view's window the key window.
    void makeKey() const;
    void redraw() const;
    // The used-file bookkeeping (nothing when none is installed).
    static void usedFiles(const CPaintObj* removed, const CPaintObj* added, bool isDelete);
    static void usedFiles(const QString& add, const QString& remove);
    // One object of the page replaced by another, either may be null: the files of the one
    // leaving go, those of the one entering come.
    static void swapUsedFiles(const CPaintObj* leaving, const CPaintObj* entering);

private:
    IUndoPageView* m_view;
    IUndoPageDocument* m_document;
    // Declared with the view; no action reads or writes them.
    [[maybe_unused]] int m_nReserved1 = 0;
    [[maybe_unused]] int m_nReserved2 = 0;
};
