// Fuzz target: the reader of an HTTP reply from the order server's pages address, as the pages'
// connection calls it: with everything received so far each time more arrives, then once more
// when the server closes. Beyond "no crash": the first prefix that decides decides what the whole
// reply does (the pieces the network cuts a reply into never change the outcome), an end of the
// connection never turns a complete reply into another one, and no body passes the reply limit.
#include "Bounds.h"

#include "platform/HttpReplyReader.h"
#include "platform/UrlLoader.h"

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

using jorvfuzz::requireProperty;
using platform::HttpReply;

bool same(const HttpReply& a, const HttpReply& b)
{
    if (a.state != b.state)
        return false;
    if (a.state != HttpReply::State::Complete)
        return true;
    return a.status == b.status && a.body == b.body && a.keepAlive == b.keepAlive;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1u << 20)
        return -1;
    const jorvfuzz::TimeBudget budget;
    const QByteArray whole(reinterpret_cast<const char*>(data), qsizetype(size));
    const HttpReply open = platform::readHttpReply(whole, false);
    const HttpReply closed = platform::readHttpReply(whole, true);
    for (const HttpReply* read : {&open, &closed})
        requireProperty(read->body.size() <= platform::UrlLoader::kMaxReplyBytes,
                        "no body passes the reply limit");
    if (open.state != HttpReply::State::Incomplete)
        requireProperty(same(open, closed), "the end of the connection changes no decided reply");
    if (closed.state == HttpReply::State::Complete)
        requireProperty(closed.status >= 200 && closed.status <= 999,
                        "a complete reply has a final status");

    // Every prefix of a short input (a spread of them for a long one), as the connection reads.
    const qsizetype step = std::max<qsizetype>(1, whole.size() / 2048);
    for (qsizetype length = 0; length < whole.size(); length += step) {
        const HttpReply prefix = platform::readHttpReply(whole.first(length), false);
        if (prefix.state == HttpReply::State::Incomplete)
            continue;
        requireProperty(same(prefix, open), "the first prefix that decides decides the whole");
        break;
    }
    return 0;
}
