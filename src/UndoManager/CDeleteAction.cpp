/*
 * Takes a set of objects out of the page's list and keeps them, with their old positions, for
 * undo. The constructor sorts both parallel vectors by position, so it must run while the objects
 * are still in the list. Deletion then walks them from the highest position down, and undo walks
 * them upwards. Both directions keep the used-file lists in step.
 */
#include "UndoManager/CDeleteAction.h"

#include "UndoManager/PaintObjListOps.h"
#include "pageobjects/CPaintObj.h"

#include <algorithm>
#include <numeric>

CDeleteAction::CDeleteAction(IUndoPageView* view, std::uint32_t id,
                             const undo::PaintObjList& objects)
    : CMAction(view, id)
{
    std::vector<std::size_t> positions;
    for (const undo::PaintObjPtr& object : objects) {
        const auto index = document() != nullptr
            ? undo::listops::indexOf(document()->getObjects(), object.get())
            : std::nullopt;
        positions.push_back(index.value_or(0));
    }
    // Sorts indices rather than objects so that both vectors get the same order: objects given at
    // positions 4, 1, 3 yield the order 1, 2, 0 and are stored as 1, 3, 4. The stable sort keeps
    // the given order among equal positions.
    std::vector<std::size_t> order(objects.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&positions](std::size_t a, std::size_t b) {
        return positions[a] < positions[b];
    });
    for (const std::size_t i : order) {
        m_objects.push_back(objects[i]);
        m_positions.push_back(positions[i]);
    }
}

void CDeleteAction::Do()
{
    CAction::Do();
    PerformOperation();
    Finish();
}

void CDeleteAction::PerformOperation()
{
    // With no document or no objects this returns before m_bDone is set, so isDone stays false.
    if (document() == nullptr || m_objects.empty())
        return;
    if (m_objects.front())
        m_objects.front()->deSelect();
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
        if (!*it)
            continue;
        (*it)->deleteBitmapImages(true);
        document()->removeObjectFromList(it->get());
        usedFiles(it->get(), nullptr, true);
    }
    m_bDone = true;
}

void CDeleteAction::Undo()
{
    CMAction::Undo();
    if (document() == nullptr)
        return;
    undo::PaintObjList& list = document()->getObjects();
    const std::size_t lengthAtStart = list.size();
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        if (!m_objects[i])
            continue;
        if (m_positions[i] > lengthAtStart)
            list.push_back(m_objects[i]);
        else
            undo::listops::insertAt(list, m_positions[i], m_objects[i]);
        usedFiles(nullptr, m_objects[i].get(), false);
    }
    m_bDone = false;
}

void CDeleteAction::Redo()
{
    CMAction::Redo();
    PerformOperation();
}

void CDeleteAction::keptState(KeptState& kept) const
{
    for (const undo::PaintObjPtr& object : m_objects)
        kept.objects.push_back(object.get());
}
