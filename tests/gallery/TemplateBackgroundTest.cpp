// The page background command's two halves: what the fill-effect dialog opens with for a canvas,
// and how its record is written back to the canvas.
#include "gallery/TemplateBackground.h"

#include "TestEnvironment.h"

#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintShape.h"

#include <gtest/gtest.h>

using namespace gallery::background;
using platform::Color;

namespace {

// Each call gives a separate canvas, which lets a test write a fill to one and compare it with a
// canvas that never had it.
std::unique_ptr<CCanvasData> canvas()
{
    return std::make_unique<CCanvasData>(platform::Rect(-200, -100, 400, 200));
}

// Compares channel by channel with the small tolerance of EXPECT_FLOAT_EQ. No channel stops the
// others, so one run shows every channel that differs.
void expectColor(const Color& actual, const Color& expected)
{
    EXPECT_FLOAT_EQ(actual.red, expected.red);
    EXPECT_FLOAT_EQ(actual.green, expected.green);
    EXPECT_FLOAT_EQ(actual.blue, expected.blue);
    EXPECT_FLOAT_EQ(actual.alpha, expected.alpha);
}

// Fill type 0 with no colour set is a valid state of the canvas, and the dialog still needs a
// start colour; white stands in for it.
TEST(BackgroundOffer, ASolidBackgroundWithoutColourOffersWhite)
{
    auto page = canvas();
    page->setPatternTypeForFill(0);
    const FillOffer offer = offerFromCanvas(*page);
    EXPECT_EQ(offer.data.m_BrushType, kBrushSolid);
    expectColor(offer.data.m_StartColor, Color(1, 1, 1, 1));
    EXPECT_EQ(offer.hide, 2);
}

TEST(BackgroundOffer, ASolidBackgroundOffersItsColour)
{
    auto page = canvas();
    page->setPatternTypeForFill(0);
    page->setPatternArgumentForFill(Color(0.2f, 0.4f, 0.6f, 1.0f));
    expectColor(offerFromCanvas(*page).data.m_StartColor, Color(0.2f, 0.4f, 0.6f, 1.0f));
}

// The overload taking a CanvasFill lets the test set the type and mode while leaving both colours
// unset. Each missing colour gets its own default, red for the start and blue for the end.
TEST(BackgroundOffer, AGradientWithoutColoursOffersRedToBlue)
{
    CanvasFill fill;
    fill.type = 1;
    fill.mode = 9002;
    const FillOffer offer = offerFromCanvas(fill);
    expectColor(offer.data.m_StartColor, Color(1, 0, 0, 1));
    expectColor(offer.data.m_EndColor, Color(0, 0, 1, 1));
    EXPECT_EQ(offer.data.m_BrushType, kBrushLinearGradient);
    EXPECT_EQ(offer.data.m_linearFillMode, 0);
    EXPECT_EQ(offer.hide, 2);
}

// Mode 9008 is not in the table of modes below. The record keeps the brush of a fresh ClrPicker
// and linear mode 0, but the start colour is still taken over.
TEST(BackgroundOffer, AGradientOfAnotherModeLeavesTheBrush)
{
    CanvasFill fill;
    fill.type = 1;
    fill.mode = 9008;
    fill.start = Color(0, 1, 0, 1);
    const FillOffer offer = offerFromCanvas(fill);
    EXPECT_EQ(offer.data.m_BrushType, ClrPicker().m_BrushType);
    EXPECT_EQ(offer.data.m_linearFillMode, 0);
    expectColor(offer.data.m_StartColor, Color(0, 1, 0, 1));
}

// With type -1 the canvas has no fill and hide is 0, where the solid and gradient cases above give
// 2.
TEST(BackgroundOffer, NoFillHidesNothing)
{
    auto page = canvas();
    page->setPatternTypeForFill(-1);
    EXPECT_EQ(offerFromCanvas(*page).hide, 0);
}

// One row is used in both directions: the canvas mode has to open as this brush and linear mode,
// and these, together with the direction flag, have to be written back as the same canvas mode.
struct ModeCase {
    int canvasMode;
    int brush;
    int linear;
    // Needed only for the way back. Modes 9005 and 9006 share the rectangular brush, and this flag
    // picks between them.
    std::uint8_t toCenter;
};

class GradientMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(GradientMode, OpensAndIsWrittenBackByTheTable)
{
    const ModeCase& c = GetParam();
    auto page = canvas();
    page->setPatternTypeForFill(1);
    // The start is yellow and the end cyan. They differ in red and blue, so a swap of the two
    // would show in the checks below.
    page->setPatternArgumentForFill(c.canvasMode, Color(1, 1, 0, 1), Color(0, 1, 1, 1), 9022, 0, 0);
    const FillOffer offer = offerFromCanvas(*page);
    EXPECT_EQ(offer.data.m_BrushType, c.brush);
    EXPECT_EQ(offer.data.m_linearFillMode, c.linear);
    expectColor(offer.data.m_StartColor, Color(1, 1, 0, 1));
    expectColor(offer.data.m_EndColor, Color(0, 1, 1, 1));

