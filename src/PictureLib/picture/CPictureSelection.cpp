// The selection of the image object: a byte per pixel (non-zero = inside) and its bounding box.
#include "PictureLib/picture/CPicture.h"

#include "PictureLib/support/PictureLoadBudget.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// When low exceeds high, high wins; callers here pass 0 and a picture dimension. The 64-bit type
// lets them clamp sums of 32-bit coordinates without overflow.
std::int64_t clampTo(std::int64_t value, std::int64_t low, std::int64_t high)
{
    return std::min(std::max(value, low), high);
}

} // namespace

// Makes the box empty by turning it inside out, so the first min/max growth takes the new bounds
// unchanged. Rows count upward here: bottom is the smaller row and top the larger. In a 100 x 50
// picture the reset box has left 100, right 0, top 0, bottom 50; adding columns 10 to 20 gives
// left min(100, 10) = 10 and right max(0, 20) = 20.
void CPicture::SelectionResetBox()
{
    info.rSelectionBox.left = head.biWidth;
    info.rSelectionBox.top = 0;
    info.rSelectionBox.right = 0;
    info.rSelectionBox.bottom = head.biHeight;
}

bool CPicture::SelectionCreate()
{
    // The previous selection goes first, so a failure below leaves the image with no mask and an
    // empty box, not with the old selection.
    SelectionDelete();
    const std::uint64_t bytes = MaskBytes();
    if (bytes == 0)
        return false;
    pSelectionMask = static_cast<std::uint8_t*>(
        picturelib::PictureLoadBudget::allocate(bytes, true));
    return pSelectionMask != nullptr;
}

bool CPicture::SelectionDelete()
{
    // A ghost only drops its borrowed pointer; the owner frees the selection.
    if (!info.pGhost)
        picturelib::PictureLoadBudget::release(pSelectionMask);
    pSelectionMask = nullptr;
    SelectionResetBox();
    return true;
}

// Keeps the buffer and deselects every pixel. This differs from SelectionDelete: without a mask,
// SelectionIsInside accepts each pixel of the picture, while a zeroed mask accepts none.
bool CPicture::SelectionClear()
{
    if (!pSelectionMask)
        return false;
    std::memset(pSelectionMask, 0, MaskBytes());
    SelectionResetBox();
    return true;
}

bool CPicture::SelectionInvert()
{
    if (!pSelectionMask)
        return false;
    const std::uint64_t bytes = MaskBytes();
    // The add methods write 255, so 255 - value swaps it with 0.
    for (std::uint64_t i = 0; i < bytes; ++i)
        pSelectionMask[i] = static_cast<std::uint8_t>(255 - pSelectionMask[i]);
    return true;
}

bool CPicture::SelectionIsInside(std::int32_t x, std::int32_t y)
{
    if (!IsInside(x, y))
        return false;
    // No mask means no restriction, so tone operations can call this without first testing for a
    // selection.
    if (!pSelectionMask)
        return true;
    return pSelectionMask[std::size_t(y) * head.biWidth + x] != 0;
}

bool CPicture::SelectionCopy(CPicture& from)
{
    // Equal dimensions keep the memcpy within both masks, and equal width also keeps each pixel at
    // the same offset. An existing mask is reused and wholly overwritten, not merged.
    if (!from.pSelectionMask || !pDibBlock || from.head.biWidth != head.biWidth
        || from.head.biHeight != head.biHeight)
        return false;
    if (!pSelectionMask && !SelectionCreate())
        return false;
    std::memcpy(pSelectionMask, from.pSelectionMask, MaskBytes());
    info.rSelectionBox = from.info.rSelectionBox;
    return true;
}

bool CPicture::SelectionAddPixel(std::int32_t x, std::int32_t y)
{
    if (!pSelectionMask && !SelectionCreate())
        return false;
    if (!IsInside(x, y))
        return false;
    pSelectionMask[std::size_t(y) * head.biWidth + x] = 255;
    return true;
}

