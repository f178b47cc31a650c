// PNG codec, reading: libpng I/O and error callbacks over CPicFile and the decode loops.
//
// libpng reports errors by jumping back (longjmp) to the point set before the library call.
// Each function that sets a jump point holds only plain data; the libpng structures and the row
// buffers are owned by the frames above it and released there on every path.
#include "PictureLib/codecs/CPicturePNG.h"
#include "PictureLib/codecs/PictureResolution.h"
#include "PictureLib/codecs/png_format.h"

#include "PictureLib/io/CPicFile.h"
#include "PictureLib/picture/CImageIterator.h"
#include "PictureLib/support/PictureError.h"
#include "PictureLib/support/PictureLibLimits.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

namespace png = picturelib::png;

namespace {

// Largest unknown chunk libpng may keep in memory: its own documented default.
constexpr png_alloc_size_t kMaxChunkBytes = 8000000;

void user_read_data(png_structp png_ptr, png_bytep data, png_size_t length)
{
    auto* file = static_cast<CPicFile*>(png_get_io_ptr(png_ptr));
    if (length > std::numeric_limits<std::uint32_t>::max()
        || file->Read(data, 1, static_cast<std::uint32_t>(length)) != length)
        png_error(png_ptr, "Read Error");
}

void user_error_fn(png_structp png_ptr, png_const_charp message)
{
    if (auto* text = static_cast<char*>(png_get_error_ptr(png_ptr)))
        picturelib::formatError(text, "%s", message);
    png_longjmp(png_ptr, 1);
}

// The read and info structures over a stream, with our I/O and error functions; destroyed with
// the object.
struct ReadHandles {
    png_structp png = nullptr;
    png_infop info = nullptr;

