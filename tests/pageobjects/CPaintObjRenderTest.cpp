// Building an object's bitmap and burning it into the page.
#include "PageObjectFakes.h"
#include "PaintCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

using jorv::test::pobjfakes::PaintCanvas;
using jorv::test::pobjfakes::TestObject;
namespace P = EffectProperty;

TEST(CPaintObjRender, PaintRectangleGrowsByTheOutlines)
{
    jorv::test::pobjfakes::Installed services;
    TestObject outer({10, 10, 100, 100});
    // An outer outline of width 4 moves each edge out by 9, which is the width plus 5: 10 - 9 = 1
    // and 100 + 2 * 9 = 118.
    outer.setProperty(P::OuterOutlineWidth, 4);
    EXPECT_EQ(outer.getObjPaintRect(), platform::Rect(1, 1, 118, 118));
    TestObject centre({10, 10, 100, 100});
    // The centre outline straddles the frame, so only half of its width counts outside. Width 10
    // gives 7 on each side: 10 - 7 = 3 and 100 + 2 * 7 = 114.
    centre.setProperty(P::CenterOutlineWidth, 10);
    EXPECT_EQ(centre.getObjPaintRect(), platform::Rect(3, 3, 114, 114));
    TestObject plain({10, 10, 100, 100});
    EXPECT_EQ(plain.getObjPaintRect(), platform::Rect(10, 10, 100, 100));
}

TEST(CPaintObjRender, ObjectIsDrawnUprightIntoItsPosition)
{
    jorv::test::pobjfakes::Installed services;
    // The frame spans x 20 to 60 and y 10 to 70, so the 4 x 6 bitmap is enlarged ten times and its
    // halves meet at y = 40, between the two probes.
    TestObject object({20, 10, 40, 60});
    object.bitmapWidth = 4;
    object.bitmapHeight = 6;
    object.topColour = std::array<std::uint8_t, 3>{0, 0, 255};
    object.m_bValueChanged = true;
    // Draw is given no canvas, so the page has to exist before the call.
    PaintCanvas page(100, 100, true);
    ASSERT_TRUE(object.Draw(&services.view()));
    EXPECT_EQ(page.at(40, 15, true), QColor(0, 0, 255));   // top half: the picture's first rows
    EXPECT_EQ(page.at(40, 60, true), QColor(200, 40, 40)); // bottom half
    EXPECT_EQ(page.at(10, 40, true).alpha(), 0);           // outside
}

TEST(CPaintObjRender, SecondBurnWithoutChangeDoesNotRebuild)
{
    jorv::test::pobjfakes::Installed services;
    TestObject object({0, 0, 50, 50});
    object.m_bValueChanged = true;
    PaintCanvas page(60, 60, true);
    ASSERT_TRUE(object.Draw(&services.view()));
    const QUBMacCMBitmap* first = object.getBmpImage();
    // A deep copy is needed here, because the second burn goes into the same page image.
    const QImage once = page.image.copy();
    ASSERT_TRUE(object.Draw(&services.view()));
    EXPECT_EQ(object.builds, 1);
    // An unchanged pointer shows that the bitmap was reused, not replaced by an equal one.
    EXPECT_EQ(object.getBmpImage(), first);
    EXPECT_EQ(page.image, once);
    // Setting the property is enough to request the rebuild; the test does not raise
    // m_bValueChanged itself.
    object.setProperty(P::ColorBrightness, 20);
    ASSERT_TRUE(object.Draw(&services.view()));
    EXPECT_EQ(object.builds, 2);
}

TEST(CPaintObjRender, ShadowDepthZeroRemovesTheShadowAtTheNextBurn)
{
    jorv::test::pobjfakes::Installed services;
    TestObject object({20, 20, 40, 40});
    object.setProperty(P::ShadowDepth, 20);
    PaintCanvas page(100, 100, true);
    ASSERT_TRUE(object.Draw(&services.view()));
    ASSERT_NE(object.shadowData()->getShadowBitmap(), nullptr);
    // The object ends at 60 on both axes, so a covered pixel at 62 can only come from the shadow.
    EXPECT_GT(page.at(62, 62, true).alpha(), 0); // south-east of the object
    object.setProperty(P::ShadowDepth, 0);
    ASSERT_TRUE(object.Draw(&services.view()));
    // The test does not clear the page between the burns, so the removal is checked on the shadow
    // bitmap instead of on a pixel.
    EXPECT_EQ(object.shadowData()->getShadowBitmap(), nullptr);
}

