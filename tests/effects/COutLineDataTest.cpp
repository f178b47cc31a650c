// The outline record and the outline path: which path each kind of object gets, the traced
// alpha contour, the brush colour, copies and archives with patterns, and LineDDA.
#include "EffectBitmaps.h"
#include "effects/records/COutLineData.h"

#include "fakes/EffectsFakes.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

using jorv::test::FakePaintObjectHost;
using jorv::test::effectfakes::makeBitmap;
using jorv::test::effectfakes::Pixel;
using jorv::test::effectfakes::uniformBitmap;
using platform::BezierPath;
using platform::PathElementType;
using namespace EffectProperty;

// One unit pixel edge: (x1, y1) -> (x2, y2) with the smaller end first.
using Edge = std::tuple<int, int, int, int>;

// Every line element of the path cut into unit edges; fails on anything but move/line/close.
std::set<Edge> unitEdges(const BezierPath& path)
{
    // The set drops order, direction and repeats, so two paths that cut their outline into
    // segments differently still compare equal. A segment drawn twice also counts once.
    std::set<Edge> edges;
    platform::Point current{};
    for (const auto& e : path.elements()) {
        if (e.type == PathElementType::MoveTo) {
            current = e.points[0];
            continue;
        }
        // Closing adds no edge here. A contour that leaves its last side to the close element
        // would therefore miss that side in the set and fail the comparison with squareEdges.
        if (e.type == PathElementType::ClosePath)
            continue;
        EXPECT_EQ(e.type, PathElementType::LineTo);
        const platform::Point to = e.points[0];
        EXPECT_TRUE(to.x == current.x || to.y == current.y) << "not axis-parallel";
        // One of the two differences is zero for an axis-parallel line, so the sum is its length:
        // (5, 5) to (5, 15) gives 10 steps. A slanted line has already failed the check above.
        const int steps = int(std::abs(to.x - current.x) + std::abs(to.y - current.y));
        const int sx = to.x > current.x ? 1 : to.x < current.x ? -1 : 0;
        const int sy = to.y > current.y ? 1 : to.y < current.y ? -1 : 0;
        for (int i = 0; i < steps; ++i) {
            const int x1 = int(current.x) + sx * i;
            const int y1 = int(current.y) + sy * i;
            const int x2 = x1 + sx;
            const int y2 = y1 + sy;
            // Tuples compare from the first number on, so min picks the end with the smaller x,
            // then the smaller y. A step left from (6, 16) to (5, 16) is stored as {5, 16, 6, 16},
            // the same as the step back.
            edges.insert(std::min(Edge{x1, y1, x2, y2}, Edge{x2, y2, x1, y1}));
        }
        current = to;
    }
    return edges;
}

// The unit edges around a square of whole pixels [x0, x1) x [y0, y1) in y-up coordinates.
std::set<Edge> squareEdges(int x0, int y0, int x1, int y1)
{
    // The corners are grid points, not pixels, so the upper bounds are the far sides of the last
    // pixels. squareEdges(5, 5, 15, 15) holds 4 x 10 = 40 edges, written smaller end first as
    // unitEdges stores them.
    std::set<Edge> edges;
    for (int x = x0; x < x1; ++x) {
        edges.insert({x, y0, x + 1, y0});
        edges.insert({x, y1, x + 1, y1});
    }
    for (int y = y0; y < y1; ++y) {
        edges.insert({x0, y, x0, y + 1});
        edges.insert({x1, y, x1, y + 1});
    }
    return edges;
}

// A 20 x 20 RGBA bitmap whose alpha is `inside` where the predicate holds (memory rows, first
// row at the top) and 0 elsewhere.
std::unique_ptr<QUBMacCMBitmap> alphaBitmap(const std::function<bool(long, long)>& inside,
                                            std::uint8_t alpha = 255)
{
    // The colour is the same inside and outside, so nothing but the alpha can shape the contour.
    return makeBitmap(20, 20, 4, [&](long x, long y) {
        return Pixel{1, 2, 3, std::uint8_t(inside(x, y) ? alpha : 0)};
    });
}

