// The drawing of a page that the page window and every picture of the page share: where the page
// lands on a picture, and a drawing into a picture that leaves the page window's state alone.
#include "PageObjectFakes.h"
#include "PaintCanvas.h"

#include "pageobjects/PageDrawing.h"
#include "pageobjects/ScaledBitmapCache.h"

#include <gtest/gtest.h>

namespace P = EffectProperty;
using platform::Point;
using platform::Rect;
using platform::Size;

TEST(PageDrawing, PageFillsThePictureAtAnyScale)
{
    const struct {
        Size page;
        Size picture;
    } cases[] = {{{600, 400}, {600, 400}}, {{600, 400}, {150, 100}}, {{253, 157}, {1000, 700}}};
    for (const auto& c : cases) {
        const platform::AffineTransform onto = pagedrawing::pageOntoPicture(c.page, c.picture);
        const Rect page(-c.page.width / 2, -c.page.height / 2, c.page.width, c.page.height);
        EXPECT_EQ(onto.apply(page), Rect(0, 0, c.picture.width, c.picture.height));
        EXPECT_EQ(onto.apply(Point{0, 0}), (Point{c.picture.width / 2, c.picture.height / 2}));
    }
    // A page without a size lands nowhere in particular.
    EXPECT_TRUE(pagedrawing::pageOntoPicture({0, 400}, {100, 100}).isIdentity());
}

// A thumbnail or a page file drawn while the page window shows the page draws the same picture,
// keeps the copies the window made of its drawings at its own zoom, and asks the window for no
// redraw when it rebuilds the object's glow (it may run on the export's thread).
TEST(PageDrawing, PictureOfThePageLeavesThePageWindowAlone)
{
    jorv::test::pobjfakes::Installed services;
    jorv::test::pobjfakes::TestObject object({0, 0, 80, 60});
    object.bitmapWidth = 40;
    object.bitmapHeight = 30;
    object.setProperty(P::InnerGlowSize, 3);
    const Rect page(0, 0, 100, 100);
    jorv::test::FakeView pictureView;
    pictureView.onScreen = false;
    const auto draw = [&](IPageView& view, double scale) {
        jorv::test::pobjfakes::PaintCanvas canvas(int(100 * scale), int(100 * scale), true);
        canvas.context->scaleCTM(scale, scale);
        EXPECT_TRUE(pagedrawing::drawObject(object, &view, page));
        return canvas.finish();
    };

    object.m_bValueChanged = true;
    const std::size_t before = ScaledBitmapCache::bytesInUse();
    const QImage onScreen = draw(services.view(), 1.0);
    const std::size_t kept = ScaledBitmapCache::bytesInUse();
    EXPECT_GT(kept, before);
    EXPECT_FALSE(services.view().redrawn.empty());

    EXPECT_EQ(draw(pictureView, 1.0), onScreen);
    EXPECT_FALSE(draw(pictureView, 0.5).isNull());
    EXPECT_EQ(ScaledBitmapCache::bytesInUse(), kept);

    services.view().redrawn.clear();
    object.setProperty(P::InnerGlowColor, platform::Color(0, 1, 0, 1));
    draw(pictureView, 0.5);
    EXPECT_TRUE(services.view().redrawn.empty());
    EXPECT_TRUE(pictureView.redrawn.empty());
}

// What lies outside the page drawn is cut off, whatever page is the current one.
TEST(PageDrawing, ObjectIsClippedToThePageDrawn)
{
    jorv::test::pobjfakes::Installed services;
    jorv::test::pobjfakes::TestObject object({-20, -20, 80, 80});
    object.m_bValueChanged = true;
    jorv::test::pobjfakes::PaintCanvas canvas(100, 100, true);
    canvas.context->translateCTM(50, 50);
    ASSERT_TRUE(pagedrawing::drawObject(object, &services.view(), Rect(-50, -50, 50, 50)));
    EXPECT_EQ(canvas.at(40, 40, true), QColor(200, 40, 40));
    EXPECT_EQ(canvas.at(60, 60, true).alpha(), 0);
}
