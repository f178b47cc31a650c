// The rebuild of a region photo's working bitmap and its tone pass.
#include "enhancement/document/CDrawPhoto.h"

#include "enhancement/document/ColourBalance.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "effects/kernels/GBlur.h"
#include "platform/CoreImage.h"
#include "platform/Pixel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace enhancement {

namespace {

using Bitmap = std::unique_ptr<QUBMacCMBitmap>;

// Rows are packed at width * 4 bytes; callers check for null.
Bitmap newRGBA(long width, long height)
{
    return QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, 4, true, width * 4, 32);
}

// Maps each level through a power curve with exponent 10 / (gamma + 10), rounded to the nearest
// level. Gamma 0 gives exponent 1 and changes nothing; gamma 10 gives 0.5, so level 64 becomes
// 128; gamma -5 gives 2, so level 128 becomes 64.
std::array<std::uint8_t, 256> gammaTable(std::int32_t gamma)
{
    // The exponent in single precision: gamma -10 makes it infinite (all but 255 turn 0).
    const float exponent = 10.0f / float(gamma + 10);
    std::array<std::uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        const int value = int(std::trunc(255.0 * std::pow(i / 255.0, double(exponent)) + 0.5));
        table[std::size_t(i)] = std::uint8_t(value > 254 ? 255 : std::max(0, value));
    }
    return table;
}

// Stretches levels around the middle, 127.5, by the square of (contrast + 100) / 100, cutting off
// fractions. Contrast 100 gives factor 4: level 100 becomes 17.5, stored as 17, and level 90 falls
// below zero and is stored as 0. Contrast -100 gives factor 0 and turns every level into 127.
std::array<std::uint8_t, 256> contrastTable(std::int32_t contrast)
{
    const float base = float(contrast + 100) / 100.0f;
    const float factor = base * base;
    std::array<std::uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        const double x = ((i / 255.0 - 0.5) * double(factor) + 0.5) * 255.0;
        table[std::size_t(i)] = x < 0 ? 0 : x > 255 ? 255 : std::uint8_t(std::trunc(x));
    }
    return table;
}

} // namespace

// The source must be packed, as s moves on by 4 bytes per pixel and skips nothing between rows;
// the destination may have nOffset bytes after each row. Only the first three bytes of a
// destination pixel are written, so a fourth one keeps what it held.
void CDrawPhoto::processBitmap(std::uint8_t* destination, const std::uint8_t* stock, int imageWidth,
                               int imageHeight, int nOffset, int nCol) const
{
    if (!destination || !stock || imageWidth <= 0 || imageHeight <= 0)
        return;
    const auto gamma = gammaTable(m_nGamma);
    const auto contrast = contrastTable(m_nContrast);
    // The balance arrays and lookup tables live outside the photo and are shared by all photos, so
    // this branch must not run on two threads at once; startBuild keeps it off its own thread.
    const bool balance = m_nRed != 0 || m_nGreen != 0 || m_nBlue != 0;
    if (balance) {
        // Only the midtones shift the colours.
        crsval[1] = m_nRed;
        mgsval[1] = m_nGreen;
        ysbval[1] = m_nBlue;
        UpdateCRMGYB(crsval.data(), mgsval.data(), ysbval.data());
    }
    const std::uint8_t* s = stock;
    std::uint8_t* d = destination;
    for (int row = 0; row < imageHeight; ++row) {
        for (int x = 0; x < imageWidth; ++x, s += 4, d += nCol) {
            // The steps run in a fixed order, each on the result of the one before. Values stay
            // within 0 to 255 up to the balance step, so they can index the tables.
            int r = s[0];
            int g = s[1];
            int b = s[2];
            if (m_nGamma != 0) {
                r = gamma[std::size_t(r)];
                g = gamma[std::size_t(g)];
                b = gamma[std::size_t(b)];
            }
            if (m_nContrast != 0) {
                r = contrast[std::size_t(r)];
                g = contrast[std::size_t(g)];
                b = contrast[std::size_t(b)];
            }
            // A plain mean, so 200, 100, 30 becomes 110. The balance comes after it and can
            // therefore tint a grey picture.
            if (m_nGrayscale != 0)
                r = g = b = (r + g + b) / 3;
            if (balance) {
                r = r_lookup[std::size_t(r)];
                g = g_lookup[std::size_t(g)];
                b = b_lookup[std::size_t(b)];
            }
            // Brightness is a plain offset and may leave the byte range, so it is clamped: 240 +
            // 30 is stored as 255.
            d[0] = std::uint8_t(std::clamp(r + m_nBrightness, 0, 255));
            d[1] = std::uint8_t(std::clamp(g + m_nBrightness, 0, 255));
            d[2] = std::uint8_t(std::clamp(b + m_nBrightness, 0, 255));
        }
        d += nOffset;
    }
}