TEST(COutLineDataPath, PhotoWithAnOutlineWidthGetsItsRectangle)
{
    FakePaintObjectHost photo;
    // The width decides the path here. The bitmap is opaque only in its first three columns, so a
    // traced path would be 3 wide, and the full 20 x 20 rectangle shows that the alpha was not
    // consulted.
    photo.ints[InnerOutlineWidth] = 5;
    const auto bitmap = alphaBitmap([](long x, long) { return x < 3; });
    const auto path = COutLineData::prepareOutlinePath(bitmap.get(), &photo, 20, 20);
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, BezierPath::withRect({0, 0, 20, 20}));
}

TEST(COutLineDataPath, TwentyFourBitBitmapGivesTheFullRectangle)
{
    // Three samples per pixel leave no alpha to trace, so the whole bitmap counts as inside.
    const auto bitmap = uniformBitmap(7, 4, 3, {});
    EXPECT_EQ(COutLineData::prepareOutlinePathBasedOnAlphaLayer(bitmap.get()),
              BezierPath::withRect({0, 0, 7, 4}));
}

TEST(COutLineDataPath, AlphaSquareIsTracedBottomUp)
{
    const auto bitmap = alphaBitmap(
        [](long x, long y) { return x >= 5 && x <= 14 && y >= 5 && y <= 14; });
    const BezierPath path = COutLineData::prepareOutlinePathBasedOnAlphaLayer(bitmap.get());
    // Rows 5..14 from the top of 20 are y 5..15 counted from the bottom as well.
    EXPECT_EQ(unitEdges(path), squareEdges(5, 5, 15, 15));
    // Each segment is a subpath of its own.
    std::size_t moves = 0;
    // A square drawn as one closed loop would have a single move. With a subpath for each segment,
    // even the shortest form needs four, one for each side.
    for (const auto& e : path.elements())
        moves += e.type == PathElementType::MoveTo;
    EXPECT_GT(moves, 3u);
}

TEST(COutLineDataPath, ContourIsTracedInTheBitmapsOwnRowOrder)
{
    // Rows 0..3 from the top are the top of the y-up path: y 16..20.
    const auto bitmap = alphaBitmap([](long x, long y) { return x >= 2 && x < 6 && y < 4; });
    // Memory row r covers y from 19 - r to 20 - r, so row 0 is y 19..20 and row 3 is y 16..17. The
    // square is off centre on purpose: a missing flip would put it at y 0..4.
    EXPECT_EQ(unitEdges(COutLineData::prepareOutlinePathBasedOnAlphaLayer(bitmap.get())),
              squareEdges(2, 16, 6, 20));
}

TEST(COutLineDataPath, AlphaThirteenIsInsideTwelveOutside)
{
    // A single pixel pins the threshold from both sides: alpha 12 leaves no contour at all, alpha
    // 13 gives the four edges of the pixel. Row 9 of 20 becomes y 10..11.
    const auto pixel = [](long x, long y) { return x == 9 && y == 9; };
    EXPECT_TRUE(
        COutLineData::prepareOutlinePathBasedOnAlphaLayer(alphaBitmap(pixel, 12).get()).isEmpty());
    EXPECT_EQ(
        unitEdges(COutLineData::prepareOutlinePathBasedOnAlphaLayer(alphaBitmap(pixel, 13).get())),
        squareEdges(9, 10, 10, 11));
}

TEST(COutLineDataPath, TwoIslandsGiveBothContours)
{
    const auto bitmap = alphaBitmap([](long x, long y) {
        return (x >= 1 && x < 4 && y >= 1 && y < 3) || (x >= 10 && x < 18 && y >= 12 && y < 19);
    });
    // Rows 1..2 turn into y 17..19 and rows 12..18 into y 1..8. The two squares share no edge, so
    // merge moves every edge over and none is lost as a duplicate.
    std::set<Edge> expected = squareEdges(1, 17, 4, 19);
    expected.merge(squareEdges(10, 1, 18, 8));
    EXPECT_EQ(unitEdges(COutLineData::prepareOutlinePathBasedOnAlphaLayer(bitmap.get())), expected);
}

