// Resampling of the image object to a new size (nearest pixel, bicubic B-spline, bilinear,
// box filter) and the fitted thumbnail on a canvas.
#include "PictureLib/picture/CPicture.h"

#include "PictureLib/picture/PictureOps.h"
#include "PictureLib/picture/PictureResampleKernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace picturelib::ops;

namespace {

// The depth of the resampled picture: the recorded depth, so that a 32-bit picture keeps 32
// (and its 32-bit copy), unless that would store pixels at another depth than the source's,
// which the pixel loops cannot read.
std::uint32_t resampleDepth(const CPicture& source)
{
    const std::uint32_t recorded = source.info.wImageBpp;
    const std::uint32_t kept = recorded <= 1 ? 1 : recorded <= 4 ? 4 : recorded <= 8 ? 8 : 24;
    return kept == source.head.biBitCount ? recorded : source.head.biBitCount;
}

// Source coordinate of a destination coordinate for nearest sampling: trunc(i * scale), kept
// inside the picture against float rounding at the far edge.
std::vector<std::int32_t> nearestCoordinates(std::int32_t count, float scale, std::int32_t size)
{
    std::vector<std::int32_t> result(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        result[std::size_t(i)] = std::clamp(truncToInt(float(i) * scale), 0, size - 1);
    return result;
}

void resampleAlpha(CPicture& src, CPicture& dst, float xScale, float yScale)
{
    const std::vector<std::int32_t> sx = nearestCoordinates(dst.head.biWidth, xScale,
                                                            src.head.biWidth);
    const std::vector<std::int32_t> sy = nearestCoordinates(dst.head.biHeight, yScale,
                                                            src.head.biHeight);
    const std::size_t dstWidth = std::size_t(dst.head.biWidth);
    const std::size_t srcWidth = std::size_t(src.head.biWidth);
    for (std::int32_t y = 0; y < dst.head.biHeight; ++y) {
        const std::uint8_t* source = src.pAlphaMask + std::size_t(sy[std::size_t(y)]) * srcWidth;
        std::uint8_t* target = dst.pAlphaMask + std::size_t(y) * dstWidth;
        for (std::size_t x = 0; x < dstWidth; ++x)
            target[x] = source[sx[x]];
    }
}

// The 32-bit copy receives the new pixels and alpha (opaque where the picture has no alpha
// channel, so the copy never holds undefined bytes).
void fillDib32(CPicture& image)
{
    auto* out = static_cast<std::uint8_t*>(image.pDib32) + sizeof(tagBITMAPINFOHEADER);
    const std::int32_t width = image.head.biWidth;
    for (std::int32_t y = 0; y < image.head.biHeight; ++y) {
        const std::uint8_t* pixel = row(image, y);
        const std::uint8_t* alpha = image.pAlphaMask ? image.pAlphaMask + std::size_t(y) * width
                                                     : nullptr;
        for (std::int32_t x = 0; x < width; ++x, pixel += 3, out += 4) {
            out[0] = pixel[0];
            out[1] = pixel[1];
            out[2] = pixel[2];
            out[3] = alpha ? alpha[x] : 255;
        }
    }
}

void resampleNearest(CPicture& src, CPicture& dst, float xScale, float yScale)
{
    const std::vector<std::int32_t> sx = nearestCoordinates(dst.head.biWidth, xScale,
                                                            src.head.biWidth);
    for (std::int32_t y = 0; y < dst.head.biHeight; ++y) {
        if (escaped(src))
            break;
        setProgress(src, y, dst.head.biHeight);
        const std::int32_t sy = std::clamp(truncToInt(float(y) * yScale), 0, src.head.biHeight - 1);
        if (dst.head.biBitCount == 24) {
            const std::uint8_t* source = row(src, sy);
            std::uint8_t* target = row(dst, y);
            for (std::int32_t x = 0; x < dst.head.biWidth; ++x)
                std::memcpy(target + std::size_t(x) * 3,
                            source + std::size_t(sx[std::size_t(x)]) * 3, 3);
        } else {
            for (std::int32_t x = 0; x < dst.head.biWidth; ++x)
                dst.SetPixelColor(x, y, src.GetPixelColor(sx[std::size_t(x)], sy));
        }
    }
}

// Colour of a pixel inside the picture: the bytes of a 24-bit picture, else the palette entry.
tagRGBQUAD colourAt(CPicture& image, bool direct, std::int32_t x, std::int32_t y)
{
    if (!direct)
        return image.GetPixelColor(x, y);
    const std::uint8_t* pixel = row(image, y) + std::size_t(x) * 3;
    return tagRGBQUAD{pixel[0], pixel[1], pixel[2], 0};
}

// Bilinear interpolation of the four neighbours; the last row and column repeat.
void resampleBilinear(CPicture& src, CPicture& dst, float xScale, float yScale)
{
    const std::int32_t width = src.head.biWidth;
    const std::int32_t height = src.head.biHeight;
    const bool direct = src.head.biBitCount == 24 && dst.head.biBitCount == 24;
    for (std::int32_t y = 0; y < dst.head.biHeight; ++y) {
        if (escaped(src))
            break;
        const float fy = float(y) * yScale;
        const std::int32_t iy = std::clamp(truncToInt(fy), 0, height - 1);
        const std::int32_t iy1 = std::min(height - 1, iy + 1);
        const float dy = fy - float(iy);
        for (std::int32_t x = 0; x < dst.head.biWidth; ++x) {
            const float fx = float(x) * xScale;
            const std::int32_t ix = std::clamp(truncToInt(fx), 0, width - 1);
            const std::int32_t ix1 = std::min(width - 1, ix + 1);
            const float dx = fx - float(ix);
            const tagRGBQUAD c1 = colourAt(src, direct, ix, iy);
            const tagRGBQUAD c2 = colourAt(src, direct, ix1, iy);
            const tagRGBQUAD c3 = colourAt(src, direct, ix, iy1);
            const tagRGBQUAD c4 = colourAt(src, direct, ix1, iy1);
            auto mix = [&](std::uint8_t a1, std::uint8_t a2, std::uint8_t a3, std::uint8_t a4) {
                const float v = (float(a1) * (1 - dy) + float(a3) * dy) * (1 - dx)
                    + (float(a2) * (1 - dy) + float(a4) * dy) * dx;
                return static_cast<std::uint8_t>(std::clamp(truncToInt(v), 0, 255));
            };
            const tagRGBQUAD c{mix(c1.rgbBlue, c2.rgbBlue, c3.rgbBlue, c4.rgbBlue),
                               mix(c1.rgbGreen, c2.rgbGreen, c3.rgbGreen, c4.rgbGreen),
                               mix(c1.rgbRed, c2.rgbRed, c3.rgbRed, c4.rgbRed), 0};
            storeColour(dst, direct, x, y, c);
        }
    }
}

} // namespace

float CPicture::b3spline(float x)
{
    auto positive = [](float t) { return t > 0.0f ? t : 0.0f; };
    const float a = positive(x + 2.0f);
    const float b = positive(x + 1.0f);
    const float c = positive(x);
    const float d = positive(x - 1.0f);
    const float a3 = a * a * a;
    const float b3 = b * b * b;
    const float c3 = c * c * c;
    const float d3 = d * d * d;
    return (a3 - 4.0f * b3 + 6.0f * c3 - 4.0f * d3) * 0.16666667f;
}

bool CPicture::Resample(std::int32_t newx, std::int32_t newy, std::int32_t mode,
                        CPicture* destination)
{
    if (newx <= 0 || newy <= 0 || !hasPixels(*this))
        return false;
    if (newx == head.biWidth && newy == head.biHeight) {
        if (destination && destination != this)
            destination->Copy(*this, true, true, true);
        return true;
    }
    const float xScale = float(head.biWidth) / float(newx);
    const float yScale = float(head.biHeight) / float(newy);

    CPicture temp;
    temp.CopyInfo(*this);
    temp.bKeepDib32 = bKeepDib32;
    if (!temp.Create(std::uint32_t(newx), std::uint32_t(newy), resampleDepth(*this), info.dwType))
        return false;
    temp.SetPalette(GetPalette(), 256);

    if (mode == 1)
        resampleNearest(*this, temp, xScale, yScale);
    else if (mode == 2)
        ResampleBicubic(*this, temp, xScale, yScale);
    else if (newx < head.biWidth && newy < head.biHeight && head.biBitCount == 24)
        ResampleBox24(*this, temp, xScale, yScale);
    else
        resampleBilinear(*this, temp, xScale, yScale);

    if (pAlphaMask) {
        if (!temp.AlphaCreate())
            return false;
        resampleAlpha(*this, temp, xScale, yScale);
    }
    if (temp.info.wImageBpp == 32 && temp.pDib32 && temp.head.biBitCount == 24)
        fillDib32(temp);
    deliver(*this, temp, destination);
    return true;
}

bool CPicture::Thumbnail(std::int32_t newx, std::int32_t newy, tagRGBQUAD canvascolor,
                         CPicture* destination)
{
    if (!hasPixels(*this) || newx < 1 || newy < 1)
        return false;
    const std::int32_t width = head.biWidth;
    const std::int32_t height = head.biHeight;
    if (width <= newx && height <= newy)
        return Expand(newx, newy, canvascolor, destination);

    const float scale = (float(newx) / float(newy)) * float(height) > float(width)
        ? float(newy) / float(height)
        : float(newx) / float(width);
    // A sliver of a picture still keeps one pixel in each direction.
    const std::int32_t fitWidth = std::max(1, truncToInt(scale * float(width)));
    const std::int32_t fitHeight = std::max(1, truncToInt(scale * float(height)));
    // Above 200 MiB of pixel data the B-spline filter is used, below it the box filter.
    const std::int32_t mode = head.biSizeImage / 1048576 > 200 ? 2 : 0;
    // Resampling into a separate image gives what resampling a full copy would (the canvas
    // drops the alpha channel, selection and 32-bit copy either way) without copying the
    // whole picture first.
    CPicture work;
    if (!Resample(fitWidth, fitHeight, mode, &work) || !work.Expand(newx, newy, canvascolor))
        return false;
    deliver(*this, work, destination);
    return true;
}
