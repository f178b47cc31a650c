// Rotation by any angle (nearest neighbour, enlarged canvas) and shear of the image object.
#include "PictureLib/picture/CPicture.h"

#include "PictureLib/picture/PictureOps.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

using namespace picturelib::ops;

namespace {

// Turns or shears a picture by walking over the pixels of the result and computing for each one
// which source pixel it shows, so the result has no holes. Rotate first finds the bounds of the
// turned corners, creates a canvas of that size and fills it row by row, with a direct byte path
// for 24-bit pictures and an index path for the rest. Skew keeps the picture's size and can be
// confined to the selection. Both write into a temporary picture and hand it over at the end,
// because the source must stay unchanged while it is being read.
struct RotatedBounds {
    std::int32_t minX, minY, maxX, maxY;
};

// The turned corners, floored. The fourth corner is (W - 1, H), not (W, H): the canvas keeps
// the size the picture has always been given.
RotatedBounds rotatedBounds(std::int32_t width, std::int32_t height, double c, double s)
{
    const double corners[4][2] = {
        {0, 0}, {double(width), 0}, {0, double(height)}, {double(width - 1), double(height)}};
    RotatedBounds b{0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const double px = corners[i][0];
        const double py = corners[i][1];
        // The floor matters for negative values: truncation alone would turn -0.3 into 0 and cut a
        // column from the canvas, where floor gives -1.
        const std::int32_t x = truncToInt(std::floor(px * c - py * s));
        const std::int32_t y = truncToInt(std::floor(px * s + py * c));
        if (i == 0 || x < b.minX)
            b.minX = x;
        if (i == 0 || x > b.maxX)
            b.maxX = x;
        if (i == 0 || y < b.minY)
            b.minY = y;
        if (i == 0 || y > b.maxY)
            b.maxY = y;
    }
    return b;
}

// One row of a rotation of a 24-bit picture, reading the bytes directly; points outside the
// source take the colour GetPixelColor gives outside the picture.
void rotateRow24(CPicture& src, CPicture& dst, std::int32_t newY, std::int32_t y, std::int32_t minX,
                 double c, double s, const tagRGBQUAD& outside)
{
    const std::int32_t width = src.head.biWidth;
    const std::int32_t height = src.head.biHeight;
    std::uint8_t* target = row(dst, newY);
    for (std::int32_t newX = 0; newX < dst.head.biWidth; ++newX) {
        const std::int32_t x = minX + newX;
        // Applies the opposite turn to the one in rotatedBounds, leading from the canvas point
        // back to the source.
        const std::int32_t oldX = truncToInt(x * c + y * s - 0.5);
        const std::int32_t oldY = truncToInt(y * c - x * s - 0.5);
        std::uint8_t* pixel = target + std::size_t(newX) * 3;
        if (oldX >= 0 && oldY >= 0 && oldX < width && oldY < height) {
            std::memcpy(pixel, row(src, oldY) + std::size_t(oldX) * 3, 3);
            // Reads the source mask without a test of its own, relying on Rotate to call
            // AlphaCreate only for a source that has one. Mask rows are width bytes long without
            // padding, unlike pixel rows.
            if (dst.pAlphaMask)
                dst.pAlphaMask[std::size_t(newY) * dst.head.biWidth + newX]
                    = src.pAlphaMask[std::size_t(oldY) * width + oldX];
        } else {
            pixel[0] = outside.rgbBlue;
            pixel[1] = outside.rgbGreen;
            pixel[2] = outside.rgbRed;
        }
    }
}

void rotateRowIndexed(CPicture& src, CPicture& dst, std::int32_t newY, std::int32_t y,
                      std::int32_t minX, double c, double s)
{
    for (std::int32_t newX = 0; newX < dst.head.biWidth; ++newX) {
        const std::int32_t x = minX + newX;
        const std::int32_t oldX = truncToInt(x * c + y * s - 0.5);
        const std::int32_t oldY = truncToInt(y * c - x * s - 0.5);
        // The accessors handle the bit packing of 1, 4 and 8 bits, and a point outside the source
        // yields the background index.
        dst.SetPixelIndex(newX, newY, src.GetPixelIndex(oldX, oldY));
        dst.AlphaSet(newX, newY, src.AlphaGet(oldX, oldY));
    }
}

// Coordinates far outside the picture all read the same background; keep them in range.
std::int32_t clampToInt(std::int64_t v)
{
    return std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

} // namespace

bool CPicture::Rotate(float angle, CPicture* destination)
{
    // An infinite or NaN angle would give corners that are not numbers, and no canvas size could
    // come from them.
    if (!hasPixels(*this) || !std::isfinite(angle))
        return false;
    // acos(0) is half of pi, so dividing by 90 turns degrees into radians. The sign is reversed:
    // 90 becomes minus half of pi.
    const double ang = -double(angle) * std::acos(0.0) / 90.0;
    const double c = std::cos(ang);
    const double s = std::sin(ang);
    const RotatedBounds b = rotatedBounds(head.biWidth, head.biHeight, c, s);
    // Covers the columns minX to maxX + 1: bounds of -2 and 3 give 7. The 64-bit type keeps the
    // sum from overflowing.
    const std::int64_t newWidth = std::int64_t(b.maxX) + 2 - b.minX;
    const std::int64_t newHeight = std::int64_t(b.maxY) + 2 - b.minY;

    CPicture temp;
    // The canvas has the source's depth, so the row functions can copy bytes or indices without
    // converting colours.
    if (!makeFromInfo(temp, *this, std::uint32_t(newWidth), std::uint32_t(newHeight),
                      head.biBitCount))
        return false;
    // Where nothing of the picture lands, the canvas is fully transparent.
    if (pAlphaMask && !temp.AlphaCreate())
        return false;

    // (-1, -1) is outside any picture, so this fetches the background colour once instead of once
    // per pixel.
    const tagRGBQUAD outside = GetPixelColor(-1, -1);
    for (std::int32_t newY = 0; newY < temp.head.biHeight; ++newY) {
        // Stopping early still delivers the rows done so far and returns true.
        if (escaped(*this))
            break;
        setProgress(*this, newY, temp.head.biHeight);
        const std::int32_t y = b.minY + newY;
        if (head.biBitCount == 24)
            rotateRow24(*this, temp, newY, y, b.minX, c, s, outside);
        else
            rotateRowIndexed(*this, temp, newY, y, b.minX, c, s);
    }
    deliver(*this, temp, destination);
    return true;
}

// Each pixel takes the value found a number of columns away that grows with its distance from
// ypivot, and a number of rows away that grows with its distance from xpivot. With xgain 0.5,
// ygain 0 and ypivot 10, the pixel (x, 14) shows (x + 2, 14), while row 10 stays in place.
bool CPicture::Skew(float xgain, float ygain, std::int32_t xpivot, std::int32_t ypivot)
{
    if (!hasPixels(*this))
        return false;
    std::int32_t left = 0, right = head.biWidth, bottom = 0, top = head.biHeight;
    if (pSelectionMask) {
        // The box may reach beyond the picture, so it is cut to the edges; right and top are
        // exclusive, and an empty range runs no loop.
        left = std::max(info.rSelectionBox.left, 0);
        right = std::min(info.rSelectionBox.right, head.biWidth);
        bottom = std::max(info.rSelectionBox.bottom, 0);
        top = std::min(info.rSelectionBox.top, head.biHeight);
    }
    // Pixels outside the selection keep their values, so they are copied only when there is one.
    CPicture temp(*this, pSelectionMask != nullptr, true, true);
    // Catches a copy that ended up without pixels, before anything is written to it.
    if (!hasPixels(temp))
        return false;
    const bool indexed = head.biClrUsed != 0;
    for (std::int32_t y = bottom; y < top; ++y) {
        if (escaped(*this))
            break;
        setProgress(*this, y, head.biHeight);
        for (std::int32_t x = left; x < right; ++x) {
            // The box only narrows the search; the shape of the selection is decided here.
            if (!SelectionIsInside(x, y))
                continue;
            // The subtraction and the sum are done in 64 bits, since a distant pivot or a large
            // gain could exceed 32 bits.
            const std::int32_t nx = clampToInt(
                x + std::int64_t(truncToInt(xgain * float(std::int64_t(y) - ypivot))));
            const std::int32_t ny = clampToInt(
                y + std::int64_t(truncToInt(ygain * float(std::int64_t(x) - xpivot))));
            // Moving the index itself avoids a palette search and keeps the exact entry even when
            // two entries have the same colour.
            if (indexed)
                temp.SetPixelIndex(x, y, GetPixelIndex(nx, ny));
            else
                temp.SetPixelColor(x, y, GetPixelColor(nx, ny));
            temp.AlphaSet(x, y, AlphaGet(nx, ny));
        }
    }
    Transfer(temp);
    return true;
}
