// The colour-cast survey's edge cases: pictures it must refuse, neutral and warm pictures, the
// filter of the chromaticity grid, the ways of reading gains from the sorted cells, and the sort.
#include "EngineFixtures.h"

#include "editor/engine/TintAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

using enginetest::filled;
using enginetest::Picture;
using enginetest::Rgb;

constexpr std::size_t kCells = correctionengine::kGridCells;

struct Survey {
    int result = -1;
    float concentration = -9.0f, share = -9.0f;
    float gains[3] = {-9.0f, -9.0f, -9.0f};
};

enum class Members { Full, Quad };

Survey survey(Picture& picture, int tintType, Members member = Members::Full)
{
    Survey s;
    const unsigned char* d = picture.bytes.data();
    const auto core = member == Members::Quad ? TintCore8Quad : TintCore8;
    s.result = core(d, d + 1, d + 2, picture.height, picture.width, picture.bytesPerRow,
                    picture.bytesPerPixel, tintType, 10, 0, &s.concentration, &s.share, &s.gains[0],
                    &s.gains[1], &s.gains[2]);
    return s;
}

void expectNoCast(const Survey& s)
{
    EXPECT_EQ(s.result, 0);
    EXPECT_EQ(s.concentration, 0.0f);
    EXPECT_EQ(s.share, 0.0f);
    for (float g : s.gains)
        EXPECT_EQ(g, 1.0f);
}

TEST(TintSurvey, ChannelClippedOverMuchOfItsAreaReportsNoCast)
{
    Picture picture(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            picture.set(x, y, {x < 16 ? 255 : 100 + x, 60 + (x + y) * 3 % 100, 50 + (x * y) % 90});
    for (int type = 0; type <= 3; ++type) {
        SCOPED_TRACE(type);
        expectNoCast(survey(picture, type));
    }
}

TEST(TintSurvey, SingleBrightChannelReportsNoCast)
{
    for (int bright = 0; bright < 3; ++bright) {
        SCOPED_TRACE(bright);
        Picture picture(20, 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const int other = 60 + (x * 5 + y * 3) % 150; // at most 209
                unsigned char* p = picture.at(x, y);
                p[0] = p[1] = p[2] = static_cast<unsigned char>(other);
                p[bright] = static_cast<unsigned char>(130 + (x * 7 + y * 3) % 125);
            }
        picture.at(0, 0)[bright] = 255; // the only sample at the top: no clipped spike
        expectNoCast(survey(picture, 1));
        picture.at(0, 0)[bright] = 254; // no channel reaches the top: a cast is measured
        EXPECT_EQ(survey(picture, 1).result, 1);
    }
}

// A neutral grey falls in cell (50, 50) alone: every share reaches across neutral, gains 1.0.
// Tint type 2's red-dominant test sees every counted pixel in rows and columns 0 to 50 and
// answers 0.
TEST(TintSurvey, NeutralGreyHasNoCastToRemove)
{
    const struct {
        int type;
        int result;
    } types[] = {{0, 1}, {1, 1}, {2, 0}, {3, 1}};
    for (const int grey : {31, 128, 245}) {
        for (const auto& t : types) {
            SCOPED_TRACE(testing::Message() << "grey " << grey << " type " << t.type);
            Picture picture = filled(16, 16, {grey, grey, grey});
            const Survey s = survey(picture, t.type);
            EXPECT_EQ(s.result, t.result);
            if (t.type == 3) {
                // The weighted mean of the smoothed cells, summed in single precision.
                EXPECT_NEAR(s.gains[1], 1.0f, 1e-5f);
                EXPECT_NEAR(s.gains[2], 1.0f, 1e-5f);
            } else {
                EXPECT_EQ(s.gains[1], 1.0f);
                EXPECT_EQ(s.gains[2], 1.0f);
            }
            EXPECT_EQ(s.gains[0], 1.0f);
        }
    }
}

// Pixels with a sample of 30 or less (or above the cutoff 245) never enter the grid; a picture
// made only of them has no colours to measure and reports no cast (the grid's last cells would
// otherwise give green 0 and blue 0.18).
TEST(TintSurvey, EmptyGridReportsNoCast)
{
    const struct {
        Rgb colour;
        bool counted;
    } cases[] = {{{200, 150, 30}, false},  {{200, 150, 31}, true},  {{30, 30, 30}, false},
                 {{246, 246, 246}, false}, {{245, 100, 120}, true}, {{10, 5, 0}, false}};
    for (const auto& c : cases) {
        for (int type : {0, 1, 3}) {
            SCOPED_TRACE(testing::Message() << c.colour.r << "," << c.colour.g << "," << c.colour.b
                                            << " type " << type);
            Picture picture = filled(12, 12, c.colour);
            const Survey s = survey(picture, type);
            if (c.counted)
                EXPECT_EQ(s.result, 1);
            else
                expectNoCast(s);
        }
    }
}

TEST(TintSurvey, WarmPictureWithTypeTwoHasNoCast)
{
    Picture picture = enginetest::castPicture(30, 20);
    const Survey s = survey(picture, 2);
    EXPECT_EQ(s.result, 0);
    for (float g : s.gains)
        EXPECT_EQ(g, 1.0f);
    EXPECT_EQ(s.concentration, -9.0f) << "the scratch outputs are not written";
    EXPECT_EQ(s.share, -9.0f);
    EXPECT_EQ(survey(picture, 1).result, 1);
}

TEST(TintSurvey, SparseSurveyReadsEveryEighthPixelOfEveryEighthRow)
{
    // Grey where the sparse survey looks, a warm gradient of one chromaticity everywhere else.
    Picture picture(33, 25);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 33; ++x) {
            const int r = 100 + (x * 3 + y * 2) % 120;
            picture.set(x, y,
                        x % 8 == 0 && y % 8 == 0 ? Rgb{128, 128, 128} : Rgb{r, r * 2 / 3, r / 2});
        }
    const Survey sparse = survey(picture, 0, Members::Quad);
    EXPECT_EQ(sparse.result, 1);
    EXPECT_EQ(sparse.gains[1], 1.0f);
    EXPECT_EQ(sparse.gains[2], 1.0f);
    const Survey full = survey(picture, 0, Members::Full);
    EXPECT_EQ(full.result, 1);
    EXPECT_FLOAT_EQ(full.gains[1], 1.0f / (34 / 50.0f)) << "the heavy cell nearest to neutral";
    EXPECT_FLOAT_EQ(full.gains[2], 1.0f / (26 / 50.0f));
}

