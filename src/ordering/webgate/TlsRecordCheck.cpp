#include "ordering/webgate/TlsRecordCheck.h"

#include <algorithm>

namespace ordering {
namespace {

// The record content types a TLS stream carries: the cipher change, alerts, handshakes and
// application data.
constexpr unsigned char kChangeCipherSpec = 20;
constexpr unsigned char kApplicationData = 23;
constexpr unsigned char kHandshake = 22;
// Every TLS version (1.0 to 1.3) writes 3 as the major version of its records.
constexpr unsigned char kMajorVersion = 3;
constexpr unsigned char kMaxMinorVersion = 4;

} // namespace

bool TlsRecordCheck::headerComplete()
{
    const unsigned char type = m_header[0];
    const std::uint32_t length = (std::uint32_t(m_header[3]) << 8) | m_header[4];
    // Only application data may come in an empty record.
    if (type < kChangeCipherSpec || type > kApplicationData || m_header[1] != kMajorVersion
        || m_header[2] > kMaxMinorVersion || (length == 0 && type != kApplicationData)
        || length > kMaxRecordBytes || (m_first && type != kHandshake))
        return false;
    m_first = false;
    m_bodyLeft = length;
    m_headerBytes = 0;
    return true;
}

bool TlsRecordCheck::feed(const QByteArray& bytes)
{
    qsizetype at = 0;
    while (!m_failed && at < bytes.size()) {
        if (m_bodyLeft > 0) {
            const auto skipped = std::min<qsizetype>(m_bodyLeft, bytes.size() - at);
            m_bodyLeft -= std::uint32_t(skipped);
            at += skipped;
            continue;
        }
        m_header[m_headerBytes++] = static_cast<unsigned char>(bytes[at++]);
        // The first byte out of place fails at once: a clear-text request never gets its first
        // line through while the rest of a header is awaited.
        if (m_headerBytes == 1
            && (m_header[0] < kChangeCipherSpec || m_header[0] > kApplicationData
                || (m_first && m_header[0] != kHandshake)))
            m_failed = true;
        else if (m_headerBytes == 2 && m_header[1] != kMajorVersion)
            m_failed = true;
        else if (m_headerBytes == int(sizeof m_header) && !headerComplete())
            m_failed = true;
    }
    return !m_failed;
}

} // namespace ordering
