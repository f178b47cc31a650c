// Keeps the alpha bytes of a 32-bit picture aside while the editor works on it: taken out (and
// the pixels made opaque) when the picture is loaded, put back into a copy just before it is
// written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace editor {

class CAlphaProcessing {
public:
    // The one mode that holds buffers.
    static constexpr unsigned char kModeHeld = 2;
    // The directions of BYTEToARGB.
    static constexpr signed char kTakeOut = 1;
    static constexpr signed char kPutBack = 0;

    // Records the row count, the width and the mode; mode 2 holds `width` bytes for each row
    // (zero), any other mode holds nothing. Buffers held before are dropped.
    void ARGB_Split(unsigned rows, unsigned width, unsigned char mode);
    // In mode 2 only: direction 1 stores the fourth byte of each of the width x rows pixels (4
    // bytes each, row i starting i x bytesPerRow after `pixels`) and sets it to 255; any other
    // direction writes the kept bytes back. A row length below 4 x width does nothing, since the
    // rows would overlap; in other modes nothing happens.
    void BYTEToARGB(std::uint8_t* pixels, int bytesPerRow, signed char direction);
    // The take-out of BYTEToARGB for a picture whose colours may still be premultiplied: the
    // rows that are not opaque are made straight (as QUBMacCMBitmap::makeStraight makes them)
    // before their alpha is kept, so that a photo's rows are read once, not once to make them
    // straight and once more to take the alpha out. Mode 2 only.
    void takeOutStraightening(std::uint8_t* pixels, int bytesPerRow, bool premultiplied);
    // The take-out of a picture whose loader wrote every alpha byte as 255: what
    // takeOutStraightening finds there (nothing to change, only 255 kept), without reading a
    // row. Mode 2 only.
    void takeOutOpaque();

    bool holdsAlpha() const { return m_mode == kModeHeld; }
    // Whether every byte the last take-out kept was 255: putting them back then changes nothing
    // in a picture that is still opaque.
    bool keptOnlyOpaque() const { return m_mode == kModeHeld && m_kept == Kept::Opaque; }
    unsigned rowCount() const { return m_rowCount; }
    unsigned width() const { return m_width; }

private:
    void takeOut(std::uint8_t* pixels, std::size_t stride, bool premultiplied);

    // What is kept: zeros (nothing taken out yet), 255 throughout, or the bytes themselves in
    // m_alpha, row after row, width bytes each.
    enum class Kept { Zero, Opaque, Bytes };
    Kept m_kept = Kept::Zero;
    std::unique_ptr<std::uint8_t[]> m_alpha;
    unsigned m_rowCount = 0;
    unsigned m_width = 0;
    unsigned char m_mode = 0;
};

} // namespace editor
