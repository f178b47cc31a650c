// The frame renderer: preparing the frame picture for the photo, and the window and mask rules
// that lay it over the photo.
#include "effects/records/CPaintFrameData.h"

#include "effects/services/CCommonInterface.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "platform/BitmapContext.h"
#include "platform/Pixel.h"

#include <QFileInfo>

#include <cstdint>
#include <utility>

namespace {

using platform::Rect;

constexpr auto kStraightAlpha = QUBMacCMBitmap::BitmapFormat::AlphaNonpremultiplied;

// Whether a picture of pw x ph has to be turned to match the photo's orientation.
bool needsQuarterTurn(long w, long h, long pw, long ph)
{
    return (w > h && ph > pw) || (w < h && ph < pw);
}

// The picture turned a quarter clockwise (as seen through a drawing context, where the first
// memory row is the top) into a new 32-bit picture of swapped size. It is drawn with copy
// compositing and read back, as the frame always was, so a 24-bit picture comes back opaque.
// The turn moves whole pixels without blending, so a straight picture is drawn as its bytes
// stand and keeps its format: a premultiplied round trip would only lose precision.
std::unique_ptr<QUBMacCMBitmap> turnQuarterClockwise(const QUBMacCMBitmap& picture)
{
    const long w = picture.pixelsWide();
    const long h = picture.pixelsHigh();
    QImage canvas(int(h), int(w), QImage::Format_RGBA8888_Premultiplied);
    if (canvas.isNull())
        return nullptr;
    canvas.fill(Qt::transparent);
    const bool straight = picture.samplesPerPixel() == 4 && !picture.isAlphaPremultiplied();
    const QImage source = straight
        ? QImage(picture.bitmapData(), int(w), int(h), qsizetype(picture.bytesPerRow()),
                 QImage::Format_RGBA8888_Premultiplied)
        : picture.imageView();
    {
        platform::BitmapContext context(canvas);
        context.setShouldAntialias(false);
        context.setImageInterpolation(platform::ImageInterpolation::None);
        // (x, y) -> (y, w - x): exact, so every pixel lands on a pixel.
        context.concatCTM(platform::AffineTransform{0.0, -1.0, 1.0, 0.0, 0.0, double(w)});
        context.drawImage(source, Rect(0, 0, double(w), double(h)), Rect(),
                          platform::CompositingOperation::Copy, 1.0);
    }
    auto turned = QUBMacCMBitmap::initWithFocusedViewRect(canvas, Rect(0, 0, double(h), double(w)));
    if (turned && straight)
        turned->setBitmapFormat(kStraightAlpha);
    return turned;
}

// Turns (when the orientations differ) and stretches a picture to w x h; the mirroring in
// between is the caller's. Null when a step fails.
std::unique_ptr<QUBMacCMBitmap> turnForPhoto(std::unique_ptr<QUBMacCMBitmap> picture, long w,
                                             long h)
{
    if (picture && needsQuarterTurn(w, h, picture->pixelsWide(), picture->pixelsHigh()))
        picture = turnQuarterClockwise(*picture);
    return picture;
}

std::unique_ptr<QUBMacCMBitmap> stretchTo(std::unique_ptr<QUBMacCMBitmap> picture, long w, long h)
{
    if (picture && (picture->pixelsWide() != w || picture->pixelsHigh() != h)) {
        auto stretched = g_CommonInterface.GetThumbnailImage(w, h, picture.get());
        // Nearest-neighbour copies of samples: they are what they were.
        if (stretched)
            stretched->setBitmapFormat(picture->bitmapFormat());
        picture = std::move(stretched);
    }
    return picture;
}

// The target's pixels as 32-bit straight RGBA: the picture itself when it has 32 bits (the
// caller makes it straight once nothing can fail any more), else a 32-bit copy (alpha 255 or 0)
// kept in holder; null when the copy cannot be made.
QUBMacCMBitmap* as32(QUBMacCMBitmap& picture, bool opaque, long w, long h,
                     std::unique_ptr<QUBMacCMBitmap>& holder)
{
    if (picture.bitsPerPixel() == 32)
        return &picture;
    holder = QUBMacCMBitmap::convert24Bppto32Bpp(&picture, opaque, int(w), int(h));
    return holder && !holder->isNull() ? holder.get() : nullptr;
}

// A source's samples as 32 bits, as they are stored: the picture itself when it has 32 bits,
// else a 32-bit copy (alpha 255 or 0) kept in holder; null when the copy cannot be made.
const QUBMacCMBitmap* as32(const QUBMacCMBitmap& picture, bool opaque, long w, long h,
                           std::unique_ptr<QUBMacCMBitmap>& holder)
{
    if (picture.bitsPerPixel() == 32)
        return &picture;
    holder = QUBMacCMBitmap::convert24Bppto32Bpp(&picture, opaque, int(w), int(h));
    return holder && !holder->isNull() ? holder.get() : nullptr;
}

// A colour source's pixels as 32-bit straight RGBA: as as32, but a premultiplied picture is
// unpremultiplied in a copy kept in holder.
const QUBMacCMBitmap* straight32(const QUBMacCMBitmap& picture, bool opaque, long w, long h,
                                 std::unique_ptr<QUBMacCMBitmap>& holder)
{
    if (!picture.holdsPremultipliedColour())
        return as32(picture, opaque, w, h, holder);
    holder = std::make_unique<QUBMacCMBitmap>(picture);
    holder->makeStraight();
    return holder.get();
}

// (f x (255 - a) + p x a) >> 8: the division by 256 makes an opaque 255 come out as 254.
std::uint8_t mix(unsigned f, unsigned p, unsigned a)
{
    return std::uint8_t((f * (255u - a) + p * a) >> 8);
}

std::uint8_t* rowOf(QUBMacCMBitmap& bitmap, long y)
{
    return bitmap.bitmapData() + std::size_t(y) * std::size_t(bitmap.bytesPerRow());
}

const std::uint8_t* rowOf(const QUBMacCMBitmap& bitmap, long y)
{
    return bitmap.bitmapData() + std::size_t(y) * std::size_t(bitmap.bytesPerRow());
}

} // namespace

