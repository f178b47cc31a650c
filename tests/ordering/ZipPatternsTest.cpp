// The postcode checks: patterns of the ordering details' countries, the disc-order form's
// countries, and patterns that cannot be used.
#include "ordering/model/ZipPatterns.h"

#include "QStringPrinter.h"

#include <QComboBox>

#include <gtest/gtest.h>

using ordering::ZipPatterns;

namespace {

QVariantMap zipCountry(const QString& iso, const QString& name, const QString& pattern)
{
    return {{"ISO_COUNTRY", iso}, {"COUNTRY", name}, {"ZIP_PATTERN", pattern}};
}

const QVariantList& zipCountries()
{
    static const QVariantList countries{
        zipCountry("DE", "Germany", "^[0-9]{5}$"),
        zipCountry("GB", "United Kingdom", "^[A-Z]{1,2}[0-9][A-Z0-9]? ?[0-9][A-Z]{2}$"),
        zipCountry("NL", "Netherlands", "[0-9]{4}"),
        zipCountry("XX", "Broken", "([0-9]"),
        zipCountry("YY", "Runaway", "(a+)+$"),
        zipCountry("DE", "Germany again", "^never$"),
    };
    return countries;
}

} // namespace

TEST(ZipPatternsTest, AZipMatchesThePatternOfItsOwnCountry)
{
    const struct {
        const char* zip;
        const char* country;
        bool valid;
    } cases[] = {
        {"12345", "Germany", true},
        {"1234", "Germany", false},
        {"123456", "Germany", false},
        // Case-insensitive: a pattern of capitals takes small letters.
        {"sw1a 1aa", "United Kingdom", true},
        {"SW1A 1AA", "United Kingdom", true},
        {"12345", "United Kingdom", false},
        // Unanchored: a zip that merely contains a match passes.
        {"NL-1234 AB", "Netherlands", true},
        {"12 34", "Netherlands", false},
        // Multi-line: "^" and "$" match at line ends inside the zip.
        {"x\n12345", "Germany", true},
        // A country without entry has no pattern to check.
        {"anything", "Atlantis", true},
    };
    ZipPatterns zip;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zip) + " in " + c.country);
        EXPECT_EQ(
            zip.validateZip(QString::fromUtf8(c.zip), QString::fromUtf8(c.country), zipCountries()),
            c.valid);
    }
    // Two countries checked in turn each use their own pattern.
    EXPECT_TRUE(zip.validateZip("12345", "Germany", zipCountries()));
    EXPECT_FALSE(zip.validateZip("12345", "United Kingdom", zipCountries()));
    EXPECT_TRUE(zip.validateZip("12345", "Germany", zipCountries()));
}

TEST(ZipPatternsTest, AnUnusablePatternIsLoggedAndLetsTheZipPass)
{
    ZipPatterns zip;
    // Does not compile.
    EXPECT_TRUE(zip.validateZip("abc", "Broken", zipCountries()));
    // Exhausts the matcher's limit (2^40 ways to fail): the matcher gives up and the zip passes,
    // which a refusal after a full search would not.
    EXPECT_TRUE(zip.validateZip(QString(40, 'a') + "b", "Runaway", zipCountries()));
    // The same pattern still matches and refuses where it can decide.
    EXPECT_TRUE(zip.validateZip("aaa", "Runaway", zipCountries()));
    EXPECT_FALSE(zip.validateZip("", "Runaway", zipCountries()));
}

TEST(ZipPatternsTest, TheDiscOrderFormGoesThroughTheIsoCodeOfTheFilesCountry)
{
    const std::vector<LangCountryCodes::Country> lcc{
        {"Deutschland", "DE"}, {"Nederland", "NL"}, {"Noname", ""}, {"Elsewhere", "ZZ"}};
    ZipPatterns zip;
    // The first ordering-details entry of the code serves ("DE" twice: Germany's pattern).
    EXPECT_TRUE(zip.validateOfflineZip("12345", "Deutschland", lcc, zipCountries()));
    EXPECT_FALSE(zip.validateOfflineZip("1234", "Deutschland", lcc, zipCountries()));
    EXPECT_TRUE(zip.validateOfflineZip("ab 1234", "Nederland", lcc, zipCountries()));
    EXPECT_TRUE(zip.validateZipOfIsoCode("12345", "DE", zipCountries()));

    EXPECT_TRUE(ordering::isCountryPresentInOrderingDetails("Deutschland", lcc, zipCountries()));
    EXPECT_FALSE(ordering::isCountryPresentInOrderingDetails("Elsewhere", lcc, zipCountries()));
    // An empty ISO code (two blanks in the file's line) and an unknown name: not present.
    EXPECT_FALSE(ordering::isCountryPresentInOrderingDetails("Noname", lcc, zipCountries()));
    EXPECT_FALSE(ordering::isCountryPresentInOrderingDetails("Atlantis", lcc, zipCountries()));
    EXPECT_FALSE(ordering::isCountryPresentInOrderingDetails("Deutschland", {}, zipCountries()));
}

TEST(ZipPatternsTest, CountryPopupsAreRefilledFromTheOrderingDetails)
{
    QComboBox registration;
    QComboBox userInfo;
    registration.addItem("Old");
    ordering::fillCountryPopupButton(zipCountries(), {&registration, &userInfo, nullptr});
    for (const QComboBox* popup : {&registration, &userInfo}) {
        QStringList items;
        for (int i = 0; i < popup->count(); ++i)
            items << popup->itemText(i);
        EXPECT_EQ(items,
                  (QStringList{"Germany", "United Kingdom", "Netherlands", "Broken", "Runaway",
                               "Germany again"}));
    }
}
