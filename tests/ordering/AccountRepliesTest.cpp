// The readers of the user information, address information and location list replies: what they
// take from whole replies, and that damaged ones (no "content", a missing element, a cut text)
// give nothing or less, never a crash.
#include "QUBArchiving/XmlFile.h"
#include "ordering/account/AccountReplies.h"
#include "ordering/locations/LocationList.h"

#include "QStringPrinter.h"

#include <tinyxml.h>

#include <gtest/gtest.h>

using ordering::account::addressDataFields;
using ordering::account::ReplyFields;
using ordering::account::userInfoFields;
using ordering::locations::readLocationList;

namespace {

// Read as the wizard's loader reads a stored reply: a text that is not well-formed leaves the
// document empty.
TiXmlDocument parsed(const char* text)
{
    // TinyXML can leave a partly built tree behind after an error. Clearing it means that a cut
    // text gives the readers no root at all, where they might otherwise find the first few fields
    // and take them for a whole reply.
    TiXmlDocument document;
    if (archiving::xmlfile::parse(QByteArray(text), document) != archiving::xmlfile::Load::Loaded)
        document.Clear();
    return document;
}

// Twelve children under "content". The reader drops the first, `userid`, and the empty
// `company_name`, which leaves the ten fields the test counts.
const char kUserInfo[] = R"(<userinfo_reply><errorcode>0</errorcode><content>
<userid>7</userid><salutation>Mrs</salutation><firstname>Anna</firstname>
<lastname>Berg</lastname><company_name></company_name><street>Lindenstraße 12</street>
<city_part>Mitte</city_part><city>Berlin</city><zip>10115</zip><country>Germany</country>
<phone>030 1234567</phone><cellularphone>0171 1234567</cellularphone></content></userinfo_reply>)";

// Here the values are attributes of `address_data`, three levels below "content", and not child
// elements. There are seven of them, and no phone.
const char kAddressInfo[] = R"(<addressinfo_reply><errorcode>0</errorcode><content>
<addresses type="shipping"><address><address_data salutation="Mr" firstname="Ben"
lastname="Kurz" street="Weg 1" zip="20095" city="Hamburg" country="Germany"/></address>
</addresses></content></addressinfo_reply>)";

// The second location has an empty name and the third an unknown element between name and street,
// so the rows show how a gap and a foreign element are handled.
const char kLocations[] = R"(<locationlist_reply><errorcode>0</errorcode><content>
<location><loc_id>501</loc_id><name>Foto Eins</name><street>Hauptstraße 4</street>
<zip>10117</zip><city>Berlin</city></location>
<location><loc_id>502</loc_id><name></name><street>Marktplatz 9</street><zip>20095</zip>
<city>Hamburg</city></location>
<location><loc_id>503</loc_id><name>Drei</name><extra>x</extra><street>Ring 2</street>
<zip>1010</zip><city>Wien</city></location></content></locationlist_reply>)";

} // namespace

TEST(AccountRepliesTest, UserInformationTakesTheFieldsAfterTheFirstChild)
{
    const std::optional<ReplyFields> fields = userInfoFields(parsed(kUserInfo));
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->value("salutation"), "Mrs");
    // Compared as a wide literal because of the "ß", which also proves that the reply's UTF-8
    // bytes are decoded as such.
    EXPECT_EQ(fields->value("street"), QStringLiteral("Lindenstraße 12"));
    EXPECT_EQ(fields->value("cellularphone"), "0171 1234567");
    // Without text: absent, so the form keeps what it holds.
    EXPECT_FALSE(fields->contains("company_name"));
    // Twelve children less the skipped first one and the empty company name.
    EXPECT_EQ(fields->size(), 10);
    // The first child is never a field, even when it has a field's name.
    const std::optional<ReplyFields> first = userInfoFields(
        parsed("<r><content><zip>1</zip><city>X</city></content></r>"));
    ASSERT_TRUE(first);
    // Of the two children only the city is left. The zip is passed over for its position, whatever
    // its name.
    EXPECT_EQ(*first, (ReplyFields{{"city", "X"}}));
}

TEST(AccountRepliesTest, AddressInformationTakesTheAttributesOfItsAddress)
{
    const std::optional<ReplyFields> fields = addressDataFields(parsed(kAddressInfo));
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->value("firstname"), "Ben");
    EXPECT_EQ(fields->value("zip"), "20095");
    // An attribute the reply does not have is absent from the fields and not present with an empty
    // value.
    EXPECT_FALSE(fields->contains("phone"));
    EXPECT_EQ(fields->size(), 7);
}

