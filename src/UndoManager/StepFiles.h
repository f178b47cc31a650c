// The files the undo and redo steps of a page keep: what Undo or Redo may put back on the page
// (photos, frames, masks and background textures). Another program asking whether it may delete
// or change a file learns that such a file is still in use.
#pragma once

#include <QStringList>

class UMTarget;

namespace undo {

// Every file an action of the target's undo or redo stack keeps, as the objects and canvases
// name them (duplicates possible); none for a target the global undo manager does not know.
QStringList filesKeptBySteps(const UMTarget* target);

} // namespace undo
