// Adding a new shape (the rectangle and ellipse tools), and adding one already at the head of the
// list (made by no command).
#pragma once

#include "enhancement/actions/CMAction.h"

#include <memory>

namespace enhancement {

class CDrawObj;

class CAddAction : public CMAction {
public:
    // The action holds the new shape until Do puts it into the document.
    CAddAction(QUBDrawView* view, std::uint32_t id, std::unique_ptr<CDrawObj> object);
    ~CAddAction() override;

    // Registers, appends the shape and makes it the only selected one; stays unfinished.
    void Do() override;
    // Takes the shape out of the document (the action keeps it).
    void Undo() override;
    void Redo() override;

    CDrawObj* object() const { return m_object; }
    bool inDocument() const { return m_inDocument; }

protected:
    virtual void PerformOperation();

    CDrawObj* m_object;
    // The shape while it is outside the document.
    std::unique_ptr<CDrawObj> m_owned;
    bool m_inDocument = false;
};

// The shape is already at the head of the list: doing it only selects it. Undo takes it out;
// redo puts it back at the head before selecting it, so the selection never holds a shape the
// document lacks.
class CAddHeadAction : public CAddAction {
public:
    CAddHeadAction(QUBDrawView* view, std::uint32_t id, CDrawObj* object);
    void Redo() override;

protected:
    void PerformOperation() override;
};

} // namespace enhancement
