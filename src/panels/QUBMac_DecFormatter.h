// The decimal formatter of numeric fields: accepts only numbers in its pattern ("###0.00"),
// negative ones only when allowed, and at most a given number of characters.
#pragma once

#include <QValidator>

class QUBMac_DecFormatter : public QValidator {
    Q_OBJECT
public:
    explicit QUBMac_DecFormatter(QObject* parent = nullptr);

    // The pattern: '#' and '0' are integer digits, the digits after '.' the fraction.
    void setFormat(const QString& pattern);
    void hasNegative(bool allowed) { m_negative = allowed; }
    void setMaxCharsAllowed(int count) { m_maxChars = count; }

    // The value written in the pattern's fraction ("%1.2f" for "###0.00").
    QString format(double value) const;
    State validate(QString& input, int& pos) const override;

private:
    int m_integerDigits = 10;
    int m_fractionDigits = 0;
    bool m_negative = false;
    int m_maxChars = 32;
};
