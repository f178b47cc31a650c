// Whole-buffer pixel conversions of 8-bit RGB/RGBA bitmaps: validated plain loops over rows.
#include "platform/Pixel.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace platform {

namespace {

// Checks that height rows of width pixels of that many samples fit the described memory without
// size overflow.
template <typename Buffer>
bool fitsMemory(const Buffer& b, int samplesPerPixel)
{
    if (b.width == 0 || b.height == 0)
        return true;
    if (b.data == nullptr)
        return false;
    constexpr std::size_t maxSize = std::numeric_limits<std::size_t>::max();
    if (b.width > maxSize / static_cast<std::size_t>(samplesPerPixel))
        return false;
    if (b.bytesPerRow < b.width * static_cast<std::size_t>(samplesPerPixel))
        return false;
    return b.bytesPerRow <= maxSize / b.height;
}

// The colour conversions work on RGB and RGBA pixels only.
template <typename Buffer>
bool isUsable(const Buffer& b, int samplesPerPixel)
{
    return (samplesPerPixel == 3 || samplesPerPixel == 4) && fitsMemory(b, samplesPerPixel);
}

// Moving whole pixels works for grey ones too.
bool isMovable(const PixelBuffer& b, int samplesPerPixel)
{
    return (samplesPerPixel == 1 || samplesPerPixel == 3 || samplesPerPixel == 4)
        && fitsMemory(b, samplesPerPixel);
}

bool isEmpty(const ConstPixelBuffer& b)
{
    return b.width == 0 || b.height == 0;
}

// Calls the function with each row of a buffer that passed its operation's check.
template <typename RowFunction>
bool forEachRow(const PixelBuffer& b, bool usable, RowFunction&& function)
{
    if (!usable)
        return false;
    if (isEmpty(b))
        return true;
    for (std::size_t y = 0; y < b.height; ++y)
        function(b.data + y * b.bytesPerRow);
    return true;
}

bool sameSize(const ConstPixelBuffer& a, const PixelBuffer& b)
{
    return a.width == b.width && a.height == b.height;
}

} // namespace

bool premultiplyRGBA8888(const PixelBuffer& b)
{
    return forEachRow(b, isUsable(b, 4), [&](std::uint8_t* p) {
        for (std::size_t x = 0; x < b.width; ++x, p += 4) {
            const unsigned a = p[3];
            p[0] = premultiplyValue(p[0], a);
            p[1] = premultiplyValue(p[1], a);
            p[2] = premultiplyValue(p[2], a);
        }
    });
}

bool rowIsOpaqueRGBA8888(const std::uint8_t* row, std::size_t width)
{
    // Whole pixels at a time: the AND of all of them keeps 255 in the fourth byte only when
    // every pixel has it, and the loop is one the compiler runs on wide registers.
    std::uint32_t all = 0xFFFFFFFFu;
    for (std::size_t x = 0; x < width; ++x) {
        std::uint32_t pixel;
        std::memcpy(&pixel, row + x * 4, 4);
        all &= pixel;
    }
    std::uint8_t bytes[4];
    std::memcpy(bytes, &all, 4);
    return bytes[3] == 255;
}

bool unpremultiplyRGBA8888(const PixelBuffer& b)
{
    return forEachRow(b, isUsable(b, 4), [&](std::uint8_t* p) {
        for (std::size_t x = 0; x < b.width; ++x, p += 4) {
            const unsigned a = p[3];
            // An opaque pixel is its own straight form; photos are all of them.
            if (a == 255)
                continue;
            p[0] = unpremultiplyValue(p[0], a);
            p[1] = unpremultiplyValue(p[1], a);
            p[2] = unpremultiplyValue(p[2], a);
        }
    });
}

bool swapRedBlue(const PixelBuffer& b, int samplesPerPixel)
{
    const std::size_t step = static_cast<std::size_t>(samplesPerPixel);
    return forEachRow(b, isUsable(b, samplesPerPixel), [&](std::uint8_t* p) {
        for (std::size_t x = 0; x < b.width; ++x, p += step)
            std::swap(p[0], p[2]);
    });
}

bool reflectHorizontal(const PixelBuffer& b, int samplesPerPixel)
{
    const std::size_t step = static_cast<std::size_t>(samplesPerPixel);
    return forEachRow(b, isMovable(b, samplesPerPixel), [&](std::uint8_t* row) {
        std::uint8_t* left = row;
        std::uint8_t* right = row + (b.width - 1) * step;
        for (; left < right; left += step, right -= step)
            std::swap_ranges(left, left + step, right);
    });
}

bool reflectVertical(const PixelBuffer& b, int samplesPerPixel)
{
    if (!isMovable(b, samplesPerPixel))
        return false;
    if (isEmpty(b))
        return true;
    const std::size_t rowBytes = b.width * static_cast<std::size_t>(samplesPerPixel);
    for (std::size_t top = 0, bottom = b.height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = b.data + top * b.bytesPerRow;
        std::swap_ranges(a, a + rowBytes, b.data + bottom * b.bytesPerRow);
    }
    return true;
}

bool convertRGBToRGBA(const ConstPixelBuffer& s, const PixelBuffer& d, std::uint8_t alpha)
{
    if (!sameSize(s, d) || !isUsable(s, 3) || !isUsable(d, 4))
        return false;
    if (isEmpty(s))
        return true;
    for (std::size_t y = 0; y < s.height; ++y) {
        const std::uint8_t* in = s.data + y * s.bytesPerRow;
        std::uint8_t* out = d.data + y * d.bytesPerRow;
        for (std::size_t x = 0; x < s.width; ++x, in += 3, out += 4) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = alpha;
        }
    }
    return true;
}

bool convertRGBAToRGB(const ConstPixelBuffer& s, const PixelBuffer& d)
{
    if (!sameSize(s, d) || !isUsable(s, 4) || !isUsable(d, 3))
        return false;
    if (isEmpty(s))
        return true;
    for (std::size_t y = 0; y < s.height; ++y) {
        const std::uint8_t* in = s.data + y * s.bytesPerRow;
        std::uint8_t* out = d.data + y * d.bytesPerRow;
        for (std::size_t x = 0; x < s.width; ++x, in += 4, out += 3) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
    }
    return true;
}

} // namespace platform
