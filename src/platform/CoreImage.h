// Stand-ins for the two image filters the effects use: luminance sharpening ("CISharpenLuminance")
// and affine resampling ("CIAffineTransform"). Deterministic, QImage only, any thread.
#pragma once

#include "platform/Geometry.h"

#include <QImage>

namespace platform {

namespace coreimage {

// The filter defaults the Mac code relies on when it leaves them alone.
constexpr double kDefaultSharpness = 0.4;
constexpr double kDefaultSharpenRadius = 1.69;

struct AffineTransformResult {
    // Premultiplied RGBA (Format_RGBA8888_Premultiplied) of extent's size; first row at the top.
    QImage image;
    // The integral output extent in the y-up plane of the source (source pixels cover
    // (0, 0, width, height), the first row being the top at y = height - 1 .. height).
    Rect extent;
    // The exact transformed bounding box, before rounding outward to whole pixels.
    Rect exactExtent;
};

} // namespace coreimage

// Unsharp mask on luminance only. Per pixel, luma Y = 0.2126 R + 0.7152 G + 0.0722 B of the
// (premultiplied) samples; B is Y blurred by a Gaussian whose standard deviation is radius
// (kernel cut at 3 x radius, edges repeat the border pixel); every colour sample becomes
// round(sample + sharpness x (Y - B)), clamped to 0..255 and, for premultiplied pixels, to 0..alpha
// so the result stays valid premultiplied. Alpha is unchanged. Sharpness 0 or radius <= 0 returns
// the pixels unchanged.
// Input: Format_RGBA8888_Premultiplied or Format_RGB888 keep their format; any other format is
// first converted to Format_RGBA8888_Premultiplied (which is then the output format). A null
// image gives a null image.
QImage sharpenLuminance(const QImage& source, double sharpness = coreimage::kDefaultSharpness,
                        double radius = coreimage::kDefaultSharpenRadius);

// Resamples the source through t, which maps the source's y-up pixel plane (see
// AffineTransformResult) to the output plane. The output covers the integral bounding box of the
// transformed source rectangle; each output pixel takes the bilinear sample (premultiplied) of
// the source at the inverse-mapped pixel centre, with everything outside the source transparent,
// so uncovered corners are transparent. Extent edges within 1e-6 of a whole number count as whole
// (so a quarter turn keeps the exact size). A null source, a singular transform, or an extent
// beyond 32768 pixels per side or 2^28 pixels in all gives a null image (extent and exactExtent
// are still filled in).
coreimage::AffineTransformResult affineTransform(const QImage& source, const AffineTransform& t);

} // namespace platform