std::unique_ptr<QUBMacCMBitmap> CDrawPhoto::processAlphaLayer(const QUBMacCMBitmap& working) const
{
    const int width = int(working.pixelsWide());
    const int height = int(working.pixelsHigh());
    const int trailing = int(working.bytesPerRow()
                             - working.pixelsWide() * working.samplesPerPixel());
    // The shape's alpha as grey; without alpha every sample is white.
    std::unique_ptr<QUBMacCMBitmap> grey;
    if (working.bitsPerPixel() == 32)
        grey = QUBMacCMBitmap::maskImageFromImage(&working, trailing);
    auto layer = QUBMacCMBitmap::convert8Bppto24Bpp(grey ? grey->bitmapData() : nullptr, width,
                                                    height);
    if (!layer)
        return nullptr;
    if (m_nFeather != 0)
        GBlur(layer->bitmapData(), width, height, m_nFeather, m_nFeather, int(layer->bytesPerRow()),
              int(layer->samplesPerPixel()));
    // Scaling cuts off fractions: at opacity 50 a sample of 255 becomes 127. Values of 100 and
    // above leave the layer as it is, and a negative one ends at 0.
    if (m_nOpacity < 100) {
        const float scale = float(m_nOpacity) / 100.0f;
        for (long y = 0; y < layer->pixelsHigh(); ++y) {
            std::uint8_t* p = layer->bitmapData() + y * layer->bytesPerRow();
            for (long i = 0; i < width * 3; ++i)
                p[i] = std::uint8_t(std::max(0.0f, std::trunc(float(p[i]) * scale)));
        }
    }
    return layer;
}

// On any failure the caller's bitmap stays as it was; it is replaced only once the new one is
// complete.
void CDrawPhoto::applySharpness(std::unique_ptr<QUBMacCMBitmap>& bitmap) const
{
    if (m_nSharp <= 0 || !bitmap || bitmap->samplesPerPixel() != 4)
        return;
    const long width = bitmap->pixelsWide();
    const long height = bitmap->pixelsHigh();
    // The colours are sharpened as they stand, whatever the shape's alpha over them, so the
    // feathered edge keeps the photo's colours; the alpha stays the shape's.
    const QImage colours(bitmap->bitmapData(), int(width), int(height), int(bitmap->bytesPerRow()),
                         QImage::Format_RGBX8888);
    // The strength is m_nSharp / 50, so 25 gives 0.5. The conversion fixes the byte order to red,
    // green, blue, alpha, which the copy of three bytes below relies on.
    const QImage sharp = platform::sharpenLuminance(colours, double(float(m_nSharp) / 50.0f))
                             .convertToFormat(QImage::Format_RGBA8888);
    if (sharp.isNull())
        return;
    auto result = newRGBA(width, height);
    if (!result)
        return;
    // Keeps the mark for straight or premultiplied colour, as the samples are copied without any
    // multiplying.
    result->setBitmapFormat(bitmap->bitmapFormat());
    for (long y = 0; y < height; ++y) {
        const std::uint8_t* from = sharp.constScanLine(int(y));
        const std::uint8_t* alpha = bitmap->bitmapData() + y * bitmap->bytesPerRow();
        std::uint8_t* to = result->bitmapData() + y * result->bytesPerRow();
        for (long x = 0; x < width; ++x) {
            std::memcpy(to + x * 4, from + x * 4, 3);
            to[x * 4 + 3] = alpha[x * 4 + 3];
        }
    }
    bitmap = std::move(result);
}

