// The decimal formatter of numeric fields: digits and one separator ".", a leading minus when
// allowed, at most a given number of characters. Refusals are silent.
#pragma once

#include "panels/widgets/PartialFormatter.h"

class QUBMac_DecFormatter : public PartialFormatter {
    Q_OBJECT
public:
    explicit QUBMac_DecFormatter(QObject* parent = nullptr);

    // The display pattern ("###0.00"): its fraction digits are the ones format() writes. Typing
    // is not limited by it.
    void setFormat(const QString& pattern);
    void hasNegative(bool allowed) { m_negative = allowed; }
    void setMaxCharsAllowed(int count) { m_maxChars = count; }

    // The value written in the pattern's fraction ("%1.2f" for "###0.00").
    QString format(double value) const;

protected:
    panels::EditVerdict judge(const panels::ProposedEdit& edit) const override;
    State acceptedState(const QString& text) const override;

private:
    int m_fractionDigits = 0;
    bool m_negative = false;
    int m_maxChars = 0;
};