    // What the dialog gives back for that choice is written as the same mode, and opens again
    // the same way.
    ClrPicker answer = offer.data;
    // The record offered for the canvas is reused as the dialog's answer; only the direction is
    // set from the row, as the choice in the dialog would set it.
    answer.m_bToCenter = c.toCenter;
    // A second canvas takes the answer, so the mode read back cannot be left over from the first
    // one.
    auto written = canvas();
    ASSERT_TRUE(applyFill(*written, answer, 0));
    EXPECT_EQ(written->getCanvasFillType(), 1);
    EXPECT_EQ(written->getCanvasGradientFillMode(), c.canvasMode);
    EXPECT_EQ(offerFromCanvas(*written).data.m_BrushType, c.brush);
    EXPECT_EQ(offerFromCanvas(*written).data.m_linearFillMode, c.linear);
}

// The linear modes do not follow the canvas modes in order: 9001 goes to 1 and 9002 to 0, then
// 9003 to 2 and 9004 to 3. Converting by subtracting a constant would swap the first two.
INSTANTIATE_TEST_SUITE_P(Table, GradientMode,
                         ::testing::Values(ModeCase{9001, kBrushLinearGradient, 1, 0},
                                           ModeCase{9002, kBrushLinearGradient, 0, 0},
                                           ModeCase{9003, kBrushLinearGradient, 2, 0},
                                           ModeCase{9004, kBrushLinearGradient, 3, 0},
                                           ModeCase{9005, kBrushRectGradient, 4, 0},
                                           ModeCase{9006, kBrushRectGradient, 5, 1}));

// The linear mode is left at the default of the record, so the brush and the direction flag alone
// have to lead to 9006.
TEST(BackgroundFill, FromTheCornersIsMode9006)
{
    ClrPicker answer;
    answer.m_BrushType = kBrushRectGradient;
    answer.m_bToCenter = 1;
    auto page = canvas();
    ASSERT_TRUE(applyFill(*page, answer, 0));
    EXPECT_EQ(page->getCanvasGradientFillMode(), 9006);
    EXPECT_EQ(buttonPictureFor(answer), QStringLiteral("Fill_Gradient"));
}

TEST(BackgroundFill, ASolidColourIsWritten)
{
    ClrPicker answer;
    answer.m_BrushType = kBrushSolid;
    answer.m_StartColor = Color(0.5f, 0.25f, 0.0f, 1.0f);
    auto page = canvas();
    ASSERT_TRUE(applyFill(*page, answer, 0));
    EXPECT_EQ(page->getCanvasFillType(), 0);
    expectColor(*page->getCanvasSolidColor(), answer.m_StartColor);
    EXPECT_EQ(buttonPictureFor(answer), QStringLiteral("Fill_BG"));
}

// A refused brush returns false and must leave the canvas as it was. The green fill set beforehand
// makes even a partial write visible, and the empty picture name gives the caller no new button
// picture.
TEST(BackgroundFill, ATextureIsNotApplied)
{
    ClrPicker answer;
    answer.m_BrushType = kBrushTexture;
    answer.m_fileName = QStringLiteral("/nowhere/texture.jpg");
    auto page = canvas();
    page->setPatternTypeForFill(0);
    page->setPatternArgumentForFill(Color(0, 1, 0, 1));
    EXPECT_FALSE(applyFill(*page, answer, 0));
    EXPECT_EQ(page->getCanvasFillType(), 0);
    expectColor(*page->getCanvasSolidColor(), Color(0, 1, 0, 1));
    EXPECT_TRUE(buttonPictureFor(answer).isEmpty());
}

// The canvas is first split, so there is a right page shape to lose. Once the record has been
// applied to both pages, one background has to cover the spread again.
TEST(BackgroundFill, BothPagesLeaveOneBackgroundShape)
{
    auto page = canvas();
    page->initializeRightRectForPage(CCanvasData::kRightPage);
    ASSERT_NE(page->getShapeObjRight(), nullptr);
    page->initializeRightRectForPage(CCanvasData::kBothPages);
    // A record left at its defaults is enough here, since only the number of background shapes is
    // checked, not the colour.
    ClrPicker answer;
    ASSERT_TRUE(applyFill(*page, answer, CCanvasData::kBothPages));
    EXPECT_EQ(page->getShapeObjRight(), nullptr);
}

TEST(BackgroundFill, OneHalfKeepsTheOtherHalfsBackground)
{
    auto page = canvas();
    page->initializeRightRectForPage(CCanvasData::kRightPage);
    ClrPicker answer;
    answer.m_StartColor = Color(0, 0, 1, 1);
    // The right page must exist before it can be filled alone, which is why
    // initializeRightRectForPage comes first. The default brush of the record is written as fill
    // type 0.
    ASSERT_TRUE(applyFill(*page, answer, CCanvasData::kRightPage));
    ASSERT_NE(page->getShapeObjRight(), nullptr);
    EXPECT_EQ(page->getFillTypeOf(CCanvasData::kRightPage), 0);
    const std::optional<Color> right = page->getShapeObjRight()->getShapeSolidColor();
    ASSERT_TRUE(right.has_value());
    expectColor(*right, Color(0, 0, 1, 1));
    const std::optional<Color> left = page->getCanvasSolidColor();
    // The left page may have no colour at all or one of its own. Only a colour with red 0 and blue
    // 1, like the blue given to the right page, counts as having spilled over.
    EXPECT_TRUE(!left || left->blue != 1.0f || left->red != 0.0f);
}

} // namespace
