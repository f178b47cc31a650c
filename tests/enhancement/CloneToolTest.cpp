// The clone stamp on a photo-like picture, driven as the drawing view drives it: the brush, the
// stroke's blend, align on and off, patches cut at the photo's edges, orientation, undo and redo,
// and the size keys.
#include "EnhancementFixtures.h"

#include "enhancement/modes/CNormalMode.h"
#include "enhancement/tools/CCloneTool.h"
#include "enhancement/tools/CloneBrush.h"
#include "enhancement/updaters/PanelInterfaces.h"
#include "enhancement/view/QUBDrawView.h"

#include "platform/Alert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

using namespace enhancement;

namespace {

// A smooth picture with a texture, so that every place differs from its neighbours.
std::unique_ptr<QUBMacCMBitmap> photoLikePicture(long width, long height)
{
    // Three samples of 8 bits without alpha, with rows packed at width * 3 bytes.
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, 3, false,
                                                       width * 3, 24);
    for (long y = 0; y < height; ++y)
        for (long x = 0; x < width; ++x) {
            // Here y counts rows in storage, and row 0 is the bottom row of the picture as
            // pixelFromTop sees it.
            std::uint8_t* p = bitmap->bitmapData() + y * bitmap->bytesPerRow() + x * 3;
            p[0] = std::uint8_t(x * 255 / width);
            p[1] = std::uint8_t(y * 255 / height);
            // Across 400 columns the red ramp rises by less than one level per pixel, too little
            // to show a copy that is off by one. This sample changes by 13 per column and 7 per
            // row, well beyond the tolerance of 1 used below.
            p[2] = std::uint8_t((x * 13 + y * 7) % 256);
        }
    return bitmap;
}

// The pixel at x and y counted from the top (the view's and the tool's y).
const std::uint8_t* pixelFromTop(const QUBMacCMBitmap& bitmap, long x, long y)
{
    // Storage runs from the bottom up, so y = 0 reads row pixelsHigh() - 1. Nothing is checked
    // here: callers must keep x and y inside the picture.
    return bitmap.bitmapData() + (bitmap.pixelsHigh() - 1 - y) * bitmap.bytesPerRow()
        + x * bitmap.samplesPerPixel();
}

std::vector<std::uint8_t> cloneBytesOf(const QUBMacCMBitmap& bitmap)
{
    // Takes the buffer whole, so two results can be compared only when both bitmaps have the same
    // row layout.
    return {bitmap.bitmapData(), bitmap.bitmapData() + bitmap.byteCount()};
}

// Source-over of an opaque pixel brushed at m onto an opaque pixel, worked out here.
int blendedSample(int source, int target, int m)
{
    // The source is already weighted by the brush and the target fills up the rest. At m = 255 the
    // target adds nothing, at m = 0 it stays whole, and at m = 128 a target of 100 adds 100 * 127
    // / 255 = 49.8.
    return int(std::lround(clonebrush::brushed(source, m) + target * (255 - m) / 255.0));
}

// Holds a 400 x 300 photo opened in touch-up mode, with an untouched copy to compare against. The
// tests pick a source, run strokes and then work out from that copy what each painted pixel should
// be.
class CloneStroke : public ::testing::Test {
protected:
    CloneStroke()
        : document(program.open(photoLikePicture(400, 300), QString()))
        , original(*document.mCMBitmap())
    {
        view.setDocument(&document);
        // ASSERT_TRUE returns from its function, which a constructor does not allow, so a failure
        // here is reported and the test goes on.
        EXPECT_TRUE(program.modes().ChangeMode(CAppModeManager::kTouchUp));
        tool = program.tools().cloneTool();
        // An odd size puts the pointer on the middle pixel, with 25 pixels on either side.
        tool->m_nBrushSize = 51;
    }

