// The integer input formatter of the editor's and the enhancement tool's number fields: digits
// only, a leading minus when allowed; the length is stored but not enforced here.
#pragma once

#include "panels/widgets/PartialFormatter.h"

class QUBMac_Edtr_IntFormatter : public PartialFormatter {
    Q_OBJECT
public:
    explicit QUBMac_Edtr_IntFormatter(QObject* parent = nullptr);

    void hasNegative(bool allowed) { m_bHasNegative = allowed; }
    void setMaxCharsAllowed(int count) { m_iMaxCharsAllowed = count; }
    int maxCharsAllowed() const { return m_iMaxCharsAllowed; }

    // The partial-string check of one edit (isPartialStringValid:...): a deletion is valid; a
    // minus typed as the first character is valid when allowed; anything typed that is not a
    // decimal digit is refused with "Input is not an integer.".
    static panels::EditVerdict isPartialStringValid(bool hasNegative,
                                                    const panels::ProposedEdit& edit);

protected:
    panels::EditVerdict judge(const panels::ProposedEdit& edit) const override;

private:
    bool m_bHasNegative = false;
    int m_iMaxCharsAllowed = 0;
};
