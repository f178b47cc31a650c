// JPEG codec: the error exit and the decode and encode loops around libjpeg.
//
// libjpeg reports errors by calling our error exit, which jumps back (longjmp) to the point set
// before the library was entered. The frames it jumps over are libjpeg's own and our stream
// callbacks, which hold only plain data; objects with destructors (the adapter, the EXIF
// reader) live in the frames above the jump point.
#include "PictureLib/CPictureJPG.h"

#include "PictureLib/CImageIterator.h"
#include "PictureLib/CPicFile.h"
#include "PictureLib/CPicFileJpg.h"
#include "PictureLib/PictureLibLimits.h"
#include "PictureLib/PictureLoadBudget.h"
#include "PictureLib/PixelBufferPrefault.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

#include <jerror.h>

namespace {

constexpr std::size_t kErrorTextSize = sizeof(tagPictureInfo::szLastError);

// libjpeg's standard error manager with the jump point and the text that receives the message.
struct jpg_error_mgr {
    jpeg_error_mgr pub; // first, so libjpeg's pointer to it leads back to the whole record
    std::jmp_buf setjmp_buffer;
    char* buffer;
};

void ima_jpeg_error_exit(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<jpg_error_mgr*>(cinfo->err);
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    std::snprintf(err->buffer, kErrorTextSize, "%s", text);
    std::longjmp(err->setjmp_buffer, 1);
}

// Clears a coder record and routes its errors to ima_jpeg_error_exit, which writes the message
// into errorText. The caller sets the jump point itself: setjmp must run in the frame it returns
// to.
template <typename Cinfo>
void attachErrorManager(Cinfo& cinfo, jpg_error_mgr& jerr, char* errorText)
{
    std::memset(&cinfo, 0, sizeof(cinfo));
    cinfo.err = jpeg_std_error(&jerr.pub);
    jerr.pub.error_exit = ima_jpeg_error_exit;
    jerr.buffer = errorText;
}

void setText(char* errorText, const char* text)
{
    std::snprintf(errorText, kErrorTextSize, "%s", text);
}

int clampToInt(double v)
{
    if (!(v == v))
        return 0;
    return static_cast<int>(std::clamp(v, double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

// Resolution from the EXIF block when one was read, else from the JFIF density.
void applyResolution(CPicture& image, const jpeg_decompress_struct& cinfo,
                     const tag_ExifInfo* exif)
{
    if (exif && exif->IsExif) {
        if (exif->Xresolution != 0 && exif->ResolutionUnit != 0)
            image.SetXDPI(clampToInt(exif->Xresolution / exif->ResolutionUnit));
        if (exif->Yresolution != 0 && exif->ResolutionUnit != 0)
            image.SetYDPI(clampToInt(exif->Yresolution / exif->ResolutionUnit));
        return;
    }
    if (cinfo.density_unit == 2) {
        image.SetXDPI(static_cast<int>(std::floor(cinfo.X_density * 2.54 + 0.5)));
        image.SetYDPI(static_cast<int>(std::floor(cinfo.Y_density * 2.54 + 0.5)));
    } else {
        image.SetXDPI(cinfo.X_density);
        image.SetYDPI(cinfo.Y_density);
    }
}

// Adobe-style CMYK samples are stored inverted (255 = no ink), so K x C / 255 gives the red
// level directly: blank paper reads white and a K sample of 0 reads black.
void cmykToBgr(std::uint8_t* row, const std::uint8_t* samples, std::size_t rowBytes,
               std::size_t sampleBytes)
{
    for (std::size_t x3 = 0, x4 = 0; x3 < rowBytes && x4 < sampleBytes; x3 += 3, x4 += 4) {
        const unsigned k = samples[x4 + 3];
        row[x3] = static_cast<std::uint8_t>(k * samples[x4 + 2] / 255);
        if (x3 + 1 < rowBytes)
            row[x3 + 1] = static_cast<std::uint8_t>(k * samples[x4 + 1] / 255);
        if (x3 + 2 < rowBytes)
            row[x3 + 2] = static_cast<std::uint8_t>(k * samples[x4] / 255);
    }
}

// One packed 1- or 4-bit row as 8-bit grey samples, each the grey level of its palette entry.
void unpackGreyRow(const std::uint8_t* row, int bpp, std::uint32_t width,
                   const std::uint8_t* greyOfIndex, std::uint8_t* out)
{
    for (std::uint32_t x = 0; x < width; ++x) {
        unsigned index;
        if (bpp == 1)
            index = (row[x >> 3] >> (7 - (x & 7))) & 1u;
        else
            index = (x & 1) ? (row[x >> 1] & 0x0Fu) : (row[x >> 1] >> 4);
        out[x] = greyOfIndex[index];
    }
}

bool isPackedDepth(const CPicture& image)
{
    return image.head.biBitCount == 1 || image.head.biBitCount == 4;
}

using CPicFileJpg = CPictureJPG::CPicFileJpg;

enum class RowsRead { Cancelled, Complete, Filled };

// From here to the end of the scan libjpeg feeds blocks without coefficients: the stream ran out
// (a fake end-of-image marker was handed over), or the entropy data stopped at a marker that is
// not a restart marker, which libjpeg never reads past inside a scan.
bool scanDataEnded(const jpeg_decompress_struct& cinfo, const CPictureJPG::CPicFileJpg& source)
{
    const int marker = cinfo.unread_marker;
    const bool restart = marker >= JPEG_RST0 && marker <= JPEG_RST0 + 7;
    return source.m_bEndOfData || (marker >= 0xC0 && !restart);
}

// How far the rows of an image made without zero-filling are written, top row first. It lives
// in the frame of the jump point and is volatile, so its count is still right after libjpeg's
// error exit jumps back there.
struct RowProgress {
    volatile bool rowsUnset = false;
    volatile std::uint32_t rowsWritten = 0;
};

// Zeroes the rows the decoder did not reach, so that a decode stopped by an error or a
// cancellation leaves them as a zero-filled block would.
void clearUnwrittenRows(CPicture& image, const RowProgress& progress)
{
    if (!progress.rowsUnset || !image.GetBits(0))
        return;
    const std::uint32_t height = static_cast<std::uint32_t>(image.head.biHeight);
    const std::uint32_t left = height - std::min(height, std::uint32_t(progress.rowsWritten));
    // Rows are stored bottom row first: the rows not reached are the first `left` stored rows.
    std::memset(image.GetBits(0), 0, std::size_t(left) * image.info.dwEffWidth);
}

// Reads the rows of a started decompression into the image, top row first, colour rows in the
// image's blue, green, red order. Grey and colour rows are decoded straight into the image's
// rows (libjpeg converts colour to blue, green, red itself); CMYK rows go through `buffer`.
// Each row's padding is zeroed here, so every byte of a row is written.
//
// When the data ends inside the scan, libjpeg goes on with blocks that carry no coefficients, so
// from some row on every row is the same flat row. Once that row has repeated for two whole iMCU
// rows it is copied into the rows left (Filled; the decompression is then not finished): a cut
// file of a few hundred bytes can announce hundreds of megapixels, and decoding each of those
// rows took seconds while giving the same bytes.
RowsRead readRows(CPicture& image, jpeg_decompress_struct& cinfo, JSAMPARRAY buffer,
                  const CPicFileJpg& source, RowProgress& progress)
{
    const int components = cinfo.output_components;
    const std::size_t sampleBytes = std::size_t(cinfo.output_width) * components;
    const std::size_t rowBytes = image.info.dwEffWidth;
    const std::size_t written = components == 4 ? std::min(rowBytes, 3 * sampleBytes / 4)
                                                : std::min(sampleBytes, rowBytes);
    // A picture of several scans reads all its data before the first row: its rows all come
    // from that data and are decoded.
    const bool endedBeforeRows = scanDataEnded(cinfo, source);
    const std::uint32_t settled = 2u * std::uint32_t(cinfo.max_v_samp_factor) * DCTSIZE;
    std::uint32_t repeats = 0;
    const std::uint8_t* previous = nullptr;
    CImageIterator iter(&image);
    iter.Upset();
    while (cinfo.output_scanline < cinfo.output_height) {
        if (image.info.nEscape)
            return RowsRead::Cancelled;
        std::uint8_t* row = iter.GetRow();
        JSAMPROW target = components == 4 ? buffer[0] : row;
        jpeg_read_scanlines(&cinfo, &target, 1);
        if (components == 4)
            cmykToBgr(row, buffer[0], rowBytes, sampleBytes);
        std::memset(row + written, 0, rowBytes - written);
        progress.rowsWritten = progress.rowsWritten + 1;
        const bool repeated = !endedBeforeRows && previous && scanDataEnded(cinfo, source)
            && std::memcmp(row, previous, rowBytes) == 0;
        repeats = repeated ? repeats + 1 : 0;
        previous = row;
        iter.PrevRow();
        if (repeats >= settled) {
            for (JDIMENSION y = cinfo.output_scanline; y < cinfo.output_height; ++y) {
                std::memcpy(iter.GetRow(), previous, rowBytes);
                iter.PrevRow();
            }
            progress.rowsWritten = cinfo.output_height;
            return RowsRead::Filled;
        }
    }
    return RowsRead::Complete;
}

// The decoder proper. With `header` it stops after the header and fills width, height and
// depth. Everything in this frame is plain data: it is where libjpeg's error exit lands; the
// caller's `prefault` maps the rows' pages ahead of the decoder.
bool runDecompress(CPicture& image, CPicFileJpg& source, const tag_ExifInfo* exif,
                   tagPictureHeader* header, char* errorText,
                   picturelib::PixelBufferPrefault* prefault)
{
    jpeg_decompress_struct cinfo;
    jpg_error_mgr jerr;
    RowProgress progress;
    attachErrorManager(cinfo, jerr, errorText);
    if (setjmp(jerr.setjmp_buffer)) {
        clearUnwrittenRows(image, progress);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }

    jpeg_create_decompress(&cinfo);
    cinfo.client_data = &source;
    cinfo.src = &source.src;
    // Progressive pictures keep whole-image coefficient arrays; bound them like a pixel block.
    cinfo.mem->max_memory_to_use = static_cast<long>(picturelib::kMaxPixelBlockBytes);
    jpeg_read_header(&cinfo, TRUE);

    if (header) {
        applyResolution(image, cinfo, exif);
        header->biWidth = static_cast<std::int32_t>(cinfo.image_width);
        header->biHeight = static_cast<std::int32_t>(cinfo.image_height);
        header->biBitCount = 8u * static_cast<std::uint32_t>(cinfo.num_components);
        jpeg_destroy_decompress(&cinfo);
        return true;
    }

    const std::uint64_t pixelBytes = std::uint64_t(cinfo.image_width) * cinfo.image_height
        * std::uint64_t(std::max(cinfo.num_components, 3));
    if (pixelBytes > picturelib::kMaxPixelBlockBytes) {
        std::snprintf(errorText, kErrorTextSize, "JPEG picture too large: %u x %u",
                      cinfo.image_width, cinfo.image_height);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }

    // libjpeg's own memory (whole-picture coefficient arrays of progressive pictures) gets what
    // the load's budget leaves beside the pixel block (and a CMYK picture's 32-bit copy); it is
    // freed before this decode returns, so it needs no place in the budget's count.
    const std::uint64_t pictureBytes = (std::uint64_t(cinfo.image_width) * 3 + 3) * cinfo.image_height
        + 2048 + (image.bKeepDib32 && cinfo.num_components == 4 ? pixelBytes / 4 * 4 : 0);
    if (!picturelib::PictureLoadBudget::fits(pictureBytes + 1)) {
        setText(errorText, picturelib::kLoadBudgetMessage);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.mem->max_memory_to_use
        = static_cast<long>(std::min(picturelib::PictureLoadBudget::available() - pictureBytes,
                                     picturelib::kMaxPixelBlockBytes));

    // Colour rows come from libjpeg in the image's blue, green, red order: the same values as
    // its red, green, blue rows, without a swap pass. The image reports the space as RGB.
    const J_COLOR_SPACE reportedSpace = cinfo.out_color_space;
    if (cinfo.out_color_space == JCS_RGB)
        cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);
    const int components = cinfo.output_components;
    if (components != 1 && components != 3 && components != 4) {
        std::snprintf(errorText, kErrorTextSize, "JPEG with %d components is not supported",
                      components);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Every byte of every row is written below (rows not reached are zeroed on failure), so
    // the rows need no zero-filling first.
    if (!image.Create(cinfo.output_width, cinfo.output_height, 8u * components,
                      PICTURE_FORMAT_JPG, false)) {
        if (errorText != image.info.szLastError)
            setText(errorText, image.info.szLastError);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    progress.rowsUnset = true;
    if (prefault)
        prefault->start(image.GetBits(0), std::size_t(image.info.dwEffWidth) * cinfo.output_height);
    applyResolution(image, cinfo, exif);
    image.info.nColorSpace = reportedSpace;
    if (cinfo.jpeg_color_space == JCS_GRAYSCALE) {
        image.SetGrayPalette();
        image.head.biClrUsed = 256;
    } else {
        image.head.biClrUsed = 0;
    }

    JSAMPARRAY buffer = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo),
                                                   JPOOL_IMAGE,
                                                   cinfo.output_width * components, 1);
    const RowsRead rows = readRows(image, cinfo, buffer, source, progress);
    if (rows == RowsRead::Cancelled) {
        clearUnwrittenRows(image, progress);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Rows filled in without decoding leave the decompression unfinished: it is only destroyed.
    if (rows == RowsRead::Complete)
        jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// Fills libjpeg's row from one image row: RGB order for true colour, grey samples otherwise.
void prepareRow(CPicture& image, const std::uint8_t* row, const std::uint8_t* greyOfIndex,
                std::uint8_t* out)
{
    if (isPackedDepth(image)) {
        unpackGreyRow(row, image.head.biBitCount, static_cast<std::uint32_t>(image.head.biWidth),
                      greyOfIndex, out);
        return;
    }
    std::memcpy(out, row, image.info.dwEffWidth);
    if (image.head.biClrUsed == 0)
        image.RGBtoBGR(out, static_cast<std::int32_t>(image.info.dwEffWidth));
}

// The encoder proper; like runDecompress, a frame of plain data only.
bool runCompress(CPicture& image, CPicFileJpg& destination, int quality, bool grey,
                 const std::uint8_t* greyOfIndex, char* errorText)
{
    jpeg_compress_struct cinfo;
    jpg_error_mgr jerr;
    attachErrorManager(cinfo, jerr, errorText);
    if (setjmp(jerr.setjmp_buffer)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }

    jpeg_create_compress(&cinfo);
    cinfo.client_data = &destination;
    cinfo.dest = &destination.dest;
    cinfo.image_width = static_cast<JDIMENSION>(image.head.biWidth);
    cinfo.image_height = static_cast<JDIMENSION>(image.head.biHeight);
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.density_unit = 1;
    cinfo.X_density = static_cast<UINT16>(image.info.xDPI);
    cinfo.Y_density = static_cast<UINT16>(image.info.yDPI);
    jpeg_start_compress(&cinfo, TRUE);

    const JDIMENSION rowBytes = static_cast<JDIMENSION>(
        std::max<std::uint32_t>(image.info.dwEffWidth,
                                static_cast<std::uint32_t>(image.head.biWidth))
        + 8);
    JSAMPARRAY buffer = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo),
                                                   JPOOL_IMAGE, rowBytes, 1);
    CImageIterator iter(&image);
    iter.Upset();
    while (cinfo.next_scanline < cinfo.image_height) {
        if (const std::uint8_t* row = iter.GetRow())
            prepareRow(image, row, greyOfIndex, buffer[0]);
        iter.PrevRow();
        jpeg_write_scanlines(&cinfo, buffer, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

// ---- Codec ----

CPictureJPG::CPictureJPG()
    : CPicture(PICTURE_FORMAT_JPG)
    , m_exifinfo{}
{
}

CPictureJPG::~CPictureJPG() = default;

bool CPictureJPG::DecodeExif(CPicFile* hFile)
{
    // The old reader goes first: it clears the thumbnail pointer that leads into its copies.
    m_exifReader.reset();
    m_exifinfo = tag_ExifInfo{};
    if (!hFile)
        return false;
    m_exifReader.reset(new (std::nothrow) CPicExifInfo(&m_exifinfo));
    if (!m_exifReader)
        return false;
    const std::int32_t position = hFile->Tell();
    m_exifReader->DecodeExif(hFile);
    hFile->Seek(position, 0);
    return m_exifinfo.IsExif;
}

bool CPictureJPG::Decode(CPicFile* hFile)
{
    if (!hFile) {
        setText(info.szLastError, "null file handler");
        return false;
    }
    DecodeExif(hFile);
    return DecodeStream(*this, hFile, &m_exifinfo, info.szLastError);
}

bool CPictureJPG::Decode(CPicFile* hFile, tagPictureHeader& header)
{
    if (!hFile) {
        setText(info.szLastError, "null file handler");
        return false;
    }
    DecodeExif(hFile);
    CPicFileJpg source(hFile);
    tagPictureHeader read = header;
    if (!runDecompress(*this, source, &m_exifinfo, &read, info.szLastError, nullptr))
        return false;
    header.biWidth = read.biWidth;
    header.biHeight = read.biHeight;
    header.biBitCount = read.biBitCount;
    header.xDPI = info.xDPI;
    header.yDPI = info.yDPI;
    return true;
}

bool CPictureJPG::Encode(CPicFile* hFile)
{
    if (EncodeSafeCheck(hFile))
        return false;
    return EncodeStream(*this, hFile, info.nQuality, info.szLastError);
}

bool CPictureJPG::DecodeStream(CPicture& target, CPicFile* stream, const tag_ExifInfo* exif,
                               char* errorText)
{
    char scratch[kErrorTextSize] = {};
    if (!errorText)
        errorText = scratch;
    if (!stream) {
        setText(errorText, "null file handler");
        return false;
    }
    CPicFileJpg source(stream);
    // Above the decoder's jump point: its helpers are joined on every way out.
    picturelib::PixelBufferPrefault prefault;
    return runDecompress(target, source, exif, nullptr, errorText, &prefault);
}

bool CPictureJPG::EncodeStream(CPicture& source, CPicFile* stream, int quality,
                               char* errorText)
{
    char scratch[kErrorTextSize] = {};
    if (!errorText)
        errorText = scratch;
    if (!stream || !source.pDibBlock) {
        setText(errorText, !stream ? "null file handler" : "null image!!!");
        return false;
    }

    // 1- and 4-bit rows are never handed to libjpeg packed: each pixel becomes the grey level
    // of its palette entry.
    std::uint8_t greyOfIndex[16] = {};
    const bool packed = isPackedDepth(source);
    if (packed) {
        const tagRGBQUAD* palette = source.GetPalette();
        const std::uint32_t entries = std::min<std::uint32_t>(source.head.biClrUsed, 16);
        for (std::uint32_t i = 0; palette && i < entries; ++i) {
            greyOfIndex[i] = static_cast<std::uint8_t>(
                (palette[i].rgbBlue * 117 + palette[i].rgbGreen * 601 + palette[i].rgbRed * 306)
                >> 10);
        }
    } else if (source.head.biClrUsed != 0 && !source.IsGrayScale()) {
        setText(errorText, "JPEG can save only RGB or GreyScale images");
        return false;
    }
    const bool grey = source.head.biClrUsed != 0;

    CPicFileJpg destination(stream);
    return runCompress(source, destination, quality, grey, greyOfIndex, errorText);
}