    void pick(double x, double y)
    {
        // A press with Alt held sets the source. The release ends that gesture, so the next press
        // begins a stroke.
        ToolEvent alt;
        alt.modifiers = Qt::AltModifier;
        view.onLButtonDown(alt, {x, y});
        view.onLButtonUp(alt, {x, y});
    }
    void stroke(const platform::Point& from, std::initializer_list<platform::Point> through = {})
    {
        // Press and release go through the view, the drags straight to the tool. Without drag
        // points the release comes where the press was, which makes a single dab.
        view.onLButtonDown({}, from);
        platform::Point last = from;
        for (const platform::Point& p : through) {
            tool->onMouseDrag(view, {}, p);
            last = p;
        }
        view.onLButtonUp({}, last);
    }
    const QUBMacCMBitmap& photo() const { return *document.mCMBitmap(); }
    long steps() const { return gUndoManager->GetStackSize(&document, UNDO); }

    // Every pixel of the photo around target square t (x, y from the top) is the original's
    // pixel from the same place shifted by `shift`, blended by the brush; outside it, unchanged.
    void expectBlendedSquare(int x0, int y0, int size, int shiftX, int shiftY, int brushColumn0,
                             int brushRow0)
    {
        // Goes two pixels beyond the square on every side, so that paint spilling over its border
        // is caught.
        for (int y = y0 - 2; y < y0 + size + 2; ++y)
            for (int x = x0 - 2; x < x0 + size + 2; ++x) {
                // A target square may hang over the photo's edge; there is no pixel to read there.
                if (x < 0 || y < 0 || x >= 400 || y >= 300)
                    continue;
                const std::uint8_t* now = pixelFromTop(photo(), x, y);
                const std::uint8_t* was = pixelFromTop(original, x, y);
                const bool inside = x >= x0 && x < x0 + size && y >= y0 && y < y0 + size;
                for (int c = 0; c < 3; ++c) {
                    if (!inside) {
                        ASSERT_EQ(now[c], was[c]) << x << "," << y << " lies outside";
                        continue;
                    }
                    // brushColumn0 and brushRow0 name the brush cell that lies on the square's
                    // first pixel; they are 0 when the square holds the whole brush.
                    const int m = clonebrush::brushValue(x - x0 + brushColumn0, y - y0 + brushRow0,
                                                         51, 51, tool->m_nOpacity,
                                                         tool->m_nSoftness);
                    // The shift is source minus target: with the source at 100 and the target at
                    // 300 it is -200. The shifted place is not checked, so callers must choose
                    // shifts that stay inside the photo. Pixels outside the square have left the
                    // loop before this read.
                    const int from = pixelFromTop(original, x + shiftX, y + shiftY)[c];
                    // Blending in whole numbers may round differently from the formula here, hence
                    // the one level of tolerance.
                    ASSERT_NEAR(now[c], blendedSample(from, was[c], m), 1) << x << "," << y;
                }
            }
    }

    // Members are built in the order they are declared. The document comes out of program and the
    // view needs program.app, so program has to stand first; it is then also destroyed last.
    enhancementtest::ProgramParts program;
    // What the clone stamp tells the touch-up panel.
    jorv::test::FakeTouchUpPanel& panel = program.fakes.touchUp;
    jorv::test::FakeModeHost& host = program.host;
    QUBMacEnhancementDocument& document;
    // Held by value: strokes change the document's own bitmap, while the expectations need the
    // pixels from before.
    const QUBMacCMBitmap original;
    QUBDrawView view{program.app};
    CCloneTool* tool = nullptr;
};

