// The page canvas record: size and page halves, routed fills, spread states, fill exchange,
// copies, undo restore, archive, side-file blocks and page settings validity.
#include "pageobjects/CCanvasData.h"

#include "fakes/EffectsFakes.h"

#include "pageobjects/CGradientFillPattern.h"
#include "pageobjects/CTextureFillPattern.h"

#include "effects/records/EffectPropertyIds.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using platform::Color;
using platform::Rect;
using platform::Size;

// Builds page canvas records on fake application services and reads back their shapes and
// settings. A canvas has one background for the whole spread and, once the spread is split, a
// second one for the right page. The right-position flag decides which of the two a fill call
// reaches, so the cases on split spreads set the position first, then fill, then look at both
// shapes. Copies, undo, archive and side file are checked for how they treat that second
// background. Where only the input varies, a table of rows feeds one test.
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};

// Wires the fakes together before each case. The controller only points at info and album, which
// belong to the fixture.
class Canvas : public ::testing::Test {
protected:
    void SetUp() override
    {
        services.controller->info = &info;
        services.controller->album = &album;
        // A new record takes its outline width from the album, so this has to be set before a
        // canvas is built; the first case expects the 7 again.
        album.outlineWidth = 7;
    }

    // A spread of 1000 by 700 with a solid left background.
    std::unique_ptr<CCanvasData> spread(const Color& left)
    {
        // The size comes first and the fill type before its argument. Type 0 is the solid fill, 1
        // the gradient and 2 the texture throughout these cases.
        auto canvas = std::make_unique<CCanvasData>();
        canvas->setCanvasSize({1000, 700});
        canvas->setPatternTypeForFill(0);
        canvas->setPatternArgumentForFill(left);
        return canvas;
    }

    // A missing shape gives no colour. An empty optional is unequal to any colour, so a comparison
    // fails cleanly where a null pointer would end the whole run.
    static std::optional<Color> solidOf(const CPaintShape* shape)
    {
        return shape ? shape->getShapeSolidColor() : std::nullopt;
    }

    jorv::test::Installed services;
    jorv::test::FakeAppInfo info;
    jorv::test::FakeAlbum album;
};

TEST_F(Canvas, NewRecordHasAnEmptyRectangleBackgroundWithTheAlbumOutline)
{
    const CCanvasData canvas;
    ASSERT_NE(canvas.getShapeObj(), nullptr);
    EXPECT_TRUE(canvas.getShapeObj()->isForCanvas());
    EXPECT_EQ(canvas.getShapeObj()->getEnumShape(), CPaintShape::kRectangle);
    // The rectangle stays empty until setCanvasSize gives it a place.
    EXPECT_EQ(canvas.getShapeObj()->getPosition(), Rect());
    EXPECT_EQ(canvas.getShapeObj()->getIntPropertyValue(EffectProperty::InnerOutlineWidth), 7);
    EXPECT_EQ(canvas.getShapeObjRight(), nullptr);
    EXPECT_FALSE(canvas.getIsRightPos());
    EXPECT_FLOAT_EQ(canvas.pageSettings().getAlbmPosX1(), 430.02f);
}

TEST_F(Canvas, SetCanvasSizeTruncatesAndCentresOnTheOrigin)
{
    CCanvasData canvas;
    // The fractions tell cutting from rounding: 1000.7 has to become 1000, where rounding would
    // give 1001. Half of 1000 by 700 puts the corner at (-500, -350), so the left page starts at x
    // -500 and the right page at x 0, each 500 wide.
    canvas.setCanvasSize({1000.7, 700.2});
    EXPECT_EQ(canvas.getWidth(), 1000);
    EXPECT_EQ(canvas.getHeight(), 700);
    EXPECT_EQ(canvas.getShapeObj()->getPosition(), Rect(-500, -350, 1000, 700));
    EXPECT_EQ(canvas.getShapeObj()->getBaseRect(), Rect(-500, -350, 1000, 700));
    EXPECT_EQ(canvas.getCanvasRect(), Rect(-500, -350, 1000, 700));
    EXPECT_EQ(canvas.getLeftPage(), Rect(-500, -350, 500, 700));
    EXPECT_EQ(canvas.getRightPage(), Rect(0, -350, 500, 700));
}

