// The steps both glow renderers share: scratch bitmaps, the owner's outline and photo tests, the
// outline rotation, the glow colour, and the grey-plane helpers.
#pragma once

#include "CArgb2DImage.h"
#include "GlowObjectAlpha.h"
#include "QUBMacCMBitmap.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Geometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class IPaintObjectHost;

namespace glow_detail {

// A new transparent 32-bit RGBA bitmap (CEffectRecord::newRGBABitmap: rows of exactly 4 x width
// bytes, which the renderers rely on); null for a size below 1 or above the bridge's limits.
std::unique_ptr<QUBMacCMBitmap> makeScratchBitmap(long width, long height);

// Whether makeScratchBitmap accepts the size (memory aside).
bool scratchSizeFits(long width, long height);

// A scratch bitmap of the source's pixel size with the source drawn into it at its own size,
// source-over at full strength (a 24-bit source becomes opaque). Null when the source has no
// pixels.
std::unique_ptr<QUBMacCMBitmap> copyIntoScratch(const QUBMacCMBitmap& source);

// Draws source at its own size into target at (x, y) (y up from the bottom row), source-over.
void drawBitmapAt(QUBMacCMBitmap& target, const QUBMacCMBitmap& source, double x, double y);

// Any of the inner, outer and centre outline widths (9728, 9744, 9745) is non-zero.
bool hasOutline(const IPaintObjectHost& obj);

// The photo rule: a photo without an outline whose picture is 32-bit or which carries a
// shape-changing effect (softness, feather, blur, skew, a frame or a mask file). Its shape then
// comes from its pixels' alpha rather than its outline path.
bool photoRule(const IPaintObjectHost& obj);

// The object's opacity (9719) kept within 0..100, so that an unexpected value can neither skip
// the alpha layer nor overflow a sample.
int objectOpacity(const IPaintObjectHost& obj);

// The glow opacity as a factor, 100 % and above giving 1.
float opacityFactor(std::uint8_t opacity);

// The glow colour's red, green and blue times 255, truncated (components kept within 0..1).
struct GlowRGB {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};
GlowRGB glowColorBytes(const platform::Color& color);

// Half the smaller side, rounded up: the smaller of width and height as a float, times 0.5 in
// double precision, then the ceiling.
double halfSmallerSide(double width, double height);

// The glow size in pixels: Size / 2.5 / 100 x m, truncated (size 250 gives m), kept within
// +-2^20.
int sizeInternal(int size, double m);

// Fits the outline, drawn for the unturned picture of wB4 x hB4 pixels, into the turned picture:
// scales it to the base rectangle's proportions, turns it by the angle (degrees, counter-clockwise
// in the bitmap's y-up space) and moves it so that the turned rectangle (0, 0, wB4, hB4) starts at
// the origin. Sizes that are not positive leave the proportions alone.
void rotateOutline(platform::BezierPath& path, int angleDegrees, int wB4, int hB4,
                   const platform::Rect& baseRect);

// Fills a 32-bit layer of the canvas's size from a photo's alpha: `outside` (red, green, blue,
// alpha) where a pixel lies outside the photo's shape (alpha below 13 while the object is
// visible), `inside` elsewhere.
void photoShapeLayer(QUBMacCMBitmap& layer, const GlowObjectAlpha& alpha, bool visible,
                     const std::array<std::uint8_t, 4>& outside,
                     const std::array<std::uint8_t, 4>& inside);

// The packed plane the glow is blurred in, width x height bytes: 255 where the stroke (rows of
// `stride` bytes) has alpha, 0 elsewhere, until mergeLayerRed fills the rest. Null when memory
// runs out.
std::unique_ptr<std::uint8_t[]> strokePlane(const std::uint8_t* stroke, long stride, int width,
                                            int height);

// Sets every sample of a bitmap to 0, so that the output's buffer can hold the alpha layer once
// the stroke has been read from it: the layer is then drawn onto what a new scratch bitmap holds.
void clearSamples(QUBMacCMBitmap& bitmap);

// Completes the plane of strokePlane with the layer's red samples (rows of `stride` bytes) where
// the stroke left 0. Before, keep(y, x, red) is handed the layer's red sample of every pixel.
template <typename Keep>
void mergeLayerRed(std::uint8_t* plane, const std::uint8_t* layer, long stride, int width,
                   int height, Keep keep)
{
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* l = layer + std::size_t(y) * std::size_t(stride);
        std::uint8_t* r = plane + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            keep(y, x, l[4 * x]);
            r[x] = r[x] ? 255 : l[4 * x];
        }
    }
}

