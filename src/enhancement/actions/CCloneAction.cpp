#include "enhancement/actions/CCloneAction.h"

#include "enhancement/tools/CloneBrush.h"
#include "enhancement/view/QUBDrawView.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <algorithm>
#include <cmath>

namespace enhancement {

namespace {

// Writes a copy taken with cloneImage (its first memory row is the rectangle's top row in user
// space) back into the bitmap's rectangle, sample by sample.
void paste(QUBMacCMBitmap* bitmap, const QUBMacCMBitmap* copy, const platform::Rect& rect)
{
    if (!bitmap || bitmap->isNull() || !copy || copy->isNull())
        return;
    const long height = bitmap->pixelsHigh();
    const long x0 = std::max(0L, long(std::floor(rect.x())));
    const long y0 = std::max(0L, long(std::floor(rect.y())));
    const long wide = std::min({copy->pixelsWide(), bitmap->pixelsWide() - x0});
    const long rows = std::min({copy->pixelsHigh(), height - y0});
    const long to = bitmap->samplesPerPixel();
    const long from = copy->samplesPerPixel();
    const long samples = std::min(to, from);
    for (long r = 0; r < rows; ++r) {
        // Copy row r is user row y0 + rows - 1 - r, which is memory row height - 1 - that.
        const long memoryRow = height - y0 - rows + r;
        const std::uint8_t* in = copy->bitmapData() + r * copy->bytesPerRow();
        std::uint8_t* out = bitmap->bitmapData() + memoryRow * bitmap->bytesPerRow() + x0 * to;
        for (long x = 0; x < wide; ++x, in += from, out += to)
            std::copy(in, in + samples, out);
    }
}

// The rectangle of the bitmap as cloneImage gives it, reading only the rectangle's pixels.
std::unique_ptr<QUBMacCMBitmap> copyOf(const QUBMacCMBitmap* bitmap, const platform::Rect& rect)
{
    if (!bitmap || bitmap->isNull())
        return nullptr;
    const platform::Rect inside = rect.integral().intersection(clonebrush::photoRect(*bitmap));
    return inside.isEmpty() ? nullptr : clonebrush::cutPatch(*bitmap, inside);
}

} // namespace

CCloneAction::CCloneAction(QUBDrawView* view, std::uint32_t id, const undo_data_type& data)
    : CMAction(view, id)
    , m_data(data)
    , m_sourceCopy(copyOf(data.source, data.rect))
    , m_targetCopy(copyOf(data.target, data.rect))
{
    paste(m_data.source, m_targetCopy.get(), m_data.rect);
}

CCloneAction::~CCloneAction() = default;

void CCloneAction::Do()
{
    CAction::Do();
    Finish();
}

void CCloneAction::restore(const QUBMacCMBitmap* copy)
{
    paste(m_data.source, copy, m_data.rect);
    paste(m_data.target, copy, m_data.rect);
    if (view())
        view()->invalidateAll();
}

void CCloneAction::Undo()
{
    CMAction::Undo();
    restore(m_sourceCopy.get());
}

void CCloneAction::Redo()
{
    CMAction::Redo();
    restore(m_targetCopy.get());
}

} // namespace enhancement
