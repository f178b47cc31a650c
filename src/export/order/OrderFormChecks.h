// The checks of the order forms: the e-mail rule (shared by every form that asks for an address),
// the step check of the page and address steps, and the digits-only formatter of the phone and
// zip fields.
#pragma once

#include "panels/widgets/StringFormatter.h"

#include <QString>

#include <functional>

namespace OrderFormChecks {

// The e-mail rule on the address's UTF-8 bytes: the key of the first rule that fails
// ("IDS_ERR_ID_ALPHABET", "IDS_ERR_ID_CHARACTER", "IDS_ERR_ID_VAL1" to "IDS_ERR_ID_VAL5"), or an
// empty text for a valid address. An empty address or one with a control character fails with
// "IDS_ERR_ID_ALPHABET"; an ASCII byte other than a letter, a digit and . _ - + ' @ (a link's
// ":", "?", "&", "/", ...) with "IDS_ERR_ID_CHARACTER": an address is never a link. Digits after
// the "@" are refused.
QString emailRuleError(const QString& address);
// validateEMailID:.
inline bool validateEMailID(const QString& address)
{
    return emailRuleError(address).isEmpty();
}

// The texts of the address step, in form order.
struct AddressFields {
    QString salutation;
    QString firstName;
    QString lastName;
    QString email;
    QString street;
    QString zip;
    QString city;
};

// IsEmpty: the seven fields are all empty (blanks count as text).
bool isEmpty(const AddressFields& fields);

// The zip check of the chosen country: whether it applies (the country is in the ordering
// details) and whether the zip passes it.
struct ZipCheck {
    std::function<bool()> countryKnown;
    std::function<bool(const QString& zip)> zipValid;
};

// The step check's fault key of the address step, or an empty text.
QString addressFault(const AddressFields& fields, const ZipCheck& zip);
// The step check's fault key of the page step, or an empty text.
QString pageFault(const QString& copies);

} // namespace OrderFormChecks

// Phone and zip fields: digits only, the empty text included; a refused keystroke keeps the text
// and gives the reason "non-numeric characters.".
class NumberFormatter : public PartialFormatter {
    Q_OBJECT
public:
    using PartialFormatter::PartialFormatter;
    void setFormat(const QString& pattern) { m_format = pattern; }
    // isPartialStringValid:newEditingString:errorDescription:.
    static bool isPartialStringValid(const QString& partial, QString* error);

protected:
    panels::EditVerdict judge(const panels::ProposedEdit& edit) const override;
    State acceptedState(const QString&) const override { return Acceptable; }

private:
    QString m_format;
};
