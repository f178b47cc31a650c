// The shadow renderer: the coloured, blurred silhouette of the object, its place on the page,
// and SetMaskImage.
#include "effects/records/CShadowData.h"

#include "effects/kernels/GBlur.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "platform/BitmapContext.h"
#include "platform/Pixel.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace {

using platform::Rect;

// h(v) of the direction table: half, truncated toward zero.
double half(int v)
{
    // Integer division: -27 gives -13, not -13.5 or -14. Direction 2 does not use this and keeps
    // the half.
    return double(v / 2);
}

// The silhouette's path: moved by (m, m), or centred in the shadow picture and turned by the
// rotation (degrees, counter-clockwise in the picture's y-up space) about its centre.
platform::BezierPath placedPath(const platform::BezierPath& path, long margin, long w2, long h2,
                                int rotation)
{
    platform::BezierPath placed = path;
    if (rotation == 0) {
        // The path keeps its own offset; the shift only makes room for the margin on the left and
        // at the bottom or top.
        placed.transform(
            platform::AffineTransform::makeTranslation(double(margin), double(margin)));
        return placed;
    }
    const platform::Rect bounds = path.bounds();
    const double cx = double(w2 / 2);
    const double cy = double(h2 / 2);
    const double radians = double(rotation) * std::numbers::pi / 180.0;
    // Only the size of the bounds enters here, so the result is centred for a path whose bounds
    // start at (0, 0). Example: a 100 x 50 path in a 140 x 90 picture moves by (70 - 50, 45 - 25)
    // = (20, 20).
    const auto move = platform::AffineTransform::makeTranslation(cx - bounds.width() / 2.0,
                                                                 cy - bounds.height() / 2.0);
    const auto turn = platform::AffineTransform::makeTranslation(-cx, -cy)
                          .concat(platform::AffineTransform::makeRotation(radians))
                          .concat(platform::AffineTransform::makeTranslation(cx, cy));
    // The move comes first because the turn is about the picture's centre, where the path must
    // already lie.
    placed.transform(move.concat(turn));
    return placed;
}

} // namespace

// Works with two pictures of equal size: one filled with the shadow colour, one holding the
// silhouette, of which only the alpha counts. SetMaskImage joins them after the blur. The member
// picture and the flag are set only once everything has succeeded, so after a failure the record
// has no picture and a raised flag stays raised.
bool CShadowData::applyShadow(const QUBMacCMBitmap* pMainBmp, bool drawImage,
                              const platform::BezierPath* bezierPath, int rotation)
{
    m_pBmpShadow.reset();
    if (!pMainBmp || pMainBmp->isNull())
        return false;
    const long w = pMainBmp->pixelsWide();
    const long h = pMainBmp->pixelsHigh();
    // Integer arithmetic as the settings were always applied; 64 bits so that no setting can
    // overflow, and a result that does not fit a picture makes no shadow.
    const std::int64_t margin = std::int64_t(w) * (m_iShadowDepth / 2) / 100;
    // Example: a 400 x 300 picture with depth 15 has margin 400 * 7 / 100 = 28 and a shadow
    // picture of 456 x 356; softness 50 then gives radius 28 * 50 / 100 = 14.
    const std::int64_t w2 = w + 2 * margin;
    const std::int64_t h2 = h + 2 * margin;
    // A negative depth gives a negative margin, which can leave no pixels at all. The width is
    // held to a quarter of the int range because a row takes 4 bytes per pixel and its length is
    // passed to GBlur as an int. The test must precede the narrowing casts below.
    if (w2 < 1 || h2 < 1 || w2 > std::numeric_limits<int>::max() / 4
        || h2 > std::numeric_limits<int>::max())
        return false;
    // Truncation can make this 0: margin 28 with softness 3 gives 84 / 100 = 0, and the blur is
    // skipped.
    const std::int64_t radius = margin * m_iShadowSoftness / 100;
    const long m = long(margin);

    auto colour = CEffectRecord::createRGBABitmap(long(w2), long(h2));
    auto silhouette = CEffectRecord::createRGBABitmap(long(w2), long(h2));
    if (!colour || !silhouette)
        return false;
    {
        QImage view = colour->imageView();
        platform::BitmapContext context(view);
        const platform::CurrentContextScope current(context);
        // The whole picture is filled, margin included, so that the blurred edge finds the shadow
        // colour under it. The colour's own alpha does not become the shadow's alpha, which comes
        // from the silhouette.
        context.fillRect(Rect(0, 0, double(w2), double(h2)), m_clShadowColor,
                         platform::CompositingOperation::SourceOver);
    }
    {
        QImage view = silhouette->imageView();
        platform::BitmapContext context(view);
        const platform::CurrentContextScope current(context);
        const float opacity = float(m_iShadowOpacity) / 100.0f;
        if (drawImage) {
            // Drawing at (m, m) leaves the margin free on all four sides for the blur to spread
            // into.
            context.drawImage(pMainBmp->imageView(),
                              Rect(double(m), double(m), double(w), double(h)), Rect(),
                              platform::CompositingOperation::SourceOver, opacity);
        } else if (bezierPath) {
            // White plays no part in the result, because SetMaskImage reads only the fourth sample
            // of this picture; the opacity is what counts.
            context.fillPath(placedPath(*bezierPath, m, long(w2), long(h2), rotation),
                             platform::Color(1.0f, 1.0f, 1.0f, opacity));
        } else {
            context.fillRect(Rect(double(m), double(m), double(w), double(h)),
                             platform::Color::white());
        }
    }
    // Works directly on the silhouette's bytes, so it has to wait until the drawing context above
    // is gone.
    if (radius != 0)
        GBlur(silhouette->bitmapData(), int(w2), int(h2), double(radius), double(radius),
              int(silhouette->bytesPerRow()), 4);

    auto shadow = effects::shadow::SetMaskImage(colour.get(), silhouette.get(), false);
    if (!shadow)
        return false;
    // SetMaskImage returns straight colour. The samples are multiplied first and the format is
    // changed right after, so that the two agree: red 255 with alpha 128 becomes 128.
    platform::premultiplyRGBA8888(shadow->pixels());
    shadow->setBitmapFormat(QUBMacCMBitmap::BitmapFormat::Default);
    m_pBmpShadow = std::move(shadow);
    m_bShadowValueChanged = false;
    return true;
}

