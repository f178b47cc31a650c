// The language and country file: its switches and counts, the key-account marker, the order
// options, and the codes the address step takes from it; and the file the installation ships.
#include "export/order/LangCountryCodes.h"

#include "TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using LangCountryCodes::parse;

QByteArray crlf(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n")).toUtf8();
}

const QStringList kTwoLanguagesThreeCountries{
    "0",          "2",          "English EN",     "Deutsch DE", "1",   "3",
    "Germany DE", "Austria AT", "Switzerland CH", "skipped",    "2",   "MASTER,",
    "SUB",        "-2",         "https://",       " cc ",       "FM,", "xyz"};

std::optional<LangCountryCodes::Contents> fixture(const char* name)
{
    return LangCountryCodes::read(
        jorv::test::testDataPath(QStringLiteral("export/langcountry/") + QLatin1String(name)));
}

TEST(LangCountryCodes, ReadsTheInstallationsTable)
{
    const std::optional<LangCountryCodes::Contents> c = fixture(
        "two_languages_three_countries.txt");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->languages, (QStringList{"English", "Deutsch"}));
    ASSERT_EQ(c->countries.size(), 3u);
    EXPECT_EQ(c->countries[2].name, QStringLiteral("Switzerland"));
    EXPECT_EQ(c->countries[2].isoCode, QStringLiteral("CH"));
    EXPECT_TRUE(c->keyAccountMarker);
    EXPECT_EQ(c->masterKey, QStringLiteral("KEYACC-MASTER-0001"));
    EXPECT_EQ(c->subKey, QStringLiteral("KEYACC-0001"));
    EXPECT_EQ(c->urlPrefix, QStringLiteral("https://"));
    // The line end after the last option makes an empty line, which names no option.
    EXPECT_EQ(c->orderOptions, (QStringList{"NONE", "CC", "FM", "NONE"}));
}

TEST(LangCountryCodes, WithoutTheMarkerThereAreNoKeysAndNoOptions)
{
    for (const char* name : {"lf_only.txt", "counts_past_the_end.txt"}) {
        SCOPED_TRACE(name);
        const std::optional<LangCountryCodes::Contents> c = fixture(name);
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->keyAccountMarker);
        EXPECT_TRUE(c->masterKey.isEmpty());
        EXPECT_TRUE(c->subKey.isEmpty());
        EXPECT_TRUE(c->urlPrefix.isEmpty());
        EXPECT_TRUE(c->orderOptions.isEmpty());
    }
}