TEST_F(Canvas, SetCanvasSizeMovesTheRightBackgroundToTheNewRightPage)
{
    auto canvas = spread(kRed);
    canvas->initializeRightRectForPage(CCanvasData::kRightPage);
    canvas->setCanvasSize({400, 300});
    // The right page is half of the new size: 400 by 300 gives a width of 200 from x 0, with the
    // top at -150. The background made for 1000 by 700 has to follow, or it would reach past the
    // page.
    EXPECT_EQ(canvas->getShapeObjRight()->getPosition(), Rect(0, -150, 200, 300));
    EXPECT_EQ(canvas->getShapeObjRight()->getBaseRect(), Rect(0, -150, 200, 300));
}

// One row of conditions under which getCanvasSize gives either the album's cover size or the size
// that was set.
struct SizeCase {
    const char* name;
    bool coverPage;
    // Index 0 is the cover, a higher one an inner page.
    int albumIndex;
    bool exporting;
    // False takes the album away from the controller, as if none were open.
    bool albumOpen;
    Size expected;
};

class CanvasSize : public Canvas, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(CanvasSize, CoverSizeOnlyForTheCoverOutsideExport)
{
    const SizeCase c = GetParam();
    album.coverPage = c.coverPage;
    // The fraction is there on purpose: the cover size comes back as 1500.5, without the cut that
    // setCanvasSize makes.
    album.coverWidth = 1500.5f;
    album.coverHeight = 800.0f;
    services.controller->albumIndex = c.albumIndex;
    services.controller->exporting = c.exporting;
    if (!c.albumOpen)
        services.controller->album = nullptr;
    CCanvasData canvas;
    // The size set here is the one expected whenever the cover rule does not apply.
    canvas.setCanvasSize({1000, 700});
    EXPECT_EQ(canvas.getCanvasSize(), c.expected);
}

// The first row meets all conditions and gets 1500.5 by 800. Each further row breaks exactly one
// of them and falls back to 1000 by 700, so a failing row names the condition that is no longer
// respected.
INSTANTIATE_TEST_SUITE_P(
    CCanvasData, CanvasSize,
    ::testing::Values(SizeCase{"cover", true, 0, false, true, {1500.5, 800}},
                      SizeCase{"coverDuringExport", true, 0, true, true, {1000, 700}},
                      SizeCase{"innerPage", true, 1, false, true, {1000, 700}},
                      SizeCase{"albumWithoutCover", false, 0, false, true, {1000, 700}},
                      SizeCase{"noAlbum", true, 0, false, false, {1000, 700}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Canvas, BackgroundsAreAlwaysStretched)
{
    CCanvasData canvas;
    canvas.setPatternTypeForFill(1);
    // Tiling with 40 by 40 tiles is asked for, but a canvas background does not take it: the mode
    // comes back as Stretched and the tile size as 0.
    canvas.setPatternArgumentForFill(9003, kRed, kBlue, pageobjects::brushmode::Tiled, 40, 40);
    const auto* gradient = dynamic_cast<const CGradientFillPattern*>(
        canvas.getShapeObj()->getFillPattern());
    // The cast gives null when the shape holds another kind of pattern, so the case has to stop
    // here before the pointer is used.
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->getBrushMode(), pageobjects::brushmode::Stretched);
    EXPECT_EQ(gradient->getTiledWidth(), 0);
    EXPECT_EQ(gradient->getTiledHeight(), 0);
    EXPECT_EQ(canvas.getCanvasGradientFillMode(), 9003);
    EXPECT_EQ(canvas.getCanvasGradientStartColor(), kRed);
    EXPECT_EQ(canvas.getCanvasGrtadientEndColor(), kBlue);
    EXPECT_EQ(canvas.getCanvasFillType(), 1);

    canvas.setPatternTypeForFill(2);
    canvas.setPatternArgumentForFill(QStringLiteral("/pictures/paper.jpg"),
                                     pageobjects::brushmode::Tiled, 40, 40);
    // The new type put a different pattern object into the shape, so the pattern is fetched again
    // rather than read through the pointer above.
    const auto* texture = dynamic_cast<const CTextureFillPattern*>(
        canvas.getShapeObj()->getFillPattern());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getBrushMode(), pageobjects::brushmode::Stretched);
    EXPECT_EQ(texture->getTiledWidth(), 0);
    EXPECT_EQ(canvas.getTextureFillFileName(), QStringLiteral("/pictures/paper.jpg"));
}