TEST(COutLineDataPath, OtherDepthsGiveAnEmptyPathAndLinesNone)
{
    EXPECT_TRUE(COutLineData::prepareOutlinePathBasedOnAlphaLayer(uniformBitmap(3, 3, 1, {}).get())
                    .isEmpty());
    // A missing bitmap is accepted and answered like an unsupported depth, with an empty path
    // rather than a failure.
    EXPECT_TRUE(COutLineData::prepareOutlinePathBasedOnAlphaLayer(nullptr).isEmpty());
    FakePaintObjectHost line;
    line.kind = PaintObjectKind::Other;
    const auto bitmap = uniformBitmap(3, 3, 3, {});
    // The result here is no path at all, which differs from the empty path above:
    // prepareOutlinePath returns an optional, and callers must test it before use. A missing
    // object gives the same answer.
    EXPECT_FALSE(COutLineData::prepareOutlinePath(bitmap.get(), &line, 3, 3));
    EXPECT_FALSE(COutLineData::prepareOutlinePath(bitmap.get(), nullptr, 3, 3));
}

TEST(COutLineDataPath, TextsUseTheirGlyphPathUnlessSkewed)
{
    FakePaintObjectHost text;
    text.kind = PaintObjectKind::Text;
    // The oval differs from the bitmap's rectangle, so the result shows which of the two sources
    // was used.
    text.textPath = BezierPath::withOval({1, 2, 3, 4});
    const auto bitmap = uniformBitmap(6, 5, 3, {});
    EXPECT_EQ(COutLineData::prepareOutlinePath(bitmap.get(), &text, 6, 5), text.textPath);
    EXPECT_EQ(text.textPathCalculations, 1);

    // A negative skew counts as well. The text then goes by its pixels, and as the bitmap has 24
    // bits that means the full 6 x 5 rectangle. The counter staying at 1 shows that the glyph path
    // is not even requested.
    text.ints[SkewDeltaY] = -3;
    EXPECT_EQ(COutLineData::prepareOutlinePath(bitmap.get(), &text, 6, 5),
              BezierPath::withRect({0, 0, 6, 5}));
    EXPECT_EQ(text.textPathCalculations, 1);
}

TEST(COutLineDataPath, ShapesUseTheirFigureUnlessMaskedFramedOrSkewed)
{
    const auto bitmap = uniformBitmap(40, 30, 4, {0, 0, 0, 255});
    FakePaintObjectHost shape;
    shape.kind = PaintObjectKind::Shape;
    shape.bitmap = bitmap.get();

    shape.shapeKind = PaintShapeKind::Ellipse;
    EXPECT_EQ(COutLineData::prepareOutlinePath(bitmap.get(), &shape, 40, 30),
              BezierPath::withOval({0, 0, 40, 30}));

    shape.shapeKind = PaintShapeKind::RoundRect;
    shape.position = {10, 20, 100, 50};
    shape.roundnessHandle = {104, 26}; // rx = |10 + 100 - 104|, ry = |20 - 26|
    // Both radii come out as 6: |110 - 104| and |20 - 26|. They are taken in position units and
    // not scaled, although the position is 100 x 50 and the path 40 x 30.
    EXPECT_EQ(COutLineData::prepareOutlinePath(bitmap.get(), &shape, 40, 30),
              BezierPath::withRoundedRect({0, 0, 40, 30}, 6, 6));

    shape.shapeKind = PaintShapeKind::Rectangle;
    EXPECT_EQ(COutLineData::prepareOutlinePath(bitmap.get(), &shape, 40, 30),
              BezierPath::withRect({0, 0, 40, 30}));

    // With a mask, frame or skew the visible pixels decide: here an opaque picture.
    for (unsigned id : {AlphaMaskFile, FrameFile}) {
        // A fresh copy for each turn keeps the mask setting from carrying over into the frame
        // case.
        FakePaintObjectHost masked = shape;
        masked.shapeKind = PaintShapeKind::Ellipse;
        masked.strings[id] = QStringLiteral("/some/file.png");
        // The shape is an ellipse, so its own figure would be an oval, and unitEdges fails on
        // curves. Getting the plain rectangle edges proves that the opaque pixels were traced
        // instead.
        EXPECT_EQ(unitEdges(*COutLineData::prepareOutlinePath(bitmap.get(), &masked, 40, 30)),
                  squareEdges(0, 0, 40, 30));
    }
}