TEST(CPaintObjRender, OuterGlowCanvasIsLargerByTheMargin)
{
    jorv::test::pobjfakes::Installed services;
    TestObject photo({50, 50, 40, 30});
    photo.kind = PaintObjectKind::Photo;
    photo.bitmapWidth = 40;
    photo.bitmapHeight = 30;
    photo.setProperty(P::OuterGlowSize, 5);
    PaintCanvas page(200, 200, true);
    ASSERT_TRUE(photo.Draw(&services.view()));
    const QUBMacCMBitmap* canvas = photo.getBmpCanvasImage();
    ASSERT_NE(canvas, nullptr);
    // With size 5 the margin is half the shorter side: ceil(30 * 0.5) = 15. The canvas is
    // therefore 70 x 60, and the glow rectangle starts at 50 - 15 = 35.
    const long m = long(std::ceil(std::min(30, 40) * 0.5));
    EXPECT_EQ(canvas->pixelsWide(), 40 + 2 * m);
    EXPECT_EQ(canvas->pixelsHigh(), 30 + 2 * m);
    const platform::Rect glow = photo.glowData()->getOuterGlowRect(photo.getPosition(),
                                                                   photo.getBmpImage());
    EXPECT_EQ(glow, platform::Rect(50 - m, 50 - m, 40 + 2 * m, 30 + 2 * m));
    EXPECT_TRUE(photo.getObjPaintRect().containsRect(glow));
    // The object itself is drawn in the middle of the glow canvas.
    EXPECT_EQ(page.at(70, 65, true), QColor(200, 40, 40));
}

TEST(CPaintObjRender, FailedBuildDrawsNothingAndRestoresTheState)
{
    jorv::test::pobjfakes::Installed services;
    TestObject object({0, 0, 20, 20});
    object.failBuild = true;
    object.m_bValueChanged = true;
    PaintCanvas page(30, 30, true);
    // Transform and clip are noted before the burn because a failed build must leave both as they
    // were, or later drawing on the page would be displaced or cut off.
    const platform::AffineTransform ctm = page.context->ctm();
    const platform::Rect clip = page.context->clipBoundingBox();
    EXPECT_FALSE(object.Draw(&services.view()));
    EXPECT_EQ(page.context->ctm(), ctm);
    EXPECT_EQ(page.context->clipBoundingBox(), clip);
    EXPECT_EQ(page.at(10, 10, true).alpha(), 0);
    // The object stays as it was and is tried again at the next drawing.
    object.failBuild = false;
    // The change flag is not raised again here, so this succeeds only if the failed attempt left
    // the build pending.
    EXPECT_TRUE(object.Draw(&services.view()));
    EXPECT_EQ(page.at(10, 10, true), QColor(200, 40, 40));
}

TEST(CPaintObjRender, NothingIsDrawnOutsideTheCanvas)
{
    jorv::test::pobjfakes::Installed services;
    // Only the part of the object from 0 to 20 lies on this canvas. The probe at 10 is inside it;
    // the one at 30 is within the object but beyond the canvas edge.
    services.page.canvas = {40, 40}; // (-20, -20, 40, 40)
    TestObject object({0, 0, 50, 50});
    object.m_bValueChanged = true;
    PaintCanvas page(60, 60, true);
    ASSERT_TRUE(object.Draw(&services.view()));
    EXPECT_EQ(page.at(10, 10, true), QColor(200, 40, 40));
    EXPECT_EQ(page.at(30, 30, true).alpha(), 0);
}

