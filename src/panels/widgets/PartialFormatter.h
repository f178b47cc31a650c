// The bridge from the formatters' keystroke rules to Qt's validators: a field's edit recorder
// notes the text and selection before each edit, and validate() judges the edit from them.
#pragma once

#include "panels/widgets/FormatterRules.h"

#include <QValidator>

class QLineEdit;

class PartialFormatter : public QValidator {
    Q_OBJECT
public:
    // A formatter made with a line edit as its parent records that field's edits.
    explicit PartialFormatter(QObject* parent = nullptr);

    // Sets the formatter as the field's validator and records the field's edits.
    void attachTo(QLineEdit* field);
    // Makes field note its text and selection before every edit, for whichever formatter it has.
    static void recordEdits(QLineEdit* field);

    State validate(QString& input, int& pos) const override;
    // The localized reason for the last refused edit; empty when it was accepted or refused
    // silently.
    QString lastError() const { return m_lastError; }

    // The text and selection before the edit about to happen.
    void noteOriginal(const QString& text, int location, int length) const;

protected:
    virtual panels::EditVerdict judge(const panels::ProposedEdit& edit) const = 0;
    // The state of an accepted text: complete, or still on its way to a value.
    virtual State acceptedState(const QString& text) const;

private:
    mutable QString m_original;
    mutable int m_location = 0;
    mutable int m_length = 0;
    mutable QString m_lastError;
};
