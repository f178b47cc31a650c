/*
 * Converts numbers and dates to and from text and reads typed values out of a TinyXML tree. The
 * typed child readers form a chain: the element is looked up, the text of its first node is taken
 * as a view, and a parser or comparison makes the value. A missing link passes down as null or an
 * empty optional, so callers need no checks in between. Nothing here keeps state, but the views
 * point into the document and hold only while it stays unchanged.
 */
#include "QUBArchiving/XmlText.h"

#include <tinyxml.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

namespace archiving::xmltext {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view skipBlanks(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return text.substr(i);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value of n digits at the position, or none when one of them is not a digit.
std::optional<int> digits(std::string_view text, std::size_t pos, std::size_t n)
{
    // There is no bounds check here: pos + n must not exceed the text's size, which parseDate
    // ensures by its length test.
    int value = 0;
    for (std::size_t i = pos; i < pos + n; ++i) {
        if (!isDigit(text[i]))
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

std::string formatInt(int value)
{
    // The longest 32-bit value, "-2147483648", takes 11 characters, so the conversion cannot run
    // out of room and its error code needs no test.
    std::array<char, 16> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

std::string formatUnsigned(unsigned value)
{
    std::array<char, 16> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

std::string formatFloat(double value, int decimals)
{
    // std::to_chars is locale-independent and rounds exactly as printf's "%.*f".
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    // Fails only when the buffer is too small. The largest double has 309 digits before the point,
    // so six decimals need at most 317 bytes; only a much larger decimals count gets here.
    if (result.ec != std::errc())
        return "0.000000";
    return {buffer.data(), result.ptr};
}

int parseInt(std::string_view text)
{
    text = skipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    constexpr std::int64_t kMax = std::int64_t(std::numeric_limits<int>::max());
    constexpr std::int64_t kMin = std::int64_t(std::numeric_limits<int>::min());
    std::int64_t value = 0;
    for (const char c : text) {
        if (!isDigit(c))
            break;
        // The cap is one above kMax so that "-2147483648" still reaches kMin exactly, while a
        // positive value is cut to kMax at the end. It also keeps this multiplication within 64
        // bits however many digits follow.
        value = value * 10 + (c - '0');
        if (value > kMax + 1) // further digits cannot bring it back into range
            value = kMax + 1;
    }
    if (negative)
        return int(std::max(-value, kMin));
    return int(std::min(value, kMax));
}

double parseFloat(std::string_view text)
{
    text = skipBlanks(text);
    bool negative = false;
    // from_chars accepts a minus but no plus, so the sign is taken off here and applied to the
    // result.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A second sign is not a number.
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone; strtod would give ±HUGE_VAL or a zero.
        std::size_t i = 0;
        while (i < text.size() && (isDigit(text[i]) || text[i] == '.'))
            ++i;
        const bool tiny = i < text.size() && (text[i] == 'e' || text[i] == 'E')
            && i + 1 < text.size() && text[i + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (result.ec != std::errc()) {
        return 0.0;
    }
    return negative ? -value : value;
}

std::string formatDate(const QDateTime& date)
{
    // An invalid date formats as an empty string, leaving just " +0000", which parseDate refuses
    // for its length.
    const QDateTime utc = date.toUTC();
    return utc.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString() + " +0000";
}

std::optional<QDateTime> parseDate(std::string_view text)
{
    // YYYY-MM-DD HH:MM:SS ±HHMM: exactly 25 characters.
    if (text.size() != 25 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':'
        || text[16] != ':' || text[19] != ' ' || (text[20] != '+' && text[20] != '-'))
        return std::nullopt;
    // The length test above keeps these reads in bounds; the last one ends exactly at 25.
    const auto year = digits(text, 0, 4);
    const auto month = digits(text, 5, 2);
    const auto day = digits(text, 8, 2);
    const auto hour = digits(text, 11, 2);
    const auto minute = digits(text, 14, 2);
    const auto second = digits(text, 17, 2);
    const auto offsetHours = digits(text, 21, 2);
    const auto offsetMinutes = digits(text, 23, 2);
    if (!year || !month || !day || !hour || !minute || !second || !offsetHours || !offsetMinutes)
        return std::nullopt;
    if (*offsetHours > 23 || *offsetMinutes > 59)
        return std::nullopt;
    // Qt refuses impossible dates and times here, such as 30 February or a second of 60.
    const QDate datePart(*year, *month, *day);
    const QTime timePart(*hour, *minute, *second);
    if (!datePart.isValid() || !timePart.isValid())
        return std::nullopt;
    // The sign covers hours and minutes together: "-0330" is -12600 seconds. With "+0200", 01:30
    // on 1 May becomes 23:30 on 30 April.
    const int offset = (text[20] == '-' ? -1 : 1) * (*offsetHours * 3600 + *offsetMinutes * 60);
    // The wall time minus the zone's offset is the UTC time.
    const QDateTime utc = QDateTime(datePart, timePart, Qt::UTC).addSecs(-offset);
    if (!utc.isValid())
        return std::nullopt;
    return utc;
}

std::optional<std::string_view> text(const TiXmlElement* element)
{
    if (!element)
        return std::nullopt;
    // Only the first child counts: text that follows a comment or an element is not found.
    const TiXmlNode* first = element->FirstChild();
    if (!first)
        return std::nullopt;
    const TiXmlText* node = first->ToText();
    if (!node)
        return std::nullopt;
    return std::string_view(node->ValueStr());
}

const TiXmlElement* child(const TiXmlNode* parent, const char* name)
{
    return parent ? parent->FirstChildElement(name) : nullptr;
}

const TiXmlElement* nextSibling(const TiXmlElement* element, const char* name)
{
    return element ? element->NextSiblingElement(name) : nullptr;
}

std::optional<int> childInt(const TiXmlNode* parent, const char* name)
{
    const auto value = text(child(parent, name));
    if (!value)
        return std::nullopt;
    // Text that is present but not a number gives 0, not none.
    return parseInt(*value);
}

std::optional<double> childFloat(const TiXmlNode* parent, const char* name)
{
    const auto value = text(child(parent, name));
    if (!value)
        return std::nullopt;
    return parseFloat(*value);
}

std::optional<bool> childBool(const TiXmlNode* parent, const char* name)
{
    const TiXmlElement* element = child(parent, name);
    if (!element)
        return std::nullopt;
    const auto value = text(element);
    // The match is exact, so "True" or "1" is false. A child without text is false too; only a
    // missing child gives none.
    return value && *value == "true";
}

std::optional<QString> childString(const TiXmlNode* parent, const char* name)
{
    const TiXmlElement* element = child(parent, name);
    if (!element)
        return std::nullopt;
    const auto value = text(element);
    if (!value)
        return QString();
    return QString::fromUtf8(value->data(), qsizetype(value->size()));
}

std::optional<QString> childText(const TiXmlNode* parent, const char* name)
{
    const auto value = text(child(parent, name));
    if (!value)
        return std::nullopt;
    return QString::fromUtf8(value->data(), qsizetype(value->size()));
}

} // namespace archiving::xmltext
