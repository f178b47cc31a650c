// Font choice of the text objects and the stacking and alignment of their glyph outlines.
#include "pageobjects/TextOutline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::BezierPath;
using platform::Rect;

namespace {

// The result is dereferenced unchecked, so the Arial lookup must succeed; the tests that are about
// the lookup itself assert it first.
platform::Font arialAt(double size)
{
    return *pageobjects::textoutline::chooseTextFont("Arial", "Regular", size);
}

// Box of the path's points whose y lies in [minY, maxY) (straight-edged letters only, so that
// points and outline agree).
Rect bandBounds(const BezierPath& path, double minY, double maxY)
{
    // The box starts inside out, with the minimum at the largest double and the maximum at its
    // negative, so the first point in the band sets all four sides.
    double x0 = std::numeric_limits<double>::max(), x1 = -x0, y0 = x0, y1 = -x0;
    for (const auto& e : path.elements()) {
        for (int k = 0; k < e.pointCount(); ++k) {
            const platform::Point p = e.points[static_cast<std::size_t>(k)];
            // The band is half open: a point exactly at maxY belongs to the next band, so
            // neighbouring lines share no point.
            if (p.y < minY || p.y >= maxY)
                continue;
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
    // If no point fell into the band, the box is still inside out and an empty Rect is returned
    // instead of a huge negative one.
    return x0 > x1 ? Rect() : Rect(x0, y0, x1 - x0, y1 - y0);
}

} // namespace

TEST(TextOutline, PointSizesBecomePixelsAt300PerInch)
{
    // There are 72 points to an inch, so 12 points give 12 x 300 / 72 = 50 pixels.
    EXPECT_FLOAT_EQ(pageobjects::textoutline::pixelSizeForPoints(12.0f), 50.0f);
    EXPECT_FLOAT_EQ(pageobjects::textoutline::pixelSizeForPoints(24.0f), 100.0f);
    EXPECT_FLOAT_EQ(pageobjects::textoutline::pixelSizeForPoints(72.0f), 300.0f);
}

TEST(TextOutline, SingleLineFontFallsBackToFamilyThenArial)
{
    struct Case {
        const char* family;
        const char* style;
        const char* expectedFamily;
        const char* expectedStyle;
    };
    // The requested style is lost when the family is missing: "No Such Family" in Bold ends at the
    // Regular face. The block font below keeps the style in that case.
    const Case cases[] = {
        {"Arial", "Bold", "Liberation Sans", "Bold"},
        // Case counts: "bold" is no member's style, so the family name's font is used.
        {"Arial", "bold", "Liberation Sans", "Regular"},
        {"DejaVu Serif", "Italic", "DejaVu Serif", "Italic"},
        {"DejaVu Serif", "Fancy", "DejaVu Serif", "Book"},
        {"No Such Family", "Bold", "Liberation Sans", "Regular"},
    };
    for (const Case& c : cases) {
        const auto font = pageobjects::textoutline::chooseTextFont(c.family, c.style, 50.0);
        // Stops before the dereferences that follow, and names the family that failed.
        ASSERT_TRUE(font) << c.family;
        EXPECT_EQ(font->familyName(), c.expectedFamily) << c.family << " " << c.style;
        EXPECT_EQ(font->styleName(), c.expectedStyle) << c.family << " " << c.style;
        // The size goes through unchanged whichever fallback was taken.
        EXPECT_DOUBLE_EQ(font->pointSize(), 50.0);
    }
}

TEST(TextOutline, BlockFontReplacesAMissingFamilyByArialsMember)
{
    struct Case {
        const char* family;
        const char* style;
        const char* expectedFamily;
        const char* expectedStyle;
    };
    // Family and style fall back separately here. A missing family keeps "Bold Italic" and only an
    // unknown style drops to Regular, while an installed family with an unmatched style stays in
    // its own family with its plain face.
    const Case cases[] = {
        {"No Such Family", "Bold Italic", "Liberation Sans", "Bold Italic"},
        {"No Such Family", "Fancy", "Liberation Sans", "Regular"},
        // "Arial" is not an installed family: it takes the same path.
        {"Arial", "Bold", "Liberation Sans", "Bold"},
        {"DejaVu Sans", "Bold", "DejaVu Sans", "Bold"},
        {"DejaVu Sans", "bold", "DejaVu Sans", "Book"},
    };
    for (const Case& c : cases) {
        const auto font = pageobjects::textoutline::chooseBlockFont(c.family, c.style, 100.0);
        ASSERT_TRUE(font) << c.family;
        EXPECT_EQ(font->familyName(), c.expectedFamily) << c.family << " " << c.style;
        EXPECT_EQ(font->styleName(), c.expectedStyle) << c.family << " " << c.style;
    }
}

TEST(TextOutline, TwelvePointsLayOutWithAFiftyPixelFont)
{
    // The two steps are chained: 12 points become 50 pixels, and that number is the size the font
    // is asked for.
    const auto font = pageobjects::textoutline::chooseTextFont(
        "Arial", "Regular", pageobjects::textoutline::pixelSizeForPoints(12.0f));
    ASSERT_TRUE(font);
    // An H has neither overshoot nor descender, so its box height is the cap height, 0.688 x 50 =
    // 34.4, give or take 0.3.
    const auto outline = pageobjects::textoutline::buildTextOutline("H", *font, 0);
    // Cap height of Liberation Sans: 0.688 em.
    EXPECT_NEAR(outline.path.tightBounds().height(), 0.688 * 50.0, 0.3);
    // The height of a line is rounded up to a whole number; a default line height of 57.2, for
    // instance, would give 58.
    EXPECT_DOUBLE_EQ(outline.textRect.height(), std::ceil(font->defaultLineHeight()));
}

TEST(TextOutline, EmptyLinesKeepTheirRoom)
{
    const auto font = arialAt(50.0);
    const auto one = pageobjects::textoutline::buildTextOutline("H", font, 0);
    const auto three = pageobjects::textoutline::buildTextOutline("H\n\nH", font, 0);
    // A one-line text rectangle is exactly one line high, which makes it the unit for the checks
    // below.
    const double lh = one.textRect.height();
    const Rect first = one.path.tightBounds();
    const Rect both = three.path.tightBounds();
    EXPECT_NEAR(both.minY(), first.minY(), 1e-6);
    // The empty middle line takes a full line height, so the last H sits two line heights below
    // the first, not one.
    EXPECT_NEAR(both.maxY(), first.maxY() + 2.0 * lh, 1e-6);
    EXPECT_DOUBLE_EQ(three.textRect.height(), 3.0 * lh);
    EXPECT_DOUBLE_EQ(three.textRect.y(), 0.0);
    // The glyphs hang below the top: y grows downwards, the cap top lies near the ascender.
    EXPECT_NEAR(first.minY(), font.ascender() - 0.688 * 50.0, 0.5);
}

TEST(TextOutline, SpacesAroundEachLineAreDropped)
{
    const auto font = arialAt(40.0);
    // Both kinds of padding are tried, leading spaces and a trailing space with a tab. The
    // comparison is exact, so padding may neither shift the glyphs nor widen the rectangle.
    const auto padded = pageobjects::textoutline::buildTextOutline("  HI \t", font, 0);
    const auto plain = pageobjects::textoutline::buildTextOutline("HI", font, 0);
    EXPECT_EQ(padded.path, plain.path);
    EXPECT_EQ(padded.textRect, plain.textRect);
}

TEST(TextOutline, LinesAlignAgainstTheWidestBefore)
{
    const auto font = arialAt(50.0);
    const double lh = pageobjects::textoutline::buildTextOutline("H", font, 0).textRect.height();
    // As the cases expect it, alignment 2 centres, 3 aligns right, and both 0 and 1 align left.
    struct Case {
        const char* text;
        int alignment;
        // Expected x of line 2's box minus line 1's: at the left, centre or right edges.
        enum { Left, Centre, Right } edge;
    };
    // The wider line comes first in some cases and second in others, since a wider second line has
    // to move the one already placed.
    const Case cases[] = {
        {"HHHH\nH", 3, Case::Right}, {"HHHH\nH", 2, Case::Centre}, {"HHHH\nH", 0, Case::Left},
        {"HHHH\nH", 1, Case::Left},  {"H\nHHHH", 2, Case::Centre}, {"H\nHHHH", 3, Case::Right},
        {"H\nHHHH", 0, Case::Left},
    };
    for (const Case& c : cases) {
        const auto outline = pageobjects::textoutline::buildTextOutline(c.text, font, c.alignment);
        const Rect line1 = bandBounds(outline.path, 0.0, lh);
        const Rect line2 = bandBounds(outline.path, lh, 2.0 * lh);
        // Two empty boxes would have equal edges and pass the checks below without any glyphs.
        ASSERT_FALSE(line1.isEmpty());
        ASSERT_FALSE(line2.isEmpty());
        // Both lines are made of the same letter and so have the same blank space beside their
        // outer strokes; that is why glyph edges can be compared to within 1e-6.
        switch (c.edge) {
        case Case::Left:
            EXPECT_NEAR(line2.minX(), line1.minX(), 1e-6) << c.text << " " << c.alignment;
            break;
        case Case::Centre:
            EXPECT_NEAR(line2.midX(), line1.midX(), 1e-6) << c.text << " " << c.alignment;
            break;
        case Case::Right:
            EXPECT_NEAR(line2.maxX(), line1.maxX(), 1e-6) << c.text << " " << c.alignment;
            break;
        }
    }
    // A wider second line moves the first right by half the difference.
    const auto narrow = pageobjects::textoutline::buildTextOutline("H", font, 2);
    const auto wide = pageobjects::textoutline::buildTextOutline("HHHH", font, 2);
    const auto both = pageobjects::textoutline::buildTextOutline("H\nHHHH", font, 2);
    // If H were 30 wide and HHHH 140, the difference would be 110 and the first line would start
    // 55 further right.
    const double difference = wide.path.tightBounds().width() - narrow.path.tightBounds().width();
    EXPECT_NEAR(bandBounds(both.path, 0.0, lh).minX(),
                narrow.path.tightBounds().minX() + difference / 2.0, 1e-6);
}

TEST(TextOutline, EmptyTextGivesNothing)
{
    // A wholly empty text has no height at all, unlike an empty line between others, which keeps
    // its line height.
    const auto outline = pageobjects::textoutline::buildTextOutline("", arialAt(50.0), 0);
    EXPECT_TRUE(outline.path.isEmpty());
    EXPECT_EQ(outline.textRect, Rect());
}