TEST(CPaintObjRender, OpacityAndOutlineOnTop)
{
    jorv::test::pobjfakes::Installed services;
    TestObject object({20, 20, 60, 60});
    object.setProperty(P::Opacity, 50);
    object.setProperty(P::CenterOutlineWidth, 1);
    object.kind = PaintObjectKind::Shape; // traced as its rectangle
    PaintCanvas page(100, 100, true);
    ASSERT_TRUE(object.Draw(&services.view()));
    const QColor middle = page.at(50, 50, true);
    // Half of 255 is 127.5, hence the tolerance for rounding.
    EXPECT_NEAR(middle.alpha(), 127, 2);
    // The centre outline (width 1 + 5, blue) runs along the frame.
    EXPECT_EQ(page.at(20, 50, true), QColor(0, 0, 255));
    // A photo fills its first outline beneath the picture.
    TestObject photo({20, 20, 60, 60});
    photo.kind = PaintObjectKind::Photo;
    photo.setProperty(P::Opacity, 50);
    photo.setProperty(P::CenterOutlineWidth, 1);
    PaintCanvas photoPage(100, 100, true);
    ASSERT_TRUE(photo.Draw(&services.view()));
    // The opaque outline fill lies under the half-transparent picture, so the pixel is solid. Its
    // blue is about (40 + 255) / 2 = 147, against 40 for the picture alone.
    EXPECT_EQ(photoPage.at(50, 50, true).alpha(), 255);
    EXPECT_GT(photoPage.at(50, 50, true).blue(), 100);
}

TEST(CPaintObjRender, SelectionDuringBuildFillsTheUpdaterAndThe32BitFlag)
{
    jorv::test::pobjfakes::Installed services;
    services.view().selectedCount = 1;
    TestObject object({0, 0, 10, 10});
    object.m_bValueChanged = true;
    PaintCanvas page(20, 20, true);
    ASSERT_TRUE(object.Draw(&services.view()));
    EXPECT_TRUE(object.m_bIsImage32Bit);
    services.controller->exporting = true;
    // The first burn left the flag set, so it is cleared to see whether the export build sets it
    // again.
    object.m_bIsImage32Bit = false;
    // This change forces a second build; without one, the flag would stay false whatever the
    // export setting did.
    object.setProperty(P::ColorGamma, 3);
    ASSERT_TRUE(object.Draw(&services.view()));
    EXPECT_FALSE(object.m_bIsImage32Bit);
}

TEST(CPaintObjRender, CanvasRebuiltForAGlowDoesNotFadeTwice)
{
    jorv::test::pobjfakes::Installed services;
    TestObject object({20, 20, 60, 60});
    object.kind = PaintObjectKind::Shape;
    object.setProperty(P::Opacity, 50);
    object.setProperty(P::CenterOutlineWidth, 2);
    object.setProperty(P::InnerGlowSize, 2);
    PaintCanvas page(100, 100, true);
    ASSERT_TRUE(object.Draw(&services.view()));
    // The count is taken after the first burn, so that any later build of the object bitmap shows
    // up.
    const int builds = object.builds;
    // With an outline the glow colour rebuilds only the canvas.
    object.setProperty(P::InnerGlowColor, platform::Color(0, 1, 0, 1));
    ASSERT_TRUE(object.Draw(&services.view()));
    object.setProperty(P::InnerGlowColor, platform::Color(1, 1, 0, 1));
    // Two canvas rebuilds in a row would expose a fade that accumulates in the object bitmap,
    // which is the source of each canvas.
    ASSERT_TRUE(object.Draw(&services.view()));
    EXPECT_EQ(object.builds, builds);
    EXPECT_EQ(object.getBmpImage()->bitmapData()[3], 255); // the object bitmap keeps its alpha
    const QUBMacCMBitmap* canvas = object.getBmpCanvasImage();
    // Row 50, column 50, at four bytes per pixel with alpha last. A single fade leaves about 127,
    // while a second one would leave about 64.
    const std::uint8_t* middle = canvas->bitmapData() + 50 * canvas->bytesPerRow() + 50 * 4;
    EXPECT_NEAR(middle[3], 127, 2);
}
