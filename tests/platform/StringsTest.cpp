// Tests of the string table: lookup, the table syntax, and safe argument substitution.
#include "platform/Strings.h"

#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

using platform::Strings;

namespace {

// Checks the string table from raw text to finished message: UTF-8 literals go through the parser
// into a key-to-text hash, keys are looked up in tables held for the whole process, and patterns
// are filled from a list of arguments. Because lookups share that state, the test that needs other
// table files runs in a process of its own, and the one that loads an extra table brings its own
// key. The number test changes the process's locale and puts it back.
QHash<QString, QString> parse(const char* text)
{
    return Strings::parse(QString::fromUtf8(text));
}

} // namespace

TEST(Strings, LooksUpTheProgramsTable)
{
    EXPECT_EQ(Strings::tablePath(),
              qEnvironmentVariable("JORV_PROGRAMS_DIR") + "/strings/en.strings");
    EXPECT_EQ(Strings::localized("IDS_FILENOT_FOUND"), "The file could not be found.");
    EXPECT_EQ(Strings::localized("IDS_DUMMY_PHOTO1"), "H.jpg");
    EXPECT_EQ(Strings::localized("IDS_RESTRIC_800x600"),
              QString::fromUtf8("Jorv needs a screen of at least 1024 × 768 pixels."));
}

