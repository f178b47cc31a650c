/*
 * Moves the fourth byte of each pixel out of a picture and back in. ARGB_Split comes first, since
 * the later calls rely on its dimensions and mode. Both take-outs that read pixels end in takeOut,
 * while takeOutOpaque only records the result. m_kept says which form the kept alpha has, and
 * m_alpha is allocated only for Kept::Bytes. Writing back leaves that state alone, so it can be
 * repeated.
 */
#include "editor/document/CAlphaProcessing.h"

#include "platform/Pixel.h"

#include <cstddef>
#include <cstring>

namespace editor {

void CAlphaProcessing::ARGB_Split(unsigned rows, unsigned width, unsigned char mode)
{
    m_alpha.reset();
    m_rowCount = rows;
    m_width = width;
    m_mode = mode;
    m_kept = Kept::Zero;
}

void CAlphaProcessing::BYTEToARGB(std::uint8_t* pixels, int bytesPerRow, signed char direction)
{
    // The sign is tested before the cast, which would turn a negative length into a huge one that
    // passes the width check.
    if (m_mode != kModeHeld || !pixels || bytesPerRow < 0
        || std::size_t(bytesPerRow) < std::size_t(m_width) * 4)
        return;
    const std::size_t stride = std::size_t(bytesPerRow);
    if (direction != kTakeOut) {
        for (unsigned i = 0; i < m_rowCount; ++i) {
            std::uint8_t* alpha = pixels + std::size_t(i) * stride + 3;
            const std::uint8_t* kept = m_kept == Kept::Bytes
                ? m_alpha.get() + std::size_t(i) * m_width
                : nullptr;
            const std::uint8_t same = m_kept == Kept::Opaque ? 255 : 0;
            for (unsigned j = 0; j < m_width; ++j)
                alpha[std::size_t(j) * 4] = kept ? kept[j] : same;
        }
        return;
    }
    takeOut(pixels, stride, false);
}

void CAlphaProcessing::takeOutStraightening(std::uint8_t* pixels, int bytesPerRow,
                                            bool premultiplied)
{
    if (m_mode != kModeHeld || !pixels || bytesPerRow < 0
        || std::size_t(bytesPerRow) < std::size_t(m_width) * 4)
        return;
    takeOut(pixels, std::size_t(bytesPerRow), premultiplied);
}

void CAlphaProcessing::takeOutOpaque()
{
    if (m_mode != kModeHeld)
        return;
    m_alpha.reset();
    m_kept = Kept::Opaque;
}

void CAlphaProcessing::takeOut(std::uint8_t* pixels, std::size_t stride, bool premultiplied)
{
    // Photos are opaque throughout: their bytes are only kept once one of them is not 255.
    m_alpha.reset();
    m_kept = Kept::Opaque;
    for (unsigned i = 0; i < m_rowCount; ++i) {
        std::uint8_t* alpha = pixels + std::size_t(i) * stride + 3;
        // Once bytes are kept, a row's opacity only matters to the division.
        const bool opaque = (m_kept == Kept::Opaque || premultiplied)
            && platform::rowIsOpaqueRGBA8888(alpha - 3, m_width);
        if (opaque && m_kept == Kept::Opaque)
            continue; // its own straight form, its alpha kept as 255
        // The division needs the row's real alpha, so it must run before the loop below overwrites
        // it with 255.
        if (!opaque && premultiplied)
            platform::unpremultiplyRGBA8888(platform::PixelBuffer{alpha - 3, m_width, 1, stride});
        // This is the first row that is not opaque. The rows above were skipped without storing
        // anything, so their share is filled in now: with a width of 4 and i = 3, 12 bytes become
        // 255 and this row's own start at offset 12.
        if (m_kept == Kept::Opaque) {
            m_alpha = std::make_unique_for_overwrite<std::uint8_t[]>(std::size_t(m_rowCount)
                                                                     * m_width);
            std::memset(m_alpha.get(), 255, std::size_t(i) * m_width);
            m_kept = Kept::Bytes;
        }
        std::uint8_t* kept = m_alpha.get() + std::size_t(i) * m_width;
        for (unsigned j = 0; j < m_width; ++j) {
            kept[j] = alpha[std::size_t(j) * 4];
            alpha[std::size_t(j) * 4] = 255;
        }
    }
}

} // namespace editor
