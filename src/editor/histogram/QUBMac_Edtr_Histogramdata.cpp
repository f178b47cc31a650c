/*
 * Counts a picture's pixel values, derives input levels from the counts, and turns the levels into
 * tables that recolour a bitmap. Channel 0 counts the brightest of red, green and blue in each
 * pixel, channels 1 to 3 the colours themselves. Counting resets levels, gammas and tables, so it
 * comes first, then the automatic or manual levels, then CalculateLUT, and last Update_RGBImage.
 * The automatic methods change levels only and show no effect until the tables are rebuilt.
 */
#include "editor/histogram/QUBMac_Edtr_Histogramdata.h"

#include "editor/document/QUBMac_Edtr_Document.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "platform/Document.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace editor {

namespace {

// Bytes a pixel for the counting and the tables: 4 from 32 bits a pixel, else 3. Bitmaps of one
// or two samples are neither and are left alone.
int pixelBytes(const QUBMacCMBitmap& bitmap)
{
    const long samples = bitmap.samplesPerPixel();
    return samples == 3 || samples == 4 ? int(samples) : 0;
}

// The four channels' counts of one pass; two sets, for even and odd pixels, so that neighbours
// of one value do not wait on each other's increments.
struct PassCounts {
    std::array<std::array<std::uint32_t, 256>, 4> counts[2] = {};

    template <int Bytes>
    void addRow(const std::uint8_t* p, long width)
    {
        long x = 0;
        // Takes pixels in pairs, one for each set; the last pixel of an odd width goes to the even
        // set below.
        for (; x + 1 < width; x += 2, p += 2 * Bytes) {
            add(counts[0], p);
            add(counts[1], p + Bytes);
        }
        if (x < width)
            add(counts[0], p);
    }

    static void add(std::array<std::array<std::uint32_t, 256>, 4>& into, const std::uint8_t* p)
    {
        const std::uint8_t r = p[0], g = p[1], b = p[2];
        ++into[1][r];
        ++into[2][g];
        ++into[3][b];
        ++into[0][std::max(r, std::max(g, b))];
    }

    // Adds both sets to the totals and clears them, so it can run repeatedly within one pass
    // without counting twice.
    void flushInto(double (&freq)[4][256])
    {
        for (auto& set : counts) {
            for (int c = 0; c < 4; ++c)
                for (int i = 0; i < 256; ++i)
                    freq[c][i] += set[std::size_t(c)][std::size_t(i)];
            for (auto& channel : set)
                channel.fill(0);
        }
    }
};

template <int Bytes>
void countRows(const std::uint8_t* pixels, long width, long height, long bytesPerRow,
               double (&freq)[4][256])
{
    PassCounts pass;
    // Each set of counters takes half the pixels; flushed before any could overflow.
    const long rowsPerFlush = std::max(
        1L, long(std::numeric_limits<std::uint32_t>::max() / 2) / std::max(1L, width));
    // At a width of 4000 a flush comes after 536870 rows; the one after the loop collects what is
    // left.
    long rowsSinceFlush = 0;
    for (long y = 0; y < height; ++y) {
        pass.addRow<Bytes>(pixels + std::ptrdiff_t(y) * bytesPerRow, width);
        if (++rowsSinceFlush == rowsPerFlush) {
            pass.flushInto(freq);
            rowsSinceFlush = 0;
        }
    }
    pass.flushInto(freq);
}

template <int Bytes>
void applyRows(std::uint8_t* pixels, long width, long height, long bytesPerRow,
               const std::array<std::array<std::uint8_t, 256>, 3>& table)
{
    for (long y = 0; y < height; ++y) {
        // Rows start bytesPerRow apart, so padding at their ends is skipped. With four bytes a
        // pixel the fourth keeps its value.
        std::uint8_t* p = pixels + std::ptrdiff_t(y) * bytesPerRow;
        for (long x = 0; x < width; ++x, p += Bytes) {
            p[0] = table[0][p[0]];
            p[1] = table[1][p[1]];
            p[2] = table[2][p[2]];
        }
    }
}

// The auto colour inputs are computed in single precision, a rounded product then a rounded sum
// (never fused: 20 × 1.05 must round to 21 before 6 is added), truncated toward zero.
int scaledLevel(float bin, float offset)
{
    const auto product = float(double(bin) * double(QUBMac_Edtr_Histogramdata::kAutoColorScale));
    return int(product + offset);
}

} // namespace

void QUBMac_Edtr_Histogramdata::Initialize()
{
    for (int c = 0; c < kChannels; ++c) {
        low_input_level[c] = 0;
        high_input_level[c] = 255;
        fGamma[c] = 1.0f;
    }
}

