// The bitmap class of all four programs and its bridge to the image library: 8-bit samples,
// interleaved, with explicit bytes per row, DPI fields, a point size and an optional section
// container.
#pragma once

#include "PictureLib/io/CCustomFileStructure.h"
#include "PictureLib/support/PixelBlockMemory.h"

#include "platform/Geometry.h"
#include "platform/Pixel.h"

#include <QImage>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

class CPicture;

// A bitmap owns one pixel buffer of pixelsHigh() rows of bytesPerRow() bytes; each row starts
// with pixelsWide() pixels of samplesPerPixel() 8-bit samples (1 grey, 3 RGB, 4 RGBA; red
// first) and may end in padding. Bitmaps made from picture files and from image objects keep
// the image library's row order: the picture's bottom row is the first row in memory. A drawing
// context on imageView() (platform::BitmapContext) has y = 0 at the last memory row, as the
// platform the programs come from had, so such a bitmap drawn upright shows upside down; callers
// draw it flipped.
//
// Class-wide settings of the bridge (the own-format key, the encode option and the colour-space
// flag of the last 24-bit load) are kept per thread: a caller sets them on the thread that saves,
// right before the save, and every init() and createBitmapImageRep() on that thread clears them.
//
// Factories return a bitmap owned by the caller, or null. A bitmap is used by one thread at a
// time; loading, saving and converting work on any thread (no QPixmap, no widgets).
class QUBMacCMBitmap {
public:
    // The colour space of the samples: device RGB(A) or, for 1-sample masks, calibrated white.
    enum class ColorSpace { DeviceRGB, CalibratedWhite };

    // The platform's bitmap format flags, of which only the alpha flag matters here: whether the
    // colour samples of a 4-sample bitmap are premultiplied by its alpha (Default, as for
    // everything drawn into) or straight (AlphaNonpremultiplied, as picture files hold them).
    // The values are the platform's flag bits.
    enum class BitmapFormat : unsigned { Default = 0, AlphaNonpremultiplied = 1u << 1 };

    // Format codes of the bridge's tables (the image library's codes).
    static constexpr unsigned kFormatAny = 0;
    static constexpr unsigned kFormatBMP = 1;
    static constexpr unsigned kFormatGIF = 2;
    static constexpr unsigned kFormatJPEG = 3;
    static constexpr unsigned kFormatPNG = 4;
    static constexpr unsigned kFormatTIFF = 5;
    static constexpr unsigned kFormatTGA = 6;
    static constexpr unsigned kFormatDVF = 7;
    static constexpr unsigned kFormatXOL = 8;
    static constexpr unsigned kFormatQUC = 9;
    static constexpr unsigned kFormatJRV = 10;

    // Loaded pictures above this many pixels are refused with the alert "IMG_MAX_LIMIT_ERR".
    static constexpr std::uint64_t kMaxLoadWidth = 8000;
    static constexpr std::uint64_t kMaxLoadHeight = 5335;
    static constexpr std::uint64_t kMaxLoadArea = kMaxLoadWidth * kMaxLoadHeight;

    // ---- Life cycle ----
    // A bitmap without pixels, DPI fields 0 (the toolkit's allocation).
    QUBMacCMBitmap();
    ~QUBMacCMBitmap();
    // Deep copies: pixels, DPI fields, point size, container and bitmap format.
    QUBMacCMBitmap(const QUBMacCMBitmap& other);
    QUBMacCMBitmap& operator=(const QUBMacCMBitmap& other);
    QUBMacCMBitmap(QUBMacCMBitmap&& other) noexcept;
    QUBMacCMBitmap& operator=(QUBMacCMBitmap&& other) noexcept;

    // The plain initialiser: clears this thread's class-wide settings and sets both DPI fields
    // to 96. Pixels are left as they are.
    QUBMacCMBitmap& init();

