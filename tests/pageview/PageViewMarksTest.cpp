// Placeholder marks, caption text and bar code placement of the page paint.
#include "pageview/geometry/PageViewMarks.h"

#include <gtest/gtest.h>

using platform::Rect;

namespace {

// The whole last path component has to match: HH.jpg would pass a test of the ending alone, and a
// folder called H.jpg would pass a search through the path.
TEST(PageViewMarks, PlaceholderFileNameIgnoresFolderAndCase)
{
    EXPECT_TRUE(pageview::marks::hasPlaceholderFileName("/any/where/H.jpg"));
    EXPECT_TRUE(pageview::marks::hasPlaceholderFileName("/any/where/v.JPG"));
    EXPECT_TRUE(pageview::marks::hasPlaceholderFileName("H.jpg"));
    EXPECT_FALSE(pageview::marks::hasPlaceholderFileName("/any/where/HH.jpg"));
    EXPECT_FALSE(pageview::marks::hasPlaceholderFileName("/any/H.jpg/photo.jpg"));
    EXPECT_FALSE(pageview::marks::hasPlaceholderFileName(""));
}

// The folder may come with or without a closing slash, and the root "/" must not end up as
// "//H.jpg". Case is ignored in the folder as well. A path in the right folder still fails if the
// name is no placeholder's.
TEST(PageViewMarks, PlaceholderPathIsTheApplicationFolderJoinedWithTheName)
{
    EXPECT_TRUE(pageview::marks::isPlaceholderPath("/opt/jorv/H.jpg", "/opt/jorv"));
    EXPECT_TRUE(pageview::marks::isPlaceholderPath("/OPT/Jorv/v.jpg", "/opt/jorv/"));
    EXPECT_TRUE(pageview::marks::isPlaceholderPath("/H.jpg", "/"));
    EXPECT_FALSE(pageview::marks::isPlaceholderPath("/home/me/H.jpg", "/opt/jorv"));
    EXPECT_FALSE(pageview::marks::isPlaceholderPath("/opt/jorv/photo.jpg", "/opt/jorv"));
}

// The circle is centred on the rectangle: the centre is (300, 350), and half of 72 off each gives
// 264 and 314. The font grows as the zoom falls, but not in proportion: 28 at zoom 1 becomes 46 at
// 0.5, not 56.
TEST(PageViewMarks, NumberMarkScalesWithZoom)
{
    const auto mark = pageview::marks::numberMark(Rect(100, 200, 400, 300), 0.5f);
    EXPECT_EQ(mark.circle, Rect(264, 314, 72, 72));
    EXPECT_DOUBLE_EQ(mark.fontSize, 46.0);
    const auto origin = pageview::marks::numberOrigin(mark, 20.0, 0.5f);
    EXPECT_DOUBLE_EQ(origin.x, 264 + 8 + 10);
    EXPECT_DOUBLE_EQ(origin.y, 314 + 10);
    EXPECT_DOUBLE_EQ(pageview::marks::numberMark(Rect(0, 0, 10, 10), 1.0f).fontSize, 28.0);
}

// Fifty characters is the last length kept whole. The dots are added to the fifty, not counted in
// them, so a cut name is 53 long.
TEST(PageViewMarks, ProjectNameCutAfterFiftyCharacters)
{
    const QString fifty(50, QLatin1Char('a'));
    EXPECT_EQ(pageview::marks::captionProjectName(fifty), fifty);
    EXPECT_EQ(pageview::marks::captionProjectName(fifty + "b"), fifty + "...");
    EXPECT_EQ(pageview::marks::captionProjectName(""), "");
}

// Of the cover style's fields, parted by semicolons, only the second is shown: "Hard;Leather;Gold"
// gives Leather. Chained QString::arg calls would replace a %1 or %2 that came in with a field,
// which the second case rules out.
TEST(PageViewMarks, CaptionJoinsItsFields)
{
    EXPECT_EQ(pageview::marks::captionText("Trip", "Page 2", "Flush", "Cover", "Hard;Leather;Gold"),
              "Trip : Page 2 -- Flush - Cover : Leather");
    // Percent signs and markers in the fields stay as they are.
    EXPECT_EQ(pageview::marks::captionText("%1 50%", "P", "T", "C", "a;%2"),
              "%1 50% : P -- T - C : %2");
    // Without a cover style's second field the caption names no cover, on any page.
    EXPECT_EQ(pageview::marks::captionText("A", "B", "C", "D", "Hard"), "A : B -- C");
    // Each separator goes with its field, so a missing cover or album type leaves no stray dash or
    // colon behind.
    EXPECT_EQ(pageview::marks::captionText("Trip", "Page 2", "Photo Book", "Cover", ""),
              "Trip : Page 2 -- Photo Book");
    // Nor an empty album type.
    EXPECT_EQ(pageview::marks::captionText("Trip", "Page 2", "", "Cover", ""), "Trip : Page 2");
    EXPECT_EQ(pageview::marks::coverStyleField(""), "");
}

// A code needs page index 0, the flag set, and a width or height other than zero; failing one of
// these, the result is empty instead of an empty rectangle.
TEST(PageViewMarks, BarCodeOnlyOnTheCover)
{
    const pageview::marks::BarCode code{1000.0f, 800.0f, 200.0f, 100.0f};
    const platform::Size canvas{2000, 1000};
    EXPECT_FALSE(pageview::marks::barCodeRect(code, canvas, 1, true));
    EXPECT_FALSE(pageview::marks::barCodeRect(code, canvas, 0, false));
    EXPECT_FALSE(pageview::marks::barCodeRect({1000.0f, 800.0f, 0.0f, 0.0f}, canvas, 0, true));
    const auto rect = pageview::marks::barCodeRect(code, canvas, 0, true);
    // Stops here if there is no rectangle, since the next check dereferences it. The stored y is
    // the lower edge: 800 - 520 = 280, so the rectangle starts at 280 - 100 = 180.
    ASSERT_TRUE(rect);
    // x = 1000 - 0.48 x 2000, y = 800 - 0.52 x 1000, covering y - height to y.
    EXPECT_EQ(*rect, Rect(40, 180, 200, 100));
    // A width alone is enough.
    EXPECT_TRUE(pageview::marks::barCodeRect({0.0f, 0.0f, 10.0f, 0.0f}, canvas, 0, true));
}

} // namespace
