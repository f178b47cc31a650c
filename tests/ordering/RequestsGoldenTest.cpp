// The request documents byte for byte against golden files written from the protocol's tables,
// and every one of them well-formed to a real XML parser, also with markup typed into a form.
#include "ordering/requests/OrderRequests.h"

#include "OutsideTools.h"
#include "QStringPrinter.h"
#include "RequestsFixtures.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

using jorv::test::requests::goldenSession;
using jorv::test::requests::requestCases;
using ordering::OrderRequests;

// The file is handed back as raw bytes, so line ends and encoding take part in the comparison and
// are not evened out by a text conversion.
QByteArray goldenBytes(const char* name)
{
    return jorv::test::readAll(jorv::test::testDataPath(
        QStringLiteral("ordering/requests/%1.xml").arg(QLatin1String(name))));
}

// The text the parser sees for a request: a fragment is wrapped in a root of its own, as the
// order declaration embeds it.
QByteArray asDocument(const QString& request)
{
    // The declaration tells a whole document from a fragment. A whole one must not be wrapped,
    // because an XML declaration is allowed only at the very start.
    const QByteArray bytes = request.toUtf8();
    return bytes.startsWith("<?xml") ? bytes : "<order>" + bytes + "</order>";
}

// xmllint's answer to an XPath over the document (without the line break it ends with), or its
// complaint.
QString xpathOf(const QString& file, const char* expression)
{
    // The tool's result is not checked here: after a failure the output holds the complaint, which
    // then differs from the expected value and shows up in the caller's message. The option
    // --nonet keeps xmllint from fetching the DTD over the network.
    QString output;
    jorv::test::runTool("xmllint", {"--nonet", "--xpath", QLatin1String(expression), file},
                        &output);
    // One line break is taken off, not all trailing space, so a value that itself ends in a line
    // break keeps it.
    if (output.endsWith(QLatin1Char('\n')))
        output.chop(1);
    return output;
}

TEST(RequestsGolden, EveryBuilderWritesItsGoldenBytes)
{
    // One object serves all cases in turn, so a builder that left something behind for the next
    // would show as a difference.
    const OrderRequests requests(goldenSession());
    for (const auto& c : requestCases()) {
        SCOPED_TRACE(c.golden);
        EXPECT_EQ(c.build(requests).toUtf8(), goldenBytes(c.golden));
    }
}

TEST(RequestsGolden, LoginIsExactlyTheDocumentTheServerExpects)
{
    const OrderRequests requests(goldenSession());
    // The text stands here in full, apart from the golden files, so rewriting those cannot hide a
    // change. The space after encoding= and the missing line breaks between the elements belong to
    // the expected bytes.
    EXPECT_EQ(requests.getLoginRequest("a@b.de", "pw"),
              QStringLiteral(
                  "<?xml version=\"1.0\" encoding= \"UTF-8\"?>\n"
                  "<!DOCTYPE login_request SYSTEM \"http://h/xtci2.1/dtd/login_request.dtd\">\n"
                  "<login_request>\n"
                  "<ocsid>S1</ocsid><login>a@b.de</login><pwd>pw</pwd></login_request>"));
}

TEST(RequestsGolden, OrderFinishCarriesTheStoredQueryStringOnlyAndEscapedOnce)
{
    const OrderRequests requests(goldenSession());
    const QString plain = requests.getOrderFinishRequest(std::nullopt);
    // Without a stored string the query element is left out altogether, not written empty: the
    // session id is directly followed by the closing tag. The blank line before the root uses
    // CRLF, unlike the plain line feeds of the login.
    EXPECT_TRUE(plain.endsWith(
        QStringLiteral("\r\n\r\n<orderfinish_request><ocsid>S1</ocsid></orderfinish_request>")));
    // Already escaped when it was stored: the entities go out as they are.
    const QString stored = OrderRequests::encodeCharecter(QStringLiteral("a=1&b=<x>"));
    // The stored form is a=1&amp;b=&lt;x&gt;. A second escape in the builder would turn &amp; into
    // &amp;amp; and the server would read back the entities instead of the characters.
    const QString withQuery = requests.getOrderFinishRequest(stored);
    EXPECT_TRUE(
        withQuery.contains(QStringLiteral("\r\n\r\n<form_based_payment_query_string>a=1&amp;b=&lt;"
                                          "x&gt;</form_based_payment_query_string>\r\n"
                                          "</orderfinish_request>")));
}

TEST(RequestsGolden, BuildersTakeNoValueFromAnotherSession)
{
    // A builder is a function of its session: a second session changes only what it names.
    ordering::RequestSession other = goldenSession();
    // The load balancer's DTD location is left as it was, so the last check can show that its
    // request does not follow strDtdURL.
    other.strOCSID = QStringLiteral("S2");
    other.strDtdURL = QStringLiteral("https://x/dtd");
    const QString login = OrderRequests(other).getLoginRequest("a@b.de", "pw");
    EXPECT_TRUE(login.contains(QStringLiteral("SYSTEM \"https://x/dtd/login_request.dtd\"")));
    EXPECT_TRUE(login.contains(QStringLiteral("<ocsid>S2</ocsid>")));
    // The load balancer's DTD is its own.
    EXPECT_TRUE(OrderRequests(other).getLoadbalenceRequest().contains(
        QStringLiteral("SYSTEM \"http://lb/xtci2.1/dtd/xtci2_request.dtd\"")));
}