    // The creating initialiser: a bitmap of the given layout whose pixels are copied from
    // `pixels` (height x bytes per row bytes) or zero when `pixels` is null. On success this
    // thread's class-wide settings are cleared; DPI fields stay 0; the bitmap format is Default
    // (premultiplied), so whoever fills it with straight samples says so with setBitmapFormat.
    // Null for a layout that is not 8-bit interleaved 1, 3 or 4 samples (bits per pixel = 8 x
    // samples), for sizes below 1, rows shorter than their pixels, or a buffer above the image
    // library's pixel-block limit.
    static std::unique_ptr<QUBMacCMBitmap> createBitmapImageRep(
        const std::uint8_t* pixels, long nPixelsWide, long nPixelsHigh, long nBitsPerSample,
        long nSamplesPerPixel, bool bHasAlpha, long nBytesPerRow, long nBitsPerPixel);

    // The toolkit's initialiser: as createBitmapImageRep, with a colour space, and leaving the
    // class-wide settings alone.
    static std::unique_ptr<QUBMacCMBitmap> initWithBitmapDataPlanes(
        const std::uint8_t* pixels, long nPixelsWide, long nPixelsHigh, long nBitsPerSample,
        long nSamplesPerPixel, bool bHasAlpha, ColorSpace colorSpace, long nBytesPerRow,
        long nBitsPerPixel);

    // The toolkit's capture of a focused drawing area: the pixels of `rect` (user space of a
    // platform::BitmapContext on `focused`: origin bottom left, y up), made integral and clipped
    // to the image, as a 32-bit premultiplied RGBA bitmap whose first memory row is the
    // rectangle's top row (a straight `focused` image is premultiplied on the way). Leaves the
    // class-wide settings alone; null for an empty area.
    static std::unique_ptr<QUBMacCMBitmap> initWithFocusedViewRect(const QImage& focused,
                                                                   const platform::Rect& rect);

    // ---- The toolkit's bitmap accessors ----
    bool isNull() const { return !m_data; }
    long pixelsWide() const { return m_width; }
    long pixelsHigh() const { return m_height; }
    long bitsPerSample() const { return 8; }
    long samplesPerPixel() const { return m_samplesPerPixel; }
    bool hasAlpha() const { return m_hasAlpha; }
    bool isPlanar() const { return false; }
    long bitsPerPixel() const { return m_samplesPerPixel * 8; }
    long bytesPerRow() const { return m_bytesPerRow; }
    ColorSpace colorSpaceName() const { return m_colorSpace; }
    // Bytes of the pixel buffer (rows x bytes per row).
    std::size_t byteCount() const { return std::size_t(m_height) * std::size_t(m_bytesPerRow); }
    std::uint8_t* bitmapData() { return m_data.get(); }
    const std::uint8_t* bitmapData() const { return m_data.get(); }
    // The samples as the platform's pixel routines take them.
    platform::PixelBuffer pixels()
    {
        return {m_data.get(), std::size_t(m_width), std::size_t(m_height),
                std::size_t(m_bytesPerRow)};
    }
    platform::ConstPixelBuffer pixels() const
    {
        return {m_data.get(), std::size_t(m_width), std::size_t(m_height),
                std::size_t(m_bytesPerRow)};
    }
    // Size in points; a new bitmap measures its pixels at 72 dpi.
    platform::Size size() const { return m_size; }
    void setSize(const platform::Size& size) { m_size = size; }

    // Whether the colour samples of a 4-sample bitmap are premultiplied by its alpha. Changing
    // the format changes no pixel byte, only how the bytes are read (views, saving); it means
    // nothing for 1- and 3-sample bitmaps.
    BitmapFormat bitmapFormat() const { return m_bitmapFormat; }
    void setBitmapFormat(BitmapFormat format) { m_bitmapFormat = format; }
    bool isAlphaPremultiplied() const
    {
        return m_bitmapFormat != BitmapFormat::AlphaNonpremultiplied;
    }
    // Whether the colour samples have to be divided by the alpha before they are straight.
    bool holdsPremultipliedColour() const
    {
        return m_samplesPerPixel == 4 && isAlphaPremultiplied();
    }
    // Divides premultiplied colours by their alpha, in place, and marks the bitmap straight.
    void makeStraight();

    // A QImage over this bitmap's own buffer (no copy): for 4 samples RGBA8888_Premultiplied,
    // or RGBA8888 when the bitmap format says straight alpha; RGB888 for 3 samples, Grayscale8
    // for 1. Drawing into it (platform::BitmapContext) changes the bitmap; drawing into a
    // straight bitmap works but rounds its samples through premultiplied form, so bitmaps that
    // are drawn into are made premultiplied. Valid while the bitmap lives and keeps its buffer;
    // copying the QImage detaches the copy. A null QImage for a bitmap without pixels.
    QImage imageView();
    // A read-only view; drawing into it copies.
    QImage imageView() const;