TEST(CloneBrush, SizeFeatherAndOpacityShapeTheBrush)
{
    // Size 51: half 25, the square from p - 25 over 51 pixels.
    const platform::Rect photo(0, 0, 400, 300);
    // The square starts at 100 - 25 = 75 in both directions. It lies wholly inside the photo, so
    // nothing is cut off and dx and dy are 0.
    const auto cut = clonebrush::patchSquare({100, 100}, 51, photo);
    EXPECT_EQ(cut.square, platform::Rect(75, 75, 51, 51));
    EXPECT_EQ(cut.dx, 0);
    EXPECT_EQ(cut.dy, 0);

    const struct {
        int width;
        float feather;
        int startRadius;
    } radii[] = {{50, 0, 24}, {51, 0, 24}, {50, 100, 0}, {51, 100, 0}, {50, 50, 13}, {1, 50, 0}};
    // A larger feather brings the start of the fall-off closer to the centre: 24, 13 and 0 for
    // feather 0, 50 and 100 at width 50. A brush one pixel wide must give 0 and not a negative
    // radius.
    for (const auto& row : radii)
        EXPECT_EQ(clonebrush::startRadius(row.width, row.feather), row.startRadius)
            << row.width << " " << row.feather;

    // Feather 0: full strength up to one pixel inside the rim, nothing in the corners.
    EXPECT_EQ(clonebrush::brushValue(25, 25, 51, 51, 100, 0), 255);
    // Row 2 lies 23 rows from the centre at 25, within the start radius of 24. The corner is about
    // 35 away and gets nothing.
    EXPECT_EQ(clonebrush::brushValue(25, 2, 51, 51, 100, 0), 255);
    EXPECT_EQ(clonebrush::brushValue(0, 0, 51, 51, 100, 0), 0);
    // Feather 100: a disc falling from the centre to nothing at the rim.
    int previous = 256;
    for (int column = 25; column < 51; ++column) {
        // Each step outwards must be strictly weaker than the last, so a flat stretch fails as
        // well. Starting from 256 lets the 255 at the centre pass.
        const int value = clonebrush::brushValue(column, 25, 51, 51, 100, 100);
        EXPECT_LT(value, previous) << column;
        previous = value;
    }
    EXPECT_EQ(clonebrush::brushValue(25, 25, 51, 51, 100, 100), 255);
    EXPECT_LE(previous, 10);
    // Opacity 50 halves every value; opacity 0 is all black.
    auto full = clonebrush::makeBrush(51, 51, 100, 50);
    auto half = clonebrush::makeBrush(51, 51, 50, 50);
    auto none = clonebrush::makeBrush(51, 51, 0, 50);
    ASSERT_TRUE(full && half && none);
    // Steps four bytes at a time and looks at the first of each group. Halving an odd value has to
    // round, so the half brush may be off by one.
    for (std::size_t i = 0; i < full->byteCount(); i += 4) {
        ASSERT_NEAR(half->bitmapData()[i], full->bitmapData()[i] / 2.0, 1.0) << i;
        ASSERT_EQ(none->bitmapData()[i], 0) << i;
    }
}

TEST(CloneBrush, ACutPatchEqualsTheLibrarysCloneOfTheSquare)
{
    auto source = photoLikePicture(40, 30);
    // Width and height differ, so a cut that swapped them would not match.
    const platform::Rect square(5, 7, 11, 9);
    auto mine = clonebrush::cutPatch(*source, square);
    auto library = QUBMacCMBitmap::cloneImage(source.get(), square);
    ASSERT_TRUE(mine && library);
    EXPECT_EQ(cloneBytesOf(*mine), cloneBytesOf(*library));
    // Columns 35 to 45 would be needed from a picture 40 wide. The cut is refused with null and
    // not trimmed; trimming is the work of patchSquare.
    EXPECT_EQ(clonebrush::cutPatch(*source, platform::Rect(35, 0, 11, 9)), nullptr)
        << "never read outside";
}

