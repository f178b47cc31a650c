// The server's time stamps: the strict comparison, the stamp of a stored file, and setting the
// stored price list's stamp back.
#include "ordering/model/ServerTimeStamp.h"

#include "AlertKeys.h"
#include "ModelFixtures.h"
#include "QStringPrinter.h"
#include "platform/Alert.h"

#include <QFileInfo>

#include <tinyxml.h>

#include <gtest/gtest.h>

using namespace jorv::test::orderingmodel;
namespace stamps = ordering::stamps;

TEST(ModelStampsTest, CompareDateIsTrueOnlyForAStrictlyEarlierParsedStamp)
{
    const struct {
        const char* oldStamp;
        const char* newStamp;
        bool earlier;
    } cases[] = {
        {"2007-10-30T15:25:37", "2007-10-30T15:25:37", false},
        {"2007-10-30T15:25:37", "2007-10-30T15:25:38", true},
        {"2007-10-30T15:25:38", "2007-10-30T15:25:37", false},
        {"2007-10-30T23:59:59", "2007-10-31T00:00:00", true},
        {"2007-10-30T15:25:37", "2024-03-01T09:00:00", true},
        // A zone suffix or fractions do not parse, on either side.
        {"2007-10-30T15:25:37", "2007-10-30T15:25:38Z", false},
        {"2007-10-30T15:25:37", "2007-10-30T15:25:38.5", false},
        {"2007-10-30T15:25:37+0100", "2024-03-01T09:00:00", false},
        // Without the letter T, with one-figure fields, with impossible dates.
        {"2007-10-30T15:25:37", "2007-10-30 15:25:38", false},
        {"2007-10-30T15:25:37", "2007-1-30T15:25:38", false},
        {"2007-10-30T15:25:37", "2007-02-30T15:25:38", false},
        {"2007-10-30T15:25:37", "2007-10-30T24:00:00", false},
        {"", "2007-10-30T15:25:38", false},
        {"2007-10-30T15:25:37", "", false},
        {"2007-10-30T15:25:37", "２００７-10-30T15:25:38", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.oldStamp) + " < " + c.newStamp);
        EXPECT_EQ(stamps::compareDate(QString::fromUtf8(c.oldStamp), QString::fromUtf8(c.newStamp)),
                  c.earlier);
    }
}

class ModelStampsFileTest : public UserBackupTest {};

TEST_F(ModelStampsFileTest, TheStampOfAStoredFileComesFromItsNamedRoot)
{
    storeFixture("PriceList.xml", "PriceList-other.xml");
    storeFixture("OrderingDetails.xml", "OrderingDetails-minimal.xml");
    platform::AlertTestHook alerts;
    EXPECT_EQ(stamps::getServerTimeStampOfLocalFile("PriceList.xml"), "2024-04-01T09:00:00");
    EXPECT_EQ(stamps::getServerTimeStampOfLocalFile("OrderingDetails.xml"), "2024-05-01T09:00:00");
    // The root must bear the file's name; a missing attribute gives the empty text.
    storeFixture("PriceList.xml", "OrderingDetails-minimal.xml");
    EXPECT_EQ(stamps::getServerTimeStampOfLocalFile("PriceList.xml"), "");
    storeBytes("PriceList.xml", "<pricelist><content/></pricelist>");
    EXPECT_EQ(stamps::getServerTimeStampOfLocalFile("PriceList.xml"), "");
    EXPECT_EQ(alerts.count(), 0);

    // A file that cannot be loaded shows the installation alert.
    storeBytes("PriceList.xml", "<pricelist server_timestamp=\"2024");
    EXPECT_EQ(stamps::getServerTimeStampOfLocalFile("PriceList.xml"), "");
    EXPECT_EQ(jorv::test::alertKeys(alerts), QStringList{"OOP_INSTALLATION_FILES_MISSING"});
}

namespace {

// The document as elements, attributes and texts, to compare two documents but for one value.
std::string stampsOutline(const TiXmlNode* node)
{
    std::string out;
    for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
        if (const TiXmlElement* element = child->ToElement()) {
            out += "<" + std::string(element->Value());
            for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
                out += " " + std::string(a->Name()) + "=" + a->Value();
            out += ">" + stampsOutline(element) + "</>";
        } else if (const TiXmlText* text = child->ToText()) {
            out += text->Value();
        }
    }
    return out;
}

std::string stampsOutlineOf(const QByteArray& bytes)
{
    TiXmlBase::SetCondenseWhiteSpace(false);
    TiXmlDocument document;
    document.Parse(bytes.constData());
    return stampsOutline(&document);
}

// The outline of a price list stamped 2024-03-01T09:00:00 with the stamp set back.
std::string withStampSetBack(std::string outline)
{
    const std::string from = "server_timestamp=2024-03-01T09:00:00";
    const std::size_t at = outline.find(from);
    if (at == std::string::npos)
        return "no stamp 2024-03-01T09:00:00 in " + outline;
    return outline.replace(at, from.size(), "server_timestamp=2007-10-30T15:25:37");
}

} // namespace

TEST_F(ModelStampsFileTest, TheResetChangesOnlyTheStampOfTheUsersCopy)
{
    const QString shipped = QFileInfo(platform::Places::shippedPath(platform::Place::Backup)
                                      + "/PriceList.xml")
                                .canonicalFilePath();
    const QByteArray shippedBefore = jorv::test::readAll(shipped);
    ASSERT_FALSE(shippedBefore.isEmpty());

    // From the shipped copy: the user's copy is made, the shipped one stays.
    ASSERT_TRUE(stamps::changeServerTimeStampOfPriceList());
    const QByteArray reset = jorv::test::readAll(userBackupFile("PriceList.xml"));
    EXPECT_EQ(jorv::test::readAll(shipped), shippedBefore);
    EXPECT_EQ(jorv::test::modeOf(userBackupFile("PriceList.xml")), 0600u);
    EXPECT_EQ(jorv::test::modeOf(platform::Places::path(platform::Place::Backup)), 0700u);
    EXPECT_EQ(stampsOutlineOf(reset), withStampSetBack(stampsOutlineOf(shippedBefore)));

    // The user's own copy: its stamp, and nothing else, is set back.
    storeFixture("PriceList.xml", "PriceList-articles.xml");
    ASSERT_TRUE(stamps::changeServerTimeStampOfPriceList());
    const std::string expected = withStampSetBack(stampsOutlineOf(
        jorv::test::readAll(jorv::test::testDataPath("ordering/model/PriceList-articles.xml"))));
    EXPECT_EQ(stampsOutlineOf(jorv::test::readAll(userBackupFile("PriceList.xml"))), expected);
    EXPECT_EQ(jorv::test::modeOf(userBackupFile("PriceList.xml")), 0600u);
    platform::AlertTestHook alerts;
    EXPECT_EQ(stamps::getServerTimeStampOfLocalFile("PriceList.xml"), "2007-10-30T15:25:37");

    // A file of another kind is left alone; a damaged one gets the installation alert.
    storeFixture("PriceList.xml", "PriceList-otherroot.xml");
    EXPECT_FALSE(stamps::changeServerTimeStampOfPriceList());
    EXPECT_EQ(
        jorv::test::readAll(userBackupFile("PriceList.xml")),
        jorv::test::readAll(jorv::test::testDataPath("ordering/model/PriceList-otherroot.xml")));
    storeFixture("PriceList.xml", "PriceList-cut.xml");
    EXPECT_FALSE(stamps::changeServerTimeStampOfPriceList());
    EXPECT_EQ(jorv::test::alertKeys(alerts), QStringList{"OOP_INSTALLATION_FILES_MISSING"});
}
