// The blur and sharpen record: settings, archiving and the two renderers.
#include "effects/records/CBlurSharpData.h"

#include "effects/kernels/GBlur.h"
#include "effects/services/CExportDetails.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "platform/BitmapContext.h"
#include "platform/CoreImage.h"

#include <algorithm>
#include <cstring>

namespace {

// Blurs or sharpens a picture according to one signed amount: negative blurs, positive sharpens, 0
// does nothing. applyBlurSharp makes that choice; blurring rewrites the samples in place, while
// sharpening builds a new four-sample bitmap that replaces the caller's. For 32-bit pictures the
// blur takes the colours out into a three-sample bitmap, blurs that and writes it back, so the
// alpha stays sharp. Both renderers work only for the Gaussian blur type. The helpers here supply
// the 8-bit bitmaps and the pixel-by-pixel walk that these steps share.
std::unique_ptr<QUBMacCMBitmap> makeBitmap(long width, long height, long samples)
{
    return QUBMacCMBitmap::initWithBitmapDataPlanes(
        nullptr, width, height, 8, samples, samples == 4, QUBMacCMBitmap::ColorSpace::DeviceRGB,
        samples * width, samples * 8);
}

bool sameSize(const QUBMacCMBitmap& a, const QUBMacCMBitmap& b)
{
    return a.pixelsWide() == b.pixelsWide() && a.pixelsHigh() == b.pixelsHigh();
}

// Calls fn(threeSamplePixel, fourSamplePixel) for every pixel of two pictures of one size.
template <class Three, class Four, class Fn>
void forEachPixelPair(Three* three, std::size_t threeRow, Four* four, std::size_t fourRow,
                      long width, long height, Fn fn)
{
    // Each row starts from its own byte stride, so padding is skipped and the two pictures may
    // have different row lengths. Nothing here checks bounds: callers have to make sure that the
    // sizes match and that the pixels are 3 and 4 bytes.
    for (long y = 0; y < height; ++y) {
        Three* t = three + std::size_t(y) * threeRow;
        Four* f = four + std::size_t(y) * fourRow;
        for (long x = 0; x < width; ++x, t += 3, f += 4)
            fn(t, f);
    }
}

} // namespace

CBlurSharpData::~CBlurSharpData() = default;

// The amount keeps its sign, which later selects blur or sharpen. Other IDs are ignored.
void CBlurSharpData::setProperty(unsigned nPropertyID, int val)
{
    if (nPropertyID == EffectProperty::BlurSharpAmount)
        m_iBlurSharp = val;
    else if (nPropertyID == EffectProperty::BlurType)
        m_iBlurType = val;
}

int CBlurSharpData::getIntPropertyValue(unsigned nPropertyID) const
{
    if (nPropertyID == EffectProperty::BlurSharpAmount)
        return m_iBlurSharp;
    if (nPropertyID == EffectProperty::BlurType)
        return m_iBlurType;
    return 0;
}

// Both conditions are needed: with another blur type the record does not count as neutral, even at
// amount 0.
bool CBlurSharpData::checkForNullity() const
{
    return m_iBlurType == EffectProperty::BlurTypeGaussian && m_iBlurSharp == 0;
}

std::unique_ptr<CEffectRecord> CBlurSharpData::clone() const
{
    auto copy = std::make_unique<CBlurSharpData>();
    copy->m_iBlurType = m_iBlurType;
    copy->m_iBlurSharp = m_iBlurSharp;
    return copy;
}

// The type goes before the amount, and initWithCoder has to read them in that order.
void CBlurSharpData::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    coder.encodeInt32(m_iBlurType);
    coder.encodeInt32(m_iBlurSharp);
}

std::unique_ptr<CBlurSharpData> CBlurSharpData::initWithCoder(platform::ArchiveReader& coder)
{
    auto record = std::make_unique<CBlurSharpData>();
    record->m_iBlurType = coder.decodeInt32();
    record->m_iBlurSharp = coder.decodeInt32();
    // The move is written out because a conditional expression would otherwise try to copy the
    // unique_ptr, which does not compile.
    return coder.failed() ? nullptr : std::move(record);
}

// Returns true only when the picture was changed. A blur keeps the same bitmap object, but a
// sharpen replaces and destroys it, so pointers into the old one must not be kept across this
// call. On false the caller still has its picture, unaltered.
bool CBlurSharpData::applyBlurSharp(std::unique_ptr<QUBMacCMBitmap>& picture, bool exp) const
{
    if (!picture || picture->isNull() || m_iBlurSharp == 0)
        return false;
    if (m_iBlurSharp < 0)
        return applyBlur(*picture, exp);
    auto sharpened = applySharp(*picture, exp);
    if (!sharpened)
        return false;
    picture = std::move(sharpened);
    return true;
}

bool CBlurSharpData::applyBlur(QUBMacCMBitmap& picture, bool exp) const
{
    return m_iBlurType == EffectProperty::BlurTypeGaussian && applyGaussianBlur(picture, exp);
}

std::unique_ptr<QUBMacCMBitmap> CBlurSharpData::applySharp(const QUBMacCMBitmap& picture,
                                                           bool exp) const
{
    if (m_iBlurType != EffectProperty::BlurTypeGaussian)
        return nullptr;
    return applyGaussianSharp(picture, exp);
}

