// What the free-hand tool and the magic wand share: the document's selection mask (asked for at
// every use, since the document replaces it) and the traced outline shown as marching ants.
#pragma once

#include <QString>
#include <Qt>

#include <cstdint>

class QUBMacCMBitmap;

namespace enhancement {

class QUBDrawView;
class QUBMacEnhancementDocument;

// The document's mask; a black one of the photo's size when it has none of that size. Null
// without a photo.
QUBMacCMBitmap* selectionMaskOf(QUBMacEnhancementDocument& document);
// A black mask of the photo's size becomes the selection; null without a photo.
QUBMacCMBitmap* clearSelectionMask(QUBMacEnhancementDocument& document);
// The document traces its mask again and the view animates the outline.
void showTracedSelection(QUBDrawView& view);
// The selection mode of the modifier keys: Shift adds (1), else Alt subtracts (2), else a new
// selection (0).
std::int32_t selectionModeOf(Qt::KeyboardModifiers modifiers);
// A selection tool's cursor in a mode: the base name, with "_Add" (1) or "_Del" (2).
QString selectionCursor(const char* base, std::int32_t mode);

} // namespace enhancement
