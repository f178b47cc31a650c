// The text rules of the text dialogs, the family list's order and omissions, and the fill dialog's
// priming from an object's fill.
#include "panels/text/FillPriming.h"
#include "panels/text/FontLists.h"
#include "panels/text/TypedText.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// One row of input and expected result. The name becomes part of the generated test name, so it
// must be unique and hold only letters, digits or underscores.
struct TypedCase {
    const char* name;
    QString typed;
    QString stored;
};

class NormaliseTyped : public testing::TestWithParam<TypedCase> {};

TEST_P(NormaliseTyped, StoresTheTypedTextAsTheRuleSays)
{
    EXPECT_EQ(textpanels::text::normaliseTyped(GetParam().typed), GetParam().stored);
}

// Carriage returns go wherever they stand, but blanks and line feeds at the ends go only when the
// text begins with a line feed: "\n  x \r\n" becomes "x", while "  x " and "a\nb\n" are stored
// whole. That trim takes Unicode spaces too, here U+00A0 and U+2029.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormaliseTyped,
    testing::Values(TypedCase{"LeadingLineFeedTrimsBothEnds", "\n  x \r\n", "x"},
                    TypedCase{"CarriageReturnsRemoved", "a\rb", "ab"},
                    TypedCase{"OtherLineFeedsKept", "a\nb\n", "a\nb\n"},
                    TypedCase{"BlanksKeptWithoutLeadingLineFeed", "  x ", "  x "},
                    TypedCase{"UnicodeSpaceTrimmed", QStringLiteral("\n\u00a0x\u2029"), "x"},
                    TypedCase{"OnlyLineEnds", "\n\r\n", ""}),
    [](const testing::TestParamInfo<TypedCase>& info) { return info.param.name; });

TEST(TrimmedLineEnds, RemovesLineEndsButNotBlanks)
{
    EXPECT_EQ(textpanels::text::trimmedLineEnds(QStringLiteral("\n a \r\n")), " a ");
    EXPECT_EQ(textpanels::text::trimmedLineEnds(QStringLiteral("\n\n")), "");
    // Unlike trimmedLineEnds, trimmed also takes the blanks at both ends, and it needs no leading
    // line feed to do so.
    EXPECT_EQ(textpanels::text::trimmed(QStringLiteral("  x \n")), "x");
}

TEST(FontFamilies, SortedWithoutRegardToCaseAndWithoutTheTwoHiddenFamilies)
{
    // The mixed case matters: a plain comparison by character code would put "Gamma" before
    // "beta".
    const QStringList shown = textpanels::fonts::families(
        {"zeta", "LiHei Pro", "Alpha", "beta", "LiSong Pro", "Gamma"});
    EXPECT_EQ(shown, QStringList({"Alpha", "beta", "Gamma", "zeta"}));
}

// A fill's type and gradient mode, then the values expected in the primed record. index and
// toCenter are compared only for type 1.
struct PrimeCase {
    const char* name;
    int type;
    int mode;
    int brush;
    int index;
    int toCenter;
};

class PrimeFill : public testing::TestWithParam<PrimeCase> {};

TEST_P(PrimeFill, GivesTheBrushAndDirectionOfTheFill)
{
    const PrimeCase& c = GetParam();
    textpanels::ObjectFill fill;
    fill.type = c.type;
    fill.gradientMode = c.mode;
    ClrPicker record;
    textpanels::primeFill(record, fill, platform::Color(1, 0, 0, 1));
    EXPECT_EQ(record.m_BrushType, c.brush);
    if (c.type == 1) {
        EXPECT_EQ(record.m_linearFillMode, c.index);
        EXPECT_EQ(record.m_bToCenter, c.toCenter);
        // Colours missing from the gradient: red to blue.
        EXPECT_EQ(record.m_StartColor, platform::Color(1, 0, 0, 1));
        EXPECT_EQ(record.m_EndColor, platform::Color(0, 0, 1, 1));
        // Apply untouched stores the gradient's own code.
        if (c.brush != 1) {
            EXPECT_EQ(gradientTypeCode(record), c.mode);
        }
    }
}

// 9005 and 9006 share brush 3, so only index and toCenter tell them apart. 9008 is a mode that
// priming does not map: the brush stays 1, and the way back through gradientTypeCode is skipped
// for that row.
INSTANTIATE_TEST_SUITE_P(Cases, PrimeFill,
                         testing::Values(PrimeCase{"Solid", 0, 0, 1, 0, 0},
                                         PrimeCase{"Texture", 2, 0, 2, 0, 0},
                                         PrimeCase{"Horizontal9001", 1, 9001, 4, 1, 0},
                                         PrimeCase{"Vertical9002", 1, 9002, 4, 0, 0},
                                         PrimeCase{"Forward9003", 1, 9003, 4, 2, 0},
                                         PrimeCase{"Backward9004", 1, 9004, 4, 3, 0},
                                         PrimeCase{"Centre9005", 1, 9005, 3, 4, 0},
                                         PrimeCase{"Corners9006", 1, 9006, 3, 5, 1},
                                         PrimeCase{"OtherModeKeepsTheBrush", 1, 9008, 1, 0, 0}),
                         [](const testing::TestParamInfo<PrimeCase>& info) {
                             return info.param.name;
                         });

} // namespace