void CDrawPhoto::createPhotoObject(const platform::Rect&)
{
    // Starting again from the file keeps corrections from piling up over successive rebuilds. Both
    // bitmaps go before the load, so a failed load leaves no old picture to be shown.
    if (m_nShape == 0) {
        pImg.reset();
        m_screenImage = {};
        pImg = QUBMacCMBitmap::fromFile(m_szPhotoFileName, nullptr);
        if (pImg && pImg->isNull())
            pImg.reset();
    }
    // Pictures without alpha are outside what regions hand over.
    if (!pImg || pImg->samplesPerPixel() != 4)
        return;
    const long width = pImg->pixelsWide();
    const long height = pImg->pixelsHigh();
    auto working = std::make_unique<QUBMacCMBitmap>(*pImg);
    // The tone tables are not linear, so they need the real colours and not ones already darkened
    // by alpha.
    if (working->holdsPremultipliedColour())
        working->makeStraight();
    auto result = newRGBA(width, height);
    if (!result)
        return;
    // Regions' pictures always carry their shape as alpha, so the alpha layer is always made.
    auto alpha = processAlphaLayer(*working);
    // A setting of -8 hands GBlur 8 for both directions. It is given all four samples, alpha
    // included, which is why the alpha layer is taken from the working copy before this step.
    if (m_nSharp < 0)
        GBlur(working->bitmapData(), int(width), int(height), -m_nSharp, -m_nSharp,
              int(working->bytesPerRow()), 4);
    else if (m_nSharp > 0)
        applySharpness(working);
    // The tone pass reads packed rows of 4-byte pixels: the working copy's own when its rows
    // have no trailing bytes.
    std::vector<std::uint8_t> stock;
    const std::uint8_t* packed = working->bitmapData();
    // A row of 5 pixels needs 20 bytes; if the bitmap uses 32, the 12 extra would be read as
    // pixels and shift each following row.
    if (working->bytesPerRow() != width * 4) {
        stock.resize(std::size_t(width * height * 4));
        for (long y = 0; y < height; ++y)
            std::memcpy(stock.data() + y * width * 4,
                        working->bitmapData() + y * working->bytesPerRow(), std::size_t(width * 4));
        packed = stock.data();
    }
    processBitmap(result->bitmapData(), packed, int(width), int(height),
                  int(result->bytesPerRow() - width * 4), 4);
    std::unique_ptr<QUBMacCMBitmap> finished;
    if (alpha) {
        // The tone pass leaves the result's alpha bytes alone: its colours are straight.
        result->setBitmapFormat(QUBMacCMBitmap::BitmapFormat::AlphaNonpremultiplied);
        // Joins the corrected colours with the feathered and scaled alpha. Premultiplying has to
        // come after this, when the final alpha is known, and burn into a picture counts on it
        // when it adds the source colours directly.
        finished = QUBMacCMBitmap::setMaskImage(result.get(), alpha.get());
        if (finished && finished->samplesPerPixel() == 4) {
            platform::premultiplyRGBA8888(finished->pixels());
            finished->setBitmapFormat(QUBMacCMBitmap::BitmapFormat::Default);
        }
    } else {
        finished = std::move(result);
    }
    // Both bitmaps are replaced together, so the screen and the flattened picture show the same
    // correction.
    pImg = std::move(finished);
    // The screen wants the rows from the top down.
    m_screenImage = pImg ? pImg->imageView().mirrored(false, true) : QImage();
}

} // namespace enhancement