// The plane a rendering blurs, from the stroke in the output (32-bit, rows of exactly 4 x width
// bytes) and the alpha layer, which drawLayer(output) draws into the output's buffer once it has
// been read and cleared: 255 on the stroke, the layer's red elsewhere. With `withMask` a new mask
// plane (option 2) is made in `mask` and maskOf(red) of the layer's red written into it. Null
// when memory runs out.
template <typename DrawLayer, typename MaskOf>
std::unique_ptr<std::uint8_t[]> layerPlane(QUBMacCMBitmap& output,
                                           std::unique_ptr<CArgb2DImage>& mask, bool withMask,
                                           DrawLayer drawLayer, MaskOf maskOf)
{
    const int w = int(output.pixelsWide());
    const int h = int(output.pixelsHigh());
    const long stride = output.bytesPerRow();
    auto red = strokePlane(output.bitmapData(), stride, w, h);
    if (!red)
        return nullptr;
    unsigned char** M = nullptr;
    if (withMask) {
        mask = std::make_unique<CArgb2DImage>();
        mask->initWithValues(h, w, 2);
        M = mask->Alpha;
        if (!M)
            return nullptr;
    }
    clearSamples(output);
    drawLayer(output);
    mergeLayerRed(red.get(), output.bitmapData(), stride, w, h,
                  [&](int y, int x, std::uint8_t l) {
                      if (M)
                          M[y][x] = maskOf(l);
                  });
    return red;
}

// Writes the glow colour into every pixel of the output (rows of `stride` bytes) and
// alphaOf(plane sample, mask sample, object alpha) into its alpha; the plane has rows of exactly
// width bytes. The mask sample is 0 without a mask, the object alpha 0 without `objectAlpha`
// (whose rows are read only when given).
template <typename AlphaOf>
void colourGlow(std::uint8_t* data, long stride, const std::uint8_t* plane, int width, int height,
                const GlowRGB& colour, unsigned char* const* mask,
                const GlowObjectAlpha* objectAlpha, AlphaOf alphaOf)
{
    const std::vector<std::uint8_t> none(std::size_t(width), 0);
    std::vector<std::uint8_t> alphaRow(objectAlpha ? std::size_t(width) : 0);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* o = data + std::size_t(y) * std::size_t(stride);
        const std::uint8_t* r = plane + std::size_t(y) * std::size_t(width);
        const std::uint8_t* m = mask ? mask[y] : none.data();
        const std::uint8_t* p = none.data();
        if (objectAlpha) {
            objectAlpha->row(y, alphaRow.data());
            p = alphaRow.data();
        }
        for (int x = 0; x < width; ++x, o += 4) {
            o[0] = colour.red;
            o[1] = colour.green;
            o[2] = colour.blue;
            o[3] = alphaOf(r[x], m[x], p[x]);
        }
    }
}

// Multiplies the colour samples of a 32-bit bitmap by its alpha, in place.
void premultiply(QUBMacCMBitmap& bitmap);

// Blurs a packed grey plane of width x height in place with the recursive Gaussian blur at
// radius r in both directions. The blur filters every sample channel on its own, so the plane
// comes out exactly as the same channel of a 4-sample layer blurred as a whole.
void blurPlane(std::uint8_t* plane, int width, int height, int r);

// A 32-bit copy of a 24-bit bitmap with alpha 255 (alpha true) or 0, replacing the given one;
// any other bitmap is handed back unchanged.
std::unique_ptr<QUBMacCMBitmap> convert24to32(std::unique_ptr<QUBMacCMBitmap> bitmap, bool alpha);

// Choice 1 writes the plane (rows of the bitmap's width) as grey into every colour sample of the
// bitmap and blurs the bitmap with the recursive Gaussian blur at the two radii; any other choice
// reads the first sample of each pixel into the plane. Rows are stepped by the bitmap's bytes per
// row; a bitmap of fewer than 3 samples, or no plane, does nothing.
void constructBitmapFromArray(QUBMacCMBitmap& bitmap, unsigned char** plane, int choice,
                              double vert, double horz);

} // namespace glow_detail