TEST_F(Canvas, RightPositionWithoutARightBackgroundChangesNothing)
{
    auto canvas = spread(kRed);
    // Noted first, so the check at the end needs no knowledge of the default colour.
    const auto outlineBefore = canvas->getShapeObj()->getColorPropertyValue(
        EffectProperty::InnerOutlineColor);
    // The flag is set by hand while no right background exists, so the calls below have no shape
    // to go to.
    canvas->setIsRightPos(true);
    canvas->setPatternTypeForFill(2);
    canvas->setPatternArgumentForFill(kBlue);
    canvas->setPatternArgumentForFill(QStringLiteral("/x.jpg"), 9021, 1, 1);
    canvas->SetPatternTypeForOutline(0);
    canvas->setPatternArgumentForOutline(kBlue);
    canvas->setShapeModifiedFlag(true);
    EXPECT_EQ(canvas->getFillType(), 0);
    EXPECT_TRUE(canvas->getTextureFillFileName().isEmpty());
    EXPECT_EQ(canvas->getShapeObjRight(), nullptr);
    // Had one of the calls fallen through to the left background, the texture type or the blue
    // would have replaced this red.
    EXPECT_EQ(solidOf(canvas->getShapeObj()), kRed);
    EXPECT_EQ(canvas->getShapeObj()->getColorPropertyValue(EffectProperty::InnerOutlineColor),
              outlineBefore);
}

TEST_F(Canvas, RoutedOperationsAddressTheRightBackgroundInRightPosition)
{
    auto canvas = spread(kRed);
    // Besides making the right background this turns the right position on, so the fill calls that
    // follow go to the new shape.
    canvas->initializeRightRectForPage(CCanvasData::kRightPage);
    // Cleared so that the flag found set below comes from the routed calls and not from the
    // creation.
    canvas->getShapeObjRight()->m_bValueChanged = false;
    canvas->setPatternTypeForFill(0);
    canvas->setPatternArgumentForFill(kGreen);
    canvas->setShapeModifiedFlag(true);
    EXPECT_EQ(solidOf(canvas->getShapeObjRight()), kGreen);
    EXPECT_TRUE(canvas->getShapeObjRight()->m_bValueChanged);
    EXPECT_EQ(solidOf(canvas->getShapeObj()), kRed);
    EXPECT_EQ(canvas->getFillType(), 0);
    EXPECT_EQ(canvas->getFillTypeOf(CCanvasData::kRightPage), 0);

    // The same call now reaches the left background, because the position is looked up at each
    // call.
    canvas->setIsRightPos(false);
    canvas->setShapeModifiedFlag(false);
    EXPECT_FALSE(canvas->getShapeObj()->m_bValueChanged);
}

TEST_F(Canvas, OutlineWidthAndColourGoToSettingsAndBackground)
{
    auto canvas = spread(kRed);
    // The width is held twice, in the page settings and as a property of the background shape. One
    // setter has to keep the two equal, and so it is with the colour below.
    canvas->setCanvasOutlineWidth(12);
    EXPECT_EQ(canvas->getCanvasOutlineWidth(), 12);
    EXPECT_EQ(canvas->getShapeObj()->getIntPropertyValue(EffectProperty::InnerOutlineWidth), 12);

    canvas->setCanvasOutlineColor(kGreen);
    EXPECT_EQ(canvas->getCanvasOutlineColor(), kGreen);
    ASSERT_NE(canvas->getShapeObj()->innerOutlineData(), nullptr);
    EXPECT_EQ(canvas->getShapeObj()->getColorPropertyValue(EffectProperty::InnerOutlineColor),
              kGreen);
}

