#include "editor/document/CAlphaProcessing.h"

#include <cstddef>

namespace editor {

void CAlphaProcessing::ARGB_Split(unsigned rows, unsigned width, unsigned char mode)
{
    m_rows.clear();
    m_rowCount = rows;
    m_width = width;
    m_mode = mode;
    if (mode == kModeHeld)
        m_rows.assign(rows, std::vector<std::uint8_t>(width, 0));
}

void CAlphaProcessing::BYTEToARGB(std::uint8_t* pixels, int bytesPerRow, signed char direction)
{
    if (m_mode != kModeHeld || !pixels || bytesPerRow < 0
        || std::size_t(bytesPerRow) < std::size_t(m_width) * 4)
        return;
    for (unsigned i = 0; i < m_rowCount; ++i) {
        std::uint8_t* row = pixels + std::size_t(i) * std::size_t(bytesPerRow);
        std::vector<std::uint8_t>& kept = m_rows[i];
        for (unsigned j = 0; j < m_width; ++j) {
            std::uint8_t& alpha = row[std::size_t(j) * 4 + 3];
            if (direction == kTakeOut) {
                kept[j] = alpha;
                alpha = 255;
            } else {
                alpha = kept[j];
            }
        }
    }
}

} // namespace editor
