/*
 * Hands each edit to the shared integer rule together with the limits its setters stored.
 */
#include "panels/widgets/QUBMac_IntFormatter.h"

QUBMac_IntFormatter::QUBMac_IntFormatter(QObject* parent)
    : PartialFormatter(parent)
{
}

void QUBMac_IntFormatter::setMinAndMaxVal(int lowest, int highest)
{
    // The rules' ranged flag is left as it was.
    m_rules.min = lowest;
    m_rules.max = highest;
}

panels::EditVerdict QUBMac_IntFormatter::judge(const panels::ProposedEdit& edit) const
{
    return panels::integerFormatterRule(m_rules, edit);
}
