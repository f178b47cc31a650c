// Building and releasing the packed working copy. The caller's rows are copied in bands on the
// engine's threads; each band writes rows of its own.
#include "editor/engine/ImageBlob.h"

#include "editor/engine/EngineThreads.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace {

namespace detail = correctionengine::detail;

// Bytes of one packed row, or -1 when it does not fit an int.
long long packedRowBytes(int format, int width)
{
    const long long w = width;
    const long long bytes = format == 0 ? ((w * 24 + 31) / 32) * 4 : w * 6;
    return bytes > INT_MAX ? -1 : bytes;
}

// One row of 8-bit pixels, `Step` bytes apart (0: the caller's step, known only when running).
// The packed row is memory of the blob's own, so the compiler may keep samples in registers and
// vectorise the interleaved cases.
template <int Step>
void copyRow8(const unsigned char* __restrict red, const unsigned char* __restrict green,
              const unsigned char* __restrict blue, std::ptrdiff_t pixelStep,
              unsigned char* __restrict out, int width)
{
    const std::ptrdiff_t step = Step > 0 ? Step : pixelStep;
    for (int x = 0; x < width; ++x) {
        out[3 * x] = blue[x * step];
        out[3 * x + 1] = green[x * step];
        out[3 * x + 2] = red[x * step];
    }
}

void copyRows8(const ZovezarirIvoduImageTransfer& image, const ZOVEZARIRIVODUIMAGEBLOB& blob,
               int firstRow, int endRow)
{
    const std::ptrdiff_t rowStep = image.bytesPerRow;
    const std::ptrdiff_t pixelStep = image.bytesPerPixel;
    for (int y = firstRow; y < endRow; ++y) {
        const std::ptrdiff_t row = y * rowStep;
        const unsigned char* red = image.red + row;
        const unsigned char* green = image.green + row;
        const unsigned char* blue = image.blue + row;
        unsigned char* out = blob.data + std::size_t(y) * std::size_t(blob.bytesPerRow);
        if (pixelStep == 3)
            copyRow8<3>(red, green, blue, pixelStep, out, blob.width);
        else if (pixelStep == 4)
            copyRow8<4>(red, green, blue, pixelStep, out, blob.width);
        else
            copyRow8<0>(red, green, blue, pixelStep, out, blob.width);
    }
}

void copyRows16(const ZovezarirIvoduImageTransfer& image, const ZOVEZARIRIVODUIMAGEBLOB& blob,
                int firstRow, int endRow)
{
    // The row distance is made even and the pixel step taken in whole 16-bit samples. Samples are
    // moved with memcpy: the caller's buffer need not be aligned for 16-bit reads.
    const std::ptrdiff_t rowStep = image.bytesPerRow & ~1;
    const std::ptrdiff_t pixelStep = std::ptrdiff_t(image.bytesPerPixel / 2) * 2;
    const unsigned char* channels[3] = {image.blue, image.green, image.red};
    for (int y = firstRow; y < endRow; ++y) {
        unsigned char* out = blob.data + std::size_t(y) * std::size_t(blob.bytesPerRow);
        for (int x = 0; x < blob.width; ++x) {
            const std::ptrdiff_t at = y * rowStep + x * pixelStep;
            for (int c = 0; c < 3; ++c, out += 2)
                std::memcpy(out, channels[c] + at, 2);
        }
    }
}

} // namespace

ZOVEZARIRIVODUIMAGEBLOB* AllocImageBlob(ZovezarirIvoduImageTransfer* image)
{
    if (!image || image->width < 0 || image->height < 0)
        return nullptr;
    try {
        auto blob = std::make_unique<ZOVEZARIRIVODUIMAGEBLOB>();
        blob->format = image->format;
        blob->width = image->width;
        blob->height = image->height;
        if (image->format != 0 && image->format != 1)
            return blob.release();
        const long long rowBytes = packedRowBytes(image->format, image->width);
        if (rowBytes < 0)
            return nullptr;
        blob->bytesPerRow = int(rowBytes);
        auto pixels = std::make_unique_for_overwrite<unsigned char[]>(std::size_t(rowBytes)
                                                                      * std::size_t(image->height));
        blob->data = pixels.get();
        const bool eight = image->format == 0;
        const int bands = detail::bandsFor(image->height, std::size_t(image->width) * 3);
        detail::forBands(image->height, bands, [&](int, int firstRow, int endRow) {
            if (eight)
                copyRows8(*image, *blob, firstRow, endRow);
            else
                copyRows16(*image, *blob, firstRow, endRow);
        });
        pixels.release();
        return blob.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void FreeImageBlob(void* blob)
{
    if (!blob)
        return;
    std::unique_ptr<ZOVEZARIRIVODUIMAGEBLOB> record(static_cast<ZOVEZARIRIVODUIMAGEBLOB*>(blob));
    std::unique_ptr<unsigned char[]> pixels(record->data);
}
