// The language and country file: its switches and counts, the key-account marker, the order
// options, and the codes the address step takes from it; and the file the installation ships.
#include "export/order/LangCountryCodes.h"

#include "TestEnvironment.h"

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
