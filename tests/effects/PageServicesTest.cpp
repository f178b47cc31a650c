// The page view's dashed guide style, scaled by the zoom.
#include "fakes/EffectsFakes.h"

#include <gtest/gtest.h>

namespace {

TEST(PageServices, DashLineStyleFollowsTheZoom)
{
    struct Case {
        float zoom;
        double width;
        double on;
        double off;
    };
    // Width and dash lengths are 1, 4 and 5 divided by the zoom, so zoom 2 gives 0.5, 2 and 2.5.
    // Zoom 0 cannot be divided by and expects the unscaled style.
    for (const Case c : {Case{1.0f, 1.0, 4.0, 5.0}, Case{2.0f, 0.5, 2.0, 2.5},
                         Case{0.5f, 2.0, 8.0, 10.0}, Case{0.0f, 1.0, 4.0, 5.0}}) {
        jorv::test::FakeView view;
        view.zoom = c.zoom;
        platform::BezierPath path;
        view.drawDashLine(path);
        EXPECT_DOUBLE_EQ(path.lineWidth(), c.width) << c.zoom;
        // Stops here on a wrong count, before the entries are indexed.
        ASSERT_EQ(path.lineDash().size(), 2u);
        EXPECT_DOUBLE_EQ(path.lineDash()[0], c.on) << c.zoom;
        EXPECT_DOUBLE_EQ(path.lineDash()[1], c.off) << c.zoom;
        EXPECT_DOUBLE_EQ(path.lineDashPhase(), 0.0);
    }
}

} // namespace
