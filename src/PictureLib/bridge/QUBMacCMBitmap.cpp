// The bitmap class itself: life cycle, layout, resolution, container, per-thread settings and the
// format-code lookups. Its views as toolkit images are in QUBMacCMBitmapView.cpp.
#include "PictureLib/QUBMacCMBitmap.h"

#include "PictureLib/bridge/QUBMacCMBitmapState.h"
#include "PictureLib/codecs/PictureFormats.h"
#include "PictureLib/support/PictureLibLimits.h"

#include "platform/Fs.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace picturelib::detail {

// Keeps one interleaved 8-bit pixel block with its layout, size and optional container, and backs
// the class-wide settings with one record per thread. New bitmaps with pixels pass through
// makeRep, which checks the layout before it allocates; initWithBitmapDataPlanes and
// createBitmapImageRep are narrower ways into it. Resolution is not stored for dpiX and dpiY but
// worked out from the pixel count and m_size, which holds points of 1/72 inch. Creating through
// init or createBitmapImageRep clears the calling thread's settings, so a key or encode option has
// to be set after that call, on the thread that will use it.
BridgeSettings& threadSettings()
{
    thread_local BridgeSettings settings;
    return settings;
}

void clearThreadSettings()
{
    BridgeSettings& settings = threadSettings();
    std::memset(settings.password, 0, sizeof(settings.password));
    settings.encodeOption = 0;
    settings.imageFlags = 0;
}

} // namespace picturelib::detail

using picturelib::detail::threadSettings;

// ---- Life cycle ----

QUBMacCMBitmap::QUBMacCMBitmap() = default;

QUBMacCMBitmap::~QUBMacCMBitmap() = default;

QUBMacCMBitmap::QUBMacCMBitmap(const QUBMacCMBitmap& other)
    : m_lXDpi(other.m_lXDpi)
    , m_lYDpi(other.m_lYDpi)
    , m_stCFS(other.m_stCFS ? std::make_unique<CCustomFileStructure>(*other.m_stCFS) : nullptr)
    , m_width(other.m_width)
    , m_height(other.m_height)
    , m_samplesPerPixel(other.m_samplesPerPixel)
    , m_bytesPerRow(other.m_bytesPerRow)
    , m_hasAlpha(other.m_hasAlpha)
    , m_colorSpace(other.m_colorSpace)
    , m_bitmapFormat(other.m_bitmapFormat)
    , m_size(other.m_size)
{
    // A bitmap without pixels copies as one without pixels. The new block is not cleared, because
    // the copy overwrites all of it, row padding included.
    if (other.m_data) {
        m_data = picturelib::makePixelBuffer(other.byteCount(), false);
        std::memcpy(m_data.get(), other.m_data.get(), other.byteCount());
    }
}

QUBMacCMBitmap& QUBMacCMBitmap::operator=(const QUBMacCMBitmap& other)
{
    if (this != &other) {
        // The copy is finished before anything here changes, so an allocation that throws leaves
        // this bitmap as it was.
        QUBMacCMBitmap copy(other);
        *this = std::move(copy);
    }
    return *this;
}

QUBMacCMBitmap::QUBMacCMBitmap(QUBMacCMBitmap&& other) noexcept = default;
QUBMacCMBitmap& QUBMacCMBitmap::operator=(QUBMacCMBitmap&& other) noexcept = default;

QUBMacCMBitmap& QUBMacCMBitmap::init()
{
    // Affects every bitmap used on this thread, not just this one. The 96 below goes into the two
    // stored fields only; dpiX and dpiY read m_size and do not change.
    picturelib::detail::clearThreadSettings();
    m_lXDpi = 96;
    m_lYDpi = 96;
    return *this;
}

std::unique_ptr<QUBMacCMBitmap> QUBMacCMBitmap::makeRep(const std::uint8_t* pixels, long wide,
                                                        long high, long samples, bool alpha,
                                                        ColorSpace space, long bytesPerRow,
                                                        bool zeroed)
{
    const long colourSamples = space == ColorSpace::DeviceRGB ? 3 : 1;
    // RGB takes 3 samples, or 4 with alpha; any other colour space takes 1, or 2 with alpha.
    if (samples != colourSamples + (alpha ? 1 : 0))
        return nullptr;
    // The test for less than 1 comes first, since a negative side cast to unsigned would turn into
    // a huge number.
    if (wide < 1 || high < 1 || std::uint64_t(wide) > picturelib::kMaxPictureSide
        || std::uint64_t(high) > picturelib::kMaxPictureSide)
        return nullptr;
    // Padding at the end of a row is allowed: 10 RGB pixels need 30 bytes, so 32 is accepted and
    // 29 refused.
    if (bytesPerRow < wide * samples)
        return nullptr;
    const std::uint64_t bytes = std::uint64_t(bytesPerRow) * std::uint64_t(high);
    if (bytes > picturelib::maxPixelBlockBytes())
        return nullptr;

    auto bitmap = std::make_unique<QUBMacCMBitmap>();
    if (pixels) {
        // Copied over at once: no need to clear first (big pictures pay for every pass).
        bitmap->m_data = picturelib::makePixelBuffer(std::size_t(bytes), false);
        // Reads full rows, so the caller's buffer must include the padding of the last one: 10 x 4
        // RGB pixels at 32 bytes a row read 128 bytes, though the last pixel ends at 126.
        std::memcpy(bitmap->m_data.get(), pixels, std::size_t(bytes));
    } else {
        bitmap->m_data = picturelib::makePixelBuffer(std::size_t(bytes), zeroed);
    }
    bitmap->m_width = wide;
    bitmap->m_height = high;
    bitmap->m_samplesPerPixel = samples;
    bitmap->m_bytesPerRow = bytesPerRow;
    bitmap->m_hasAlpha = alpha;
    bitmap->m_colorSpace = space;
    // One point per pixel, so a new bitmap reports 72 dpi until setdpiX or setdpiY changes the
    // size.
    bitmap->m_size = platform::Size{double(wide), double(high)};
    return bitmap;
}