// Damaged tables are read within their lines: a count reaches no further than the lines there
// are (a count of two thousand million makes no more entries than the file has lines), a marker
// with nothing after it gives empty ids, and bytes that are not UTF-8 make a file without lines.
TEST(LangCountryCodes, DamagedTablesAreReadWithinTheirLines)
{
    struct Case {
        const char* file;
        std::size_t languages;
        std::size_t countries;
        bool marker;
    };
    const Case cases[] = {{"huge_language_count.txt", 11, 0, false},
                          {"huge_country_count.txt", 0, 8, false},
                          {"counts_past_the_end.txt", 3, 0, false},
                          {"marker_on_the_last_line.txt", 0, 1, true},
                          {"not_utf8.txt", 0, 0, false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        const std::optional<LangCountryCodes::Contents> c = fixture(test.file);
        ASSERT_TRUE(c);
        EXPECT_EQ(std::size_t(c->languages.size()), test.languages);
        EXPECT_EQ(c->countries.size(), test.countries);
        EXPECT_EQ(c->keyAccountMarker, test.marker);
        EXPECT_TRUE(c->masterKey.isEmpty());
        EXPECT_TRUE(c->subKey.isEmpty());
        EXPECT_TRUE(c->orderOptions.isEmpty());
        const LangCountryCodes::Codes codes = LangCountryCodes::codesFor(c->lines, "English",
                                                                         "Germany");
        EXPECT_EQ(codes.landCode.has_value(), test.countries > 0);
    }
    EXPECT_TRUE(fixture("not_utf8.txt")->lines.isEmpty());
}

// Counts written with more figures than an int holds, or below zero, are read as the toolkit
// reads them (saturated; a count below one is no list) and still stay within the lines.
TEST(LangCountryCodes, OutOfRangeCountsStayWithinTheLines)
{
    LangCountryCodes::Contents c = parse(crlf({"0", "99999999999", "English EN", "1", "1", "X x"}));
    EXPECT_EQ(c.languages.size(), 4);
    EXPECT_TRUE(c.countries.empty());
    c = parse(crlf({"0", "-5", "1", "1", "Italy IT", "x", "2", "M", "S"}));
    EXPECT_TRUE(c.languages.isEmpty());
    ASSERT_EQ(c.countries.size(), 1u);
    EXPECT_EQ(c.masterKey, QStringLiteral("M"));
    c = parse(crlf({"1", "1", "-99999999999", "x", "2", "M", "S"}));
    EXPECT_TRUE(c.countries.empty());
    EXPECT_EQ(c.masterKey, QStringLiteral("M"));
}

// The order server is reached over HTTPS only: an "http://" line changes nothing but still takes
// its place in the option list.
TEST(LangCountryCodes, PlainHttpSchemeIsIgnored)
{
    const LangCountryCodes::Contents c = parse(
        crlf({"1", "0", "x", "y", "2", "M", "S", "-2", "http://", "FC"}));
    EXPECT_TRUE(c.urlPrefix.isEmpty());
    EXPECT_EQ(c.orderOptions, (QStringList{"NONE", "FC"}));
}

TEST(LangCountryCodes, ReadsLanguagesCountriesKeysAndOptions)
{
    const LangCountryCodes::Contents c = parse(crlf(kTwoLanguagesThreeCountries));
    EXPECT_EQ(c.languages, (QStringList{"English", "Deutsch"}));
    ASSERT_EQ(c.countries.size(), 3u);
    EXPECT_EQ(c.countries[1].name, QStringLiteral("Austria"));
    EXPECT_EQ(c.countries[1].isoCode, QStringLiteral("AT"));
    EXPECT_EQ(c.masterKey, QStringLiteral("MASTER"));
    EXPECT_EQ(c.subKey, QStringLiteral("SUB"));
    EXPECT_EQ(c.urlPrefix, QStringLiteral("https://"));
    EXPECT_EQ(c.orderOptions, (QStringList{"NONE", "CC", "FM", "NONE"}));
    EXPECT_TRUE(c.lines[0].endsWith(QLatin1Char('\r')));
}

TEST(LangCountryCodes, SwitchesMoveTheCountryPart)
{
    // No language list: the country switch is line 1.
    LangCountryCodes::Contents c = parse(crlf({"1", "1", "1", "Italy IT", "x", "2", "M", "S"}));
    EXPECT_TRUE(c.languages.isEmpty());
    ASSERT_EQ(c.countries.size(), 1u);
    EXPECT_EQ(c.countries[0].isoCode, QStringLiteral("IT"));
    EXPECT_EQ(c.masterKey, QStringLiteral("M"));
    // Lines 0 and 1 both 0: the switch is line 2.
    c = parse(crlf({"0", "0", "1", "1", "Spain ES", "x", "2", "M", "S"}));
    ASSERT_EQ(c.countries.size(), 1u);
    EXPECT_EQ(c.countries[0].name, QStringLiteral("Spain"));
    // A country switch other than 1: no countries.
    c = parse(crlf({"1", "0", "1", "Italy IT", "x"}));
    EXPECT_TRUE(c.countries.empty());
}

TEST(LangCountryCodes, MarkerNeedsItsCarriageReturnAndIsNotLookedForRightAfterTheCountries)
{
    const QByteArray lfOnly = QStringList(kTwoLanguagesThreeCountries).join('\n').toUtf8();
    EXPECT_TRUE(parse(lfOnly).masterKey.isEmpty());
    QStringList direct = kTwoLanguagesThreeCountries;
    direct.removeAt(9); // the marker now stands in the line that is never examined
    EXPECT_TRUE(parse(crlf(direct)).masterKey.isEmpty());
}

TEST(LangCountryCodes, CountryWithTwoBlanksHasAnEmptyCode)
{
    const LangCountryCodes::Contents c = parse(crlf({"1", "1", "1", "Italy  IT", "x"}));
    ASSERT_EQ(c.countries.size(), 1u);
    EXPECT_TRUE(c.countries[0].isoCode.isEmpty());
}

TEST(LangCountryCodes, InvalidTextHasNoLines)
{
    const LangCountryCodes::Contents c = parse(QByteArray("0\r\n1\r\n\xff\xfe bad\r\n"));
    EXPECT_TRUE(c.lines.isEmpty());
    EXPECT_TRUE(c.orderOptions.isEmpty());
}

TEST(LangCountryCodes, CodesOfTheChosenLanguageAndCountry)
{
    const LangCountryCodes::Contents c = parse(crlf(kTwoLanguagesThreeCountries));
    const LangCountryCodes::Codes codes = LangCountryCodes::codesFor(c.lines, "Deutsch",
                                                                     "Switzerland");
    EXPECT_EQ(codes.languageCode, QStringLiteral("DE"));
    EXPECT_EQ(codes.landCode, QStringLiteral("CH"));
    const LangCountryCodes::Codes none = LangCountryCodes::codesFor(c.lines, "Latin", "Mars");
    EXPECT_FALSE(none.languageCode);
    EXPECT_FALSE(none.landCode);
}

TEST(LangCountryCodes, TheShippedFileOffersTheDiscOrder)
{
    const std::optional<LangCountryCodes::Contents> c = LangCountryCodes::read(
        jorv::test::resourcesPath(QStringLiteral("LangCountryCodes.txt")));
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->languages.isEmpty());
    EXPECT_FALSE(c->countries.empty());
    EXPECT_FALSE(c->masterKey.isEmpty());
    EXPECT_FALSE(c->subKey.isEmpty());
    EXPECT_TRUE(c->orderOptions.contains(QStringLiteral("CC")));
    EXPECT_FALSE(LangCountryCodes::read(QStringLiteral("/nonexistent/LangCountryCodes.txt")));
}

} // namespace
