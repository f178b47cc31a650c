// The alpha mask renderer: the object's alpha AND the mask picture AND the softness vignette,
// feathered, and the opacity.
#include "effects/records/CAlphaData.h"

#include "effects/kernels/GBlur.h"
#include "effects/services/CCommonInterface.h"
#include "effects/services/EffectsLog.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "panels/gradient/TEDrawGradient.h"
#include "platform/BitmapContext.h"
#include "platform/Pixel.h"

#include <algorithm>
#include <cmath>

namespace {

using platform::Rect;

// Builds a new alpha channel in a 24-bit grey working mask and joins it to the picture's colours.
// processAlpha starts from the picture's own alpha, lets applyMask and applySoftness darken it in
// place by bitwise AND, lets applyFeather replace it with a shrunken, blurred copy, and hands the
// outcome to setMaskImage. The feather comes last because it yields a 32-bit picture, while the
// softness step ANDs the raw bytes of 24-bit ones. applyOpacity stands apart: processAlpha does
// not call it, so a caller applies it as a step of its own.
constexpr auto kStraight = QUBMacCMBitmap::BitmapFormat::AlphaNonpremultiplied;

// Clamps before narrowing: 300 becomes 255, where a bare cast would wrap it to 44.
std::uint8_t clampByte(long value)
{
    return std::uint8_t(std::clamp(value, 0L, 255L));
}

} // namespace

std::unique_ptr<QUBMacCMBitmap> CAlphaData::processAlpha(const QUBMacCMBitmap* image, bool bExport)
{
    if (!image || image->isNull())
        return nullptr;
    const long w = image->pixelsWide();
    const long h = image->pixelsHigh();
    // Bytes left at the end of each row after the samples: 10 pixels of 4 samples in rows of 48
    // bytes give 8. maskImageFromImage needs this to step from row to row.
    const long padding = image->bytesPerRow() - w * image->samplesPerPixel();
    if (m_iSoftness == 0 && m_iFeather == 0 && m_strAlphaFileName.isEmpty())
        return nullptr;

    // The object's own alpha as a grey picture; without an alpha channel everything is 255.
    const auto grey = maskImageFromImage(image, int(padding));
    auto mask = QUBMacCMBitmap::convert8Bppto24Bpp(grey ? grey->bitmapData() : nullptr, int(w),
                                                   int(h));
    if (!mask)
        return nullptr;
    if (!m_strAlphaFileName.isEmpty())
        applyMask(*mask, bExport);
    if (m_iSoftness != 0)
        applySoftness(*mask, bExport);
    // When no feathered picture can be made, the unfeathered mask stays in use. The replacement
    // has four samples per pixel instead of three, which setMaskImage accepts because it takes the
    // mask's first sample.
    if (m_iFeather != 0) {
        if (auto feathered = applyFeather(*mask, bExport))
            mask = std::move(feathered);
    }
    auto result = setMaskImage(image, mask.get());
    // The earlier null returns do not reach this line, so they leave the flag as it was.
    m_bAlphaDataChanged = false;
    return result;
}

// The mirroring is done in place on the loaded picture, before applyMask scales it to the size of
// the object.
std::unique_ptr<QUBMacCMBitmap> CAlphaData::loadMaskPicture(bool bExport) const
{
    auto picture = loadRecordPicture(m_strAlphaFileName, bExport);
    if (picture && m_bFlipObjectFlag)
        picture->rotateFlip(4);
    return picture;
}

