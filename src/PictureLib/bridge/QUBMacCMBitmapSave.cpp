// The bridge's savers: a bitmap through a new image object into any format code, with the
// thread's key and encode option and the bitmap's section container.
#include "PictureLib/QUBMacCMBitmap.h"

#include "PictureLib/bridge/QUBMacCMBitmapState.h"
#include "PictureLib/io/CPicIOFile.h"
#include "PictureLib/io/PictureSaveFile.h"
#include "PictureLib/ownformats/COwnFormatPicture.h"
#include "PictureLib/ownformats/CPictureDVF.h"
#include "PictureLib/picture/CPicture.h"

#include "platform/Pixel.h"

#include <QFile>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

std::int32_t clampedDpi(long dpi)
{
    return std::int32_t(std::clamp<long>(dpi, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max()));
}

// Fills the image from the bitmap's pixels, blue first as the image library keeps them. The
// bitmap itself is only read, so a save never changes it, whatever thread watches it.
bool fillPicture(CPicture& picture, const QUBMacCMBitmap& bitmap)
{
    const long wide = bitmap.pixelsWide();
    const long high = bitmap.pixelsHigh();
    const std::uint8_t* data = bitmap.bitmapData();
    long bytesPerRow = bitmap.bytesPerRow();
    std::vector<std::uint8_t> expanded;
    if (bitmap.holdsPremultipliedColour()) {
        // Picture files hold straight colours: a drawn (premultiplied) bitmap is divided by its
        // alpha in a copy, or its half-transparent edges would come out dark.
        bytesPerRow = wide * 4;
        expanded.resize(std::size_t(bytesPerRow) * std::size_t(high));
        for (long y = 0; y < high; ++y)
            std::memcpy(expanded.data() + std::size_t(y) * std::size_t(bytesPerRow),
                        data + std::size_t(y) * std::size_t(bitmap.bytesPerRow()),
                        std::size_t(bytesPerRow));
        platform::unpremultiplyRGBA8888(platform::PixelBuffer{
            expanded.data(), std::size_t(wide), std::size_t(high), std::size_t(bytesPerRow)});
        data = expanded.data();
    } else if (bitmap.samplesPerPixel() == 1) {
        // A grey mask is saved as the grey picture it shows.
        bytesPerRow = wide * 3;
        expanded.resize(std::size_t(bytesPerRow) * std::size_t(high));
        for (long y = 0; y < high; ++y) {
            const std::uint8_t* in = data + std::size_t(y) * std::size_t(bitmap.bytesPerRow());
            std::uint8_t* out = expanded.data() + std::size_t(y) * std::size_t(bytesPerRow);
            for (long x = 0; x < wide; ++x, out += 3)
                out[0] = out[1] = out[2] = in[x];
        }
        data = expanded.data();
    }
    const std::uint32_t depth = bitmap.samplesPerPixel() == 4 ? 32 : 24;
    // CreateFromArray copies the rows and never writes to the array.
    if (!picture.CreateFromArray(const_cast<std::uint8_t*>(data), std::uint32_t(wide),
                                 std::uint32_t(high), depth, std::uint32_t(bytesPerRow), false))
        return false;
    QUBMacCMBitmap::swapRAndBComponents(picture.GetBits(), (unsigned long)(wide),
                                        (unsigned long)(high), picture.info.dwEffWidth, false);
    return true;
}

// The bitmap's rows as fillPicture would leave them in the image (24 bits, blue first), for the
// own formats' JPEG bodies, which then need no copy of the picture.
class OwnFormatRows final : public PictureRowSource {
public:
    explicit OwnFormatRows(const QUBMacCMBitmap& bitmap)
        : m_bitmap(bitmap)
    {
    }

    void row(std::int32_t y, std::uint8_t* out, bool redFirst) const override
    {
        const std::uint8_t* in = m_bitmap.bitmapData()
            + std::size_t(y) * std::size_t(m_bitmap.bytesPerRow());
        const std::size_t wide = std::size_t(m_bitmap.pixelsWide());
        if (m_bitmap.samplesPerPixel() == 4)
            redFirst ? pack<4, true>(in, out, wide) : pack<4, false>(in, out, wide);
        else
            redFirst ? pack<3, true>(in, out, wide) : pack<3, false>(in, out, wide);
    }

