// The bridge's pixel conversions: grey to RGB, RGB to RGBA and back, alpha masks, picture plus
// mask, mirroring and the copy of a rectangle. None swaps red and blue.
#include "PictureLib/QUBMacCMBitmap.h"

#include "platform/Pixel.h"

#include <algorithm>
#include <cstring>

namespace {

// Byte offset of row y in a buffer of that many bytes a row.
std::size_t rowOffset(long y, long bytesPerRow)
{
    return std::size_t(y) * std::size_t(bytesPerRow);
}

// Writes pixel x of an RGB or RGBA (samples 3 or 4) or grey (1) source row as three colour
// samples.
void colourOf(const std::uint8_t* row, long samples, long x, std::uint8_t* out)
{
    const std::uint8_t* p = row + std::size_t(x) * std::size_t(samples);
    if (samples == 1) {
        out[0] = out[1] = out[2] = p[0];
    } else {
        out[0] = p[0];
        out[1] = p[1];
        out[2] = p[2];
    }
}

constexpr auto kStraight = QUBMacCMBitmap::BitmapFormat::AlphaNonpremultiplied;

} // namespace

std::unique_ptr<QUBMacCMBitmap> QUBMacCMBitmap::convert8Bppto24Bpp(const std::uint8_t* grey,
                                                                   int width, int height)
{
    return convert8Bppto24Bpp(grey, width, height, 0);
}

std::unique_ptr<QUBMacCMBitmap> QUBMacCMBitmap::convert8Bppto24Bpp(const std::uint8_t* grey,
                                                                   int width, int height,
                                                                   int nOffset)
{
    if (nOffset < 0)
        return nullptr;
    const long rowBytes = 3 * long(width) + nOffset;
    auto bitmap = createBitmapImageRep(nullptr, width, height, 8, 3, false, rowBytes, 24);
    if (!bitmap)
        return nullptr;
    for (long y = 0; y < height; ++y) {
        std::uint8_t* out = bitmap->bitmapData() + rowOffset(y, rowBytes);
        const std::uint8_t* in = grey ? grey + rowOffset(y, width) : nullptr;
        for (long x = 0; x < width; ++x, out += 3)
            out[0] = out[1] = out[2] = in ? in[x] : 255;
    }
    return bitmap;
}

std::unique_ptr<QUBMacCMBitmap> QUBMacCMBitmap::convert24Bppto32Bpp(const QUBMacCMBitmap* source,
                                                                    bool bTransprent, int width,
                                                                    int height)
{
    if (!source || source->isNull())
        return nullptr;
    auto bitmap = createBitmapImageRep(nullptr, width, height, 8, 4, true, 4 * long(width), 32);
    if (!bitmap)
        return nullptr;
    const std::uint8_t alpha = bTransprent ? 255 : 0;
    // Arguments larger than the source only cover source pixels; the rest stays zero.
    const long wide = std::min<long>(width, source->pixelsWide());
    const long high = std::min<long>(height, source->pixelsHigh());
    const long samples = source->samplesPerPixel();
    for (long y = 0; y < high; ++y) {
        const std::uint8_t* in = source->bitmapData() + rowOffset(y, source->bytesPerRow());
        std::uint8_t* out = bitmap->bitmapData() + rowOffset(y, 4 * long(width));
        for (long x = 0; x < wide; ++x, out += 4) {
            colourOf(in, samples, x, out);
            out[3] = alpha;
        }
    }
    bitmap->setBitmapFormat(kStraight);
    return bitmap;
}

std::unique_ptr<QUBMacCMBitmap> QUBMacCMBitmap::rgbOfRGBA(const QUBMacCMBitmap* source,
                                                          bool packedRows, bool alphaAsGrey)
{
    if (!isRGBA(source))
        return nullptr;
    const long wide = source->pixelsWide();
    const long high = source->pixelsHigh();
    auto bitmap = makeRep(nullptr, wide, high, 3, false, ColorSpace::DeviceRGB, 3 * wide);
    if (!bitmap)
        return nullptr;
    const std::size_t sourceRow = packedRows ? 4 * std::size_t(wide)
                                             : std::size_t(source->bytesPerRow());
    if (!alphaAsGrey) {
        platform::convertRGBAToRGB(platform::ConstPixelBuffer(source->bitmapData(),
                                                              std::size_t(wide), std::size_t(high),
                                                              sourceRow),
                                   bitmap->pixels());
        return bitmap;
    }
    for (long y = 0; y < high; ++y) {
        const std::uint8_t* in = source->bitmapData() + std::size_t(y) * sourceRow;
        std::uint8_t* out = bitmap->bitmapData() + rowOffset(y, 3 * wide);
        for (long x = 0; x < wide; ++x, in += 4, out += 3)
            out[0] = out[1] = out[2] = in[3];
    }
    return bitmap;
}

std::unique_ptr<QUBMacCMBitmap> QUBMacCMBitmap::convert32to24(const QUBMacCMBitmap* source)
{
    // Read as one run of 4-byte pixels, with no row gap: right for bitmaps whose rows are
    // exactly 4 x width bytes, which is what this form is for.
    return rgbOfRGBA(source, true, false);
}

std::unique_ptr<QUBMacCMBitmap> QUBMacCMBitmap::convert32to24WithOffset(
    const QUBMacCMBitmap* source)
{
    return rgbOfRGBA(source, false, false);
}