// The mask picture is stretched to the size of the working mask and then combined sample by
// sample. If scaling fails, the mask stays unchanged and the file name is kept, unlike when
// loading fails.
void CAlphaData::applyMask(QUBMacCMBitmap& mask, bool bExport)
{
    if (m_strAlphaFileName.isEmpty() || mask.isNull())
        return;
    const auto picture = loadMaskPicture(bExport);
    if (!picture || picture->isNull()) {
        // A mask that is gone or unreadable is forgotten, so that the record may become
        // neutral and be dropped at the owner's next change.
        m_strAlphaFileName = QString();
        return;
    }
    const long w = mask.pixelsWide();
    const long h = mask.pixelsHigh();
    const auto scaled = g_CommonInterface.GetThumbnailImage(w, h, picture.get());
    if (!scaled)
        return;
    const long maskSamples = mask.samplesPerPixel();
    const long scaledSamples = scaled->samplesPerPixel();
    // Rows are addressed by each bitmap's own bytesPerRow, as the two may differ in padding and in
    // samples per pixel.
    for (long y = 0; y < h; ++y) {
        std::uint8_t* out = mask.bitmapData() + std::size_t(y) * std::size_t(mask.bytesPerRow());
        const std::uint8_t* in = scaled->bitmapData()
            + std::size_t(y) * std::size_t(scaled->bytesPerRow());
        for (long x = 0; x < w; ++x, out += maskSamples, in += scaledSamples) {
            // The index stops at the picture's last sample, so a one-sample grey picture feeds its
            // only value to all three channels, and a fourth sample is not read. In the AND, 255
            // keeps the mask value and 0 clears it, but greys do not multiply: 0x80 AND 0x7F is 0.
            for (long c = 0; c < 3; ++c)
                out[c] &= in[std::min(c, scaledSamples - 1)];
        }
    }
}

void CAlphaData::applySoftness(QUBMacCMBitmap& mask, bool bExport) const
{
    const int s = m_iSoftness;
    if (s == 0 || mask.isNull())
        return;
    const long w = mask.pixelsWide();
    const long h = mask.pixelsHigh();

    // With w = 200 and s = 20, outer starts at 10 and is 180 wide; iw is 160, so inner starts at
    // 10 + 90 - 80 = 20 and the ramp is 10 pixels wide on each side. s / 2 is an integer division:
    // 5 insets by 2 on the left and leaves 3 on the right.
    const Rect outer(s / 2, s / 2, double(w - s), double(h - s));
    const float iw = float(double(w) / 100.0 * (100 - s));
    const float ih = float(double(h) / 100.0 * (100 - s));
    const Rect inner(s / 2 + double(w - s) * 0.5 - iw * 0.5, s / 2 + double(h - s) * 0.5 - ih * 0.5,
                     iw, ih);

    auto vignette = CEffectRecord::createRGBABitmap(w, h);
    if (!vignette)
        return;
    {
        QImage view = vignette->imageView();
        platform::BitmapContext context(view);
        // The gradient call below is given no context, so this one has to be the current one while
        // it draws.
        const platform::CurrentContextScope current(context);
        // The order matters: black covers the whole picture first, so whatever lies outside the
        // ramp clears the mask, and the white centre leaves it untouched.
        context.fillRect(Rect(0, 0, double(w), double(h)), platform::Color::black());
        context.fillRect(inner, platform::Color::white());
        TEDrawGradient::gradientWithBeginningColor(platform::Color::white(),
                                                   platform::Color::black())
            .rectanglGradientFillRect(outer, inner);
    }
    const auto blurred = QUBMacCMBitmap::convert32to24(vignette.get());
    if (!blurred)
        return;
    // A softness of 20 blurs with radius 60 for export and 20 on screen.
    const double radius = bExport ? 3.0 * s : double(s);
    GBlur(blurred->bitmapData(), int(w), int(h), radius, radius, int(blurred->bytesPerRow()), 3);

    // This pass runs over raw bytes, any row padding included, so it relies on both bitmaps having
    // the same 24-bit row layout. The smaller byte count keeps it inside both buffers.
    const std::size_t count = std::min(blurred->byteCount(), mask.byteCount());
    std::uint8_t* out = mask.bitmapData();
    const std::uint8_t* in = blurred->bitmapData();
    for (std::size_t i = 0; i < count; ++i)
        out[i] &= in[i];
}