TEST(AccountRepliesTest, LocationsAreRowsAndRecordsInReplyOrder)
{
    const auto list = readLocationList(parsed(kLocations));
    ASSERT_TRUE(list);
    // The empty name of the second location goes together with its comma, so that row starts with
    // the street. In the third, the unknown element is passed over and leaves no trace.
    EXPECT_EQ(list->rows,
              (QStringList{QStringLiteral("Foto Eins,Hauptstraße 4,10117,Berlin"),
                           "Marktplatz 9,20095,Hamburg", "Drei,Ring 2,1010,Wien"}));
    // Guards the indexing below. A row and its record share one index, and the address in a record
    // is the same text as the row.
    ASSERT_EQ(list->records.size(), 3u);
    EXPECT_EQ(list->records[2].value("LOCATION_ID").toString(), "503");
    EXPECT_EQ(list->records[1].value("LOCATION_ADDRESS").toString(), "Marktplatz 9,20095,Hamburg");
}

TEST(AccountRepliesTest, DamagedRepliesGiveNothingOrLess)
{
    // The three flags say which reader still gives a result. The user information reader needs no
    // more than one element inside "content", so it answers for the last three rows too, though
    // that first child is never a field itself. The other two need their own elements at the right
    // depth. In the fifth row the root is `reply`, and a "content" beside it does not count.
    const struct {
        const char* name;
        const char* text;
        bool userInfo;
        bool addressInfo;
        bool locations;
    } cases[] = {
        {"empty", "", false, false, false},
        {"no content", "<reply><errorcode>0</errorcode></reply>", false, false, false},
        {"empty content", "<reply><content></content></reply>", false, false, false},
        {"content of text", "<reply><content>text</content></reply>", false, false, false},
        {"content not under the root", "<reply/><content><a/><b/></content>", false, false, false},
        {"cut in the middle", "<reply><content><userid>7</userid><firstname>An", false, false,
         false},
        {"no address data", "<reply><content><addresses><address/></addresses></content></reply>",
         true, false, false},
        {"address data one level too high",
         "<reply><content><addresses><address_data zip=\"1\"/></addresses></content></reply>", true,
         false, false},
        {"no location", "<reply><content><place/></content></reply>", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Parsed once and handed to all three readers, which therefore judge the very same tree.
        const TiXmlDocument document = parsed(c.text);
        EXPECT_EQ(userInfoFields(document).has_value(), c.userInfo);
        EXPECT_EQ(addressDataFields(document).has_value(), c.addressInfo);
        EXPECT_EQ(readLocationList(document).has_value(), c.locations);
    }
}

// Each part is searched for after the one found before it, and the first one missing ends the
// address. Without a street the name has already been written with its comma, giving "N,". With
// the city before the zip, the zip is found by stepping over the city, but no city follows it,
// giving "N,S,Z,". An empty `loc_id` still serves as the starting point, so its address is whole
// and only the id is missing.
TEST(AccountRepliesTest, ALocationWithoutItsPartsInOrderEndsItsAddress)
{
    const struct {
        const char* name;
        const char* location;
        const char* row;
        const char* id;
    } cases[] = {
        {"whole", "<loc_id>1</loc_id><name>N</name><street>S</street><zip>Z</zip><city>C</city>",
         "N,S,Z,C", "1"},
        // Without "loc_id" nothing after it is found: no id, an empty row.
        {"no loc_id", "<name>N</name><street>S</street><zip>Z</zip><city>C</city>", "", nullptr},
        {"empty loc_id", "<loc_id/><name>N</name><street>S</street><zip>Z</zip><city>C</city>",
         "N,S,Z,C", nullptr},
        {"no street", "<loc_id>1</loc_id><name>N</name><zip>Z</zip><city>C</city>", "N,", "1"},
        {"city before zip",
         "<loc_id>1</loc_id><name>N</name><street>S</street><city>C</city>"
         "<zip>Z</zip>",
         "N,S,Z,", "1"},
        {"nothing inside", "", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = std::string("<r><content><location>") + c.location
            + "</location></content></r>";
        const auto list = readLocationList(parsed(text.c_str()));
        // Even a location with nothing inside yields a list with one row. An unusable address
        // gives an empty text and does not drop the entry, which keeps rows and records in step.
        ASSERT_TRUE(list);
        ASSERT_EQ(list->rows.size(), 1);
        EXPECT_EQ(list->rows.first(), QString::fromUtf8(c.row));
        // A null id in the table means the key must be absent from the record, not present with an
        // empty text.
        EXPECT_EQ(list->records.front().contains("LOCATION_ID"), c.id != nullptr);
        if (c.id) {
            EXPECT_EQ(list->records.front().value("LOCATION_ID").toString(), c.id);
        }
    }
}
