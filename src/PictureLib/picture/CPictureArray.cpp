// Building an image from caller arrays and handing its rows out: CreateFromArray,
// CreateFromMatrix, Bitfield2RGB and GetImageRep.
#include "PictureLib/picture/CPicture.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Shifts right by a signed amount (left when negative), so odd masks never shift by a
// negative count.
std::uint32_t shiftRight(std::uint32_t value, int amount)
{
    if (amount >= 32 || amount <= -32)
        return 0;
    return amount >= 0 ? value >> amount : value << -amount;
}

} // namespace

bool CPicture::CreateFromArray(std::uint8_t* array, std::uint32_t width, std::uint32_t height,
                               std::uint32_t bpp, std::uint32_t bytesPerLine, bool flip)
{
    if (!array)
        return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return false;
    if (!Create(width, height, bpp, 0))
        return false;
    if (bpp < 24)
        SetGrayPalette();
    if (bpp == 32)
        AlphaCreate();

    // Never read past the caller's row, whatever width it claims.
    const std::uint32_t pixelsPerRow = std::min<std::uint32_t>(width, bytesPerLine / 4);
    const std::uint32_t rowBytes = std::min<std::uint32_t>(info.dwEffWidth, bytesPerLine);
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* source = array + std::size_t(y) * bytesPerLine;
        const std::uint32_t row = flip ? height - 1 - y : y;
        std::uint8_t* destination = info.pImage + std::size_t(row) * info.dwEffWidth;
        if (bpp == 32) {
            // The row of the alpha mask, when it could be made (x < width, row < height).
            std::uint8_t* alpha = pAlphaMask ? pAlphaMask + std::size_t(row) * width : nullptr;
            for (std::uint32_t x = 0; x < pixelsPerRow; ++x) {
                std::uint8_t* out = destination + 3 * std::size_t(x);
                const std::uint8_t* in = source + 4 * std::size_t(x);
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
                if (alpha)
                    alpha[x] = in[3];
            }
        } else {
            std::memcpy(destination, source, rowBytes);
        }
    }
    return true;
}

bool CPicture::CreateFromMatrix(std::uint8_t** rows, std::uint32_t width, std::uint32_t height,
                                std::uint32_t bpp, std::uint32_t bytesPerLine, bool flip)
{
    if (!rows || bpp != 1)
        return false;
    if (!Create(width, height, 1, 0))
        return false;
    SetGrayPalette();
    const std::uint32_t rowBytes = std::min<std::uint32_t>(info.dwEffWidth, bytesPerLine);
    for (std::uint32_t y = 0; y < height; ++y) {
        if (!rows[y])
            continue;
        const std::uint32_t row = flip ? height - 1 - y : y;
        std::memcpy(info.pImage + std::size_t(row) * info.dwEffWidth, rows[y], rowBytes);
    }
    return true;
}

void CPicture::Bitfield2RGB(std::uint8_t* src, std::uint16_t redmask, std::uint16_t greenmask,
                            std::uint16_t bluemask, std::uint8_t bpp)
{
    if (!src || !pDibBlock || head.biBitCount != 24 || head.biWidth <= 0 || head.biHeight <= 0)
        return;
    const std::int64_t width = head.biWidth;
    const std::int64_t height = head.biHeight;
    std::uint8_t* pixels = info.pImage;

    if (bpp == 16) {
        const int r = std::popcount(redmask);
        const int g = std::popcount(greenmask);
        const int b = std::popcount(bluemask);
        const std::int64_t sourceRow = ((width + 1) / 2) * 4;
        // The source may be this image's own rows: both loops run backwards so that every
        // source word is read before its bytes are overwritten.
        for (std::int64_t y = height - 1; y >= 0; --y) {
            const std::uint8_t* line = src + y * sourceRow;
            std::uint8_t* out = pixels + y * info.dwEffWidth;
            for (std::int64_t x = width - 1; x >= 0; --x) {
                const std::uint32_t w = line[2 * x] | (std::uint32_t(line[2 * x + 1]) << 8);
                out[3 * x] = static_cast<std::uint8_t>(shiftRight(w & bluemask, r - 8));
                out[3 * x + 1] = static_cast<std::uint8_t>(shiftRight(w & greenmask, r + g - 8));
                out[3 * x + 2] = static_cast<std::uint8_t>(shiftRight(w & redmask, r + g + b - 8));
            }
        }
    } else if (bpp == 32) {
        if (pDib32)
            std::memcpy(static_cast<std::uint8_t*>(pDib32) + sizeof(tagBITMAPINFOHEADER), src,
                        std::size_t(width * height * 4));
        for (std::int64_t y = height - 1; y >= 0; --y) {
            const std::uint8_t* line = src + y * width * 4;
            std::uint8_t* out = pixels + y * info.dwEffWidth;
            for (std::int64_t x = width - 1; x >= 0; --x) {
                out[3 * x] = line[4 * x];
                out[3 * x + 1] = line[4 * x + 1];
                out[3 * x + 2] = line[4 * x + 2];
                AlphaSet(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                         line[4 * x + 3]);
            }
        }
    }
}

std::unique_ptr<PictureImageRep> CPicture::GetImageRep() const
{
    if (!pDibBlock || !info.pImage || head.biBitCount != 24 || head.biHeight <= 0)
        return nullptr;

    // The recorded size is the pixel size after Create; a reduced thumbnail read records a
    // larger one, which must not make the copy read past the rows.
    const std::uint32_t wide = std::min<std::uint32_t>(info.dwImageWidth, head.biWidth);
    const std::uint32_t high = std::min<std::uint32_t>(info.dwImageHeight, head.biHeight);
    auto rep = std::make_unique<PictureImageRep>();
    rep->pixelsWide = static_cast<std::int32_t>(wide);
    rep->pixelsHigh = static_cast<std::int32_t>(high);
    rep->bitsPerSample = 8;
    rep->samplesPerPixel = 3;
    rep->bytesPerRow = static_cast<std::int32_t>(info.dwEffWidth);
    rep->bitmapData.assign(info.pImage, info.pImage + std::size_t(high) * info.dwEffWidth);
    rep->bitsPerPixel = head.biBitCount;
    // The toolkit wants red first; the swap happens in the copy, never in this image.
    for (std::uint32_t y = 0; y < high; ++y)
        RGBtoBGR(rep->bitmapData.data() + std::size_t(y) * info.dwEffWidth, head.biWidth * 3);
    return rep;
}
