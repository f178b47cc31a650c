// The bridge's loaders: picture files and image objects into bitmaps, with the size limit and its
// alert.
#include "PictureLib/QUBMacCMBitmap.h"

#include "PictureLib/bridge/QUBMacCMBitmapState.h"
#include "PictureLib/codecs/CPictureGIF.h"
#include "PictureLib/codecs/CPictureJPG.h"
#include "PictureLib/codecs/PictureCodecRegistry.h"
#include "PictureLib/io/CPicIOFile.h"
#include "PictureLib/io/PictureOpenFile.h"
#include "PictureLib/ownformats/OwnFormatKeys.h"
#include "PictureLib/picture/CPicture.h"
#include "PictureLib/support/PictureLoadBudget.h"

#include "platform/Alert.h"
#include "platform/Pixel.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

namespace {

// Where the pixels of an image's pixel block (or of its 32-bit copy) lie, read from the block's
// own header.
struct PixelBlock {
    const std::uint8_t* pixels = nullptr;
    long width = 0;
    long height = 0;
    long bytesPerRow = 0;
    bool rgba = false;
};

std::optional<PixelBlock> pixelBlockOf(const void* block)
{
    if (!block)
        return std::nullopt;
    tagBITMAPINFOHEADER head;
    std::memcpy(&head, block, sizeof(head));
    if (head.biWidth <= 0 || head.biHeight <= 0)
        return std::nullopt;
    PixelBlock result;
    result.width = head.biWidth;
    result.height = head.biHeight;
    result.rgba = head.biBitCount == 32;
    if (result.rgba) {
        result.bytesPerRow = 4 * result.width;
    } else if (head.biBitCount == 24) {
        result.bytesPerRow = long(head.biSizeImage / std::uint32_t(head.biHeight));
        if (result.bytesPerRow < 3 * result.width)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    result.pixels = static_cast<const std::uint8_t*>(block) + sizeof(tagBITMAPINFOHEADER)
        + std::size_t(head.biClrUsed) * sizeof(tagRGBQUAD);
    return result;
}

bool hasPixels(CPicture& picture)
{
    return picture.pDibBlock && picture.GetBits() && picture.head.biWidth > 0
        && picture.head.biHeight > 0;
}

// Palette pictures become 24-bit, as the bitmap has no palette.
void raisePaletteDepth(CPicture& picture)
{
    if (hasPixels(picture) && picture.head.biBitCount < 24)
        picture.IncreaseBpp(24);
}

// Shows the size alert on the GUI thread (a worker waits for the answer) and answers whether
// the picture is refused.
bool refuseOversized(long width, long height)
{
    if (!QUBMacCMBitmap::exceedsSizeLimit(std::uint64_t(width), std::uint64_t(height)))
        return false;
    platform::Alert::error(QStringLiteral("IMG_MAX_LIMIT_ERR")).run();
    return true;
}

// Turns the bitmap's copy of a picture's pixel block from the picture's blue-first order to the
// bitmap's red-first one, and marks it straight when it has alpha the picture holds straight.
void takeOverPictureOrder(QUBMacCMBitmap& bitmap, const PixelBlock& block, const CPicture& picture)
{
    QUBMacCMBitmap::swapRAndBComponents(bitmap.bitmapData(), (unsigned long)(block.width),
                                        (unsigned long)(block.height),
                                        (unsigned long)(block.bytesPerRow), block.rgba);
    if (bitmap.samplesPerPixel() == 4 && !picture.info.bAlphaPremultiplied)
        bitmap.setBitmapFormat(QUBMacCMBitmap::BitmapFormat::AlphaNonpremultiplied);
}

QByteArray localPath(const QString& path)
{
    return QFile::encodeName(path);
}

// The format a file's first bytes name, whatever its extension says; 0 when they name none.
unsigned formatOfSignature(const std::uint8_t* b)
{
    if (b[0] == 'B' && b[1] == 'M')
        return QUBMacCMBitmap::kFormatBMP;
    if (std::memcmp(b, "GIF8", 4) == 0)
        return QUBMacCMBitmap::kFormatGIF;
    if (std::memcmp(b, "\x89PNG", 4) == 0)
        return QUBMacCMBitmap::kFormatPNG;
    if (b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF)
        return QUBMacCMBitmap::kFormatJPEG;
    if (std::memcmp(b, "II*", 4) == 0 || std::memcmp(b, "MM\0*", 4) == 0)
        return QUBMacCMBitmap::kFormatTIFF;
    return 0;
}

// The picture's size as its headers announce it, read before anything is decoded, so that the
// size limit refuses a huge picture before its pixels cost memory and time. Empty when the
// headers cannot be read: the decoder then decides.
std::optional<std::pair<std::uint64_t, std::uint64_t>> announcedSize(const QByteArray& file,
                                                                     unsigned code)
{
    const PictureFile opened = OpenPictureFile(file.constData(), nullptr, 0);
    if (!opened)
        return std::nullopt;
    std::uint8_t signature[4] = {};
    if (std::fread(signature, 1, sizeof(signature), opened.get()) != sizeof(signature)
        || std::fseek(opened.get(), 0, SEEK_SET) != 0)
        return std::nullopt;
    if (const unsigned named = formatOfSignature(signature))
        code = named;
    CPicIOFile stream(opened.get());
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (code == QUBMacCMBitmap::kFormatGIF) {
        if (!CPictureGIF::PictureSize(&stream, width, height))
            return std::nullopt;
    } else {
        const PictureCodecOps* ops = code != QUBMacCMBitmap::kFormatAny ? FindPictureCodec(code)
                                                                        : nullptr;
        tagPictureHeader header{};
        header.imagetype = code;
        CPicture probe(code);
        if (!ops || !ops->decodeHeader || !ops->decodeHeader(probe, &stream, header)
            || header.biWidth <= 0 || header.biHeight <= 0)
            return std::nullopt;
        width = static_cast<std::uint32_t>(header.biWidth);
        height = static_cast<std::uint32_t>(header.biHeight);
    }
    return std::make_pair(std::uint64_t(width), std::uint64_t(height));
}

} // namespace

bool QUBMacCMBitmap::exceedsSizeLimit(std::uint64_t width, std::uint64_t height)
{
    const std::uint64_t area = width * height;
    return (width > kMaxLoadWidth && area > kMaxLoadArea)
        || (height > kMaxLoadHeight && area > kMaxLoadArea);
}

std::unique_ptr<QUBMacCMBitmap> QUBMacCMBitmap::fromFile(const QString& path,
                                                         const char* pcszPassword)
{
    return loadFile(path, pcszPassword).bitmap;
}

QUBMacCMBitmap::Loaded QUBMacCMBitmap::loadFile(const QString& path, const char* pcszPassword)
{
    const unsigned code = getImageFormat(path, false);
    if (code == kFormatJPEG || code == kFormatTIFF)
        return loadThroughToolkit(path, code);
    return {loadThroughPicture(path, pcszPassword, false, false), false};
}

std::unique_ptr<QUBMacCMBitmap> QUBMacCMBitmap::fromFile(const QString& path,
                                                         bool /*bUseEmbeddedColorManagement*/)
{
    const std::string password = OwnFormatKeys::firstFormatPassword();
    return fromFile(path, password.c_str());
}

std::unique_ptr<QUBMacCMBitmap> QUBMacCMBitmap::fromFile(const QString& path,
                                                         const char* pcszPassword, bool b24Bit)
{
    return loadThroughPicture(path, pcszPassword, true, b24Bit);
}

// The general loader (`twentyFourBit` false) and the 24-bit loader (true, keep32 = b24Bit).
std::unique_ptr<QUBMacCMBitmap> QUBMacCMBitmap::loadThroughPicture(const QString& path,
                                                                   const char* key,
                                                                   bool twentyFourBit, bool b24Bit)
{
    const unsigned code = getImageFormat(path, false);
    // JRV is read only with a key; without one the file is not even opened.
    if (code == kFormatJRV && !key)
        return nullptr;
    const QByteArray file = localPath(path);
    const std::optional<std::pair<std::uint64_t, std::uint64_t>> announced = announcedSize(file,
                                                                                           code);
    if (announced && refuseOversized(long(announced->first), long(announced->second)))
        return nullptr;
    // The picture and the bitmap's copy of it are one load's memory.
    const picturelib::PictureLoadBudget::Scope budget;
    const bool keep32 = twentyFourBit ? b24Bit : true;
    // A colour JPEG for the 24-bit loader is decoded straight into the bitmap, with the same
    // pixels, resolution and flag and no picture to copy; whatever the direct decoder refuses
    // (grey, CMYK, another format under the name, a broken file) takes the general way.
    if (twentyFourBit && !keep32 && code == kFormatJPEG) {
        if (auto bitmap = loadJpegDirect(file, 3))
            return bitmap;
    }
    std::unique_ptr<CPicture> picture = code == kFormatJRV
        ? std::make_unique<CPicture>(file.constData(), key, 1u, false, keep32)
        : std::make_unique<CPicture>(file.constData(), std::int32_t(code), false, keep32);

    std::optional<PixelBlock> block;
    if (twentyFourBit) {
        // The 24-bit loader reads the image's own 24-bit rows; a palette picture is raised
        // first, since its rows are narrower than 3 bytes a pixel.
        raisePaletteDepth(*picture);
        if (hasPixels(*picture))
            block = pixelBlockOf(picture->pDibBlock);
        if (block)
            block->rgba = false;
    } else {
        raisePaletteDepth(*picture);
        block = pixelBlockOf(picture->GetImageDataWithAlpha());
    }
    if (!block)
        return nullptr;
    if (refuseOversized(block->width, block->height))
        return nullptr;

    const long samples = block->rgba ? 4 : 3;
    const picturelib::PictureLoadBudget::Hold copy(std::uint64_t(block->bytesPerRow)
                                                   * std::uint64_t(block->height));
    if (!copy)
        return nullptr;
    auto bitmap = createBitmapImageRep(block->pixels, block->width, block->height, 8, samples,
                                       block->rgba, block->bytesPerRow, samples * 8);
    if (!bitmap)
        return nullptr;
    takeOverPictureOrder(*bitmap, *block, *picture);
    bitmap->setXDpi(picture->info.xDPI);
    bitmap->setYDpi(picture->info.yDPI);
    // After the creating initialiser, which clears the flag, so that callers can read it.
    if (twentyFourBit)
        picturelib::detail::threadSettings().imageFlags = picture->info.nColorSpace;
    return bitmap;
}

// The decoder writes the opaque pixels into a bitmap made for it, bottom row first; the bitmap's
// memory is held in the load's budget until the load ends.
class QUBMacCMBitmap::JpegTarget final : public CPictureJPG::RgbaTarget {
public:
    explicit JpegTarget(unsigned pixelBytes)
        : m_pixelBytes(pixelBytes)
    {
    }

