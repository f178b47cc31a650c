// The steps both glow renderers share.
#include "effects/records/CGlowDataHelpers.h"

#include "effects/kernels/GBlur.h"
#include "effects/records/CEffectRecord.h"
#include "effects/records/EffectPropertyIds.h"
#include "effects/records/GlowObjectAlpha.h"
#include "effects/services/IPaintObjectHost.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "PictureLib/support/PictureLibLimits.h"
#include "platform/BitmapContext.h"
#include "platform/Pixel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <numbers>
#include <vector>

namespace {

// Fills a 32-bit layer from a photo's alpha: `outside` where a pixel lies outside the photo's
// shape (alpha below 13 while the object is visible), `inside` elsewhere.
void photoShapeLayer(QUBMacCMBitmap& layer, const GlowObjectAlpha& alpha, bool visible,
                     const std::array<std::uint8_t, 4>& outside,
                     const std::array<std::uint8_t, 4>& inside)
{
    const std::size_t w = std::size_t(layer.pixelsWide());
    const std::size_t h = std::size_t(layer.pixelsHigh());
    const std::size_t outRow = std::size_t(layer.bytesPerRow());
    // One row of alpha is fetched at a time and the buffer is reused. It holds exactly the layer's
    // width and row is told no length, so the alpha's rows must not be wider than the layer.
    std::vector<std::uint8_t> in(w);
    for (std::size_t y = 0; y < h; ++y) {
        alpha.row(int(y), in.data());
        std::uint8_t* out = layer.bitmapData() + y * outRow;
        // With the object visible, alpha 12 gives the outside colour and 13 the inside one. With
        // visible false the alpha is not consulted, and the whole layer gets the inside colour.
        for (std::size_t x = 0; x < w; ++x, out += 4)
            std::memcpy(out, (visible && in[x] < 13) ? outside.data() : inside.data(), 4);
    }
}

} // namespace

