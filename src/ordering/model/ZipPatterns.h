// The postcode checks of the order forms: a zip against the pattern the ordering details give
// for its country, and the countries the forms offer. Patterns come from the order server: each
// is compiled once (per object, which lives as long as its dialog), and one that does not compile
// or exhausts the matcher's limits is logged as unusable and lets the zip pass (the server checks
// it again), so no pattern can stall the dialog.
#pragma once

#include "export/order/LangCountryCodes.h"

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QVariantList>

#include <initializer_list>
#include <vector>

class QComboBox;

namespace ordering {

class ZipPatterns {
public:
    // validateZip:strCountry:: the zip against the pattern of the first entry of countries
    // ("COUNTRIES_ARRAY") whose "COUNTRY" is strCountry. A country without entry has no pattern
    // and its zip passes.
    bool validateZip(const QString& zip, const QString& strCountry,
                     const QVariantList& countries) const;

    // The same for the first entry whose "ISO_COUNTRY" is isoCode.
    bool validateZipOfIsoCode(const QString& zip, const QString& isoCode,
                              const QVariantList& countries) const;

    // validateOfflineZip:strCountry:: strCountry is a country of "LangCountryCodes.txt"
    // (m_pLCCISOCountryDictArray); its ISO code chooses the entry of countries.
    bool validateOfflineZip(const QString& zip, const QString& strCountry,
                            const std::vector<LangCountryCodes::Country>& lccCountries,
                            const QVariantList& countries) const;

    // Whether zip holds a match of pattern (case-insensitive, "^" and "$" at line ends, found
    // anywhere); true when the pattern is unusable.
    bool matches(const QString& zip, const QString& pattern) const;

private:
    const QRegularExpression& compiled(const QString& pattern) const;

    mutable QHash<QString, QRegularExpression> m_compiled;
};

// The ISO code of the first country of the file named name; empty when there is none.
QString lccIsoCode(const QString& name, const std::vector<LangCountryCodes::Country>& lccCountries);

// isCountryPresentInOrderingDetails: the country selected in the disc-order form (a name of the
// file's list) has an ISO code that an entry of countries carries.
bool isCountryPresentInOrderingDetails(const QString& selectedCountry,
                                       const std::vector<LangCountryCodes::Country>& lccCountries,
                                       const QVariantList& countries);

// fillCountryPopupButton: every pop-up emptied, then given each "COUNTRY" of countries in order.
void fillCountryPopupButton(const QVariantList& countries,
                            std::initializer_list<QComboBox*> popups);

} // namespace ordering
