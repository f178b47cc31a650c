// Identity look-ups and moves in a page's object list.
#pragma once

#include "UndoManager/IUndoPageView.h"

#include <optional>

namespace undo::listops {

// The object's index in the list (by identity), none when absent.
std::optional<std::size_t> indexOf(const undo::PaintObjList& list, const CPaintObj* object);
// Takes the object out of the list; false when it was not there.
bool takeOut(undo::PaintObjList& list, const CPaintObj* object);
// Inserts at the index, or appends when the index is past the end.
void insertAt(undo::PaintObjList& list, std::size_t index, const undo::PaintObjPtr& object);

} // namespace undo::listops