    // ---- Loading (any thread) ----
    // Loads a picture file by its extension's format code. JPEG and TIFF come as 32-bit
    // premultiplied RGBA with DPI fields 0 and no size check; other formats through the image
    // library, palette pictures raised to 24 bits, 32 bits with straight alpha when the picture
    // has alpha, DPI fields from the file.
    // JRV needs a key (null key: null, the file is not opened); no other format gets one.
    // Pictures above kMaxLoadArea pixels show the size alert (on the GUI thread) and give null.
    static std::unique_ptr<QUBMacCMBitmap> fromFile(const QString& path, const char* pcszPassword);
    // As above with the first format password; the flag is not used.
    static std::unique_ptr<QUBMacCMBitmap> fromFile(const QString& path,
                                                    bool bUseEmbeddedColorManagement);
    // What fromFile(path, pcszPassword) gives, and whether the loader wrote every alpha byte of
    // the 4-sample bitmap as 255 itself (a JPEG; a TIFF without alpha): a caller that would look
    // at every alpha byte to learn that need not. False says nothing either way.
    struct Loaded {
        std::unique_ptr<QUBMacCMBitmap> bitmap;
        bool opaque = false;
    };
    static Loaded loadFile(const QString& path, const char* pcszPassword);
    // A 24-bit RGB load of every format through the image library (rows dwEffWidth bytes);
    // b24Bit is handed to the image as keep32. Sets this thread's colour-space flag.
    static std::unique_ptr<QUBMacCMBitmap> fromFile(const QString& path, const char* pcszPassword,
                                                    bool b24Bit);
    // The size a reduced copy of a width x height picture gets.
    using ReducedSize = std::function<std::pair<long, long>(long width, long height)>;
    // What fromFile(path, ...) gives, reduced by nearest sampling to the size `reducedSize`
    // gives for the picture's size, exactly as the thumbnail helper reduces a bitmap (rows and
    // columns from picturelib::nearestSource; default format, DPI fields 0). Only JPEG files
    // are read this way: their rows are sampled as they are decoded, so the whole picture is
    // never held. Null for any other format and whenever the row-by-row decode fails; the
    // caller then loads the whole picture, which decides what that file gives.
    static std::unique_ptr<QUBMacCMBitmap> sampledFromFile(const QString& path,
                                                           const ReducedSize& reducedSize);
    // What fromFile(path, ...) gives of a colour JPEG file, decoded reduced by DCT scaling (as
    // good as a box filter, and as fast as the smaller picture) to a `divisor`-th of its width
    // and height, each rounded up; its resolution stays the file's. Divisors are 2, 4 and 8.
    // Null for any other divisor or format and whenever that decode fails: the caller then
    // loads the whole picture.
    static std::unique_ptr<QUBMacCMBitmap> reducedFromFile(const QString& path, unsigned divisor);
    // Whether a picture of that size is refused by the loaders (products in 64 bits).
    static bool exceedsSizeLimit(std::uint64_t width, std::uint64_t height);

    // ---- Class-wide settings (this thread's) ----
    static void setEncodeOption(int nEncodeOption);
    // The text's UTF-8 form, cut to 8 bytes, becomes the key; an empty text changes nothing.
    static void setEncrptPassword(const QString& password);

    // ---- Format codes ----
    // With bExtension true `text` is a MIME-style filter ("image/jpeg"; a bare extension works
    // too), otherwise a path whose last component's extension is looked up.
    static unsigned getImageFormat(const QString& text, bool bExtension);
    static unsigned getImageFormatForExt(const QString& extension);

    // ---- Image objects ----
    // A bitmap of the picture's pixels (palette pictures raised to 24 bits in place, 32 bits
    // with straight alpha), red first; the picture's pixels are not otherwise changed. DPI
    // fields 0, no class-wide settings touched. Null for a null picture or one without pixels.
    static std::unique_ptr<QUBMacCMBitmap> createBitmapImageRepFromPicture(CPicture* picture);
    // Exchanges bytes 0 and 2 of every whole pixel (4 bytes with alpha, else 3) inside each
    // row's first min(dwRowBytes, dwWidth x pixel size) bytes.
    static void swapRAndBComponents(std::uint8_t* pixels, unsigned long dwWidth,
                                    unsigned long dwHeight, unsigned long dwRowBytes,
                                    bool bHasAlpha);

