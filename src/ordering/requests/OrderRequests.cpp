// The request documents, piece by piece as the order server expects them; every value is escaped.
#include "ordering/requests/OrderRequests.h"

#include "ordering/requests/XmlEscape.h"

#include <utility>

namespace ordering {

namespace {

const QString kDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding= \"UTF-8\"?>");
// Differs from the other declaration only in its spacing; the load balance request uses it.
const QString kLoadBalanceDeclaration = QStringLiteral(
    "<?xml version= \"1.0\" encoding= \"UTF-8\" ?>");

// The declaration and the document type line naming the root and its DTD below `dtdLocation`.
QString prolog(const QString& declaration, const QString& root, const QString& dtdLocation)
{
    // The root's name is used twice, as the document type and as the DTD's file name, so
    // login_request refers to login_request.dtd. A slash is added here, so a location that already
    // ends in one would get two. The caller writes the start tag and must use the same root name.
    return declaration + QStringLiteral("\n<!DOCTYPE ") + root + QStringLiteral(" SYSTEM \"")
        + xmlSystemLiteral(dtdLocation) + QLatin1Char('/') + root + QStringLiteral(".dtd\">");
}

// "<name>value</name>" with the value escaped.
QString element(const QString& name, const QString& value)
{
    // The name goes in unescaped and must be a plain element name. An empty value still gives an
    // element, with nothing between its tags.
    return QLatin1Char('<') + name + QLatin1Char('>') + xmlText(value) + QStringLiteral("</") + name
        + QLatin1Char('>');
}

QString ocsid(const RequestSession& session)
{
    return element(QStringLiteral("ocsid"), session.strOCSID);
}

// A request whose root holds the session id only, as "\n<root>\n<ocsid>..</ocsid></root>".
QString sessionOnly(const RequestSession& session, const QString& root, const QString& rootStart)
{
    // The start tag comes separately from the root name because it may carry attributes. It must
    // open the same element that is closed here.
    return prolog(kDeclaration, root, session.strDtdURL) + rootStart + QLatin1Char('\n')
        + ocsid(session) + QStringLiteral("</") + root + QLatin1Char('>');
}

// The address part shared by the new-user and user-change requests, from salutation to
// company name.
QString addressElements(const PostalAddress& address)
{
    // The order of the elements is part of the format, so a new field needs its proper place in
    // the chain. The title is sent empty, since nothing here supplies one.
    return element(QStringLiteral("salutation"), address.salutation)
        + QStringLiteral("<title></title>")
        + element(QStringLiteral("firstname"), address.firstName)
        + element(QStringLiteral("lastname"), address.lastName)
        + element(QStringLiteral("street"), address.street)
        + element(QStringLiteral("zip"), address.zip)
        + element(QStringLiteral("city"), address.city)
        + element(QStringLiteral("city_part"), address.cityPart)
        + element(QStringLiteral("country"), address.country)
        + element(QStringLiteral("iso_country"), address.isoCountry)
        + element(QStringLiteral("phone"), address.phone)
        + element(QStringLiteral("cellularphone"), address.cellularPhone)
        + element(QStringLiteral("company_name"), address.companyName);
}

// Follows addressElements in the new-user and user-change requests and sends these four fields
// empty.
const QString kEmptyCustomerTail = QStringLiteral(
    "<customer_card></customer_card><fax></fax><imei></imei><favorite_loc_id></favorite_loc_id>");

// ` name="value" ` as the shipping fragment writes each attribute (one space after it).
QString attribute(const QString& name, const QString& value)
{
    // Adds no space on either side; the caller supplies the separators. attr in the order
    // declaration differs in that it begins with a space.
    return name + QStringLiteral("=\"") + xmlAttribute(value) + QLatin1Char('"');
}

} // namespace

// Takes the session by value, so a later change to the caller's object does not reach the requests
// built here.
OrderRequests::OrderRequests(RequestSession session)
    : m_session(std::move(session))
{
}

