// The order form checks: the e-mail rule, the step check of the address step and the digits-only
// formatter.
#include "export/order/OrderFormChecks.h"

#include <gtest/gtest.h>

namespace {

struct EmailCase {
    const char* address;
    // The expected message key, or an empty text for an address that passes every rule.
    const char* error;
};

class EmailRule : public testing::TestWithParam<EmailCase> {};

TEST_P(EmailRule, AnswersTheKeyOfTheFirstFailingRule)
{
    const EmailCase& c = GetParam();
    EXPECT_EQ(OrderFormChecks::emailRuleError(QString::fromUtf8(c.address)).toStdString(), c.error)
        << c.address;
    // Both functions have to agree: the address is valid exactly when the key is empty, which the
    // test reads from the first character of the expected text.
    EXPECT_EQ(OrderFormChecks::validateEMailID(QString::fromUtf8(c.address)), *c.error == '\0');
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, EmailRule,
    testing::Values(
        EmailCase{"john.smith@example.com", ""}, EmailCase{"john_smith@example.com", ""},
        EmailCase{"john2@example.com", ""}, EmailCase{" john@example.com", ""},
        EmailCase{"john@example.com ", ""}, EmailCase{"jo-hn+x@exa-mple.com", ""},
        EmailCase{"", "IDS_ERR_ID_ALPHABET"}, EmailCase{"2john@example.com", "IDS_ERR_ID_ALPHABET"},
        EmailCase{"john@example.com.", "IDS_ERR_ID_ALPHABET"},
        EmailCase{"john@example.co-", "IDS_ERR_ID_ALPHABET"}, EmailCase{"john@example.co- ", ""},
        EmailCase{"john@example2.com", "IDS_ERR_ID_VAL3"},
        EmailCase{"john@exa_mple.com", "IDS_ERR_ID_VAL2"},
        EmailCase{"john..smith@example.com", "IDS_ERR_ID_VAL1"},
        EmailCase{"john.@example.com", "IDS_ERR_ID_VAL1"},
        EmailCase{"john@@example.com", "IDS_ERR_ID_VAL4"},
        EmailCase{"john@ex@ample.com", "IDS_ERR_ID_VAL4"},
        EmailCase{"johnexample.com", "IDS_ERR_ID_VAL4"},
        EmailCase{"john@examplecom", "IDS_ERR_ID_VAL5"}, EmailCase{"a. ", "IDS_ERR_ID_VAL1"},
        EmailCase{"jo\x01hn@example.com", "IDS_ERR_ID_ALPHABET"},
        EmailCase{"john@exam\x7fple.com", "IDS_ERR_ID_ALPHABET"},
        EmailCase{"jo hn@example.com", ""}, EmailCase{"jo\r\nhn@example.com", ""},
        // An address, never a link or a header of one.
        EmailCase{"mailto:a@b.cd", "IDS_ERR_ID_CHARACTER"},
        EmailCase{"a@b.cd?attach=/etc/passwd", "IDS_ERR_ID_CHARACTER"},
        EmailCase{"a@b.cd&body=x", "IDS_ERR_ID_CHARACTER"},
        EmailCase{"ann<x>@example.com", "IDS_ERR_ID_CHARACTER"},
        EmailCase{"ann%40example.com@b.cd", "IDS_ERR_ID_CHARACTER"},
        EmailCase{"o'brien@example.com", ""}, EmailCase{"ren\xc3\xa9@example.com", ""}));

// An address that passes every check, so that a case changing one field can only meet the fault of
// that field.
OrderFormChecks::AddressFields filled()
{
    return {"Mr", "John", "Smith", "john@example.com", "Main Street", "12345", "Berlin"};
}

TEST(AddressStepCheck, FirstFaultWins)
{
    using Fields = OrderFormChecks::AddressFields;
    struct Case {
        std::function<void(Fields&)> change;
        const char* fault;
    };
    // All fields empty gives one general key. As soon as any is filled, even just "Mr", the first
    // empty field in form order is named instead. A single space counts as filled. The zip "1234"
    // is not empty and fails only in the check below, having four characters instead of five.
    const Case cases[] = {
        {[](Fields&) {}, ""},
        {[](Fields& f) { f = {}; }, "IDS_EXPORT_FILL_ALL_MANDATORY_FIELDS"},
        {[](Fields& f) { f = {"Mr", "", "", "", "", "", ""}; }, "OOP_ENTER_FIRST_NAME"},
        {[](Fields& f) { f.lastName.clear(); }, "OOP_ENTER_LAST_NAME"},
        {[](Fields& f) { f.email.clear(); }, "OOP_ENTER_EMAIL_ID"},
        {[](Fields& f) { f.email = "john@example2.com"; }, "OOP_ENTER__VALID_EMAIL_ID"},
        {[](Fields& f) { f.street.clear(); }, "OOP_ENTER_STREET"},
        {[](Fields& f) { f.zip.clear(); }, "OOP_ENTER_ZIP"},
        {[](Fields& f) { f.city.clear(); }, "OOP_ENTER_CITY"},
        {[](Fields& f) { f.firstName = " "; }, ""},
        {[](Fields& f) { f.zip = "1234"; }, "OOP_ENTER_VALID_ZIP"},
    };
    // The first function tells whether the country's zip rule is known, the second whether a zip
    // fits it. Here the rule is always known and asks for five characters.
    const OrderFormChecks::ZipCheck fiveDigits{[] { return true; },
                                               [](const QString& zip) { return zip.size() == 5; }};
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so changes do not add up.
        Fields fields = filled();
        c.change(fields);
        EXPECT_EQ(OrderFormChecks::addressFault(fields, fiveDigits).toStdString(), c.fault)
            << c.fault;
    }
}

TEST(AddressStepCheck, ZipOfAnUnknownCountryPassesUnchecked)
{
    OrderFormChecks::AddressFields fields = filled();
    fields.zip = QStringLiteral("1");
    // The second function would reject any zip, but its answer must not count while the first says
    // that the country is unknown.
    const OrderFormChecks::ZipCheck unknown{[] { return false; },
                                            [](const QString&) { return false; }};
    EXPECT_TRUE(OrderFormChecks::addressFault(fields, unknown).isEmpty());
    // A check without functions gives no fault either, even for the one-digit zip.
    EXPECT_TRUE(OrderFormChecks::addressFault(fields, {}).isEmpty());
}

TEST(PageStepCheck, CopiesAreRequired)
{
    EXPECT_EQ(OrderFormChecks::pageFault({}), QStringLiteral("IDS_EXPORT_ENTER_NO_OF_COPIES"));
    EXPECT_TRUE(OrderFormChecks::pageFault(QStringLiteral("1")).isEmpty());
}

TEST(NumberFormatterRule, DigitsOnly)
{
    // Empty text is valid, so a field can be cleared while typing. Signs, spaces and decimal
    // points are refused like letters.
    const std::pair<const char*, bool> cases[] = {{"", true},    {"0123", true}, {"12a4", false},
                                                  {"-1", false}, {"1 2", false}, {"1.5", false}};
    for (const auto& [text, valid] : cases) {
        // Declared inside the loop, so a message from one case cannot leak into the next. For
        // valid text it has to stay empty.
        QString error;
        EXPECT_EQ(NumberFormatter::isPartialStringValid(QString::fromLatin1(text), &error), valid)
            << text;
        EXPECT_EQ(error, valid ? QString() : QStringLiteral("non-numeric characters.")) << text;
    }
}

} // namespace
