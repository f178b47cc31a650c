// Colour construction, Qt conversion and the gradient-stop evaluation used by shadings.
#include "platform/Color.h"
#include "platform/Shading.h"

#include <gtest/gtest.h>

#include <vector>

using platform::Color;
using platform::GradientStop;

TEST(Color, BytesFloatsAndQColor)
{
    // 51 / 255 gives 0.2, while 128 / 255 = 0.50196 has to round back to 128 both in the byte
    // accessors and through QColor.
    const Color c = Color::fromRGBA8(255, 128, 0, 51);
    EXPECT_FLOAT_EQ(c.red, 1.0f);
    EXPECT_FLOAT_EQ(c.alpha, 0.2f);
    EXPECT_EQ(c.green8(), 128);
    EXPECT_EQ(c.alpha8(), 51);
    const QColor q = c.toQColor();
    EXPECT_EQ(q.red(), 255);
    EXPECT_EQ(q.green(), 128);
    EXPECT_EQ(q.alpha(), 51);
    // QColor keeps integer components, so the way back is compared with a tolerance rather than
    // for equality.
    EXPECT_TRUE(Color::fromQColor(q).isClose(c));
    EXPECT_FALSE(c.isClose(c.withAlpha(0.3f)));
    EXPECT_EQ(Color::fromWhite(0.5f, 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color(2.0f, -1.0f, 0.5f, 1.0f).clamped(), Color(1.0f, 0.0f, 0.5f, 1.0f));
}

TEST(Color, BlendedMixesAllComponents)
{
    const Color red(1, 0, 0, 1), blue(0, 0, 1, 0);
    // The fraction is the weight of the argument: a quarter of blue leaves 0.75 red, and alpha
    // mixes likewise, 0.75 x 1 + 0.25 x 0 = 0.75. At 0 and 1 the result must equal one end
    // exactly.
    EXPECT_TRUE(red.blended(0.25f, blue).isClose(Color(0.75f, 0, 0.25f, 0.75f), 1e-6f));
    EXPECT_EQ(red.blended(0.0f, blue), red);
    EXPECT_EQ(red.blended(1.0f, blue), blue);
}

TEST(GradientStops, EvaluationPadsAndInterpolates)
{
    const std::vector<GradientStop> stops = {{0.0, Color(1, 0, 0, 1)}, {1.0, Color(0, 0, 1, 1)}};
    EXPECT_TRUE(
        platform::evaluateGradientStops(stops, 0.25).isClose(Color(0.75f, 0, 0.25f, 1), 1e-6f));
    // Positions outside the stops take the nearest end colour; an empty list gives clear.
    EXPECT_EQ(platform::evaluateGradientStops(stops, -1.0), stops[0].color);
    EXPECT_EQ(platform::evaluateGradientStops(stops, 2.0), stops[1].color);
    EXPECT_EQ(platform::evaluateGradientStops({}, 0.5), Color::clear());
}

TEST(GradientStops, EqualPositionsMakeAHardStep)
{
    const Color black = Color::black(), white = Color::white(), red(1, 0, 0, 1), blue(0, 0, 1, 1);
    const std::vector<GradientStop> stops = {{0.0, black}, {0.5, red}, {0.5, blue}, {1.0, white}};
    // At the shared position the first of the two stops wins. Just beside it the mix is 0.0002
    // away from red or blue, within the tolerance, and the interval of zero length must not lead
    // to a division by zero.
    EXPECT_EQ(platform::evaluateGradientStops(stops, 0.5), red);
    EXPECT_TRUE(platform::evaluateGradientStops(stops, 0.4999).isClose(red, 1e-3f));
    EXPECT_TRUE(platform::evaluateGradientStops(stops, 0.5001).isClose(blue, 1e-3f));
}
