// Fuzz target: the order server's replies, which come from the network: every tag read out of
// any bytes, and the addresses of a load-balancing reply.
#include "ordering/transport/OrderReplyReader.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1u << 20)
        return -1;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString reply = QString::fromUtf8(bytes);
    for (const char* tag : ordering::orderreply::replyTags())
        (void)ordering::orderreply::readXML(reply, QString::fromLatin1(tag));
    (void)ordering::orderreply::readLoadBalance(bytes);
    return 0;
}