// Shrinking the mask leaves a transparent border for the blur to fade into. With f = 10, a mask
// 100 pixels wide is drawn 90 wide, starting at 5.
std::unique_ptr<QUBMacCMBitmap> CAlphaData::applyFeather(const QUBMacCMBitmap& mask,
                                                         bool /*bExport*/) const
{
    const int f = m_iFeather;
    if (f == 0 || mask.isNull())
        return nullptr;
    const long w = mask.pixelsWide();
    const long h = mask.pixelsHigh();
    auto feathered = CEffectRecord::createRGBABitmap(w, h);
    if (!feathered)
        return nullptr;
    // A feather as large as the picture leaves nothing of it: the picture stays transparent.
    const Rect target(f / 2, f / 2, double(w - f), double(h - f));
    if (!target.isEmpty()) {
        QImage view = feathered->imageView();
        platform::BitmapContext context(view);
        context.drawImage(mask.imageView(), target, Rect(),
                          platform::CompositingOperation::SourceOver, 1.0);
    }
    // The radius depends on the kind of object and not on bExport: a feather of 10 gives 30 for
    // photos and texts and 10 for others, on screen and in export alike.
    const double radius = m_bIsForPhoto ? 3.0 * f : double(f);
    GBlur(feathered->bitmapData(), int(w), int(h), radius, radius, int(feathered->bytesPerRow()),
          4);
    return feathered;
}

// An existing alpha is scaled in place, so repeated calls add up: at 50 percent, 255 becomes 127
// and then 63. If the new bitmap for a 24-bit picture cannot be made, the caller's picture stays
// as it was.
void CAlphaData::applyOpacity(std::unique_ptr<QUBMacCMBitmap>& image) const
{
    const int p = m_iOpacity;
    if (p == 100 || !image || image->isNull())
        return;
    const long w = image->pixelsWide();
    const long h = image->pixelsHigh();
    const float factor = float(p) / 100.0f;
    if (image->bitsPerPixel() == 24) {
        auto result = CEffectRecord::createRGBABitmap(w, h);
        if (!result)
            return;
        platform::convertRGBToRGBA(image->pixels(), result->pixels(),
                                   clampByte(long(factor * 255.0f)));
        // The colours were copied without being multiplied by the new alpha, so the bitmap has to
        // be marked as straight.
        result->setBitmapFormat(kStraight);
        image = std::move(result);
    } else if (image->bitsPerPixel() == 32) {
        // Only the alpha is scaled, which keeps straight colours right; premultiplied ones are
        // divided by their old alpha first, or they would outshine the new one.
        image->makeStraight();
        for (long y = 0; y < h; ++y) {
            std::uint8_t* px = image->bitmapData()
                + std::size_t(y) * std::size_t(image->bytesPerRow());
            // Truncates, then clamps: alpha 200 at 50 percent gives 100, and at 150 percent 300 is
            // held at 255.
            for (long x = 0; x < w; ++x, px += 4)
                px[3] = clampByte(long(float(px[3]) * factor));
        }
    }
}

std::unique_ptr<QUBMacCMBitmap> CAlphaData::maskImageFromImage(const QUBMacCMBitmap* image,
                                                               int nOffset)
{
    return QUBMacCMBitmap::maskImageFromImage(image, nOffset);
}

std::unique_ptr<QUBMacCMBitmap> CAlphaData::setMaskImage(const QUBMacCMBitmap* image,
                                                         const QUBMacCMBitmap* maskImg)
{
    return QUBMacCMBitmap::setMaskImage(image, maskImg);
}

void CAlphaData::seperateAlphaFromImage(const QUBMacCMBitmap* /*image*/,
                                        const QUBMacCMBitmap* pBaseBmp)
{
    platform::BitmapContext* context = platform::BitmapContext::current();
    if (!context || !pBaseBmp)
        return;
    context->fillRect(Rect(0, 0, double(pBaseBmp->pixelsWide()), double(pBaseBmp->pixelsHigh())),
                      platform::Color::white());
}

// The destination is tested first, so when both are missing only pDestImage is logged. No pixels
// are touched.
bool CAlphaData::updateAlphaImageOfObj(const QUBMacCMBitmap* pDestImage,
                                       const QUBMacCMBitmap* pSourceImage)
{
    if (!pDestImage) {
        qCWarning(lcEffects, "Invalid parameter not satisfying: %s", "pDestImage");
        return false;
    }
    if (!pSourceImage) {
        qCWarning(lcEffects, "Invalid parameter not satisfying: %s", "pSourceImage");
        return false;
    }
    return true;
}

std::unique_ptr<QUBMacCMBitmap> CAlphaData::setFinalAlphaLayer(const QUBMacCMBitmap* image,
                                                               const QUBMacCMBitmap* pMaskImage)
{
    return setMaskImage(image, pMaskImage);
}
