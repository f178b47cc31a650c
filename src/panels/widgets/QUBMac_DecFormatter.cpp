/*
 * Judges edits by the shared decimal rule and writes values with the fraction length taken from a
 * display pattern.
 */
#include "panels/widgets/QUBMac_DecFormatter.h"

QUBMac_DecFormatter::QUBMac_DecFormatter(QObject* parent)
    : PartialFormatter(parent)
{
}

void QUBMac_DecFormatter::setFormat(const QString& pattern)
{
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    // "###0.00" has its point at 4 of 7 characters: 7 - 4 - 1 = 2 digits.
    m_fractionDigits = point < 0 ? 0 : int(pattern.size() - point - 1);
}

QString QUBMac_DecFormatter::format(double value) const
{
    return QString::number(value, 'f', m_fractionDigits);
}

panels::EditVerdict QUBMac_DecFormatter::judge(const panels::ProposedEdit& edit) const
{
    return panels::decimalFormatterRule(m_negative, m_maxChars, edit);
}

QValidator::State QUBMac_DecFormatter::acceptedState(const QString& text) const
{
    bool number = false;
    text.toDouble(&number);
    // An empty text or a lone "-" does not parse, so it stays intermediate.
    return number ? Acceptable : Intermediate;
}
