// The free-hand tool: the even-odd fill of a self-crossing outline, the closing from the release
// point to the first point, new, add and cut, a click without a drag, and the orientation of the
// painted mask and its traced outline.
#include "LassoFixtures.h"

#include <gtest/gtest.h>

using namespace enhancement;
using namespace enhancementtest;

namespace {

using Points = std::vector<platform::Point>;

// Whether the mask pixel (x, y) (view coordinates, top first) is selected.
bool selectedAt(const LassoScene& scene, int x, int y)
{
    return scene.selection()[std::size_t(y)][std::size_t(x)] == '#';
}

std::unique_ptr<QUBMacCMBitmap> grey20()
{
    return photoOfLetters(Rows(20, std::string(20, 'w')));
}

// A square from (left, top) to (right, bottom), pressed at its first corner and released at its
// last.
Points square(double left, double top, double right, double bottom)
{
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
}

TEST(FreeHand, ASelfCrossingOutlineLeavesTheTwiceEnclosedPartOut)
{
    LassoScene scene(grey20());
    // Around the outer square, then the inner one: the inner one is enclosed twice.
    scene.stroke(
        {{2, 2}, {18, 2}, {18, 18}, {2, 18}, {2, 2}, {6, 6}, {14, 6}, {14, 14}, {6, 14}, {6, 6}});
    EXPECT_TRUE(selectedAt(scene, 4, 4));
    EXPECT_TRUE(selectedAt(scene, 16, 10));
    EXPECT_FALSE(selectedAt(scene, 10, 10));
    EXPECT_FALSE(selectedAt(scene, 0, 0));
    EXPECT_FALSE(selectedAt(scene, 19, 19));
}

TEST(FreeHand, TheOutlineIsClosedFromTheReleasePointToTheFirstPoint)
{
    LassoScene scene(grey20());
    // Released at the fourth corner: the square, not the triangle of the first three.
    scene.stroke({{2, 2}, {18, 2}, {18, 18}, {2, 18}});
    EXPECT_TRUE(selectedAt(scene, 4, 16));
    EXPECT_TRUE(selectedAt(scene, 16, 4));
    EXPECT_FALSE(selectedAt(scene, 1, 10));
}

TEST(FreeHand, ShiftAddsAltCutsAndAPlainDragReplaces)
{
    LassoScene scene(grey20());
    scene.stroke(square(1, 1, 9, 9));
    scene.stroke(square(11, 11, 19, 19), Qt::ShiftModifier);
    EXPECT_EQ(scene.freeHand().mode(), CFreeHandTool::kAdd);
    EXPECT_TRUE(selectedAt(scene, 5, 5));
    EXPECT_TRUE(selectedAt(scene, 15, 15));
    scene.stroke(square(3, 3, 7, 7), Qt::AltModifier);
    EXPECT_EQ(scene.freeHand().mode(), CFreeHandTool::kSubtract);
    EXPECT_FALSE(selectedAt(scene, 5, 5));
    EXPECT_TRUE(selectedAt(scene, 2, 2));
    EXPECT_TRUE(selectedAt(scene, 15, 15));
    scene.stroke(square(11, 1, 19, 9));
    EXPECT_FALSE(selectedAt(scene, 2, 2));
    EXPECT_FALSE(selectedAt(scene, 15, 15));
    EXPECT_TRUE(selectedAt(scene, 15, 5));
}

TEST(FreeHand, TheMaskStaysBlackAndWhite)
{
    LassoScene scene(grey20());
    scene.stroke({{1.3, 2.7}, {17.6, 1.2}, {12.1, 18.9}, {3.4, 14.2}});
    scene.stroke({{5.5, 5.1}, {14.2, 6.3}, {8.7, 12.9}}, Qt::AltModifier);
    const QUBMacCMBitmap& mask = *scene.document.selectionMask();
    for (long y = 0; y < mask.pixelsHigh(); ++y)
        for (long x = 0; x < mask.pixelsWide() * 3; ++x) {
            const std::uint8_t v = mask.bitmapData()[y * mask.bytesPerRow() + x];
            ASSERT_TRUE(v == 0 || v == 255) << x / 3 << "," << y << ": " << int(v);
        }
}

struct ClickCase {
    const char* name;
    Points points;
};

class FreeHandClick : public ::testing::TestWithParam<ClickCase> {};

// Two points or fewer paint nothing; a plain press clears the selection and its outline.
TEST_P(FreeHandClick, APressWithoutARealDragClearsTheSelection)
{
    LassoScene scene(grey20());
    scene.stroke(square(1, 1, 9, 9));
    ASSERT_FALSE(scene.document.regions().empty());
    scene.stroke(GetParam().points);
    EXPECT_EQ(scene.selection(), Rows(20, std::string(20, '.')));
    EXPECT_TRUE(scene.document.regions().empty());
}

INSTANTIATE_TEST_SUITE_P(Presses, FreeHandClick,
                         ::testing::Values(ClickCase{"click", {{5, 5}, {5, 5}}},
                                           ClickCase{"oneMove", {{5, 5}, {15, 5}, {15, 15}}}),
                         [](const ::testing::TestParamInfo<ClickCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(FreeHand, AShiftClickWithoutADragKeepsTheSelection)
{
    LassoScene scene(grey20());
    scene.stroke(square(1, 1, 9, 9));
    scene.stroke({{15, 15}, {15, 15}}, Qt::ShiftModifier);
    EXPECT_TRUE(selectedAt(scene, 5, 5));
}

TEST(FreeHand, TheFillAndItsOutlineLieUnderTheDrawnPixels)
{
    // The top half a, the bottom half b; the outline is drawn over the top half.
    Rows halves(10, std::string(20, 'a'));
    halves.insert(halves.end(), 10, std::string(20, 'b'));
    LassoScene scene(photoOfLetters(halves));
    scene.stroke(square(2, 1, 18, 8));
    EXPECT_TRUE(selectedAt(scene, 10, 4));
    EXPECT_FALSE(selectedAt(scene, 10, 15));
    ASSERT_FALSE(scene.document.regions().empty());
    for (const auto& region : scene.document.regions())
        for (const platform::Point& p : region)
            EXPECT_LE(p.y, 9.0);
}

TEST(FreeHand, TabReleasedResetsTheModeAndTheCursor)
{
    LassoScene scene(grey20());
    ToolEvent shift;
    shift.modifiers = Qt::ShiftModifier;
    scene.freeHand().onKeyDown(scene.view, shift);
    EXPECT_EQ(scene.freeHand().mode(), CFreeHandTool::kAdd);
    EXPECT_EQ(scene.view.cursorName(), QStringLiteral("Free_Hand_Add"));
    ToolEvent tab;
    tab.key = Qt::Key_Tab;
    scene.freeHand().onKeyUp(scene.view, tab);
    EXPECT_EQ(scene.freeHand().mode(), CFreeHandTool::kNew);
    EXPECT_EQ(scene.view.cursorName(), QStringLiteral("Free_Hand"));
}

} // namespace
