// The order server's error table (errorHandling:strErrorText:): which alert each error code
// shows, the server's codes and the connection codes of platform::UrlLoader alike.
#pragma once

#include <QString>

#include <optional>
#include <span>

namespace ordering::orderserver {

struct ErrorRow {
    // The codes the row matches, comma-separated ("-1003,-1006").
    const char* codes;
    // Empty title: the code shows no alert.
    const char* titleKey;
    const char* messageKey;
};

// The rows in the order they are compared; the first equal one decides.
std::span<const ErrorRow> errorRows();

// The alert the code shows: title and message key, or none (code "53"). A code of no row shows
// "Message" with the code and the text joined by " : " (OOS_SERVER_ERROR).
struct ErrorAlert {
    QString titleKey;
    QString messageKey;
    // For the last row: the code and the text, inserted as plain text.
    bool withCodeAndText = false;
};
std::optional<ErrorAlert> errorAlert(const QString& code);

// Logs the code and shows its alert (critical, the single button "OK").
void errorHandling(const QString& code, const QString& text);

} // namespace ordering::orderserver