bool CPicture::SelectionAddColor(tagRGBQUAD color)
{
    if (!pSelectionMask && !SelectionCreate())
        return false;
    // The extremes start beyond any pixel, so the first match sets all four; maxX still at -1
    // after the scan means that no pixel matched and the box must stay as it was.
    std::int32_t minX = head.biWidth, maxX = -1, minY = head.biHeight, maxY = -1;
    for (std::int32_t y = 0; y < head.biHeight; ++y) {
        for (std::int32_t x = 0; x < head.biWidth; ++x) {
            const tagRGBQUAD c = GetPixelColor(x, y);
            if (c.rgbRed != color.rgbRed || c.rgbGreen != color.rgbGreen
                || c.rgbBlue != color.rgbBlue)
                continue;
            pSelectionMask[std::size_t(y) * head.biWidth + x] = 255;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX >= 0) {
        tagRECT& box = info.rSelectionBox;
        box.top = std::max(box.top, maxY);
        box.right = std::max(box.right, maxX);
        box.left = std::min(box.left, minX);
        box.bottom = std::min(box.bottom, minY);
    }
    return true;
}

bool CPicture::SelectionAddRect(tagRECT r)
{
    if (!pSelectionMask && !SelectionCreate())
        return false;
    const std::int64_t width = head.biWidth;
    const std::int64_t height = head.biHeight;
    // The corners may come in any order, and the range is half-open: left 20 and right 10 become
    // 10 and 20, selecting columns 10 to 19. A rectangle wholly beside the picture clamps to left
    // == right, which the fill loop skips.
    const std::int64_t left = clampTo(std::min(r.left, r.right), 0, width);
    const std::int64_t right = clampTo(std::max(r.left, r.right), 0, width);
    const std::int64_t top = clampTo(std::max(r.top, r.bottom), 0, height);
    const std::int64_t bottom = clampTo(std::min(r.top, r.bottom), 0, height);

    tagRECT& box = info.rSelectionBox;
    box.left = static_cast<std::int32_t>(std::min<std::int64_t>(box.left, left));
    box.right = static_cast<std::int32_t>(std::max<std::int64_t>(box.right, right));
    box.top = static_cast<std::int32_t>(std::max<std::int64_t>(box.top, top));
    box.bottom = static_cast<std::int32_t>(std::min<std::int64_t>(box.bottom, bottom));

    for (std::int64_t y = bottom; y < top; ++y) {
        if (right > left)
            std::memset(pSelectionMask + y * width + left, 255, std::size_t(right - left));
    }
    return true;
}

bool CPicture::SelectionAddEllipse(tagRECT r)
{
    if (!pSelectionMask && !SelectionCreate())
        return false;
    // Widening before the subtraction avoids 32-bit overflow. The half-axes truncate, so a side of
    // 0 or 1 gives a zero radius; that is refused below because rx is a divisor.
    const std::int64_t rx = std::llabs(std::int64_t(r.right) - r.left) / 2;
    const std::int64_t ry = std::llabs(std::int64_t(r.top) - r.bottom) / 2;
    if (rx == 0 || ry == 0)
        return false;
    const std::int64_t cx = (std::int64_t(r.right) + r.left) / 2;
    const std::int64_t cy = (std::int64_t(r.top) + r.bottom) / 2;
    const std::int64_t width = head.biWidth;
    const std::int64_t height = head.biHeight;
    const std::int64_t xFrom = clampTo(cx - rx, 0, width);
    const std::int64_t xTo = clampTo(cx + rx, 0, width);
    const std::int64_t yFrom = clampTo(cy - ry, 0, height);
    const std::int64_t yTo = clampTo(cy + ry, 0, height);

    // The box grows by the clamped bounding rectangle, not by the pixels marked below, so it can
    // be slightly larger than the ellipse.
    tagRECT& box = info.rSelectionBox;
    box.left = static_cast<std::int32_t>(std::min<std::int64_t>(box.left, xFrom));
    box.right = static_cast<std::int32_t>(std::max<std::int64_t>(box.right, xTo));
    box.bottom = static_cast<std::int32_t>(std::min<std::int64_t>(box.bottom, yFrom));
    box.top = static_cast<std::int32_t>(std::max<std::int64_t>(box.top, yTo));

    // The centre row may lie outside the picture: the halves are walked inside it only.
    const std::int64_t middle = clampTo(cy, 0, height);
    // Each column solves the ellipse equation for its vertical reach and marks the rows strictly
    // between the two limits. With cx = cy = 15 and rx = ry = 5, column 15 has u = 0 and reach 1,
    // giving limits 10 and 20 and rows 11 to 19. Column 10 has u = -1 and reach 0, so nothing is
    // marked there.
    for (std::int64_t x = xFrom; x < xTo; ++x) {
        const float u = static_cast<float>(x - cx) / static_cast<float>(rx);
        const float inside = 1.0f - u * u;
        // The max keeps a value that rounding pushed below zero from turning into NaN in sqrt.
        const double reach = std::sqrt(std::max(0.0, double(inside)));
        const auto lowLimit = static_cast<std::int64_t>(double(cy) - double(ry) * reach);
        const auto highLimit = static_cast<std::int64_t>(double(cy) + double(ry) * reach);
        for (std::int64_t y = yFrom; y < middle; ++y) {
            if (y > lowLimit)
                pSelectionMask[y * width + x] = 255;
        }
        for (std::int64_t y = middle; y < yTo; ++y) {
            if (y < highLimit)
                pSelectionMask[y * width + x] = 255;
        }
    }
    return true;
}
