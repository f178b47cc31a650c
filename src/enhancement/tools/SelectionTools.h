// What the free-hand tool and the magic wand share: the document's selection mask (asked for at
// every use, since the document replaces it) and the traced outline shown as marching ants.
#pragma once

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

} // namespace enhancement
