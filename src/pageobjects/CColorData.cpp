// Colour balance: tone tables, channel lookups and the pixel loop.
#include "pageobjects/CColorData.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns seven colour settings into byte tables and runs a bitmap's pixels through them.
// ApplyColordata checks the format and hands the pixel buffer to ProcessBitmapData, which folds
// gamma and contrast into a first table, balance and brightness into a second one per channel,
// with the optional greyscale mix between them. The balance goes through UpdateCRMGYB to
// CreateRGBLUT, which builds the tone tables with InitSMH on first use. The tone tables and
// lookups are members, so one record must not process two bitmaps at the same time.
int clampByte(long v)
{
    return int(std::clamp(v, 0L, 255L));
}

// Truncates toward zero and clamps to 0..255 without converting an out-of-range double.
int truncClamp(double v)
{
    // The negated test also catches NaN, for which every comparison is false; values between -1
    // and 0 would truncate to 0 anyway.
    if (!(v > -1.0))
        return 0;
    if (v >= 256.0)
        return 255;
    return int(v);
}

} // namespace

void CColorData::setProperty(unsigned nPropertyID, int iValue)
{
    switch (nPropertyID) {
    case EffectProperty::ColorCyanRed: m_iRed = iValue; break;
    case EffectProperty::ColorMagentaGreen: m_iGreen = iValue; break;
    case EffectProperty::ColorYellowBlue: m_iBlue = iValue; break;
    case EffectProperty::ColorBrightness: m_iBrightness = iValue; break;
    case EffectProperty::ColorContrast: m_iContrast = iValue; break;
    case EffectProperty::ColorGamma: m_iGamma = iValue; break;
    case EffectProperty::ColorGreyscale: m_iGrayScale = iValue; break;
    default: break;
    }
}

int CColorData::getIntPropertyValue(unsigned nPropertyID) const
{
    switch (nPropertyID) {
    case EffectProperty::ColorCyanRed: return m_iRed;
    case EffectProperty::ColorMagentaGreen: return m_iGreen;
    case EffectProperty::ColorYellowBlue: return m_iBlue;
    case EffectProperty::ColorBrightness: return m_iBrightness;
    case EffectProperty::ColorContrast: return m_iContrast;
    case EffectProperty::ColorGamma: return m_iGamma;
    case EffectProperty::ColorGreyscale: return m_iGrayScale;
    default: return 0;
    }
}

// A record that passes gives identity tables, so its pixels would come out unchanged.
// ProcessBitmapData does not ask this itself; skipping the pass is up to the caller.
bool CColorData::checkForNullity() const
{
    return m_iRed == 0 && m_iGreen == 0 && m_iBlue == 0 && m_iBrightness == 0 && m_iContrast == 0
        && m_iGamma == 0 && m_iGrayScale == 0;
}

std::unique_ptr<CColorData> CColorData::Clone() const
{
    // The copy keeps the defaults for everything else: m_bColorDataChanged is true and the tone
    // tables are unbuilt, whatever the state of the source.
    auto copy = std::make_unique<CColorData>();
    copy->m_iRed = m_iRed;
    copy->m_iGreen = m_iGreen;
    copy->m_iBlue = m_iBlue;
    copy->m_iBrightness = m_iBrightness;
    copy->m_iContrast = m_iContrast;
    copy->m_iGamma = m_iGamma;
    copy->m_iGrayScale = m_iGrayScale;
    return copy;
}

std::unique_ptr<CEffectRecord> CColorData::clone() const
{
    return Clone();
}

void CColorData::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    // The values carry no tags, so this order must match the pointer list in initWithCoder.
    for (int v : {m_iRed, m_iGreen, m_iBlue, m_iBrightness, m_iContrast, m_iGamma, m_iGrayScale})
        coder.encodeInt32(v);
}

std::unique_ptr<CColorData> CColorData::initWithCoder(platform::ArchiveReader& coder)
{
    auto record = std::make_unique<CColorData>();
    for (int* v : {&record->m_iRed, &record->m_iGreen, &record->m_iBlue, &record->m_iBrightness,
                   &record->m_iContrast, &record->m_iGamma, &record->m_iGrayScale})
        *v = coder.decodeInt32();
    // One check after all seven reads is enough, because a record with any failed read is dropped
    // whole.
    return coder.failed() ? nullptr : std::move(record);
}

