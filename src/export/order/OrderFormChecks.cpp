#include "export/order/OrderFormChecks.h"

#include <QByteArray>

namespace OrderFormChecks {

namespace {

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The bytes with white space removed, padded with zero bytes to the length handed in.
QByteArray withoutSpace(const QByteArray& bytes)
{
    QByteArray out;
    out.reserve(bytes.size());
    for (const char c : bytes)
        if (!isSpace(c))
            out.append(c);
    out.append(QByteArray(bytes.size() - out.size(), '\0'));
    return out;
}

// The byte at i, or zero outside the address (the test never reads past it).
char at(const QByteArray& bytes, qsizetype i)
{
    return i >= 0 && i < bytes.size() ? bytes.at(i) : '\0';
}

bool letterOrDigit(char c)
{
    return isLetter(c) || isDigit(c);
}

// A control byte other than white space: never part of an address.
bool isControl(char c)
{
    return (c > '\0' && c < ' ' && !isSpace(c)) || c == '\x7f';
}

// The bytes an address may hold besides letters and digits. Everything else of ASCII (":", "?",
// "=", "&", "/", "%", "<", ...) would make the text a link or a header for the mail program, so
// an address is never taken for one; bytes beyond ASCII (UTF-8 letters) stay allowed.
bool isAddressByte(char c)
{
    return letterOrDigit(c) || c == '.' || c == '_' || c == '-' || c == '+' || c == '\'' || c == '@'
        || c == '\0' || static_cast<unsigned char>(c) >= 0x80;
}

} // namespace

QString emailRuleError(const QString& address)
{
    const QByteArray bytes = withoutSpace(address.toUtf8());
    const qsizetype length = bytes.size();
    if (length == 0 || !isLetter(bytes.at(0)))
        return QStringLiteral("IDS_ERR_ID_ALPHABET");
    const char last = bytes.at(length - 1);
    if (!isLetter(last) && last != '\0')
        return QStringLiteral("IDS_ERR_ID_ALPHABET");
    for (const char c : bytes)
        if (isControl(c))
            return QStringLiteral("IDS_ERR_ID_ALPHABET");
    for (const char c : bytes)
        if (!isAddressByte(c))
            return QStringLiteral("IDS_ERR_ID_CHARACTER");
    int ats = 0;
    int domainDots = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const char c = bytes.at(i);
        if ((c == '.' || c == '_')
            && (!letterOrDigit(at(bytes, i - 1)) || !letterOrDigit(at(bytes, i + 1))))
            return QStringLiteral("IDS_ERR_ID_VAL1");
        if (ats > 0 && c == '_')
            return QStringLiteral("IDS_ERR_ID_VAL2");
        if (ats > 0 && isDigit(c))
            return QStringLiteral("IDS_ERR_ID_VAL3");
        if (c == '@')
            ++ats;
        else if (c == '.' && ats > 0)
            ++domainDots;
    }
    if (ats != 1)
        return QStringLiteral("IDS_ERR_ID_VAL4");
    if (domainDots == 0)
        return QStringLiteral("IDS_ERR_ID_VAL5");
    return {};
}

bool isEmpty(const AddressFields& f)
{
    return f.salutation.isEmpty() && f.firstName.isEmpty() && f.lastName.isEmpty()
        && f.email.isEmpty() && f.street.isEmpty() && f.zip.isEmpty() && f.city.isEmpty();
}

QString addressFault(const AddressFields& f, const ZipCheck& zip)
{
    if (isEmpty(f))
        return QStringLiteral("IDS_EXPORT_FILL_ALL_MANDATORY_FIELDS");
    const std::pair<const QString*, const char*> required[] = {
        {&f.firstName, "OOP_ENTER_FIRST_NAME"},
        {&f.lastName, "OOP_ENTER_LAST_NAME"},
        {&f.email, "OOP_ENTER_EMAIL_ID"}};
    for (const auto& [text, key] : required)
        if (text->isEmpty())
            return QString::fromLatin1(key);
    if (!validateEMailID(f.email))
        return QStringLiteral("OOP_ENTER__VALID_EMAIL_ID");
    const std::pair<const QString*, const char*> rest[] = {
        {&f.street, "OOP_ENTER_STREET"}, {&f.zip, "OOP_ENTER_ZIP"}, {&f.city, "OOP_ENTER_CITY"}};
    for (const auto& [text, key] : rest)
        if (text->isEmpty())
            return QString::fromLatin1(key);
    if (zip.countryKnown && zip.countryKnown() && zip.zipValid && !zip.zipValid(f.zip))
        return QStringLiteral("OOP_ENTER_VALID_ZIP");
    return {};
}

QString pageFault(const QString& copies)
{
    return copies.isEmpty() ? QStringLiteral("IDS_EXPORT_ENTER_NO_OF_COPIES") : QString();
}

} // namespace OrderFormChecks

bool NumberFormatter::isPartialStringValid(const QString& partial, QString* error)
{
    for (const QChar c : partial) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            if (error)
                *error = QStringLiteral("non-numeric characters.");
            return false;
        }
    }
    return true;
}

panels::EditVerdict NumberFormatter::judge(const panels::ProposedEdit& edit) const
{
    QString error;
    if (isPartialStringValid(edit.proposed, &error))
        return {};
    return {false, error};
}
