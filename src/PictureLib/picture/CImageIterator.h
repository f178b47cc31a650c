// Row iterator over an image's pixel rows, used by the codecs to fill or read one row at a time.
#pragma once

#include <cstdint>

class CPicture;

// Rows are counted in stored order (row 0 is the bottom row); "down" means toward row 0.
class CImageIterator {
public:
    explicit CImageIterator(CPicture* image = nullptr);

    // Moves to the top row of the picture (row height - 1) and returns it.
    std::uint8_t* Upset();
    // 0 <= y <= height; y = height marks the end of the rows and is never read or written.
    void SetY(std::int32_t y);
    std::int32_t GetY() const { return Ity; }
    // Copies count bytes (dwEffWidth when negative or larger) into the current row.
    void SetRow(const std::uint8_t* source, std::int32_t count);
    // Copies count bytes (dwEffWidth when negative or larger) of the current row out.
    void GetRow(std::uint8_t* destination, std::int32_t count);
    // The current row, or null past the rows.
    std::uint8_t* GetRow();
    // One row down (toward row 0); false when there is none (the iterator then has no row).
    bool PrevRow();
    // One row up; false past the top row.
    bool NextRow();
    // The current row lies inside the picture.
    bool ItOK() const;

    std::int32_t Itx;
    std::int32_t Ity;
    std::int32_t Stepx;
    std::int32_t Stepy;
    std::uint8_t* IterImage;
    CPicture* ima;
};
