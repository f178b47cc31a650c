// Cropping and canvas enlargement of the image object.
#include "PictureLib/picture/CPicture.h"

#include "PictureLib/picture/PictureOps.h"

#include <algorithm>
#include <cstring>
#include <utility>

using namespace picturelib::ops;

// Cuts a rectangle out of a picture or surrounds it with margins of one colour. Each operation
// builds its result in a temporary picture and passes it to deliver with the caller's destination
// as the last step, so an early return leaves the source pixels unchanged. Callers count from the
// top while rows are stored from the bottom, so vertical values are converted or applied from the
// bottom margin. Depths of 8 bits and more are copied as bytes, lower ones pixel by pixel. The
// Expand that takes a new size only computes centred margins for the other one.
bool CPicture::Crop(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                    CPicture* destination)
{
    if (!hasPixels(*this))
        return false;
    const std::int32_t width = head.biWidth;
    const std::int32_t height = head.biHeight;
    // The rectangle counts y from the top; rows are stored from the bottom.
    std::int32_t startx = std::clamp(left, 0, width);
    std::int32_t endx = std::clamp(right, 0, width);
    // In a picture 100 rows high, top 0 and bottom 10 become 100 and 90; the swap below turns them
    // into stored rows 90 to 99, the upper ten.
    std::int32_t starty = height - std::clamp(top, 0, height);
    std::int32_t endy = height - std::clamp(bottom, 0, height);
    // Clamping moves both edges of a rectangle that lies wholly outside onto the same border, so
    // it is refused here along with an empty one.
    if (startx == endx || starty == endy)
        return false;
    if (startx > endx)
        std::swap(startx, endx);
    if (starty > endy)
        std::swap(starty, endy);

    CPicture temp;
    if (!makeCanvas(temp, *this, std::uint32_t(endx - startx), std::uint32_t(endy - starty)))
        return false;
    const std::uint32_t bpp = head.biBitCount;
    for (std::int32_t y = starty; y < endy; ++y) {
        setProgress(*this, y, endy);
        if (bpp >= 8) {
            // The offset is in bytes: at 24 bits, startx 5 skips 15 bytes. Below 8 bits several
            // pixels share a byte and a cut may fall inside one, hence the other branch.
            std::memcpy(row(temp, y - starty), row(*this, y) + std::size_t(bpp) * startx / 8,
                        std::size_t(bpp) * (endx - startx) / 8);
        } else {
            for (std::int32_t x = startx; x < endx; ++x)
                temp.SetPixelIndex(x - startx, y - starty, GetPixelIndex(x, y));
        }
    }
    if (pAlphaMask) {
        if (!temp.AlphaCreate())
            return false;
        const std::size_t cut = std::size_t(endx - startx);
        // Mask rows have no padding, so the source advances by the full width and the target by
        // the cut width.
        for (std::int32_t y = starty; y < endy; ++y)
            std::memcpy(temp.pAlphaMask + std::size_t(y - starty) * cut,
                        pAlphaMask + std::size_t(y) * width + startx, cut);
    }
    deliver(*this, temp, destination);
    return true;
}

bool CPicture::Expand(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                      tagRGBQUAD canvascolor, CPicture* destination)
{
    if (!hasPixels(*this) || left < 0 || top < 0 || right < 0 || bottom < 0)
        return false;
    const std::int32_t width = head.biWidth;
    const std::int32_t height = head.biHeight;
    // The sums are made in 64 bits, so large margins can't overflow before the limit is tested;
    // the later casts to 32 bits rely on that test.
    const std::int64_t newWidth = std::int64_t(left) + width + right;
    const std::int64_t newHeight = std::int64_t(bottom) + height + top;
    if (newWidth > INT32_MAX || newHeight > INT32_MAX)
        return false;

    CPicture temp;
    if (!makeCanvas(temp, *this, std::uint32_t(newWidth), std::uint32_t(newHeight)))
        return false;
    const std::uint32_t bpp = head.biBitCount;
    if (bpp == 24 || bpp == 8) {
        if (bpp == 24) {
            for (std::int64_t y = 0; y < newHeight; ++y) {
                std::uint8_t* pixel = row(temp, y);
                for (std::int64_t x = 0; x < newWidth; ++x, pixel += 3) {
                    pixel[0] = canvascolor.rgbBlue;
                    pixel[1] = canvascolor.rgbGreen;
                    pixel[2] = canvascolor.rgbRed;
                }
            }
        } else {
            // At 8 bits a pixel is one index byte, so a single fill covers the whole canvas.
            std::memset(temp.info.pImage, temp.GetNearestIndex(canvascolor), temp.head.biSizeImage);
        }
        const std::size_t bytesPerPixel = bpp / 8;
        for (std::int32_t y = 0; y < height; ++y) {
            setProgress(*this, y, height);
            // The bottom margin shifts the rows because row 0 is the lowest: with bottom 3 and
            // left 2 at 24 bits, source row 0 goes to row 3, starting at byte 6.
            std::memcpy(row(temp, std::int64_t(y) + bottom) + bytesPerPixel * left, row(*this, y),
                        bytesPerPixel * width);
        }
    } else {
        const std::uint8_t canvasIndex = temp.GetNearestIndex(canvascolor);
        for (std::int32_t y = 0; y < std::int32_t(newHeight); ++y) {
            setProgress(*this, y, newHeight);
            const bool pictureRow = y >= bottom && y - bottom < height;
            for (std::int32_t x = 0; x < std::int32_t(newWidth); ++x) {
                const bool inside = pictureRow && x >= left && x - left < width;
                temp.SetPixelIndex(x, y,
                                   inside ? GetPixelIndex(x - left, y - bottom) : canvasIndex);
            }
        }
    }
    deliver(*this, temp, destination);
    return true;
}

bool CPicture::Expand(std::int32_t newx, std::int32_t newy, tagRGBQUAD canvascolor,
                      CPicture* destination)
{
    // A size below the current one is refused, which keeps all four margins at zero or above.
    if (!hasPixels(*this) || newx < head.biWidth || newy < head.biHeight)
        return false;
    const std::int32_t left = (newx - head.biWidth) / 2;
    const std::int32_t top = (newy - head.biHeight) / 2;
    // Right and bottom take what is left, so an odd pixel goes there: from width 10 to 15, left is
    // 2 and right is 3.
    const std::int32_t right = newx - head.biWidth - left;
    const std::int32_t bottom = newy - head.biHeight - top;
    return Expand(left, top, right, bottom, canvascolor, destination);
}
