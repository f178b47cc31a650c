// Guide lines: copying, stretching across the page view, colours, the guide switch and
// selection feedback to the panels.
#include "pageobjects/GridLine.h"

#include "fakes/EffectsFakes.h"

#include "platform/BitmapContext.h"

#include <gtest/gtest.h>

namespace {

using platform::Point;
using platform::Rect;

// Direction 0 is a horizontal guide and 1 a vertical one. The rectangle and the lock are left at
// zero, so a rectangle seen later was set by Draw.
GridLine guideAt(int direction, Point start, Point end)
{
    GridLine guide;
    guide.setGirddLine_Direction(direction);
    guide.setGirddLine_Start_Point(start);
    guide.setGirddLine_End_Point(end);
    return guide;
}

// The fakes of a page view of the given bounds in the current document, guides switched on.
class GuideDrawing : public ::testing::Test {
protected:
    // Links the fakes into the two chains a guide follows: current document to view for drawing,
    // and controller to album to panel for selection. The fakes are linked by address and live in
    // the fixture, so they last for the whole test.
    void SetUp() override
    {
        services.controller->info = &info;
        services.controller->album = &album;
        album.panel = &panel;
        document.view = &view;
        services.documents->current = &document;
        // Tests that need other bounds replace these before they call Draw.
        view.viewBounds = Rect(0, 0, 2480, 3508);
    }

