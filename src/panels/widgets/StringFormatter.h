// The text formatters of single fields: a keystroke stands when the whole proposed text passes the
// formatter's check; refusals are silent. Object values are the strings themselves.
#pragma once

#include "panels/widgets/PartialFormatter.h"

class StringFormatter : public PartialFormatter {
    Q_OBJECT
public:
    using PartialFormatter::PartialFormatter;

    // The check of a whole text.
    virtual bool isValid(const QString& text) const = 0;
    // The string of an object value: the text itself.
    static QString stringForObjectValue(const QString& value) { return value; }
    // The object of a text: a copy of it when object is given; else the localized
    // "IDS_CONVERSION_TO_STRING_FAIL" into error (when given) and false.
    static bool getObjectValue(QString* object, const QString& text, QString* error);

protected:
    panels::EditVerdict judge(const panels::ProposedEdit& edit) const override;
    State acceptedState(const QString&) const override { return Acceptable; }
};

// Address fields: letters, digits and the characters of address lists.
class QUB_Mac_AddressFieldFormatter : public StringFormatter {
    Q_OBJECT
public:
    using StringFormatter::StringFormatter;
    bool isValid(const QString& text) const override { return panels::isValidAddress(text); }
};

// Single-line text fields: no line feed.
class QUB_Mac_TextFormatter : public StringFormatter {
    Q_OBJECT
public:
    using StringFormatter::StringFormatter;
    bool isValid(const QString& text) const override { return panels::isValidText(text); }
};
