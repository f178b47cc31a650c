// The editor's and enhancement tool's form of the bitmap class.
#include "PictureLib/QUBMacCMBitmapCompanion.h"

#include "PictureLib/ownformats/OwnFormatKeys.h"

#include "platform/Pixel.h"

#include <cstddef>
#include <cstring>
#include <optional>

namespace {

// The key set with setEncrptPassword on this thread; none: the first format password.
thread_local std::optional<std::string> t_password;

// Converts between 24 and 32 bits, merges masks into alpha, and copies, loads and saves bitmaps by
// way of QUBMacCMBitmap. The pixel loops find each row through this offset with that bitmap's own
// bytes per row, so source, mask and output may be padded differently. The only state is the
// thread's key, kept apart from the bitmap class's settings. A save first settles the format, then
// the encode option that depends on it, and hands both to the bitmap.
std::size_t offset(long row, long bytesPerRow)
{
    return std::size_t(row) * std::size_t(bytesPerRow);
}

// Whether any pixel of a 4-sample bitmap is not fully opaque.
bool hasTransparency(const QUBMacCMBitmap& bitmap)
{
    if (bitmap.samplesPerPixel() != 4)
        return false;
    // Rows are checked one at a time so that padding bytes are never taken for alpha, and the
    // search ends at the first row that is not opaque.
    for (long y = 0; y < bitmap.pixelsHigh(); ++y)
        if (!platform::rowIsOpaqueRGBA8888(bitmap.bitmapData() + offset(y, bitmap.bytesPerRow()),
                                           std::size_t(bitmap.pixelsWide())))
            return true;
    return false;
}

} // namespace

std::unique_ptr<QUBMacCMBitmap> QUBMacCMBitmapCompanion::convert24to32(const QUBMacCMBitmap* source,
                                                                       bool alpha, Form form)
{
    if (!source || source->isNull() || source->samplesPerPixel() != 3)
        return nullptr;
    const long wide = source->pixelsWide();
    const long high = source->pixelsHigh();
    // The result needs a third more memory than a packed source, so it can be refused for size
    // even though the source was accepted.
    auto result = QUBMacCMBitmap::initWithBitmapDataPlanes(
        nullptr, wide, high, 8, 4, true, QUBMacCMBitmap::ColorSpace::DeviceRGB, wide * 4, 32);
    if (!result)
        return nullptr;
    // Colours are copied unscaled, even beside alpha 0, which is only valid as straight alpha.
    result->setBitmapFormat(QUBMacCMBitmap::BitmapFormat::AlphaNonpremultiplied);
    // Alpha 0 arises only in the editor's form with `alpha` off: the pixels are then fully
    // transparent but keep their colours.
    const std::uint8_t fill = (alpha || form == Form::Enhancement) ? 255 : 0;
    for (long y = 0; y < high; ++y) {
        const std::uint8_t* in = source->bitmapData() + offset(y, source->bytesPerRow());
        std::uint8_t* out = result->bitmapData() + offset(y, result->bytesPerRow());
        for (long x = 0; x < wide; ++x, in += 3, out += 4) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = fill;
        }
    }
    return result;
}

std::unique_ptr<QUBMacCMBitmap> QUBMacCMBitmapCompanion::convert32to24(const QUBMacCMBitmap* source)
{
    if (!source || source->isNull() || source->samplesPerPixel() != 4)
        return nullptr;
    const long wide = source->pixelsWide();
    const long high = source->pixelsHigh();
    auto result = QUBMacCMBitmap::initWithBitmapDataPlanes(
        nullptr, wide, high, 8, 3, false, QUBMacCMBitmap::ColorSpace::DeviceRGB, wide * 3, 24);
    if (!result)
        return nullptr;
    for (long y = 0; y < high; ++y) {
        const std::uint8_t* in = source->bitmapData() + offset(y, source->bytesPerRow());
        std::uint8_t* out = result->bitmapData() + offset(y, result->bytesPerRow());
        // Alpha is dropped, not blended against a background: (200, 100, 50, 0) becomes (200, 100,
        // 50).
        for (long x = 0; x < wide; ++x, in += 4, out += 3)
            std::memcpy(out, in, 3);
    }
    return result;
}

