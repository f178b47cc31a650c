// The record of one clone-stamp stroke: the stroke's rectangle of the clone source and of the
// document's picture before and after, so undo and redo put either back in both bitmaps.
#pragma once

#include "enhancement/actions/CMAction.h"

#include "platform/Geometry.h"

#include <memory>

class QUBMacCMBitmap;

namespace enhancement {

struct undo_data_type {
    // The clone stamp's source and the picture it paints into (neither owned).
    QUBMacCMBitmap* source = nullptr;
    QUBMacCMBitmap* target = nullptr;
    // The stroke's rectangle (bitmap user space: y = 0 at the last memory row).
    platform::Rect rect;
};

class CCloneAction : public CMAction {
public:
    // Copies the rectangle of both bitmaps, then brings the stroke into the source.
    CCloneAction(QUBDrawView* view, std::uint32_t id, const undo_data_type& data);
    ~CCloneAction() override;

    void Do() override;
    // Both bitmaps get the rectangle as the source held it before the stroke.
    void Undo() override;
    // Both bitmaps get the rectangle as the stroke left the picture.
    void Redo() override;

    const undo_data_type& data() const { return m_data; }

private:
    void restore(const QUBMacCMBitmap* copy);

    undo_data_type m_data;
    std::unique_ptr<QUBMacCMBitmap> m_sourceCopy;
    std::unique_ptr<QUBMacCMBitmap> m_targetCopy;
};

} // namespace enhancement