std::unique_ptr<QUBMacCMBitmap> QUBMacCMBitmap::maskImageFromImage(const QUBMacCMBitmap* source,
                                                                   int nOffset)
{
    if (!isRGBA(source) || nOffset < 0)
        return nullptr;
    const long wide = source->pixelsWide();
    const long high = source->pixelsHigh();
    auto mask = makeRep(nullptr, wide, high, 1, false, ColorSpace::CalibratedWhite, wide);
    if (!mask)
        return nullptr;
    // The caller names the source's row gap; rows it would place past the buffer stay 0.
    const std::size_t sourceRow = std::size_t(wide) * 4 + std::size_t(nOffset);
    for (long y = 0; y < high; ++y) {
        const std::size_t start = std::size_t(y) * sourceRow;
        if (start + std::size_t(wide) * 4 > source->byteCount())
            break;
        const std::uint8_t* in = source->bitmapData() + start;
        std::uint8_t* out = mask->bitmapData() + rowOffset(y, wide);
        for (long x = 0; x < wide; ++x, in += 4)
            out[x] = in[3];
    }
    return mask;
}

std::unique_ptr<QUBMacCMBitmap> QUBMacCMBitmap::maskImage24BitFromImage(
    const QUBMacCMBitmap* source)
{
    return rgbOfRGBA(source, false, true);
}

std::unique_ptr<QUBMacCMBitmap> QUBMacCMBitmap::setMaskImage(const QUBMacCMBitmap* picture,
                                                             const QUBMacCMBitmap* mask)
{
    if (!picture || picture->isNull() || !mask || mask->isNull())
        return nullptr;
    const long wide = picture->pixelsWide();
    const long high = picture->pixelsHigh();
    auto result = createBitmapImageRep(nullptr, wide, high, 8, 4, true, 4 * wide, 32);
    if (!result)
        return nullptr;
    // The mask replaces the alpha, so premultiplied colours are divided by the alpha they were
    // multiplied with: the result's colours are then the picture's own, whatever the mask.
    const bool unpremultiply = picture->holdsPremultipliedColour();
    for (long y = 0; y < high; ++y) {
        const std::uint8_t* in = picture->bitmapData() + rowOffset(y, picture->bytesPerRow());
        const std::uint8_t* m = y < mask->pixelsHigh()
            ? mask->bitmapData() + rowOffset(y, mask->bytesPerRow())
            : nullptr;
        std::uint8_t* out = result->bitmapData() + rowOffset(y, 4 * wide);
        for (long x = 0; x < wide; ++x, out += 4) {
            colourOf(in, picture->samplesPerPixel(), x, out);
            if (unpremultiply) {
                const std::uint8_t a = in[std::size_t(x) * 4 + 3];
                for (int c = 0; c < 3; ++c)
                    out[c] = platform::unpremultiplyValue(out[c], a);
            }
            // A mask smaller than the picture leaves the rest transparent.
            out[3] = m && x < mask->pixelsWide()
                ? m[std::size_t(x) * std::size_t(mask->samplesPerPixel())]
                : 0;
        }
    }
    result->setBitmapFormat(kStraight);
    return result;
}

std::unique_ptr<QUBMacCMBitmap> QUBMacCMBitmap::cloneImage(const QUBMacCMBitmap* source,
                                                           const platform::Rect& nsNewImageRect)
{
    if (!source || source->isNull())
        return nullptr;
    // The source drawn upright into an image of its pixel size and captured there: the memory
    // rows keep their order, and the capture's user space has y = 0 at the last row.
    if (source->samplesPerPixel() != 4)
        return initWithFocusedViewRect(source->imageView(), nsNewImageRect);
    // Four samples are taken over byte for byte, straight ones too (read as premultiplied only
    // for the copy, which converts nothing), so the clone keeps the source's format and a
    // straight picture loses no precision to a premultiplied round trip.
    const QImage samples(source->bitmapData(), int(source->pixelsWide()), int(source->pixelsHigh()),
                         qsizetype(source->bytesPerRow()), QImage::Format_RGBA8888_Premultiplied);
    auto clone = initWithFocusedViewRect(samples, nsNewImageRect);
    if (clone)
        clone->setBitmapFormat(source->bitmapFormat());
    return clone;
}

void QUBMacCMBitmap::makeStraight()
{
    if (!holdsPremultipliedColour())
        return;
    // An opaque row is its own straight form, and a photo is nothing but such rows: whole
    // pixels at a time tell them apart faster than the division looks at each one.
    const platform::PixelBuffer all = pixels();
    if (m_samplesPerPixel != 4 || all.bytesPerRow < all.width * 4) {
        platform::unpremultiplyRGBA8888(all);
        setBitmapFormat(kStraight);
        return;
    }
    for (std::size_t y = 0; all.data && y < all.height; ++y) {
        std::uint8_t* row = all.data + y * all.bytesPerRow;
        if (!platform::rowIsOpaqueRGBA8888(row, all.width))
            platform::unpremultiplyRGBA8888(
                platform::PixelBuffer{row, all.width, 1, all.bytesPerRow});
    }
    setBitmapFormat(kStraight);
}

bool QUBMacCMBitmap::rotateFlip(int mode)
{
    if (isNull())
        return true;
    if (mode == 6)
        platform::reflectVertical(pixels(), int(m_samplesPerPixel));
    else
        platform::reflectHorizontal(pixels(), int(m_samplesPerPixel));
    return true;
}
