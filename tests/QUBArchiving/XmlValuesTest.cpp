// Value elements of the XML files: number, Boolean, date, size, point, rectangle and colour texts,
// independent of the user's locale.
#include "QUBArchiving/QUBArchiver.h"
#include "QUBArchiving/QUBUnarchiver.h"
#include "QUBArchiving/XmlText.h"

#include "XmlTestSupport.h"

#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>
#include <limits>

namespace {

using namespace jorv::test::xmltest;

// Pins down the text form of single values, on which the larger elements are built. QUBArchiver
// fills an element, which is compared as text, and QUBUnarchiver or the functions of xmltext read
// values back. Reading is lenient with numbers, where absent or unusable text gives 0, but strict
// with Booleans and dates, which have to match exactly. The last test repeats a part of this under
// a locale with a decimal comma, because the C library's number functions would then print and
// parse other texts.
TEST(XmlValues, SizeIsWrittenWithSixDecimals)
{
    TiXmlElement size("Size");
    QUBArchiver().addSize(&size, {12.5, 7});
    EXPECT_EQ(compact(size), "<Size><Width>12.500000</Width><Height>7.000000</Height></Size>");
}

TEST(XmlValues, RectangleAndPointInTheirOrder)
{
    TiXmlElement rect("Position");
    QUBArchiver().addRectangle(&rect, {-3, 1.25, 100, 50});
    EXPECT_EQ(compact(rect),
              "<Position><X>-3.000000</X><Y>1.250000</Y><Width>100.000000</Width>"
              "<Height>50.000000</Height></Position>");
    TiXmlElement point("Roundness");
    QUBArchiver().addPoint(&point, {2, 3});
    EXPECT_EQ(compact(point), "<Roundness><X>2.000000</X><Y>3.000000</Y></Roundness>");
}

TEST(XmlValues, MoreThanSixDecimalsAreRounded)
{
    TiXmlElement point("P");
    QUBArchiver().addPoint(&point, {0.1234567, 0});
    EXPECT_EQ(textOf(point.FirstChildElement("X")), "0.123457");
    EXPECT_FLOAT_EQ(float(QUBUnarchiver::getPointFromElement(&point).x), 0.123457f);
}

// The missing Height reads as 0 and does not spoil the rest. Two decimals or none are as good as
// six.
TEST(XmlValues, RectangleWithoutHeightKeepsTheOtherValues)
{
    const auto xml = parseRoot("<R><X>1.5</X><Y>2</Y><Width>3.00</Width></R>");
    EXPECT_EQ(QUBUnarchiver::getRectFromElem(xml.root()), platform::Rect(1.5, 2, 3, 0));
}

TEST(XmlValues, BooleanIsTrueOnlyForExactText)
{
    TiXmlElement written("B");
    QUBArchiver().addBoolean(&written, true);
    EXPECT_EQ(textOf(&written), "true");
    TiXmlElement no("B");
    QUBArchiver().addBoolean(&no, false);
    EXPECT_EQ(textOf(&no), "false");

    // Only the exact lower-case word counts. The cases with a blank before or after it depend on
    // condensing being off, since TinyXML would otherwise trim the text to "true".
    const struct {
        const char* xml;
        bool expected;
    } cases[] = {
        {"<B>true</B>", true}, {"<B>TRUE</B>", false}, {"<B> true</B>", false},
        {"<B>1</B>", false},   {"<B/>", false},        {"<B>true </B>", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QUBUnarchiver::getBoolFromElement(parseRoot(c.xml).root()), c.expected) << c.xml;
}

// Blanks and one sign may lead, then digits count up to the first other character; no digits give
// 0. So 12.9 is cut to 12, not rounded. Values beyond the range of int stop at its limits:
// 2147483648 is one too large and gives 2147483647, while -2147483648 just fits.
TEST(XmlValues, IntegersByTheDecimalRule)
{
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"42abc", 42},
        {" -7", -7},
        {"abc", 0},
        {"+15", 15},
        {"", 0},
        {"-", 0},
        {"99999999999", std::numeric_limits<int>::max()},
        {"-99999999999", std::numeric_limits<int>::min()},
        {"2147483648", std::numeric_limits<int>::max()},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"12.9", 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(archiving::xmltext::parseInt(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(archiving::xmltext::formatInt(-42), "-42");
    // Lies above the largest int, so a detour through a signed number would print it wrongly.
    EXPECT_EQ(archiving::xmltext::formatUnsigned(4000000000u), "4000000000");
}

// Follows the integer rule with fraction and exponent added: 1e2x stops at the x and gives 100. A
// second sign, as in -+1, makes the text no number at all.
TEST(XmlValues, FloatsByTheDecimalRule)
{
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"12.500000", 12.5}, {"12.50", 12.5}, {" -3", -3.0}, {"1e2x", 100.0}, {".5", 0.5},
        {"abc", 0.0},        {"", 0.0},       {"-+1", 0.0},  {"+2.25", 2.25},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(archiving::xmltext::parseFloat(c.text), c.expected)
            << '"' << c.text << '"';
    EXPECT_EQ(archiving::xmltext::formatFloat(-3), "-3.000000");
    EXPECT_EQ(archiving::xmltext::formatFloat(96, 2), "96.00");
    // The float nearest to 72.005 lies slightly below it, at about 72.004997, and therefore rounds
    // down.
    EXPECT_EQ(archiving::xmltext::formatFloat(72.005f, 2), "72.00");
}

TEST(XmlValues, ColourInItsOrderAndWithoutAlpha)
{
    TiXmlElement color("ShadowColor");
    // The constructor takes red, green, blue, alpha, but the file starts with Alpha. Four
    // different values make a mix-up visible.
    QUBArchiver().addColor(&color, platform::Color(0.25f, 0.5f, 1.0f, 0.75f));
    EXPECT_EQ(compact(color),
              "<ShadowColor><Alpha>0.750000</Alpha><Red>0.250000</Red>"
              "<Green>0.500000</Green><Blue>1.000000</Blue></ShadowColor>");
    EXPECT_EQ(QUBUnarchiver::getColorFromElement(&color),
              platform::Color(0.25f, 0.5f, 1.0f, 0.75f));

    const auto noAlpha = parseRoot("<C><Red>0.2</Red><Green>0.4</Green><Blue>0.6</Blue></C>");
    // A missing Alpha becomes 0 and not 1, so such a colour reads as fully transparent.
    EXPECT_EQ(QUBUnarchiver::getColorFromElement(noAlpha.root()),
              platform::Color(0.2f, 0.4f, 0.6f, 0.0f));

    TiXmlElement none("C");
    QUBArchiver().addColor(&none, std::nullopt);
    EXPECT_EQ(none.FirstChild(), nullptr);
}

TEST(XmlValues, DatesAtWholeSecondsInUtc)
{
    // The 700 milliseconds are cut off, not rounded up: 58.7 seconds are written as 58. The leap
    // day makes the offsets below cross the end of a month.
    const QDateTime when = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 700), Qt::UTC);
    TiXmlElement date("ModifiedTime");
    QUBArchiver().addDate(&date, when);
    EXPECT_EQ(textOf(&date), "2024-02-29 23:59:58 +0000");
    const auto read = QUBUnarchiver::getDateFromElem(&date);
    // Has to stop the test here, as *read is used from now on.
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58), Qt::UTC));

    // Another zone's wall time names the same instant.
    const auto offset = parseRoot("<D>2024-03-01 01:29:58 +0130</D>");
    EXPECT_EQ(QUBUnarchiver::getDateFromElem(offset.root()), *read);
    const auto west = parseRoot("<D>2024-02-29 18:59:58 -0500</D>");
    EXPECT_EQ(QUBUnarchiver::getDateFromElem(west.root()), *read);

    TiXmlElement nothing("ModifiedTime");
    QUBArchiver().addDate(&nothing, std::nullopt);
    EXPECT_EQ(nothing.FirstChild(), nullptr);
}