std::unique_ptr<QUBMacCMBitmap> QUBMacCMBitmap::initWithBitmapDataPlanes(
    const std::uint8_t* pixels, long nPixelsWide, long nPixelsHigh, long nBitsPerSample,
    long nSamplesPerPixel, bool bHasAlpha, ColorSpace colorSpace, long nBytesPerRow,
    long nBitsPerPixel)
{
    // Samples are one byte each and packed within the pixel, so the bits per pixel must agree: 24
    // for 3 samples, 32 for 4.
    if (nBitsPerSample != 8 || nBitsPerPixel != nSamplesPerPixel * 8)
        return nullptr;
    return makeRep(pixels, nPixelsWide, nPixelsHigh, nSamplesPerPixel, bHasAlpha, colorSpace,
                   nBytesPerRow);
}

std::unique_ptr<QUBMacCMBitmap> QUBMacCMBitmap::createBitmapImageRep(
    const std::uint8_t* pixels, long nPixelsWide, long nPixelsHigh, long nBitsPerSample,
    long nSamplesPerPixel, bool bHasAlpha, long nBytesPerRow, long nBitsPerPixel)
{
    auto bitmap = initWithBitmapDataPlanes(pixels, nPixelsWide, nPixelsHigh, nBitsPerSample,
                                           nSamplesPerPixel, bHasAlpha, ColorSpace::DeviceRGB,
                                           nBytesPerRow, nBitsPerPixel);
    // Cleared only on success; a refused layout leaves the thread's key and options in place.
    if (bitmap)
        picturelib::detail::clearThreadSettings();
    return bitmap;
}

// ---- Class-wide settings ----

void QUBMacCMBitmap::setEncodeOption(int nEncodeOption)
{
    threadSettings().encodeOption = nEncodeOption;
}

void QUBMacCMBitmap::setEncrptPassword(const QString& password)
{
    const QByteArray utf8 = password.toUtf8();
    if (utf8.isEmpty())
        return;
    char* key = threadSettings().password;
    // Cleared first so that a shorter key keeps no tail of the last one: "xy" after "abcdefgh"
    // must not become "xycdefgh". The limit of 8 counts UTF-8 bytes, not characters.
    std::memset(key, 0, sizeof(threadSettings().password));
    std::memcpy(key, utf8.constData(), std::min<std::size_t>(std::size_t(utf8.size()), 8));
}

int QUBMacCMBitmap::getColorSpace() const
{
    // Read from the thread's settings, not from m_colorSpace, so the answer does not depend on
    // which bitmap is asked.
    return threadSettings().imageFlags;
}

// ---- Format codes ----

unsigned QUBMacCMBitmap::getImageFormat(const QString& text, bool bExtension)
{
    // With the flag on, the whole text is looked up as a filter; with it off, the text is a path
    // and only its extension counts.
    if (bExtension)
        return PictureFormatForFilter(text.toUtf8().toStdString());
    return getImageFormatForExt(platform::Fs::extensionOf(text));
}

unsigned QUBMacCMBitmap::getImageFormatForExt(const QString& extension)
{
    return PictureFormatForBridgeExtension(extension.toUtf8().toStdString());
}

// ---- Red and blue ----

void QUBMacCMBitmap::swapRAndBComponents(std::uint8_t* pixels, unsigned long dwWidth,
                                         unsigned long dwHeight, unsigned long dwRowBytes,
                                         bool bHasAlpha)
{
    if (!pixels || dwHeight == 0)
        return;
    const unsigned long pixelBytes = bHasAlpha ? 4 : 3;
    // Only whole pixels: a pixel that starts inside the span but ends past it would reach into
    // the next row, or past the buffer on the last one.
    const unsigned long span = dwWidth > dwRowBytes / pixelBytes ? dwRowBytes
                                                                 : dwWidth * pixelBytes;
    for (unsigned long y = 0; y < dwHeight; ++y) {
        std::uint8_t* row = pixels + std::size_t(y) * dwRowBytes;
        for (unsigned long x = 0; x + pixelBytes <= span; x += pixelBytes)
            std::swap(row[x], row[x + 2]);
    }
}

// ---- Container, depth, resolution ----

void QUBMacCMBitmap::setCustomFileStructure(const CCustomFileStructure* container)
{
    // The bitmap owns its own copy, so the caller keeps the one passed in. The copy is made before
    // the old container is released; null removes it.
    m_stCFS = container ? std::make_unique<CCustomFileStructure>(*container) : nullptr;
}

int QUBMacCMBitmap::getBitsPerPixel() const
{
    // Only two answers exist: grey bitmaps of 8 or 16 bits also report 24.
    return bitsPerPixel() <= 24 ? 24 : 32;
}

float QUBMacCMBitmap::dpiX() const
{
    return float(double(m_width) * 72.0 / m_size.width);
}

float QUBMacCMBitmap::dpiY() const
{
    return float(double(m_height) * 72.0 / m_size.height);
}

void QUBMacCMBitmap::setdpiX(int dpi)
{
    // Changes the size in points and leaves the pixels alone: 600 pixels at 300 dpi give 600 * 72
    // / 300 = 144 points, from which dpiX gets 300 back. Zero or less is ignored, which also
    // avoids dividing by zero.
    if (dpi > 0)
        m_size.width = double(m_width) * 72.0 / dpi;
}

void QUBMacCMBitmap::setdpiY(int dpi)
{
    if (dpi > 0)
        m_size.height = double(m_height) * 72.0 / dpi;
}
