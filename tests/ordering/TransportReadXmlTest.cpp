// Reading one value out of an order server's reply: where each tag lies, and the fallbacks of a
// missing element, a missing "content" and a reply that is not XML.
#include "ordering/transport/OrderReplyReader.h"

#include <gtest/gtest.h>

#include <optional>

using ordering::orderreply::readXML;

namespace {

// Stands for "no value", so that the tables can tell a missing value from an empty one. None of
// the replies below holds this text as a value.
const QString kNone = QStringLiteral("<none>");

// Turns the optional into a plain string: a tag without a value gives kNone, an empty value stays
// "".
QString valueOf(const QString& reply, const char* tag)
{
    return readXML(reply, QString::fromLatin1(tag)).value_or(kNone);
}

// The values lie in three places: "status", "content" and, for server_timestamp, an attribute of
// the root. The escaped ampersands check that entities come out decoded, and "Färbe" that letters
// outside ASCII survive.
const QString kFull = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<login_response server_timestamp=\"2030-01-01T00:00:00\">\n"
    "  <status>\n    <errorcode>0</errorcode>\n    <errortext>OK &amp; fine</errortext>\n"
    "  </status>\n"
    "  <content>\n"
    "    <ocsid>S1</ocsid><ord_id>42</ord_id>\n"
    "    <ordertxt>line one\n   indented line\n\nlast</ordertxt>\n"
    "    <form_based_payment_url>https://pay/x?a=1&amp;b=2</form_based_payment_url>\n"
    "    <url_success>s</url_success><url_failure>f</url_failure>\n"
    "    <question>Färbe?</question><last_change>2020</last_change><email>a@b.de</email>\n"
    "  </content>\n"
    "</login_response>");

} // namespace

// Every tag is read from the same reply. The last two rows ask for names that kFull lacks, and
// both give an empty value, not kNone.
TEST(TransportReadXml, EachTagReadsItsPlaceInTheReply)
{
    const struct {
        const char* tag;
        QString value;
    } cases[] = {
        {"errorcode", "0"},
        {"errortext", "OK & fine"},
        {"ocsid", "S1"},
        {"ord_id", "42"},
        // Line breaks and leading blanks are kept.
        {"ordertxt", "line one\n   indented line\n\nlast"},
        {"form_based_payment_url", "https://pay/x?a=1&b=2"},
        {"url_success", "s"},
        {"url_failure", "f"},
        {"question", QStringLiteral("Färbe?")},
        {"last_change", "2020"},
        {"email", "a@b.de"},
        {"server_timestamp", "2030-01-01T00:00:00"},
        {"address_data", ""},
        {"no_such_tag", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(valueOf(kFull, c.tag), c.value);
    }
}

TEST(TransportReadXml, MissingPiecesGiveTheTablesFallbacks)
{
    // Has "content", but with none of the tags asked for, and neither an error text nor a
    // timestamp. The code 401 is therefore the only text a fallback can return.
    const QString noText = QStringLiteral(
        "<r><s><errorcode>401</errorcode></s><content><other/></content></r>");
    // The code "0" and the text "T" differ, so a row shows which of the two a tag falls back to.
    // The parent is called "s" here, so the code is found without an element named "status".
    const QString noContent = QStringLiteral(
        "<r><s><errorcode>0</errorcode><errortext>T</errortext></s></r>");
    // The element lies two levels below "content" and is empty. The value expected for it is its
    // own name, which tells that it is there, while a reply without it gives "".
    const QString addressData = QStringLiteral(
        "<r><s><errorcode>0</errorcode></s><content><list><entry><address_data/></entry></list>"
        "</content></r>");
    const struct {
        const char* name;
        QString reply;
        const char* tag;
        QString value;
    } cases[] = {
        // No "errortext": the error code again.
        {"no errortext", noText, "errortext", "401"},
        // "content" without "ocsid"/"ord_id": no value; the other content tags are empty.
        {"content without ocsid", noText, "ocsid", kNone},
        {"content without ord_id", noText, "ord_id", kNone},
        {"content without ordertxt", noText, "ordertxt", ""},
        {"content without email", noText, "email", ""},
        {"content without question", noText, "question", ""},
        {"no timestamp", noText, "server_timestamp", kNone},
        // No "content": the error code, or the error text for two tags.
        {"no content: ocsid", noContent, "ocsid", "0"},
        {"no content: ord_id", noContent, "ord_id", "0"},
        {"no content: url_failure", noContent, "url_failure", "0"},
        {"no content: last_change", noContent, "last_change", "T"},
        {"no content: email", noContent, "email", "T"},
        {"address_data", addressData, "address_data", "address_data"},
        {"address_data missing", noText, "address_data", ""},
        // A reply that is not XML, or an empty one.
        {"HTML page", "<html><body><h1>503 Service Unavailable</h1>", "errorcode",
         "StringNotAssigned"},
        {"plain text", "Service Unavailable", "errorcode", "StringNotAssigned"},
        {"plain text: errortext", "Service Unavailable", "errortext", "StringNotAssigned"},
        {"plain text: ocsid", "Service Unavailable", "ocsid", "StringNotAssigned"},
        {"empty reply", "", "errorcode", ""},
        {"empty error code", "<r><s><errorcode/></s></r>", "errorcode", "StringNotAssigned"},
    };
    // The empty reply and the unreadable one differ: "" gives an empty error code, but "Service
    // Unavailable" gives "StringNotAssigned", whichever of the three tags is asked for. An empty
    // "errorcode" element in a well-formed reply also reads as "StringNotAssigned", so it can't be
    // taken for the code "0".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(valueOf(c.reply, c.tag), c.value);
    }
    // An empty tag name gives an empty value. Comparing the optional itself, without valueOf,
    // would fail if there were no value.
    EXPECT_EQ(readXML(kFull, QString()), QString());
}