    const std::uint8_t* redFirstQuads(std::int32_t y) const override
    {
        if (m_bitmap.samplesPerPixel() != 4)
            return nullptr;
        return m_bitmap.bitmapData() + std::size_t(y) * std::size_t(m_bitmap.bytesPerRow());
    }

private:
    // One row's pixels of Step samples to three bytes each; fixed steps and order let the
    // compiler keep the loop tight.
    template <int Step, bool RedFirst>
    static void pack(const std::uint8_t* in, std::uint8_t* out, std::size_t wide)
    {
        if constexpr (Step == 3 && RedFirst) {
            std::memcpy(out, in, wide * 3);
            return;
        }
        for (std::size_t x = 0; x < wide; ++x, in += Step, out += 3) {
            out[RedFirst ? 0 : 2] = in[0];
            out[1] = in[1];
            out[RedFirst ? 2 : 0] = in[2];
        }
    }

    const QUBMacCMBitmap& m_bitmap;
};

// An own-format save with a JPEG body takes the bitmap's rows as they are: straight colour of
// three or four samples, and a thumbnail that is a shrink of them.
bool streamsAsOwnJpeg(const QUBMacCMBitmap& bitmap, unsigned format, int encodeOption)
{
    const long samples = bitmap.samplesPerPixel();
    return (format == QUBMacCMBitmap::kFormatXOL || format == QUBMacCMBitmap::kFormatQUC
            || format == QUBMacCMBitmap::kFormatJRV)
        && std::uint16_t(encodeOption & 0xFFFF) == picturelib::ownformat::kSaveJpeg
        && (samples == 3 || samples == 4) && !bitmap.holdsPremultipliedColour()
        && bitmap.bitmapData() && bitmap.bytesPerRow() >= bitmap.pixelsWide() * samples
        && COwnFormatPicture::ThumbnailShrinks(bitmap.pixelsWide(), bitmap.pixelsHigh());
}

// The bitmap's rows as a DVF file stores them (what fillPicture and the DVF encoder make of them
// together): straight colour, blue first, alpha last for a four-sample bitmap.
class DvfRows final : public CPictureDVF::RowSource {
public:
    explicit DvfRows(const QUBMacCMBitmap& bitmap)
        : m_bitmap(bitmap)
    {
    }

    void row(std::int32_t y, std::uint8_t* out) override
    {
        const std::uint8_t* in = m_bitmap.bitmapData()
            + std::size_t(y) * std::size_t(m_bitmap.bytesPerRow());
        const long wide = m_bitmap.pixelsWide();
        const long samples = m_bitmap.samplesPerPixel();
        const bool premultiplied = m_bitmap.holdsPremultipliedColour();
        for (long x = 0; x < wide; ++x, in += samples) {
            if (samples == 1) {
                out[0] = out[1] = out[2] = in[0];
                out += 3;
                continue;
            }
            const unsigned a = samples == 4 ? in[3] : 255;
            out[0] = premultiplied ? platform::unpremultiplyValue(in[2], a) : in[2];
            out[1] = premultiplied ? platform::unpremultiplyValue(in[1], a) : in[1];
            out[2] = premultiplied ? platform::unpremultiplyValue(in[0], a) : in[0];
            if (samples == 4)
                out[3] = in[3];
            out += samples == 4 ? 4 : 3;
        }
    }

private:
    const QUBMacCMBitmap& m_bitmap;
};

// A working copy is saved as DVF straight from the bitmap's rows: neither a straight-colour copy
// nor an image object of the whole picture is made. Sizes whose thumbnail is not a shrink take
// the image object's way.
bool streamsAsDvf(const QUBMacCMBitmap& bitmap)
{
    const long samples = bitmap.samplesPerPixel();
    return (samples == 1 || samples == 3 || samples == 4) && bitmap.bitmapData()
        && bitmap.bytesPerRow() >= bitmap.pixelsWide() * samples && bitmap.pixelsWide() <= 0xFFFF
        && bitmap.pixelsHigh() <= 0xFFFF
        && CPictureDVF::ThumbnailShrinks(bitmap.pixelsWide(), bitmap.pixelsHigh());
}

