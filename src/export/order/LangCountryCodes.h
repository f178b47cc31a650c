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
    std::vector<Country> countries;
    QString masterKey;
    QString subKey;
    // An order server scheme named among the options ("http://", "https://"), or empty.
    QString urlPrefix;
    // "CC", "CM", "FC", "FM" or "NONE", one per option line.
    QStringList orderOptions;
};

// Reads the text of the file (readLangCountryCodeFile). A text too short for what its switches
// and counts announce keeps what could be read; missing lines count as empty.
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