    // ---- Saving (any thread) ----
    // The own formats' settings of one save: the encode option (1 the JPEG-compressed body) and
    // the key (its first 8 bytes are used). A save handed them uses no thread's class-wide
    // settings, so saves on different threads never see each other's.
    struct OwnFormatSave {
        int encodeOption = 0;
        std::string password;
        // Whether a JRV file takes the bitmap's container; without it (or when the bitmap has
        // none) the file holds an empty one.
        bool withContainer = true;
    };
    // Saves in the format code (0: by the path's extension) with the quality's low byte, the
    // DPI fields, this thread's encode option and, for JRV, this thread's key, image version 1
    // and the bitmap's container (an empty one when it has none). Grey bitmaps are saved as grey
    // RGB pictures; premultiplied 4-sample bitmaps are unpremultiplied on the way, since
    // picture files hold straight alpha. The bitmap is not changed. The file is replaced only
    // when the whole picture was written; a new file gets 0666 masked by the umask. False when
    // the image library cannot save it.
    bool saveImageToFile(const QString& path, unsigned unFormat, int nQuality) const;
    // By MIME-style filter; with blDVF the filter is "image/dvf" whatever was given.
    bool saveImageToFile(const QString& path, const QString& pcszImageFilter, int nQuality,
                         bool blDVF) const;
    // The same two saves with the own formats' settings handed in.
    bool saveImageToFile(const QString& path, unsigned unFormat, int nQuality,
                         const OwnFormatSave& own) const;
    bool saveImageToFile(const QString& path, const QString& pcszImageFilter, int nQuality,
                         bool blDVF, const OwnFormatSave& own) const;
    // Save options for the image: nSaveOption from the encode option, TIFF LZW (5), BMP 0.
    bool setProperties(CPicture* picture, int nFormat) const;

    // ---- Container, depth, resolution ----
    // Keeps a deep copy of the container (null drops the one kept).
    void setCustomFileStructure(const CCustomFileStructure* container);
    // The kept copy, or null; the bitmap keeps ownership.
    CCustomFileStructure* customFileStructure() { return m_stCFS.get(); }
    const CCustomFileStructure* customFileStructure() const { return m_stCFS.get(); }
    // 24 up to 24 bits per pixel, else 32.
    int getBitsPerPixel() const;
    // This thread's colour-space flag of the last 24-bit load.
    int getColorSpace() const;
    long getXDpi() const { return m_lXDpi; }
    long getYDpi() const { return m_lYDpi; }
    void setXDpi(long dpi) { m_lXDpi = dpi; }
    void setYDpi(long dpi) { m_lYDpi = dpi; }
    // Resolution through the point size (independent of the DPI fields, which saving uses).
    float dpiX() const;
    float dpiY() const;
    // A dpi of 0 or less is ignored.
    void setdpiX(int dpi);
    void setdpiY(int dpi);

