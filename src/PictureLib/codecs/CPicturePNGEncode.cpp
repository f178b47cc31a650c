// PNG codec, writing: palette, RGB and RGBA files with background, physical size and simple
// transparency. libpng's errors jump back to the point set in writeAll, a frame of plain data.
#include "PictureLib/codecs/CPicturePNG.h"
#include "PictureLib/codecs/png_format.h"

#include "PictureLib/codecs/PictureCodecIO.h"
#include "PictureLib/io/CPicFile.h"
#include "PictureLib/support/FreeDeleter.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

namespace png = picturelib::png;

namespace {

// The palette is cut to the indices in use only for pictures this small (it visits every pixel).
constexpr std::uint64_t kMaxPixelsForPaletteScan = 65535;

void user_write_data(png_structp png_ptr, png_bytep data, png_size_t length)
{
    auto* file = static_cast<CPicFile*>(png_get_io_ptr(png_ptr));
    if (length > std::numeric_limits<std::uint32_t>::max()
        || file->Write(data, 1, static_cast<std::uint32_t>(length)) != length)
        png_error(png_ptr, "Write Error");
}

void user_flush_data(png_structp png_ptr)
{
    auto* file = static_cast<CPicFile*>(png_get_io_ptr(png_ptr));
    if (!file->Flush())
        png_error(png_ptr, "Flush Error");
}

struct WriteHandles {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~WriteHandles()
    {
        if (png)
            png_destroy_write_struct(&png, info ? &info : nullptr);
    }
};

// What the decoder takes from the file's header chunks, copied out before libpng's read
// transformations can change the structures (compositing rewrites the shared palette).
struct WritePlan {
    bool palette = false;
    bool alpha = false;
    int paletteCount = 0;
    png_color plte[png::kMaxPaletteEntries] = {};
    int trnsCount = 0;
    png_byte trns[png::kMaxPaletteEntries] = {};
    png_color_16 background = {};
};

void fillRgbaRow(CPicture& image, std::int32_t y, std::uint8_t* row)
{
    const std::uint8_t* pixels = image.GetBits(0) + std::size_t(y) * image.info.dwEffWidth;
    const unsigned alphaMax = image.info.nAlphaMax;
    const bool trueColour = image.head.biClrUsed == 0;
    for (std::int32_t x = image.head.biWidth - 1; x >= 0; --x) {
        std::uint8_t* out = row + 4 * std::size_t(x);
        if (trueColour) {
            out[0] = pixels[3 * x + 2];
            out[1] = pixels[3 * x + 1];
            out[2] = pixels[3 * x];
        } else {
            const tagRGBQUAD c = image.GetPixelColor(x, y);
            out[0] = c.rgbRed;
            out[1] = c.rgbGreen;
            out[2] = c.rgbBlue;
        }
        out[3] = static_cast<std::uint8_t>(image.AlphaGet(x, y) * alphaMax / 255);
    }
}

bool writeAll(CPicture& image, png_structp png, png_infop info, const WritePlan& plan,
              std::uint8_t* row)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    const auto width = static_cast<png_uint_32>(image.head.biWidth);
    const auto height = static_cast<png_uint_32>(image.head.biHeight);
    if (plan.alpha)
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    else if (plan.palette)
        png_set_IHDR(png, info, width, height, image.head.biBitCount, PNG_COLOR_TYPE_PALETTE,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    else
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);

    if (plan.palette) {
        png_set_PLTE(png, info, plan.plte, plan.paletteCount);
        // An RGBA file keeps the palette as a suggestion; transparency is in its alpha.
        if (plan.trnsCount > 0 && !plan.alpha)
            png_set_tRNS(png, info, plan.trns, plan.trnsCount, nullptr);
    }
    png_set_bKGD(png, info, &plan.background);
    png_set_pHYs(png, info,
                 static_cast<png_uint_32>(std::max<std::int32_t>(image.head.biXPelsPerMeter, 0)),
                 static_cast<png_uint_32>(std::max<std::int32_t>(image.head.biYPelsPerMeter, 0)),
                 PNG_RESOLUTION_METER);
    png_write_info(png, info);

