/*
 * Judges typed integers in two stages: refusal() returns a message for text to reject and an empty
 * string otherwise, and validate() maps a message to Invalid and grades the rest.
 */
#include "panels/QUB_Mac_TextFieldFormatter.h"

#include <algorithm>

QUB_Mac_TextFieldFormatter::QUB_Mac_TextFieldFormatter(QObject* parent)
    : QValidator(parent)
{
}

void QUB_Mac_TextFieldFormatter::setMinAndMaxVal(int lowest, int highest)
{
    m_min = lowest;
    m_max = highest;
    m_ranged = true;
}

QString QUB_Mac_TextFieldFormatter::refusal(const QString& input) const
{
    if (input.isEmpty() || (m_negative && input == QLatin1String("-")))
        return {};
    // A number too large for long long also clears ok, so it gets the "not an integer" message
    // before its length is checked.
    bool ok = false;
    const long long value = input.toLongLong(&ok);
    // toLongLong would accept a leading plus or surrounding spaces; this scan rejects them.
    const bool digitsOnly = std::all_of(
        input.begin() + (input.startsWith(QLatin1Char('-')) ? 1 : 0), input.end(),
        [](QChar c) { return c.isDigit() && c.unicode() < 128; });
    if (!ok || !digitsOnly || (!m_negative && value < 0))
        return QStringLiteral("Input is not an integer.");
    if (input.size() > m_maxChars)
        return QStringLiteral("Input length is greater than specified.");
    // A value above the range can only grow while typing; one below it may still reach it.
    if (m_ranged && value > m_max)
        return QStringLiteral("Value is out of range.");
    return {};
}

QValidator::State QUB_Mac_TextFieldFormatter::validate(QString& input, int&) const
{
    if (!refusal(input).isEmpty())
        return Invalid;
    if (input.isEmpty() || input == QLatin1String("-"))
        return Intermediate;
    const long long value = input.toLongLong();
    // With a range of 10 to 50, "3" is Intermediate and "30" Acceptable, while "60" was refused
    // above.
    return m_ranged && value < m_min ? Intermediate : Acceptable;
}
