// How the album configuration's text is read.
#include "albumsetup/ConfigText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace albumsetup {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')
        || c == QLatin1Char('\r') || c == QLatin1Char('\f') || c == QLatin1Char('\v');
}

bool isDigit(QChar c)
{
    // QChar::isDigit would also accept digits of other scripts, which would not survive the
    // narrowing to char in leadingNumber.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The number at the start of the value (after blanks) as plain ASCII: an optional sign, digits
// and, for decimals, a point with digits and an exponent. Empty when no digit comes.
std::string leadingNumber(const QString& value, bool decimal)
{
    qsizetype i = 0;
    while (i < value.size() && isBlank(value.at(i)))
        ++i;
    std::string text;
    // A minus is kept but a plus is dropped, because std::from_chars does not accept a leading
    // plus.
    if (i < value.size() && (value.at(i) == QLatin1Char('-') || value.at(i) == QLatin1Char('+'))) {
        if (value.at(i) == QLatin1Char('-'))
            text.push_back('-');
        ++i;
    }
    // Shared by the digits before and after the point, so ".5" and "5." both count as numbers
    // while "-" or "." alone does not.
    bool digits = false;
    const auto takeDigits = [&] {
        while (i < value.size() && isDigit(value.at(i))) {
            text.push_back(char(value.at(i).unicode()));
            digits = true;
            ++i;
        }
    };
    takeDigits();
    if (decimal && i < value.size() && value.at(i) == QLatin1Char('.')) {
        text.push_back('.');
        ++i;
        takeDigits();
    }
    if (!digits)
        return {};
    // The exponent is gathered separately and added only when it has a digit: "2e-3" is taken
    // whole, while "2em" gives just "2". The check on i + 1 guarantees a character to look at
    // after the letter.
    if (decimal && i + 1 < value.size()
        && (value.at(i) == QLatin1Char('e') || value.at(i) == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (value.at(j) == QLatin1Char('-') || value.at(j) == QLatin1Char('+'))
            exponent.push_back(char(value.at(j++).unicode()));
        const qsizetype firstDigit = j;
        while (j < value.size() && isDigit(value.at(j)))
            exponent.push_back(char(value.at(j++).unicode()));
        if (j > firstDigit)
            text += exponent;
    }
    return text;
}

} // namespace

bool isSevenBitText(QByteArrayView bytes)
{
    // char may be signed, in which case bytes above 127 would be negative and pass the comparison
    // without the cast. Empty input counts as seven-bit.
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) > 127)
            return false;
    return true;
}

// Accepts "\n", "\r" and "\r\n" as line ends, even mixed. Blank lines are kept, so line positions
// hold: "a\r\nb\n\nc" gives "a", "b", "" and "c".
QStringList splitConfigLines(QByteArrayView bytes)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c != '\n' && c != '\r') {
            ++i;
            continue;
        }
        lines.append(QString::fromLatin1(bytes.sliced(start, i - start)));
        ++i;
        // The pair is one line end; without this step each "\r\n" would add an empty line.
        if (c == '\r' && i < bytes.size() && bytes[i] == '\n')
            ++i;
        start = i;
    }
    // Keeps a last line that has no line end. Text that does end with one gets no extra empty
    // line, and empty input gives no lines.
    if (start < bytes.size())
        lines.append(QString::fromLatin1(bytes.sliced(start)));
    return lines;
}

// Reads the number the text starts with and ignores what follows: "12abc" gives 12, "3.9" gives 3,
// and text without a leading number gives 0. Values too large for int stop at its limits.
int configInt(const QString& value)
{
    const std::string text = leadingNumber(value, false);
    if (text.empty())
        return 0;
    long long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    (void)end;
    // On this error from_chars leaves number at 0, so only the sign in the text tells which limit
    // applies.
    if (error == std::errc::result_out_of_range)
        return text.front() == '-' ? std::numeric_limits<int>::min()
                                   : std::numeric_limits<int>::max();
    // These two catch values that fit long long but not int, such as 3000000000.
    if (number > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (number < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(number);
}

// Unlike configInt, a value out of range becomes 0 and not the nearest limit. The point is the
// decimal sign whatever the locale, as from_chars ignores it.
float configFloat(const QString& value)
{
    const std::string text = leadingNumber(value, true);
    if (text.empty())
        return 0.0f;
    double number = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    (void)end;
    if (error == std::errc::result_out_of_range)
        return 0.0f;
    // A double can hold more than a float: "1e39" parses without an error but lies above the
    // largest float, about 3.4e38, and gives 0.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        return 0.0f;
    return float(number);
}

QString lastPathComponent(const QString& path)
{
    // Either slash may come last, so the later one wins. Without any, both searches give -1 and
    // the whole text is the name; a path ending in a slash gives an empty name.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')),
                                   path.lastIndexOf(QLatin1Char('\\')));
    const QString name = path.mid(cut + 1);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return name;
}

QString pictureFileName(const QString& value, int prefixLength)
{
    // The prefix is cut by length without being compared. With length 4, "abc=x\y.jpg" gives
    // "y.jpg", and a value no longer than its prefix gives an empty name.
    return lastPathComponent(value.mid(prefixLength));
}

QString barCodeFileName(const QString& value)
{
    // Cuts after the last backslash first, then at any slash left: "a\b/c.png" becomes "b/c.png"
    // and then "c.png".
    return lastPathComponent(value.mid(value.lastIndexOf(QLatin1Char('\\')) + 1));
}

} // namespace albumsetup