TEST(RequestsGolden, XmllintAcceptsEveryRequest)
{
    // If the tool is not available the test ends here, before anything is built or written.
    if (!jorv::test::requireTool("xmllint", "to check that every request is well-formed XML"))
        return;
    const jorv::test::TempDir folder;
    const OrderRequests requests(goldenSession());
    QStringList files;
    for (const auto& c : requestCases()) {
        const QString file = folder.filePath(QLatin1String(c.golden) + QStringLiteral(".xml"));
        jorv::test::writeAll(file, asDocument(c.build(requests)));
        files << file;
    }
    QString output;
    // All files go through a single run, and the output is attached so that a failure shows which
    // file xmllint complained about.
    EXPECT_TRUE(jorv::test::runTool("xmllint", QStringList{"--noout", "--nonet"} + files, &output))
        << output.toStdString();
    // With --noout the tool prints nothing for a good document, so this also catches warnings that
    // leave its exit code at success.
    EXPECT_EQ(output, QString());
}

TEST(RequestsGolden, MarkupTypedIntoAFormReachesTheServerAsTyped)
{
    if (!jorv::test::requireTool("xmllint", "to read the requests back as XML"))
        return;
    const jorv::test::TempDir folder;
    const OrderRequests requests(goldenSession());
    ordering::PostalAddress address = jorv::test::requests::goldenAddress();
    address.street = jorv::test::requests::markupStreet();

    struct Check {
        QString request;
        const char* xpath;
        QString expected;
    };
    // The boxes have to be on, since the password is sent only with its box set and the check on
    // //pwd would otherwise find nothing.
    ordering::UserChangeDetails change = jorv::test::requests::goldenUserChange(true);
    change.address = address;
    change.password = QStringLiteral("<&>\"'");
    // The XPath function string() gives the text with its entities resolved, so each row is a
    // round trip: A&B sent as A&amp;B comes back as A&B, while a value escaped twice would come
    // back as A&amp;B. The rows cover element text as well as the attributes street, mode and
    // timestamp.
    const Check checks[] = {
        {requests.getUserAddRequest(jorv::test::requests::goldenUserAdd(address)),
         "string(//street)", address.street},
        {requests.getUserChangeRequest(change), "string(//street)", address.street},
        {requests.getUserChangeRequest(change), "string(//pwd)", change.password},
        {OrderRequests::getShippingInfoXMLString(address), "string(//shipping_address/@street)",
         address.street},
        {requests.getLoginRequest("a&b@c.de", "p<w>&\"'"), "string(//pwd)", "p<w>&\"'"},
        {requests.getCouponCheckRequest("<C&D>"), "string(//couponid)", "<C&D>"},
        {requests.getLocationListRequest(false, "1&2", "<Ort>"), "string(//city)", "<Ort>"},
        {requests.getEndSessionRequest("a\"b&c"), "string(//endsession_request/@mode)", "a\"b&c"},
        {requests.getPriceListRequest("x\"<y>"), "string(//pricelist_request/@timestamp)",
         "x\"<y>"},
        {requests.getSecurityAnswerRequest("a@b.de", "R&D <1>"), "string(//sec_answer)", "R&D <1>"},
    };
    // The requests have no names of their own and some use the same builder, so a counter keeps
    // their files apart.
    int n = 0;
    for (const Check& check : checks) {
        SCOPED_TRACE(check.request.toStdString());
        const QString file = folder.filePath(QStringLiteral("markup%1.xml").arg(n++));
        jorv::test::writeAll(file, asDocument(check.request));
        EXPECT_EQ(xpathOf(file, check.xpath), check.expected);
    }
}

TEST(RequestsGolden, AQuoteInADtdLocationKeepsTheDocumentWellFormed)
{
    if (!jorv::test::requireTool("xmllint", "to check that the request is well-formed XML"))
        return;
    ordering::RequestSession session = goldenSession();
    // A system literal ends at its quote and knows no entities. The quote must therefore become
    // %22, while the ampersand and the angle brackets stay as they are.
    session.strDtdURL = QStringLiteral("http://h/\"d&t<d>");
    const QString login = OrderRequests(session).getLoginRequest("a@b.de", "pw");
    EXPECT_TRUE(login.contains(QStringLiteral("SYSTEM \"http://h/%22d&t<d>/login_request.dtd\">")));
    const jorv::test::TempDir folder;
    const QString file = folder.filePath(QStringLiteral("login.xml"));
    // A login carries its own declaration, so it is written without asDocument().
    jorv::test::writeAll(file, login.toUtf8());
    QString output;
    EXPECT_TRUE(jorv::test::runTool("xmllint", {"--noout", "--nonet", file}, &output))
        << output.toStdString();
}

} // namespace