    bool open(CPicFile* stream, char* errorText)
    {
        if (!stream)
            return picturelib::formatError(errorText, "null file handler");
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (!png)
            return picturelib::formatError(errorText, "Failed to create PNG structure");
        info = png_create_info_struct(png);
        if (!info)
            return picturelib::formatError(errorText, "Failed to initialize PNG info structure");
        png_set_read_fn(png, stream, user_read_data);
        png_set_error_fn(png, errorText, user_error_fn, nullptr);
        png_set_user_limits(png, static_cast<png_uint_32>(picturelib::kMaxPictureSide),
                            static_cast<png_uint_32>(picturelib::kMaxPictureSide));
        // libpng reads a text, profile or palette-suggestion chunk whole into memory at the
        // length the file gives, without a cap: a 200-byte file announcing a 1 GiB text chunk
        // made it allocate and clear that much. The codec uses none of them, so they are skipped
        // unread (a length beyond the data then fails as a short read).
        static constexpr png_byte kUnusedChunks[]
            = "tEXt\0zTXt\0iTXt\0iCCP\0sPLT\0eXIf\0pCAL\0sCAL";
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kUnusedChunks,
                                    int(sizeof(kUnusedChunks) / 5));
        png_set_chunk_malloc_max(png, kMaxChunkBytes);
        if (picturelib::fuzzingMode()) {
            // Mutated files nearly never keep valid checksums; without this the fuzzer stops at
            // them.
            png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
            png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
        }
        return true;
    }
    ~ReadHandles()
    {
        if (png)
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

struct PngFacts {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    int interlace = 0;
    int channels = 0;
    int paletteCount = 0;
    png_color palette[png::kMaxPaletteEntries] = {};
    int trnsCount = 0;
    png_byte trns[png::kMaxPaletteEntries] = {};
    bool hasPhys = false;
    png_uint_32 resX = 0;
    png_uint_32 resY = 0;
    int unit = 0;
    bool hasBkgd = false;
    png_color_16 bkgd = {};
    // After the transformations:
    int passes = 1;
    std::size_t rowBytes = 0;
    int outBitDepth = 0;
    int outChannels = 0;
};

void requestTransformations(png_structp png, PngFacts& f)
{
    // Files with an alpha channel keep it (grey+alpha ones as grey with an alpha channel); the
    // others are composited on the background, which only matters where a tRNS chunk names a
    // transparent colour.
    if (!(f.colorType & PNG_COLOR_MASK_ALPHA)) {
        if (f.hasBkgd) {
            png_set_background(png, &f.bkgd, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
        } else {
            png_color_16 grey = {0, 192, 192, 192, 0};
            png_set_background(png, &grey, PNG_BACKGROUND_GAMMA_SCREEN, 0, 1.0);
        }
    }
    if (f.bitDepth == 16)
        png_set_strip_16(png);
    if (f.colorType == PNG_COLOR_TYPE_RGB_ALPHA)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    if (f.colorType & PNG_COLOR_MASK_COLOR)
        png_set_bgr(png);
}

// Header chunks and, with `transform`, the transformations and the row size they give.
bool readInfo(CPicturePNG& image, png_structp png, png_infop info, PngFacts& f, bool transform)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    png_get_IHDR(png, info, &f.width, &f.height, &f.bitDepth, &f.colorType, &f.interlace, nullptr,
                 nullptr);
    f.channels = png_get_channels(png, info);

    png_colorp palette = nullptr;
    if (png_get_PLTE(png, info, &palette, &f.paletteCount) && palette) {
        if (f.paletteCount > png::kMaxPaletteEntries)
            image.ima_png_error(png, "PNG palette has more than 256 entries");
        std::memcpy(f.palette, palette, sizeof(png_color) * std::size_t(f.paletteCount));
    } else {
        f.paletteCount = 0;
    }
    png_bytep trns = nullptr;
    int trnsCount = 0;
    // Only palette files carry an alpha array; a grey or RGB tRNS names one colour instead.
    if (png_get_tRNS(png, info, &trns, &trnsCount, nullptr) && trns && trnsCount > 0) {
        f.trnsCount = std::min(trnsCount, png::kMaxPaletteEntries);
        std::memcpy(f.trns, trns, std::size_t(f.trnsCount));
    }
    f.hasPhys = png_get_pHYs(png, info, &f.resX, &f.resY, &f.unit) != 0;
    png_color_16p bkgd = nullptr;
    if (png_get_bKGD(png, info, &bkgd) && bkgd) {
        f.hasBkgd = true;
        f.bkgd = *bkgd;
    }
    if (!transform)
        return true;

    requestTransformations(png, f);
    f.passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    f.rowBytes = png_get_rowbytes(png, info);
    f.outBitDepth = png_get_bit_depth(png, info);
    f.outChannels = png_get_channels(png, info);
    return true;
}

std::int32_t dpiFromPixelsPerMetre(png_uint_32 value)
{
    return static_cast<std::int32_t>(std::floor(value * 254.0 / 10000.0 + 0.5));
}

// A file without the chunk keeps the picture's own resolution, as a picture without one does in
// every format. Unit 0 is taken for dots per inch only where it can be one
// (unitlessDensityIsDpi), else it reads as a file without the chunk. Other units change nothing.
void applyResolution(CPicture& image, const PngFacts& f)
{
    if (!f.hasPhys)
        return;
    if (f.unit == PNG_RESOLUTION_METER) {
        image.SetXDPI(dpiFromPixelsPerMetre(f.resX));
        image.SetYDPI(dpiFromPixelsPerMetre(f.resY));
    } else if (f.unit == PNG_RESOLUTION_UNKNOWN
               && picturelib::unitlessDensityIsDpi(double(f.resX), double(f.resY))) {
        image.SetXDPI(static_cast<std::int32_t>(std::min<png_uint_32>(f.resX, 0x7FFFFFFF)));
        image.SetYDPI(static_cast<std::int32_t>(std::min<png_uint_32>(f.resY, 0x7FFFFFFF)));
    }
}

void applyPalette(CPicture& image, const PngFacts& f)
{
    if (f.paletteCount > 0) {
        rgb_color colours[png::kMaxPaletteEntries];
        for (int i = 0; i < f.paletteCount; ++i)
            colours[i] = {f.palette[i].red, f.palette[i].green, f.palette[i].blue};
        image.SetPalette(colours, static_cast<std::uint32_t>(f.paletteCount));
    } else if (f.bitDepth == 2) {
        for (std::uint8_t i = 0; i < 4; ++i)
            image.SetPaletteColor(i, i * 85, i * 85, i * 85, 0);
    } else {
        image.SetGrayPalette();
    }

    const std::uint32_t entries = image.head.biClrUsed;
    if (f.trnsCount == 0 || entries == 0)
        return;
    tagRGBQUAD* palette = image.GetPalette();
    const std::uint32_t n = std::min<std::uint32_t>(std::uint32_t(f.trnsCount), entries);
    for (std::uint32_t i = 0; i < n; ++i) {
        tagRGBQUAD c = palette[i];
        c.rgbReserved = f.trns[i];
        image.SetPaletteColor(static_cast<std::uint8_t>(i), c);
    }
    if (f.trnsCount == 1 && palette[0].rgbReserved == 0) {
        image.info.nBkgndIndex = 0;
        return;
    }
    image.info.bAlphaPaletteEnabled = true;
    for (std::uint32_t i = n; i < entries; ++i) {
        tagRGBQUAD c = palette[i];
        c.rgbReserved = 255;
        image.SetPaletteColor(static_cast<std::uint8_t>(i), c);
    }
}

// Rows with alpha hold `samples` bytes a pixel: blue, green, red and alpha (RGBA files, into a
// 24-bit image) or grey and alpha (grey+alpha files, into an 8-bit grey image).
// Interlaced rows: libpng adds each pass's pixels to the row it is given, so the row is rebuilt
// from what the earlier passes stored.
void rebuildAlphaRow(CPicture& image, std::int32_t ay, std::uint8_t* row, int samples)
{
    const std::uint8_t* pixels = image.GetBits(0) + std::size_t(ay) * image.info.dwEffWidth;
    const int colour = samples - 1;
    for (std::int32_t x = 0; x < image.head.biWidth; ++x) {
        std::memcpy(row + samples * x, pixels + colour * x, std::size_t(colour));
        row[samples * x + colour] = image.AlphaGet(x, ay);
    }
}

void storeAlphaRow(CPicture& image, std::int32_t ay, const std::uint8_t* row, int samples)
{
    std::uint8_t* pixels = image.GetBits(0) + std::size_t(ay) * image.info.dwEffWidth;
    auto* dib32 = static_cast<std::uint8_t*>(image.pDib32);
    const std::size_t width = std::size_t(image.head.biWidth);
    const std::size_t colour = std::size_t(samples) - 1;
    for (std::size_t x = 0; x < width; ++x) {
        image.AlphaSet(static_cast<std::int32_t>(x), ay, row[samples * x + colour]);
        std::memcpy(pixels + colour * x, row + samples * x, colour);
    }
    if (dib32 && samples == 4)
        std::memcpy(dib32 + sizeof(tagBITMAPINFOHEADER) + std::size_t(ay) * width * 4, row,
                    width * 4);
}

bool readRows(CPicturePNG& image, png_structp png, const PngFacts& f, std::uint8_t* row)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    const bool withAlpha = image.pAlphaMask != nullptr;
    const std::int32_t height = image.head.biHeight;
    for (int pass = 0; pass < f.passes; ++pass) {
        const bool lastPass = pass == f.passes - 1;
        CImageIterator iter(&image);
        iter.Upset();
        for (std::int32_t y = 0; y < height; ++y) {
            if (image.info.nEscape)
                return false;
            if (withAlpha) {
                const std::int32_t ay = height - 1 - y;
                if (pass > 0)
                    rebuildAlphaRow(image, ay, row, f.outChannels);
                png_read_row(png, row, nullptr);
                storeAlphaRow(image, ay, row, f.outChannels);
                continue;
            }
            if (pass > 0)
                iter.GetRow(row, -1);
            png_read_row(png, row, nullptr);
            if (f.outBitDepth == 2 && lastPass)
                image.expand2to4bpp(row);
            iter.SetRow(row, -1);
            iter.PrevRow();
        }
    }
    png_read_end(png, nullptr);
    return true;
}
} // namespace

