// Text replacement, localized messages with numbered placeholders, unit conversion, normalising.
#include "effects/services/StringUnitHelpers.h"

#include "TestEnvironment.h"

#include "platform/Strings.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

// Drives convert_Units through a table that covers pixels, inches, millimetres and centimetres,
// with rounding off and on, and then through unit codes it has to refuse.
TEST(StringUnitHelpersTest, ConvertUnits)
{
    struct Case {
        int from, to;
        float value, dpi;
        int round;
        float expected;
    };
    // The rows use 0 for pixels, 1 for inches, 2 for millimetres and 3 for centimetres. Rows
    // without a pixel side pass a dpi of 0, so the resolution must not enter those results.
    // Rounding to millimetres works on the centimetre value: 170 pixels at 254 dpi are 1.7 cm,
    // which becomes 2 cm and so 20 mm.
    const Case cases[] = {
        {0, 3, 300, 300, 0, 2.54f}, // pixel -> centimetre
        {3, 0, 2.54f, 300, 0, 300}, // centimetre -> pixel
        {0, 2, 100, 254, 1, 10},    // 1.0 cm stays, times 10
        {0, 2, 170, 254, 1, 20},    // 1.7 cm rounds up to 2
        {0, 2, 130, 254, 1, 13},    // 1.3 cm stays
        {0, 2, 130, 254, 0, 13},
        {0, 1, 150, 100, 1, 1.5f}, // an exact half is not rounded up
        {0, 1, 160, 100, 1, 2},
        {0, 1, 140, 100, 1, 1.4f},
        {1, 0, 1.5f, 96, 0, 144},
        {1, 3, 1, 0, 0, 2.54f},
        {3, 1, 2.54f, 0, 0, float(2.54 * 0.3937008)},
        {1, 2, 1, 0, 0, 25.4f},
        {1, 2, 1.3f, 0, 1, 33.02f}, // 3.302 cm stays: 33.02 mm
        {1, 2, 1.1f, 0, 1, 30},     // 2.794 cm rounds to 3
        {2, 1, 25.4f, 0, 0, float(25.4 * 0.3937008) / 10.0f},
        {2, 0, 25.4f, 254, 0, 254}, // millimetre -> pixel
        {3, 2, 1.25f, 0, 1, 12.5f}, // never rounded
        {2, 3, 12.5f, 0, 1, 1.25f},
        {2, 2, 1.7f, 0, 1, 1.7f}, // the same unit comes back unchanged
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(convert_Units(c.from, c.to, c.value, c.dpi, static_cast<signed char>(c.round)),
                    c.expected, 1e-4)
            << c.from << "->" << c.to << " of " << c.value;
    }
    // A code outside 0 to 3 on either side gives NaN. NaN compares unequal even to itself, so this
    // needs isnan and not an equality check.
    EXPECT_TRUE(std::isnan(convert_Units(5, 0, 1, 96, 0)));
    EXPECT_TRUE(std::isnan(convert_Units(0, 4, 1, 96, 0)));
    EXPECT_TRUE(std::isnan(convert_Units(-1, 1, 1, 96, 0)));
}

TEST(StringUnitHelpersTest, ReplaceFirstAndAll)
{
    QString text = QStringLiteral("one two two");
    effects::text::Replace(&text, "two", "2");
    EXPECT_EQ(text, "one 2 two");
    effects::text::Replace(&text, "three", "3");
    EXPECT_EQ(text, "one 2 two");
    // An empty search text matches nothing here; it must not insert the "x" at the start.
    effects::text::Replace(&text, "", "x");
    EXPECT_EQ(text, "one 2 two");
    // There is no result to compare: the call only has to return without touching the null
    // pointer.
    effects::text::Replace(nullptr, "a", "b");
    QString empty;
    effects::text::Replace(&empty, "a", "b");
    EXPECT_TRUE(empty.isEmpty());

    QString blanks = QStringLiteral(" a  b   c ");
    effects::text::ReplaceAllOccurences(&blanks, " ", "");
    EXPECT_EQ(blanks, "abc");
    // Each search starts again at the beginning, so a replacement that joins "a" and "b"
    // is found too.
    QString joined = QStringLiteral("aabb");
    // Removing the inner "ab" of "aabb" leaves a new "ab", which goes too. A single pass over the
    // text would stop at "ab".
    effects::text::ReplaceAllOccurences(&joined, "ab", "");
    EXPECT_EQ(joined, "");
    // A replacement that contains the text searched for still ends.
    QString growing = QStringLiteral("a-b-c");
    // The inserted "--" contains "-" again, so searching from the start each time without a limit
    // would never end. Each of the two original hyphens is replaced once.
    effects::text::ReplaceAllOccurences(&growing, "-", "--");
    EXPECT_EQ(growing, "a--b--c");
    effects::text::ReplaceAllOccurences(nullptr, " ", "");
}

TEST(StringUnitHelpersTest, MessagesFillNumberedPlaceholders)
{
    jorv::test::TempDir dir;
    const QString table = dir.filePath("test.strings");
    QFile file(table);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\"HELPER_TEST_REVERSED\" = \"%2 comes before %1\";\n"
               "\"HELPER_TEST_ONE\" = \"Page %1 of the album\";\n"
               "\"HELPER_TEST_PLAIN\" = \"%1 and %2 at 100%d\";\n");
    // Closing flushes what QFile has buffered, so the table is complete on disk before it is
    // loaded.
    file.close();
    ASSERT_TRUE(platform::Strings::loadTable(table));

    QString out;
    // The number in the placeholder picks the argument, not its place in the text: %2 stands first
    // and takes 7.
    effects::text::XOLFormatString2(out, "HELPER_TEST_REVERSED", 3, 7);
    EXPECT_EQ(out, "7 comes before 3");
    effects::text::XOLFormatString2(out, "HELPER_TEST_REVERSED", "first", "second");
    EXPECT_EQ(out, "second comes before first");
    effects::text::XOLFormatString1(out, "HELPER_TEST_ONE", -4);
    EXPECT_EQ(out, "Page -4 of the album");
    effects::text::XOLFormatString1(out, "HELPER_TEST_ONE", "Ä");
    EXPECT_EQ(out, "Page Ä of the album");
    // Arguments are inserted as they are, and other "%" stay.
    effects::text::XOLFormatString2(out, "HELPER_TEST_PLAIN", "50%2", "%1");
    EXPECT_EQ(out, "50%2 and %1 at 100%d");
    // A key without an entry comes back as the text itself, and the argument is dropped.
    effects::text::XOLFormatString1(out, "HELPER_TEST_MISSING", "x");
    EXPECT_EQ(out, "HELPER_TEST_MISSING");
}

TEST(StringUnitHelpersTest, NormalizeNegativeExtents)
{
    // The left edge moves to 10 - 4 = 6 and the width becomes 4, so the same area stays covered.
    platform::Rect r(10, 10, -4, 5);
    effects::units::Normalize(r);
    EXPECT_EQ(r, platform::Rect(6, 10, 4, 5));
    platform::Rect both(0, 0, -2, -3);
    effects::units::Normalize(both);
    EXPECT_EQ(both, platform::Rect(-2, -3, 2, 3));
    // NaN is not less than 0, so the width and x stay as they are, while the height of -1 still
    // moves y from 1 to 0.
    platform::Rect odd(1, 1, std::nan(""), -1);
    effects::units::Normalize(odd);
    EXPECT_TRUE(std::isnan(odd.width()));
    EXPECT_EQ(odd.x(), 1);
    EXPECT_EQ(odd.y(), 0);
}