TEST(TintSurvey, SixteenBitSurveyUsesItsOwnLimits)
{
    const int width = 16, height = 12;
    std::vector<unsigned short> samples(std::size_t(width) * height * 3);
    const auto fill = [&](auto colour) {
        for (int i = 0; i < width * height; ++i)
            for (int c = 0; c < 3; ++c)
                samples[std::size_t(i) * 3 + std::size_t(c)] = colour(i, c);
    };
    const auto run = [&](int type) {
        Survey s;
        const unsigned short* d = samples.data();
        s.result = TintCore16(d, d + 1, d + 2, height, width, width * 3, 3, type, 10, 0,
                              &s.concentration, &s.share, &s.gains[0], &s.gains[1], &s.gains[2]);
        return s;
    };
    fill([](int, int) { return static_cast<unsigned short>(128 * 256); });
    const Survey grey = run(1);
    EXPECT_EQ(grey.result, 1);
    EXPECT_EQ(grey.gains[1], 1.0f);
    EXPECT_EQ(grey.gains[2], 1.0f);
    // Red alone reaches 65535, green and blue stay at 62719 or below.
    fill([](int i, int c) {
        if (c == 0)
            return static_cast<unsigned short>(i == 0 ? 65535 : 40000 + i * 100);
        return static_cast<unsigned short>(c == 1 ? 20000 + i * 97 : 15000 + i * 89);
    });
    expectNoCast(run(1));
}

TEST(TintSurvey, HeaviestCellsGiveTheSmallestCorrectionOntoNeutral)
{
    // Share 0.1 % covers the 10 heaviest cells.
    const struct {
        int rowLow, rowHigh, columnLow, columnHigh;
        float green, blue;
    } cases[] = {
        {30, 45, 48, 52, 1.0f / (45 / 50.0f), 1.0f},                // rows below, columns across
        {55, 60, 48, 52, 2.0f - 55 / 50.0f, 1.0f},                  // rows above
        {30, 45, 20, 40, 1.0f / (45 / 50.0f), 1.0f / (40 / 50.0f)}, // both below
        {55, 60, 70, 80, 2.0f - 55 / 50.0f, 2.0f - 70 / 50.0f},     // both above
        {48, 52, 30, 40, 1.0f, 1.0f / (40 / 50.0f)},                // columns below
        {48, 52, 48, 52, 1.0f, 1.0f},                               // neutral
        {30, 45, 55, 60, 1.0f, 1.0f},                               // opposite directions
        {55, 60, 30, 45, 1.0f, 1.0f},                               // opposite directions
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rowLow << "-" << c.rowHigh << " x " << c.columnLow
                                        << "-" << c.columnHigh);
        std::vector<int> rows(kCells, 0), columns(kCells, 0);
        for (int i = 0; i < 10; ++i) {
            rows[std::size_t(i)] = i % 2 ? c.rowHigh : c.rowLow;
            columns[std::size_t(i)] = i % 3 ? c.columnHigh : c.columnLow;
        }
        float red = 0, green = 0, blue = 0;
        SurveyMultiplier5(rows.data(), columns.data(), 0.1f, 0.1f, &red, &green, &blue);
        EXPECT_EQ(red, 1.0f);
        EXPECT_FLOAT_EQ(green, c.green);
        EXPECT_FLOAT_EQ(blue, c.blue);
    }
}

