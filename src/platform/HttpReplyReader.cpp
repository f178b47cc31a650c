// Reading a reply from the bytes received so far. Every limit is checked on what has arrived so
// that a part still coming is refused as soon as it is known to pass the limit, and never later
// accepted when the same bytes arrive in another way.
#include "platform/HttpReplyReader.h"

#include "platform/UrlLoader.h"

#include <QList>

namespace platform {

namespace {

using State = HttpReply::State;

// The end of the line that starts at `at`, or -1 while it is still coming; `tooLong` when it
// passes the line limit, seen as soon as the bytes there show it.
qsizetype lineEnd(const QByteArray& data, qsizetype at, bool& tooLong)
{
    const qsizetype end = data.indexOf("\r\n", at);
    // Not found: the line end can only start at the last byte or later.
    tooLong = (end < 0 ? data.size() - 1 : end) - at > httpreply::kMaxLineBytes;
    return end;
}

// Decodes a chunked body from `from`; Incomplete until the last chunk and the trailer's end.
State readChunks(const QByteArray& data, qsizetype from, QByteArray& body)
{
    qsizetype at = from;
    bool tooLong = false;
    for (;;) {
        const qsizetype end = lineEnd(data, at, tooLong);
        if (tooLong)
            return State::Malformed;
        if (end < 0)
            return State::Incomplete;
        bool valid = false;
        const qint64 size
            = data.mid(at, end - at).split(';').first().trimmed().toLongLong(&valid, 16);
        if (!valid || size < 0)
            return State::Malformed;
        at = end + 2;
        if (size == 0) {
            // Trailer lines up to an empty one.
            for (;;) {
                const qsizetype trailerEnd = lineEnd(data, at, tooLong);
                if (tooLong)
                    return State::Malformed;
                if (trailerEnd < 0)
                    return State::Incomplete;
                const bool empty = trailerEnd == at;
                at = trailerEnd + 2;
                if (empty)
                    return State::Complete;
            }
        }
        if (size > UrlLoader::kMaxReplyBytes - body.size())
            return State::TooLarge;
        const qsizetype chunkEnd = at + qsizetype(size);
        if (data.size() < chunkEnd + 2)
            return data.size() > chunkEnd && data[chunkEnd] != '\r' ? State::Malformed
                                                                    : State::Incomplete;
        if (data[chunkEnd] != '\r' || data[chunkEnd + 1] != '\n')
            return State::Malformed;
        body += data.mid(at, qsizetype(size));
        at = chunkEnd + 2;
    }
}

// The status code: three digits.
int statusCode(const QByteArray& text)
{
    if (text.size() != 3)
        return -1;
    for (const char digit : text)
        if (digit < '0' || digit > '9')
            return -1;
    return text.toInt();
}

} // namespace

HttpReply readHttpReply(QByteArray data, bool closed)
{
    HttpReply read;
    for (;;) {
        const qsizetype headEnd = data.indexOf("\r\n\r\n");
        // Not found: the head's end can only start in the last three bytes or later.
        if ((headEnd < 0 ? data.size() - 3 : headEnd) > httpreply::kMaxHeadBytes) {
            read.state = State::Malformed;
            return read;
        }
        if (headEnd < 0)
            return read;
        const QList<QByteArray> lines = data.left(headEnd).split('\n');
        const QList<QByteArray> status = lines.first().trimmed().split(' ');
        const int code = status.size() >= 2 ? statusCode(status[1]) : -1;
        if (code < 100 || !status[0].startsWith("HTTP/1.")) {
            read.state = State::Malformed;
            return read;
        }
        // An interim reply ("100 Continue"): the real one follows.
        if (code < 200) {
            data.remove(0, headEnd + 4);
            continue;
        }
        read.status = code;
        qint64 length = -1;
        bool chunked = false;
        QByteArray connection;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = lines[i].left(colon).trimmed().toLower();
            const QByteArray value = lines[i].mid(colon + 1).trimmed().toLower();
            if (name == "content-length") {
                bool valid = false;
                length = value.toLongLong(&valid);
                if (!valid || length < 0) {
                    read.state = State::Malformed;
                    return read;
                }
            } else if (name == "transfer-encoding") {
                chunked = value.contains("chunked");
            } else if (name == "connection") {
                connection = value;
            }
        }
        read.keepAlive = status[0] == "HTTP/1.1" ? !connection.contains("close")
                                                 : connection.contains("keep-alive");
        const qsizetype start = headEnd + 4;
        if (code == 204 || code == 304) {
            read.state = State::Complete;
        } else if (chunked) {
            read.state = readChunks(data, start, read.body);
        } else if (length >= 0) {
            if (length > UrlLoader::kMaxReplyBytes)
                read.state = State::TooLarge;
            else if (data.size() - start >= length) {
                read.body = data.mid(start, qsizetype(length));
                read.state = State::Complete;
            }
        } else {
            // Ends with the connection.
            read.keepAlive = false;
            if (data.size() - start > UrlLoader::kMaxReplyBytes)
                read.state = State::TooLarge;
            else if (closed) {
                read.body = data.mid(start);
                read.state = State::Complete;
            }
        }
        if (read.state != State::Complete)
            read.body.clear();
        return read;
    }
}

} // namespace platform
