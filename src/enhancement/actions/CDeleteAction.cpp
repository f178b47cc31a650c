/*
 * Removes shapes from the document but keeps them in the action's entries, so that they can be put
 * back in order. The constructor notes the places while the shapes are still listed, Do and Redo
 * take them out through PerformOperation, and Undo inserts them again. The view is told once the
 * list has changed.
 */
#include "enhancement/actions/CDeleteAction.h"

#include "enhancement/document/CDrawObj.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/view/QUBDrawView.h"

#include <algorithm>

namespace enhancement {

long GetObjectPosition(const std::vector<std::unique_ptr<CDrawObj>>& objects,
                       const CDrawObj* object)
{
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].get() == object)
            return long(i);
    }
    return 0;
}

CDeleteAction::CDeleteAction(QUBDrawView* view, std::uint32_t id,
                             const std::vector<CDrawObj*>& objects)
    : CMAction(view, id)
{
    QUBMacEnhancementDocument* target = document();
    for (CDrawObj* object : objects) {
        const long place = target ? GetObjectPosition(target->getObjects(), object) : 0;
        m_entries.push_back({object, place, nullptr});
    }
    // Ascending places let Undo insert at the recorded index. Deleting places 1 and 3 from A B C D
    // leaves A C; B at 1 gives A B C, then D at 3 restores the list. The other order would ask for
    // index 3 in a list of two.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry& a, const Entry& b) { return a.place < b.place; });
}

CDeleteAction::~CDeleteAction() = default;

void CDeleteAction::Do()
{
    CAction::Do();
    PerformOperation();
    Finish();
}

void CDeleteAction::PerformOperation()
{
    QUBMacEnhancementDocument* target = document();
    std::vector<CDrawObj*> removed;
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        // Undo moves the shapes out of the entries, so owned is null again when Redo comes here
        // and they are taken anew.
        if (target && !it->owned)
            it->owned = target->takeObject(it->object);
        removed.push_back(it->object);
    }
    if (view())
        view()->onUpdate(3, &removed);
    m_deleted = true;
}

void CDeleteAction::Undo()
{
    CMAction::Undo();
    QUBMacEnhancementDocument* target = document();
    std::vector<CDrawObj*> restored;
    for (Entry& entry : m_entries) {
        if (target && entry.owned)
            target->insertObjectAt(std::size_t(entry.place), std::move(entry.owned));
        restored.push_back(entry.object);
    }
    m_deleted = false;
    if (view())
        view()->onUpdate(2, &restored);
}

void CDeleteAction::Redo()
{
    CMAction::Redo();
    PerformOperation();
}

} // namespace enhancement