// Differs from the other requests in its XML declaration and in its DTD location, strXTCIDtdURL.
// It carries no session id, just the client's name and version.
QString OrderRequests::getLoadbalenceRequest() const
{
    const QString root = QStringLiteral("xtci2_request");
    return prolog(kLoadBalanceDeclaration, root, m_session.strXTCIDtdURL)
        + QStringLiteral("\n<xtci2_request>\n")
        + element(QStringLiteral("client_name"), m_session.clientName) + QLatin1Char('\n')
        + element(QStringLiteral("client_version"), m_session.clientVersion)
        + QStringLiteral("\n<server_protocol>2.1</server_protocol>\n</xtci2_request>");
}

// Identifies the client by strSubKey, name and version and carries no ocsid, so it can be built
// before a session id is known.
QString OrderRequests::getSessionRequest() const
{
    const QString root = QStringLiteral("session_request");
    return prolog(kDeclaration, root, m_session.strDtdURL) + QStringLiteral("\n<session_request>\n")
        + element(QStringLiteral("keyacc_id"), m_session.strSubKey) + QLatin1Char('\n')
        + element(QStringLiteral("client_name"), m_session.clientName) + QLatin1Char('\n')
        + element(QStringLiteral("client_version"), m_session.clientVersion)
        + QStringLiteral("\n<client_id>57</client_id>"
                         "\n<server_protocol>2.1</server_protocol>\n</session_request>");
}

// Both values pass through element, so an ampersand or angle bracket in a password does not break
// the document.
QString OrderRequests::getLoginRequest(const QString& login, const QString& password) const
{
    const QString root = QStringLiteral("login_request");
    return prolog(kDeclaration, root, m_session.strDtdURL) + QStringLiteral("\n<login_request>\n")
        + ocsid(m_session) + element(QStringLiteral("login"), login)
        + element(QStringLiteral("pwd"), password) + QStringLiteral("</login_request>");
}

QString OrderRequests::getUserInfoRequest() const
{
    return sessionOnly(m_session, QStringLiteral("userinfo_request"),
                       QStringLiteral("\n<userinfo_request>"));
}

// The account fields come first, then the shared address part, then the empty tail. Every element
// is written even when its value is empty.
QString OrderRequests::getUserAddRequest(const UserAddDetails& details) const
{
    const QString root = QStringLiteral("useradd_request");
    return prolog(kDeclaration, root, m_session.strDtdURL) + QStringLiteral("\n<useradd_request>\n")
        + ocsid(m_session) + element(QStringLiteral("email"), details.email)
        + element(QStringLiteral("pwd"), details.password)
        + element(QStringLiteral("sec_question"), details.secQuestion)
        + element(QStringLiteral("sec_answer"), details.secAnswer)
        + addressElements(details.address) + kEmptyCustomerTail
        + QStringLiteral("</useradd_request>");
}

QString OrderRequests::getUserChangeRequest(const UserChangeDetails& details) const
{
    const QString root = QStringLiteral("userchange_request");
    // A value whose flag is off is sent as an empty element and not left out: with changeEmail
    // off, the email element is there but the address in details is not sent. The question and its
    // answer share one flag, so they go together.
    const auto onlyIf = [](bool on, const QString& value) { return on ? value : QString(); };
    return prolog(kDeclaration, root, m_session.strDtdURL)
        + QStringLiteral("\n<userchange_request>\n") + ocsid(m_session)
        + element(QStringLiteral("email"), onlyIf(details.changeEmail, details.email))
        + element(QStringLiteral("pwd"), onlyIf(details.changePassword, details.password))
        + element(QStringLiteral("sec_question"),
                  onlyIf(details.changeSecurityQuestion, details.secQuestion))
        + element(QStringLiteral("sec_answer"),
                  onlyIf(details.changeSecurityQuestion, details.secAnswer))
        + addressElements(details.address)
        // The form has no field of its own for the state: the locality goes there again.
        + element(QStringLiteral("state_province"), details.address.cityPart) + kEmptyCustomerTail
        + QStringLiteral("</userchange_request>");
}