TEST(XmlValues, DateNotInTheFormIsNone)
{
    // Each text breaks the form in one way: no zone, a day that does not exist, words, a T between
    // date and time, a character too many, hour 24, nothing. None of them may be repaired into a
    // neighbouring date.
    const char* const cases[] = {
        "<D>2024-02-29 23:59:58</D>",
        "<D>2024-02-30 10:00:00 +0000</D>",
        "<D>yesterday</D>",
        "<D>2024-02-29T23:59:58 +0000</D>",
        "<D>2024-02-29 23:59:58 +0000x</D>",
        "<D>2024-02-29 24:00:00 +0000</D>",
        "<D/>",
    };
    for (const char* xml : cases)
        EXPECT_FALSE(QUBUnarchiver::getDateFromElem(parseRoot(xml).root())) << xml;
    EXPECT_FALSE(QUBUnarchiver::getDateFromElem(nullptr));
}

TEST(XmlValues, NonAsciiTextRoundTripsAsUtf8)
{
    const QString name = QStringLiteral("/Bilder/Ferien Å 東京 ü.jpg");
    TiXmlElement root("Root");
    QUBArchiver::addStringChild(&root, "FileName", name);
    TiXmlPrinter printer;
    root.Accept(&printer);
    // The letters stand in the text as plain UTF-8 bytes and not as character references.
    EXPECT_NE(printer.Str().find(name.toUtf8().toStdString()), std::string::npos);
    const auto read = parseRoot(printer.Str());
    EXPECT_EQ(archiving::xmltext::childString(read.root(), "FileName"), name);
}

