// The integer formatter of the panels' number fields: refuses a keystroke that is not a digit,
// makes the text too long or puts its value outside the range, and says why (lastError).
#pragma once

#include "panels/widgets/PartialFormatter.h"

class QUB_Mac_TextFieldFormatter : public PartialFormatter {
    Q_OBJECT
public:
    explicit QUB_Mac_TextFieldFormatter(QObject* parent = nullptr);

    // The display pattern ("##0"); integers show without grouping whatever it is.
    void setFormat(const QString& pattern) { m_format = pattern; }
    void hasNegative(bool allowed) { m_rules.hasNegative = allowed; }
    void setMaxCharsAllowed(int count) { m_rules.maxChars = count; }
    // Every text typed must lie within the range, each of its prefixes included; a formatter whose
    // range was never set checks none.
    void setMinAndMaxVal(int lowest, int highest);
    const panels::IntegerFieldRules& rules() const { return m_rules; }

protected:
    panels::EditVerdict judge(const panels::ProposedEdit& edit) const override;
    State acceptedState(const QString& text) const override;

private:
    QString m_format;
    panels::IntegerFieldRules m_rules;
};
