// The error table and its alerts.
#include "ordering/transport/OrderServerErrors.h"

#include "ordering/transport/OrderingLog.h"
#include "platform/Alert.h"

#include <array>

namespace ordering::orderserver {
namespace {

// Each code stands in one row only, so the order of the rows decides nothing as long as no code is
// repeated. The codes are split at bare commas without trimming, so a space after a comma would
// keep that code from matching.
constexpr std::array kRows = {
    ErrorRow{"2", "Error", "COS_WRONG_LOGIN_PASSWORD"},
    // The upload takes this code as success.
    ErrorRow{"53", "", ""},
    ErrorRow{"68", "Error", "COS_USER_ALREADY_EXISTS"},
    ErrorRow{"-1", "Message", "UNKNOWN_ERROR"},
    ErrorRow{"-999", "Message", "ERROR_CANCELLED"},
    ErrorRow{"-1000", "Message", "BAD_URL"},
    ErrorRow{"-1001", "Message", "OOS_TIMEOUT"},
    ErrorRow{"-1002", "Message", "UNSUPPORTED_URL"},
    ErrorRow{"-1003,-1006", "Message", "HOST_NOT_FOUND"},
    ErrorRow{"-1004", "Message", "CANNOT_CONNECT_TO_HOST"},
    ErrorRow{"-1103", "Message", "DATA_LENGTH_EXCEED_MAXIMUM"},
    ErrorRow{"-1005", "Message", "LOST_NETWORK_CONNECTION"},
    ErrorRow{"-1008,-1011,-1017", "Message", "CONNECTION_PROBLEM"},
    ErrorRow{"-1009", "Message", "NO_INTERNET_CONNECTION"},
    ErrorRow{"-1012", "Message", "UNTRUSTED_SERVER_CERTIFICATE"},
    ErrorRow{"999", "Message", "OOS_WEEKLY_MAINTANCE"},
    ErrorRow{"70", "Message", "IDS_ERR_SER_COUPON_FORMAT"},
    ErrorRow{"80", "Message", "IDS_ERR_SER_SECANS_INVALID"},
    ErrorRow{"72", "Message", "IDS_ERR_SER_COUPON_EXPIRED"},
    ErrorRow{"50", "Message", "IDS_ERR_SER_CONN"},
};

// Compares whole codes after splitting, so "-1" finds its own row and does not hit "-1003,-1006"
// as a substring search would.
bool matches(const ErrorRow& row, const QString& code)
{
    const QStringList codes = QString::fromLatin1(row.codes).split(u',');
    return codes.contains(code);
}

} // namespace

std::span<const ErrorRow> errorRows()
{
    return kRows;
}

std::optional<ErrorAlert> errorAlert(const QString& code)
{
    for (const ErrorRow& row : kRows) {
        if (!matches(row, code))
            continue;
        // An empty title ends the search with no alert, which differs from running out of rows:
        // "53" is only logged, while an unknown code still shows the fallback below.
        if (row.titleKey[0] == '\0')
            return std::nullopt;
        return ErrorAlert{QString::fromLatin1(row.titleKey), QString::fromLatin1(row.messageKey)};
    }
    return ErrorAlert{QStringLiteral("Message"), QStringLiteral("OOS_SERVER_ERROR"), true};
}

void errorHandling(const QString& code, const QString& text)
{
    qCInfo(lcOrdering).noquote() << "In errorHandling" << code << ":" << text;
    const std::optional<ErrorAlert> alert = errorAlert(code);
    if (!alert)
        return;
    std::vector<platform::Strings::Arg> arguments;
    // Only the fallback carries the code and text into the alert; for a code with its own row the
    // text goes no further than the log line above.
    if (alert->withCodeAndText)
        arguments = {code, text};
    platform::Alert::message(platform::AlertStyle::Critical, alert->titleKey, alert->messageKey,
                             std::move(arguments))
        .run();
}

} // namespace ordering::orderserver