CPicturePNG::CPicturePNG()
    : CPicture(PICTURE_FORMAT_PNG)
{
}

CPicturePNG::~CPicturePNG() = default;

void CPicturePNG::ima_png_error(png_struct_def* png_ptr, const char* message)
{
    fail("%s", message);
    png_longjmp(png_ptr, 1);
}

void CPicturePNG::expand2to4bpp(std::uint8_t* prow)
{
    // From the end, so that the row can widen in place.
    for (std::int32_t x = head.biWidth - 1; x >= 0; --x) {
        const std::uint8_t value = (prow[x >> 2] >> ((3 - (x & 3)) * 2)) & 0x03;
        std::uint8_t& out = prow[x >> 1];
        out = (x & 1) ? static_cast<std::uint8_t>((out & 0xF0) | value)
                      : static_cast<std::uint8_t>((out & 0x0F) | (value << 4));
    }
}

bool CPicturePNG::Decode(CPicFile* hFile)
{
    ReadHandles h;
    if (!h.open(hFile, info.szLastError))
        return false;

    auto facts = std::make_unique<PngFacts>();
    PngFacts& f = *facts;
    if (!readInfo(*this, h.png, h.info, f, true))
        return false;

    // The depth of the rows libpng delivers after the transformations: 16-bit samples are
    // stripped, so one channel means one 8-bit (or smaller) grey or palette sample and the
    // image is sized to exactly that; grey+alpha becomes 8-bit grey with an alpha channel.
    std::uint32_t depth;
    switch (f.outChannels) {
    case 1: depth = static_cast<std::uint32_t>(f.outBitDepth); break;
    case 2: depth = 8; break;
    case 3: depth = 24; break;
    case 4: depth = 32; break;
    default: return fail("PNG with %d channels per pixel is not supported", f.outChannels);
    }
    if (!Create(f.width, f.height, depth, PICTURE_FORMAT_PNG))
        return false;
    applyResolution(*this, f);
    applyPalette(*this, f);
    if (f.colorType & PNG_COLOR_MASK_ALPHA) {
        if (f.hasBkgd && f.colorType == PNG_COLOR_TYPE_RGB_ALPHA) {
            info.nBkgndColor = {static_cast<std::uint8_t>(f.bkgd.blue & 0xFF),
                                static_cast<std::uint8_t>(f.bkgd.green & 0xFF),
                                static_cast<std::uint8_t>(f.bkgd.red & 0xFF), 0};
        } else if (f.hasBkgd) {
            const auto grey = static_cast<std::uint8_t>(f.bitDepth == 16 ? f.bkgd.gray >> 8
                                                                         : f.bkgd.gray);
            info.nBkgndColor = {grey, grey, grey, 0};
        }
        if (!AlphaCreate())
            return fail("CPicture::Create can't allocate memory");
    }
    if (info.nEscape)
        return false;

    const std::size_t rowBytes = std::max<std::size_t>(
                                     std::max<std::size_t>(f.rowBytes, info.dwEffWidth),
                                     pAlphaMask ? 4 * std::size_t(head.biWidth) : 0)
        + 10;
    std::unique_ptr<std::uint8_t[]> row(new (std::nothrow) std::uint8_t[rowBytes]());
    if (!row)
        return fail("Out of memory for a PNG row");
    return readRows(*this, h.png, f, row.get());
}

bool CPicturePNG::Decode(CPicFile* hFile, tagPictureHeader& header)
{
    ReadHandles h;
    if (!h.open(hFile, info.szLastError))
        return false;

    auto facts = std::make_unique<PngFacts>();
    if (!readInfo(*this, h.png, h.info, *facts, false))
        return false;
    applyResolution(*this, *facts);
    header.biWidth = static_cast<std::int32_t>(facts->width);
    header.biHeight = static_cast<std::int32_t>(facts->height);
    header.xDPI = info.xDPI;
    header.yDPI = info.yDPI;
    header.biBitCount = static_cast<std::uint32_t>(facts->bitDepth * facts->channels);
    return true;
}
