// Where the outline path lands on a y-down destination: traced outlines are flipped, the glyph
// outlines of an unskewed text keep their sense.
#include "PageObjectFakes.h"

#include "pageobjects/CPaintShape.h"
#include "pageobjects/CPaintText.h"
#include "pageobjects/OutlineTransform.h"

#include <gtest/gtest.h>

#include <memory>

namespace P = EffectProperty;
using platform::Point;
using platform::Rect;

TEST(OutlineTransform, OnlyUnskewedGlyphPathsKeepTheirSense)
{
    jorv::test::pobjfakes::Installed services;
    CPaintText text(Rect(0, 0, 10, 10));
    CPaintText skewed(Rect(0, 0, 10, 10));
    skewed.setProperty(P::SkewDeltaY, 20);
    CPaintShape shape(Rect(0, 0, 10, 10), false);
    struct Case {
        const char* name;
        const CPaintObj& object;
        // Where the path's (0, 0) lands: the top-left corner, or the bottom-left when flipped.
        Point origin;
    };
    // A picture 40 pixels high drawn twice its size at (100, 50).
    const Case cases[] = {
        {"text", text, {100, 50}},
        {"skewed text", skewed, {100, 130}},
        {"shape", shape, {100, 130}},
    };
    for (const Case& c : cases) {
        const platform::AffineTransform t = pageobjects::outlineTransform(
            c.object, 40, 2, 2, 100, 50, 0, Rect(100, 50, 60, 80));
        EXPECT_EQ(t.apply(Point{0, 0}), c.origin) << c.name;
        EXPECT_EQ(t.apply(Point{10, 0}).x, c.origin.x + 20) << c.name;
    }
    // A half turn about the rectangle's centre (130, 90) puts the text's (0, 0) at (160, 130).
    const Point turned = pageobjects::outlineTransform(text, 40, 2, 2, 100, 50, 180,
                                                       Rect(100, 50, 60, 80))
                             .apply(Point{0, 0});
    EXPECT_NEAR(turned.x, 160, 1e-9);
    EXPECT_NEAR(turned.y, 130, 1e-9);
}