TEST(XmlValues, TextKeepsItsBlanksWithCondensingOff)
{
    const auto read = parseRoot("<R><T>  two  blanks </T>\n  <E></E></R>");
    EXPECT_EQ(archiving::xmltext::childString(read.root(), "T"), QStringLiteral("  two  blanks "));
    // An empty element gives an empty string and a missing one gives no value, so callers can tell
    // the two apart.
    EXPECT_EQ(archiving::xmltext::childString(read.root(), "E"), QString());
    EXPECT_FALSE(archiving::xmltext::childString(read.root(), "Missing"));
    // The indentation between elements is not a text of the root.
    EXPECT_EQ(read.root()->FirstChild()->ToElement()->ValueStr(), "T");
}

// Each call must return without touching the null element; getting to the end without a crash is
// most of the check.
TEST(XmlValues, WriterDoesNothingWithoutAnElement)
{
    QUBArchiver archiver;
    archiver.addBoolean(nullptr, true);
    archiver.addDate(nullptr, QDateTime::currentDateTimeUtc());
    archiver.addSize(nullptr, {1, 2});
    archiver.addPoint(nullptr, {1, 2});
    archiver.addRectangle(nullptr, {1, 2, 3, 4});
    archiver.addColor(nullptr, platform::Color::white());
    archiver.addPath(nullptr, nullptr);
    EXPECT_EQ(QUBArchiver::addIntChild(nullptr, "X", 1), nullptr);
}

// Compiles the German locale into a private folder (the system may not have it installed) and
// switches LC_NUMERIC to it for the test's lifetime.
class GermanNumbers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString target = dir.filePath(QStringLiteral("de_DE.UTF-8"));
        const std::string command = "localedef -i de_DE -f UTF-8 '" + target.toStdString()
            + "' 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << "localedef (package locales) is needed";
        // An unset LOCPATH is kept as an empty string, which TearDown takes as the sign to unset
        // it again.
        previousLocPath = std::getenv("LOCPATH") ? std::getenv("LOCPATH") : "";
        ::setenv("LOCPATH", dir.path().toLocal8Bit().constData(), 1);
        // Copied into a string at once, because the next setlocale call may overwrite the text
        // behind the returned pointer.
        previous = std::setlocale(LC_NUMERIC, nullptr);
        // Works only after LOCPATH is set, as the C library looks there for the compiled locale.
        ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
        ASSERT_STREQ(buffer, "1,5"); // the locale really uses a comma
    }
    // Locale and environment belong to the whole process, so later tests would otherwise run with
    // the decimal comma.
    void TearDown() override
    {
        std::setlocale(LC_NUMERIC, previous.c_str());
        if (previousLocPath.empty())
            ::unsetenv("LOCPATH");
        else
            ::setenv("LOCPATH", previousLocPath.c_str(), 1);
    }

    QTemporaryDir dir;
    std::string previous;
    std::string previousLocPath;
};

TEST_F(GermanNumbers, TextsAreTheSameUnderACommaLocale)
{
    TiXmlElement rect("Position");
    QUBArchiver().addRectangle(&rect, {12.5, -7, 0.1234567, 3});
    EXPECT_EQ(compact(rect),
              "<Position><X>12.500000</X><Y>-7.000000</Y><Width>0.123457</Width>"
              "<Height>3.000000</Height></Position>");
    // Parsing by the locale would stop at the point and read 12.500000 as 12.
    EXPECT_EQ(QUBUnarchiver::getRectFromElem(&rect), platform::Rect(12.5, -7, 0.123457f, 3));
    EXPECT_EQ(archiving::xmltext::formatFloat(96, 2), "96.00");
    // The comma ends the number even here, where the locale would accept it and give 2.5.
    EXPECT_DOUBLE_EQ(archiving::xmltext::parseFloat("2,5"), 2.0);
}

} // namespace
