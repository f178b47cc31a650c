// The reader of an HTTP/1.1 reply as it arrives on a connection: the status line, the headers,
// and a body by its length, its chunks or the connection's end, bounded in every part. Called
// again with everything received so far each time more arrives; the first answer that is not
// Incomplete decides, whatever pieces the bytes came in.
#pragma once

#include <QByteArray>

namespace platform {

struct HttpReply {
    enum class State { Incomplete, Complete, Malformed, TooLarge };
    State state = State::Incomplete;
    // The final status (an interim "1xx" reply before it is passed over).
    int status = 0;
    QByteArray body;
    // Whether the server keeps the connection for another request.
    bool keepAlive = false;
};

namespace httpreply {
// A head (status line and headers) longer than this is refused.
constexpr qsizetype kMaxHeadBytes = 64 * 1024;
// As is a chunk's size line or a trailer line longer than this.
constexpr qsizetype kMaxLineBytes = 1024;
} // namespace httpreply

// Reads the reply at the start of `data` (everything received); `closed` when the peer has ended
// the connection, which completes a body that has no length. A body above
// UrlLoader::kMaxReplyBytes is TooLarge.
HttpReply readHttpReply(QByteArray data, bool closed);

} // namespace platform