    // ---- Conversions (none swaps red and blue) ----
    // Grey bytes (width x height, no row gap; null: white) to 24-bit RGB, 3 x width (+ gap)
    // bytes a row; the gap bytes are zero.
    static std::unique_ptr<QUBMacCMBitmap> convert8Bppto24Bpp(const std::uint8_t* grey, int width,
                                                              int height);
    static std::unique_ptr<QUBMacCMBitmap> convert8Bppto24Bpp(const std::uint8_t* grey, int width,
                                                              int height, int nOffset);
    // RGB, RGBA or grey to RGBA with alpha 255 (bTransprent) or 0, rows 4 x width bytes. The
    // size is the arguments'; pixels the source does not have stay 0. Null for a null source.
    // The colour samples are copied as they are and the result is straight: colour under alpha
    // 0 is only meaningful straight, and under alpha 255 both readings are the same.
    static std::unique_ptr<QUBMacCMBitmap> convert24Bppto32Bpp(const QUBMacCMBitmap* source,
                                                               bool bTransprent, int width,
                                                               int height);
    // RGBA to RGB (3 x width bytes a row), reading the source as one run of 4-byte pixels /
    // honouring its row gap. Null for a source that is not 32-bit.
    static std::unique_ptr<QUBMacCMBitmap> convert32to24(const QUBMacCMBitmap* source);
    static std::unique_ptr<QUBMacCMBitmap> convert32to24WithOffset(const QUBMacCMBitmap* source);
    // Alpha of a 32-bit bitmap as an 8-bit grey mask (the source skips nOffset bytes after each
    // row) or as a 24-bit grey RGB mask; null for other depths.
    static std::unique_ptr<QUBMacCMBitmap> maskImageFromImage(const QUBMacCMBitmap* source,
                                                              int nOffset);
    static std::unique_ptr<QUBMacCMBitmap> maskImage24BitFromImage(const QUBMacCMBitmap* source);
    // RGBA of the picture's colours and the mask's first sample as alpha; picture pixels the
    // mask does not cover get alpha 0. The result is straight: the colours of a premultiplied
    // 4-sample picture are unpremultiplied by the picture's own alpha first.
    static std::unique_ptr<QUBMacCMBitmap> setMaskImage(const QUBMacCMBitmap* picture,
                                                        const QUBMacCMBitmap* mask);
    // The rectangle (pixels, origin bottom left) of the bitmap as a new 32-bit RGBA bitmap.
    // A 4-sample source is copied byte for byte and keeps its bitmap format; 1- and 3-sample
    // sources come out opaque and premultiplied.
    static std::unique_ptr<QUBMacCMBitmap> cloneImage(const QUBMacCMBitmap* source,
                                                      const platform::Rect& nsNewImageRect);
    // Mirrors in place: 6 top to bottom, any other mode left to right. Always true.
    bool rotateFlip(int mode);

private:
    // Without `pixels` the bitmap's memory is zero-filled, or left as the heap gives it with
    // `zeroed` false, for a caller that writes every byte of it.
    static std::unique_ptr<QUBMacCMBitmap> makeRep(const std::uint8_t* pixels, long wide, long high,
                                                   long samples, bool alpha, ColorSpace space,
                                                   long bytesPerRow, bool zeroed = true);
    class JpegTarget;
    // A colour JPEG decoded straight into a new bitmap of 4 (red, green, blue, alpha) or 3
    // bytes a pixel; null when the decoder refuses it. The 24-bit one takes the resolution and
    // the colour space flag as the 24-bit loader gives them.
    static std::unique_ptr<QUBMacCMBitmap> loadJpegDirect(const QByteArray& file,
                                                          unsigned pixelBytes = 4,
                                                          unsigned divisor = 1);
    // A 24-bit RGB bitmap (3 x width bytes a row) of a 32-bit source's colours, or of its alpha
    // as grey, reading the source's rows as packed 4 x width bytes or with its own row gap. Null
    // for a source that is not 32-bit.
    static std::unique_ptr<QUBMacCMBitmap> rgbOfRGBA(const QUBMacCMBitmap* source, bool packedRows,
                                                     bool alphaAsGrey);
    static Loaded loadThroughToolkit(const QString& path, unsigned code);
    static std::unique_ptr<QUBMacCMBitmap> loadThroughPicture(const QString& path, const char* key,
                                                              bool twentyFourBit, bool b24Bit);
    QImage::Format viewFormat() const;

    long m_lXDpi = 0;
    long m_lYDpi = 0;
    std::unique_ptr<CCustomFileStructure> m_stCFS;

    picturelib::PixelBuffer m_data;
    long m_width = 0;
    long m_height = 0;
    long m_samplesPerPixel = 0;
    long m_bytesPerRow = 0;
    bool m_hasAlpha = false;
    ColorSpace m_colorSpace = ColorSpace::DeviceRGB;
    BitmapFormat m_bitmapFormat = BitmapFormat::Default;
    platform::Size m_size;
};

// Whether the bitmap exists and has pixels of four 8-bit samples (32-bit RGBA): the layout the
// conversions and effect renderers that work on whole pixels require.
inline bool isRGBA(const QUBMacCMBitmap* bitmap)
{
    return bitmap && !bitmap->isNull() && bitmap->samplesPerPixel() == 4;
}
