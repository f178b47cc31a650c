// The histogram object: its counts against an outside counter, its tables as a table of cases, the
// clip searches behind the three one-click corrections and the tables applied to a bitmap.
#include "EditorFixtures.h"
#include "OutsideTools.h"
#include "TestEnvironment.h"

#include "editor/histogram/QUBMac_Edtr_Histogramdata.h"
#include "editor/pictures/PictureOperations.h"

#include <QFile>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

using editor::QUBMac_Edtr_Histogramdata;
using editortest::photoLike;

namespace {

// The outside counter's counts of one band of a picture file.
std::vector<double> vipsCounts(const QString& file, int band, const QString& scratch)
{
    const QString csv = scratch + QString("/hist%1.csv").arg(band);
    QString output;
    // This function returns a value, so it cannot use ASSERT_TRUE. It records the failure and
    // returns an empty list, which then also differs from the 256 counts it is compared with.
    if (!jorv::test::runTool("vips", {"hist_find", file, csv, "--band", QString::number(band)},
                             &output)) {
        ADD_FAILURE() << output.toStdString();
        return {};
    }
    // simplified() turns each run of tabs or line ends into one space, so the split works however
    // the fields are separated. Short lists are filled up with zeros to match the 256 bins of
    // row(); a longer one is left as it is and fails the comparison instead of being cut.
    std::vector<double> counts;
    for (const QByteArray& field : jorv::test::readAll(csv).simplified().split(' '))
        counts.push_back(field.toDouble());
    // The counter's histogram ends at the largest value present.
    if (counts.size() <= 256)
        counts.resize(256, 0.0);
    return counts;
}

// Taking the array by reference keeps its length of 256, which std::end needs; the vector lets
// EXPECT_EQ compare the elements rather than addresses.
std::vector<double> row(const double (&counts)[256])
{
    return std::vector<double>(std::begin(counts), std::end(counts));
}

} // namespace

TEST(Histogramdata, CountsEqualTheOutsideCounterAndNeverCountAlpha)
{
    if (!jorv::test::requireTool("vips", "the histogram counts are compared with vips hist_find"))
        return;
    for (const bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "32-bit with alpha" : "24-bit");
        jorv::test::TempDir dir;
        const QString file = dir.filePath("photo.png");
        ASSERT_TRUE(
            photoLike(97, 61, alpha)->saveImageToFile(file, QUBMacCMBitmap::kFormatPNG, 100));
        // The counts are taken from the file read back, the same one the outside tool reads, so
        // both sides count the same stored pixels.
        const auto stored = editor::PictureOperations::loadStored(file);
        ASSERT_TRUE(stored);
        ASSERT_EQ(stored->samplesPerPixel(), alpha ? 4 : 3);
        QUBMac_Edtr_Histogramdata histogram;
        histogram.calcHistData(*stored);
        // tot_pixels is the width of one row, not 97 x 61 = 5917. The clip searches take their
        // targets in rows' worth of pixels, so this value is their unit.
        EXPECT_EQ(histogram.tot_pixels, 97);
        EXPECT_EQ(histogram.bpp, alpha ? 32 : 24);
        std::array<QString, 3> bands;
        for (int band = 0; band < 3; ++band) {
            bands[std::size_t(band)] = dir.filePath(QString("band%1.v").arg(band));
            ASSERT_TRUE(jorv::test::runTool(
                "vips", {"extract_band", file, bands[std::size_t(band)], QString::number(band)}));
            // The tool numbers the bands from 0, while freq keeps the master at 0 and the colours
            // at 1 to 3, hence the shift by one.
            EXPECT_EQ(row(histogram.freq[band + 1]), vipsCounts(file, band, dir.path()))
                << "channel " << band + 1;
        }
        // The master: the largest of the three colour bands, alpha left out.
        const QString largest = dir.filePath("largest.v");
        // bandrank sorts the three values of each pixel, and index 2 picks the last, which is the
        // largest. A master made from a weighted brightness would not match.
        ASSERT_TRUE(jorv::test::runTool(
            "vips",
            {"bandrank", bands[0] + ' ' + bands[1] + ' ' + bands[2], largest, "--index", "2"}));
        EXPECT_EQ(row(histogram.freq[0]), vipsCounts(largest, 0, dir.path()));
        // high_input_freq is the highest count in the channel's histogram, not the input value at
        // which it occurs.
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(
                histogram.high_input_freq[c],
                *std::max_element(std::begin(histogram.freq[c]), std::end(histogram.freq[c])));
    }
}

