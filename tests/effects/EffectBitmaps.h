// Small bitmaps for the effect tests: made from a pixel function, read pixel by pixel, saved as
// picture files.
#pragma once

#include "PictureLib/QUBMacCMBitmap.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace jorv::test::effectfakes {

using Pixel = std::array<std::uint8_t, 4>;

// A bitmap of 1, 3 or 4 samples (rows without padding unless rowGap) whose memory pixel (x, row)
// takes the first samples of fn(x, row).
inline std::unique_ptr<QUBMacCMBitmap> makeBitmap(long w, long h, long samples,
                                                  const std::function<Pixel(long, long)>& fn,
                                                  long rowGap = 0)
{
    const long rowBytes = w * samples + rowGap;
    auto bitmap = QUBMacCMBitmap::initWithBitmapDataPlanes(
        nullptr, w, h, 8, samples, samples == 4,
        samples == 1 ? QUBMacCMBitmap::ColorSpace::CalibratedWhite
                     : QUBMacCMBitmap::ColorSpace::DeviceRGB,
        rowBytes, samples * 8);
    if (!bitmap)
        return nullptr;
    for (long y = 0; y < h; ++y)
        for (long x = 0; x < w; ++x) {
            const Pixel p = fn(x, y);
            for (long c = 0; c < samples; ++c)
                bitmap->bitmapData()[y * rowBytes + x * samples + c] = p[std::size_t(c)];
        }
    return bitmap;
}

inline std::unique_ptr<QUBMacCMBitmap> uniformBitmap(long w, long h, long samples, Pixel p)
{
    return makeBitmap(w, h, samples, [p](long, long) { return p; });
}

// The samples of memory pixel (x, row); missing samples read 0.
inline Pixel pixelAt(const QUBMacCMBitmap& bitmap, long x, long row)
{
    Pixel p{0, 0, 0, 0};
    const std::uint8_t* in = bitmap.bitmapData() + row * bitmap.bytesPerRow()
        + x * bitmap.samplesPerPixel();
    for (long c = 0; c < bitmap.samplesPerPixel(); ++c)
        p[std::size_t(c)] = in[c];
    return p;
}

// Saves as PNG; loading it back gives the same memory rows.
inline bool savePNG(const QUBMacCMBitmap& bitmap, const QString& path)
{
    return bitmap.saveImageToFile(path, QUBMacCMBitmap::kFormatPNG, 100);
}

} // namespace jorv::test::effectfakes