// Meant for negative amounts, which it turns into a positive radius: -5 gives 5 on screen. Export
// multiplies by the working-bitmap factor, so that the blur looks the same on the larger picture.
int CBlurSharpData::blurRadius(bool exp) const
{
    if (!exp)
        return -m_iBlurSharp;
    // The cache's scale, computed as it computes it, so -5 gives exactly 15 for a factor of 3.
    const float scale = float(1.0 / double(std::max(1, g_ExportDetails.GetWorkingBitmapFactor())));
    // The float quotient is what makes this work: 5 divided by the float nearest to 1/3 is about
    // 14.9999996, which rounds to 15 as a float before the cast truncates. In double precision the
    // cast would give 14. The lower limit of 1 on the factor prevents a division by zero.
    return -int(float(m_iBlurSharp) / scale);
}

bool CBlurSharpData::applyGaussianBlur(QUBMacCMBitmap& picture, bool exp) const
{
    if (picture.isNull())
        return false;
    const double r = double(blurRadius(exp));
    const long w = picture.pixelsWide();
    const long h = picture.pixelsHigh();
    // Without a separate alpha to protect, all samples can be blurred together in place.
    if (picture.bitsPerPixel() != 32) {
        GBlur(picture.bitmapData(), int(w), int(h), r, r, int(picture.bytesPerRow()),
              int(picture.samplesPerPixel()));
        return true;
    }
    auto colour = makeBitmap(w, h, 3);
    if (!colour)
        return false;
    // The blur runs on a copy of the colours alone. Until setFinalAlphaLayer writes them back, the
    // picture is untouched, so a failed allocation above leaves it whole.
    seperateAlphaFromImage(*colour, picture);
    GBlur(colour->bitmapData(), int(w), int(h), r, r, int(colour->bytesPerRow()), 3);
    setFinalAlphaLayer(*colour, picture);
    // Straight pictures skip this, since their colours may rightly exceed the alpha.
    if (picture.hasAlpha() && picture.isAlphaPremultiplied()) {
        // Blurred colour bleeds into transparent neighbours whose alpha stays; premultiplied
        // samples above their alpha would overflow when the picture is composited.
        forEachPixelPair(colour->bitmapData(), std::size_t(colour->bytesPerRow()),
                         picture.bitmapData(), std::size_t(picture.bytesPerRow()), w, h,
                         [](std::uint8_t*, std::uint8_t* px) {
                             // A blurred red of 180 over an alpha of 90 is cut to 90, and a fully
                             // transparent pixel goes back to 0 in all three colours.
                             for (int c = 0; c < 3; ++c)
                                 px[c] = std::min(px[c], px[3]);
                         });
    }
    return true;
}

// The result has four samples per pixel whatever the input had, so a 24-bit picture comes back as
// 32-bit. The source is only read, and each failure returns null, on which applyBlurSharp keeps
// the old picture.
std::unique_ptr<QUBMacCMBitmap> CBlurSharpData::applyGaussianSharp(const QUBMacCMBitmap& picture,
                                                                   bool /*exp*/) const
{
    if (picture.isNull())
        return nullptr;
    // An amount of 25 gives a sharpness of 0.5. It is not scaled for export, unlike the blur
    // radius.
    const double sharpness = double(float(double(m_iBlurSharp) / 50.0));
    const QImage sharpened = platform::sharpenLuminance(picture.imageView(), sharpness);
    if (sharpened.isNull())
        return nullptr;
    const long w = picture.pixelsWide();
    const long h = picture.pixelsHigh();
    auto result = makeBitmap(w, h, 4);
    if (!result)
        return nullptr;
    QImage view = result->imageView();
    platform::BitmapContext context(view);
    const platform::Rect all(0, 0, double(w), double(h));
    context.drawImage(sharpened, all, all);
    return result;
}

void CBlurSharpData::seperateAlphaFromImage(QUBMacCMBitmap& threeSamples,
                                            const QUBMacCMBitmap& original)
{
    // A mismatch in samples or size returns without copying, because the pixel walk trusts its
    // arguments and would run past the smaller buffer.
    if (threeSamples.samplesPerPixel() != 3 || original.samplesPerPixel() != 4
        || !sameSize(threeSamples, original) || threeSamples.isNull() || original.isNull())
        return;
    forEachPixelPair(threeSamples.bitmapData(), std::size_t(threeSamples.bytesPerRow()),
                     original.bitmapData(), std::size_t(original.bytesPerRow()),
                     original.pixelsWide(), original.pixelsHigh(),
                     [](std::uint8_t* t, const std::uint8_t* f) { std::memcpy(t, f, 3); });
}

// The reverse of seperateAlphaFromImage: three bytes are written per pixel, so the fourth, the
// alpha, keeps its value. The same mismatches make it do nothing.
void CBlurSharpData::setFinalAlphaLayer(const QUBMacCMBitmap& threeSamples,
                                        QUBMacCMBitmap& original)
{
    if (threeSamples.samplesPerPixel() != 3 || original.samplesPerPixel() != 4
        || !sameSize(threeSamples, original) || threeSamples.isNull() || original.isNull())
        return;
    forEachPixelPair(threeSamples.bitmapData(), std::size_t(threeSamples.bytesPerRow()),
                     original.bitmapData(), std::size_t(original.bytesPerRow()),
                     original.pixelsWide(), original.pixelsHigh(),
                     [](const std::uint8_t* t, std::uint8_t* f) { std::memcpy(f, t, 3); });
}

// Takes ownership of the picture, which is destroyed on return even when the result is null. A
// caller that needs the original after a failure has to keep its own copy.
std::unique_ptr<QUBMacCMBitmap> CBlurSharpData::convert24to32(
    std::unique_ptr<QUBMacCMBitmap> picture, bool alpha)
{
    if (!picture || picture->isNull() || picture->samplesPerPixel() != 3)
        return nullptr;
    return QUBMacCMBitmap::convert24Bppto32Bpp(picture.get(), alpha, int(picture->pixelsWide()),
                                               int(picture->pixelsHigh()));
}