TEST(COutLineDataBrush, RecordWithoutPatternGetsTheColourOfItsKind)
{
    struct Case {
        int type;
        platform::Color colour;
    };
    for (bool withFactory : {false, true}) {
        // The scope lives for one pass of the outer loop, so the first pass runs with no factory
        // installed by this test and the second with one.
        std::optional<jorv::test::FillPatternFactoryScope> factory;
        if (withFactory)
            factory.emplace();
        for (const Case& c :
             {Case{COutLineData::kOuterOutline, {0, 1, 0, 0.4f}},
              Case{COutLineData::kInnerOutline, {1, 0, 0, 0.4f}},
              Case{COutLineData::kCenterOutline, {0, 0, 1, 0.4f}}, Case{0, {0, 0, 0, 0.4f}}}) {
            COutLineData record(c.type);
            record.setProperty(OuterOutlineOpacity, 40);
            // setProperty raises this flag itself, so it is lowered first; otherwise the check
            // below would pass even if getPatternBrush left it alone.
            record.m_bOutlineValueChanged = false;
            // The alpha is the opacity as a fraction, 40 / 100 = 0.4. Type 0 matches none of the
            // three kinds and falls back to black.
            EXPECT_EQ(record.getPatternBrush({}, false), c.colour) << c.type;
            EXPECT_TRUE(record.m_bOutlineValueChanged);
            EXPECT_EQ(record.m_enumFillType, IFillPattern::kSolid);
            // The brush does not depend on a factory, but the record can keep a pattern only when
            // a factory makes one. With one present, the default colour can then be read back as a
            // property.
            EXPECT_EQ(bool(record.getFillPattern()), withFactory);
            if (withFactory) {
                EXPECT_EQ(record.getColorPropertyValue(OuterOutlineColor), c.colour);
            }
        }
    }
}

TEST(COutLineDataBrush, SolidPatternGetsTheOpacityAsAlpha)
{
    COutLineData record(COutLineData::kCenterOutline);
    // A centre record without a pattern still reports opaque blue, while the inner record at the
    // end of this test reports no colour in the same state.
    EXPECT_EQ(record.getColorPropertyValue(CenterOutlineColor), platform::Color(0, 0, 1, 1));
    auto pattern = std::make_shared<jorv::test::FakeFillPattern>(IFillPattern::kSolid);
    pattern->colour = platform::Color(0.2f, 0.4f, 0.6f, 1.0f);
    record.setFillPattern(pattern);
    record.setProperty(CenterOutlineOpacity, 25);
    EXPECT_EQ(record.getPatternBrush({}, true), platform::Color(0.2f, 0.4f, 0.6f, 0.25f));
    // The opacity is written into the pattern itself, not just into the returned brush. The record
    // shares the pattern object it was given, so other holders see the new alpha too.
    EXPECT_EQ(pattern->colour, platform::Color(0.2f, 0.4f, 0.6f, 0.25f));

    record.setFillPattern(std::make_shared<jorv::test::FakeFillPattern>(IFillPattern::kGradient));
    // A gradient has no single colour, so both the brush and the colour property come back empty
    // and callers need to handle that.
    EXPECT_FALSE(record.getPatternBrush({}, true));
    EXPECT_FALSE(record.getColorPropertyValue(CenterOutlineColor));
    EXPECT_FALSE(
        COutLineData(COutLineData::kInnerOutline).getColorPropertyValue(InnerOutlineColor));
}

TEST(COutLineDataRecord, WidthAndOpacityIDsOfEveryKindReachEveryRecord)
{
    COutLineData record(COutLineData::kInnerOutline);
    EXPECT_EQ(record.effectKey(), EffectKey::InnerOutline);
    // The record is an inner outline, yet it is set through the centre and outer IDs. Each record
    // keeps one width and one opacity, and all three IDs of a group read and write the same value.
    record.setProperty(CenterOutlineWidth, 4);
    record.setProperty(OuterOutlineOpacity, 60);
    for (unsigned id : {CenterOutlineWidth, InnerOutlineWidth, OuterOutlineWidth})
        EXPECT_EQ(record.getIntPropertyValue(id), 4);
    for (unsigned id : {CenterOutlineOpacity, InnerOutlineOpacity, OuterOutlineOpacity})
        EXPECT_EQ(record.getIntPropertyValue(id), 60);
    record.m_bOutlineValueChanged = false;
    // An ID that is no outline setting still marks the record as changed.
    record.setProperty(ShadowDepth, 1);
    EXPECT_TRUE(record.m_bOutlineValueChanged);
    EXPECT_EQ(COutLineData().effectKey(), 0);
}

