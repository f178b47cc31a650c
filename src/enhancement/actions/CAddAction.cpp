/*
 * Adds a shape to the document and passes its ownership between action and document. m_object
 * keeps pointing at the shape throughout, while m_owned holds it only when it is outside the list.
 * Do and Redo share the virtual PerformOperation, which the head variant replaces with a selection
 * alone.
 */
#include "enhancement/actions/CAddAction.h"

#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/view/QUBDrawView.h"

namespace enhancement {

CAddAction::CAddAction(QUBDrawView* view, std::uint32_t id, std::unique_ptr<CDrawObj> object)
    : CMAction(view, id)
    , m_object(object.get())
    , m_owned(std::move(object))
{
}

CAddAction::~CAddAction() = default;

void CAddAction::Do()
{
    // Calls CAction::Do directly, so the step in CMAction::Do that settles the view's pending
    // action is not run.
    CAction::Do();
    PerformOperation();
    m_inDocument = true;
}

void CAddAction::PerformOperation()
{
    QUBMacEnhancementDocument* target = document();
    if (target && m_owned)
        target->addDrawObject(std::move(m_owned));
    if (view() && m_object)
        view()->select(m_object, false);
}

void CAddAction::Undo()
{
    CMAction::Undo();
    redraw();
    if (QUBMacEnhancementDocument* target = document(); target && !m_owned) {
        m_owned = target->takeObject(m_object);
    }
    m_inDocument = false;
}

void CAddAction::Redo()
{
    CMAction::Redo();
    PerformOperation();
    redraw();
    m_inDocument = true;
}

CAddHeadAction::CAddHeadAction(QUBDrawView* view, std::uint32_t id, CDrawObj* object)
    : CAddAction(view, id, nullptr)
{
    // The base is given no ownership because the document already has the shape; m_owned is first
    // filled by Undo.
    m_object = object;
}

void CAddHeadAction::PerformOperation()
{
    if (view() && m_object)
        view()->select(m_object, false);
}

void CAddHeadAction::Redo()
{
    // The insertion must come first: the base Redo reaches the overridden PerformOperation, which
    // only selects.
    if (QUBMacEnhancementDocument* target = document(); target && m_owned)
        target->insertObjectAt(0, std::move(m_owned));
    CAddAction::Redo();
}

} // namespace enhancement
