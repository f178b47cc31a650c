// Whole-buffer pixel conversions of 8-bit RGB/RGBA bitmaps (the Mac's vImage routines we use):
// premultiplication, red/blue swap, reflections and RGB <-> RGBA. Plain loops, no Qt.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// A bitmap in memory: height rows of bytesPerRow bytes; each row starts with width pixels and may
// end in padding, which no routine here reads or writes.
struct PixelBuffer {
    std::uint8_t* data = nullptr;
    std::size_t width = 0;
    std::size_t height = 0;
    std::size_t bytesPerRow = 0;
};

struct ConstPixelBuffer {
    const std::uint8_t* data = nullptr;
    std::size_t width = 0;
    std::size_t height = 0;
    std::size_t bytesPerRow = 0;

    ConstPixelBuffer() = default;
    ConstPixelBuffer(const std::uint8_t* d, std::size_t w, std::size_t h, std::size_t bpr)
        : data(d)
        , width(w)
        , height(h)
        , bytesPerRow(bpr)
    {
    }
    ConstPixelBuffer(const PixelBuffer& b)
        : data(b.data)
        , width(b.width)
        , height(b.height)
        , bytesPerRow(b.bytesPerRow)
    {
    }
};

// The one premultiplication rounding of the project: c' = (c * a + 127) / 255.
inline std::uint8_t premultiplyValue(unsigned c, unsigned a)
{
    return static_cast<std::uint8_t>((c * a + 127u) / 255u);
}

// Its inverse: c = a ? min(255, (c' * 255 + a / 2) / a) : 0.
inline std::uint8_t unpremultiplyValue(unsigned c, unsigned a)
{
    if (a == 0)
        return 0;
    const unsigned v = (c * 255u + a / 2u) / a;
    return static_cast<std::uint8_t>(v > 255u ? 255u : v);
}

// Every routine returns false and touches nothing when the buffer is unusable: null data with a
// non-zero size, bytesPerRow smaller than width x samples, or sizes that overflow. An empty
// buffer (width or height 0) is a successful no-op.

// In place, on RGBA8888 (alpha last): colour samples multiplied by alpha / divided by alpha.
// Whether every pixel of one row of `width` 4-byte pixels has 255 in its fourth byte.
bool rowIsOpaqueRGBA8888(const std::uint8_t* row, std::size_t width);

bool premultiplyRGBA8888(const PixelBuffer& buffer);
bool unpremultiplyRGBA8888(const PixelBuffer& buffer);

// In place: exchanges the first and third sample of every pixel (RGB <-> BGR, RGBA <-> BGRA).
// samplesPerPixel is 3 or 4.
bool swapRedBlue(const PixelBuffer& buffer, int samplesPerPixel);

// In place: mirrors every row left to right (vImageHorizontalReflect). The reflections also take
// grey buffers (1 sample a pixel).
bool reflectHorizontal(const PixelBuffer& buffer, int samplesPerPixel);
// In place: reverses the order of the rows (vImageVerticalReflect); only the pixel bytes of the
// rows move, padding stays where it is.
bool reflectVertical(const PixelBuffer& buffer, int samplesPerPixel);

// RGB888 -> RGBA8888 with the given alpha, and RGBA8888 -> RGB888 dropping alpha (no
// compositing). Source and destination have the same width and height; they must not overlap.
bool convertRGBToRGBA(const ConstPixelBuffer& source, const PixelBuffer& destination,
                      std::uint8_t alpha = 255);
bool convertRGBAToRGB(const ConstPixelBuffer& source, const PixelBuffer& destination);

} // namespace platform