TEST_F(Canvas, LeftPageCopiesTheTextureBackgroundOnceAndKeepsIt)
{
    CCanvasData canvas;
    canvas.setCanvasSize({1000, 700});
    canvas.setPatternTypeForFill(2);
    canvas.setPatternArgumentForFill(QStringLiteral("/pictures/paper.jpg"), 0, 0, 0);

    // Splitting from the left page gives the right page a copy of the present background and
    // leaves the position on the left.
    canvas.initializeRightRectForPage(CCanvasData::kLeftPage);
    CPaintShape* right = canvas.getShapeObjRight();
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(right->isForCanvas());
    EXPECT_EQ(right->getPosition(), Rect(0, -350, 500, 700));
    const auto* texture = dynamic_cast<const CTextureFillPattern*>(right->getFillPattern());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getTextureFileName(), QStringLiteral("/pictures/paper.jpg"));
    // The copied texture gets a mode of its own, where the background it came from is Stretched.
    EXPECT_EQ(texture->getBrushMode(), pageobjects::brushmode::Copied);
    EXPECT_TRUE(right->m_bValueChanged);
    // The flag sits on the left shape and tells that it no longer stands for the whole spread.
    EXPECT_TRUE(canvas.getShapeObj()->getBlHalf());
    EXPECT_FALSE(canvas.getIsRightPos());

    // The right page is recoloured first. If the second call copied again, the texture would
    // return; the same pointer and the blue show that an existing right background is kept.
    right->setPatternTypeForFill(0);
    right->setPatternArgumentForFill(kBlue);
    canvas.initializeRightRectForPage(CCanvasData::kLeftPage);
    EXPECT_EQ(canvas.getShapeObjRight(), right);
    EXPECT_EQ(solidOf(right), kBlue);
}

TEST_F(Canvas, LeftPageCopiesSolidAndGradientFills)
{
    auto solid = spread(kRed);
    solid->initializeRightRectForPage(CCanvasData::kLeftPage);
    EXPECT_EQ(solidOf(solid->getShapeObjRight()), kRed);

    auto gradient = spread(kRed);
    gradient->setPatternTypeForFill(1);
    // The left background turns the tiling down already, and the gradient copy is Stretched as
    // well; only a texture copy gets the Copied mode.
    gradient->setPatternArgumentForFill(9004, kGreen, kBlue, pageobjects::brushmode::Tiled, 8, 8);
    gradient->initializeRightRectForPage(CCanvasData::kLeftPage);
    const CPaintShape* right = gradient->getShapeObjRight();
    ASSERT_EQ(right->getFillType(), 1);
    EXPECT_EQ(right->getShapeGradientFillMode(), 9004);
    EXPECT_EQ(right->getShapeGradientStartColor(), kGreen);
    EXPECT_EQ(right->getShapeGradientEndColor(), kBlue);
    EXPECT_EQ(right->getFillPattern()->getBrushMode(), pageobjects::brushmode::Stretched);
}

TEST_F(Canvas, RightPageCreatesABackgroundWithoutPattern)
{
    auto canvas = spread(kRed);
    canvas->getShapeObj()->m_bValueChanged = false;
    canvas->initializeRightRectForPage(CCanvasData::kRightPage);
    ASSERT_NE(canvas->getShapeObjRight(), nullptr);
    // Splitting from the right page copies nothing: the shape has its place but no fill until one
    // is set, while the left keeps its red.
    EXPECT_EQ(canvas->getShapeObjRight()->getFillPattern(), nullptr);
    EXPECT_EQ(canvas->getShapeObjRight()->getPosition(), Rect(0, -350, 500, 700));
    EXPECT_TRUE(canvas->getIsRightPos());
    EXPECT_TRUE(canvas->getShapeObj()->getBlHalf());
    // The left background counts as changed although its fill is the same, because it has become
    // half of a split spread.
    EXPECT_TRUE(canvas->getShapeObj()->m_bValueChanged);
    EXPECT_EQ(solidOf(canvas->getShapeObj()), kRed);
}

TEST_F(Canvas, BothPagesDropTheRightBackgroundAndTheHalfFlag)
{
    auto canvas = spread(kRed);
    canvas->initializeRightRectForPage(CCanvasData::kRightPage);
    // This takes the split back in full: the right shape, the half flag and the right position all
    // go together.
    canvas->initializeRightRectForPage(CCanvasData::kBothPages);
    EXPECT_EQ(canvas->getShapeObjRight(), nullptr);
    EXPECT_FALSE(canvas->getShapeObj()->getBlHalf());
    EXPECT_FALSE(canvas->getIsRightPos());
}

TEST_F(Canvas, TemplatePanelPositionDecidesTheSpreadState)
{
    auto canvas = spread(kRed);
    // The panel's position wins over the argument. The right page is asked for, but the panel says
    // left, so the red is copied and the position stays left. Cases that leave the panel alone get
    // what the argument says.
    services.templates->position = CCanvasData::kLeftPage;
    canvas->initializeRightRectForPage(CCanvasData::kRightPage);
    EXPECT_FALSE(canvas->getIsRightPos());
    EXPECT_EQ(solidOf(canvas->getShapeObjRight()), kRed);

    services.templates->position = CCanvasData::kRightPage;
    // By itself this argument would drop the right background; with the panel on the right page it
    // stays and the right position goes on.
    canvas->initializeRightRectForPage(CCanvasData::kBothPages);
    EXPECT_TRUE(canvas->getIsRightPos());
    ASSERT_NE(canvas->getShapeObjRight(), nullptr);
}

