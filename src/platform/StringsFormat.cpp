// Argument substitution into localized texts. The text is scanned here, placeholder by placeholder,
// and never reaches printf (only a format rebuilt here from one recognised number placeholder
// does), so a "%n" or "%s" a translator wrote cannot read or write memory. Part of Strings.
#include "platform/Strings.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale.h>
#include <optional>
#include <string>

namespace platform {
namespace {

// Widths and precisions above this are not taken as a placeholder (they would only pad absurdly).
constexpr int kMaxWidth = 256;

// One printf-style placeholder, as far as it was recognised.
struct Placeholder {
    // Subset of "-+0#". The blank flag is left out on purpose: "50% done" must stay text.
    QString flags;
    int width = -1;     // -1: none
    int precision = -1; // -1: none
    char16_t conversion = 0;
    qsizetype end = 0; // index just after the placeholder
};

bool isConversion(QChar c)
{
    return QStringView(u"@sdiuxXocfFeEgG").contains(c);
}

// Reads up to three decimal digits at pos; empty when there are none or the number is too large.
std::optional<int> readNumber(const QString& text, qsizetype& pos)
{
    int value = 0;
    int digits = 0;
    while (pos < text.size() && text.at(pos).isDigit() && text.at(pos).unicode() < 128) {
        value = value * 10 + (text.at(pos).unicode() - '0');
        ++pos;
        if (++digits > 3 || value > kMaxWidth)
            return std::nullopt;
    }
    return digits > 0 ? std::optional<int>(value) : std::nullopt;
}

// Parses "[flags][width][.precision][length]conversion" starting at pos (just after "%" or "n$").
std::optional<Placeholder> parsePlaceholder(const QString& text, qsizetype pos)
{
    Placeholder placeholder;
    while (pos < text.size() && QStringView(u"-+0#").contains(text.at(pos)))
        placeholder.flags.append(text.at(pos++));
    if (pos < text.size() && text.at(pos).isDigit()) {
        const std::optional<int> width = readNumber(text, pos);
        if (!width)
            return std::nullopt;
        placeholder.width = *width;
    }
    if (pos < text.size() && text.at(pos) == u'.') {
        ++pos;
        const qsizetype digitsStart = pos;
        const std::optional<int> precision = readNumber(text, pos);
        if (!precision && pos != digitsStart)
            return std::nullopt;                       // too many digits
        placeholder.precision = precision.value_or(0); // "." alone is precision 0, as in printf
    }
    while (pos < text.size() && QStringView(u"hlqLzjt").contains(text.at(pos)))
        ++pos;
    if (pos >= text.size() || !isConversion(text.at(pos)))
        return std::nullopt;
    placeholder.conversion = text.at(pos).unicode();
    placeholder.end = pos + 1;
    return placeholder;
}

// Formats one number through snprintf with a format built here from the validated placeholder only.
template <typename Number>
QString formatNumber(const Placeholder& placeholder, const char* length, char conversion,
                     Number value)
{
    std::string flags = placeholder.flags.toStdString();
    if (conversion == 'd' || conversion == 'i' || conversion == 'u')
        std::erase(flags, '#'); // "#" has no meaning for decimal conversions in printf
    std::string format = "%" + flags;
    if (placeholder.width >= 0)
        format += std::to_string(placeholder.width);
    if (placeholder.precision >= 0)
        format += "." + std::to_string(placeholder.precision);
    format += length;
    format += conversion;
    // The program runs in the user's locale (Qt sets it); numbers in texts use the C conventions.
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", locale_t(0));
    const locale_t previous = cLocale ? ::uselocale(cLocale) : locale_t(0);
    std::string buffer;
    const int size = std::snprintf(nullptr, 0, format.c_str(), value);
    if (size >= 0) {
        buffer.assign(std::size_t(size) + 1, '\0');
        std::snprintf(buffer.data(), buffer.size(), format.c_str(), value);
        buffer.resize(std::size_t(size));
    }
    if (cLocale)
        ::uselocale(previous);
    return QString::fromStdString(buffer);
}

QString padText(const Placeholder& placeholder, QString text)
{
    if (placeholder.precision >= 0 && placeholder.conversion == u's')
        text.truncate(placeholder.precision);
    if (placeholder.width > text.size()) {
        const QString padding(placeholder.width - text.size(), u' ');
        text = placeholder.flags.contains(u'-') ? text + padding : padding + text;
    }
    return text;
}

qint64 toInteger(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (value <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

QString substitute(const Placeholder& placeholder, const Strings::Arg& arg)
{
    const auto& value = arg.value();
    const char16_t c = placeholder.conversion;
    if (c == u'@' || c == u's' || std::holds_alternative<QString>(value))
        return padText(placeholder, arg.text());

    const bool isFloat = QStringView(u"fFeEgG").contains(QChar(c));
    if (isFloat) {
        const double number = std::holds_alternative<double>(value)
            ? std::get<double>(value)
            : double(std::get<qint64>(value));
        return formatNumber(placeholder, "", char(c), number);
    }
    const qint64 number = std::holds_alternative<qint64>(value)
        ? std::get<qint64>(value)
        : toInteger(std::get<double>(value));
    if (c == u'c') {
        const bool valid = number > 0 && number <= 0x10FFFF
            && !(number >= 0xD800 && number <= 0xDFFF);
        const char32_t code = valid ? char32_t(number) : 0;
        return padText(placeholder, valid ? QString::fromUcs4(&code, 1) : QString());
    }
    if (c == u'd' || c == u'i')
        return formatNumber(placeholder, "ll", char(c), static_cast<long long>(number));
    return formatNumber(placeholder, "ll", char(c), static_cast<unsigned long long>(number));
}

} // namespace

QString Strings::format(const QString& text, std::initializer_list<Arg> args)
{
    return format(text, std::vector<Arg>(args));
}

QString Strings::format(const QString& text, const std::vector<Arg>& arguments)
{
    const auto argument = [&arguments](qsizetype index) -> const Arg* {
        return index >= 0 && index < qsizetype(arguments.size()) ? &arguments[std::size_t(index)]
                                                                 : nullptr;
    };

    QString result;
    result.reserve(text.size());
    qsizetype next = 0; // the argument the next sequential placeholder takes
    qsizetype pos = 0;
    while (pos < text.size()) {
        const QChar c = text.at(pos);
        if (c != u'%' || pos + 1 >= text.size()) {
            result.append(c);
            ++pos;
            continue;
        }
        if (text.at(pos + 1) == u'%') {
            result.append(u'%');
            pos += 2;
            continue;
        }
        // Mac-style positional placeholder: %n$...
        qsizetype digitsEnd = pos + 1;
        const std::optional<int> position = readNumber(text, digitsEnd);
        if (position && digitsEnd < text.size() && text.at(digitsEnd) == u'$') {
            const std::optional<Placeholder> placeholder = parsePlaceholder(text, digitsEnd + 1);
            if (const Arg* arg = argument(*position - 1); placeholder && arg) {
                result.append(substitute(*placeholder, *arg));
                pos = placeholder->end;
                continue;
            }
        }
        // printf-style placeholder: takes the next argument in order.
        if (const std::optional<Placeholder> placeholder = parsePlaceholder(text, pos + 1)) {
            if (const Arg* arg = argument(next)) {
                result.append(substitute(*placeholder, *arg));
                ++next;
                pos = placeholder->end;
                continue;
            }
        }
        // QString::arg-style positional placeholder: %1 ... %99 (one digit when two name no
        // argument).
        if (text.at(pos + 1).isDigit() && text.at(pos + 1).unicode() < 128) {
            const int first = text.at(pos + 1).unicode() - '0';
            const bool hasSecond = pos + 2 < text.size() && text.at(pos + 2).isDigit()
                && text.at(pos + 2).unicode() < 128;
            const int two = hasSecond ? first * 10 + (text.at(pos + 2).unicode() - '0') : -1;
            if (const Arg* arg = argument(two - 1); hasSecond && arg) {
                result.append(arg->text());
                pos += 3;
                continue;
            }
            if (const Arg* arg = argument(first - 1); first > 0 && arg) {
                result.append(arg->text());
                pos += 2;
                continue;
            }
        }
        result.append(c); // not a placeholder: the "%" stays as written
        ++pos;
    }
    return result;
}

} // namespace platform
