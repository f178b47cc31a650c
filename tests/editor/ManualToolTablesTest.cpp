// The manual tools' tables and maths: the gamma slider's scales, the levels tables applied in
// turn, the tone curve's table and point editing, the colour balance tables, the preview
// sizing, and the pixels each tool makes against an outside mapper.
#include "EditorFixtures.h"
#include "OutsideTools.h"
#include "TestEnvironment.h"

#include "editor/histogram/QUBMac_Edtr_Histogramdata.h"
#include "editor/manual/ChannelTables.h"
#include "editor/manual/ColorBalanceTables.h"
#include "editor/manual/LevelsGamma.h"
#include "editor/manual/PreviewSizing.h"
#include "editor/manual/SplineCurve.h"

#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

using editor::ChannelTables;
using editor::ColorBalanceTables;
using editor::LevelsGamma;
using editor::PreviewSizing;
using editor::QUBMac_Edtr_Histogramdata;
using editor::SplineCurve;
using editortest::photoLike;

namespace {

// Fixes the text at two digits after the point and keeps trailing zeros, so 3 reads "3.00". The
// typed-gamma cases compare this text, which makes them exact to the second decimal and no
// further.
QString twoDecimals(float value)
{
    return QString::number(double(value), 'f', 2);
}

TEST(LevelsGammaTest, PositionsGiveTheGammaOfTheirScale)
{
    struct Case {
        LevelsGamma::Scale scale;
        // Slider positions count downwards, from 0 at the smallest gamma through -500 at gamma 1
        // to -1000 at 9.99.
        int position;
        float gamma;
        // 0 demands the exact float. The cases whose expected gamma is itself rounded to three
        // decimals allow 0.001.
        float tolerance;
    };
    const auto panel = LevelsGamma::Scale::Panel;
    const auto dialog = LevelsGamma::Scale::Dialog;
    // Up to -500 the expected values fit position / -500 with a floor of 0.1: 250 / 500 gives 0.5,
    // while 25 / 500 would be 0.05 and stays at 0.1. Past -500 the two scales part: -999 is 9.784
    // on the panel but 8.485 in the dialog, and they meet again at -1000. The panel scale does not
    // rise steadily there: it reads 0.392 at -520 and is back at 1 at -551.
    const Case cases[] = {
        {panel, -500, 1.0f, 0},         {panel, -520, 0.392f, 0.001f},
        {panel, -551, 1.0f, 0},         {panel, -999, 9.784f, 0.001f},
        {panel, -1000, 9.99f, 0},       {panel, -50, 0.1f, 0},
        {panel, -25, 0.1f, 0},          {panel, 0, 0.1f, 0},
        {panel, -250, 0.5f, 0},         {dialog, -501, 1.015f, 0.001f},
        {dialog, -999, 8.485f, 0.001f}, {dialog, -1000, 9.99f, 0},
        {dialog, -500, 1.0f, 0},        {dialog, -250, 0.5f, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(LevelsGamma::gammaOf(c.position, c.scale), c.gamma, c.tolerance)
            << "position " << c.position;
}

TEST(LevelsGammaTest, TypedGammaIsAppliedAsTheGammaOfItsPosition)
{
    struct Case {
        LevelsGamma::Scale scale;
        float typed;
        int position;
        // The gamma read back from the position, which need not be the typed one: 2.5 lands on the
        // whole position -627, and that position means 2.49.
        const char* shown;
    };
    const Case cases[] = {
        {LevelsGamma::Scale::Panel, 2.5f, -627, "2.49"},
        {LevelsGamma::Scale::Panel, 3.0f, -653, "3.00"},
        {LevelsGamma::Scale::Panel, 1.0f, -500, "1.00"},
        {LevelsGamma::Scale::Panel, 0.5f, -250, "0.50"},
        {LevelsGamma::Scale::Panel, 9.99f, -1000, "9.99"},
        {LevelsGamma::Scale::Panel, 0.1f, 0, "0.10"},
        {LevelsGamma::Scale::Dialog, 2.0f, -602, "2.53"},
    };
    for (const Case& c : cases) {
        // The position is found from the typed value alone, with no scale passed in; the scale
        // matters only when the position is read back. That is why 2.0 goes to -602 and the dialog
        // then shows 2.53.
        const LevelsGamma::Placed placed = LevelsGamma::positionOf(c.typed);
        EXPECT_EQ(placed.position, c.position) << c.typed;
        EXPECT_EQ(twoDecimals(LevelsGamma::gammaOf(placed.position, c.scale)), c.shown) << c.typed;
    }
}

// The level tables of a histogram object with the given settings, composed as the tools apply
// them (master first).
ChannelTables levelTables(QUBMac_Edtr_Histogramdata& histogram)
{
    // Rebuilds the tables from the current settings, so a caller may change fields right up to
    // this call. Composing without it would use tables from before the change.
    histogram.CalculateLUT();
    const auto& lut = histogram.LUT;
    // Table 0 is the master; 1, 2 and 3 are red, green and blue. The settings arrays use the same
    // index.
    return ChannelTables::compose(lut[0], lut[1], lut[2], lut[3]);
}

TEST(LevelTablesTest, NeutralSettingsChangeNoValue)
{
    QUBMac_Edtr_Histogramdata histogram;
    histogram.InitData();
    // InitData alone has to leave neutral settings, since nothing else is set here.
    EXPECT_TRUE(levelTables(histogram).isIdentity());
}

TEST(LevelTablesTest, MasterTableComesBeforeTheChannelTable)
{
    QUBMac_Edtr_Histogramdata histogram;
    histogram.InitData();
    // The master range becomes 100 to 255, so 150 maps to (150 - 100) * 255 / 155 = 82.3, which is
    // cut to 82.
    histogram.low_input_level[0] = 100;
    // Red reaches full output at input 100, so 82 maps to 82 * 255 / 100 = 209.1, cut to 209. The
    // two settings are chosen so that swapping the order of the tables changes the result.
    histogram.high_input_level[1] = 100;
    // Needed here because the checks below read LUT directly, before levelTables computes it again
    // from the same settings.
    histogram.CalculateLUT();
    // 150 after the master table, then after the red table.
    EXPECT_EQ(int(histogram.LUT[0][150]), 82);
    EXPECT_EQ(int(histogram.LUT[1][82]), 209);
    const ChannelTables tables = levelTables(histogram);
    EXPECT_EQ(tables.channel(0)[150], 209);
    // The other order would give 255.
    EXPECT_EQ(int(histogram.LUT[0][int(histogram.LUT[1][150])]), 255);
    // Green and blue only see the master table.
    EXPECT_EQ(tables.channel(1)[150], 82);
    EXPECT_EQ(tables.channel(2)[150], 82);
}

// ---- The tone curve ----

bool monotone(const std::array<int, 256>& table)
{
    // Starts at 1 because each entry is compared with the one before it. Equal neighbours pass, so
    // flat stretches of a curve count as monotone.
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (table[i] < table[i - 1])
            return false;
    }
    return true;
}

bool isIdentity(const std::array<int, 256>& table)
{
    for (int i = 0; i < 256; ++i) {
        if (table[std::size_t(i)] != i)
            return false;
    }
    return true;
}

// A curve whose table was filled with -1 before it was computed: an entry left at -1 was
// never written.
SplineCurve unwrittenCurve()
{
    SplineCurve curve;
    std::array<int, 256> unwritten{};
    // The braces above give zeros, and 0 is a valid table entry. -1 lies outside 0 to 255, so it
    // cannot be mistaken for a computed value.
    unwritten.fill(-1);
    // Hands the marked table to the curve. It stays in place until the curve computes its own, so
    // the tests that use this helper call recompute() before they look at the entries.
    curve.OnPlot(unwritten, true);
    return curve;
}

// Presses on the diagonal at (x, 255 - x) and drags the new point to each of `stops`.
void addPointAndDrag(SplineCurve& curve, double x, std::initializer_list<QPointF> stops)
{
    // The y axis points down, so output is 255 minus y and the diagonal is the untouched curve.
    // Use this only where the curve still runs along the diagonal at x; on a bent curve take the
    // point from sampleAt. A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(curve.mouseDown(QPointF(x, 255 - x)));
    for (const QPointF& stop : stops)
        curve.mouseDragged(stop);
    // With an empty list of stops the press and release alone leave the new point where it was
    // added.
    curve.mouseUp();
}

void dragEndPoint(SplineCurve& curve, QPointF from, QPointF to)
{
    // `from` must be where the end point lies at the moment: (0, 255) for an unmoved start point
    // and (255, 0) for an unmoved end point.
    ASSERT_TRUE(curve.mouseDown(from));
    curve.mouseDragged(to);
    curve.mouseUp();
}

TEST(SplineCurveTest, UntouchedAndResetCurvesGiveTheIdentity)
{
    SplineCurve untouched = unwrittenCurve();
    // No edit is made here, so this call is what has to replace the -1 entries.
    untouched.recompute();
    EXPECT_TRUE(isIdentity(untouched.table()));

    SplineCurve reset;
    addPointAndDrag(reset, 128, {QPointF(128, 60)});
    // Moves an end point as well as adding an interior one, so that the reset has both kinds of
    // change to undo.
    dragEndPoint(reset, QPointF(0, 255), QPointF(40, 230));
    ASSERT_FALSE(isIdentity(reset.table()));
    reset.reset();
    EXPECT_TRUE(isIdentity(reset.table()));
    // The two that remain are the end points, which the count includes.
    EXPECT_EQ(reset.getNumPoints(), 2);
}

TEST(SplineCurveTest, MovedStartPointGivesAFlatExtension)
{
    SplineCurve curve = unwrittenCurve();
    curve.recompute();
    // y 200 means output 255 - 200 = 55. Inputs left of the moved point have no curve above them
    // and take its output.
    dragEndPoint(curve, QPointF(0, 255), QPointF(50, 200));
    // Runs up to and including 50, the start point's own input.
    for (int i = 0; i <= 50; ++i)
        EXPECT_EQ(curve.table()[std::size_t(i)], 55) << i;
    EXPECT_EQ(curve.table()[255], 255);
    EXPECT_TRUE(monotone(curve.table()));
}

TEST(SplineCurveTest, EveryEntryOfAnInteriorPointCurveIsWritten)
{
    SplineCurve curve = unwrittenCurve();
    curve.recompute();
    addPointAndDrag(curve, 128, {QPointF(128, 100)});
    ASSERT_EQ(curve.getNumPoints(), 3);
    EXPECT_DOUBLE_EQ(curve.getYCoords()[1], 100);
    // An entry the curve never reached would still be -1 and fail the lower bound. Checking a few
    // entries would not find a single gap between samples.
    for (int i = 0; i < 256; ++i) {
        EXPECT_GE(curve.table()[std::size_t(i)], 0) << i;
        EXPECT_LE(curve.table()[std::size_t(i)], 255) << i;
    }
    EXPECT_TRUE(monotone(curve.table()));
    EXPECT_EQ(curve.table()[0], 0);
    // The point lies at y 100, so the table must pass through 255 - 100 = 155 at its input.
    EXPECT_EQ(curve.table()[128], 155);
    EXPECT_EQ(curve.table()[255], 255);
}

TEST(SplineCurveTest, TableDependsOnlyOnTheControlPoints)
{
    SplineCurve direct;
    addPointAndDrag(direct, 128, {QPointF(128, 100)});
    // Takes the point to both sides and well off the diagonal before it ends at the same place as
    // the direct drag. A table that kept traces of earlier stops would differ from the direct one.
    SplineCurve wandering;
    addPointAndDrag(wandering, 128,
                    {QPointF(60, 30), QPointF(200, 220), QPointF(20, 250), QPointF(128, 100)});
    EXPECT_EQ(direct.getXCoords(), wandering.getXCoords());
    EXPECT_EQ(direct.table(), wandering.table());
}

TEST(SplineCurveTest, EndPointsStayApartFromTheirNeighbours)
{
    // With an interior point the start point stops 3 left of it, the end point 3 right of it.
    SplineCurve curve;
    addPointAndDrag(curve, 128, {QPointF(128, 100)});
    // Asks for x 200, beyond the interior point at 128. Only x is held back, to 128 - 3 = 125; y
    // follows the pointer to 250.
    dragEndPoint(curve, QPointF(0, 255), QPointF(200, 250));
    EXPECT_DOUBLE_EQ(curve.getXCoords().front(), 125);
    EXPECT_DOUBLE_EQ(curve.getYCoords().front(), 250);
    dragEndPoint(curve, QPointF(255, 0), QPointF(30, 10));
    // The limit mirrors that of the start point: 128 + 3 = 131, although the drag asked for 30.
    EXPECT_DOUBLE_EQ(curve.getXCoords().back(), 131);

    // Without one the start point stops 5 left of the end point, and the other way round.
    SplineCurve plain;
    // The end point moves in first, so the start point's limit is taken from its present place:
    // 100 - 5 = 95, not from the right edge.
    dragEndPoint(plain, QPointF(255, 0), QPointF(100, 0));
    dragEndPoint(plain, QPointF(0, 255), QPointF(150, 250));
    EXPECT_DOUBLE_EQ(plain.getXCoords().front(), 95);
    SplineCurve other;
    dragEndPoint(other, QPointF(0, 255), QPointF(120, 255));
    dragEndPoint(other, QPointF(255, 0), QPointF(60, 0));
    // The start point was left at 120, so the end point stops at 120 + 5 although the drag asked
    // for 60.
    EXPECT_DOUBLE_EQ(other.getXCoords().back(), 125);
}

// The sample of the curve nearest to input x.
QPointF sampleAt(const SplineCurve& curve, double x)
{
    // The search starts from the first sample, so the curve must have at least one. The strict
    // comparison below keeps the earlier of two samples that are equally near.
    QPointF best = curve.samples().front();
    for (const QPointF& s : curve.samples()) {
        if (std::abs(s.x() - x) < std::abs(best.x() - x))
            best = s;
    }
    // The answer lies on the curve as it is now drawn, which lets a press hit the curve after it
    // has been bent.
    return best;
}

TEST(SplineCurveTest, AtTheLimitAPressSelectsTheNearerNeighbour)
{
    SplineCurve curve;
    // The first point goes in at 8 and the loop adds the others 16 apart, at about 24, 40, 56 and
    // so on. The loop starts at 1 because this point already counts towards the limit.
    addPointAndDrag(curve, 8, {});
    for (int k = 1; k < SplineCurve::kMaxInterior; ++k) {
        // Each press has to add a point rather than pick up the one before it; the count after the
        // loop proves that.
        ASSERT_TRUE(curve.mouseDown(sampleAt(curve, 8 + 16 * k)));
        curve.mouseUp();
    }
    ASSERT_EQ(int(curve.interiorPoints().size()), SplineCurve::kMaxInterior);
    // A press on the curve between the fourth and fifth points, nearer the fifth.
    const QPointF fourth = curve.interiorPoints()[3];
    // The fourth point is near 8 + 3 * 16 = 56 and the fifth near 72. A press 10 further on, near
    // 66, is about 6 from the fifth and 10 from the fourth.
    const QPointF press = sampleAt(curve, fourth.x() + 10);
    ASSERT_TRUE(curve.mouseDown(press));
    EXPECT_EQ(int(curve.interiorPoints().size()), SplineCurve::kMaxInterior);
    EXPECT_TRUE(curve.limitReached());
    // Active points are counted from 0 among the interior points, so 4 is the fifth.
    EXPECT_EQ(curve.activePoint(), 4);
}

TEST(SplineCurveTest, DeleteWithoutAnActivePointChangesNothing)
{
    SplineCurve curve;
    addPointAndDrag(curve, 128, {QPointF(128, 100)});
    // Leaving the view drops the active point but keeps the point itself, as the count of 3 below
    // shows.
    curve.mouseExited();
    // Plain auto makes a copy. A reference to the curve's own table would compare equal to itself
    // whatever the delete did.
    const auto before = curve.table();
    EXPECT_FALSE(curve.deleteActivePoint());
    EXPECT_EQ(curve.getNumPoints(), 3);
    EXPECT_EQ(curve.table(), before);
}

TEST(SplineCurveTest, DisplayIndexPastThePointsShowsNoPosition)
{
    SplineCurve curve;
    addPointAndDrag(curve, 100, {QPointF(100, 120)});
    // The curve is already bent by the first point, so the press position comes from the samples
    // and not from the diagonal.
    ASSERT_TRUE(curve.mouseDown(sampleAt(curve, 200)));
    curve.mouseUp();
    ASSERT_EQ(curve.getNumPoints(), 4);
    ASSERT_TRUE(curve.mouseDown(curve.interiorPoints()[1]));
    // Gives the second point a known place: input 200 and output 255 - 40 = 215, the pair expected
    // below.
    curve.mouseDragged(QPointF(200, 40));
    curve.mouseUp();
    ASSERT_EQ(curve.displayIndex(), 2);
    ASSERT_TRUE(curve.displayPosition());
    EXPECT_EQ(*curve.displayPosition(), (std::pair{200, 215}));
    // Both interior points removed: the index names no point any more.
    ASSERT_TRUE(curve.deleteActivePoint());
    // A delete acts on the active point, so the remaining point has to be pressed before it can be
    // removed too.
    ASSERT_TRUE(curve.mouseDown(QPointF(100, 120)));
    ASSERT_TRUE(curve.deleteActivePoint());
    EXPECT_EQ(curve.getNumPoints(), 2);
    // The index is not brought down when points go. Whoever shows the position must therefore cope
    // with an index that names nothing, which displayPosition() answers with no value.
    EXPECT_EQ(curve.displayIndex(), 2);
    EXPECT_FALSE(curve.displayPosition());
}

// ---- Colour balance ----

TEST(ColorBalanceTablesTest, ZeroValuesGiveTheIdentity)
{
    // CreateRGBLUT is not called: a new object must already hold identity tables.
    ColorBalanceTables tables;
    for (const auto* table : {&tables.r_lookup, &tables.g_lookup, &tables.b_lookup})
        EXPECT_TRUE(isIdentity(*table));
}

TEST(ColorBalanceTablesTest, OneRangeShiftsTheRedTable)
{
    struct Case {
        int range;
        double value;
        std::vector<std::pair<int, int>> entries;
    };
    // Shifting the midtones up moves the middle most, 127 to 193, and hardly touches the ends: 0
    // goes to 1 and 255 stays. Lowering the shadows presses 0 to 50 down to 0, yet still reaches
    // the bright end, where 255 becomes 241.
    const Case cases[] = {
        {ColorBalanceTables::Midtones,
         100,
         {{0, 1}, {64, 114}, {127, 193}, {192, 241}, {255, 255}}},
        {ColorBalanceTables::Shadows,
         -100,
         {{0, 0}, {10, 0}, {50, 0}, {100, 1}, {200, 114}, {255, 241}}},
    };
    for (const Case& c : cases) {
        ColorBalanceTables tables;
        tables.cyan_red[std::size_t(c.range)] = c.value;
        // Setting a value does not change the tables by itself; they follow at this call.
        tables.CreateRGBLUT();
        for (const auto& [in, out] : c.entries)
            EXPECT_EQ(tables.r_lookup[std::size_t(in)], out) << "range " << c.range << " " << in;
        // Only the cyan-red values were set, so the other two tables must not pick up any of the
        // shift.
        EXPECT_TRUE(isIdentity(tables.g_lookup));
        EXPECT_TRUE(isIdentity(tables.b_lookup));
    }
}

TEST(ColorBalanceTablesTest, TransferCurvesAreEvaluatedOneStepOn)
{
    ColorBalanceTables tables;
    EXPECT_NEAR(tables.shadows_add[255], 1.0 / 0.9375, 1e-12);
    EXPECT_DOUBLE_EQ(tables.highlights_add[0], tables.shadows_sub[255]);
    EXPECT_DOUBLE_EQ(tables.midtones_add[127], 0.667);
}

// ---- The pixel pass ----

TEST(ChannelTablesTest, GreyPicturesAreLeftAlone)
{
    // Five pixels in rows of eight bytes, so each row ends in three bytes of padding.
    auto grey = QUBMacCMBitmap::initWithBitmapDataPlanes(
        nullptr, 5, 2, 8, 1, false, QUBMacCMBitmap::ColorSpace::CalibratedWhite, 8, 8);
    ASSERT_TRUE(grey);
    std::memset(grey->bitmapData(), 77, grey->byteCount());
    ColorBalanceTables balance;
    // The red table must differ from the identity, or an unchanged picture would prove nothing.
    balance.cyan_red[1] = 100;
    balance.CreateRGBLUT();
    const ChannelTables tables = ChannelTables::compose(
        balance.r_lookup.data(), balance.g_lookup.data(), balance.b_lookup.data());
    EXPECT_FALSE(tables.apply(*grey));
    for (std::size_t i = 0; i < grey->byteCount(); ++i)
        ASSERT_EQ(grey->bitmapData()[i], 77);
}

TEST(ChannelTablesTest, IntTablesAreLimitedToBytes)
{
    std::array<int, 256> wild{};
    // Runs from -200 at 0 to 565 at 255. Entries up to 66 are negative and those from 152 on
    // exceed 255, so both limits are tested, while 100 * 3 - 200 = 100 passes through unchanged.
    for (int i = 0; i < 256; ++i)
        wild[std::size_t(i)] = i * 3 - 200;
    const ChannelTables tables = ChannelTables::compose(wild.data(), wild.data(), wild.data());
    EXPECT_EQ(tables.channel(0)[0], 0);
    EXPECT_EQ(tables.channel(0)[100], 100);
    EXPECT_EQ(tables.channel(0)[255], 255);
}

// ---- The dialogs' previews ----

TEST(PreviewSizingTest, PicturesFitTheFrameCentred)
{
    struct Case {
        QSizeF frame;
        QSizeF picture;
        QRectF placed;
    };
    // The 99 passed below is a percentage of the frame. The wide picture gets 400 * 0.99 = 396 by
    // 198 and is centred at (400 - 396) / 2 = 2 and (300 - 198) / 2 = 51. The tall one gets height
    // 297 and width 148.5, which becomes 148. Pictures that already fit, even exactly, keep their
    // own size and are not shrunk to 99 percent.
    const Case cases[] = {
        {{400, 300}, {2000, 1000}, {2, 51, 396, 198}},
        {{400, 300}, {1000, 2000}, {126, 1.5, 148, 297}},
        {{400, 300}, {200, 100}, {100, 100, 200, 100}},
        {{400, 300}, {400, 300}, {0, 0, 400, 300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreviewSizing::PreviewImage(QRectF(QPointF(0, 0), c.frame),
                                              QRectF(QPointF(0, 0), c.picture), 99),
                  c.placed)
            << c.picture.width() << " x " << c.picture.height();
}

TEST(PreviewSizingTest, ReducedCopyKeepsTheSampleLayout)
{
    for (const bool alpha : {false, true}) {
        auto picture = photoLike(200, 100, alpha);
        // The requested size is used as it is, although 99 by 49 does not quite keep the
        // two-to-one shape.
        auto reduced = PreviewSizing::resizeImage(*picture, QSizeF(99, 49));
        ASSERT_TRUE(reduced);
        EXPECT_EQ(reduced->pixelsWide(), 99);
        EXPECT_EQ(reduced->pixelsHigh(), 49);
        EXPECT_EQ(reduced->samplesPerPixel(), picture->samplesPerPixel());
        // A smooth scale of a smooth picture: the middle stays close to the source's middle.
        const std::uint8_t* from = picture->bitmapData() + 50 * picture->bytesPerRow()
            + 100 * picture->samplesPerPixel();
        // Pixel (49, 24) of the copy lies about where (100, 50) lies in the source. The match is
        // not exact, hence the tolerance of 12.
        const std::uint8_t* to = reduced->bitmapData() + 24 * reduced->bytesPerRow()
            + 49 * reduced->samplesPerPixel();
        for (int s = 0; s < 3; ++s)
            EXPECT_NEAR(int(to[s]), int(from[s]), 12) << s;
    }
}

// ---- Pixels against the outside mapper ----

// The three-band table as the tools apply it: channel table after master table.
QImage threeBandTable(const std::array<int, 256>& master, const std::array<int, 256>* channels[3])
{
    // One row of 256 pixels: the pixel at x holds the red, green and blue outputs for input x, the
    // form in which vips takes a lookup table.
    QImage lut(256, 1, QImage::Format_RGB888);
    for (int i = 0; i < 256; ++i) {
        // The master's output is used as an index into the channel tables, so it must be within 0
        // to 255 before the lookups.
        const int m = std::clamp(master[std::size_t(i)], 0, 255);
        // qRgb keeps only the low eight bits of each value, so an output of 256 would turn into 0
        // without the limit.
        lut.setPixel(i, 0,
                     qRgb(std::clamp((*channels[0])[std::size_t(m)], 0, 255),
                          std::clamp((*channels[1])[std::size_t(m)], 0, 255),
                          std::clamp((*channels[2])[std::size_t(m)], 0, 255)));
    }
    return lut;
}

std::array<int, 256> truncated(const double* table)
{
    // Cuts towards zero, so 209.9 becomes 209. The pixel test demands equal pixels, so the table
    // for vips has to drop fractions just as ChannelTables does; rounding here would show up as
    // differing pixels.
    std::array<int, 256> result{};
    for (int i = 0; i < 256; ++i)
        result[std::size_t(i)] = int(table[i]);
    return result;
}

// Stands in as the master for a tool that has none, so that threeBandTable can serve it too.
std::array<int, 256> identity()
{
    std::array<int, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[std::size_t(i)] = i;
    return table;
}

// One setting in two forms: the tables under test and the picture that vips maps with. Both must
// come from the same tool state, or the comparison means nothing.
struct ToolCase {
    const char* name;
    ChannelTables tables;
    QImage lut;
};

std::vector<ToolCase> toolCases()
{
    std::vector<ToolCase> cases;
    {
        QUBMac_Edtr_Histogramdata histogram;
        histogram.InitData();
        // Mixes a different kind of setting into the master, red and blue tables and leaves green
        // neutral, so a channel that picks up another's table shows as a difference.
        histogram.low_input_level[0] = 30;
        histogram.fGamma[0] = 1.6f;
        histogram.high_input_level[1] = 210;
        histogram.low_output_level[3] = 40;
        histogram.CalculateLUT();
        const auto& lut = histogram.LUT;
        const auto master = truncated(lut[0]), red = truncated(lut[1]), green = truncated(lut[2]),
                   blue = truncated(lut[3]);
        // Holds addresses of the locals above. threeBandTable reads them at once and keeps the
        // values in the image, so nothing points at them after the block ends.
        const std::array<int, 256>* channels[3] = {&red, &green, &blue};
        cases.push_back({"levels", ChannelTables::compose(lut[0], lut[1], lut[2], lut[3]),
                         threeBandTable(master, channels)});
    }
    {
        SplineCurve master, red, green, blue;
        addPointAndDrag(master, 128, {QPointF(120, 110)});
        addPointAndDrag(red, 64, {QPointF(64, 150)});
        dragEndPoint(blue, QPointF(0, 255), QPointF(30, 220));
        // These are addresses of the tables inside the curves, so the curves must live until
        // threeBandTable has run, and no edit may come between the two uses.
        const std::array<int, 256>* channels[3] = {&red.table(), &green.table(), &blue.table()};
        cases.push_back({"curves",
                         ChannelTables::compose(master.table().data(), red.table().data(),
                                                green.table().data(), blue.table().data()),
                         threeBandTable(master.table(), channels)});
    }
    {
        ColorBalanceTables balance;
        // Each list has one value per tonal range. Both signs occur, and each range is moved in at
        // least one channel.
        balance.cyan_red = {40, -30, 0};
        balance.magenta_green = {0, 55, -20};
        balance.yellow_blue = {-70, 0, 90};
        balance.CreateRGBLUT();
        const std::array<int, 256>* channels[3] = {&balance.r_lookup, &balance.g_lookup,
                                                   &balance.b_lookup};
        cases.push_back({"colour balance",
                         ChannelTables::compose(balance.r_lookup.data(), balance.g_lookup.data(),
                                                balance.b_lookup.data()),
                         threeBandTable(identity(), channels)});
    }
    return cases;
}

TEST(ManualToolPixelsTest, EachToolMapsAsTheOutsideMapper)
{
    // Without vips there is nothing to compare with, so the test ends here.
    if (!jorv::test::requireTool("vips", "maps the pictures the tools correct"))
        return;
    jorv::test::TempDir scratch;
    for (const bool alpha : {false, true}) {
        const QString sourceFile = scratch.filePath("source.png");
        ASSERT_TRUE(
            photoLike(97, 61, alpha)->saveImageToFile(sourceFile, QUBMacCMBitmap::kFormatPNG, 100));
        // Both sides read through the bridge, so their rows lie alike.
        auto source = QUBMacCMBitmap::fromFile(sourceFile, "");
        ASSERT_TRUE(source);
        ASSERT_EQ(source->samplesPerPixel(), alpha ? 4 : 3);
        const QString rgbFile = scratch.filePath("rgb.v");
        // The lookup table has three bands, so alpha is taken off first; it must not be mapped
        // anyway. The numbers ask for three bands starting at band 0.
        ASSERT_TRUE(
            jorv::test::runTool("vips", {"extract_band", sourceFile, rgbFile, "0", "--n", "3"}));
        for (const ToolCase& tool : toolCases()) {
            const QString lutFile = scratch.filePath("lut.png");
            const QString outFile = scratch.filePath("mapped.png");
            // PNG is lossless, so the table entries reach vips unchanged.
            ASSERT_TRUE(tool.lut.save(lutFile));
            QString output;
            ASSERT_TRUE(jorv::test::runTool("vips", {"maplut", rgbFile, outFile, lutFile}, &output))
                << output.toStdString();
            auto expected = QUBMacCMBitmap::fromFile(outFile, "");
            ASSERT_TRUE(expected);
            ASSERT_EQ(expected->samplesPerPixel(), 3);

            // Gives a new bitmap. The source must stay as it was, because the alpha check and the
            // second run below both read it.
            auto mapped = tool.tables.applied(*source);
            ASSERT_TRUE(mapped);
            const long samples = mapped->samplesPerPixel();
            int differing = 0;
            for (long y = 0; y < 61; ++y)
                for (long x = 0; x < 97; ++x) {
                    const std::uint8_t* ours = mapped->bitmapData() + y * mapped->bytesPerRow()
                        + x * samples;
                    const std::uint8_t* theirs = expected->bitmapData()
                        + y * expected->bytesPerRow() + x * 3;
                    // Counts pixels in which at least one colour differs. One count per picture
                    // replaces up to 97 * 61 = 5917 separate failures.
                    differing += std::memcmp(ours, theirs, 3) != 0;
                    if (alpha) {
                        // The vips picture has no alpha, so alpha is checked against the source
                        // instead.
                        const std::uint8_t* before = source->bitmapData()
                            + y * source->bytesPerRow() + x * samples;
                        ASSERT_EQ(ours[3], before[3]) << "alpha at " << x << ", " << y;
                    }
                }
            EXPECT_EQ(differing, 0) << tool.name << (alpha ? " with alpha" : "");

            // The same setting twice gives the same pixels.
            auto again = tool.tables.applied(*source);
            EXPECT_EQ(std::memcmp(again->bitmapData(), mapped->bitmapData(), mapped->byteCount()),
                      0)
                << tool.name;
        }
    }
}

} // namespace