TEST_F(Canvas, FlipCanvasExchangesTheFills)
{
    auto canvas = spread(kRed);
    canvas->initializeRightRectForPage(CCanvasData::kRightPage);
    // The position is still on the right after the split, so this blue goes to the right
    // background and the left stays red.
    canvas->setPatternTypeForFill(0);
    canvas->setPatternArgumentForFill(kBlue);
    // Both flags are cleared so that the marks checked below can only come from the flip, which
    // has to set them on both sides.
    canvas->getShapeObj()->m_bValueChanged = false;
    canvas->getShapeObjRight()->m_bValueChanged = false;

    EXPECT_TRUE(canvas->flipCanvas());
    EXPECT_EQ(solidOf(canvas->getShapeObj()), kBlue);
    EXPECT_EQ(solidOf(canvas->getShapeObjRight()), kRed);
    EXPECT_TRUE(canvas->getShapeObj()->m_bValueChanged);
    EXPECT_TRUE(canvas->getShapeObjRight()->m_bValueChanged);
}

TEST_F(Canvas, FlipCanvasGivesTexturesAndGradientsTheirBrushModes)
{
    auto canvas = spread(kRed);
    canvas->setPatternTypeForFill(2);
    canvas->setPatternArgumentForFill(QStringLiteral("/left.jpg"), 0, 0, 0);
    // The order matters: the texture was set while the position was on the left, and from here on
    // the gradient goes to the right.
    canvas->initializeRightRectForPage(CCanvasData::kRightPage);
    canvas->setPatternTypeForFill(1);
    canvas->setPatternArgumentForFill(9002, kGreen, kBlue, 0, 0, 0);

    ASSERT_TRUE(canvas->flipCanvas());
    const CPaintShape* left = canvas->getShapeObj();
    const CPaintShape* right = canvas->getShapeObjRight();
    ASSERT_EQ(left->getFillType(), 1);
    EXPECT_EQ(left->getShapeGradientFillMode(), 9002);
    EXPECT_EQ(left->getShapeGradientStartColor(), kGreen);
    EXPECT_EQ(left->getFillPattern()->getBrushMode(), pageobjects::brushmode::Stretched);
    const auto* texture = dynamic_cast<const CTextureFillPattern*>(right->getFillPattern());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getTextureFileName(), QStringLiteral("/left.jpg"));
    // The brush mode follows the side and not the fill: the texture was Stretched on the left and
    // becomes Copied on the right, like one copied there by the split.
    EXPECT_EQ(texture->getBrushMode(), pageobjects::brushmode::Copied);
}

TEST_F(Canvas, FlipCanvasWithoutRightBackgroundChangesNothing)
{
    auto canvas = spread(kRed);
    canvas->getShapeObj()->m_bValueChanged = false;
    // False tells the caller that nothing was exchanged, and the left background must not be
    // marked as changed either.
    EXPECT_FALSE(canvas->flipCanvas());
    EXPECT_EQ(solidOf(canvas->getShapeObj()), kRed);
    EXPECT_FALSE(canvas->getShapeObj()->m_bValueChanged);
}

TEST_F(Canvas, ShapesFromThePageFileTakeTheirPlaces)
{
    auto canvas = spread(kRed);
    canvas->initializeRightRectForPage(CCanvasData::kLeftPage);
    auto left = std::make_unique<CPaintShape>(Rect(-500, -350, 1000, 700), true);
    // The plain pointer is taken before the shape is moved away, so the case can tell later which
    // object the canvas holds.
    CPaintShape* leftShape = left.get();
    canvas->setShapeObj(std::move(left));
    EXPECT_EQ(canvas->getShapeObj(), leftShape);
    // The new shape takes over the half flag, since a right background is still there.
    EXPECT_TRUE(leftShape->getBlHalf());

    canvas->setIsRightPos(true);
    // The odd rectangle shows that a loaded shape's own place does not count: it is put on the
    // right page at (0, -350), 500 by 700.
    auto right = std::make_unique<CPaintShape>(Rect(1, 2, 3, 4), true);
    CPaintShape* rightShape = right.get();
    canvas->setShapeObj(std::move(right));
    EXPECT_EQ(canvas->getShapeObj(), leftShape);
    EXPECT_EQ(canvas->getShapeObjRight(), rightShape);
    // A shape handed in this way is not marked as a canvas shape, whereas the copy made by the
    // split is.
    EXPECT_FALSE(rightShape->isForCanvas());
    EXPECT_EQ(rightShape->getPosition(), Rect(0, -350, 500, 700));
    EXPECT_EQ(rightShape->getBaseRect(), Rect(0, -350, 500, 700));

    // Null is ignored and does not clear the place; releaseRightRect is the way to remove a right
    // background.
    canvas->setShapeObj(nullptr);
    EXPECT_EQ(canvas->getShapeObjRight(), rightShape);
}

