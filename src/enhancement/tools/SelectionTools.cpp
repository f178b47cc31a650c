/*
 * Keeps the document's selection mask at the size of its photo and sets the traced outline moving.
 * selectionMaskOf returns the stored mask when it fits and otherwise goes through
 * clearSelectionMask, which gives the document a black one. The modifier keys become a mode
 * number, and the cursor's name is built from that number.
 */
#include "enhancement/tools/SelectionTools.h"

#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/view/QUBDrawView.h"

#include "PictureLib/QUBMacCMBitmap.h"

namespace enhancement {

QUBMacCMBitmap* clearSelectionMask(QUBMacEnhancementDocument& document)
{
    const QUBMacCMBitmap* photo = document.mCMBitmap();
    if (!photo)
        return nullptr;
    const long width = photo->pixelsWide();
    // A bitmap made without source data is all 0: nothing selected.
    const auto black = QUBMacCMBitmap::createBitmapImageRep(nullptr, width, photo->pixelsHigh(), 8,
                                                            3, false, width * 3, 24);
    // The result is fetched from the document, because black ends its own hold on the bitmap when
    // the function returns.
    document.setmBmpSelImage(black.get());
    return document.selectionMask();
}

QUBMacCMBitmap* selectionMaskOf(QUBMacEnhancementDocument& document)
{
    const QUBMacCMBitmap* photo = document.mCMBitmap();
    QUBMacCMBitmap* mask = document.selectionMask();
    if (!photo)
        return nullptr;
    // A mask of another size is replaced rather than scaled, so whatever was selected in it is
    // gone.
    if (mask && !mask->isNull() && mask->pixelsWide() == photo->pixelsWide()
        && mask->pixelsHigh() == photo->pixelsHigh() && mask->samplesPerPixel() >= 3)
        return mask;
    return clearSelectionMask(document);
}

void showTracedSelection(QUBDrawView& view)
{
    QUBMacEnhancementDocument* document = view.enhancementDocument();
    if (!document)
        return;
    // The trace comes first, so that the repaint finds the new outline.
    document->updateSelPts();
    view.update();
    view.startOutlineTimer();
}

std::int32_t selectionModeOf(Qt::KeyboardModifiers modifiers)
{
    // Shift is tested first, so Shift and Alt together give 1.
    if (modifiers & Qt::ShiftModifier)
        return 1;
    return modifiers & Qt::AltModifier ? 2 : 0;
}

QString selectionCursor(const char* base, std::int32_t mode)
{
    const QString name = QString::fromLatin1(base);
    switch (mode) {
    case 1: return name + QStringLiteral("_Add");
    case 2: return name + QStringLiteral("_Del");
    default: return name;
    }
}

} // namespace enhancement
