/*
 * Hands edits to the shared range rule and tells unfinished texts from complete ones.
 */
#include "panels/widgets/QUB_Mac_TextFieldFormatter.h"

QUB_Mac_TextFieldFormatter::QUB_Mac_TextFieldFormatter(QObject* parent)
    : PartialFormatter(parent)
{
}

void QUB_Mac_TextFieldFormatter::setMinAndMaxVal(int lowest, int highest)
{
    m_rules.min = lowest;
    m_rules.max = highest;
    // Marks the bounds as set, since the numbers alone cannot tell.
    m_rules.ranged = true;
}

panels::EditVerdict QUB_Mac_TextFieldFormatter::judge(const panels::ProposedEdit& edit) const
{
    return panels::rangeFormatterRule(m_rules, edit);
}

QValidator::State QUB_Mac_TextFieldFormatter::acceptedState(const QString& text) const
{
    // Both can precede a number but hold no value yet.
    return text.isEmpty() || text == QLatin1String("-") ? Intermediate : Acceptable;
}
