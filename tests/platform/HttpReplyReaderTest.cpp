// The reader of the replies the pages' connection receives: each framing of a body, what keeps the
// connection, what is refused, and that the pieces a reply arrives in never change the outcome.
#include "platform/HttpReplyReader.h"

#include "platform/UrlLoader.h"

#include <gtest/gtest.h>

using platform::HttpReply;
using platform::readHttpReply;
using State = HttpReply::State;

namespace {

// The local order server's reply to a session request, as recorded, with its body shortened.
const QByteArray kHead = "HTTP/1.1 200 OK\r\nServer: JorvLocalOrderServer/1.0\r\n"
                         "Content-Type: text/xml; charset=UTF-8\r\n";
// 53 bytes long. The chunked case splits it after 16 bytes and the length cases announce all 53,
// so a change here moves both along.
const QByteArray kBody = "<session_response><ocsid>7</ocsid></session_response>";

// The head must end with its last header's line end and no blank line, because the length header
// and the blank line are added here. The length is taken from the body, so a case that needs a
// short body cuts the finished reply: chopped(3) leaves 50 of the 53 bytes announced.
QByteArray withLength(const QByteArray& head, const QByteArray& body)
{
    return head + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// What the connection decides when the reply arrives in pieces of `piece` bytes, then closes.
HttpReply inPieces(const QByteArray& whole, qsizetype piece)
{
    // Each call gets everything received so far, not just the new piece, since the reader is a
    // plain function given the whole buffer each time. A 100-byte reply in pieces of 40 is offered
    // as 40 and then 80 bytes here, and whole below. A piece as long as the reply or longer skips
    // the loop.
    for (qsizetype length = piece; length < whole.size(); length += piece) {
        const HttpReply read = readHttpReply(whole.first(length), false);
        // The first decision ends the reading, so a prefix judged too early shows up as a wrong
        // outcome even if the whole reply would be judged correctly.
        if (read.state != State::Incomplete)
            return read;
    }
    const HttpReply read = readHttpReply(whole, false);
    // The close is reported only if the whole reply is still undecided. It is what completes a
    // body without a length or chunks, and a reply cut short stays Incomplete even then.
    return read.state != State::Incomplete ? read : readHttpReply(whole, true);
}

} // namespace

TEST(HttpReplyReader, EachFramingOfABody)
{
    // Chunk sizes are hexadecimal: "10" announces 16 bytes and the remaining 37 are written as
    // "25". The extension after the semicolon and the trailer after the zero chunk must not end up
    // in the body.
    const QByteArray chunked = kHead + "Transfer-Encoding: chunked\r\n\r\n" + "10\r\n"
        + kBody.first(16) + "\r\n" + QByteArray::number(kBody.size() - 16, 16) + ";part=2\r\n"
        + kBody.sliced(16) + "\r\n0\r\nX-Trailer: 1\r\n\r\n";
    // In the limit rows, 16777217 and hexadecimal 1000001 are the same size, 16 MiB plus one byte,
    // once as a length and once as a chunk. The chunk size 7fffffffffffffff is the largest signed
    // 64-bit number, so adding it to the 2 bytes already read would overflow; it has to be refused
    // before the sum is made.
    const struct {
        const char* name;
        QByteArray reply;
        bool closed;
        State state;
        int status;
        QByteArray body;
        bool keepAlive;
    } cases[] = {
        {"by its length", withLength(kHead, kBody), false, State::Complete, 200, kBody, true},
        {"by its length, more bytes than announced to come",
         withLength(kHead, kBody).chopped(3),
         false,
         State::Incomplete,
         200,
         {},
         false},
        {"by its length, cut by the server",
         withLength(kHead, kBody).chopped(3),
         true,
         State::Incomplete,
         200,
         {},
         false},
        {"chunked with an extension and a trailer", chunked, false, State::Complete, 200, kBody,
         true},
        {"chunked without its last chunk",
         chunked.first(chunked.indexOf("0\r\nX-")),
         true,
         State::Incomplete,
         200,
         {},
         false},
        {"until the connection ends, still open",
         kHead + "\r\n" + kBody,
         false,
         State::Incomplete,
         200,
         {},
         false},
        {"until the connection ends, closed", kHead + "\r\n" + kBody, true, State::Complete, 200,
         kBody, false},
        {"after an interim reply", "HTTP/1.1 100 Continue\r\n\r\n" + withLength(kHead, kBody),
         false, State::Complete, 200, kBody, true},
        {"no body for 204",
         "HTTP/1.1 204 No Content\r\n\r\n",
         false,
         State::Complete,
         204,
         {},
         true},
        {"the server closes after it", withLength(kHead + "Connection: close\r\n", kBody), false,
         State::Complete, 200, kBody, false},
        {"HTTP/1.0 keeps only when asked", withLength("HTTP/1.0 200 OK\r\n", kBody), false,
         State::Complete, 200, kBody, false},
        {"HTTP/1.0 asked to keep",
         withLength("HTTP/1.0 200 OK\r\nConnection: Keep-Alive\r\n", kBody), false, State::Complete,
         200, kBody, true},
        {"an HTML 503", withLength("HTTP/1.1 503 Service Unavailable\r\n", "<html></html>"), false,
         State::Complete, 503, "<html></html>", true},
        {"not HTTP",
         withLength("SMTP/1.1 200 OK\r\n", kBody),
         false,
         State::Malformed,
         0,
         {},
         false},
        {"no status code", "HTTP/1.1 OK\r\n\r\n", false, State::Malformed, 0, {}, false},
        {"a negative length",
         kHead + "Content-Length: -4\r\n\r\n" + kBody,
         false,
         State::Malformed,
         0,
         {},
         false},
        {"a chunk size that is not a number",
         kHead + "Transfer-Encoding: chunked\r\n\r\nzz\r\n",
         false,
         State::Malformed,
         0,
         {},
         false},
        {"a length above the limit",
         kHead + "Content-Length: 16777217\r\n\r\n",
         false,
         State::TooLarge,
         0,
         {},
         false},
        {"a chunk above the limit",
         kHead + "Transfer-Encoding: chunked\r\n\r\n1000001\r\n",
         false,
         State::TooLarge,
         0,
         {},
         false},
        {"a chunk not closed by its line end",
         kHead + "Transfer-Encoding: chunked\r\n\r\n2\r\nabXY0\r\n\r\n",
         false,
         State::Malformed,
         0,
         {},
         false},
        {"a status that is not three digits",
         withLength("HTTP/1.1 -5 Odd\r\n", kBody),
         false,
         State::Malformed,
         0,
         {},
         false},
        {"a one-digit status, no final reply",
         withLength("HTTP/1.002 1 OK\r\n", kBody),
         false,
         State::Malformed,
         0,
         {},
         false},
        {"a chunk after others that no count holds",
         kHead + "Transfer-Encoding: chunked\r\n\r\n2\r\nab\r\n7fffffffffffffff\r\n",
         false,
         State::TooLarge,
         0,
         {},
         false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const HttpReply read = readHttpReply(row.reply, row.closed);
        EXPECT_EQ(read.state, row.state);
        // Status, body and keepAlive are compared for complete replies only, so the 200 in the
        // Incomplete rows is not checked.
        if (read.state != State::Complete)
            continue;
        EXPECT_EQ(read.status, row.status);
        EXPECT_EQ(read.body, row.body);
        // Depends on version, header and framing together: a body with a length keeps an HTTP/1.1
        // connection unless the server says close, HTTP/1.0 has to ask for it, and a body ended by
        // the close can never keep it.
        EXPECT_EQ(read.keepAlive, row.keepAlive);
    }
}

// A reply is decided the same whether it arrives at once or in pieces of any size.
TEST(HttpReplyReader, ThePiecesAReplyArrivesInNeverChangeTheOutcome)
{
    // The padding value alone fills the whole head limit, so the header's name and the other lines
    // push the head over it.
    const QByteArray longHead = kHead
        + "X-Padding: " + QByteArray(platform::httpreply::kMaxHeadBytes, 'p') + "\r\n";
    // Leading zeros leave the size at 5, which matches "hello", so the length of the line is the
    // only reason to refuse this reply.
    const QByteArray longSizeLine = kHead + "Transfer-Encoding: chunked\r\n\r\n"
        + QByteArray(platform::httpreply::kMaxLineBytes + 10, '0') + "5\r\nhello\r\n0\r\n\r\n";
    // The body is already complete when the trailer comes; the reply must still be refused for its
    // overlong trailer line.
    const QByteArray longTrailer = kHead + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n"
        + "X-Trailer: " + QByteArray(platform::httpreply::kMaxLineBytes + 10, 't') + "\r\n\r\n";
    const struct {
        const char* name;
        QByteArray reply;
        State state;
    } cases[] = {
        {"a head above the limit", withLength(longHead, kBody), State::Malformed},
        {"a chunk size line above the limit", longSizeLine, State::Malformed},
        {"a trailer line above the limit", longTrailer, State::Malformed},
        {"a recorded reply", withLength(kHead, kBody), State::Complete},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The first size hands over a reply of up to 1 MiB at once, while the smaller ones cut
        // long lines in the middle, where the reader sees a line without its end.
        for (const qsizetype piece : {qsizetype(1) << 20, qsizetype(4093), qsizetype(509)}) {
            SCOPED_TRACE(piece);
            EXPECT_EQ(inPieces(row.reply, piece).state, row.state);
        }
    }
}