void CColorData::InitSMH()
{
    for (int i = 0; i < 256; ++i) {
        const double d = double(i);
        // Rises from 0.075 at 0 to about 1.016 at 255; shadows_sub holds the same curve mirrored,
        // so it is strongest at black.
        const double high = 1.075 - 1.0 / (d / 16.0 + 1.0);
        highlights_add[std::size_t(i)] = high;
        shadows_sub[std::size_t(255 - i)] = high;
        // A parabola around 127: the weight is 0.667 there, 0 at sample 0 and about -0.01 at 255,
        // as 127 is not the exact middle.
        const double m = (d - 127.0) / 127.0;
        midtones_add[std::size_t(i)] = midtones_sub[std::size_t(i)] = 0.667 * (1.0 - m * m);
        shadows_add[std::size_t(i)] = highlights_sub[std::size_t(i)] = 1.0
            / ((255.0 - d) / 16.0 + 1.0);
    }
    m_bTablesReady = true;
}

void CColorData::UpdateCRMGYB(const int crsval[3], const int mgsval[3], const int ysbval[3])
{
    for (std::size_t i = 0; i < 3; ++i) {
        cyan_red[i] = crsval[i];
        magenta_green[i] = mgsval[i];
        yellow_blue[i] = ysbval[i];
    }
    CreateRGBLUT();
}

void CColorData::CreateRGBLUT()
{
    if (!m_bTablesReady)
        InitSMH();
    const auto build = [this](const std::array<double, 3>& amount, Lookup& lookup) {
        // The sign of each amount picks its table. An amount of 0 takes the sub table, which has
        // no effect because the weight is multiplied by 0.
        const Table* tables[3] = {
            amount[0] > 0 ? &shadows_add : &shadows_sub,
            amount[1] > 0 ? &midtones_add : &midtones_sub,
            amount[2] > 0 ? &highlights_add : &highlights_sub,
        };
        for (int i = 0; i < 256; ++i) {
            int v = i;
            // The ranges are chained: each one looks up its weight at the value the previous one
            // left, so their order matters. truncClamp keeps v a valid index. With amounts 0, 50,
            // 0 sample 127 becomes 127 + 50 * 0.667 = 160.35, stored as 160.
            for (std::size_t range = 0; range < 3; ++range)
                v = truncClamp(double(v) + amount[range] * (*tables[range])[std::size_t(v)]);
            lookup[std::size_t(i)] = v;
        }
    };
    build(cyan_red, r_lookup);
    build(magenta_green, g_lookup);
    build(yellow_blue, b_lookup);
}

std::array<std::uint8_t, 256> CColorData::gammaTable() const
{
    std::array<std::uint8_t, 256> table{};
    const double denominator = double(m_iGamma) + 10.0;
    for (int i = 0; i < 256; ++i) {
        double v;
        if (denominator == 0.0) {
            // The exponent grows without bound: every sample below white goes black.
            v = i == 255 ? 255.0 : 0.0;
        } else {
            // Gamma 0 gives exponent 1, the identity. Gamma 10 gives 10 / 20 = 0.5 and lifts
            // sample 64 to 128; gamma -5 gives exponent 2 and lowers 128 to 64. The added 0.5
            // makes the floor below round to nearest.
            v = 255.0 * std::pow(double(i) / 255.0, 10.0 / denominator) + 0.5;
        }
        table[std::size_t(i)] = std::uint8_t(std::isnan(v) ? 0
                                                           : std::clamp(std::floor(v), 0.0, 255.0));
    }
    return table;
}

std::array<std::uint8_t, 256> CColorData::contrastTable() const
{
    std::array<std::uint8_t, 256> table{};
    const float f = (float(m_iContrast) + 100.0f) / 100.0f;
    const float c = f * f;
    for (int i = 0; i < 256; ++i) {
        // Stretches the distance from mid-grey by the squared factor. Contrast 100 gives f = 2 and
        // c = 4, so sample 100 drops to 17 and 160 overshoots to 257.5, cut to 255. Contrast -100
        // makes every sample 127.
        const float v = ((float(i) / 255.0f - 0.5f) * c + 0.5f) * 255.0f;
        table[std::size_t(i)] = std::uint8_t(truncClamp(double(v)));
    }
    return table;
}