namespace effects::glow {

std::unique_ptr<QUBMacCMBitmap> reuseScratchBitmap(std::unique_ptr<QUBMacCMBitmap> bitmap,
                                                   long width, long height)
{
    // The 1 x 1 bitmap is a probe: the sample count, alpha, premultiplication and colour space to
    // compare with are read from what newRGBABitmap makes now, so this test follows any change
    // there.
    const auto fresh = CEffectRecord::newRGBABitmap(1, 1);
    // The null tests come first because the later ones dereference both bitmaps. The row length
    // must match exactly, since layerPlane and colourGlow address pixels as if rows had no
    // padding.
    if (!bitmap || bitmap->isNull() || !fresh || bitmap->pixelsWide() != width
        || bitmap->pixelsHigh() != height || bitmap->bytesPerRow() != 4 * width
        || bitmap->samplesPerPixel() != fresh->samplesPerPixel()
        || bitmap->hasAlpha() != fresh->hasAlpha()
        || bitmap->isAlphaPremultiplied() != fresh->isAlphaPremultiplied()
        || bitmap->colorSpaceName() != fresh->colorSpaceName())
        return CEffectRecord::newRGBABitmap(width, height);
    // The buffer still holds the previous rendering. Without this, old pixels would show through
    // whatever is drawn source-over.
    clearSamples(*bitmap);
    return bitmap;
}

bool scratchSizeFits(long width, long height)
{
    // The sides are tested before the product, so the byte count is formed only from positive,
    // bounded values. It is computed in 64 bits at 4 bytes per pixel: 1000 x 500 needs 2,000,000
    // bytes.
    return width >= 1 && height >= 1 && std::uint64_t(width) <= picturelib::kMaxPictureSide
        && std::uint64_t(height) <= picturelib::kMaxPictureSide
        && 4 * std::uint64_t(width) * std::uint64_t(height) <= picturelib::maxPixelBlockBytes();
}

std::unique_ptr<QUBMacCMBitmap> copyIntoScratch(const QUBMacCMBitmap& source)
{
    if (source.isNull())
        return nullptr;
    auto copy = CEffectRecord::newRGBABitmap(source.pixelsWide(), source.pixelsHigh());
    if (!copy)
        return nullptr;
    const std::size_t w = std::size_t(source.pixelsWide());
    const std::size_t h = std::size_t(source.pixelsHigh());
    const std::size_t outRow = std::size_t(copy->bytesPerRow());
    // Rows are copied one by one because the source may pad its rows while the copy's have their
    // own length. Only the w * 4 bytes of pixels are taken.
    if (source.samplesPerPixel() == 4 && source.hasAlpha()) {
        // Premultiplied source-over onto transparent black is an exact copy.
        for (std::size_t y = 0; y < h; ++y)
            std::memcpy(copy->bitmapData() + y * outRow,
                        source.bitmapData() + y * std::size_t(source.bytesPerRow()), w * 4);
    } else if (source.samplesPerPixel() == 3) {
        platform::convertRGBToRGBA(source.pixels(), copy->pixels(), 255);
    } else {
        // Any other layout is converted by drawing. This relies on the new copy being transparent,
        // so that source-over leaves just the source's pixels.
        drawBitmapAt(*copy, source, 0.0, 0.0);
    }
    return copy;
}

void drawBitmapAt(QUBMacCMBitmap& target, const QUBMacCMBitmap& source, double x, double y)
{
    // The view is declared before the context that draws through it, so it is destroyed after it.
    QImage view = target.imageView();
    platform::BitmapContext context(view);
    context.drawImage(
        source.imageView(),
        platform::Rect(x, y, double(source.pixelsWide()), double(source.pixelsHigh())));
}

bool hasOutline(const IPaintObjectHost& obj)
{
    // The test is for non-zero, so a negative width counts as an outline too.
    return obj.getIntPropertyValue(EffectProperty::InnerOutlineWidth) != 0
        || obj.getIntPropertyValue(EffectProperty::OuterOutlineWidth) != 0
        || obj.getIntPropertyValue(EffectProperty::CenterOutlineWidth) != 0;
}

bool photoRule(const IPaintObjectHost& obj)
{
    if (obj.objectKind() != PaintObjectKind::Photo || hasOutline(obj))
        return false;
    // A 32-bit picture settles the question alone. The effect properties and file names below
    // matter only for other depths.
    if (obj.getImageBPP() == 32)
        return true;
    for (unsigned id : {EffectProperty::AlphaSoftness, EffectProperty::AlphaFeather,
                        EffectProperty::BlurSharpAmount, EffectProperty::SkewDeltaX,
                        EffectProperty::SkewDeltaY}) {
        if (obj.getIntPropertyValue(id) != 0)
            return true;
    }
    return !obj.getStringPropertyValue(EffectProperty::FrameFile).isEmpty()
        || !obj.getStringPropertyValue(EffectProperty::AlphaMaskFile).isEmpty();
}

int objectOpacity(const IPaintObjectHost& obj)
{
    return std::clamp(obj.getIntPropertyValue(EffectProperty::Opacity), 0, 100);
}

float opacityFactor(std::uint8_t opacity)
{
    return float(std::min<int>(opacity, 100) / 100.0);
}

GlowRGB glowColorBytes(const platform::Color& color)
{
    // Clamping before the conversion keeps the product within 0..255. The fraction is dropped, not
    // rounded: 0.5 gives 127.5 and so 127.
    const auto byte = [](float component) {
        return std::uint8_t(std::clamp(component, 0.0f, 1.0f) * 255.0f);
    };
    return {byte(color.red), byte(color.green), byte(color.blue)};
}

double halfSmallerSide(double width, double height)
{
    // For 300 x 201 the smaller side gives 100.5, which becomes 101.
    return std::ceil(double(float(std::min(width, height))) * 0.5);
}

int sizeInternal(int size, double m)
{
    // Bounded so that the products the renderers form from it stay within int; a glow this wide
    // already covers any picture the bridge can hold.
    constexpr double kLimit = 1 << 20;
    // The clamp works on the double, before the cast, because converting a value outside int's
    // range is undefined. Size 50 with m 101 gives 0.2 x 101 = 20.2, so 20.
    return int(std::clamp(double(size) / 2.5 / 100.0 * m, -kLimit, kLimit));
}

void rotateOutline(platform::BezierPath& path, int angleDegrees, int wB4, int hB4,
                   const platform::Rect& baseRect)
{
    const float w = float(wB4);
    const float h = float(hB4);
    const float bw = float(baseRect.width());
    const float bh = float(baseRect.height());
    float sx = 1.0f;
    float sy = 1.0f;
    // Each of these sizes ends up in a divisor on one of the two branches, so a zero would divide
    // by zero. Otherwise both scales stay 1.
    if (w > 0.0f && h > 0.0f && bw > 0.0f && bh > 0.0f) {
        // Only one axis is stretched, so that wB4 x hB4 takes the base rectangle's proportions.
        // For a 100 x 50 picture and a 100 x 100 base, sy = 100 / (100 x 50 / 100) = 2, which
        // makes the frame 100 x 100.
        if (bh >= bw)
            sy = bh / (bw * h / w);
        else
            sx = bw / (bh * w / h);
    }
    const double radians = double(angleDegrees) * std::numbers::pi / 180.0;
    const platform::AffineTransform t = platform::AffineTransform::makeScale(sx, sy).concat(
        platform::AffineTransform::makeRotation(radians));
    // The shift is measured on the whole picture's rectangle, not on the path, so an outline that
    // does not reach the picture's edges keeps its distance from them. With no scaling, a 100 x 50
    // frame turned by 90 degrees spans x from -50 to 0, and the path moves right by 50.
    platform::BezierPath frame = platform::BezierPath::withRect(platform::Rect(0, 0, w, h));
    frame.transform(t);
    path.transform(t);
    const platform::Rect bounds = frame.bounds();
    path.transform(platform::AffineTransform::makeTranslation(-bounds.x(), -bounds.y()));
}

void constructAlphaLayer(QUBMacCMBitmap& layer, const IPaintObjectHost& obj,
                         const GlowObjectAlpha& alpha, const platform::BezierPath* outline,
                         const ShapeLayerPaint& paint)
{
    // This branch never looks at the outline, so a photo under the rule gets its layer even when
    // outline is null.
    if (photoRule(obj)) {
        photoShapeLayer(layer, alpha, objectOpacity(obj) != 0, paint.outside, paint.inside);
        return;
    }
    if (!outline)
        return;
    const auto colour = [](const std::array<std::uint8_t, 4>& c) {
        return platform::Color::fromRGBA8(c[0], c[1], c[2], c[3]);
    };
    QImage view = layer.imageView();
    platform::BitmapContext context(view);
    // Copy replaces the pixels instead of blending, so a partly transparent outside colour lands
    // as given. The fill must precede the clip below, which would otherwise confine it to the
    // outline.
    context.fillRect(platform::Rect(0, 0, double(layer.pixelsWide()), double(layer.pixelsHigh())),
                     colour(paint.outside), platform::CompositingOperation::Copy);
    if (paint.clipToOutline)
        context.clipToPath(*outline);
    context.fillPath(*outline, colour(paint.inside));
}

std::vector<std::uint64_t> strokeBits(const std::uint8_t* stroke, long stride, int width,
                                      int height)
{
    std::vector<std::uint64_t> bits;
    try {
        // The word count is rounded up: 10 x 10 pixels need 100 bits, so (100 + 63) / 64 = 2
        // words. An area of zero gives an empty vector, which layerPlane treats the same as
        // running out of memory.
        bits.assign((std::size_t(width) * std::size_t(height) + 63) / 64, 0);
    } catch (const std::bad_alloc&) {
        return {};
    }
    // The index runs on across rows without padding, and layerPlane counts the same way when it
    // looks bits up. Pixel 70 is bit 6 of word 1.
    std::size_t i = 0;
    for (int y = 0; y < height; ++y) {
        // The offset of 3 points at the alpha sample of each RGBA pixel; any non-zero alpha counts
        // as covered.
        const std::uint8_t* o = stroke + std::size_t(y) * std::size_t(stride) + 3;
        for (int x = 0; x < width; ++x, ++i)
            if (o[4 * x])
                bits[i / 64] |= std::uint64_t(1) << (i % 64);
    }
    return bits;
}

void clearSamples(QUBMacCMBitmap& bitmap)
{
    if (!bitmap.isNull())
        std::memset(bitmap.bitmapData(), 0,
                    std::size_t(bitmap.bytesPerRow()) * std::size_t(bitmap.pixelsHigh()));
}

void blurPlane(std::uint8_t* plane, int width, int height, int r)
{
    // The last two arguments are the bytes per row and the samples per pixel: a packed plane has
    // rows of width bytes and one sample.
    GBlur(plane, width, height, double(r), double(r), width, 1);
}

std::unique_ptr<QUBMacCMBitmap> convert24to32(std::unique_ptr<QUBMacCMBitmap> bitmap, bool alpha)
{
    // Null, empty and non-24-bit bitmaps go straight back to the caller, so the result can be
    // null.
    if (!bitmap || bitmap->isNull() || bitmap->samplesPerPixel() != 3)
        return bitmap;
    return QUBMacCMBitmap::convert24Bppto32Bpp(bitmap.get(), alpha, int(bitmap->pixelsWide()),
                                               int(bitmap->pixelsHigh()));
}

void constructBitmapFromArray(QUBMacCMBitmap& bitmap, unsigned char** plane, int choice,
                              double vert, double horz)
{
    const long spp = bitmap.samplesPerPixel();
    // At least three samples are needed because choice 1 writes px[0] to px[2]; with fewer it
    // would run into the next pixel.
    if (!plane || bitmap.isNull() || spp < 3)
        return;
    const long w = bitmap.pixelsWide();
    const long h = bitmap.pixelsHigh();
    for (long y = 0; y < h; ++y) {
        std::uint8_t* row = bitmap.bitmapData()
            + std::size_t(y) * std::size_t(bitmap.bytesPerRow());
        for (long x = 0; x < w; ++x) {
            std::uint8_t* px = row + x * spp;
            if (choice == 1)
                px[0] = px[1] = px[2] = plane[y][x];
            else
                plane[y][x] = px[0];
        }
    }
    // The blur waits until every row is filled, as it mixes neighbouring pixels. It covers all spp
    // samples, so a fourth one, which the loop leaves alone, is blurred as well.
    if (choice == 1)
        GBlur(bitmap.bitmapData(), int(w), int(h), vert, horz, int(bitmap.bytesPerRow()), int(spp));
}

} // namespace effects::glow
