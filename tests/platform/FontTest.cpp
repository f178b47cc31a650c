// Font lookup by family and style through Qt's fontconfig database: installed families, metric
// aliases (Arial, Helvetica), members and their font names, glyph outlines.
#include "platform/Font.h"
#include "platform/FontManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

using platform::BezierPath;
using platform::Font;
using platform::FontManager;
using platform::FontMember;
using platform::PathElementType;

namespace {

std::size_t countElements(const BezierPath& path, PathElementType type)
{
    return static_cast<std::size_t>(std::count_if(path.elements().begin(), path.elements().end(),
                                                  [&](const auto& e) { return e.type == type; }));
}

} // namespace

TEST(FontManager, ListsInstalledFamiliesButNotAliases)
{
    const QStringList families = FontManager::availableFontFamilies();
    EXPECT_TRUE(families.contains("Liberation Sans"));
    EXPECT_TRUE(families.contains("DejaVu Sans"));
    EXPECT_FALSE(families.contains("Arial"));
    EXPECT_FALSE(families.contains("Helvetica"));
}

TEST(FontManager, ResolvesFamiliesThroughFontconfigRules)
{
    // The tests draw with the fonts of the set-up only (support/fonts.conf), so Liberation Sans
    // stands in for Helvetica even where the PostScript base fonts would.
    struct Case {
        const char* name;
        std::vector<QString> families; // empty: not resolved
    };
    const Case cases[] = {
        {"Liberation Sans", {"Liberation Sans"}},
        {"Arial", {"Liberation Sans"}},
        {"Helvetica", {"Liberation Sans"}},
        {"Times New Roman", {"Liberation Serif"}},
        {"No Such Family At All", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const std::optional<QString> family = FontManager::resolveFamily(c.name);
        if (c.families.empty()) {
            EXPECT_EQ(family, std::nullopt) << c.name;
            continue;
        }
        ASSERT_TRUE(family.has_value()) << c.name;
        // The toolkit names a family that several foundries ship with its foundry: "Nimbus Sans
        // [urw]".
        EXPECT_TRUE(std::any_of(c.families.begin(), c.families.end(),
                                [&](const QString& expected) {
                                    return *family == expected
                                        || family->startsWith(expected + " [");
                                }))
            << c.name << " resolved to " << family->toStdString();
    }
}

TEST(FontManager, MembersOfAnAliasAreThoseOfItsFamily)
{
    const std::vector<FontMember> members = FontManager::availableMembersOfFontFamily("Arial");
    ASSERT_EQ(members.size(), 4u);
    EXPECT_NE(std::find(members.begin(), members.end(), FontMember{"LiberationSans-Bold", "Bold"}),
              members.end());
    EXPECT_NE(std::find(members.begin(), members.end(),
                        FontMember{"LiberationSans-BoldItalic", "Bold Italic"}),
              members.end());
    EXPECT_TRUE(FontManager::availableMembersOfFontFamily("No Such Family At All").empty());
}

TEST(FontManager, MemberFontNamesRoundTrip)
{
    QString family;
    const auto member = FontManager::memberForFontName("LiberationSerif-Italic", &family);
    ASSERT_TRUE(member);
    EXPECT_EQ(member->styleName, "Italic");
    EXPECT_EQ(family, "Liberation Serif");
    EXPECT_FALSE(FontManager::memberForFontName("LiberationSerif-Wide", &family));
    EXPECT_FALSE(FontManager::memberForFontName("Arial", &family));
}

TEST(Font, MadeByMemberNameFamilyOrAlias)
{
    const auto bold = Font::fontWithName("LiberationSans-Bold", 50.0);
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold->familyName(), "Liberation Sans");
    EXPECT_EQ(bold->styleName(), "Bold");
    EXPECT_DOUBLE_EQ(bold->pointSize(), 50.0);
    EXPECT_EQ(bold->fontName(), "LiberationSans-Bold");

    const auto arial = Font::fontWithName("Arial", 41.5);
    ASSERT_TRUE(arial);
    EXPECT_EQ(arial->familyName(), "Liberation Sans");
    EXPECT_EQ(arial->styleName(), "Regular");
    EXPECT_DOUBLE_EQ(arial->pointSize(), 41.5);

    const auto full = Font::fontWithName("Arial Bold Italic", 12.0);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->styleName(), "Bold Italic");
    EXPECT_FALSE(Font::fontWithName("Arial Wide", 12.0));

    EXPECT_FALSE(Font::fontWithName("No Such Family At All", 50.0));
    EXPECT_FALSE(Font::fontWithName("Arial", 0.0));
}

TEST(Font, StyleNamesAreMatchedLiterally)
{
    EXPECT_TRUE(Font::fontWithFamily("Arial", "Bold", 20.0));
    EXPECT_FALSE(Font::fontWithFamily("Arial", "bold", 20.0));
    EXPECT_FALSE(Font::fontWithFamily("Arial", "BOLD", 20.0));
}

TEST(Font, MetricsScaleWithTheSize)
{
    // Liberation Sans keeps Arial's metrics: ascender 0.905, descender 0.212, line gap 0.033 em.
    const auto font = Font::fontWithName("Arial", 50.0);
    ASSERT_TRUE(font);
    EXPECT_NEAR(font->ascender(), 45.26, 0.02);
    EXPECT_NEAR(font->descender(), 10.60, 0.02);
    EXPECT_NEAR(font->defaultLineHeight(), 57.5, 0.05);
}

TEST(Font, GlyphOutlinesAreClosedAndSitOnTheBaselineYUp)
{
    const auto font = Font::fontWithName("Arial", 100.0);
    ASSERT_TRUE(font);
    const quint32 glyphO = font->rawFont().glyphIndexesForString("O").value(0);
    BezierPath path;
    font->appendGlyphOutline(path, glyphO, {10.0, 20.0});
    ASSERT_FALSE(path.isEmpty());
    // "O" has an outer and an inner contour, both closed.
    EXPECT_EQ(countElements(path, PathElementType::MoveTo), 2u);
    EXPECT_EQ(countElements(path, PathElementType::ClosePath), 2u);
    const platform::Rect box = path.tightBounds();
    // The letter stands on the baseline and rises by the cap height (0.688 em), both with a
    // little overshoot.
    EXPECT_NEAR(box.minY(), 20.0, 2.0);
    EXPECT_NEAR(box.maxY(), 20.0 + 70.0, 1.5);
    EXPECT_GT(box.minX(), 10.0);
    EXPECT_TRUE(path.containsPoint({box.midX(), box.minY() + 3.0}));
    EXPECT_FALSE(path.containsPoint(box.mid()));
}