TEST(TintSurvey, NearestHeavyCellOrNoCorrection)
{
    std::vector<int> rows(kCells, 50), columns(kCells, 50);
    float red = 0, green = 0, blue = 0;
    // The heaviest cells reach across neutral in both directions: no correction.
    for (int i = 0; i < 10; ++i) {
        rows[std::size_t(i)] = i % 2 ? 40 : 60;
        columns[std::size_t(i)] = i % 2 ? 45 : 55;
    }
    SurveyMultiplier2(rows.data(), columns.data(), 0.1f, 0.1f, &red, &green, &blue);
    EXPECT_EQ(green, 1.0f);
    EXPECT_EQ(blue, 1.0f);
    // Otherwise the heavy cell nearest to neutral (the first of equals) decides, its coordinates
    // limited to 0.2 to 1.8.
    const int r[10] = {10, 30, 20, 25, 30, 5, 12, 14, 16, 18};
    const int c[10] = {10, 40, 20, 35, 60, 5, 12, 14, 16, 18};
    for (int i = 0; i < 10; ++i) {
        rows[std::size_t(i)] = r[i];
        columns[std::size_t(i)] = c[i];
    }
    SurveyMultiplier2(rows.data(), columns.data(), 0.1f, 0.1f, &red, &green, &blue);
    EXPECT_EQ(red, 1.0f);
    EXPECT_FLOAT_EQ(green, 1.0f / (30 / 50.0f));
    EXPECT_FLOAT_EQ(blue, 1.0f / (40 / 50.0f));
    for (int i = 0; i < 10; ++i)
        rows[std::size_t(i)] = columns[std::size_t(i)] = i == 3 ? 2 : 1;
    SurveyMultiplier2(rows.data(), columns.data(), 0.1f, 0.1f, &red, &green, &blue);
    EXPECT_FLOAT_EQ(green, 5.0f) << "coordinate 2 / 50 limited to 0.2";
}

TEST(TintSurvey, WeightedMeanOfTheWholeGrid)
{
    std::vector<float> weights(kCells, 0.0f);
    std::vector<int> rows(kCells, 0), columns(kCells, 0);
    weights[7] = 3.0f;
    rows[7] = 40;
    columns[7] = 60;
    float red = 0, green = 0, blue = 0;
    SurveyMultiplier7(weights.data(), rows.data(), columns.data(), &red, &green, &blue);
    EXPECT_EQ(red, 1.0f);
    EXPECT_FLOAT_EQ(green, 1.25f);
    EXPECT_FLOAT_EQ(blue, 0.8f);
}

TEST(TintSurvey, BrightEndPointsAndTheirSpread)
{
    namespace detail = correctionengine::detail;
    // Points 240, 220 and 200 for red, green and blue: gains within 0.6 to 1.4 are accepted.
    EXPECT_NEAR(detail::brightEndSpread(240, 220, 200), 0.2f, 1e-6f);
    EXPECT_NEAR(detail::brightEndSpread(200, 220, 240), 1.0f / 6.0f, 1e-6f);
    EXPECT_EQ(detail::brightEndSpread(100, 100, 100), 0.0f);

    std::vector<float> h(256, 0.0f);
    h[100] = 299.0f;
    h[241] = 1.0f; // 300 counts from 30 to 245: the brightest 0.5 % is one count
    EXPECT_EQ(detail::brightEndPoint(h.data(), 245), 240);
    h[100] = 198.0f; // 199 counts: too few to take 0.5 % of
    EXPECT_EQ(detail::brightEndPoint(h.data(), 245), 245);
    EXPECT_EQ(detail::brightEndPoint(h.data(), 20), 20) << "cutoff below the floor";
    std::fill(h.begin(), h.end(), 0.0f);
    h[20] = 1000.0f;
    h[30] = 1000.0f;
    EXPECT_EQ(detail::brightEndPoint(h.data(), 245), 30) << "never below the floor";
    h[200] = 20.7f; // truncated to 20: 1020 counts, the quota of 5 is reached at level 200
    EXPECT_EQ(detail::brightEndPoint(h.data(), 245), 199);
}