TEST(Histogramdata, CountsAddUpUntilInitDataAndSkipOneSampleBitmaps)
{
    QUBMac_Edtr_Histogramdata histogram;
    histogram.InitData();
    // calculateFreq is called directly here, so the pixel depth that calcHistData would have set
    // is given by hand.
    histogram.bpp = 24;
    // The four pixels are (1, 2, 3), (9, 9, 9), (4, 5, 6) and (1, 2, 3), so their master values
    // are 3, 9, 6 and 3. Read without the row gap, 0xEE would become the first sample of the third
    // pixel.
    const std::uint8_t pixels[] = {1, 2, 3, 9, 9, 9, 0xEE, 4, 5, 6, 1, 2, 3, 0xEE};
    // Two rows of two pixels, seven bytes apart: the padding byte is never read.
    histogram.calculateFreq(pixels, 2, 2, 7);
    histogram.calculateFreq(pixels, 1, 1, 7);
    // Two pixels from the first call and one from the second, since calls add up.
    EXPECT_EQ(histogram.freq[1][1], 3);
    EXPECT_EQ(histogram.freq[3][3], 3);
    EXPECT_EQ(histogram.freq[0][9], 1);
    EXPECT_EQ(histogram.freq[0][6], 1);
    EXPECT_EQ(histogram.freq[1][0xEE] + histogram.freq[3][0xEE], 0);
    // Unlike the counts, the width is replaced by each call: it was 2 and is now 1.
    EXPECT_EQ(histogram.tot_pixels, 1);
    EXPECT_EQ(histogram.high_input_freq[1], 3);
    histogram.InitData();
    EXPECT_EQ(histogram.freq[1][1], 0);

    // A grey bitmap is neither counted nor changed.
    auto grey = QUBMacCMBitmap::initWithBitmapDataPlanes(
        nullptr, 4, 2, 8, 1, false, QUBMacCMBitmap::ColorSpace::CalibratedWhite, 4, 8);
    ASSERT_TRUE(grey);
    std::fill(grey->bitmapData(), grey->bitmapData() + 8, std::uint8_t(100));
    histogram.calcHistData(*grey);
    EXPECT_EQ(histogram.high_input_freq[0], 0);
    // Every colour value would become 7 if the tables were applied, so a byte still at 100 shows
    // that the grey bitmap was skipped.
    for (int i = 0; i < 256; ++i)
        histogram.LUT[1][i] = histogram.LUT[2][i] = histogram.LUT[3][i] = 7;
    histogram.Update_RGBImage(*grey);
    EXPECT_EQ(grey->bitmapData()[5], 100);
}

namespace {

// The defaults are the neutral settings, so a case names only what it changes, in this order of
// fields.
struct Settings {
    int black = 0, white = 255;
    float gamma = 1.0f;
    int blackOut = 0, whiteOut = 255;
};

struct TableCase {
    const char* name;
    Settings settings;
    std::vector<std::pair<int, int>> inputToOutput;
};

} // namespace

TEST(Histogramdata, TablesFollowTheLevelSettings)
{
    // The values follow (input - black) / (white - black), raised to 1 / gamma, spread over the
    // output range and rounded. With black 10 and white 200, 199 gives 189 / 190 x 255 = 253.66,
    // so 254. With gamma 2, 64 gives the root of 64 / 255, times 255 = 127.75, so 128. With white
    // equal to black nothing is divided: 101 is already a full 1 above black and 99 is cut off at
    // 0.
    const TableCase cases[] = {
        {"neutral keeps every value",
         {},
         {{0, 0}, {1, 1}, {127, 127}, {128, 128}, {129, 129}, {254, 254}, {255, 255}}},
        // i / 255 as the table's input: 100 gives 121 and 200 the full white.
        {"black 10 white 200",
         {10, 200},
         {{0, 0}, {10, 0}, {11, 1}, {100, 121}, {199, 254}, {200, 255}, {201, 255}, {255, 255}}},
        {"white equal to black is a step at black",
         {100, 100},
         {{0, 0}, {99, 0}, {100, 0}, {101, 255}, {255, 255}}},
        {"gamma 2 lifts the shadows", {0, 255, 2.0f}, {{0, 0}, {64, 128}, {255, 255}}},
        {"outputs reversed invert", {0, 255, 1.0f, 255, 0}, {{0, 255}, {100, 155}, {255, 0}}},
        {"outputs narrowed", {0, 255, 1.0f, 20, 220}, {{0, 20}, {255, 220}}},
    };
    for (const TableCase& table : cases) {
        SCOPED_TRACE(table.name);
        QUBMac_Edtr_Histogramdata histogram;
        histogram.InitData();
        // The master gets the same settings as the colours, yet each table must show them once.
        // Applied a second time through the master, black 10 and white 200 would take 100 to 121
        // and then to 149.
        for (int c = 0; c < 4; ++c) {
            histogram.low_input_level[c] = table.settings.black;
            histogram.high_input_level[c] = table.settings.white;
            histogram.fGamma[c] = table.settings.gamma;
            histogram.low_output_level[c] = table.settings.blackOut;
            histogram.high_output_level[c] = table.settings.whiteOut;
        }
        histogram.CalculateLUT();
        for (const auto& [input, output] : table.inputToOutput)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(int(histogram.LUT[c][input]), output)
                    << "channel " << c << " at " << input;
    }
}

