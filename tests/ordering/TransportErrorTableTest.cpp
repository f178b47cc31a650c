// The order server's error table: every row in order, through the alerts the user would see.
#include "ordering/transport/OrderServerErrors.h"

#include "platform/Alert.h"

#include <gtest/gtest.h>

using ordering::orderserver::errorHandling;

namespace {

struct Row {
    const char* code;
    const char* text;
    // Empty title: no alert.
    const char* title;
    const char* messageKey;
    // What the user reads for the last row (else empty).
    const char* shown;
};

} // namespace

TEST(TransportErrorTable, EachCodeShowsTheAlertOfItsRowInTheTablesOrder)
{
    const Row rows[] = {
        {"2", "x", "Error", "COS_WRONG_LOGIN_PASSWORD", ""},
        {"53", "x", "", "", ""},
        {"68", "x", "Error", "COS_USER_ALREADY_EXISTS", ""},
        {"-1", "x", "Message", "UNKNOWN_ERROR", ""},
        {"-999", "x", "Message", "ERROR_CANCELLED", ""},
        {"-1000", "x", "Message", "BAD_URL", ""},
        {"-1001", "x", "Message", "OOS_TIMEOUT", ""},
        {"-1002", "x", "Message", "UNSUPPORTED_URL", ""},
        {"-1003", "x", "Message", "HOST_NOT_FOUND", ""},
        {"-1006", "x", "Message", "HOST_NOT_FOUND", ""},
        {"-1004", "x", "Message", "CANNOT_CONNECT_TO_HOST", ""},
        {"-1103", "x", "Message", "DATA_LENGTH_EXCEED_MAXIMUM", ""},
        {"-1005", "x", "Message", "LOST_NETWORK_CONNECTION", ""},
        {"-1008", "x", "Message", "CONNECTION_PROBLEM", ""},
        {"-1011", "x", "Message", "CONNECTION_PROBLEM", ""},
        {"-1017", "x", "Message", "CONNECTION_PROBLEM", ""},
        {"-1009", "x", "Message", "NO_INTERNET_CONNECTION", ""},
        {"-1012", "x", "Message", "UNTRUSTED_SERVER_CERTIFICATE", ""},
        {"999", "x", "Message", "OOS_WEEKLY_MAINTANCE", ""},
        {"70", "x", "Message", "IDS_ERR_SER_COUPON_FORMAT", ""},
        {"80", "x", "Message", "IDS_ERR_SER_SECANS_INVALID", ""},
        {"72", "x", "Message", "IDS_ERR_SER_COUPON_EXPIRED", ""},
        {"50", "x", "Message", "IDS_ERR_SER_CONN", ""},
        // Any other code: the code and the text, not localized.
        {"77", "x", "Message", "OOS_SERVER_ERROR", "77 : x"},
        // No "errortext" in the reply gives the code as text: the code twice.
        {"401", "401", "Message", "OOS_SERVER_ERROR", "401 : 401"},
        // Server texts are plain text: neither markup nor a format.
        {"77", "<b>x</b>", "Message", "OOS_SERVER_ERROR", "77 : <b>x</b>"},
        {"77", "%@ %d %1 %%", "Message", "OOS_SERVER_ERROR", "77 : %@ %d %1 %%"},
        // Codes are compared as strings.
        {" 2", "x", "Message", "OOS_SERVER_ERROR", " 2 : x"},
        {"", "", "Message", "OOS_SERVER_ERROR", " : "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        platform::AlertTestHook hook;
        errorHandling(QString::fromUtf8(row.code), QString::fromUtf8(row.text));
        if (row.title[0] == '\0') {
            EXPECT_EQ(hook.count(), 0);
            continue;
        }
        ASSERT_EQ(hook.count(), 1);
        const platform::AlertRecord alert = hook.records().front();
        EXPECT_EQ(alert.request.style, platform::AlertStyle::Critical);
        EXPECT_EQ(alert.request.titleKey, QString::fromUtf8(row.title));
        EXPECT_EQ(alert.request.textKey, QString::fromUtf8(row.messageKey));
        EXPECT_EQ(alert.request.defaultButtonKey, QStringLiteral("OK"));
        EXPECT_TRUE(alert.request.alternateButtonKey.isEmpty());
        if (row.shown[0] != '\0')
            EXPECT_EQ(alert.text, QString::fromUtf8(row.shown));
        else
            EXPECT_NE(alert.text, alert.request.textKey) << "the key has a text in the table";
    }
    // Twenty rows and the last one for every other code.
    EXPECT_EQ(ordering::orderserver::errorRows().size(), 20u);
}