TEST_F(Canvas, RightShapeFromThePageFileSetsTheHalfFlag)
{
    auto canvas = spread(kRed);
    // Unlike setShapeObj this goes to the right side whatever the position is; the canvas is still
    // in left position here.
    canvas->setShapeObjRight(std::make_unique<CPaintShape>(Rect(5, 5, 5, 5), true));
    ASSERT_NE(canvas->getShapeObjRight(), nullptr);
    EXPECT_EQ(canvas->getShapeObjRight()->getPosition(), Rect(0, -350, 500, 700));
    EXPECT_TRUE(canvas->getShapeObj()->getBlHalf());
    EXPECT_EQ(canvas->getFillTypeOf(CCanvasData::kLeftPage), 0);
    EXPECT_EQ(canvas->getFillTypeOf(CCanvasData::kBothPages), 0);

    canvas->releaseRightRect();
    EXPECT_EQ(canvas->getShapeObjRight(), nullptr);
    // Releasing drops the shape alone and the half flag stays, in contrast to a split taken back
    // with kBothPages.
    EXPECT_TRUE(canvas->getShapeObj()->getBlHalf());
    // Without a right background the type asked for it is 0, the same number as for a solid fill.
    EXPECT_EQ(canvas->getFillTypeOf(CCanvasData::kRightPage), 0);
}

TEST_F(Canvas, Clone1CopiesBackgroundsSettingsAndRightPosition)
{
    auto canvas = spread(kRed);
    canvas->setCanvasDocVersion(5);
    canvas->setDescription(QStringLiteral("Spread"));
    // Set to a value other than 0 so that the check below can show that clone1 does not carry the
    // cover width over.
    canvas->pageSettings().setCoverPageWidth(300.0f);
    canvas->initializeRightRectForPage(CCanvasData::kRightPage);
    canvas->setPatternTypeForFill(0);
    canvas->setPatternArgumentForFill(kBlue);

    const auto copy = canvas->clone1();
    EXPECT_EQ(copy->getCanvasDocVersion(), 5);
    EXPECT_EQ(copy->getDescription(), QStringLiteral("Spread"));
    EXPECT_EQ(copy->getWidth(), 1000);
    EXPECT_FLOAT_EQ(copy->pageSettings().coverPageWidth(), 0.0f);
    EXPECT_TRUE(copy->getIsRightPos());
    EXPECT_NE(copy->getShapeObj(), canvas->getShapeObj());
    EXPECT_EQ(solidOf(copy->getShapeObj()), kRed);
    EXPECT_EQ(copy->getShapeObj()->getPosition(), Rect(-500, -350, 1000, 700));
    ASSERT_NE(copy->getShapeObjRight(), nullptr);
    EXPECT_EQ(solidOf(copy->getShapeObjRight()), kBlue);

    // The original is changed after the copy was made. The copy keeps its blue only if the two
    // records have separate fill patterns.
    canvas->setPatternArgumentForFill(kGreen);
    EXPECT_EQ(solidOf(copy->getShapeObjRight()), kBlue);
}

TEST_F(Canvas, UndoRestoreTakesACopyOfThePageSettings)
{
    auto live = spread(kRed);
    live->setDescription(QStringLiteral("Before"));
    // A clone taken before the edits serves as the saved state, the way an undo step would hold
    // it.
    const auto saved = live->clone1();

    live->setDescription(QStringLiteral("After"));
    live->setPatternArgumentForFill(kBlue);
    live->retrieveData(*saved);
    EXPECT_EQ(live->getDescription(), QStringLiteral("Before"));
    EXPECT_EQ(solidOf(live->getShapeObj()), kRed);

    // Later edits of either record never reach the other.
    live->setDescription(QStringLiteral("Edited again"));
    // Both directions are tried: these edits to the live record must not reach the saved one, and
    // the DPI set on the saved one must not reach the live record. Settings shared between them
    // would spoil a later undo.
    live->setWidth(10);
    EXPECT_EQ(saved->getDescription(), QStringLiteral("Before"));
    EXPECT_EQ(saved->getWidth(), 1000);
    saved->setDPI(72);
    EXPECT_NE(live->getDPI(), 72);
}

