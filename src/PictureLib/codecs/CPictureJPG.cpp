// JPEG codec: the error exit and the decode and encode loops around libjpeg.
//
// libjpeg reports errors by calling our error exit, which jumps back (longjmp) to the point set
// before the library was entered. The frames it jumps over are libjpeg's own and our stream
// callbacks, which hold only plain data; objects with destructors (the adapter, the EXIF
// reader) live in the frames above the jump point.
#include "PictureLib/codecs/CPictureJPG.h"

#include "PictureLib/codecs/CPicFileJpg.h"
#include "PictureLib/codecs/JpegQuality.h"
#include "PictureLib/codecs/PictureResolution.h"
#include "PictureLib/io/CPicFile.h"
#include "PictureLib/picture/CImageIterator.h"
#include "PictureLib/support/LoadCancel.h"
#include "PictureLib/support/PictureError.h"
#include "PictureLib/support/PictureLibLimits.h"
#include "PictureLib/support/PictureLoadBudget.h"
#include "PictureLib/support/PixelBufferPrefault.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include <jerror.h>

namespace {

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
    picturelib::formatError(err->buffer, "%s", text);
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
    jerr.pub.addon_message_table = CPictureJPG::CPicFileJpg::kOwnMessages;
    jerr.pub.first_addon_message = CPictureJPG::CPicFileJpg::kFirstOwnMessage;
    jerr.pub.last_addon_message = CPictureJPG::CPicFileJpg::kLastOwnMessage;
    jerr.buffer = errorText;
}

// JFIF density units.
constexpr UINT8 kJfifDotsPerInch = 1;
constexpr UINT8 kJfifDotsPerCm = 2;

