// The installation's language and country file "LangCountryCodes.txt": the languages and
// countries of the disc-order address step, the key-account ids and the order options.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace LangCountryCodes {

struct Country {
    QString name;
    QString isoCode;
};

struct Contents {
    // The file's lines split at LF (m_arrLCC); a CR before the LF stays.
    QStringList lines;
    QStringList languages;
    // m_pLCCISOCountryDictArray: one entry per country line, in file order.
    std::vector<Country> countries;
    // The key-account marker ("2" CR) was found; the ids are the two lines after it (empty where
    // the file ends before them).
    bool keyAccountMarker = false;
    QString masterKey;
    QString subKey;
    // "https://" when an option line names it, else empty. The order server is reached over
    // HTTPS only: an "http://" line is logged and ignored.
    QString urlPrefix;
    // "CC", "CM", "FC", "FM" or "NONE", one per option line; empty without the marker or the
    // option-list marker "-2".
    QStringList orderOptions;
};

// Reads the text of the file (readLangCountryCodeFile). A text too short for what its switches
// and counts announce keeps what could be read: a count never reaches past the last line, so a
// count of two thousand million costs no more than the lines there are. A text that is not UTF-8
// has no lines.
Contents parse(const QByteArray& text);
// Reads the file; empty when it is missing or cannot be read.
std::optional<Contents> read(const QString& path);

// The codes that the address step takes from the lines for the chosen language and country
// titles (offlineUserAddressVerification): empty where the file names none.
struct Codes {
    std::optional<QString> languageCode;
    std::optional<QString> landCode;
};
Codes codesFor(const QStringList& lines, const QString& language, const QString& country);

} // namespace LangCountryCodes
