// The steps both glow renderers share: scratch bitmaps, the owner's outline and photo tests, the
// outline rotation, the glow colour, and the grey-plane helpers.
#pragma once

#include "PictureLib/QUBMacCMBitmap.h"
#include "effects/kernels/CArgb2DImage.h"
#include "effects/records/GlowObjectAlpha.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Pixel.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

class IPaintObjectHost;

namespace effects::glow {

// A glow's scratch bitmaps are CEffectRecord::newRGBABitmap's: transparent, 32-bit RGBA, rows of
// exactly 4 x width bytes, which the renderers rely on.

// The bitmap, transparent, when it has the layout of a scratch bitmap of width x height, else a
// new scratch bitmap: a renderer draws each rendering into its last output, whose pages are
// mapped already, instead of faulting in fresh ones. Null as newRGBABitmap.
std::unique_ptr<QUBMacCMBitmap> reuseScratchBitmap(std::unique_ptr<QUBMacCMBitmap> bitmap,
                                                   long width, long height);

// Whether newRGBABitmap accepts the size (memory aside).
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

// How a glow's alpha layer shows the object's shape: the colours (red, green, blue, alpha) inside
// and outside it, and whether the outline is filled through a clip to itself, which leaves the
// inner glow's edge exactly as it was drawn.
struct ShapeLayerPaint {
    std::array<std::uint8_t, 4> outside;
    std::array<std::uint8_t, 4> inside;
    bool clipToOutline = false;
};

// Draws a glow's alpha layer into a cleared 32-bit layer of the canvas's size. A photo under the
// photo rule takes its shape from its pixels' alpha: `outside` where a pixel's alpha is below 13
// while the object is visible, `inside` elsewhere. Any other object fills `outline` with `inside`
// over `outside`; without an outline nothing is drawn.
void constructAlphaLayer(QUBMacCMBitmap& layer, const IPaintObjectHost& obj,
                         const GlowObjectAlpha& alpha, const platform::BezierPath* outline,
                         const ShapeLayerPaint& paint);

// Which pixels of the output (32-bit, rows of `stride` bytes) the stroke covers, one bit each
// in row order. Empty when memory runs out.
std::vector<std::uint64_t> strokeBits(const std::uint8_t* stroke, long stride, int width,
                                      int height);

// Sets every sample of a bitmap to 0, so that the output's buffer can hold the alpha layer once
// the stroke has been read from it: the layer is then drawn onto what a new scratch bitmap holds.
void clearSamples(QUBMacCMBitmap& bitmap);

// The plane a rendering blurs, width x height bytes packed at the start of the output's own
// buffer (a scratch bitmap: rows of exactly 4 x width bytes): 255 where the stroke in the
// output has alpha, elsewhere the red sample of the alpha layer, which drawLayer(output) draws
// into the output's buffer once the stroke has been read and the buffer cleared. With
// `withMask` a new mask plane (option 2) is made in `mask` and maskOf(red) of the layer's red
// written into it. Null when memory runs out or the rows are not packed.
template <typename DrawLayer, typename MaskOf>
std::uint8_t* layerPlane(QUBMacCMBitmap& output, std::unique_ptr<CArgb2DImage>& mask, bool withMask,
                         DrawLayer drawLayer, MaskOf maskOf)
{
    const int w = int(output.pixelsWide());
    const int h = int(output.pixelsHigh());
    if (output.isNull() || output.samplesPerPixel() != 4 || output.bytesPerRow() != 4L * w)
        return nullptr;
    const auto stroke = strokeBits(output.bitmapData(), output.bytesPerRow(), w, h);
    if (stroke.empty())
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
    // Packed in place: sample i goes to byte i once its pixel at byte 4 i has been read.
    std::uint8_t* const data = output.bitmapData();
    std::size_t i = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x, ++i) {
            const std::uint8_t l = data[4 * i];
            if (M)
                M[y][x] = maskOf(l);
            data[i] = (stroke[i / 64] >> (i % 64)) & 1 ? 255 : l;
        }
    }
    return data;
}

// Writes into every pixel of the output (rows of exactly 4 x width bytes) the glow colour with
// the alpha alphaOf(plane sample, mask sample, object alpha), premultiplied: each colour sample
// is platform::premultiplyValue of the glow colour's sample and that alpha, as a premultiplying
// pass over the coloured output would make it. The plane (rows of width bytes) is the one
// layerPlane packed at the start of the same buffer, so the pixels are written from the last to
// the first: pixel i's bytes 4 i to 4 i + 3 then never hold a sample still to be read. The mask
// sample is 0 without a mask, the object alpha 0 without `objectAlpha` (whose rows are read only
// when given).
template <typename AlphaOf>
void colourGlow(std::uint8_t* data, const std::uint8_t* plane, int width, int height,
                const GlowRGB& colour, unsigned char* const* mask,
                const GlowObjectAlpha* objectAlpha, AlphaOf alphaOf)
{
    std::array<std::array<std::uint8_t, 4>, 256> pixelOf;
    for (unsigned a = 0; a < 256; ++a)
        pixelOf[a] = {platform::premultiplyValue(colour.red, a),
                      platform::premultiplyValue(colour.green, a),
                      platform::premultiplyValue(colour.blue, a), std::uint8_t(a)};
    const std::vector<std::uint8_t> none(std::size_t(width), 0);
    std::vector<std::uint8_t> alphaRow(objectAlpha ? std::size_t(width) : 0);
    for (int y = height - 1; y >= 0; --y) {
        std::uint8_t* const o = data + std::size_t(y) * std::size_t(width) * 4;
        const std::uint8_t* const r = plane + std::size_t(y) * std::size_t(width);
        const std::uint8_t* m = mask ? mask[y] : none.data();
        const std::uint8_t* p = none.data();
        if (objectAlpha) {
            objectAlpha->row(y, alphaRow.data());
            p = alphaRow.data();
        }
        for (int x = width - 1; x >= 0; --x)
            std::memcpy(o + 4 * x, pixelOf[alphaOf(r[x], m[x], p[x])].data(), 4);
    }
}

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

} // namespace effects::glow