TEST(TintSurvey, ChromaCoordinatesAndGridHelpers)
{
    const struct {
        int red, other, coordinate;
    } chroma[] = {{200, 100, 25}, {100, 200, 75}, {100, 100, 50}, {0, 5, 100},
                  {255, 31, 6},   {31, 255, 93},  {245, 244, 49}, {244, 245, 50}};
    for (const auto& c : chroma)
        EXPECT_EQ(f_hist_valu_i(c.red, c.other), c.coordinate) << c.red << "," << c.other;

    EXPECT_NEAR(f_calc_dcay_cnst_1(1.5f), 0.4620981f, 1e-6f);
    // One counted cell spreads with weight d = 0.63 per cell, the same along rows and columns.
    std::vector<float> grid(kCells, 0.0f);
    grid[50 * 101 + 50] = 1.0f;
    s_filt_hist_ha(grid.data(), 1.5f);
    const float d = std::exp(-f_calc_dcay_cnst_1(1.5f));
    EXPECT_NEAR(grid[50 * 101 + 51] / grid[50 * 101 + 50], d, 1e-6f);
    EXPECT_NEAR(grid[51 * 101 + 50] / grid[50 * 101 + 50], d, 1e-6f);
    EXPECT_NEAR(grid[50 * 101 + 52] / grid[50 * 101 + 51], d, 1e-6f);

    std::vector<float> quadrant(kCells, 0.0f);
    quadrant[40 * 101 + 40] = 3.0f;
    quadrant[60 * 101 + 40] = 1.0f;
    quadrant[50 * 101 + 50] = 4.0f;
    EXPECT_EQ(f_pcnt_1st__quad_1(quadrant.data()), 7.0f / 8.0f);
}

TEST(TintSurvey, ChannelClippingTest)
{
    std::vector<float> h(256, 0.0f);
    EXPECT_EQ(f_chan_univ_f(h.data(), 1.3f, 30, 70, 256), 0) << "empty";
    for (int i = 60; i <= 200; ++i)
        h[std::size_t(i)] = 10.0f;
    EXPECT_EQ(f_chan_univ_f(h.data(), 1.3f, 30, 70, 256), 1) << "spread evenly";
    h[200] = 5000.0f;
    EXPECT_EQ(f_chan_univ_f(h.data(), 1.3f, 30, 70, 256), 0) << "a spike at the top";
    h[200] = 10.0f;
    h[60] = 5000.0f;
    EXPECT_EQ(f_chan_univ_f(h.data(), 1.3f, 30, 70, 256), 0) << "a spike at the bottom";
    h[60] = 12.0f;
    EXPECT_EQ(f_chan_univ_f(h.data(), 1.3f, 30, 70, 256), 1) << "a spike without the mass";
}

// Worked by hand: gap 6 (one walk, limit 0 after it), gap 3 (two walks), gap 1 (four walks).
// Equal values do not keep their order: the ones end as entries 6, 9, 1.
TEST(TintSurvey, ShellSortOrdersTiesAsWorkedByHand)
{
    float values[12] = {3, 1, 2, 3, 0, 2, 1, 3, 0, 1, 2, 0};
    int rows[12], columns[12];
    for (int i = 0; i < 12; ++i) {
        rows[i] = i;
        columns[i] = 100 + i;
    }
    ShellSort(values, rows, columns, 12);
    const float sorted[12] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};
    const int from[12] = {4, 8, 11, 6, 9, 1, 10, 2, 5, 0, 3, 7};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(values[i], sorted[i]) << i;
        EXPECT_EQ(rows[i], from[i]) << i;
        EXPECT_EQ(columns[i], 100 + from[i]) << i;
    }
}

TEST(TintSurvey, SortedGridCarriesRowsAndColumns)
{
    std::vector<float> grid(kCells, 0.0f), weights(kCells);
    std::vector<int> rows(kCells), columns(kCells);
    grid[3 * 101 + 7] = 5.0f;
    grid[99 * 101 + 1] = 2.0f;
    s_sort_re2d_ha(grid.data(), weights.data(), rows.data(), columns.data());
    EXPECT_EQ(weights[kCells - 1], 5.0f);
    EXPECT_EQ(rows[kCells - 1], 3);
    EXPECT_EQ(columns[kCells - 1], 7);
    EXPECT_EQ(weights[kCells - 2], 2.0f);
    EXPECT_EQ(rows[kCells - 2], 99);
    EXPECT_EQ(columns[kCells - 2], 1);
    EXPECT_TRUE(std::is_sorted(weights.begin(), weights.end()));
}

} // namespace