TEST(CloneBrush, ACutMaskedOnTheWayEqualsACutMaskedAfterwards)
{
    auto source = photoLikePicture(60, 40);
    auto brush = clonebrush::makeBrush(21, 21, 80, 30);
    const platform::Rect photo = clonebrush::photoRect(*source);
    // One point in the middle and one near each edge. With size 21, the square around x = 3 would
    // start at -7, so 14 of its columns remain, and dx and dy must line the brush up with that
    // remainder.
    for (const platform::Point p :
         {platform::Point{30, 20}, {3, 20}, {57, 20}, {30, 2}, {30, 38}}) {
        const auto cut = clonebrush::patchSquare(p, 21, photo);
        // Cutting and masking in one go must round exactly as the two separate steps do, since the
        // bytes are compared without tolerance.
        auto fused = clonebrush::cutPatch(*source, cut.square, brush.get(), cut.dx, cut.dy);
        auto after = clonebrush::cutPatch(*source, cut.square);
        ASSERT_TRUE(fused && after);
        clonebrush::multiplyByBrush(*after, *brush, cut.dx, cut.dy);
        EXPECT_EQ(cloneBytesOf(*fused), cloneBytesOf(*after)) << p.x << "," << p.y;
    }
}

TEST_F(CloneStroke, TheTargetSquareIsTheSourceSquareBlendedByTheBrush)
{
    pick(100, 100);
    EXPECT_EQ(cloneBytesOf(photo()), cloneBytesOf(original)) << "picking paints nothing";
    stroke({300, 100});
    // The square starts at 300 - 25 = 275 and 100 - 25 = 75, and its pixels come from 200 columns
    // further left.
    expectBlendedSquare(275, 75, 51, -200, 0, 0, 0);
    EXPECT_EQ(steps(), 1);
}

TEST_F(CloneStroke, AlignKeepsTheOffsetFromStrokeToStroke)
{
    // The first stroke pairs source 100 with target 300, an offset of -200. With align on, the
    // second stroke at 340 reads from 140; with align off it starts again at the picked 100.
    const struct {
        bool align;
        int sourceX;
    } cases[] = {{true, 140}, {false, 100}};
    for (const auto& c : cases) {
        // Each case begins with the untouched photo, so the strokes of the first cannot show in
        // the second. The tool is then selected again and its size set after that, so the case
        // does not depend on the size the selection leaves.
        document.setmBitamp(original);
        program.modes().SelectTool(cloneStamp);
        tool->m_nBrushSize = 51;
        tool->m_blAlign = c.align;
        pick(100, 100);
        stroke({300, 100});
        stroke({340, 100});
        // The brush's middle copies at full strength.
        const std::uint8_t* now = pixelFromTop(photo(), 340, 100);
        const std::uint8_t* from = pixelFromTop(original, c.sourceX, 100);
        EXPECT_TRUE(std::equal(now, now + 3, from)) << "align " << c.align;
    }
}

TEST_F(CloneStroke, ASourceNearTheEdgeIsCutAndMaskedWithTheMatchingPartOfTheBrush)
{
    // The square would run from -15 to 35. Its 15 columns left of the photo are cut off, which
    // leaves 36, while all 51 rows fit.
    pick(10, 100);
    ASSERT_TRUE(tool->patch());
    EXPECT_EQ(tool->patch()->pixelsWide(), 36);
    EXPECT_EQ(tool->patch()->pixelsHigh(), 51);
    stroke({300, 100});
    // The part of the square that lay inside the photo lands where it would have.
    for (int y = 73; y < 128; ++y)
        for (int x = 270; x < 330; ++x) {
            const std::uint8_t* now = pixelFromTop(photo(), x, y);
            const std::uint8_t* was = pixelFromTop(original, x, y);
            // The missing 15 columns leave a gap and do not shift the rest: painting starts at 275
            // + 15 = 290 and ends before 290 + 36 = 326.
            const bool inside = x >= 290 && x < 326 && y >= 75 && y < 126;
            for (int c = 0; c < 3; ++c) {
                if (!inside) {
                    ASSERT_EQ(now[c], was[c]) << x << "," << y;
                    continue;
                }
                // The brush is still counted from 275, the left side of the full square, so column
                // 290 takes brush column 15. The 100 and 50 are the opacity and softness, which
                // this test never sets, so they have to equal the tool's own starting values.
                const int m = clonebrush::brushValue(x - 275, y - 75, 51, 51, 100, 50);
                ASSERT_NEAR(now[c], blendedSample(pixelFromTop(original, x - 290, y)[c], was[c], m),
                            1)
                    << x << "," << y;
            }
        }
}

