// Tool-tip regions of a view: tags, removal and the region that answers a point.
#include "pageview/geometry/ViewToolTips.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewToolTips, TheRegionAddedLastAnswersAPoint)
{
    ViewToolTips tips;
    const int whole = tips.add({0, 0, 100, 100}, "whole");
    // Lies inside the first region, so both contain (50, 95) and only the order of adding decides
    // between them.
    const int band = tips.add({0, 90, 100, 10}, "band");
    // No region here has tag 0, which is why removing tag 0 in the next test has no effect.
    EXPECT_NE(whole, 0);
    EXPECT_NE(whole, band);
    EXPECT_EQ(tips.textAt({50, 50}), "whole");
    EXPECT_EQ(tips.textAt({50, 95}), "band");
    // Edges belong to the region; outside answers nothing.
    EXPECT_EQ(tips.textAt({100, 100}), "band");
    EXPECT_EQ(tips.textAt({101, 50}), "");
    EXPECT_EQ(tips.rectOf(band), platform::Rect(0, 90, 100, 10));
}

TEST(ViewToolTips, RemovingByTagAndAll)
{
    ViewToolTips tips;
    const int a = tips.add({0, 0, 10, 10}, "a");
    const int b = tips.add({-10, -10, 10, 10}, "b");
    tips.remove(a);
    // Tags that belong to no region are ignored: the count stays at 1.
    tips.remove(0);
    tips.remove(12345);
    EXPECT_EQ(tips.count(), 1);
    EXPECT_EQ(tips.textAt({5, 5}), "");
    EXPECT_EQ(tips.textAt({-5, -5}), "b");
    tips.removeAll();
    EXPECT_EQ(tips.count(), 0);
    // A tag whose region is gone gives the default rectangle.
    EXPECT_EQ(tips.rectOf(b), platform::Rect());
}

TEST(ViewToolTips, NegativeSizesAreStandardised)
{
    ViewToolTips tips;
    // Covers the area from 0 to 10 on both axes once its negative width and height are turned
    // round.
    tips.add({10, 10, -10, -10}, "flipped");
    EXPECT_EQ(tips.textAt({5, 5}), "flipped");
}

} // namespace