TEST(Histogramdata, TheTransferDividesOnlyWhenWhiteDiffersFromBlack)
{
    QUBMac_Edtr_Histogramdata histogram;
    histogram.InitData();
    // Black and white both at 100 would make the divisor 0. The result, about 27.4, also shows
    // that func does not limit its value to 0 to 1.
    histogram.low_input_level[2] = histogram.high_input_level[2] = 100;
    // 255 × 0.5 − 100, through the full output range, a 256th.
    EXPECT_FLOAT_EQ(histogram.func(4, 2, 0.5), float((127.5 - 100) * 255 / 256));
    // Kind 1 reads the master's settings, which are neutral.
    EXPECT_FLOAT_EQ(histogram.func(1, 2, 0.5), float(127.5 / 256));
    // A gamma of 0 skips the gamma step; a negative value keeps its sign through it.
    histogram.fGamma[3] = 0;
    // An input of 0 lies below black: (0 - 50) / 100 = -0.5.
    histogram.low_input_level[3] = 50;
    histogram.high_input_level[3] = 150;
    EXPECT_FLOAT_EQ(histogram.func(4, 3, 0.0), float(-0.5 * 255 / 256));
    // The root is taken of 0.5 and the sign put back, giving about -0.704; a plain power of a
    // negative base with exponent 1/2 would be NaN.
    histogram.fGamma[3] = 2;
    EXPECT_FLOAT_EQ(histogram.func(4, 3, 0.0), float(-std::sqrt(0.5) * 255 / 256));
}

namespace {

// Counts that make the dark search of channel c stop at `bin` for a target t (width 1): t pixels
// reach bin, a big count follows.
void stopDarkAt(QUBMac_Edtr_Histogramdata& h, int c, int bin, double t)
{
    // The count after the bin goes far past the target; the check keeps that write inside the 256
    // bins.
    h.freq[c][bin] = t;
    if (bin < 255)
        h.freq[c][bin + 1] = 1000;
}

// The mirror image of stopDarkAt: the bright search comes down from 255, so the big count lies one
// bin below.
void stopBrightAt(QUBMac_Edtr_Histogramdata& h, int c, int bin, double t)
{
    h.freq[c][bin] = t;
    if (bin > 0)
        h.freq[c][bin - 1] = 1000;
}

} // namespace

TEST(Histogramdata, AutoColorScalesTheStopsDifferentlyForRed)
{
    QUBMac_Edtr_Histogramdata dark;
    dark.InitData();
    // With a width of 1, a target of 5 rows' worth is simply 5 pixels.
    dark.tot_pixels = 1;
    for (int c = 1; c < 4; ++c)
        stopDarkAt(dark, c, 20, 5.0);
    // Confirms the prepared stop first, so that a failure below points at the scaling and not at
    // the search. From the same stop of 20, red gets 27 and the other two 23.
    ASSERT_EQ(dark.darkClip(1, 5.0), 20);
    dark.AutoColor();
    EXPECT_EQ(dark.low_input_level[1], 27);
    EXPECT_EQ(dark.low_input_level[2], 23);
    EXPECT_EQ(dark.low_input_level[3], 23);

    // A fresh object, because counts left from the dark half would also feed the bright search.
    QUBMac_Edtr_Histogramdata bright;
    bright.InitData();
    bright.tot_pixels = 1;
    stopBrightAt(bright, 1, 20, 5.0);
    stopBrightAt(bright, 2, 20, 5.0);
    stopBrightAt(bright, 3, 20, 5.0);
    bright.AutoColor();
    EXPECT_EQ(bright.high_input_level[1], 15);
    EXPECT_EQ(bright.high_input_level[2], 18);

    // No clamping: red stopping at 250 from the bright end gives a white input of 256.
    QUBMac_Edtr_Histogramdata high;
    high.InitData();
    high.tot_pixels = 1;
    stopBrightAt(high, 1, 250, 5.0);
    // A value other than the default, to show that AutoColor resets the master's output as well.
    high.low_output_level[0] = 9;
    high.AutoColor();
    EXPECT_EQ(high.high_input_level[1], 256);
    EXPECT_EQ(high.low_output_level[0], 0);
}

