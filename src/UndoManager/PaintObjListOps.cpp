/*
 * Finds, removes and inserts page objects by pointer, so two objects with equal contents stay
 * distinct.
 */
#include "UndoManager/PaintObjListOps.h"

#include <algorithm>

namespace undo::listops {

std::optional<std::size_t> indexOf(const undo::PaintObjList& list, const CPaintObj* object)
{
    const auto it = std::find_if(
        list.begin(), list.end(),
        [object](const undo::PaintObjPtr& entry) { return entry.get() == object; });
    if (it == list.end())
        return std::nullopt;
    return static_cast<std::size_t>(it - list.begin());
}

// Only the first matching entry goes; the order of the others is kept.
bool takeOut(undo::PaintObjList& list, const CPaintObj* object)
{
    const auto index = indexOf(list, object);
    if (!index)
        return false;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(*index));
    return true;
}

void insertAt(undo::PaintObjList& list, std::size_t index, const undo::PaintObjPtr& object)
{
    // The index is cut to the size because an iterator past end() is undefined: index 7 in a list
    // of 3 becomes 3, which appends.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), object);
}

} // namespace undo::listops
