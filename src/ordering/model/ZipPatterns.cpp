// The postcode checks of the order forms.
#include "ordering/model/ZipPatterns.h"

#include "ordering/model/ModelLog.h"
#include "ordering/model/OrderingModel.h"

#include <QComboBox>

namespace ordering {

namespace {

// The zip pattern of the first entry whose key holds value; nothing without such an entry.
std::optional<QString> zipPatternWhere(const QVariantList& countries, const QString& key,
                                       const QString& value)
{
    // The first hit ends the search, so later duplicates are ignored. An entry without
    // "ZIP_PATTERN" gives the empty text and not nullopt: callers can tell "country known, no
    // pattern" from "country unknown".
    for (const QVariant& entry : countries) {
        const QVariantMap country = entry.toMap();
        if (textOf(country, key) == value)
            return textOf(country, QStringLiteral("ZIP_PATTERN"));
    }
    return std::nullopt;
}

} // namespace

// Looks the pattern up in the cache and compiles it on a miss. The reference points into the hash,
// so it must be used before the next call, whose insert may move the elements. Being const does
// not make this fit for two threads at once, as m_compiled changes.
const QRegularExpression& ZipPatterns::compiled(const QString& pattern) const
{
    auto it = m_compiled.constFind(pattern);
    if (it == m_compiled.cend()) {
        QRegularExpression expression(pattern,
                                      QRegularExpression::CaseInsensitiveOption
                                          | QRegularExpression::MultilineOption);
        if (!expression.isValid())
            qCWarning(lcOrderingModel)
                << "Unusable zip pattern" << pattern << ":" << expression.errorString();
        // An invalid expression is stored as well, so its warning is logged once per object and
        // not at every check.
        it = m_compiled.insert(pattern, expression);
    }
    return *it;
}

bool ZipPatterns::matches(const QString& zip, const QString& pattern) const
{
    const QRegularExpression& expression = compiled(pattern);
    if (!expression.isValid())
        return true;
    const QRegularExpressionMatch match = expression.match(zip);
    if (!match.isValid()) {
        // The matcher gave up (its match, depth or heap limit), not "no match".
        qCWarning(lcOrderingModel)
            << "Unusable zip pattern" << pattern << ": the matcher's limit was reached";
        return true;
    }
    // The search is not anchored: "[0-9]{4}" accepts "12345" because four digits occur in it,
    // while "^[0-9]{4}$" refuses it.
    return match.hasMatch();
}

bool ZipPatterns::validateZip(const QString& zip, const QString& strCountry,
                              const QVariantList& countries) const
{
    const auto pattern = zipPatternWhere(countries, QStringLiteral("COUNTRY"), strCountry);
    return !pattern || matches(zip, *pattern);
}

bool ZipPatterns::validateZipOfIsoCode(const QString& zip, const QString& isoCode,
                                       const QVariantList& countries) const
{
    const auto pattern = zipPatternWhere(countries, QStringLiteral("ISO_COUNTRY"), isoCode);
    return !pattern || matches(zip, *pattern);
}

bool ZipPatterns::validateOfflineZip(const QString& zip, const QString& strCountry,
                                     const std::vector<LangCountryCodes::Country>& lccCountries,
                                     const QVariantList& countries) const
{
    // A name missing from lccCountries gives an empty code. As long as each entry of countries
    // carries an ISO code, that finds no entry and the zip passes.
    return validateZipOfIsoCode(zip, lccIsoCode(strCountry, lccCountries), countries);
}

QString lccIsoCode(const QString& name, const std::vector<LangCountryCodes::Country>& lccCountries)
{
    for (const LangCountryCodes::Country& country : lccCountries) {
        if (country.name == name)
            return country.isoCode;
    }
    return {};
}

bool isCountryPresentInOrderingDetails(const QString& selectedCountry,
                                       const std::vector<LangCountryCodes::Country>& lccCountries,
                                       const QVariantList& countries)
{
    const QString isoCode = lccIsoCode(selectedCountry, lccCountries);
    // Without this exit an empty code would equal the "ISO_COUNTRY" of an entry that lacks the
    // key, and an unknown country would count as present.
    if (isoCode.isEmpty())
        return false;
    return zipPatternWhere(countries, QStringLiteral("ISO_COUNTRY"), isoCode).has_value();
}

void fillCountryPopupButton(const QVariantList& countries, std::initializer_list<QComboBox*> popups)
{
    for (QComboBox* popup : popups) {
        if (!popup)
            continue;
        // Clearing first keeps a refill from doubling the items. The earlier selection is lost,
        // and the first item added to the empty box becomes the current one. Item i then stands
        // for entry i of countries.
        popup->clear();
        for (const QVariant& entry : countries)
            popup->addItem(textOf(entry.toMap(), QStringLiteral("COUNTRY")));
    }
}

} // namespace ordering
