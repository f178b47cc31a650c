// Luminance sharpening and affine resampling of QImages, as plain deterministic loops.
#include "platform/CoreImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform {

namespace {

// Sharpens images and resamples them through an affine map, in 8-bit RGB or premultiplied RGBA.
// Sharpening reduces the picture to one plane of float luminance, blurs that plane with a
// separable Gaussian and adds the scaled difference back to the colour samples. The transform
// first fixes the output rectangle in a y-up plane, then walks the output pixels and maps each
// centre back into the source for a bilinear sample. Both leave the source untouched and keep no
// state between calls.
constexpr double kMaxSide = 32768.0;
// Two sides that each pass kMaxSide can still multiply to 2^30 pixels; this cap holds the output
// to 1 GiB at 4 bytes a pixel.
constexpr double kMaxPixels = 268435456.0; // 2^28

// Gaussian weights for offsets -k..k, summing to 1.
std::vector<float> gaussianKernel(double sigma)
{
    // Sigma 1.69 gives 3 x 1.69 = 5.07, so k = 6 and 13 weights.
    const int k = std::max(1, static_cast<int>(std::ceil(3.0 * sigma)));
    std::vector<float> weights(2 * k + 1);
    double sum = 0.0;
    for (int i = -k; i <= k; ++i) {
        const double w = std::exp(-(i * i) / (2.0 * sigma * sigma));
        weights[i + k] = static_cast<float>(w);
        sum += w;
    }
    // Dividing by the sum keeps flat areas at their own level, so sharpening finds no difference
    // there to amplify.
    for (float& w : weights)
        w = static_cast<float>(w / sum);
    return weights;
}

// Separable blur of a width x height plane; samples beyond an edge repeat the edge.
std::vector<float> blurPlane(const std::vector<float>& plane, int width, int height, double sigma)
{
    const std::vector<float> kernel = gaussianKernel(sigma);
    const int k = static_cast<int>(kernel.size() / 2);
    // Rows first, then columns: with k = 6 that takes 26 products per pixel instead of the 169 of
    // a square kernel.
    std::vector<float> across(plane.size());
    for (int y = 0; y < height; ++y) {
        const float* in = plane.data() + static_cast<std::size_t>(y) * width;
        float* out = across.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            float sum = 0.0f;
            // Where the whole window lies inside the row no index needs clamping. With k = 6 and
            // width 20 that holds for x = 6 to 13.
            if (x >= k && x + k < width) {
                const float* window = in + x - k;
                for (int i = 0; i <= 2 * k; ++i)
                    sum += kernel[i] * window[i];
            } else {
                for (int i = -k; i <= k; ++i)
                    sum += kernel[i + k] * in[std::clamp(x + i, 0, width - 1)];
            }
            out[x] = sum;
        }
    }
    std::vector<float> result(plane.size());
    for (int y = 0; y < height; ++y) {
        float* out = result.data() + static_cast<std::size_t>(y) * width;
        // Adds whole weighted rows into the output, which relies on result starting at zero, and
        // reads memory in row order.
        for (int i = -k; i <= k; ++i) {
            const float w = kernel[i + k];
            const float* in = across.data()
                + static_cast<std::size_t>(std::clamp(y + i, 0, height - 1)) * width;
            for (int x = 0; x < width; ++x)
                out[x] += w * in[x];
        }
    }
    return result;
}

// Whole numbers that floating-point noise pushed off by a hair are taken as whole.
double snap(double v)
{
    // A rotated edge at 100.0000000001 would otherwise round outward to 101 and add an empty
    // column.
    const double r = std::round(v);
    return std::fabs(v - r) < 1e-6 ? r : v;
}

} // namespace

