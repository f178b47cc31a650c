/*
 * Brackets a property edit with two clones of the object and copies one of them back into the same
 * object on undo or redo. The object itself is never replaced, so other holders of the pointer see
 * the restored state. The edit must happen between construction and Do.
 */
#include "UndoManager/CEditAction.h"

#include "pageobjects/CPaintObj.h"

#include "platform/ArchiveWriter.h"

namespace {

QByteArray archived(const CPaintObj& object)
{
    platform::ArchiveWriter coder;
    object.encodeWithCoder(coder);
    return coder.data();
}

} // namespace

// The clone reads m_object, not the parameter, which has already been moved from.
CEditAction::CEditAction(IUndoPageView* view, std::uint32_t id, undo::PaintObjPtr object)
    : CMAction(view, id)
    , m_object(std::move(object))
    , m_copyBefore(m_object ? m_object->Clone1() : nullptr)
{
}

void CEditAction::Do()
{
    CAction::Do();
    if (m_object)
        m_copyAfter = m_object->Clone1();
    usedFiles(m_copyBefore.get(), m_copyAfter.get(), false);
    Finish();
}

bool CEditAction::changesObject() const
{
    // Without an object or a first copy there is nothing to compare, so the edit counts as a
    // change.
    if (!m_object || !m_copyBefore)
        return true;
    // Both sides as copies, so that only the edit can tell them apart.
    const std::unique_ptr<CPaintObj> now = m_object->Clone1();
    return !now || archived(*now) != archived(*m_copyBefore);
}

void CEditAction::retakeAfter()
{
    // Before Do there is no after copy, and the call does nothing.
    if (m_object && m_copyAfter)
        m_copyAfter = m_object->Clone1();
}

void CEditAction::restore(const CPaintObj* copy)
{
    if (m_object && copy != nullptr)
        m_object->retrieveData1(*copy);
}

void CEditAction::Undo()
{
    CMAction::Undo();
    restore(m_copyBefore.get());
    if (view() != nullptr && m_object)
        view()->select(m_object, false);
    // Must follow restore: m_object now carries the state from before the edit, so it stands for
    // the files coming back.
    usedFiles(m_copyAfter.get(), m_object.get(), false);
    redraw();
}

void CEditAction::Redo()
{
    CMAction::Redo();
    restore(m_copyAfter.get());
    redraw();
    if (view() != nullptr && m_object)
        view()->select(m_object, false);
    usedFiles(m_copyBefore.get(), m_copyAfter.get(), false);
}

void CEditAction::keptState(KeptState& kept) const
{
    // The object itself shows one of the two states; the copies are what Undo and Redo bring.
    for (const CPaintObj* object : {m_object.get(), m_copyBefore.get(), m_copyAfter.get()}) {
        if (object)
            kept.objects.push_back(object);
    }
}