TEST(Histogramdata, AutoContrastGivesTheColoursTheMastersInputs)
{
    QUBMac_Edtr_Histogramdata histogram;
    histogram.InitData();
    histogram.tot_pixels = 2;
    // Only the master gets counts. The targets of 2.5 and 7 rows are 5 and 14 pixels at a width of
    // 2, and the inputs land one step inside the stops: 30 gives 31 and 220 gives 219.
    stopDarkAt(histogram, 0, 30, 2.5 * 2);
    stopBrightAt(histogram, 0, 220, 7.0 * 2);
    // Set away from neutral to show that AutoContrast leaves gamma alone.
    histogram.fGamma[2] = 1.5f;
    histogram.AutoContrast();
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(histogram.low_input_level[c], 31) << c;
        EXPECT_EQ(histogram.high_input_level[c], 219) << c;
    }
    EXPECT_EQ(histogram.fGamma[2], 1.5f);
}

TEST(Histogramdata, AutoLevelOnTwoRowsChangesOnlyTheOutputs)
{
    // Two rows: the cumulative count never exceeds two rows' worth, so no search stops.
    auto picture = editortest::rgbPicture(50, 2, 3);
    QUBMac_Edtr_Histogramdata histogram;
    histogram.calcHistData(*picture);
    // Off-neutral values tell a reset from no change: the outputs must return to 0 and 255, while
    // the black input must stay at 3. Two rows hold 100 pixels per channel, short of the targets
    // of 350 and 400.
    for (int c = 0; c < 4; ++c) {
        histogram.low_output_level[c] = 5;
        histogram.high_output_level[c] = 250;
        histogram.low_input_level[c] = 3;
    }
    histogram.AutoLevel();
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(histogram.low_input_level[c], 3);
        EXPECT_EQ(histogram.high_input_level[c], 255);
        EXPECT_EQ(histogram.low_output_level[c], 0);
        EXPECT_EQ(histogram.high_output_level[c], 255);
    }
    // A taller picture does stop: the search targets 7 and 8 rows' worth at the two ends.
    auto tall = editortest::rgbPicture(50, 40, 3);
    QUBMac_Edtr_Histogramdata stops;
    stops.calcHistData(*tall);
    stops.AutoLevel();
    // The stop is searched again on the same counts and must lie one step outside the input. Forty
    // rows make 2000 pixels, enough for both searches to find a stop, which dereferencing the
    // result requires.
    EXPECT_EQ(stops.low_input_level[1], *stops.darkClip(1, 7.0) + 1);
    EXPECT_EQ(stops.high_input_level[1], *stops.brightClip(1, 8.0) - 1);
    EXPECT_GT(stops.low_input_level[2], 0);
    // AutoLevel sets the inputs of the colours only; the master's stay neutral.
    EXPECT_EQ(stops.low_input_level[0], 0);
}

TEST(Histogramdata, TablesApplyToColourBytesAndKeepAlpha)
{
    // Nine rows suffice for AutoLevel to act: 297 pixels against targets of 7 x 33 = 231 and 8 x
    // 33 = 264.
    auto picture = photoLike(33, 9, true);
    // Update_RGBImage writes into the picture itself, so the old bytes are kept here for the
    // comparison.
    const QUBMacCMBitmap before(*picture);
    QUBMac_Edtr_Histogramdata histogram;
    histogram.calcHistData(*picture);
    histogram.AutoLevel();
    histogram.CalculateLUT();
    histogram.Update_RGBImage(*picture);
    // Without this flag, tables that map every value to itself would pass the loop with nothing
    // corrected.
    bool changed = false;
    for (long y = 0; y < picture->pixelsHigh(); ++y)
        for (long x = 0; x < picture->pixelsWide(); ++x) {
            const std::uint8_t* was = before.bitmapData() + y * before.bytesPerRow() + x * 4;
            const std::uint8_t* now = picture->bitmapData() + y * picture->bytesPerRow() + x * 4;
            for (int s = 0; s < 3; ++s) {
                // Sample s goes through table s + 1; table 0, the master's, is not the one applied
                // to any sample.
                ASSERT_EQ(now[s], std::uint8_t(histogram.LUT[s + 1][was[s]]));
                changed = changed || now[s] != was[s];
            }
            ASSERT_EQ(now[3], was[3]);
        }
    EXPECT_TRUE(changed);
}