    unsigned pixelBytes() const override { return m_pixelBytes; }

    void describe(std::int32_t xDpi, std::int32_t yDpi, std::int32_t space) override
    {
        this->xDpi = xDpi;
        this->yDpi = yDpi;
        colourSpace = space;
    }

    std::uint8_t* begin(std::uint32_t width, std::uint32_t height) override
    {
        const bool rgba = m_pixelBytes == 4;
        // Rows of 24-bit pixels are padded to four bytes, as a decoded picture's are.
        const long rowBytes = rgba ? long(width) * 4 : (long(width) * 3 + 3) & ~3L;
        const std::uint64_t bytes = std::uint64_t(rowBytes) * height;
        m_hold.emplace(bytes);
        if (!*m_hold)
            return nullptr;
        // Every byte is written by the decoder: the memory needs no zero-filling first. No
        // exception may cross the decoder's frames, so a heap that refuses is a refusal.
        try {
            bitmap = makeRep(nullptr, long(width), long(height), rgba ? 4 : 3, rgba,
                             ColorSpace::DeviceRGB, rowBytes, false);
        } catch (const std::bad_alloc&) {
            bitmap.reset();
        }
        return bitmap ? bitmap->bitmapData() : nullptr;
    }

    std::unique_ptr<QUBMacCMBitmap> bitmap;
    std::int32_t xDpi = 0;
    std::int32_t yDpi = 0;
    std::int32_t colourSpace = 0;

private:
    unsigned m_pixelBytes;
    std::optional<picturelib::PictureLoadBudget::Hold> m_hold;
};

std::unique_ptr<QUBMacCMBitmap> QUBMacCMBitmap::loadJpegDirect(const QByteArray& file,
                                                               unsigned pixelBytes,
                                                               unsigned divisor)
{
    const PictureFile opened = OpenPictureFile(file.constData(), nullptr, 0);
    if (!opened)
        return nullptr;
    CPicIOFile stream(opened.get());
    JpegTarget target(pixelBytes == 3 ? 3 : 4);
    if (pixelBytes != 3) {
        if (!CPictureJPG::DecodeRgba(&stream, target, nullptr, nullptr, divisor))
            return nullptr;
        return std::move(target.bitmap);
    }
    // The resolution comes from the EXIF data first, as the decoded picture's does.
    CPictureJPG exif;
    exif.DecodeExif(&stream);
    if (!CPictureJPG::DecodeRgba(&stream, target, nullptr, &exif.m_exifinfo) || !target.bitmap)
        return nullptr;
    target.bitmap->setXDpi(target.xDpi);
    target.bitmap->setYDpi(target.yDpi);
    // As the creating initialiser leaves them, then with the loader's flag.
    picturelib::detail::clearThreadSettings();
    picturelib::detail::threadSettings().imageFlags = target.colourSpace;
    return std::move(target.bitmap);
}

std::unique_ptr<QUBMacCMBitmap> QUBMacCMBitmap::reducedFromFile(const QString& path,
                                                                unsigned divisor)
{
    if ((divisor != 2 && divisor != 4 && divisor != 8)
        || getImageFormat(path, false) != kFormatJPEG)
        return nullptr;
    const picturelib::PictureLoadBudget::Scope budget;
    return loadJpegDirect(localPath(path), 4, divisor);
}

// JPEG and TIFF as the platform's own reader gave them: the picture drawn upright into a 32-bit
// premultiplied RGBA bitmap through a flipped context, which leaves the bottom row first in
// memory, as the image library has it; so the rows are taken over in their order. Being drawn
// into, the bitmap keeps the default (premultiplied) format.
QUBMacCMBitmap::Loaded QUBMacCMBitmap::loadThroughToolkit(const QString& path, unsigned code)
{
    const QByteArray file = localPath(path);
    const picturelib::PictureLoadBudget::Scope budget;
    // A colour JPEG, opaque, needs no drawing: its decoded pixels are the bitmap's. Anything
    // the direct decoder refuses (grey, CMYK, another format under the name, a broken file)
    // takes the general way, which decides as it always did.
    if (code == kFormatJPEG) {
        if (auto bitmap = loadJpegDirect(file))
            return {std::move(bitmap), true};
    }
    CPicture picture(file.constData(), std::int32_t(code), false, true);
    raisePaletteDepth(picture);
    if (!hasPixels(picture) || picture.head.biBitCount != 24)
        return {};
    const long wide = picture.head.biWidth;
    const long high = picture.head.biHeight;
    const picturelib::PictureLoadBudget::Hold copy(std::uint64_t(wide) * std::uint64_t(high) * 4);
    if (!copy)
        return {};
    auto bitmap = makeRep(nullptr, wide, high, 4, true, ColorSpace::DeviceRGB, wide * 4);
    if (!bitmap)
        return {};

    // Drawing premultiplies straight colours by their alpha. Colours that a TIFF file stores
    // premultiplied (associated alpha) are taken as they are, only kept within their alpha as
    // premultiplied colours must be.
    const std::uint8_t* alpha = picture.pAlphaMask;
    const bool premultiplied = picture.info.bAlphaPremultiplied;
    const auto draw = [premultiplied](std::uint8_t c, std::uint8_t level) {
        return premultiplied ? std::min(c, level) : platform::premultiplyValue(c, level);
    };
    for (long y = 0; y < high; ++y) {
        const std::uint8_t* in = picture.GetBits(std::uint32_t(y));
        std::uint8_t* out = bitmap->bitmapData() + std::size_t(y) * std::size_t(wide) * 4;
        const std::uint8_t* a = alpha ? alpha + std::size_t(y) * std::size_t(wide) : nullptr;
        for (long x = 0; x < wide; ++x, in += 3, out += 4) {
            const std::uint8_t level = a ? a[x] : 255;
            out[0] = draw(in[2], level);
            out[1] = draw(in[1], level);
            out[2] = draw(in[0], level);
            out[3] = level;
        }
    }
    // Without an alpha mask every pixel was drawn with alpha 255.
    return {std::move(bitmap), !alpha};
}

std::unique_ptr<QUBMacCMBitmap> QUBMacCMBitmap::createBitmapImageRepFromPicture(CPicture* picture)
{
    if (!picture)
        return nullptr;
    raisePaletteDepth(*picture);
    const std::optional<PixelBlock> block = pixelBlockOf(picture->GetImageDataWithAlpha());
    if (!block)
        return nullptr;
    const long samples = block->rgba ? 4 : 3;
    auto bitmap = makeRep(block->pixels, block->width, block->height, samples, block->rgba,
                          ColorSpace::DeviceRGB, block->bytesPerRow);
    if (!bitmap)
        return nullptr;
    // Swapped in the copy: the caller's image keeps its blue-first order.
    takeOverPictureOrder(*bitmap, *block, *picture);
    return bitmap;
}