    jorv::test::Installed services;
    jorv::test::FakeAppInfo info;
    jorv::test::FakeAlbum album;
    jorv::test::FakeInfoPanel panel;
    jorv::test::FakeView view;
    jorv::test::FakeDocument document;
};

// Archiving does not keep a guide's contents: one that was placed and locked comes back equal to a
// new one. Do not rely on the archive to restore a position or a lock.
TEST(GridLine, NewAndDecodedGuidesHaveAllFieldsZero)
{
    const GridLine fresh;
    EXPECT_EQ(fresh.getGirddLine_Start_Point(), Point{});
    EXPECT_EQ(fresh.getGirddLine_End_Point(), Point{});
    EXPECT_EQ(fresh.getGirddLine_Direction(), 0);
    EXPECT_EQ(fresh.getGirddLineRect(), Rect{});
    EXPECT_EQ(fresh.getGridLineLock(), 0);

    GridLine placed = guideAt(1, {3, 4}, {5, 6});
    placed.setGridLineLock(1);
    platform::ArchiveWriter writer;
    writer.encodeObject(GridLine::kClassName,
                        [&](platform::ArchiveWriter& body) { placed.encodeWithCoder(body); });
    platform::ArchiveReader reader(writer.data());
    std::unique_ptr<GridLine> decoded;
    ASSERT_TRUE(reader.decodeObject(GridLine::kClassName, [&](platform::ArchiveReader& body) {
        // The callback reports whether a guide was made, so the dereference below is reached only
        // with a decoded object.
        decoded = GridLine::initWithCoder(body);
        return decoded != nullptr;
    }));
    EXPECT_EQ(*decoded, fresh);
}

TEST(GridLine, InitWithGridlineCopiesEveryField)
{
    // Every field differs from its zero default, so a field left out of initWithGridline would
    // make the comparison fail.
    GridLine source = guideAt(1, {100, 0}, {100, 50});
    source.setGirddLineRect(Rect(95, 0, 10, 50));
    source.setGridLineLock(1);
    GridLine copy;
    copy.initWithGridline(source);
    EXPECT_EQ(copy, source);
}

// Drawing also updates the guide: x is replaced by the view's left and right edges while y stays.
// The rectangle reaches 5 to each side of the line, so y 300 gives a top of 295 and a height of
// 10.
TEST_F(GuideDrawing, HorizontalGuideStretchesAcrossTheView)
{
    GridLine guide = guideAt(0, {700, 300}, {900, 300});
    guide.Draw(false, false);
    EXPECT_EQ(guide.getGirddLine_Start_Point(), (Point{0, 300}));
    EXPECT_EQ(guide.getGirddLine_End_Point(), (Point{2480, 300}));
    EXPECT_EQ(guide.getGirddLineRect(), Rect(0, 295, 2480, 10));
}

// The axes change places: x stays 100 and gives a rectangle from 95, 10 wide, while y runs over
// the view's height. Both flags are true here and leave the geometry unaffected.
TEST_F(GuideDrawing, VerticalGuideStretchesOverTheViewHeight)
{
    GridLine guide = guideAt(1, {100, 20}, {100, 40});
    guide.Draw(true, true);
    EXPECT_EQ(guide.getGirddLine_Start_Point(), (Point{100, 0}));
    EXPECT_EQ(guide.getGirddLine_End_Point(), (Point{100, 3508}));
    EXPECT_EQ(guide.getGirddLineRect(), Rect(95, 0, 10, 3508));
}

TEST_F(GuideDrawing, EachEndKeepsItsOwnCrossCoordinate)
{
    GridLine guide = guideAt(0, {0, 300}, {10, 310});
    // A view that does not start at zero shows that its origin counts: the right end is -20 + 200
    // = 180.
    view.viewBounds = Rect(-20, -30, 200, 100);
    guide.Draw(false, false);
    EXPECT_EQ(guide.getGirddLine_Start_Point(), (Point{-20, 300}));
    EXPECT_EQ(guide.getGirddLine_End_Point(), (Point{180, 310}));
    // The rectangle follows the start point alone: 300 - 5 = 295. The end's y of 310 neither moves
    // nor enlarges it.
    EXPECT_EQ(guide.getGirddLineRect(), Rect(-20, 295, 200, 10));
}

TEST_F(GuideDrawing, GuidesSwitchedOffChangeNothing)
{
    // With the switch off, Draw must return before it stretches the guide, not just skip the
    // stroke, so both the fields and the pixels are checked.
    info.gridShow = false;
    const GridLine before = guideAt(0, {700, 300}, {900, 300});
    GridLine guide = before;
    QImage image(40, 40, QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::transparent);
    {
        platform::BitmapContext context(image);
        platform::CurrentContextScope current(context);
        guide.Draw(true, false);
    }
    EXPECT_EQ(guide, before);
    // The bitmap was cleared to transparent, so any non-zero pixel was painted by the guide. The
    // assertion stops at the first one rather than reporting up to 1600.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), 0u);
}

TEST_F(GuideDrawing, WithoutAPageViewNothingChanges)
{
    // The document stays current but has no view, so there are no bounds to stretch to and the
    // guide must keep its own points.
    document.view = nullptr;
    const GridLine before = guideAt(0, {7, 30}, {9, 30});
    GridLine guide = before;
    guide.Draw(false, false);
    EXPECT_EQ(guide, before);
}

struct ColourCase {
    bool selected;
    bool universal;
    // Written as an opaque colour, because QColor::rgb() always gives an alpha of 255.
    QRgb expected;
};

// Takes the linked fakes from GuideDrawing and adds the parameter, so each colour case runs with a
// freshly set up view.
class GuideColours : public GuideDrawing, public ::testing::WithParamInterface<ColourCase> {};

// Strokes a horizontal guide into a small bitmap and checks that every painted pixel has the
// guide's colour (antialiasing only changes the coverage).
TEST_P(GuideColours, DrawsDashedInItsColour)
{
    const ColourCase c = GetParam();
    EXPECT_EQ(GridLine::colorFor(c.selected, c.universal).toQColor().rgb(), c.expected);

    view.viewBounds = Rect(0, 0, 60, 40);
    QImage image(60, 40, QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::transparent);
    // The half puts the line on the centre of a pixel row. Both ends are at x = 0, so the whole
    // visible length comes from the stretching in Draw.
    GridLine guide = guideAt(0, {0, 20.5}, {0, 20.5});
    {
        // Draw is given no context and paints into the current one, so the scope has to be open
        // around the call.
        platform::BitmapContext context(image);
        platform::CurrentContextScope current(context);
        guide.Draw(c.selected, c.universal);
    }
    int painted = 0;
    int gaps = 0;
    for (int x = 0; x < image.width(); ++x) {
        // The guide's y counts up from the bottom edge while image rows count down from the top:
        // 20.5 lies in row 40 - 21 = 19.
        const QColor pixel = image.pixelColor(x, image.height() - 21);
        if (pixel.alpha() == 0) {
            ++gaps;
            continue;
        }
        ++painted;
        // The alpha is left out of the comparison, since partly covered pixels at the ends of a
        // dash are translucent. Channels of 0 or 255 come back exactly from premultiplied storage,
        // so equality holds there too.
        EXPECT_EQ(pixel.rgb(), c.expected) << "x " << x;
    }
    // A dash and a gap take 9 pixels, so a pattern starting at x = 0 paints about 28 of the 60 and
    // leaves 32. The limit of 20 leaves room for softened dash ends.
    EXPECT_GT(painted, 20);
    EXPECT_GT(gaps, 20); // dashed: 4 on, 5 off at zoom 1
}

// Selection wins over the universal flag: a selected guide is red either way. Only an unselected
// guide shows the difference, green when universal and blue when not.
INSTANTIATE_TEST_SUITE_P(GridLine, GuideColours,
                         ::testing::Values(ColourCase{true, true, qRgb(255, 0, 0)},
                                           ColourCase{true, false, qRgb(255, 0, 0)},
                                           ColourCase{false, true, qRgb(0, 255, 0)},
                                           ColourCase{false, false, qRgb(0, 0, 255)}));

// The same guide is selected locked and then unlocked, which proves that select() also undoes the
// lock on the toolbar and the panel. The refresh count adds up, hence 2 after the second call.
TEST_F(GuideDrawing, SelectingALockedGuideLocksTheToolbarAndThePanel)
{
    services.controller->open = true;
    GridLine guide;
    guide.setGridLineLock(1);
    guide.select();
    EXPECT_EQ(panel.refreshed, 1);
    EXPECT_EQ(services.toolbar->lockState, 1);
    EXPECT_FALSE(panel.enabled);

    guide.setGridLineLock(0);
    guide.select();
    EXPECT_EQ(panel.refreshed, 2);
    EXPECT_EQ(services.toolbar->lockState, 0);
    EXPECT_TRUE(panel.enabled);
}

TEST_F(GuideDrawing, SelectingWithThePanelClosedLeavesItsContents)
{
    // With the panel closed select() skips the refresh, so the count stays 0. The guide is
    // unlocked, so the toolbar and panel stay unlocked too.
    services.controller->open = false;
    GridLine guide;
    guide.select();
    EXPECT_EQ(panel.refreshed, 0);
    EXPECT_EQ(services.toolbar->lockState, 0);
    EXPECT_TRUE(panel.enabled);
}

// This is a plain TEST without the fixture, so no fakes are set up. Both calls must cope with
// that, and the rectangle left at zero shows that Draw gave up before changing the guide.
TEST(GridLine, SelectingWithoutAnyServicesDoesNothing)
{
    GridLine guide;
    guide.setGridLineLock(1);
    guide.select();
    guide.Draw(true, true);
    EXPECT_EQ(guide.getGirddLineRect(), Rect{});
}

} // namespace