// The running program's own table, named after its executable, lies over the shared one: its keys
// replace the shared texts, the others stay. A fresh copy of this executable runs it, since the
// table is read once per process.
TEST(StringsDeathTest, TheProgramsOwnTableLiesOverTheSharedOne)
{
    // The "fast" style would only fork, and the child would inherit a table that an earlier test
    // had already read.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code is what carries the result back: 0 when all three comparisons hold, otherwise
    // 1. Both files and the variable must be in place before the first call into Strings, and
    // setting the variable here leaves the parent process untouched.
    EXPECT_EXIT(
        {
            jorv::test::TempDir programs;
            const QString executable
                = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
            const QString own = programs.filePath("strings/" + executable + ".strings");
            jorv::test::writeAll(programs.filePath("strings/en.strings"),
                                 "\"KEY_A\" = \"shared a\";\n\"KEY_B\" = \"shared b\";\n");
            jorv::test::writeAll(own, "\"KEY_B\" = \"own b\";\n");
            qputenv("JORV_PROGRAMS_DIR", programs.path().toUtf8());
            const bool read = Strings::programTablePath() == own
                && Strings::localized("KEY_A") == "shared a"
                && Strings::localized("KEY_B") == "own b";
            std::exit(read ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// The answer alone cannot tell a missing entry from one whose text equals its key.
TEST(Strings, MissingKeyAnswersTheKey)
{
    EXPECT_EQ(Strings::localized("IDS_NO_SUCH_KEY_ANYWHERE"), "IDS_NO_SUCH_KEY_ANYWHERE");
    EXPECT_EQ(Strings::localized(""), "");
}

TEST(Strings, ParsesEscapesAndComments)
{
    // In a raw string the backslashes reach the parser as typed, so \n, \" and \U00D7 here are
    // escapes of the table syntax, not of C++.
    const auto table = parse(R"(/* a comment with "FAKE" = "no"; inside */
"QUOTE" = "say \"hi\"";   // trailing comment "FAKE2" = "no";
"BACKSLASH" = "a\\b";
"NEWLINE" = "one\ntwo\tthree";
"UNICODE" = "\U00D7 and \u00e9";
/* "COMMENTED" = "out"; */
"SPACED"   =
    "over lines"   ;
"SAME";
BARE_KEY = "bare";
"EMPTY" = "";
"MULTI" = "line one
line two";
)");
    EXPECT_EQ(table.value("QUOTE"), "say \"hi\"");
    EXPECT_EQ(table.value("BACKSLASH"), "a\\b");
    EXPECT_EQ(table.value("NEWLINE"), "one\ntwo\tthree");
    EXPECT_EQ(table.value("UNICODE"), QString::fromUtf8("× and é"));
    EXPECT_EQ(table.value("SPACED"), "over lines");
    // An entry without an equals sign takes its key as its text.
    EXPECT_EQ(table.value("SAME"), "SAME");
    EXPECT_EQ(table.value("BARE_KEY"), "bare");
    // value() compares equal to an empty text for a missing key too, so only contains() shows that
    // the entry was stored.
    EXPECT_TRUE(table.contains("EMPTY"));
    EXPECT_EQ(table.value("MULTI"), "line one\nline two");
    EXPECT_FALSE(table.contains("FAKE"));
    EXPECT_FALSE(table.contains("FAKE2"));
    EXPECT_FALSE(table.contains("COMMENTED"));
}

TEST(Strings, SkipsMalformedEntriesAndKeepsTheRest)
{
    const auto table = parse(R"("BEFORE" = "1";
"NO_SEMICOLON" = "x"
"NO_EQUALS" "y";
"AFTER" = "2";
"UNTERMINATED" = "never closed;
)");
    EXPECT_EQ(table.value("BEFORE"), "1");
    // The first semicolon after NO_SEMICOLON is the one that closes the NO_EQUALS line, so reading
    // has to pick up again right behind it for AFTER to survive.
    EXPECT_EQ(table.value("AFTER"), "2");
    EXPECT_FALSE(table.contains("NO_SEMICOLON"));
    EXPECT_FALSE(table.contains("NO_EQUALS"));
    EXPECT_FALSE(table.contains("UNTERMINATED"));
    EXPECT_TRUE(parse("/* unterminated comment").isEmpty());
    // The text ends on a lone backslash, so the escape has no character to take and the entry is
    // dropped whole.
    EXPECT_TRUE(parse("\"K\" = \"bad escape at end\\").isEmpty());
}

TEST(Strings, DecodesUtf8AndUtf16Tables)
{
    const QString text = QString::fromUtf8("\"K\" = \"caf\u00e9\";");
    EXPECT_EQ(Strings::parse(Strings::decode(text.toUtf8())).value("K"),
              QString::fromUtf8("caf\u00e9"));
    QByteArray utf16("\xFF\xFE", 2);
    // size() counts 16-bit units, hence the doubling: the 13 units of this entry make 26 bytes
    // behind the byte order mark.
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    EXPECT_EQ(Strings::parse(Strings::decode(utf16)).value("K"), QString::fromUtf8("caf\u00e9"));
}

TEST(Strings, ExtraTableAddsAndReplacesKeys)
{
    jorv::test::TempDir dir;
    QFile file(dir.filePath("extra.strings"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\"TEST_EXTRA_KEY\" = \"Extra %@ of %d\";\n");
    // Closing flushes the buffered text, so loadTable finds the whole entry on disk.
    file.close();

    ASSERT_TRUE(Strings::loadTable(file.fileName()));
    EXPECT_EQ(Strings::localized("TEST_EXTRA_KEY"), "Extra %@ of %d");
    EXPECT_EQ(Strings::localizedFormat("TEST_EXTRA_KEY", {"page", 3}), "Extra page of 3");
    // Loading merges into the table in use: the shared texts still answer afterwards.
    EXPECT_EQ(Strings::localized("IDS_FILENOT_FOUND"), "The file could not be found.");
    EXPECT_FALSE(Strings::loadTable(dir.filePath("missing.strings")));
}

namespace {

struct FormatCase {
    const char* text;
    std::vector<Strings::Arg> args;
    const char* expected;
};

} // namespace

TEST(Strings, FormatSubstitutesOnlyPlaceholders)
{
    // Plain placeholders take the arguments in order, while %1 and %2$@ pick them by number,
    // counted from 1. Only one digit is read after a bare percent sign, so "%10th" is argument 1
    // followed by "0th". "%1.999f" is not taken as a precision either: argument 1 is written as
    // "1" and ".999f" follows. %n and %p stay as they are and use up no argument. A placeholder
    // with no argument left also stays, and percent signs inside an argument are not expanded
    // again.
    const std::vector<FormatCase> cases = {
        {"%@ of %@", {"a", "b"}, "a of b"},
        {"%d files", {3}, "3 files"},
        {"%ld and %lld and %lu", {-4, 5LL, 6UL}, "-4 and 5 and 6"},
        {"%@ %0.3d", {"Page", 7}, "Page 007"},
        {"%1.2f X %1.2f ( %d ) - %@", {8.5, 11.0, 300, "Inches"}, "8.50 X 11.00 ( 300 ) - Inches"},
        {"[%5d|%-5d|%+d|%x|%X|%o]", {42, 42, 42, 255, 255, 8}, "[   42|42   |+42|ff|FF|10]"},
        {"%2$@ before %1$@", {"a", "b"}, "b before a"},
        {"%1 and %2, again %1", {"x", "y"}, "x and y, again x"},
        {"%10th", {"a"}, "a0th"},
        {"100%% sure", {}, "100% sure"},
        {"50% done: %@", {"now"}, "50% done: now"},
        {"%n %p %@", {"x"}, "%n %p x"},
        {"%s%n%s", {"only"}, "only%n%s"},
        {"%@ %@", {"one"}, "one %@"},
        {"%d", {"text"}, "text"},
        {"%@ / %s", {42, 1.5}, "42 / 1.5"},
        {"%c%c", {74, 0x1F600}, "J\xF0\x9F\x98\x80"},
        {"%.2s|%6s", {"abcdef", "ab"}, "ab|    ab"},
        {"%99999d", {1}, "%99999d"},
        {"%1.999f", {1.0}, "1.999f"},
        {"%s", {"%d %n %s"}, "%d %n %s"},
        {"trailing %", {"x"}, "trailing %"},
        {"%0", {"x"}, "%0"},
        {"%5$@", {"x"}, "%5$@"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(Strings::format(QString::fromUtf8(c.text), c.args), QString::fromUtf8(c.expected))
            << c.text;
}

TEST(Strings, FormatWritesNumbersInTheCLocale)
{
    // A null locale only asks for the current name. It is copied because a later setlocale call
    // may overwrite the returned buffer.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // scripts/setup generates de_DE.UTF-8.
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8")
                || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        << "no locale with a decimal comma installed (scripts/setup generates de_DE.UTF-8)";
    // printf would write 2,50 under a locale with a decimal comma.
    const QString text = Strings::format("%1.2f", {2.5});
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(text, "2.50");
}