// Leaves high_input_freq alone, so the peaks are stale until setMaxFreq runs, and leaves the
// tables at zero until CalculateLUT fills them.
void QUBMac_Edtr_Histogramdata::InitData()
{
    for (int c = 0; c < kChannels; ++c) {
        std::fill(std::begin(freq[c]), std::end(freq[c]), 0.0);
        std::fill(std::begin(LUT[c]), std::end(LUT[c]), 0.0);
        low_input_level[c] = 0;
        high_input_level[c] = 255;
        low_output_level[c] = 0;
        high_output_level[c] = 255;
        fGamma[c] = 1.0f;
        max_freq[c] = 0;
    }
}

bool QUBMac_Edtr_Histogramdata::calcHistData()
{
    const QUBMac_Edtr_Document* document = QUBMac_Edtr_Document::currentOrFirst();
    return document && calcHistData(*document);
}

bool QUBMac_Edtr_Histogramdata::calcHistData(const QUBMac_Edtr_Document& document)
{
    if (!document.activeImage())
        return false;
    calcHistData(*document.activeImage());
    return true;
}

void QUBMac_Edtr_Histogramdata::calcHistData(const QUBMacCMBitmap& bitmap)
{
    Initialize();
    InitData();
    bIsAlpha = bitmap.hasAlpha() ? 1 : 0;
    // Has to be set before calculateFreq, which chooses between three and four bytes a pixel by
    // it.
    bpp = int(bitmap.bitsPerPixel());
    // A bitmap that cannot be counted ends with zero counts and zero peaks, not with those of the
    // previous picture.
    if (pixelBytes(bitmap) == 0 || bitmap.isNull()) {
        tot_pixels = int(bitmap.pixelsWide());
        setMaxFreq();
        return;
    }
    calculateFreq(bitmap.bitmapData(), bitmap.pixelsWide(), bitmap.pixelsHigh(),
                  bitmap.bytesPerRow());
}

// Adds to freq without clearing it; calcHistData does the reset beforehand.
void QUBMac_Edtr_Histogramdata::calculateFreq(const std::uint8_t* pixels, long nWidth, long nHeight,
                                              long nBytesperRow)
{
    tot_pixels = int(nWidth);
    if (pixels && nWidth > 0 && nHeight > 0) {
        if (bpp >= 32)
            countRows<4>(pixels, nWidth, nHeight, nBytesperRow, freq);
        else
            countRows<3>(pixels, nWidth, nHeight, nBytesperRow, freq);
    }
    setMaxFreq();
}

void QUBMac_Edtr_Histogramdata::setMaxFreq()
{
    for (int c = 0; c < kChannels; ++c)
        high_input_freq[c] = *std::max_element(std::begin(freq[c]), std::end(freq[c]));
}

// Walks up from black and stops at the bin where taking in the next one would lead further from
// the target than staying. With tot_pixels 100, a target of 0.05 and bins 2, 2, 6, it stops at bin
// 1: 0.04 is nearer than 0.10.
std::optional<int> QUBMac_Edtr_Histogramdata::darkClip(int channel, double target) const
{
    const double total = tot_pixels;
    double sum = 0;
    for (int i = 0; i < kLevels; ++i) {
        sum += freq[channel][i];
        // Past the brightest bin there is nothing more to add.
        const double next = i + 1 < kLevels ? freq[channel][i + 1] : 0.0;
        // An equal distance goes on, so runs of empty bins are passed over. If no step ever leads
        // away from the target, the result is empty and callers keep their level.
        if (std::fabs((sum + next) / total - target) > std::fabs(sum / total - target))
            return i;
    }
    return std::nullopt;
}

std::optional<int> QUBMac_Edtr_Histogramdata::brightClip(int channel, double target) const
{
    const double total = tot_pixels;
    double sum = 0;
    // The mirror of darkClip, walking down from white.
    for (int i = kLevels - 1; i >= 0; --i) {
        sum += freq[channel][i];
        const double next = i > 0 ? freq[channel][i - 1] : 0.0;
        if (std::fabs((sum + next) / total - target) > std::fabs(sum / total - target))
            return i;
    }
    return std::nullopt;
}

void QUBMac_Edtr_Histogramdata::setNeutralOutputs()
{
    for (int c = 0; c < kChannels; ++c) {
        low_output_level[c] = 0;
        high_output_level[c] = 255;
    }
}

void QUBMac_Edtr_Histogramdata::AutoLevel()
{
    // Each colour gets its own range, which can shift the colour balance. Channel 0 keeps its
    // input levels. The level goes one step inside the bin found: dark bin 12 gives 13, bright bin
    // 240 gives 239.
    for (int c = 1; c < kChannels; ++c) {
        if (const auto dark = darkClip(c, kAutoLevelDark))
            low_input_level[c] = *dark + 1;
        if (const auto bright = brightClip(c, kAutoLevelBright))
            high_input_level[c] = *bright - 1;
    }
    setNeutralOutputs();
}

