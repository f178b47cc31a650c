// Row iterator over an image's pixel rows.
#include "PictureLib/picture/CImageIterator.h"

#include "PictureLib/picture/CPicture.h"

#include <algorithm>
#include <cstring>

// Walks an image's pixel rows by keeping a row number and a pointer to that row in step. It starts
// at row 0; Upset or SetY places it, and PrevRow and NextRow move it by dwEffWidth bytes. The
// pointer is borrowed and stays as it was when the image gets a new pixel block, so place the
// iterator again after that.
CImageIterator::CImageIterator(CPicture* image)
    : Itx(0)
    , Ity(0)
    , Stepx(0)
    , Stepy(0)
    , IterImage(image ? image->GetBits(0) : nullptr)
    , ima(image)
{
}

std::uint8_t* CImageIterator::Upset()
{
    Itx = 0;
    if (!ima || !ima->GetBits(0) || ima->head.biHeight <= 0) {
        Ity = 0;
        IterImage = nullptr;
        return nullptr;
    }
    Ity = ima->head.biHeight - 1;
    IterImage = ima->GetBits(0) + std::size_t(Ity) * ima->info.dwEffWidth;
    return IterImage;
}

// An out-of-range y leaves the position unchanged.
void CImageIterator::SetY(std::int32_t y)
{
    if (!ima || !ima->GetBits(0) || y < 0 || y > ima->head.biHeight)
        return;
    Ity = y;
    IterImage = ima->GetBits(0) + std::size_t(y) * ima->info.dwEffWidth;
}

bool CImageIterator::ItOK() const
{
    return ima && IterImage && Ity >= 0 && Ity < ima->head.biHeight;
}

std::uint8_t* CImageIterator::GetRow()
{
    return ItOK() ? IterImage : nullptr;
}

void CImageIterator::SetRow(const std::uint8_t* source, std::int32_t count)
{
    if (!ItOK() || !source)
        return;
    // Signed 64-bit, so a negative count is not turned into a huge unsigned one. For ten 24-bit
    // pixels dwEffWidth is 32: a count of 30 leaves the two padding bytes alone, -1 copies all 32.
    const std::int64_t width = ima->info.dwEffWidth;
    const std::int64_t n = (count < 0 || count > width) ? width : count;
    std::memcpy(IterImage, source, std::size_t(n));
}

void CImageIterator::GetRow(std::uint8_t* destination, std::int32_t count)
{
    if (!ItOK() || !destination)
        return;
    const std::int64_t width = ima->info.dwEffWidth;
    // With a negative or oversized count the destination must hold dwEffWidth bytes, padding
    // included.
    const std::int64_t n = (count < 0 || count > width) ? width : count;
    std::memcpy(destination, IterImage, std::size_t(n));
}

bool CImageIterator::PrevRow()
{
    if (!ItOK() || Ity == 0) {
        // Past the bottom row: no current row, so a later SetRow writes nothing.
        if (ima && IterImage)
            Ity = -1;
        IterImage = nullptr;
        return false;
    }
    --Ity;
    IterImage -= ima->info.dwEffWidth;
    return true;
}

bool CImageIterator::NextRow()
{
    if (!ItOK() || Ity + 1 >= ima->head.biHeight) {
        // Once the pointer is null, further steps in either direction fail and keep Ity; only
        // Upset or SetY gives a row again.
        if (ima && IterImage)
            Ity = ima->head.biHeight;
        IterImage = nullptr;
        return false;
    }
    ++Ity;
    IterImage += ima->info.dwEffWidth;
    return true;
}
