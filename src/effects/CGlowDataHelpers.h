// The steps both glow renderers share: scratch bitmaps, the owner's outline and photo tests, the
// outline rotation, the glow colour, and the grey-plane helpers.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Geometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

class CArgb2DImage;
class IPaintObjectHost;
class QUBMacCMBitmap;

namespace glow_detail {

// A new transparent 32-bit RGBA bitmap (CEffectRecord::newRGBABitmap: rows of exactly 4 x width
// bytes, which the renderers rely on); null for a size below 1 or above the bridge's limits.
std::unique_ptr<QUBMacCMBitmap> makeScratchBitmap(long width, long height);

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

// Fills a 32-bit layer of the input's size from a photo's pixels: `outside` (red, green, blue,
// alpha) where a pixel lies outside the photo's shape (alpha below 13 while the object is
// visible), `inside` elsewhere. The input is a 32-bit scratch bitmap.
void photoShapeLayer(QUBMacCMBitmap& layer, const QUBMacCMBitmap& input, bool visible,
                     const std::array<std::uint8_t, 4>& outside,
                     const std::array<std::uint8_t, 4>& inside);

// Makes the input's alpha plane (objectAlpha) and a new mask plane of width x height in `mask`,
// contents unset; false, and no mask kept, when there is no alpha layer or a plane could not be
// made.
bool makeAlphaPlanes(CArgb2DImage& objectAlpha, std::unique_ptr<CArgb2DImage>& mask,
                     const QUBMacCMBitmap* layer, QUBMacCMBitmap& input, int width, int height);

// Packs a layer's red samples in place at the start of its own buffer (rows of exactly 4 x width
// bytes: the packed sample i is written at byte i, after its pixel at byte 4 i was read), 255
// where the stroke (rows of `stride` bytes) already has alpha. Before a sample is packed,
// keep(y, x, red) is handed the layer's red sample there. Returns the packed plane.
template <typename Keep>
std::uint8_t* packLayerRed(std::uint8_t* layer, const std::uint8_t* stroke, long stride, int width,
                           int height, Keep keep)
{
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* l = layer + std::size_t(y) * std::size_t(width) * 4;
        const std::uint8_t* o = stroke + std::size_t(y) * std::size_t(stride);
        std::uint8_t* r = layer + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            keep(y, x, l[4 * x]);
            r[x] = o[4 * x + 3] ? 255 : l[4 * x];
        }
    }
    return layer;
}

// Writes the glow colour into every pixel of the output (rows of `stride` bytes) and
// alphaOf(y, x, plane sample) into its alpha; the plane has rows of exactly width bytes.
template <typename AlphaOf>
void colourGlow(std::uint8_t* data, long stride, const std::uint8_t* plane, int width, int height,
                const GlowRGB& colour, AlphaOf alphaOf)
{
    for (int y = 0; y < height; ++y) {
        std::uint8_t* o = data + std::size_t(y) * std::size_t(stride);
        const std::uint8_t* r = plane + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x, o += 4) {
            o[0] = colour.red;
            o[1] = colour.green;
            o[2] = colour.blue;
            o[3] = alphaOf(y, x, r[x]);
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
