// Quality value and levels of the photo quality indicator.
#include "pageview/geometry/PhotoQuality.h"

#include <gtest/gtest.h>

using platform::Rect;
using platform::Size;

namespace {

// One row of the value table: bitmap width and height, frame width and height, then the quality
// value and level expected for them.
struct ValueCase {
    double bw, bh, fw, fh;
    long long q;
    int level;
};

class QualityValueTest : public testing::TestWithParam<ValueCase> {};

// The frame starts at (10, 20) rather than the origin, so a calculation that used the position as
// well as the size would miss the expected values.
TEST_P(QualityValueTest, ValueAndLevel)
{
    const ValueCase c = GetParam();
    const auto q = pageview::photoquality::qualityValue(Size{c.bw, c.bh}, Rect(10, 20, c.fw, c.fh));
    // The check is fatal because the next lines dereference the optional.
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(*q, c.q);
    EXPECT_EQ(pageview::photoquality::level(*q), c.level);
}

// The rows fit 4800 times the bitmap area over the frame area. For 1000 x 750 in 10000 x 7500 that
// is 4800 * 750000 / 75000000 = 48, which is level 4.
INSTANTIATE_TEST_SUITE_P(
    Frames, QualityValueTest,
    testing::Values(ValueCase{1000, 750, 1000, 750, 4800, 1},
                    ValueCase{1000, 750, 4000, 3000, 300, 1},
                    ValueCase{1000, 750, 10000, 7500, 48, 4},
                    ValueCase{1000, 750, 20000, 15000, 12, 5},
                    // Fractions are cut before multiplying.
                    ValueCase{1000.9, 750.9, 10000.9, 7500.9, 48, 4},
                    // Beyond 11585 pixels squared a 32-bit product would overflow.
                    ValueCase{40000, 30000, 400000, 300000, 48, 4},
                    ValueCase{40000, 30000, 1000, 750, 7680000, 1}));

// Each pair of neighbours pins one threshold: 255 and up is level 1, 128 to 254 level 2, 65 to 127
// level 3, 33 to 64 level 4, 0 to 32 level 5. A negative value gives 0.
TEST(PhotoQuality, LevelBoundaries)
{
    const std::pair<long long, int> table[] = {{255, 1}, {254, 2}, {128, 2}, {127, 3}, {65, 3},
                                               {64, 4},  {33, 4},  {32, 5},  {0, 5},   {-1, 0}};
    for (const auto& [q, level] : table)
        EXPECT_EQ(pageview::photoquality::level(q), level) << q;
}

TEST(PhotoQuality, ZeroAreaFrameHasNoValue)
{
    EXPECT_FALSE(
        pageview::photoquality::qualityValue(Size{1000, 750}, Rect(0, 0, 0, 750)).has_value());
    // A height of 0.4 is cut to 0 before the area is formed, so this frame counts as empty too.
    EXPECT_FALSE(
        pageview::photoquality::qualityValue(Size{1000, 750}, Rect(0, 0, 500, 0.4)).has_value());
    // The empty frame takes precedence: a missing bitmap alone would give the value 0.
    EXPECT_FALSE(pageview::photoquality::qualityValue(std::nullopt, Rect(0, 0, 0, 0)).has_value());
}

TEST(PhotoQuality, NegativeAreaGivesNoLevel)
{
    const auto q = pageview::photoquality::qualityValue(Size{1000, 750}, Rect(0, 0, -1000, 750));
    ASSERT_TRUE(q.has_value());
    EXPECT_LT(*q, 0);
    EXPECT_EQ(pageview::photoquality::level(*q), pageview::photoquality::kNoLevel);
}

TEST(PhotoQuality, NoWorkingBitmapIsWorstLevel)
{
    EXPECT_EQ(pageview::photoquality::qualityValue(std::nullopt, Rect(0, 0, 10, 10)), 0);
}

TEST(PhotoQuality, TinyFrameClampsInsteadOfOverflowing)
{
    // The bitmap area is 1e24, far beyond the largest long long of about 9.2e18. The result must
    // stay positive, since a negative one would read as no level.
    const auto q = pageview::photoquality::qualityValue(Size{1e12, 1e12}, Rect(0, 0, 1, 1));
    ASSERT_TRUE(q.has_value());
    EXPECT_GT(*q, 0);
    EXPECT_EQ(pageview::photoquality::level(*q), 1);
}

TEST(PhotoQuality, WarningsToolTipsAndColours)
{
    for (int level = 1; level <= 3; ++level) {
        EXPECT_FALSE(pageview::photoquality::hasWarning(level));
        EXPECT_TRUE(pageview::photoquality::toolTipKey(level).isEmpty());
    }
    EXPECT_TRUE(pageview::photoquality::hasWarning(4));
    EXPECT_TRUE(pageview::photoquality::hasWarning(5));
    EXPECT_EQ(pageview::photoquality::toolTipKey(4), "Quality_Loss_Tooltip");
    EXPECT_EQ(pageview::photoquality::toolTipKey(5), "Quality_Loss_Tooltip_Redindication");
    EXPECT_EQ(pageview::photoquality::warningColor(4), platform::Color(1.0f, 0.5f, 0.0f));
    EXPECT_EQ(pageview::photoquality::warningColor(5), platform::Color(1.0f, 0.0f, 0.0f));
}

} // namespace