QString OrderRequests::getSecurityQuestionRequest(const QString& login) const
{
    const QString root = QStringLiteral("secquestion_request");
    return prolog(kDeclaration, root, m_session.strDtdURL)
        + QStringLiteral("\n<secquestion_request>\n") + ocsid(m_session) + QLatin1Char('\n')
        + element(QStringLiteral("login"), login) + QStringLiteral("</secquestion_request>");
}

// The login is sent along with the answer because this class keeps nothing from the security
// question request.
QString OrderRequests::getSecurityAnswerRequest(const QString& login,
                                                const QString& secAnswer) const
{
    const QString root = QStringLiteral("secanswer_request");
    return prolog(kDeclaration, root, m_session.strDtdURL)
        + QStringLiteral("\n<secanswer_request>\n") + ocsid(m_session) + QLatin1Char('\n')
        + element(QStringLiteral("login"), login) + QLatin1Char('\n')
        + element(QStringLiteral("sec_answer"), secAnswer) + QStringLiteral("</secanswer_request>");
}

QString OrderRequests::getOrderingDetailsRequest() const
{
    return sessionOnly(m_session, QStringLiteral("orderingdetails_request"),
                       QStringLiteral("\n<orderingdetails_request>"));
}

QString OrderRequests::getPriceListRequest(const QString& serverTimeStamp) const
{
    // The stamp the server answers with its whole price list when none is stored.
    const QString stamp = serverTimeStamp.isEmpty() ? QStringLiteral("2007-10-30T15:25:37")
                                                    : serverTimeStamp;
    const QString root = QStringLiteral("pricelist_request");
    // The start tag is left open after the name so the timestamp can be added, and the next piece
    // closes it. A caller with no stored stamp passes an empty text.
    return prolog(kDeclaration, root, m_session.strDtdURL) + QStringLiteral("\n<pricelist_request ")
        + attribute(QStringLiteral("timestamp"), stamp) + QStringLiteral(">\n") + ocsid(m_session)
        + QStringLiteral("\n<input_source>0</input_source>\n<input_source>1</input_source>"
                         "</pricelist_request>");
}

// The type attribute travels in the start tag handed to sessionOnly, while the root name stays
// bare for the document type and the end tag.
QString OrderRequests::getAddressInfoRequest() const
{
    return sessionOnly(m_session, QStringLiteral("addressinfo_request"),
                       QStringLiteral("\n<addressinfo_request type=\"shipping\"> "));
}

QString OrderRequests::getCouponCheckRequest(const QString& couponId) const
{
    const QString root = QStringLiteral("couponcheck_request");
    return prolog(kDeclaration, root, m_session.strDtdURL)
        + QStringLiteral("\n<couponcheck_request>\n") + ocsid(m_session) + QLatin1Char('\n')
        + element(QStringLiteral("couponid"), couponId) + QStringLiteral("</couponcheck_request>");
}

// With allLocations set, zip and city are ignored. Otherwise each is added only when it has text:
// a zip with an empty city gives a zip element and no city element, and two empty values give a
// request with neither criterion.
QString OrderRequests::getLocationListRequest(bool allLocations, const QString& zip,
                                              const QString& city) const
{
    const QString root = QStringLiteral("locationlist_request");
    QString request = prolog(kDeclaration, root, m_session.strDtdURL)
        + (allLocations ? QStringLiteral("\n<locationlist_request all=\"true\">")
                        : QStringLiteral("\n<locationlist_request>"))
        + QLatin1Char('\n') + ocsid(m_session);
    if (!allLocations && !zip.isEmpty())
        request += QLatin1Char('\n') + element(QStringLiteral("zip"), zip);
    if (!allLocations && !city.isEmpty())
        request += QLatin1Char('\n') + element(QStringLiteral("city"), city);
    // The quotation marks around no are part of the element's text, not attribute quoting.
    return request + QStringLiteral("\n<truncate>\"no\"</truncate>\n</locationlist_request>");
}