TEST_F(CloneStroke, ASourceOutsideThePhotoPaintsNothing)
{
    // The square around -5 would still reach 20 columns into the photo, but what decides is the
    // picked point, and that lies outside.
    pick(-5, 100);
    EXPECT_EQ(tool->patch(), nullptr);
    stroke({300, 100}, {{290, 100}});
    EXPECT_EQ(cloneBytesOf(photo()), cloneBytesOf(original));
    EXPECT_EQ(steps(), 0);
}

TEST_F(CloneStroke, ATargetPartlyOutsidePaintsOnlyTheInside)
{
    pick(100, 100);
    stroke({5, 100});
    // The square hangs 20 columns over the left edge, so only columns 0 to 30 can be painted, from
    // the source columns 95 to 125.
    expectBlendedSquare(-20, 75, 51, 95, 0, 0, 0);
    // With align on, the offset of 95 would place the source for 395 at 490, beyond the right
    // edge. With align off the stroke reads around 100 again, so it has something to paint and
    // adds its own undo step.
    tool->m_blAlign = false;
    stroke({395, 290});
    EXPECT_EQ(steps(), 2);
}

TEST_F(CloneStroke, SmallBrushesSetThroughThePanelStillMakeValidSquares)
{
    for (int size = 1; size <= 4; ++size) {
        tool->m_nBrushSize = size;
        pick(100, 100);
        // The drags to two opposite corners make the small squares hang over the edges as well.
        // For the drag to (0, 0) the aligned source lies outside the photo.
        stroke({300, 100}, {{301, 101}, {0, 0}, {399, 299}});
        const std::uint8_t* now = pixelFromTop(photo(), 300, 100);
        // A brush of one pixel copies at full strength, so the sample must match exactly.
        if (size == 1) {
            EXPECT_TRUE(std::equal(now, now + 3, pixelFromTop(original, 100, 100)));
        }
    }
    // One step for each size, however many drags a stroke has.
    EXPECT_EQ(steps(), 4);
}

TEST_F(CloneStroke, DabsLaidOverEachOtherOnAFlatColourKeepIt)
{
    // On a flat colour every source place gives the same value, so any change that shows up comes
    // from the arithmetic of the blend.
    auto flat = QUBMacCMBitmap::createBitmapImageRep(nullptr, 400, 300, 8, 3, false, 1200, 24);
    for (std::size_t i = 0; i < flat->byteCount(); i += 3) {
        flat->bitmapData()[i] = 101;
        flat->bitmapData()[i + 1] = 154;
        flat->bitmapData()[i + 2] = 219;
    }
    document.setmBitamp(std::move(flat));
    program.modes().SelectTool(cloneStamp);
    tool->m_nBrushSize = 51;
    pick(100, 100);
    view.onLButtonDown({}, {300, 100});
    // The offsets repeat every 12 drags and stay within 3 pixels, so the dabs lie almost on top of
    // each other. A blend that lost one level per dab would drift far over 40 of them, where at
    // most one level is allowed.
    for (int i = 1; i <= 40; ++i)
        tool->onMouseDrag(view, {}, {300.0 + i % 4, 100.0 + i % 3});
    view.onLButtonUp({}, {300, 100});
    int worst = 0;
    for (long y = 70; y < 130; ++y)
        for (long x = 270; x < 330; ++x) {
            const std::uint8_t* p = pixelFromTop(photo(), x, y);
            worst = std::max(
                {worst, std::abs(p[0] - 101), std::abs(p[1] - 154), std::abs(p[2] - 219)});
        }
    EXPECT_LE(worst, 1);
}

TEST_F(CloneStroke, OpacityZeroChangesNothing)
{
    tool->m_nOpacity = 0;
    pick(100, 100);
    // The stroke takes the normal route with a press, a drag and a release, but the brush is 0
    // throughout, so the blend gives back the target.
    stroke({300, 100}, {{320, 120}});
    EXPECT_EQ(cloneBytesOf(photo()), cloneBytesOf(original));
}

