// The integer formatter without a range: digits only (a leading minus when allowed), at most a
// given number of characters.
#pragma once

#include "panels/widgets/PartialFormatter.h"

class QUBMac_IntFormatter : public PartialFormatter {
    Q_OBJECT
public:
    explicit QUBMac_IntFormatter(QObject* parent = nullptr);

    void hasNegative(bool allowed) { m_rules.hasNegative = allowed; }
    void setMaxCharsAllowed(int count) { m_rules.maxChars = count; }
    // Stored, never consulted: the formatter accepts any value of the allowed length.
    void setMinAndMaxVal(int lowest, int highest);

protected:
    panels::EditVerdict judge(const panels::ProposedEdit& edit) const override;

private:
    panels::IntegerFieldRules m_rules;
};
