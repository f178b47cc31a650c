// The magic wand: the fill as a table of pictures, its modes, clicks outside the photo, the
// reference colour of the last move, the palette's tolerance field, the orientation of the
// planes and the mask, and identical masks to OpenCV's flood fill on photo-like pictures.
#include "LassoFixtures.h"
#include "TestEnvironment.h"

#include "enhancement/updaters/PanelInterfaces.h"

#include "OutsideTools.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace enhancement;
using namespace enhancementtest;

namespace {

// One picture of letters, the pixel to click, the tolerance and the mask expected from it. x and y
// count from the top left, as the rows are written.
struct FillCase {
    const char* name;
    Rows picture;
    int x;
    int y;
    int tolerance;
    Rows expected;
};

// Grey pixels of the values, in one row.
std::unique_ptr<QUBMacCMBitmap> greyRow(const std::vector<int>& values)
{
    // Equal components make a single number decide whether a pixel is within the tolerance.
    std::vector<Colour3> row;
    for (int v : values)
        row.push_back({std::uint8_t(v), std::uint8_t(v), std::uint8_t(v)});
    return photoOfColours(std::vector<std::vector<Colour3>>{row});
}

class WandFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(WandFill, SelectsTheConnectedPixelsWithinTheTolerance)
{
    const FillCase& c = GetParam();
    LassoScene scene(photoOfLetters(c.picture));
    ASSERT_EQ(scene.setUpWand(c.tolerance), CMagicWandTool::kReady);
    // The click is preceded by a move over the same pixel, which makes that pixel's colour the
    // reference.
    scene.wandClick(c.x, c.y);
    EXPECT_EQ(scene.wand().getStatus(), CMagicWandTool::kReady);
    EXPECT_EQ(scene.selection(), c.expected);
}

// In the first picture the click at (0, 0) takes its right and lower neighbours. The 'a' at (2, 1)
// has only 'b' above, below and beside it, so it stays out. In the next two pictures 'd' has red
// 11 against 10 for 'a', which tolerance 0 refuses and tolerance 1 accepts.
INSTANTIATE_TEST_SUITE_P(
    Pictures, WandFill,
    ::testing::Values(
        // A pixel of the same colour touching the area only diagonally stays out.
        FillCase{
            "zeroKeepsFourConnectedOnly", {"aab", "aba", "bab"}, 0, 0, 0, {"##.", "#..", "..."}},
        // 'a' and 'd' differ by one in red: out at 0, in at 1.
        FillCase{"zeroNeedsTheExactColour", {"adb", "aab"}, 0, 1, 0, {"#..", "##."}},
        FillCase{"oneTakesTheNextColour", {"adb", "aab"}, 0, 1, 1, {"##.", "##."}},
        FillCase{"fullToleranceTakesEverything", {"abc", "kwa"}, 1, 1, 255, {"###", "###"}},
        // Clicks on the first and last row and column grow normally.
        FillCase{"topLeftCorner", {"aab", "abb", "bbb"}, 0, 0, 0, {"##.", "#..", "..."}},
        FillCase{"bottomRightCorner", {"aab", "abb", "bbb"}, 2, 2, 0, {"..#", ".##", "###"}},
        FillCase{"topRightCorner", {"abc", "acc", "aac"}, 2, 0, 0, {"..#", ".##", "..#"}},
        FillCase{"bottomLeftCorner", {"abc", "acc", "aac"}, 0, 2, 0, {"#..", "#..", "##."}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

// A row of grey values. The first is clicked and so becomes the reference, and the tolerance is 10
// throughout.
struct RangeCase {
    const char* name;
    std::vector<int> values;
    Rows expected;
};

class WandRange : public ::testing::TestWithParam<RangeCase> {};

// Bounds are cut at 0 and 255; a pixel outside them stops the growth.
TEST_P(WandRange, BoundsAreTheReferencePlusAndMinusTheToleranceCutToBytes)
{
    LassoScene scene(greyRow(GetParam().values));
    ASSERT_EQ(scene.setUpWand(10), CMagicWandTool::kReady);
    scene.wandClick(0, 0);
    EXPECT_EQ(scene.selection(), GetParam().expected);
}

// Reference 250 gives 240 to 260, cut to 240 to 255: 255 and 240 join, 239 does not, and the last
// 250 cannot be reached past it in a single row. Reference 5 gives 0 to 15 in the same way.
// Without the cut, 260 would wrap to 4 in a byte and -5 to 251, and the range would be wrong.
INSTANTIATE_TEST_SUITE_P(
    References, WandRange,
    ::testing::Values(RangeCase{"high", {250, 255, 240, 239, 250}, {"###.."}},
                      RangeCase{"highStopsAtTheTop", {250, 240, 255, 241, 239}, {"####."}},
                      RangeCase{"low", {5, 0, 15, 16, 5}, {"###.."}},
                      RangeCase{"lowStopsAtTheBottom", {5, 15, 0, 14, 16}, {"####."}}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// Two areas a and c on b.
const Rows kTwoAreas = {"aabcc", "aabcc", "bbbbb"};

// Each click works on the mask the one before it left, so the order of the steps matters. The
// modifiers of the click choose between adding, subtracting and replacing.
TEST(MagicWand, ShiftAddsAltRemovesTheGrownAreaAndAPlainClickReplaces)
{
    LassoScene scene(photoOfLetters(kTwoAreas));
    scene.setUpWand(0);
    scene.wandClick(0, 0);
    EXPECT_EQ(scene.selection(), (Rows{"##...", "##...", "....."}));
    scene.wandClick(4, 1, Qt::ShiftModifier);
    EXPECT_EQ(scene.wand().mode(), CMagicWandTool::kAdd);
    EXPECT_EQ(scene.selection(), (Rows{"##.##", "##.##", "....."}));
    // Alt takes out the grown area only; the rest of the selection stays.
    scene.wandClick(1, 0, Qt::AltModifier);
    EXPECT_EQ(scene.wand().mode(), CMagicWandTool::kSubtract);
    EXPECT_EQ(scene.selection(), (Rows{"...##", "...##", "....."}));
    // The 'b' area is the middle column and the bottom row. The 'c' area selected until now must
    // be gone.
    scene.wandClick(2, 2);
    EXPECT_EQ(scene.selection(), (Rows{"..#..", "..#..", "#####"}));
}

// Tolerance 255 first selects the whole picture. It is then lowered to 0, so that the Alt click
// grows over the 'c' block alone and takes out just that.
TEST(MagicWand, AltOnAnAreaInsideALargerSelectionCutsAHole)
{
    LassoScene scene(photoOfLetters(kTwoAreas));
    scene.setUpWand(255);
    scene.wandClick(2, 2);
    scene.wand().setTolerance(0);
    scene.wandClick(3, 0, Qt::AltModifier);
    EXPECT_EQ(scene.selection(), (Rows{"###..", "###..", "#####"}));
}

// A plain click replaces the selection, and outside the photo it replaces it with nothing. The
// outside status must not last: the next click inside works without a new set-up.
TEST(MagicWand, APlainClickOutsideClearsStopsTheAntsAndTheNextClickInsideWorks)
{
    LassoScene scene(photoOfLetters(kTwoAreas));
    scene.setUpWand(0);
    scene.wandClick(0, 0);
    ASSERT_TRUE(scene.view.outlineRunning());
    ASSERT_FALSE(scene.document.regions().empty());
    // The picture has columns 0 to 4, so 5 is the first one past the right edge.
    scene.wandClick(5, 1);
    EXPECT_EQ(scene.wand().getStatus(), CMagicWandTool::kOutsidePhoto);
    EXPECT_EQ(scene.selection(), (Rows{".....", ".....", "....."}));
    EXPECT_FALSE(scene.view.outlineRunning());
    EXPECT_TRUE(scene.document.regions().empty());
    // This click lands at x = -0.5, which a plain cast to an integer would turn into column 0,
    // inside the photo.
    scene.wandClick(-1, 0);
    EXPECT_EQ(scene.wand().getStatus(), CMagicWandTool::kOutsidePhoto);
    scene.wandClick(3, 0);
    EXPECT_EQ(scene.wand().getStatus(), CMagicWandTool::kReady);
    EXPECT_EQ(scene.selection(), (Rows{"...##", "...##", "....."}));
    EXPECT_TRUE(scene.view.outlineRunning());
}

TEST(MagicWand, AShiftClickOutsideKeepsTheSelection)
{
    LassoScene scene(photoOfLetters(kTwoAreas));
    scene.setUpWand(0);
    scene.wandClick(0, 0);
    // Row 3 is the first below the picture. With Shift there is nothing to add, so mask and
    // outlines stay.
    scene.wandClick(0, 3, Qt::ShiftModifier);
    EXPECT_EQ(scene.wand().getStatus(), CMagicWandTool::kOutsidePhoto);
    EXPECT_EQ(scene.selection(), (Rows{"##...", "##...", "....."}));
    EXPECT_FALSE(scene.document.regions().empty());
}

// The reference colour comes from mouse moves and the starting pixel from the click. Clicking
// without a move lets the two differ, which shows that the seed joins unconditionally while its
// neighbours are compared with the reference.
TEST(MagicWand, AClickWithoutAMoveUsesTheColourOfTheLastMoveInsideThePhoto)
{
    LassoScene scene(photoOfLetters(kTwoAreas));
    scene.setUpWand(0);
    // A fresh tool's reference is black: only the seed itself is taken on this picture.
    scene.wandClick(3, 0, {}, false);
    EXPECT_EQ(scene.selection(), (Rows{"...#.", ".....", "....."}));
    // Moves over the pixel (2, 2), a 'b', which becomes the reference for the click on an 'a'
    // below.
    scene.wand().onMouseMove(scene.view, {}, {2.5, 2.5});
    // A move outside the photo leaves the reference as it was.
    scene.wand().onMouseMove(scene.view, {}, {40.5, 2.5});
    scene.wandClick(1, 1, {}, false);
    // The seed is selected whatever its colour; from there only b pixels join.
    EXPECT_EQ(scene.selection(), (Rows{"..#..", ".##..", "#####"}));
}

// The wand reads the palette's field at each click, so a new value counts without another set-up.
TEST(MagicWand, AChangedToleranceFieldTakesEffectAtTheNextClick)
{
    LassoScene scene(photoOfLetters({"adb", "aab"}));
    // The palette's tolerance field as the wand reads it.
    jorv::test::FakeToleranceControls& field = scene.program.fakes.tolerance;
    field.value = 0;
    // At 200 the whole picture would be selected, as 'a' and 'b' differ by at most 190 in a
    // component. The small area found below shows that the field's 0 was used instead.
    scene.setUpWand(200);
    scene.wandClick(0, 1);
    EXPECT_EQ(scene.selection(), (Rows{"#..", "##."}));
    field.value = 1;
    scene.wandClick(0, 1);
    EXPECT_EQ(scene.selection(), (Rows{"##.", "##."}));
    EXPECT_EQ(scene.wand().tolerance(), 1);
}

// The tolerance is set before the tool becomes active, so the text shown must be the wand's own
// value. Choosing another tool hides the field again.
TEST(MagicWand, TheToolsUpdaterShowsTheToleranceWhileTheWandIsActive)
{
    LassoScene scene(photoOfLetters(kTwoAreas));
    const jorv::test::FakeToleranceControls& field = scene.program.fakes.tolerance;
    scene.setUpWand(37);
    scene.program.tools().SetActiveTool(magicWand);
    EXPECT_TRUE(field.shown);
    EXPECT_EQ(field.text, QStringLiteral("37"));
    scene.program.tools().SetActiveTool(drawAction::select);
    EXPECT_FALSE(field.shown);
}

// One set-up that must fail: without photo data, or with a tolerance outside 0 to 255, and the
// status it must leave.
struct StatusCase {
    const char* name;
    bool photo;
    int tolerance;
    std::uint8_t status;
};

class WandSetUp : public ::testing::TestWithParam<StatusCase> {};

// A set-up that fails blocks every click until the next set-up; nothing is selected.
TEST_P(WandSetUp, AFailedSetUpBlocksClicks)
{
    const StatusCase& c = GetParam();
    LassoScene scene(photoOfLetters(kTwoAreas));
    // A valid set-up and a click come first, so that there is a selection the blocked click could
    // damage.
    scene.setUpWand(0);
    scene.wandClick(0, 0);
    const QUBMacCMBitmap& photo = *scene.document.mCMBitmap();
    // 3 rows and 5 columns at 24 bits match the picture, so only the photo pointer or the
    // tolerance can cause the refusal.
    EXPECT_EQ(scene.wand().setToolParams(c.photo ? photo.bitmapData() : nullptr, 3, 5,
                                         std::int32_t(photo.bytesPerRow()), 24, c.tolerance),
              c.status);
    // Had it been accepted, this plain click would have replaced the 'a' area with the 'c' area.
    scene.wandClick(3, 0);
    EXPECT_EQ(scene.wand().getStatus(), c.status);
    EXPECT_EQ(scene.selection(), (Rows{"##...", "##...", "....."}));
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, WandSetUp,
    ::testing::Values(
        StatusCase{"noPhoto", false, 0, CMagicWandTool::kNoPhoto},
        StatusCase{"toleranceAbove255", true, 256, CMagicWandTool::kToleranceTooLarge},
        StatusCase{"negativeTolerance", true, -1, CMagicWandTool::kToleranceTooLarge}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

// Needs only the wand with fake panels, since the colour is set directly and not by a move. One
// component out of range is enough to refuse the whole colour.
TEST(MagicWand, AReferenceComponentAbove255IsRefusedUntilAValidOne)
{
    jorv::test::FakeEnhancementPanels panels;
    CMagicWandTool wand(panels.sidebar, panels.tolerance);
    EXPECT_EQ(wand.setPointAtLBDColor(10, 256, 0), CMagicWandTool::kColourTooLarge);
    EXPECT_EQ(wand.setPointAtLBDColor(10, 20, 30), CMagicWandTool::kReady);
    EXPECT_EQ(wand.referenceGreen(), 20);
}

// The photo is stored bottom row first while mask and view count from the top. Two halves of
// different colour show at once if a row is flipped once too often or too seldom.
TEST(MagicWand, TheAreaAndItsOutlineLieUnderTheClickedHalf)
{
    // The top half a, the bottom half b: the photo keeps its rows bottom first.
    LassoScene scene(photoOfLetters({"aaaa", "aaaa", "bbbb", "bbbb"}));
    scene.setUpWand(0);
    scene.wandClick(1, 0);
    EXPECT_EQ(scene.selection(), (Rows{"####", "####", "....", "...."}));
    // 9 lies outside the 4 x 4 picture, so a value that is not filled in is noticed.
    std::uint32_t rowMin = 9, rowMax = 9, columnMin = 9, columnMax = 9;
    scene.wand().getSelImageMinMaxXY(rowMin, rowMax, columnMin, columnMax);
    // The bounding box counts the planes' rows, bottom first.
    EXPECT_EQ(rowMin, 2u);
    // A row y from the top is plane row 3 - y, so the selected rows 0 and 1 become 3 and 2.
    EXPECT_EQ(rowMax, 3u);
    EXPECT_EQ(columnMin, 0u);
    EXPECT_EQ(columnMax, 3u);
    ASSERT_FALSE(scene.document.regions().empty());
    // The outlines use the view's coordinates, top first, where the upper half ends at y = 2.
    for (const auto& region : scene.document.regions())
        for (const platform::Point& p : region)
            EXPECT_LE(p.y, 2.0);
}

// ---- Against OpenCV ----

// A photo-like picture: smooth colour waves, a few flat patches and a little noise.
std::vector<std::vector<Colour3>> photoLike(int width, int height, unsigned seed)
{
    std::vector<std::vector<Colour3>> rows(static_cast<std::size_t>(height));
    for (auto& row : rows)
        row.resize(std::size_t(width));
    // The noise depends on the seed alone. The test builds each picture twice, once for OpenCV and
    // once for the wand, and both must get the same pixels.
    unsigned state = seed;
    const auto noise = [&state] {
        // Unsigned arithmetic wraps by definition, so the sequence is the same wherever unsigned
        // has 32 bits.
        state = state * 1103515245u + 12345u;
        // The remainder is 0 to 6, which gives noise from -3 to 3.
        return int((state >> 16) % 7) - 3;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Colour3& p = rows[std::size_t(y)][std::size_t(x)];
            // Divides the picture into blocks of 16 x 12 pixels and makes every third one flat,
            // along diagonals. Their colour is 60, 100, 140, and they give the fill areas with
            // sharp edges.
            const bool patch = (x / 16 + y / 12) % 3 == 0;
            for (int c = 0; c < 3; ++c) {
                const double wave = 128 + 70 * std::sin((x + 11 * c) / 9.0)
                    + 40 * std::cos((y + 5 * c) / 7.0);
                const int v = patch ? 60 + 40 * c : int(wave) + noise();
                p[std::size_t(c)] = std::uint8_t(std::clamp(v, 0, 255));
            }
        }
    return rows;
}

// Runs the script with a python that has OpenCV (the system's, where Debian puts it, else the
// first python3 on PATH); false, with what the last one said, when none ran it.
bool runWithOpenCv(const QStringList& arguments, QString& output)
{
    // A python that is there but fails to run the script, for instance because it has no cv2, does
    // not end the search.
    for (const char* python : {"/usr/bin/python3", "python3"}) {
        if (jorv::test::haveTool(python) && jorv::test::runTool(python, arguments, &output))
            return true;
    }
    return false;
}

// The arguments are the output folder, the pictures joined by ';' and then seeds such as "5,5,10".
// The mask is two pixels larger each way because floodFill needs a border, which is cut off before
// saving. Fixed range compares with the seed's colour, as the wand does, and mask only leaves the
// picture untouched for the next seed. The mask for picture p and seed i is saved as p_i.png.
const char* const kFloodFill = R"(
import sys, cv2, numpy as np
out, pictures, seeds = sys.argv[1], sys.argv[2].split(';'), sys.argv[3:]
for p, picture in enumerate(pictures):
    image = cv2.imread(picture, cv2.IMREAD_COLOR)
    h, w = image.shape[:2]
    for i, arg in enumerate(seeds):
        x, y, t = (int(v) for v in arg.split(','))
        mask = np.zeros((h + 2, w + 2), np.uint8)
        flags = 4 | cv2.FLOODFILL_FIXED_RANGE | cv2.FLOODFILL_MASK_ONLY | (255 << 8)
        cv2.floodFill(image, mask, (x, y), 0, (t, t, t), (t, t, t), flags)
        cv2.imwrite('%s/%d_%d.png' % (out, p, i), mask[1:-1, 1:-1])
)";

// Writes the pictures, has one Python run fill every seed in each of them, and then compares the
// wand's masks with the results pixel by pixel. Three tolerances at four points make 12 seeds, and
// two pictures make 24 masks.
TEST(MagicWand, MasksAreThoseOfOpenCvsFixedRangeFourConnectedFloodFill)
{
    QString output;
    jorv::test::TempDir dir;
    struct Seed {
        int x, y, tolerance;
    };
    std::vector<Seed> seeds;
    for (const int tolerance : {0, 10, 40})
        for (const auto& [x, y] : {std::pair{5, 5}, {40, 30}, {70, 50}, {20, 3}})
            seeds.push_back({x, y, tolerance});
    const std::vector<unsigned> pictureSeeds = {1u, 7u};
    QStringList pictures;
    for (const unsigned pictureSeed : pictureSeeds) {
        const auto colours = photoLike(80, 60, pictureSeed);
        QImage picture(80, 60, QImage::Format_RGB888);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) {
                const Colour3& p = colours[std::size_t(y)][std::size_t(x)];
                picture.setPixel(x, y, qRgb(p[0], p[1], p[2]));
            }
        // PNG keeps the pixels exactly, so OpenCV reads the same values the wand gets.
        pictures << dir.filePath(QStringLiteral("picture%1.png").arg(pictureSeed));
        ASSERT_TRUE(picture.save(pictures.back()));
    }
    QStringList arguments = {"-c", kFloodFill, dir.path(), pictures.join(';')};
    for (const Seed& s : seeds)
        arguments << QStringLiteral("%1,%2,%3").arg(s.x).arg(s.y).arg(s.tolerance);
    ASSERT_TRUE(runWithOpenCv(arguments, output))
        << "python3 with OpenCV (python3-opencv, which scripts/setup installs) is needed to "
           "compare with its flood fill: "
        << output.toStdString();
    for (std::size_t p = 0; p < pictureSeeds.size(); ++p) {
        // The picture is generated again from its seed. One scene serves all its seeds, because
        // each plain click replaces the mask before it.
        LassoScene scene(photoOfColours(photoLike(80, 60, pictureSeeds[p])));
        for (std::size_t i = 0; i < seeds.size(); ++i) {
            const Seed& s = seeds[i];
            scene.setUpWand(s.tolerance);
            scene.wandClick(s.x, s.y);
            // p and i number pictures and seeds in the order they were passed to the script, so
            // neither list may be reordered in between.
            const QImage theirs(dir.filePath(QStringLiteral("%1_%2.png").arg(p).arg(i)));
            ASSERT_FALSE(theirs.isNull());
            Rows expected;
            long selected = 0;
            for (int y = 0; y < theirs.height(); ++y) {
                std::string row;
                for (int x = 0; x < theirs.width(); ++x) {
                    const bool in = qGray(theirs.pixel(x, y)) != 0;
                    row += in ? '#' : '.';
                    // Only used in the failure message, to show how large the expected area is.
                    selected += in;
                }
                expected.push_back(row);
            }
            EXPECT_EQ(scene.selection(), expected)
                << "picture " << pictureSeeds[p] << " seed " << s.x << "," << s.y << " tolerance "
                << s.tolerance << " (" << selected << " pixels)";
        }
    }
}

} // namespace