TEST_F(Canvas, UndoRestoreFollowsTheSourcesRightBackground)
{
    auto withRight = spread(kRed);
    withRight->initializeRightRectForPage(CCanvasData::kRightPage);
    withRight->setPatternTypeForFill(0);
    withRight->setPatternArgumentForFill(kGreen);
    withRight->setCanvasDocVersion(3);

    auto plain = spread(kBlue);
    // The target has no right background of its own, so it has to gain one from the source, with
    // the right position, version and both fills.
    plain->retrieveData(*withRight);
    EXPECT_EQ(plain->getCanvasDocVersion(), 3);
    EXPECT_TRUE(plain->getIsRightPos());
    ASSERT_NE(plain->getShapeObjRight(), nullptr);
    EXPECT_EQ(solidOf(plain->getShapeObjRight()), kGreen);
    EXPECT_EQ(solidOf(plain->getShapeObj()), kRed);

    // The reverse: a source without a right background removes the target's. The source is a
    // temporary that ends with this statement, so the checks below also need everything to have
    // been copied.
    plain->retrieveData(*spread(kBlue));
    EXPECT_EQ(plain->getShapeObjRight(), nullptr);
    EXPECT_FALSE(plain->getIsRightPos());
    EXPECT_EQ(solidOf(plain->getShapeObj()), kBlue);
}

TEST_F(Canvas, ArchiveKeepsVersionSettingsAndBackgroundOnly)
{
    auto canvas = spread(kGreen);
    canvas->setCanvasDocVersion(4);
    canvas->setDescription(QStringLiteral("Archived"));
    canvas->setDPI(300);
    // Added only to show that the archive leaves it out: the decoded record has no right
    // background and is in left position.
    canvas->initializeRightRectForPage(CCanvasData::kRightPage);

    platform::ArchiveWriter writer;
    canvas->encodeWithCoder(writer);
    // Asked before reading back, so that a failed write is not taken for a fault of the reader.
    ASSERT_TRUE(writer.ok());
    platform::ArchiveReader reader(writer.data());
    const auto decoded = CCanvasData::initWithCoder(reader);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->getCanvasDocVersion(), 4);
    EXPECT_EQ(decoded->getDescription(), QStringLiteral("Archived"));
    EXPECT_EQ(decoded->getDPI(), 300);
    EXPECT_EQ(decoded->getWidth(), 1000);
    EXPECT_EQ(solidOf(decoded->getShapeObj()), kGreen);
    EXPECT_EQ(decoded->getShapeObj()->getPosition(), Rect(-500, -350, 1000, 700));
    EXPECT_TRUE(decoded->getShapeObj()->isForCanvas());
    EXPECT_EQ(decoded->getShapeObjRight(), nullptr);
    EXPECT_FALSE(decoded->getIsRightPos());
}

TEST_F(Canvas, ArchiveOfAnotherShapeIsRefused)
{
    platform::ArchiveWriter writer;
    writer.encodeInt32(1);
    // The object carries the class name of another type. The answer has to be a null record, not
    // one filled in part.
    writer.encodeObject(QStringLiteral("CProjectSettings"),
                        [](platform::ArchiveWriter& body) { body.encodeInt32(1); });
    platform::ArchiveReader reader(writer.data());
    EXPECT_EQ(CCanvasData::initWithCoder(reader), nullptr);
}

// Canvas shapes without a texture store empty blocks: one per background.
TEST_F(Canvas, SideFileHasOneBlockPerBackground)
{
    const auto blockBytes = [](CCanvasData& canvas) {
        std::FILE* file = std::tmpfile();
        // An ASSERT cannot stand here, because it returns without a value and this lambda returns
        // a long.
        EXPECT_NE(file, nullptr);
        // True selects writing. The temporary file starts empty, so the position afterwards is the
        // number of bytes written.
        canvas.readWritePageImageData(file, true);
        const long size = std::ftell(file);
        std::fclose(file);
        return size;
    };
    auto canvas = spread(kRed);
    const long one = blockBytes(*canvas);
    EXPECT_GT(one, 0);
    canvas->initializeRightRectForPage(CCanvasData::kLeftPage);
    // The split adds one background and with it one more empty block of the same size, so the
    // count is exactly double.
    EXPECT_EQ(blockBytes(*canvas), 2 * one);
}

