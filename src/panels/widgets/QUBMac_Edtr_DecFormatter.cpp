/*
 * Judges each edit through a static check that needs no formatter object; the virtual judge only
 * supplies the stored settings.
 */
#include "panels/widgets/QUBMac_Edtr_DecFormatter.h"

QUBMac_Edtr_DecFormatter::QUBMac_Edtr_DecFormatter(QObject* parent)
    : PartialFormatter(parent)
{
}

panels::EditVerdict QUBMac_Edtr_DecFormatter::isPartialStringValid(bool hasNegative, int maxChars,
                                                                   const panels::ProposedEdit& edit)
{
    const QString& text = edit.proposed;
    const QLatin1Char separator('.');
    if (text.isEmpty())
        return {};
    if (hasNegative && text.startsWith(QLatin1Char('-')))
        return {};
    // This comes before the deletion test, so even a shortened text must fit the limit.
    if (text.size() > maxChars)
        return {false, {}};
    // A caret that has not moved past the edit's start means nothing was typed.
    if (edit.caret <= edit.originalLocation)
        return {};
    for (const QChar c : edit.typed()) {
        if ((c < QLatin1Char('0') || c > QLatin1Char('9')) && c != separator)
            return {false, {}};
    }
    const qsizetype first = text.indexOf(separator);
    // A sole point at the end needs no search, so "1." passes; "1.2." has points at 1 and 3 and is
    // refused.
    if (first >= 0 && first < text.size() - 1 && text.indexOf(separator, first + 1) >= 0)
        return {false, {}};
    return {};
}

panels::EditVerdict QUBMac_Edtr_DecFormatter::judge(const panels::ProposedEdit& edit) const
{
    return isPartialStringValid(m_bHasNegative, m_iMaxCharsAllowed, edit);
}
