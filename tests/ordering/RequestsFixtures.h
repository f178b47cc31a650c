// The session values and form contents the request tests build with, one set for the golden
// files of tests/data/ordering/requests and the well-formedness checks.
#pragma once

#include "ordering/requests/OrderRequests.h"

#include <QString>

#include <functional>
#include <vector>

namespace jorv::test::requests {

// The two DTD locations name different hosts, h and lb, so a builder that takes the wrong one
// shows in its output. These values stand in the golden files and in the literals of the golden
// tests, so a change here has to be carried through to both.
inline ordering::RequestSession goldenSession()
{
    ordering::RequestSession session;
    session.strOCSID = QStringLiteral("S1");
    session.strDtdURL = QStringLiteral("http://h/xtci2.1/dtd");
    session.strXTCIDtdURL = QStringLiteral("http://lb/xtci2.1/dtd");
    session.strSubKey = QStringLiteral("K42");
    session.clientName = QStringLiteral("Jorv");
    session.clientVersion = QStringLiteral("1.0");
    return session;
}

// No two fields hold the same text, so two fields swapped by a builder change the bytes. The
// umlaut in the city makes the comparison cover the UTF-8 encoding too.
inline ordering::PostalAddress goldenAddress()
{
    ordering::PostalAddress a;
    a.salutation = QStringLiteral("Frau");
    a.firstName = QStringLiteral("Eva");
    a.lastName = QStringLiteral("Muster");
    a.street = QStringLiteral("Hauptstr. 1");
    a.zip = QStringLiteral("50667");
    a.city = QStringLiteral("Köln");
    a.cityPart = QStringLiteral("Altstadt");
    a.country = QStringLiteral("Deutschland");
    a.isoCountry = QStringLiteral("DE");
    a.phone = QStringLiteral("0221 1");
    a.cellularPhone = QStringLiteral("0170 2");
    a.companyName = QStringLiteral("Muster GmbH");
    return a;
}

// A shipping address in another country than the user's: its own name and ISO code go out.
inline ordering::PostalAddress goldenShipping()
{
    // Salutation, last name, street, city part, phones and company are kept from the user's
    // address, so an edit in goldenAddress() also changes the expected shipping documents.
    ordering::PostalAddress a = goldenAddress();
    a.firstName = QStringLiteral("Max");
    a.zip = QStringLiteral("1010");
    a.city = QStringLiteral("Wien");
    a.country = QStringLiteral("Österreich");
    a.isoCountry = QStringLiteral("AT");
    return a;
}

// The street every markup check types: an ampersand, both angle brackets and quotes.
inline QString markupStreet()
{
    // Text content needs the ampersand and brackets escaped, while the quotes matter once the
    // street stands in an attribute, as it does in the shipping address.
    return QStringLiteral("A&B <C> \"q\"");
}

inline ordering::UserAddDetails goldenUserAdd(const ordering::PostalAddress& address)
{
    // The values are matched to the members by position. The first four are all strings, so a
    // reordering of the struct would still compile and put them under the wrong elements.
    return {QStringLiteral("a@b.de"), QStringLiteral("S3cret-pw!"), QStringLiteral("Pet?"),
            QStringLiteral("Rex"), address};
}

inline ordering::UserChangeDetails goldenUserChange(bool boxesOn)
{
    ordering::UserChangeDetails d;
    // One flag drives all three boxes, so the cases cover all off and all on, not a mixture.
    d.changeEmail = d.changePassword = d.changeSecurityQuestion = boxesOn;
    // The fields hold text either way: only the boxes decide what goes out.
    d.email = QStringLiteral("new@b.de");
    d.password = QStringLiteral("n3w-pw");
    d.secQuestion = QStringLiteral("City?");
    d.secAnswer = QStringLiteral("Rome");
    d.address = goldenAddress();
    return d;
}

// The name serves twice: it finds the golden file, and it names the temporary file given to
// xmllint. It must therefore be unique in the list and valid as a file name, or one case would
// overwrite another.
struct RequestCase {
    const char* golden; // file name without ".xml"
    std::function<QString(const ordering::OrderRequests&)> build;
};

// One case per builder and variant; each golden file was written from the protocol's tables.
inline std::vector<RequestCase> requestCases()
{
    using ordering::OrderRequests;
    // The lambdas that use these strings capture them by copy, as they run after this function has
    // returned. A capture by reference would dangle.
    const QString zip = QStringLiteral("50667");
    const QString city = QStringLiteral("Köln");
    ordering::PostalAddress markup = goldenAddress();
    markup.street = markupStreet();
    // An apostrophe, an ampersand and an umlaut in one value: markup that needs escaping stands
    // next to characters that can go out as they are.
    markup.companyName = QStringLiteral("O'Neil & Söhne");
    ordering::PostalAddress markupShipping = goldenShipping();
    markupShipping.street = markupStreet();
    return {
        {"loadbalance", [](const OrderRequests& r) { return r.getLoadbalenceRequest(); }},
        {"session", [](const OrderRequests& r) { return r.getSessionRequest(); }},
        {"login", [](const OrderRequests& r) { return r.getLoginRequest("a@b.de", "pw"); }},
        {"userinfo", [](const OrderRequests& r) { return r.getUserInfoRequest(); }},
        {"useradd",
         [](const OrderRequests& r) {
             return r.getUserAddRequest(goldenUserAdd(goldenAddress()));
         }},
        {"useradd_markup",
         [markup](const OrderRequests& r) { return r.getUserAddRequest(goldenUserAdd(markup)); }},
        {"userchange_boxes_off",
         [](const OrderRequests& r) { return r.getUserChangeRequest(goldenUserChange(false)); }},
        {"userchange_boxes_on",
         [](const OrderRequests& r) { return r.getUserChangeRequest(goldenUserChange(true)); }},
        {"secquestion",
         [](const OrderRequests& r) { return r.getSecurityQuestionRequest("a@b.de"); }},
        {"secanswer",
         [](const OrderRequests& r) { return r.getSecurityAnswerRequest("a@b.de", "Rex"); }},
        {"orderingdetails", [](const OrderRequests& r) { return r.getOrderingDetailsRequest(); }},
        {"pricelist_default",
         [](const OrderRequests& r) { return r.getPriceListRequest(QString()); }},
        {"pricelist_stored",
         [](const OrderRequests& r) { return r.getPriceListRequest("2011-05-06T07:08:09"); }},
        {"addressinfo", [](const OrderRequests& r) { return r.getAddressInfoRequest(); }},
        {"couponcheck", [](const OrderRequests& r) { return r.getCouponCheckRequest("CPN-7"); }},
        {"locationlist_all",
         [=](const OrderRequests& r) { return r.getLocationListRequest(true, zip, city); }},
        {"locationlist_zip_city",
         [=](const OrderRequests& r) { return r.getLocationListRequest(false, zip, city); }},
        {"locationlist_zip",
         [=](const OrderRequests& r) { return r.getLocationListRequest(false, zip, QString()); }},
        {"locationlist_city",
         [=](const OrderRequests& r) { return r.getLocationListRequest(false, QString(), city); }},
        {"locationlist_none",
         [](const OrderRequests& r) {
             // Both strings are null here, the state of a search without zip and city. The cases
             // above leave out one of the two at a time.
             return r.getLocationListRequest(false, QString(), QString());
         }},
        {"uploadctrl", [](const OrderRequests& r) { return r.getUploadCtrlRequest(); }},
        {"bulkstop", [](const OrderRequests& r) { return r.getBulkStopRequest(); }},
        {"orderfinish_query",
         [](const OrderRequests& r) {
             // The builder expects a query string that is already escaped, so the case does it
             // first: txn=42&state=ok&sig=<a> goes in as txn=42&amp;state=ok&amp;sig=&lt;a&gt;.
             return r.getOrderFinishRequest(
                 OrderRequests::encodeCharecter("txn=42&state=ok&sig=<a>"));
         }},
        {"orderfinish_plain",
         [](const OrderRequests& r) { return r.getOrderFinishRequest(std::nullopt); }},
        {"endsession_normal",
         [](const OrderRequests& r) { return r.getEndSessionRequest("normal"); }},
        {"endsession_abort",
         [](const OrderRequests& r) { return r.getEndSessionRequest("abort"); }},
        {"shipping",
         [](const OrderRequests&) {
             // The function is static and needs no session, so the lambda ignores its argument.
             // Its result is a fragment without an XML declaration, which asDocument() wraps
             // before a parser reads it.
             return OrderRequests::getShippingInfoXMLString(goldenShipping());
         }},
        {"shipping_markup",
         [markupShipping](const OrderRequests&) {
             return OrderRequests::getShippingInfoXMLString(markupShipping);
         }},
    };
}

} // namespace jorv::test::requests
