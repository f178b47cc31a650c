// The integer formatter of numeric fields: refuses input that is not an integer, longer than a
// count or outside a range, and says why.
#pragma once

#include <QValidator>

class QUB_Mac_TextFieldFormatter : public QValidator {
    Q_OBJECT
public:
    explicit QUB_Mac_TextFieldFormatter(QObject* parent = nullptr);

    void setFormat(const QString& pattern) { m_format = pattern; }
    void hasNegative(bool allowed) { m_negative = allowed; }
    void setMaxCharsAllowed(int count) { m_maxChars = count; }
    void setMinAndMaxVal(int lowest, int highest);

    State validate(QString& input, int& pos) const override;
    // Why the input is refused ("Input is not an integer.", "Input length is greater than
    // specified.", "Value is out of range."), empty when it is accepted or may still become valid.
    QString refusal(const QString& input) const;

private:
    QString m_format;
    bool m_negative = false;
    int m_maxChars = 10;
    int m_min = 0;
    int m_max = 0;
    bool m_ranged = false;
};
