// Fuzz target: the installation's language and country file. No list holds more entries than the
// text has lines (a count in the file never makes entries of its own), the key-account ids come
// only with the marker, the options are only the known codes, the scheme is only HTTPS, the
// address step's codes are looked up within the lines, and each input is read in bounded time.
#include "Bounds.h"

#include "export/order/LangCountryCodes.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1u << 20)
        return -1;
    const jorvfuzz::TimeBudget budget;
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const LangCountryCodes::Contents c = LangCountryCodes::parse(text);
    const qsizetype lines = c.lines.size();
    jorvfuzz::requireProperty(c.languages.size() <= lines, "no more languages than lines");
    jorvfuzz::requireProperty(qsizetype(c.countries.size()) <= lines,
                              "no more countries than lines");
    jorvfuzz::requireProperty(c.orderOptions.size() <= lines, "no more options than lines");
    jorvfuzz::requireProperty(
        c.keyAccountMarker
            || (c.masterKey.isEmpty() && c.subKey.isEmpty() && c.orderOptions.isEmpty()),
        "ids and options only after the marker");
    for (const QString& option : c.orderOptions)
        jorvfuzz::requireProperty(option == QLatin1String("CC") || option == QLatin1String("CM")
                                      || option == QLatin1String("FC")
                                      || option == QLatin1String("FM")
                                      || option == QLatin1String("NONE"),
                                  "options are the known codes");
    jorvfuzz::requireProperty(c.urlPrefix.isEmpty() || c.urlPrefix == QLatin1String("https://"),
                              "the scheme is https only");
    const QString language = c.languages.value(0);
    const QString country = c.countries.empty() ? QString() : c.countries.front().name;
    const LangCountryCodes::Codes codes = LangCountryCodes::codesFor(c.lines, language, country);
    jorvfuzz::requireProperty(!codes.landCode || !c.countries.empty(),
                              "a land code only for a listed country");
    return 0;
}
