// The keystroke rules of the number and text formatters, as pure functions of one edit: the text
// the field would hold, the caret after the edit, and the text and selection before it.
#pragma once

#include <QString>

namespace panels {

struct ProposedEdit {
    QString proposed;
    // The caret after the edit (the location of the proposed selection).
    int caret = 0;
    QString original;
    // The selection before the edit.
    int originalLocation = 0;
    int originalLength = 0;

    // What the user has just typed or pasted: the text between the old selection's start and
    // the new caret (empty for a deletion).
    QString typed() const;
};

struct EditVerdict {
    bool accepted = true;
    // Why the edit is refused, in English (the key of the localized text); empty when silent.
    QString error;
};

struct IntegerFieldRules {
    bool hasNegative = false;
    int maxChars = 0;
    int min = 0;
    int max = 0;
    // A field whose range was never set checks none.
    bool ranged = false;
};

namespace FormatterErrors {
inline const char* const kNotInteger = "Input is not an integer.";
inline const char* const kTooLong = "Input length is greater than specified.";
inline const char* const kNotConvertible = "Couldn't convert to int.";
inline const char* const kOutOfRange = "Value is out of range.";
} // namespace FormatterErrors

// Integers within a range, with a reason for each refusal.
EditVerdict rangeFormatterRule(const IntegerFieldRules& rules, const ProposedEdit& edit);
// Integers of a length; the range is not consulted.
EditVerdict integerFormatterRule(const IntegerFieldRules& rules, const ProposedEdit& edit);
// Decimal numbers with the separator "."; refusals are silent.
EditVerdict decimalFormatterRule(bool hasNegative, int maxChars, const ProposedEdit& edit);

// Address fields: letters, digits, "@", ".", "_", "-", "+", space and comma. A null string is
// invalid, the empty string valid.
bool isValidAddress(const QString& text);
// Single-line texts: anything but a line feed.
bool isValidText(const QString& text);

} // namespace panels