int clampToInt(double v)
{
    if (!(v == v))
        return 0;
    return static_cast<int>(std::clamp(v, double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

// Resolution from the EXIF block when one was read, else from the JFIF density. A density
// without a unit (0) is taken for dots per inch only where it can be one (unitlessDensityIsDpi):
// 1:1, which libjpeg also reports for a stream without a JFIF header, is no resolution, and the
// picture keeps the one it has, as with an EXIF block that gives none.
void applyResolution(CPicture& image, const jpeg_decompress_struct& cinfo, const tag_ExifInfo* exif)
{
    if (exif && exif->IsExif) {
        if (exif->Xresolution != 0 && exif->ResolutionUnit != 0)
            image.SetXDPI(clampToInt(exif->Xresolution / exif->ResolutionUnit));
        if (exif->Yresolution != 0 && exif->ResolutionUnit != 0)
            image.SetYDPI(clampToInt(exif->Yresolution / exif->ResolutionUnit));
        return;
    }
    if (cinfo.density_unit == kJfifDotsPerCm) {
        image.SetXDPI(static_cast<int>(std::floor(cinfo.X_density * 2.54 + 0.5)));
        image.SetYDPI(static_cast<int>(std::floor(cinfo.Y_density * 2.54 + 0.5)));
    } else if (cinfo.density_unit == kJfifDotsPerInch
               || picturelib::unitlessDensityIsDpi(cinfo.X_density, cinfo.Y_density)) {
        image.SetXDPI(cinfo.X_density);
        image.SetYDPI(cinfo.Y_density);
    }
}

// The quality the picture's luminance table was made with; 0 without a table.
int estimatedQuality(const jpeg_decompress_struct& cinfo)
{
    const JQUANT_TBL* table = cinfo.quant_tbl_ptrs[0];
    return table ? picturelib::jpegQualityOfTable(table->quantval) : 0;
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

// Where the decoded rows go: into a picture, or one by one to a receiver. Its objects live in
// the frames above libjpeg's jump point, so what they count is still right after an error exit.
class RowStore {
public:
    virtual ~RowStore() = default;
    // After the header: what the stored picture will hold beside libjpeg's own memory.
    virtual std::uint64_t heldBytes(const jpeg_decompress_struct& cinfo) const = 0;
    // The header-only read: size, depth and resolution into `header`.
    virtual void describe(const jpeg_decompress_struct& cinfo, tagPictureHeader& header) = 0;
    // After the decompression started; false (with a message) refuses the picture.
    virtual bool begin(jpeg_decompress_struct& cinfo, J_COLOR_SPACE reportedSpace, char* errorText)
        = 0;
    // Before the decompression starts: the colour space libjpeg writes the rows in. Colour rows
    // come in the image's blue, green, red order: the same values as its red, green, blue rows,
    // without a swap pass. False (with a message) refuses the picture.
    virtual bool chooseOutput(jpeg_decompress_struct& cinfo, char* /*errorText*/)
    {
        if (cinfo.out_color_space == JCS_RGB)
            cinfo.out_color_space = JCS_EXT_BGR;
        return true;
    }
    virtual std::size_t rowBytes() const = 0;
    virtual bool cancelled() const = 0;
    // Where the next row (top row first) is written; every byte of it is written before done().
    virtual std::uint8_t* next() = 0;
    virtual void done() = 0;
    // After an error or a cancellation.
    virtual void abandon() {}
};

// The rows of a picture: made without zero-filling, its pages mapped ahead of the decoder by
// the caller's `prefault`; rows the decoder did not reach are zeroed when it stops early, as
// a zero-filled block would have them.
class ImageRows final : public RowStore {
public:
    ImageRows(CPicture& image, const tag_ExifInfo* exif, picturelib::PixelBufferPrefault* prefault)
        : m_image(image)
        , m_exif(exif)
        , m_prefault(prefault)
        , m_iter(&image)
    {
    }

    std::uint64_t heldBytes(const jpeg_decompress_struct& cinfo) const override
    {
        // A CMYK picture's 32-bit copy is made beside the block. A reduced read holds only the
        // reduced rows (the output size is calculated before this is asked).
        const std::uint64_t pixelBytes = std::uint64_t(cinfo.output_width) * cinfo.output_height
            * 4;
        return (std::uint64_t(cinfo.output_width) * 3 + 3) * cinfo.output_height + 2048
            + (m_image.bKeepDib32 && cinfo.num_components == 4 ? pixelBytes : 0);
    }

    void describe(const jpeg_decompress_struct& cinfo, tagPictureHeader& header) override
    {
        applyResolution(m_image, cinfo, m_exif);
        header.biWidth = static_cast<std::int32_t>(cinfo.image_width);
        header.biHeight = static_cast<std::int32_t>(cinfo.image_height);
        header.biBitCount = 8u * static_cast<std::uint32_t>(cinfo.num_components);
        header.quality = estimatedQuality(cinfo);
    }

    bool begin(jpeg_decompress_struct& cinfo, J_COLOR_SPACE reportedSpace, char* errorText) override
    {
        // Every byte of every row is written (rows not reached are zeroed by abandon), so the
        // rows need no zero-filling first.
        if (!m_image.Create(cinfo.output_width, cinfo.output_height,
                            8u * std::uint32_t(cinfo.output_components), PICTURE_FORMAT_JPG,
                            false)) {
            if (errorText != m_image.info.szLastError)
                picturelib::formatError(errorText, "%s", m_image.info.szLastError);
            return false;
        }
        m_unset = true;
        // A reduced read still records the whole picture's size, as the BMP reader's does.
        m_image.info.dwImageWidth = cinfo.image_width;
        m_image.info.dwImageHeight = cinfo.image_height;
        if (m_prefault)
            m_prefault->start(m_image.GetBits(0),
                              std::size_t(m_image.info.dwEffWidth) * cinfo.output_height);
        applyResolution(m_image, cinfo, m_exif);
        m_image.info.nColorSpace = reportedSpace;
        // A save of the image in its own format keeps its compression.
        if (const int quality = estimatedQuality(cinfo); quality > 0)
            m_image.info.nQuality = std::uint8_t(quality);
        if (cinfo.jpeg_color_space == JCS_GRAYSCALE) {
            m_image.SetGrayPalette();
            m_image.head.biClrUsed = 256;
        } else {
            m_image.head.biClrUsed = 0;
        }
        m_iter.Upset();
        return true;
    }

    std::size_t rowBytes() const override { return m_image.info.dwEffWidth; }
    bool cancelled() const override { return m_image.info.nEscape != 0; }
    std::uint8_t* next() override { return m_iter.GetRow(); }

    void done() override
    {
        ++m_written;
        m_iter.PrevRow();
    }

    void abandon() override
    {
        if (!m_unset || !m_image.GetBits(0))
            return;
        const std::uint32_t height = static_cast<std::uint32_t>(m_image.head.biHeight);
        const std::uint32_t left = height - std::min(height, m_written);
        // Rows are stored bottom row first: the rows not reached are the first `left` stored rows.
        std::memset(m_image.GetBits(0), 0, std::size_t(left) * m_image.info.dwEffWidth);
    }

private:
    CPicture& m_image;
    const tag_ExifInfo* m_exif;
    picturelib::PixelBufferPrefault* m_prefault;
    CImageIterator m_iter;
    bool m_unset = false;
    std::uint32_t m_written = 0;
};

// Rows handed to a receiver one by one: two rows of libjpeg's memory, used in turn, so the row
// before the one being decoded is still there to be compared.
class ReceivedRows final : public RowStore {
public:
    explicit ReceivedRows(CPictureJPG::RowReceiver& receiver)
        : m_receiver(receiver)
    {
    }

    std::uint64_t heldBytes(const jpeg_decompress_struct& cinfo) const override
    {
        return 2 * (std::uint64_t(cinfo.image_width) * 3 + 3);
    }

    void describe(const jpeg_decompress_struct&, tagPictureHeader&) override {}

    bool begin(jpeg_decompress_struct& cinfo, J_COLOR_SPACE, char* errorText) override
    {
        const int components = cinfo.output_components;
        if (components == 1 && cinfo.jpeg_color_space != JCS_GRAYSCALE)
            return picturelib::formatError(errorText, "JPEG with one component that is not grey");
        const std::uint32_t bitCount = components == 1 ? 8 : 24;
        // The picture's own row length: padded to four bytes.
        m_rowBytes = ((std::size_t(cinfo.output_width) * bitCount + 31) >> 5) << 2;
        if (cinfo.output_width > picturelib::kMaxPictureSide
            || cinfo.output_height > picturelib::kMaxPictureSide
            || !m_receiver.begin(cinfo.output_width, cinfo.output_height, bitCount)) {
            return picturelib::formatError(errorText, "JPEG picture refused by its receiver");
        }
        m_rows = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                            JDIMENSION(m_rowBytes), 2);
        return true;
    }

    std::size_t rowBytes() const override { return m_rowBytes; }
    bool cancelled() const override { return false; }
    std::uint8_t* next() override { return m_rows[m_turn]; }

    void done() override
    {
        m_receiver.row(m_rows[m_turn]);
        m_turn ^= 1;
    }

private:
    CPictureJPG::RowReceiver& m_receiver;
    JSAMPARRAY m_rows = nullptr;
    std::size_t m_rowBytes = 0;
    unsigned m_turn = 0;
};

// Colour rows decoded as red, green, blue, alpha straight into a target's rows, bottom row
// first, its pages mapped ahead of the decoder by the caller's `prefault`.
class RgbaRows final : public RowStore {
public:
    RgbaRows(CPictureJPG::RgbaTarget& target, picturelib::PixelBufferPrefault& prefault,
             const tag_ExifInfo* exif)
        : m_target(target)
        , m_prefault(prefault)
        , m_exif(exif)
        , m_pixelBytes(target.pixelBytes() == 3 ? 3 : 4)
    {
    }

    std::uint64_t heldBytes(const jpeg_decompress_struct& cinfo) const override
    {
        return std::uint64_t(rowBytesOf(cinfo.output_width)) * cinfo.output_height;
    }

    void describe(const jpeg_decompress_struct&, tagPictureHeader&) override {}

    bool chooseOutput(jpeg_decompress_struct& cinfo, char* errorText) override
    {
        if (cinfo.out_color_space != JCS_RGB)
            return picturelib::formatError(errorText, "JPEG picture without colour components");
        cinfo.out_color_space = m_pixelBytes == 3 ? JCS_RGB : JCS_EXT_RGBA;
        return true;
    }

    bool begin(jpeg_decompress_struct& cinfo, J_COLOR_SPACE reportedSpace, char* errorText) override
    {
        // The resolution as a decoded picture gets it.
        CPicture resolution(PICTURE_FORMAT_JPG);
        applyResolution(resolution, cinfo, m_exif);
        m_target.describe(resolution.info.xDPI, resolution.info.yDPI,
                          static_cast<std::int32_t>(reportedSpace));
        m_rowBytes = rowBytesOf(cinfo.output_width);
        m_height = cinfo.output_height;
        m_rows = m_target.begin(cinfo.output_width, cinfo.output_height);
        if (!m_rows)
            return picturelib::formatError(errorText, "JPEG picture refused by its target");
        m_prefault.start(m_rows, m_rowBytes * m_height);
        return true;
    }

    std::size_t rowBytes() const override { return m_rowBytes; }
    bool cancelled() const override { return false; }
    std::uint8_t* next() override
    {
        return m_rows + std::size_t(m_height - 1 - m_written) * m_rowBytes;
    }
    void done() override { ++m_written; }

private:
    std::size_t rowBytesOf(std::uint32_t width) const
    {
        return m_pixelBytes == 3 ? (std::size_t(width) * 3 + 3) & ~std::size_t(3)
                                 : std::size_t(width) * 4;
    }

    CPictureJPG::RgbaTarget& m_target;
    picturelib::PixelBufferPrefault& m_prefault;
    const tag_ExifInfo* m_exif;
    unsigned m_pixelBytes;
    std::uint8_t* m_rows = nullptr;
    std::size_t m_rowBytes = 0;
    std::uint32_t m_height = 0;
    std::uint32_t m_written = 0;
};

// Reads the rows of a started decompression into the store, top row first, colour rows in the
// order the store chose. Grey and colour rows are decoded straight into the store's rows
// (libjpeg converts colour to that order itself); CMYK rows go through `buffer`. Each
// row's padding is zeroed here, so every byte of a row is written.
//
// When the data ends inside the scan, libjpeg goes on with blocks that carry no coefficients, so
// from some row on every row is the same flat row. Once that row has repeated for two whole iMCU
// rows it is copied into the rows left (Filled; the decompression is then not finished): a cut
// file of a few hundred bytes can announce hundreds of megapixels, and decoding each of those
// rows took seconds while giving the same bytes.
RowsRead readRows(RowStore& store, jpeg_decompress_struct& cinfo, JSAMPARRAY buffer,
                  const CPicFileJpg& source)
{
    const int components = cinfo.output_components;
    // Four components are CMYK rows, or red, green, blue, alpha rows a store asked for.
    const bool cmyk = cinfo.out_color_space == JCS_CMYK;
    const std::size_t sampleBytes = std::size_t(cinfo.output_width) * components;
    const std::size_t rowBytes = store.rowBytes();
    const std::size_t written = cmyk ? std::min(rowBytes, 3 * sampleBytes / 4)
                                     : std::min(sampleBytes, rowBytes);
    // A picture of several scans reads all its data before the first row: its rows all come
    // from that data and are decoded.
    const bool endedBeforeRows = scanDataEnded(cinfo, source);
    const std::uint32_t settled = 2u * std::uint32_t(cinfo.max_v_samp_factor) * DCTSIZE;
    std::uint32_t repeats = 0;
    const std::uint8_t* previous = nullptr;
    while (cinfo.output_scanline < cinfo.output_height) {
        if (store.cancelled() || picturelib::LoadCancel::requested())
            return RowsRead::Cancelled;
        std::uint8_t* row = store.next();
        JSAMPROW target = cmyk ? buffer[0] : row;
        jpeg_read_scanlines(&cinfo, &target, 1);
        if (cmyk)
            cmykToBgr(row, buffer[0], rowBytes, sampleBytes);
        std::memset(row + written, 0, rowBytes - written);
        const bool repeated = !endedBeforeRows && previous && scanDataEnded(cinfo, source)
            && std::memcmp(row, previous, rowBytes) == 0;
        repeats = repeated ? repeats + 1 : 0;
        previous = row;
        store.done();
        if (repeats >= settled) {
            for (JDIMENSION y = cinfo.output_scanline; y < cinfo.output_height; ++y) {
                std::uint8_t* copy = store.next();
                std::memcpy(copy, previous, rowBytes);
                store.done();
                previous = copy;
            }
            return RowsRead::Filled;
        }
    }
    return RowsRead::Complete;
}

// The DCT scale (n/8, libjpeg-turbo's scaled decode) that gives the picture's larger side at
// least `minSide` pixels, or 8/8 when no smaller one does; 0 asks for the whole picture.
unsigned reducedScale(const jpeg_decompress_struct& cinfo, std::uint32_t minSide)
{
    const std::uint64_t side = std::max(cinfo.image_width, cinfo.image_height);
    if (minSide == 0 || side <= minSide)
        return 8;
    unsigned num = 1;
    while (num < 8 && (side * num + 7) / 8 < minSide)
        ++num;
    return num;
}

// The decoder proper. With `header` it stops after the header and has the store describe the
// picture. With `minSide` the picture is decoded reduced by DCT scaling to a larger side of at
// least that many pixels; with a `divisor` of 2, 4 or 8 to that part of its size, each side
// rounded up. Everything in this frame is plain data: it is where libjpeg's error exit lands.
bool runDecompress(RowStore& store, CPicFileJpg& source, tagPictureHeader* header, char* errorText,
                   std::uint32_t minSide = 0, std::uint32_t divisor = 1)
{
    jpeg_decompress_struct cinfo;
    jpg_error_mgr jerr;
    attachErrorManager(cinfo, jerr, errorText);
    if (setjmp(jerr.setjmp_buffer)) {
        store.abandon();
        jpeg_destroy_decompress(&cinfo);
        // What libjpeg says of the fake end the filler led to would not name the damage.
        if (source.m_fillerSkipped)
            picturelib::formatError(errorText, "JPEG data damaged: %u bytes without a marker",
                                    source.m_fillerSkipped);
        return false;
    }

    jpeg_create_decompress(&cinfo);
    cinfo.client_data = &source;
    cinfo.src = &source.src;
    // Progressive pictures keep whole-image coefficient arrays; bound them like a pixel block.
    cinfo.mem->max_memory_to_use = static_cast<long>(picturelib::maxPixelBlockBytes());
    jpeg_read_header(&cinfo, TRUE);

    if (header) {
        store.describe(cinfo, *header);
        jpeg_destroy_decompress(&cinfo);
        return true;
    }

    const std::uint64_t pixelBytes = std::uint64_t(cinfo.image_width) * cinfo.image_height
        * std::uint64_t(std::max(cinfo.num_components, 3));
    if (pixelBytes > picturelib::maxPixelBlockBytes()) {
        picturelib::formatError(errorText, "JPEG picture too large: %u x %u", cinfo.image_width,
                                cinfo.image_height);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }

    cinfo.scale_num = divisor == 2 || divisor == 4 || divisor == 8 ? 8 / divisor
                                                                   : reducedScale(cinfo, minSide);
    cinfo.scale_denom = 8;
    jpeg_calc_output_dimensions(&cinfo);

    // libjpeg's own memory (whole-picture coefficient arrays of progressive pictures) gets what
    // the load's budget leaves beside the store's rows; it is freed before this decode returns,
    // so it needs no place in the budget's count.
    const std::uint64_t heldBytes = store.heldBytes(cinfo);
    if (!picturelib::PictureLoadBudget::fits(heldBytes + 1)) {
        picturelib::formatError(errorText, "%s", picturelib::kLoadBudgetMessage);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.mem->max_memory_to_use = static_cast<long>(std::min(
        picturelib::PictureLoadBudget::available() - heldBytes, picturelib::maxPixelBlockBytes()));

    // The image reports the space libjpeg chose (RGB for colour), whatever order it is written in.
    const J_COLOR_SPACE reportedSpace = cinfo.out_color_space;
    if (!store.chooseOutput(cinfo, errorText)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_start_decompress(&cinfo);
    const int components = cinfo.output_components;
    if (components != 1 && components != 3 && components != 4) {
        picturelib::formatError(errorText, "JPEG with %d components is not supported", components);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (!store.begin(cinfo, reportedSpace, errorText)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }

    JSAMPARRAY buffer = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo),
                                                   JPOOL_IMAGE, cinfo.output_width * components, 1);
    const RowsRead rows = readRows(store, cinfo, buffer, source);
    if (rows == RowsRead::Cancelled) {
        store.abandon();
        jpeg_destroy_decompress(&cinfo);
        return picturelib::formatError(errorText, "%s", picturelib::kLoadCancelledMessage);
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
    const PictureRowSource* rows = grey ? nullptr : image.GetRowSource();
    // Rows held as four bytes a pixel go to the encoder where they lie: its colour conversion
    // reads them as it reads three bytes a pixel, to the same bytes.
    const bool quads = rows && rows->redFirstQuads(0);
    cinfo.input_components = grey ? 1 : (quads ? 4 : 3);
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : (quads ? JCS_EXT_RGBX : JCS_RGB);
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.density_unit = kJfifDotsPerInch;
    cinfo.X_density = static_cast<UINT16>(image.info.xDPI);
    cinfo.Y_density = static_cast<UINT16>(image.info.yDPI);
    jpeg_start_compress(&cinfo, TRUE);

    const JDIMENSION rowBytes = static_cast<JDIMENSION>(
        std::max<std::uint32_t>(image.info.dwEffWidth,
                                static_cast<std::uint32_t>(image.head.biWidth))
        + 8);
    JSAMPARRAY buffer = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo),
                                                   JPOOL_IMAGE, rowBytes, 1);
    if (quads) {
        for (auto y = static_cast<std::int32_t>(cinfo.image_height) - 1; y >= 0; --y) {
            JSAMPROW row = const_cast<JSAMPROW>(rows->redFirstQuads(y));
            jpeg_write_scanlines(&cinfo, &row, 1);
        }
    } else if (rows) {
        // The rows of a picture held elsewhere, top row first as below, already red first.
        for (auto y = static_cast<std::int32_t>(cinfo.image_height) - 1; y >= 0; --y) {
            rows->row(y, buffer[0], true);
            jpeg_write_scanlines(&cinfo, buffer, 1);
        }
    } else {
        CImageIterator iter(&image);
        iter.Upset();
        while (cinfo.next_scanline < cinfo.image_height) {
            if (const std::uint8_t* row = iter.GetRow())
                prepareRow(image, row, greyOfIndex, buffer[0]);
            iter.PrevRow();
            jpeg_write_scanlines(&cinfo, buffer, 1);
        }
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
    if (!hFile)
        return fail("null file handler");
    DecodeExif(hFile);
    return DecodeStream(*this, hFile, &m_exifinfo, info.szLastError);
}

bool CPictureJPG::Decode(CPicFile* hFile, bool thumbnail)
{
    if (!thumbnail)
        return Decode(hFile);
    if (!hFile)
        return fail("null file handler");
    DecodeExif(hFile);
    return DecodeStream(*this, hFile, &m_exifinfo, info.szLastError, kThumbnailMinSide);
}

bool CPictureJPG::Decode(CPicFile* hFile, tagPictureHeader& header)
{
    if (!hFile)
        return fail("null file handler");
    DecodeExif(hFile);
    const auto source = std::make_unique<CPicFileJpg>(hFile);
    ImageRows store(*this, &m_exifinfo, nullptr);
    tagPictureHeader read = header;
    if (!runDecompress(store, *source, &read, info.szLastError))
        return false;
    header.biWidth = read.biWidth;
    header.biHeight = read.biHeight;
    header.biBitCount = read.biBitCount;
    header.quality = read.quality;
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

namespace {

// Decodes the whole stream into the store (reduced with `minSide` or `divisor`, see
// runDecompress); messages go to errorText (null drops them).
bool decodeInto(RowStore& store, CPicFile* stream, char* errorText, std::uint32_t minSide = 0,
                std::uint32_t divisor = 1)
{
    char scratch[picturelib::kErrorTextSize] = {};
    if (!errorText)
        errorText = scratch;
    if (!stream)
        return picturelib::formatError(errorText, "null file handler");
    const auto source = std::make_unique<CPicFileJpg>(stream);
    return runDecompress(store, *source, nullptr, errorText, minSide, divisor);
}

} // namespace

bool CPictureJPG::DecodeStream(CPicture& target, CPicFile* stream, const tag_ExifInfo* exif,
                               char* errorText, std::uint32_t minSide)
{
    // Above the decoder's jump point: its helpers are joined on every way out.
    picturelib::PixelBufferPrefault prefault;
    ImageRows store(target, exif, &prefault);
    return decodeInto(store, stream, errorText, minSide);
}

bool CPictureJPG::DecodeRows(CPicFile* stream, RowReceiver& receiver, char* errorText)
{
    ReceivedRows store(receiver);
    return decodeInto(store, stream, errorText);
}

bool CPictureJPG::DecodeRgba(CPicFile* stream, RgbaTarget& target, char* errorText,
                             const tag_ExifInfo* exif, std::uint32_t divisor)
{
    // Above the decoder's jump point: its helpers are joined on every way out.
    picturelib::PixelBufferPrefault prefault;
    RgbaRows store(target, prefault, exif);
    return decodeInto(store, stream, errorText, 0, divisor);
}

bool CPictureJPG::EncodeStream(CPicture& source, CPicFile* stream, int quality, char* errorText)
{
    char scratch[picturelib::kErrorTextSize] = {};
    if (!errorText)
        errorText = scratch;
    if (!stream || !source.pDibBlock)
        return picturelib::formatError(errorText, "%s",
                                       !stream ? "null file handler" : "null image!!!");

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
        return picturelib::formatError(errorText, "JPEG can save only RGB or GreyScale images");
    }
    const bool grey = source.head.biClrUsed != 0;

    const auto destination = std::make_unique<CPicFileJpg>(stream);
    return runCompress(source, *destination, quality, grey, greyOfIndex, errorText);
}