bool CPaintFrameData::applyFrame(std::unique_ptr<QUBMacCMBitmap>& photo, bool bExport) const
{
    if (!photo || photo->isNull())
        return false;
    const long w = photo->pixelsWide();
    const long h = photo->pixelsHigh();
    auto frame = turnForPhoto(loadRecordPicture(m_strFrameFileName, bExport), w, h);
    if (!frame)
        return false;
    if (m_bFlipObjectFlag)
        frame->rotateFlip(4);
    frame = stretchTo(std::move(frame), w, h);
    if (!frame)
        return false;

    if (placeFrameMaskOnPhoto(m_strFrameFileName, *frame, photo, bExport))
        return true;

    // The window rule: frame pixels in the alpha band show the photo, all others replace it.
    std::unique_ptr<QUBMacCMBitmap> photo32;
    std::unique_ptr<QUBMacCMBitmap> frame32;
    QUBMacCMBitmap* targetPixels = as32(*photo, true, w, h, photo32);
    const QUBMacCMBitmap* framePixels = straight32(*frame, false, w, h, frame32);
    if (!targetPixels || !framePixels)
        return false;
    QUBMacCMBitmap& target = *targetPixels;
    const QUBMacCMBitmap& source = *framePixels;
    // The photo is mixed with and replaced by straight frame colours: it becomes straight too.
    target.makeStraight();
    for (long y = 0; y < h; ++y) {
        std::uint8_t* p = rowOf(target, y);
        const std::uint8_t* f = rowOf(source, y);
        for (long x = 0; x < w; ++x, p += 4, f += 4) {
            if (f[3] >= kWindowAlphaLow && f[3] <= kWindowAlphaHigh) {
                const unsigned a = p[3];
                for (int c = 0; c < 3; ++c)
                    p[c] = mix(f[c], p[c], a);
                p[3] = 255;
            } else {
                for (int c = 0; c < 4; ++c)
                    p[c] = f[c];
            }
        }
    }
    if (photo32)
        photo = std::move(photo32);
    return true;
}

bool CPaintFrameData::placeFrameMaskOnPhoto(const QString& strFramePath,
                                            const QUBMacCMBitmap& pFrmBmp,
                                            std::unique_ptr<QUBMacCMBitmap>& pPhotoBitmap,
                                            bool bExport) const
{
    if (!pPhotoBitmap || pPhotoBitmap->isNull() || strFramePath.isEmpty())
        return false;
    const QString maskPath = maskPathForFrame(strFramePath);
    if (!QFileInfo::exists(maskPath))
        return false;
    const long w = pPhotoBitmap->pixelsWide();
    const long h = pPhotoBitmap->pixelsHigh();
    auto mask = turnForPhoto(loadRecordPicture(maskPath, bExport), w, h);
    if (!mask)
        return false;
    if (m_bFlipObjectFlag)
        mask->rotateFlip(4);
    if (!m_bIsForPhoto)
        mask->rotateFlip(6);
    mask = stretchTo(std::move(mask), w, h);
    if (!mask || pFrmBmp.pixelsWide() != w || pFrmBmp.pixelsHigh() != h)
        return false;

    std::unique_ptr<QUBMacCMBitmap> photo32;
    std::unique_ptr<QUBMacCMBitmap> frame32;
    std::unique_ptr<QUBMacCMBitmap> mask32;
    QUBMacCMBitmap* targetPixels = as32(*pPhotoBitmap, true, w, h, photo32);
    const QUBMacCMBitmap* framePixels = straight32(pFrmBmp, true, w, h, frame32);
    const QUBMacCMBitmap* maskAs32 = as32(std::as_const(*mask), true, w, h, mask32);
    if (!targetPixels || !framePixels || !maskAs32)
        return false;
    QUBMacCMBitmap& target = *targetPixels;
    const QUBMacCMBitmap& frame = *framePixels;
    const QUBMacCMBitmap& maskPixels = *maskAs32;
    target.makeStraight();
    for (long y = 0; y < h; ++y) {
        std::uint8_t* p = rowOf(target, y);
        const std::uint8_t* f = rowOf(frame, y);
        const std::uint8_t* m = rowOf(maskPixels, y);
        for (long x = 0; x < w; ++x, p += 4, f += 4, m += 4) {
            // White in the mask shows the photo, black shows the frame.
            const unsigned a = unsigned(m[2]) & unsigned(p[3]);
            for (int c = 0; c < 3; ++c)
                p[c] = mix(f[c], p[c], a);
            p[3] = f[3];
        }
    }
    if (photo32)
        pPhotoBitmap = std::move(photo32);
    return true;
}