QImage sharpenLuminance(const QImage& source, double sharpness, double radius)
{
    if (source.isNull())
        return {};
    const bool rgb = source.format() == QImage::Format_RGB888;
    // Both formats store red, green and blue as the first three bytes of a pixel, which the loops
    // below rely on. copy() detaches the result from the caller's pixels.
    QImage result = rgb || source.format() == QImage::Format_RGBA8888_Premultiplied
        ? source.copy()
        : source.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    // Also catches NaN in either parameter. The radius becomes the Gaussian's sigma, which is a
    // divisor and so must be above zero.
    if (result.isNull() || !(sharpness != 0.0) || !std::isfinite(sharpness) || !(radius > 0.0)
        || !std::isfinite(radius))
        return result;

    const int width = result.width(), height = result.height();
    const int samples = rgb ? 3 : 4;
    // The plane is filled and blurred before any pixel is written, so no pixel is computed from
    // neighbours already sharpened.
    std::vector<float> luma(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const uchar* p = result.constScanLine(y);
        float* out = luma.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x, p += samples)
            out[x] = 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
    }
    const std::vector<float> blurred = blurPlane(luma, width, height, radius);

    const float amount = static_cast<float>(sharpness);
    for (int y = 0; y < height; ++y) {
        uchar* p = result.scanLine(y);
        const std::size_t row = static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x, p += samples) {
            // One delta serves all three colours. With amount 0.4, luma 200 and blurred 180 it is
            // 8, so a sample of 210 becomes 218; under alpha 215 it would stop at 215.
            const float delta = amount * (luma[row + x] - blurred[row + x]);
            const long top = rgb ? 255 : p[3];
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<uchar>(std::clamp(std::lround(p[c] + delta), 0L, top));
        }
    }
    return result;
}

coreimage::AffineTransformResult affineTransform(const QImage& source, const AffineTransform& t)
{
    coreimage::AffineTransformResult result;
    if (source.isNull())
        return result;
    const int sw = source.width(), sh = source.height();
    // Filled in before the early returns, so the caller gets the extents even without an image.
    result.exactExtent = t.apply(Rect(0, 0, sw, sh));
    const Rect& e = result.exactExtent;
    const Rect snapped(snap(e.minX()), snap(e.minY()), snap(e.maxX()) - snap(e.minX()),
                       snap(e.maxY()) - snap(e.minY()));
    result.extent = snapped.integral();
    const double ow = result.extent.width(), oh = result.extent.height();
    // The negated comparisons also reject NaN. These tests must precede the casts to int and the
    // call to inverted().
    if (!t.isInvertible() || !(ow >= 1.0) || !(oh >= 1.0) || ow > kMaxSide || oh > kMaxSide
        || ow * oh > kMaxPixels)
        return result;

    const QImage src = source.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    QImage out(static_cast<int>(ow), static_cast<int>(oh), QImage::Format_RGBA8888_Premultiplied);
    if (out.isNull() || src.isNull())
        return result;
    // A new QImage has undefined contents, and the loop skips pixels that miss the source.
    out.fill(Qt::transparent);

    const AffineTransform inverse = t.inverted();
    static constexpr uchar kTransparent[4] = {0, 0, 0, 0};
    auto texel = [&](int x, int y) -> const uchar* {
        if (x < 0 || y < 0 || x >= sw || y >= sh)
            return kTransparent;
        return src.constScanLine(y) + 4 * x;
    };
    for (int row = 0; row < out.height(); ++row) {
        uchar* p = out.scanLine(row);
        for (int col = 0; col < out.width(); ++col, p += 4) {
            // Row 0 is the top in memory but has the highest y: with maxY 100 its centre lies at
            // 99.5.
            const Point s = inverse.apply(
                Point{result.extent.minX() + col + 0.5, result.extent.maxY() - row - 0.5});
            // Continuous texel coordinates: column from the left, memory row from the top.
            const double u = snap(s.x - 0.5);
            const double v = snap(sh - s.y - 0.5);
            // Between -1 and 0 a sample still overlaps the first column or row, so u = -0.5 mixes
            // it half with transparency. Beyond these limits no texel contributes.
            if (!(u > -1.0 && v > -1.0 && u < sw && v < sh))
                continue;
            const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
            const double fx = u - x0, fy = v - y0;
            // The four weights sum to 1. At u = 2.25, v = 5 they are 0.75 for column 2 and 0.25
            // for column 3, both in row 5; whole coordinates copy one texel exactly.
            const double w00 = (1.0 - fx) * (1.0 - fy), w10 = fx * (1.0 - fy);
            const double w01 = (1.0 - fx) * fy, w11 = fx * fy;
            const uchar* t00 = texel(x0, y0);
            const uchar* t10 = texel(x0 + 1, y0);
            const uchar* t01 = texel(x0, y0 + 1);
            const uchar* t11 = texel(x0 + 1, y0 + 1);
            for (int c = 0; c < 4; ++c) {
                const double value = t00[c] * w00 + t10[c] * w10 + t01[c] * w01 + t11[c] * w11;
                p[c] = static_cast<uchar>(std::clamp(std::lround(value), 0L, 255L));
            }
        }
    }
    result.image = out;
    return result;
}

} // namespace platform
