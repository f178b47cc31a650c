// Numbers read from the texts of the ordering model.
#include "ordering/model/OrderingNumbers.h"

#include <QByteArray>

#include <cfloat>
#include <charconv>
#include <climits>
#include <cstdio>

namespace ordering::numbers {

namespace {

// The text from its first non-blank character, as Latin-1 bytes (a number is ASCII only; any
// other character simply ends it).
QByteArray numberFromBlanks(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return text.mid(start).toLatin1();
}

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// For a number beyond the range of double: whether it is too large (else it is too small).
bool numberOverflows(const char* first, const char* last)
{
    const char* p = first;
    bool wholePart = false;
    for (; p < last && (isAsciiDigit(*p) || *p == '.'); ++p) {
        if (*p == '.')
            break;
        wholePart = wholePart || *p != '0';
    }
    while (p < last && (isAsciiDigit(*p) || *p == '.'))
        ++p;
    if (p < last && (*p == 'e' || *p == 'E'))
        return !(p + 1 < last && p[1] == '-');
    return wholePart;
}

} // namespace

int intValue(const QString& text)
{
    const QByteArray bytes = numberFromBlanks(text);
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    long long value = 0;
    for (; p < end && isAsciiDigit(*p); ++p) {
        value = value * 10 + (*p - '0');
        if (value > qint64(INT_MAX) + 1)
            value = qint64(INT_MAX) + 1; // saturate; keeps the loop from overflowing
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

float floatValue(const QString& text)
{
    const QByteArray bytes = numberFromBlanks(text);
    const char* first = bytes.constData();
    const char* last = first + bytes.size();
    bool negative = false;
    if (first < last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    // Only digits or a point start a number ("inf" and "nan" are words here, not numbers).
    if (first == last || !(isAsciiDigit(*first) || *first == '.'))
        return 0.0f;
    double value = 0.0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument)
        return 0.0f;
    if (result.ec == std::errc::result_out_of_range)
        value = numberOverflows(first, last) ? DBL_MAX : 0.0;
    // Beyond the range of float the amount is as large as a float can say, never infinite.
    if (value > double(FLT_MAX))
        value = double(FLT_MAX);
    return float(negative ? -value : value);
}

QString twoDecimals(float value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, double(value),
                                      std::chars_format::fixed, 2);
    if (result.ec != std::errc())
        return QStringLiteral("0.00");
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

} // namespace ordering::numbers
