// The places of the photo numbers and the manager's counter.
#include "export/CExportManager.h"
#include "export/PageMapping.h"

#include <gtest/gtest.h>

using platform::Point;

TEST(PageMapping, NumberTenStartsHalfASizeLeftOfTheCentre)
{
    const Point c{200, 100};
    const float f = 16.0f;
    // The y is negated: centre 100 gives -100 + 2 = -98. One digit starts at 200 - 2 = 198, two
    // digits at 200 - 16 / 2 = 192.
    EXPECT_EQ(exportlib::photoNumberOrigin(9, c, f), (Point{198, -98}));
    EXPECT_EQ(exportlib::photoNumberOrigin(10, c, f), (Point{192, -98}));
    EXPECT_EQ(exportlib::thumbNumberOrigin(9, c), (Point{204, -90}));
    EXPECT_EQ(exportlib::thumbNumberOrigin(10, c), (Point{202, -90}));
}

TEST(CExportManager, CounterStartsAtOneAfterSetCount)
{
    CExportManager manager;
    EXPECT_TRUE(manager.m_bExportFlag);
    EXPECT_EQ(manager.tempBMP, nullptr);
    // The first call already gives 1, and setCount() without an argument brings the counter back
    // to that state.
    EXPECT_EQ(manager.getIncrementedCount(), 1);
    EXPECT_EQ(manager.getIncrementedCount(), 2);
    manager.setCount();
    EXPECT_EQ(manager.getIncrementedCount(), 1);
}