    for (std::int32_t y = image.head.biHeight - 1; y >= 0; --y) {
        if (plan.alpha) {
            fillRgbaRow(image, y, row);
        } else {
            std::memcpy(row, image.GetBits(0) + std::size_t(y) * image.info.dwEffWidth,
                        image.info.dwEffWidth);
            if (!plan.palette)
                image.RGBtoBGR(row, static_cast<std::int32_t>(image.info.dwEffWidth));
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

// Palette, transparency and palette length of a palette image. The transparent colour always
// leaves as index 0: entries and pixels are swapped in the image (and its owner's index follows).
void preparePalette(CPicture& image, WritePlan& plan)
{
    tagPictureInfo& info = image.info;
    const std::uint32_t entries = image.head.biClrUsed;
    if (info.nBkgndIndex >= 0 && std::uint32_t(info.nBkgndIndex) < entries) {
        plan.trns[0] = 0;
        plan.trnsCount = 1;
        if (info.nBkgndIndex != 0) {
            image.SwapIndex(0, static_cast<std::uint8_t>(info.nBkgndIndex));
            info.nBkgndIndex = 0;
            if (info.pGhost)
                info.pGhost->info.nBkgndIndex = 0;
        }
    }
    std::uint32_t n = entries;
    const std::int32_t width = image.head.biWidth;
    const std::int32_t height = image.head.biHeight;
    if (entries > 2 && std::uint64_t(width) * std::uint64_t(height) <= kMaxPixelsForPaletteScan) {
        std::uint32_t highest = 0;
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t x = 0; x < width; ++x)
                highest = std::max<std::uint32_t>(highest, image.GetPixelIndex(x, y));
        n = highest + 1;
    }
    const tagRGBQUAD* palette = image.GetPalette();
    if (info.bAlphaPaletteEnabled) {
        for (std::uint32_t i = 0; i < n; ++i)
            plan.trns[i] = palette[i].rgbReserved;
        plan.trnsCount = static_cast<int>(n);
    }
    for (std::uint32_t i = 0; i < n; ++i)
        plan.plte[i] = {palette[i].rgbRed, palette[i].rgbGreen, palette[i].rgbBlue};
    plan.paletteCount = static_cast<int>(n);
}

// Pixels of a 24-bit image in its transparent colour get alpha 0 (colour bytes compared; the
// fourth byte of GetPixelColor carries alpha and would never match).
void clearTransparentColour(CPicture& image)
{
    const tagRGBQUAD key = image.GetTransColor();
    for (std::int32_t y = 0; y < image.head.biHeight; ++y) {
        const std::uint8_t* p = image.GetBits(0) + std::size_t(y) * image.info.dwEffWidth;
        for (std::int32_t x = 0; x < image.head.biWidth; ++x, p += 3) {
            if (p[0] == key.rgbBlue && p[1] == key.rgbGreen && p[2] == key.rgbRed)
                image.AlphaSet(x, y, 0);
        }
    }
}

} // namespace

bool CPicturePNG::Encode(CPicFile* hFile)
{
    if (EncodeSafeCheck(hFile))
        return false;
    WriteHandles h;
    h.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!h.png)
        return fail("Failed to create PNG structure");
    h.info = png_create_info_struct(h.png);
    if (!h.info)
        return fail("Failed to initialize PNG info structure");
    png_set_write_fn(h.png, hFile, user_write_data, user_flush_data);

    auto plan = std::make_unique<WritePlan>();
    plan->palette = head.biClrUsed != 0 && GetPalette() != nullptr;
    plan->background = {0, 255, 255, 255, 0};
    if (info.nBkgndIndex != -1)
        plan->background = {0, info.nBkgndColor.rgbRed, info.nBkgndColor.rgbGreen,
                            info.nBkgndColor.rgbBlue, 0};

    if (plan->palette)
        preparePalette(*this, *plan);

    // A 24-bit picture with a transparent colour leaves as RGBA, that colour fully transparent.
    // The channel made for it is this call's own (a ghost must not keep it).
    CHeapPtr<std::uint8_t> madeAlpha;
    if (head.biBitCount == 24 && info.nBkgndIndex >= 0) {
        if (!pAlphaMask) {
            const std::size_t pixels = std::size_t(head.biWidth) * std::size_t(head.biHeight);
            madeAlpha.reset(static_cast<std::uint8_t*>(std::malloc(pixels ? pixels : 1)));
            if (!madeAlpha)
                return fail("Error saving PNG file");
            std::memset(madeAlpha.get(), 255, pixels);
            pAlphaMask = madeAlpha.get();
        }
        clearTransparentColour(*this);
    }
    plan->alpha = pAlphaMask != nullptr;

    const std::size_t rowBytes
        = std::max<std::size_t>(4 * std::size_t(head.biWidth), info.dwEffWidth) + 10;
    std::unique_ptr<std::uint8_t[]> row(new (std::nothrow) std::uint8_t[rowBytes]());
    const bool ok = row && writeAll(*this, h.png, h.info, *plan, row.get());
    if (madeAlpha)
        pAlphaMask = nullptr;
    if (!ok)
        return fail("Error saving PNG file");
    return true;
}