bool QUBMacCMBitmapCompanion::setMaskImage(const QUBMacCMBitmap* picture,
                                           const QUBMacCMBitmap* mask, int /*blur*/,
                                           std::unique_ptr<QUBMacCMBitmap>& outImage)
{
    if (!picture || picture->isNull() || picture->samplesPerPixel() < 3 || !mask || mask->isNull())
        return false;
    const long wide = picture->pixelsWide();
    const long high = picture->pixelsHigh();
    // A larger mask is not scaled; only the part from its first row and column, at the picture's
    // size, is used.
    if (mask->pixelsWide() < wide || mask->pixelsHigh() < high)
        return false;
    // Checked before the first write, so a refused output keeps its pixels. In a larger accepted
    // one, pixels beyond the picture's size stay as they were.
    if (outImage
        && (outImage->isNull() || outImage->samplesPerPixel() != 4 || outImage->pixelsWide() < wide
            || outImage->pixelsHigh() < high))
        return false;
    if (!outImage) {
        // This call also clears the bitmap class's settings on this thread, but not the key held
        // here. A given output skips it, and keeps its own alpha format too.
        outImage = QUBMacCMBitmap::createBitmapImageRep(nullptr, wide, high, 8, 4, true, wide * 4,
                                                        32);
        if (!outImage)
            return false;
        outImage->setBitmapFormat(QUBMacCMBitmap::BitmapFormat::AlphaNonpremultiplied);
    }
    // Each bitmap advances by its own sample count, so a grey, RGB or RGBA mask works, with just
    // its first byte read.
    const long pictureStep = picture->samplesPerPixel();
    const long maskStep = mask->samplesPerPixel();
    for (long y = 0; y < high; ++y) {
        const std::uint8_t* p = picture->bitmapData() + offset(y, picture->bytesPerRow());
        const std::uint8_t* m = mask->bitmapData() + offset(y, mask->bytesPerRow());
        std::uint8_t* out = outImage->bitmapData() + offset(y, outImage->bytesPerRow());
        for (long x = 0; x < wide; ++x, p += pictureStep, m += maskStep, out += 4) {
            out[0] = p[0];
            out[1] = p[1];
            out[2] = p[2];
            // The mask value replaces any alpha of the picture and is not multiplied with it:
            // (200, 100, 50, 255) under mask 128 gives (200, 100, 50, 128).
            out[3] = m[0];
        }
    }
    return true;
}

std::unique_ptr<QUBMacCMBitmap> QUBMacCMBitmapCompanion::cloneImage(
    const QUBMacCMBitmap* source, const platform::Rect& nsNewImageRect)
{
    if (!source || source->isNull())
        return nullptr;
    // The casts drop fractions, so a width of 640.7 counts as 640. A rectangle of the full size
    // placed at (10, 10) still yields the whole bitmap, unshifted.
    if (long(nsNewImageRect.size.width) != source->pixelsWide()
        || long(nsNewImageRect.size.height) != source->pixelsHigh())
        return QUBMacCMBitmap::cloneImage(source, nsNewImageRect);
    // The whole bitmap: an exact copy, whatever its samples.
    return std::make_unique<QUBMacCMBitmap>(*source);
}

void QUBMacCMBitmapCompanion::setEncrptPassword(const char* password)
{
    if (!password || !*password)
        return;
    // The bounded length means no byte past the key length is read, and a longer password is cut
    // there.
    t_password = std::string(password, strnlen(password, OwnFormatKeys::kKeyLength));
}

std::string QUBMacCMBitmapCompanion::encrptPassword()
{
    return t_password ? *t_password : OwnFormatKeys::firstFormatPassword();
}

std::unique_ptr<QUBMacCMBitmap> QUBMacCMBitmapCompanion::fromFile(const QString& path,
                                                                  bool /*embedded*/)
{
    return loadFile(path).bitmap;
}

QUBMacCMBitmap::Loaded QUBMacCMBitmapCompanion::loadFile(const QString& path)
{
    // The key set by setEncrptPassword plays no part in loading. The local string has to outlive
    // the call that uses its c_str().
    const std::string key = OwnFormatKeys::firstFormatPassword();
    return QUBMacCMBitmap::loadFile(path, key.c_str());
}

int QUBMacCMBitmapCompanion::encodeOptionFor(const QUBMacCMBitmap& bitmap, unsigned unFormat,
                                             int asked, std::optional<bool> opaque)
{
    if (unFormat != QUBMacCMBitmap::kFormatJRV)
        return asked;
    // Looking costs a pass over the pixels, up to all of them for an opaque picture. A value
    // handed in is taken as it is, without a check.
    if (!opaque)
        opaque = !hasTransparency(bitmap);
    return *opaque ? 1 : 0;
}

bool QUBMacCMBitmapCompanion::saveImageToFile(const QUBMacCMBitmap& bitmap, const QString& path,
                                              unsigned unFormat, int nQuality,
                                              const QUBMacCMBitmap::OwnFormatSave& own,
                                              std::optional<bool> opaque)
{
    if (bitmap.isNull())
        return false;
    // Format 0 means "take it from the path's extension". It has to be settled before
    // encodeOptionFor, which would otherwise miss a JRV file named only by its extension.
    const unsigned format = unFormat ? unFormat : QUBMacCMBitmap::getImageFormat(path, false);
    // Works on a copy, so the caller's settings stay unchanged. The key travels in them as given;
    // the one set by setEncrptPassword is not looked up here, so the caller has to put it in.
    QUBMacCMBitmap::OwnFormatSave settings = own;
    settings.encodeOption = encodeOptionFor(bitmap, format, own.encodeOption, opaque);
    // This form has no section container: a JRV file gets an empty one, whatever the bitmap
    // carries from the designer's side.
    settings.withContainer = false;
    return bitmap.saveImageToFile(path, format, nQuality, settings);
}