QString OrderRequests::getUploadCtrlRequest() const
{
    // Shares its root with getBulkStopRequest, and so the DTD; the action attribute alone tells
    // start from stop.
    const QString root = QStringLiteral("uploadctrl_request");
    return prolog(kDeclaration, root, m_session.strDtdURL)
        + QStringLiteral("\n<uploadctrl_request action=\"bulk_start\">") + ocsid(m_session)
        + QStringLiteral("</uploadctrl_request>");
}

QString OrderRequests::getBulkStopRequest() const
{
    const QString root = QStringLiteral("uploadctrl_request");
    return prolog(kDeclaration, root, m_session.strDtdURL)
        + QStringLiteral("\n<uploadctrl_request action=\"bulk_stop\">") + ocsid(m_session)
        + QStringLiteral("</uploadctrl_request>");
}

// No value leaves the query string element out, while an empty value still writes it, with nothing
// inside.
QString OrderRequests::getOrderFinishRequest(const std::optional<QString>& accountInfo) const
{
    const QString root = QStringLiteral("orderfinish_request");
    QString request = prolog(kDeclaration, root, m_session.strDtdURL)
        + QStringLiteral("\r\n\r\n<orderfinish_request>") + ocsid(m_session);
    // The query string was escaped by encodeCharecter when it was stored: not escaped again.
    if (accountInfo)
        request += QStringLiteral("\r\n\r\n<form_based_payment_query_string>") + *accountInfo
            + QStringLiteral("</form_based_payment_query_string>\r\n");
    return request + QStringLiteral("</orderfinish_request>");
}

QString OrderRequests::getEndSessionRequest(const QString& mode) const
{
    // The mode is written as given, without a check against known values.
    const QString root = QStringLiteral("endsession_request");
    return prolog(kDeclaration, root, m_session.strDtdURL)
        + QStringLiteral("\n<endsession_request ") + attribute(QStringLiteral("mode"), mode)
        + QStringLiteral(">\n") + ocsid(m_session) + QStringLiteral("</endsession_request>");
}

// Gives the address as one element with attributes instead of child elements.
// getOrderDeclarationRequest puts it into its own document, so it has neither prolog nor session
// id.
QString OrderRequests::getShippingInfoXMLString(const PostalAddress& shipping)
{
    // Holds pointers to the caller's strings, valid for the length of this call. The order of the
    // entries is the order of the attributes, and empty fields are written too.
    const std::pair<const char*, const QString*> attributes[] = {
        {"salutation", &shipping.salutation},
        {"firstname", &shipping.firstName},
        {"lastname", &shipping.lastName},
        {"street", &shipping.street},
        {"zip", &shipping.zip},
        {"city", &shipping.city},
        {"city_part", &shipping.cityPart},
        {"country", &shipping.country},
        {"iso_country", &shipping.isoCountry},
        {"phone", &shipping.phone},
        {"cellularphone", &shipping.cellularPhone},
        {"company_name", &shipping.companyName},
    };
    QString fragment = QStringLiteral("\r\n<shipping_address ");
    for (const auto& [name, value] : attributes) {
        fragment += attribute(QLatin1String(name), *value);
        // The last entry is recognised by its address, not its text, so another field with the
        // same text does not close the element early. companyName must stay last, or attributes
        // would follow the closing.
        fragment += (value == &shipping.companyName) ? QStringLiteral("/>") : QStringLiteral(" ");
    }
    return fragment;
}

// For text between tags: quotation marks stay as they are, so the result does not suit an
// attribute value.
QString OrderRequests::encodeCharecter(const QString& text)
{
    // Ampersands first, so the entities of the later passes keep their own.
    QString escaped = text;
    // With the ampersand pass last, "a<b" would first become "a&lt;b" and then "a&amp;lt;b". In
    // this order it ends as "a&lt;b". A second call on the result would escape its ampersands
    // again.
    escaped.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    escaped.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    escaped.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    return escaped;
}

} // namespace ordering
