// Whether the bytes a client sends through a tunnel are TLS and nothing else: a stream of TLS
// records that opens with a handshake record. A connection that speaks anything in clear (a
// plain request, a peer connection's checks, a fake handshake followed by clear text) fails it
// at its first byte out of place.
#pragma once

#include <QByteArray>

#include <cstdint>

namespace ordering {

class TlsRecordCheck {
public:
    // The largest record TLS allows (2^14 bytes and the most any protection adds).
    static constexpr std::uint32_t kMaxRecordBytes = (1u << 14) + 2048;

    // Takes the next bytes the client sends. False from the first byte that breaks the record
    // stream on (and for everything fed after it); the bytes before it were TLS.
    bool feed(const QByteArray& bytes);
    bool failed() const { return m_failed; }

private:
    bool headerComplete();

    // The record header read so far (5 bytes: type, version, length).
    unsigned char m_header[5] = {};
    int m_headerBytes = 0;
    // What is left of the current record's body.
    std::uint32_t m_bodyLeft = 0;
    bool m_first = true;
    bool m_failed = false;
};

} // namespace ordering
