/*
 * Judges only what an edit typed, not the whole resulting text, through a static check fed with
 * the stored minus setting.
 */
#include "panels/widgets/QUBMac_Edtr_IntFormatter.h"

QUBMac_Edtr_IntFormatter::QUBMac_Edtr_IntFormatter(QObject* parent)
    : PartialFormatter(parent)
{
}

panels::EditVerdict QUBMac_Edtr_IntFormatter::isPartialStringValid(bool hasNegative,
                                                                   const panels::ProposedEdit& edit)
{
    if (edit.caret <= edit.originalLocation)
        return {};
    const QString typed = edit.typed();
    // Caret 1 after the edit puts the minus at the front; typed after "5" it leaves the caret at 2
    // and the digit loop refuses it.
    if (hasNegative && edit.caret == 1 && typed == QLatin1String("-"))
        return {};
    for (const QChar c : typed) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {false, QLatin1String(panels::FormatterErrors::kNotInteger)};
    }
    return {};
}

panels::EditVerdict QUBMac_Edtr_IntFormatter::judge(const panels::ProposedEdit& edit) const
{
    return isPartialStringValid(m_bHasNegative, edit);
}