void QUBMac_Edtr_Histogramdata::AutoContrast()
{
    if (const auto dark = darkClip(0, kAutoContrastDark))
        low_input_level[0] = *dark + 1;
    if (const auto bright = brightClip(0, kAutoContrastBright))
        high_input_level[0] = *bright - 1;
    // One range for all three colours treats them alike. The copy also happens when no clip was
    // found, and then spreads channel 0's present levels.
    for (int c = 1; c < kChannels; ++c) {
        low_input_level[c] = low_input_level[0];
        high_input_level[c] = high_input_level[0];
    }
    setNeutralOutputs();
}

void QUBMac_Edtr_Histogramdata::AutoColor()
{
    // Back to the full range first, so a colour without a clip does not keep levels from an
    // earlier run.
    for (int c = 1; c < kChannels; ++c) {
        low_input_level[c] = 0;
        high_input_level[c] = 255;
    }
    for (int c = 1; c < kChannels; ++c) {
        const bool red = c == 1;
        // Red takes another offset than green and blue. At a scale of 1.05, dark bin 20 gives red
        // 21 + 6 = 27 and the others 22.05 + 1, truncated to 23.
        if (const auto dark = darkClip(c, kAutoColorTarget))
            low_input_level[c] = red ? scaledLevel(float(*dark), 6.0f)
                                     : scaledLevel(float(*dark + 1), 1.0f);
        if (const auto bright = brightClip(c, kAutoColorTarget))
            high_input_level[c] = red ? scaledLevel(float(*bright), -6.0f)
                                      : scaledLevel(float(*bright - 1), -1.0f);
    }
    setNeutralOutputs();
}

// Takes a value from 0 to 1 through input range, gamma and output range. The result is not
// clamped, so inputs outside the range can leave 0 to 1, and CalculateLUT does the limiting.
float QUBMac_Edtr_Histogramdata::func(int kind, int channel, double value) const
{
    const int c = kind == kMasterKind ? 0 : channel;
    const double b = low_input_level[c];
    const double w = high_input_level[c];
    const double gamma = fGamma[c];
    const double ob = low_output_level[c];
    const double ow = high_output_level[c];
    double x = 255.0 * value;
    // Equal input levels would divide by zero; the plain difference makes a hard step at that
    // level instead.
    x = w != b ? (x - b) / (w - b) : x - b;
    // The sign is kept outside the power, because a negative base with a fractional exponent gives
    // no number.
    if (gamma != 0.0)
        x = x >= 0 ? std::pow(x, 1.0 / gamma) : -std::pow(-x, 1.0 / gamma);
    x = ow >= ob ? ob + (ow - ob) * x : ob - (ob - ow) * x;
    // The factor is exactly 1 / 256, which the × 256 in CalculateLUT cancels without rounding.
    return float(x * 0.00390625);
}

void QUBMac_Edtr_Histogramdata::CalculateLUT()
{
    for (int c = 0; c < kChannels; ++c) {
        for (int i = 0; i < kLevels; ++i) {
            // i / 255: the transfer's 255 × v then gives i back, so neutral settings keep
            // every value (i / 256 would dull the highlights by one step).
            const double v = func(kTableKind, c, i / 255.0);
            // The half makes the later truncation to a byte round to nearest. With input levels 50
            // and 200 and all else neutral, 125 maps to 0.5, then 127.5, then 128.
            const double e = v * 256.0 + 0.5;
            LUT[c][i] = e < 0 ? 0.0 : e > 255 ? 255.0 : e;
        }
    }
}

void QUBMac_Edtr_Histogramdata::Update_RGBImage(QUBMacCMBitmap& bitmap) const
{
    const int bytes = pixelBytes(bitmap);
    if (bytes == 0 || bitmap.isNull())
        return;
    std::array<std::array<std::uint8_t, 256>, 3> table;
    // Table row c comes from channel c + 1, so channel 0's table is not applied here. Tables still
    // zero from InitData would turn the picture black.
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < kLevels; ++i)
            table[std::size_t(c)][std::size_t(i)] = std::uint8_t(LUT[c + 1][i]);
    if (bytes == 4)
        applyRows<4>(bitmap.bitmapData(), bitmap.pixelsWide(), bitmap.pixelsHigh(),
                     bitmap.bytesPerRow(), table);
    else
        applyRows<3>(bitmap.bitmapData(), bitmap.pixelsWide(), bitmap.pixelsHigh(),
                     bitmap.bytesPerRow(), table);
}

} // namespace editor