TEST(COutLineDataRecord, ArchiveWithoutPatternOrFactoryKeepsTheNumbers)
{
    COutLineData record(COutLineData::kCenterOutline);
    record.setProperty(CenterOutlineWidth, 3);
    platform::ArchiveWriter writer;
    record.encodeObject(writer);
    platform::ArchiveReader reader(writer.data());
    const auto decoded = decodeEffectRecord<COutLineData>(reader);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->getOutLineType(), COutLineData::kCenterOutline);
    EXPECT_EQ(decoded->getIntPropertyValue(CenterOutlineWidth), 3);
    EXPECT_FALSE(decoded->getFillPattern());
    // setProperty raised the flag in the source record, but a decoded record starts unchanged.
    EXPECT_FALSE(decoded->m_bOutlineValueChanged);

    // A pattern archived while no factory can make one again: the numbers still come back.
    record.setFillPattern(std::make_shared<jorv::test::FakeFillPattern>(IFillPattern::kSolid));
    platform::ArchiveWriter withPattern;
    record.encodeObject(withPattern);
    platform::ArchiveReader patternReader(withPattern.data());
    const auto withoutFactory = decodeEffectRecord<COutLineData>(patternReader);
    ASSERT_TRUE(withoutFactory);
    EXPECT_EQ(withoutFactory->getIntPropertyValue(CenterOutlineWidth), 3);
}

TEST(COutLineDataRecord, CloneHasItsOwnPattern)
{
    // The factory has to outlive the whole test: getPatternBrush needs it to give the source
    // record a pattern, without which there would be nothing to copy.
    jorv::test::FillPatternFactoryScope factory;
    COutLineData record(COutLineData::kOuterOutline);
    (void)record.getPatternBrush({}, false);
    const auto copy = cloneRecord(record);
    EXPECT_EQ(copy->getOutLineType(), COutLineData::kOuterOutline);
    ASSERT_TRUE(copy->getFillPattern());
    EXPECT_NE(copy->getFillPattern(), record.getFillPattern());
    EXPECT_EQ(copy->getColorPropertyValue(0), record.getColorPropertyValue(0));
}

TEST(COutLineDataLineDDA, StepsAlongTheLongerAxis)
{
    using P = platform::Point;
    struct Case {
        float x0, y0, x1, y1;
        std::vector<P> points;
    };
    // The number of points is the longer of the two distances. The longer axis moves by 1 a step,
    // the other starts half a unit up and moves by the slope: from (0, 0) to (3, 1) y runs 0.83,
    // 1.17, 1.5. The start point itself is not stored. Equal ends and an infinite end give no
    // points.
    const float third = 1.0f / 3.0f;
    for (const Case& c : std::vector<Case>{
             {0, 0, 3, 1, {P{1, 0.5f + third}, P{2, 0.5f + 2 * third}, P{3, 0.5f + 3 * third}}},
             {3, 0, 0, 0, {P{2, 0.5}, P{1, 0.5}, P{0, 0.5}}},
             {0, 0, 1, -2, {P{0.5 + 0.5, -1}, P{0.5 + 1.0, -2}}},
             {2, 2, 2, 2, {}},
             {0, 0, std::numeric_limits<float>::infinity(), 1, {}}}) {
        std::vector<P> points;
        COutLineData::LineDDA(c.x0, c.y0, c.x1, c.y1, points);
        // The sizes must match before the loop, which indexes the expected list by the length of
        // the actual one.
        ASSERT_EQ(points.size(), c.points.size()) << c.x1 << "," << c.y1;
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x, c.points[i].x, 1e-5);
            EXPECT_NEAR(points[i].y, c.points[i].y, 1e-5);
        }
    }
}

} // namespace
