// The decimal input formatter of the editor's and the enhancement tool's number fields: digits
// and one separator "." (whatever the locale), at most a given length; refusals are silent.
#pragma once

#include "panels/widgets/PartialFormatter.h"

class QUBMac_Edtr_DecFormatter : public PartialFormatter {
    Q_OBJECT
public:
    explicit QUBMac_Edtr_DecFormatter(QObject* parent = nullptr);

    void hasNegative(bool allowed) { m_bHasNegative = allowed; }
    void setMaxCharsAllowed(int count) { m_iMaxCharsAllowed = count; }

    // The partial-string check of one edit: empty is valid; with negatives allowed a text that
    // starts with "-" is valid; longer than maxChars is refused; a deletion is valid; typed text
    // other than digits and "." is refused; a second "." after one before the last character is
    // refused.
    static panels::EditVerdict isPartialStringValid(bool hasNegative, int maxChars,
                                                    const panels::ProposedEdit& edit);

protected:
    panels::EditVerdict judge(const panels::ProposedEdit& edit) const override;

private:
    bool m_bHasNegative = false;
    int m_iMaxCharsAllowed = 0;
};
