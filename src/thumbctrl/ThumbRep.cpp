// Between the image library's pictures and the thumbnail library's bitmaps.
#include "thumbctrl/ThumbRep.h"

#include "PictureLib/picture/CPicture.h"
#include "thumbctrl/ThumbCacheIndex.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace thumbctrl {

QImage squareOf(CPicture& picture, int W, int H)
{
    // The square takes the larger side, so 120 x 80 gives 120 x 120; a request with neither side
    // positive is refused before the picture is touched.
    const int n = std::max(W, H);
    if (n < 1 || !picture.GetBits(0) || !picture.Resample(n, n, 1) || !picture.GetBits(0))
        return {};
    const std::unique_ptr<PictureImageRep> rep = picture.GetImageRep();
    if (!rep || rep->pixelsWide < 1 || rep->pixelsHigh < 1)
        return {};
    QImage bitmap(rep->pixelsWide, rep->pixelsHigh, QImage::Format_RGB888);
    if (bitmap.isNull())
        return {};
    // Rows go one at a time because the strides can differ: QImage pads each row to 4 bytes, so
    // 101 pixels take 303 bytes in a 304-byte line.
    for (int y = 0; y < rep->pixelsHigh; ++y)
        std::memcpy(bitmap.scanLine(y),
                    rep->bitmapData.data() + std::size_t(y) * std::size_t(rep->bytesPerRow),
                    std::size_t(rep->pixelsWide) * 3);
    return bitmap;
}

QImage squareFromBlock(const std::uint8_t* block, int W, int H)
{
    // The block is const, so the picture gets a writable copy, declared first so that it outlives
    // the picture.
    std::vector<std::uint8_t> pixels(block, block + cachefile::kPixelBytes);
    CPicture picture(PICTURE_FORMAT_BMP);
    if (!picture.CreateFromArray(pixels.data(), cachefile::kThumbSide, cachefile::kThumbSide, 24,
                                 cachefile::kThumbSide * 3, false))
        return {};
    return squareOf(picture, W, H);
}

QImage upright(const QImage& bitmap)
{
    // Only the row order flips, so a second call restores buffer order.
    return bitmap.isNull() ? bitmap : bitmap.mirrored(false, true);
}

} // namespace thumbctrl