TEST_F(CloneStroke, ThePatchLandsUnderThePointerFromUnderTheSourceMarker)
{
    // Top half red, bottom half blue, as the user sees the picture.
    auto halves = QUBMacCMBitmap::createBitmapImageRep(nullptr, 400, 300, 8, 3, false, 1200, 24);
    for (long y = 0; y < 300; ++y)
        for (long x = 0; x < 400; ++x) {
            // pixelFromTop hands out a read-only pointer. Writing through it is allowed here
            // because this bitmap was created as a changeable one.
            auto* p = const_cast<std::uint8_t*>(pixelFromTop(*halves, x, y));
            p[0] = y < 150 ? 255 : 0;
            p[2] = y < 150 ? 0 : 255;
        }
    document.setmBitamp(std::move(halves));
    program.modes().SelectTool(cloneStamp);
    tool->m_nBrushSize = 51;
    pick(100, 50);
    view.onLButtonDown({}, {200, 250});
    tool->onMouseDrag(view, {}, {210, 250});
    // The press pairs source (100, 50) with target (200, 250). Moving the pointer 10 to the right
    // moves the source along with it, to (110, 50).
    EXPECT_EQ(tool->currentSource(), (platform::Point{110, 50}));
    // Taken before the release, while the source marker is still drawn and the stroke is in
    // progress.
    const QImage during = view.grab().toImage();
    // The marker (white, difference blended) crosses the red source on both sides of it.
    for (const QPoint arm : {QPoint(104, 50), QPoint(116, 50), QPoint(110, 44), QPoint(110, 56)})
        EXPECT_EQ(during.pixel(arm), qRgb(0, 255, 255)) << arm.x() << "," << arm.y();
    EXPECT_EQ(during.pixel(104, 60), qRgb(255, 0, 0)) << "beside the marker";
    EXPECT_EQ(during.pixel(210, 250), qRgb(255, 0, 0)) << "red under the pointer";
    view.onLButtonUp({}, {210, 250});
    const QImage after = view.grab().toImage();
    EXPECT_EQ(after.pixel(210, 250), qRgb(255, 0, 0));
    // Away from the stroke the bottom half is still blue and the top half still red, so the
    // picture itself was not turned over while painting.
    EXPECT_EQ(after.pixel(60, 250), qRgb(0, 0, 255));
    EXPECT_EQ(after.pixel(210, 50), qRgb(255, 0, 0));
    // Looks at the bitmap too, so that the red is known to be in the photo and not just in the
    // drawn view.
    EXPECT_EQ(pixelFromTop(photo(), 210, 250)[0], 255);
}

TEST_F(CloneStroke, UndoAndRedoTakeOneStrokeEachAndKeepTheSourceCopyInStep)
{
    pick(100, 100);
    stroke({300, 100}, {{320, 110}, {340, 120}});
    ASSERT_EQ(steps(), 1);
    const auto stroked = cloneBytesOf(photo());
    // The tool reads its patches from its own copy of the photo. That copy has to follow the end
    // of a stroke, an undo and a redo, or the next stroke would paint pixels the photo no longer
    // has.
    EXPECT_EQ(cloneBytesOf(*tool->sourceCopy()), stroked);
    view.onEditUndo();
    EXPECT_EQ(cloneBytesOf(photo()), cloneBytesOf(original));
    EXPECT_EQ(cloneBytesOf(*tool->sourceCopy()), cloneBytesOf(original));
    view.onEditRedo();
    EXPECT_EQ(cloneBytesOf(photo()), stroked);
    EXPECT_EQ(cloneBytesOf(*tool->sourceCopy()), stroked);

    tool->m_nBrushSize = 5;
    pick(100, 100);
    // With the stroke from above this makes 22 strokes, but the undo stack keeps 20 steps.
    for (int i = 0; i < 21; ++i)
        stroke({10.0 + 10 * i, 200});
    EXPECT_EQ(steps(), 20);
}

