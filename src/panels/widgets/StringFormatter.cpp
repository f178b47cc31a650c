/*
 * Accepts or refuses an edit by passing the whole proposed text to the subclass's isValid(), and
 * hands strings over as object values.
 */
#include "panels/widgets/StringFormatter.h"

#include "platform/Strings.h"

bool StringFormatter::getObjectValue(QString* object, const QString& text, QString* error)
{
    if (object) {
        *object = text;
        return true;
    }
    if (error)
        *error = platform::Strings::localized(QStringLiteral("IDS_CONVERSION_TO_STRING_FAIL"));
    return false;
}

panels::EditVerdict StringFormatter::judge(const panels::ProposedEdit& edit) const
{
    return {isValid(edit.proposed), {}};
}
