// Damaged replies (the fuzz target's table): every tag and the load-balancing addresses are read
// out of them without a crash, and a reply that is not a whole document has no error code.
#include "ordering/transport/OrderReplyReader.h"

#include <gtest/gtest.h>

using namespace ordering::orderreply;

namespace {

const QByteArray kWhole = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r server_timestamp=\"t\"><status>"
    "<errorcode>0</errorcode><errortext>OK</errortext></status><content><ocsid>S1</ocsid>"
    "<ordertxt>text</ordertxt></content></r>");

QByteArray nested(int depth)
{
    return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
}

} // namespace

TEST(TransportDamagedReply, EveryTagReadsDamagedRepliesWithoutACrash)
{
    const QByteArray big = "<r><status><errorcode>0</errorcode></status><content><ordertxt>"
        + QByteArray(20 << 20, 'x') + "</ordertxt></content></r>";
    const struct {
        const char* name;
        QByteArray bytes;
        // The error code the reply reads as.
        QString code;
    } cases[] = {
        {"whole", kWhole, "0"},
        {"cut", kWhole.left(kWhole.size() / 2), "StringNotAssigned"},
        {"cut inside the code", kWhole.left(kWhole.indexOf("</errorcode>") - 1),
         "StringNotAssigned"},
        {"not XML", "HTTP/1.1 200 OK\r\n\r\n\xff\xfe\x00garbage", "StringNotAssigned"},
        {"100 000 nested elements", nested(100000), "StringNotAssigned"},
        {"20 MiB", big, "0"},
        {"20 MiB of one byte", QByteArray(20 << 20, '<'), "StringNotAssigned"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString reply = QString::fromUtf8(c.bytes);
        // Each tag parses the reply anew: the large ones are read for two tags only.
        if (c.bytes.size() < (1 << 20)) {
            for (const char* tag : replyTags())
                (void)readXML(reply, QString::fromLatin1(tag));
        }
        EXPECT_EQ(readXML(reply, QStringLiteral("errorcode")), c.code);
        (void)readLoadBalance(c.bytes);
    }
    EXPECT_EQ(readXML(QString::fromUtf8(big), QStringLiteral("ordertxt"))->size(), 20 << 20);
    EXPECT_FALSE(readLoadBalance(nested(100000)).has_value());
    EXPECT_FALSE(readLoadBalance(kWhole.left(20)).has_value());
}