TEST_F(CloneStroke, TheSizeKeysStepByTheRepeatCountAndTellThePanel)
{
    pick(100, 100);
    // Sends several key-downs before a single key-up, as a key held down does, and notes the size
    // after each one.
    const auto hold = [this](int key, int presses) {
        std::vector<int> sizes;
        ToolEvent event;
        event.key = key;
        for (int i = 0; i < presses; ++i) {
            tool->onKeyDown(view, event);
            sizes.push_back(tool->m_nBrushSize);
        }
        tool->onKeyUp(view, event);
        return sizes;
    };
    tool->m_nBrushSize = 50;
    // The step grows with each repeat: 50 + 1, + 2, + 3 and + 4 gives 51, 53, 56 and 60. The panel
    // hears of each of them, and the key-up adds no entry.
    EXPECT_EQ(hold(Qt::Key_BracketRight, 4), (std::vector<int>{51, 53, 56, 60}));
    EXPECT_EQ(panel.applied,
              (std::vector<std::pair<int, int>>{{1, 51}, {1, 53}, {1, 56}, {1, 60}}));
    ASSERT_TRUE(tool->brush());
    EXPECT_EQ(tool->brush()->pixelsWide(), 60) << "rebuilt at key-up";
    // Sixty growing steps would add 1830 in all, so the size stops at its upper limit of 1000.
    EXPECT_EQ(hold(Qt::Key_BracketRight, 60).back(), 1000);
    tool->m_nBrushSize = 20;
    // The step starts again at 1 after a key-up, so 20 goes to 19, 17, 14 and 10, and then rests
    // at the lower limit of 5.
    EXPECT_EQ(hold(Qt::Key_BracketLeft, 7), (std::vector<int>{19, 17, 14, 10, 5, 5, 5}));
    for (int size = 1; size <= 4; ++size) {
        tool->m_nBrushSize = size;
        // The limit holds from below too: a size under 5 goes up to 5, even though this key makes
        // the brush smaller.
        EXPECT_EQ(hold(Qt::Key_BracketLeft, 1), std::vector<int>{5}) << size;
    }
    // Other keys leave the size alone; none while painting.
    tool->m_nBrushSize = 50;
    EXPECT_EQ(hold(Qt::Key_A, 3), (std::vector<int>{50, 50, 50}));
    view.onLButtonDown({}, {300, 100});
    EXPECT_EQ(hold(Qt::Key_BracketRight, 2), (std::vector<int>{50, 50}));
    view.onLButtonUp({}, {300, 100});
}

TEST_F(CloneStroke, APressBeforeASourceIsPickedAlertsAndChangesNothing)
{
    // Records the alerts, so the test can count them while the hook is in place.
    platform::AlertTestHook alerts;
    stroke({300, 100}, {{310, 100}});
    // The drag after the refused press must not raise a second alert.
    ASSERT_EQ(alerts.count(), 1);
    const platform::AlertRecord alert = alerts.records().front();
    EXPECT_EQ(alert.request.titleKey, QStringLiteral("Error"));
    EXPECT_TRUE(alert.text.contains('\n'));
    EXPECT_EQ(cloneBytesOf(photo()), cloneBytesOf(original));
    EXPECT_EQ(steps(), 0);
}

TEST_F(CloneStroke, OnlyTheCloneStampIsEverActiveAndEveryChoiceSetsTheArrow)
{
    for (const drawAction chosen : {drawAction::select, pen, magicWand, freeHand, line,
                                    roundRectangle, ellipseTool, rectangleTool}) {
        // Cleared before each choice, so an arrow left from the previous round cannot pass for a
        // new one.
        host.cursor.clear();
        program.modes().SelectTool(chosen);
        EXPECT_EQ(view.activeTool(), tool) << chosen;
        EXPECT_EQ(host.cursor, QStringLiteral("ARROW")) << chosen;
    }
}

} // namespace