bool saveDvfRows(const QUBMacCMBitmap& bitmap, const char* path)
{
    DvfRows rows(bitmap);
    return WritePictureFileAtomically(path, [&](FILE* file) {
        CPicIOFile stream(file);
        return CPictureDVF::EncodeRows(&stream, std::int32_t(bitmap.pixelsWide()),
                                       std::int32_t(bitmap.pixelsHigh()),
                                       bitmap.samplesPerPixel() == 4, rows);
    });
}

// Save options of an image: nSaveOption from the encode option, TIFF LZW (5), BMP 0.
void applySaveOptions(CPicture& picture, int nFormat, int encodeOption)
{
    picture.info.nSaveOption = std::uint16_t(encodeOption & 0xFFFF);
    if (unsigned(nFormat) == QUBMacCMBitmap::kFormatTIFF)
        picture.info.dwEncodeOption = 5; // LZW with horizontal differencing
    else if (unsigned(nFormat) == QUBMacCMBitmap::kFormatBMP)
        picture.info.dwEncodeOption = 0;
}

// This thread's class-wide settings as the settings of one save.
QUBMacCMBitmap::OwnFormatSave threadSave()
{
    const picturelib::detail::BridgeSettings& settings = picturelib::detail::threadSettings();
    return {settings.encodeOption,
            std::string(settings.password, strnlen(settings.password, sizeof settings.password))};
}

} // namespace

bool QUBMacCMBitmap::setProperties(CPicture* picture, int nFormat) const
{
    if (picture)
        applySaveOptions(*picture, nFormat, picturelib::detail::threadSettings().encodeOption);
    return true;
}

bool QUBMacCMBitmap::saveImageToFile(const QString& path, unsigned unFormat, int nQuality) const
{
    return saveImageToFile(path, unFormat, nQuality, threadSave());
}

bool QUBMacCMBitmap::saveImageToFile(const QString& path, unsigned unFormat, int nQuality,
                                     const OwnFormatSave& own) const
{
    if (isNull() || path.isEmpty())
        return false;
    if (unFormat == kFormatDVF && streamsAsDvf(*this))
        return saveDvfRows(*this, QFile::encodeName(path).constData());
    CPicture picture(0u);
    const OwnFormatRows rows(*this);
    if (streamsAsOwnJpeg(*this, unFormat, own.encodeOption)) {
        // The image only stands for the bitmap: its rows are never filled (nor touched).
        if (!picture.Create(std::uint32_t(pixelsWide()), std::uint32_t(pixelsHigh()),
                            samplesPerPixel() == 4 ? 32 : 24, 0, false))
            return false;
        picture.SetRowSource(&rows);
    } else if (!fillPicture(picture, *this)) {
        return false;
    }
    picture.SetXDPI(clampedDpi(m_lXDpi));
    picture.SetYDPI(clampedDpi(m_lYDpi));
    picture.info.nQuality = std::uint8_t(nQuality & 0xFF);
    applySaveOptions(picture, int(unFormat), own.encodeOption);
    picture.info.encption = 1;

    const QByteArray file = QFile::encodeName(path);
    if (unFormat == kFormatJRV) {
        CCustomFileStructure container;
        if (m_stCFS && own.withContainer)
            container = *m_stCFS;
        picture.SetCustomFileStructure(container);
        // The key field holds 8 bytes; a longer text is cut as the class-wide setter cuts it.
        const std::string key = own.password.substr(0, 8);
        return picture.Save(file.constData(), key.c_str(), 1u, kFormatJRV);
    }
    if (unFormat == kFormatAny) {
        // Code 0 takes the format from the path's extension, without a key.
        return picture.Save(file.constData(), nullptr, 0u, kFormatAny);
    }
    return picture.Save(file.constData(), unFormat);
}

bool QUBMacCMBitmap::saveImageToFile(const QString& path, const QString& pcszImageFilter,
                                     int nQuality, bool blDVF) const
{
    return saveImageToFile(path, pcszImageFilter, nQuality, blDVF, threadSave());
}

bool QUBMacCMBitmap::saveImageToFile(const QString& path, const QString& pcszImageFilter,
                                     int nQuality, bool blDVF, const OwnFormatSave& own) const
{
    const QString filter = blDVF ? QStringLiteral("image/dvf") : pcszImageFilter;
    return saveImageToFile(path, getImageFormat(filter, true), nQuality, own);
}
