/*
 * Reduces a pattern to two digit limits: validation checks typed text against both, and formatting
 * takes its number of decimals from the second.
 */
#include "panels/QUBMac_DecFormatter.h"

#include <QLocale>

QUBMac_DecFormatter::QUBMac_DecFormatter(QObject* parent)
    : QValidator(parent)
{
}

void QUBMac_DecFormatter::setFormat(const QString& pattern)
{
    const int point = pattern.indexOf(QLatin1Char('.'));
    const QString integer = point < 0 ? pattern : pattern.left(point);
    // Only '#' and '0' count before the point, but every character after it counts as a decimal:
    // "###0.00" gives 4 and 2.
    m_integerDigits = int(integer.count(QLatin1Char('#')) + integer.count(QLatin1Char('0')));
    m_fractionDigits = point < 0 ? 0 : int(pattern.size()) - point - 1;
}

QString QUBMac_DecFormatter::format(double value) const
{
    return QString::number(value, 'f', m_fractionDigits);
}

QValidator::State QUBMac_DecFormatter::validate(QString& input, int&) const
{
    if (input.size() > m_maxChars)
        return Invalid;
    qsizetype at = 0;
    if (at < input.size() && input[at] == QLatin1Char('-')) {
        if (!m_negative)
            return Invalid;
        ++at;
    }
    int integer = 0;
    int fraction = 0;
    bool point = false;
    for (; at < input.size(); ++at) {
        const QChar c = input[at];
        if (c == QLatin1Char('.')) {
            if (point || m_fractionDigits == 0)
                return Invalid;
            point = true;
        } else if (c.isDigit() && c.unicode() < 128) {
            // The counter grows before the comparison, so with a limit of 4 the fifth integer
            // digit is refused.
            if (point ? ++fraction > m_fractionDigits : ++integer > m_integerDigits)
                return Invalid;
        } else {
            return Invalid;
        }
    }
    // Empty text, a lone "-" or a lone "." has no digit yet and stays Intermediate; ".5" is
    // already Acceptable.
    return integer > 0 || fraction > 0 ? Acceptable : Intermediate;
}