bool CColorData::ProcessBitmapData(std::uint8_t* dest, const std::uint8_t* stock, int imageWidth,
                                   int imageHeight, int nOffset, int nCol, long srcRowBytes)
{
    const bool anyBalance = m_iRed != 0 || m_iGreen != 0 || m_iBlue != 0;
    if (anyBalance) {
        // Only the middle slot, the midtones, is filled; the shadow and highlight amounts stay 0.
        const int crs[3] = {0, m_iRed, 0};
        const int mgs[3] = {0, m_iGreen, 0};
        const int ysb[3] = {0, m_iBlue, 0};
        UpdateCRMGYB(crs, mgs, ysb);
    }

    // The per-channel steps (gamma, contrast) fold into one table; greyscale mixes the channels,
    // so the balance lookups and the brightness fold into a second table per channel.
    std::array<std::uint8_t, 256> first{};
    const auto gamma = gammaTable();
    const auto contrast = contrastTable();
    for (int i = 0; i < 256; ++i) {
        int v = i;
        if (m_iGamma != 0)
            v = gamma[std::size_t(v)];
        // Skipped at 0 because the float arithmetic with truncation could lower a sample by one.
        if (m_iContrast != 0)
            v = contrast[std::size_t(v)];
        first[std::size_t(i)] = std::uint8_t(v);
    }
    std::array<std::array<std::uint8_t, 256>, 3> last{};
    const Lookup* lookups[3] = {&r_lookup, &g_lookup, &b_lookup};
    for (std::size_t ch = 0; ch < 3; ++ch)
        for (int i = 0; i < 256; ++i) {
            // Without a balance the lookups may still hold an earlier run's values, so the sample
            // itself is used. With red 50 and brightness 20, a red sample of 127 goes to 160 and
            // then to 180.
            const long v = anyBalance ? (*lookups[ch])[std::size_t(i)] : i;
            last[ch][std::size_t(i)] = std::uint8_t(clampByte(v + long(m_iBrightness)));
        }

    // The destination stride is built from width and padding, while the source has its own; the
    // two may differ.
    const std::size_t destRow = std::size_t(imageWidth) * std::size_t(nCol) + std::size_t(nOffset);
    for (int y = 0; y < imageHeight; ++y) {
        const std::uint8_t* in = stock + std::size_t(y) * std::size_t(srcRowBytes);
        std::uint8_t* out = dest + std::size_t(y) * destRow;
        if (m_iGrayScale != 0) {
            for (int x = 0; x < imageWidth; ++x, in += nCol, out += nCol) {
                // The mean is taken after gamma and contrast but before balance, so a balance can
                // still tint the grey. A fourth sample is stepped over and never written.
                const int grey = (first[in[0]] + first[in[1]] + first[in[2]]) / 3;
                out[0] = last[0][std::size_t(grey)];
                out[1] = last[1][std::size_t(grey)];
                out[2] = last[2][std::size_t(grey)];
            }
        } else {
            for (int x = 0; x < imageWidth; ++x, in += nCol, out += nCol) {
                out[0] = last[0][first[in[0]]];
                out[1] = last[1][first[in[1]]];
                out[2] = last[2][first[in[2]]];
            }
        }
    }
    return true;
}

void CColorData::ApplyColordata(QUBMacCMBitmap& bitmap)
{
    const long spp = bitmap.samplesPerPixel();
    if (bitmap.isNull() || (spp != 3 && spp != 4)) {
        // An unsupported bitmap keeps its pixels, yet the change counts as handled.
        m_bColorDataChanged = false;
        return;
    }
    const int w = int(bitmap.pixelsWide());
    const int h = int(bitmap.pixelsHigh());
    // Each pixel is read before it is written, so the bitmap is its own source; a padded row is
    // read and written with its own stride.
    const long rowBytes = bitmap.bytesPerRow();
    // The padding at the end of a row: 10 pixels of 3 samples in a 32-byte row leave 2, so the
    // destination stride again comes to 32.
    const int offset = int(rowBytes - long(w) * spp);
    ProcessBitmapData(bitmap.bitmapData(), bitmap.bitmapData(), w, h, offset, int(spp), rowBytes);
    m_bColorDataChanged = false;
}