platform::Rect CShadowData::getShadowRect(const platform::Rect& rect,
                                          const QUBMacCMBitmap* p_MainBmp) const
{
    const Rect object = rect.standardized();
    const double sw = m_pBmpShadow ? double(m_pBmpShadow->pixelsWide())
                                   : std::trunc(object.width());
    const double sh = m_pBmpShadow ? double(m_pBmpShadow->pixelsHigh())
                                   : std::trunc(object.height());
    const bool scaled = p_MainBmp && p_MainBmp->pixelsWide() > 0 && p_MainBmp->pixelsHigh() > 0;
    // Example: an object of 200 x 100 at (50, 50) with a 400 x 200 picture and a 456 x 256 shadow
    // gives 456 * 200 / 400 = 228 by 128, so dx and dy are 28. Direction 6 places it at (22, 22),
    // direction 0 at (36, 36).
    const float width = scaled ? float(sw) * float(object.width()) / float(p_MainBmp->pixelsWide())
                               : float(sw);
    const float height = scaled
        ? float(sh) * float(object.height()) / float(p_MainBmp->pixelsHigh())
        : float(sh);
    const int dx = int(std::trunc(double(width) - object.width()));
    const int dy = int(std::trunc(double(height) - object.height()));

    // Preset for the centred case, which the default branch relies on.
    double moveX = half(-dx);
    double moveY = half(-dy);
    switch (m_iShadowDirection) {
    case 1:
        moveX = -dx;
        moveY = 0;
        break;
    case 2:
        moveX = -dx * 0.5;
        moveY = 0;
        break;
    case 3:
        moveX = 0;
        moveY = 0;
        break;
    case 4:
        moveX = -dx;
        moveY = half(-dy);
        break;
    case 5:
        moveX = 0;
        moveY = half(-dy);
        break;
    case 6:
        moveX = -dx;
        moveY = -dy;
        break;
    case 7:
        moveX = half(-dx);
        moveY = -dy;
        break;
    case 8:
        moveX = 0;
        moveY = -dy;
        break;
    default: break; // 0 and every unknown direction: centred
    }
    return Rect(object.x() + moveX, object.y() + moveY, width, height);
}

namespace effects::shadow {

std::unique_ptr<QUBMacCMBitmap> SetMaskImage(const QUBMacCMBitmap* colourPicture,
                                             const QUBMacCMBitmap* maskPicture, bool bUnused)
{
    std::unique_ptr<QUBMacCMBitmap> result;
    // Starting from an empty pointer makes the other overload allocate a new picture.
    if (!SetMaskImage(colourPicture, maskPicture, bUnused, result))
        return nullptr;
    return result;
}

bool SetMaskImage(const QUBMacCMBitmap* colourPicture, const QUBMacCMBitmap* maskPicture,
                  bool /*bUnused*/, std::unique_ptr<QUBMacCMBitmap>& result)
{
    if (!isRGBA(colourPicture) || !isRGBA(maskPicture)
        || colourPicture->pixelsWide() != maskPicture->pixelsWide()
        || colourPicture->pixelsHigh() != maskPicture->pixelsHigh())
        return false;
    const long w = colourPicture->pixelsWide();
    const long h = colourPicture->pixelsHigh();
    // A fitting picture is reused without clearing, since the loop writes all four bytes of each
    // pixel.
    if (!isRGBA(result.get()) || result->pixelsWide() != w || result->pixelsHigh() != h) {
        auto made = CEffectRecord::createRGBABitmap(w, h);
        if (!made)
            return false;
        result = std::move(made);
    }
    for (long y = 0; y < h; ++y) {
        // Each picture has its own bytesPerRow, so the three row starts are worked out separately.
        const std::uint8_t* c = colourPicture->bitmapData()
            + std::size_t(y) * std::size_t(colourPicture->bytesPerRow());
        const std::uint8_t* m = maskPicture->bitmapData()
            + std::size_t(y) * std::size_t(maskPicture->bytesPerRow());
        std::uint8_t* out = result->bitmapData()
            + std::size_t(y) * std::size_t(result->bytesPerRow());
        for (long x = 0; x < w; ++x, c += 4, m += 4, out += 4) {
            out[0] = c[0];
            out[1] = c[1];
            out[2] = c[2];
            // Example: colour (200, 0, 0, 255) and mask (90, 90, 90, 90) give (200, 0, 0, 90).
            out[3] = m[3];
        }
    }
    // Set for a reused picture too, which may still carry another format.
    result->setBitmapFormat(QUBMacCMBitmap::BitmapFormat::AlphaNonpremultiplied);
    return true;
}

} // namespace effects::shadow
