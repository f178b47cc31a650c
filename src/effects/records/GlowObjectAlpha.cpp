// The alpha of the glow renderers' input, read from the picture or from a drawn canvas.
#include "effects/records/GlowObjectAlpha.h"

#include "effects/records/CEffectRecord.h"
#include "effects/records/CGlowDataHelpers.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <algorithm>
#include <cstring>

// Supplies, one canvas row at a time, the alpha of a picture surrounded by a transparent margin.
// init either points m_source at the caller's picture or draws the picture into a canvas of its
// own, and row reads whichever of the two m_source names. Until init has succeeded, row leaves its
// output untouched.
GlowObjectAlpha::GlowObjectAlpha() = default;

GlowObjectAlpha::~GlowObjectAlpha() = default;

void GlowObjectAlpha::reset()
{
    m_canvas.reset();
    m_source = nullptr;
    m_width = m_height = m_offset = 0;
}

bool GlowObjectAlpha::init(const QUBMacCMBitmap& picture, int offset, int width, int height)
{
    reset();
    // The canvas must be exactly the picture plus the margin on both sides: 100 pixels with an
    // offset of 10 need a width of 120. The lengths that row clears rely on this.
    if (picture.isNull() || offset < 0 || width < 1 || height < 1
        || picture.pixelsWide() + 2L * offset != width
        || picture.pixelsHigh() + 2L * offset != height)
        return false;
    m_offset = offset;
    m_width = width;
    m_height = height;
    const long spp = picture.samplesPerPixel();
    if ((spp == 4 && picture.hasAlpha()) || spp == 3) {
        m_source = &picture;
        m_opaque = spp == 3;
        return true;
    }
    m_canvas = CEffectRecord::newRGBABitmap(width, height);
    if (!m_canvas)
        return false;
    effects::glow::drawBitmapAt(*m_canvas, picture, double(offset), double(offset));
    m_source = m_canvas.get();
    m_opaque = false;
    // The margin is already part of the drawn canvas, so row must not add it again.
    m_offset = 0;
    return true;
}

void GlowObjectAlpha::row(int y, std::uint8_t* out) const
{
    if (!m_source || y < 0 || y >= m_height)
        return;
    const int inner = int(m_source->pixelsWide());
    const int sy = y - m_offset;
    if (sy < 0 || sy >= int(m_source->pixelsHigh())) {
        std::memset(out, 0, std::size_t(m_width));
        return;
    }
    std::memset(out, 0, std::size_t(m_offset));
    std::memset(out + m_offset + inner, 0, std::size_t(m_width - m_offset - inner));
    std::uint8_t* dst = out + m_offset;
    if (m_opaque) {
        std::memset(dst, 255, std::size_t(inner));
        return;
    }
    // Starts at the fourth byte, the alpha sample, and steps four bytes per pixel.
    const std::uint8_t* src = m_source->bitmapData()
        + std::size_t(sy) * std::size_t(m_source->bytesPerRow()) + 3;
    for (int x = 0; x < inner; ++x)
        dst[x] = src[4 * x];
}