// One row of page settings with the verdict expected for it; the fields not named in a row's title
// stay in range.
struct ValidityCase {
    const char* name;
    // Only the length matters, so the text is that many letters d.
    int descriptionLength;
    int width;
    int dpi;
    long margin;
    int outline;
    bool valid;
};

class PageSettingsValidity : public Canvas, public ::testing::WithParamInterface<ValidityCase> {};

TEST_P(PageSettingsValidity, BoundsAreInclusive)
{
    const ValidityCase c = GetParam();
    CCanvasData canvas;
    canvas.setDescription(QString(c.descriptionLength, QLatin1Char('d')));
    canvas.setWidth(c.width);
    // Height and left margin are the same valid values in all rows, so they never decide the
    // result.
    canvas.setHeight(700);
    canvas.setDPI(c.dpi);
    canvas.setCanvasTopMargin(c.margin);
    canvas.setCanvasLeftMargin(10);
    // Written to the settings directly, because setCanvasOutlineWidth would change the background
    // shape too.
    canvas.pageSettings().setOutlineWidth(c.outline);
    EXPECT_EQ(canvas.isValidPageSettings(), c.valid);
}

// The rows stand in pairs around a limit: 50 letters pass and 51 fail, and likewise 600 and 601
// for the DPI, 30000 and 30001 for the width, 10000 and 10001 for the margin. An empty description
// and a negative width are refused as well.
INSTANTIATE_TEST_SUITE_P(
    CCanvasData, PageSettingsValidity,
    ::testing::Values(ValidityCase{"description50", 50, 1000, 300, 0, 0, true},
                      ValidityCase{"description51", 51, 1000, 300, 0, 0, false},
                      ValidityCase{"descriptionEmpty", 0, 1000, 300, 0, 0, false},
                      ValidityCase{"dpi600", 1, 1000, 600, 0, 0, true},
                      ValidityCase{"dpi601", 1, 1000, 601, 0, 0, false},
                      ValidityCase{"width30000", 1, 30000, 300, 0, 0, true},
                      ValidityCase{"width30001", 1, 30001, 300, 0, 0, false},
                      ValidityCase{"widthNegative", 1, -1, 300, 0, 0, false},
                      ValidityCase{"margin10000", 1, 1000, 300, 10000, 0, true},
                      ValidityCase{"margin10001", 1, 1000, 300, 10001, 0, false},
                      ValidityCase{"outline10001", 1, 1000, 300, 0, 10001, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Canvas, PaintCanvasBurnsBothBackgrounds)
{
    auto canvas = spread(kRed);
    // No drawing target is given; the result to look at is the picture each background shape holds
    // afterwards.
    EXPECT_TRUE(canvas->PaintCanvas(nullptr, CPaintObj::kScreenMapMode));
    EXPECT_NE(canvas->getShapeObj()->getBmpImage(), nullptr);
    // The split adds a second background, and the next paint has to make a picture for that one
    // too.
    canvas->initializeRightRectForPage(CCanvasData::kLeftPage);
    EXPECT_TRUE(canvas->PaintCanvas(nullptr, CPaintObj::kScreenMapMode));
    EXPECT_NE(canvas->getShapeObjRight()->getBmpImage(), nullptr);
}

TEST_F(Canvas, BackgroundThatCannotBeBurntTurnsWhite)
{
    CCanvasData canvas; // no size: nothing can be burnt
    canvas.setPatternTypeForFill(1);
    canvas.setPatternArgumentForFill(9001, kRed, kBlue, 0, 0, 0);
    // Failure shows twice: the call returns false, and the record itself changes from gradient
    // type 1 to solid type 0 in white. The gradient's colours are not kept as the fill.
    EXPECT_FALSE(canvas.PaintCanvas(nullptr, CPaintObj::kScreenMapMode));
    EXPECT_EQ(canvas.getCanvasFillType(), 0);
    EXPECT_EQ(canvas.getCanvasSolidColor(), Color::white());
}

} // namespace
