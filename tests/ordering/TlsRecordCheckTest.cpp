// The check of what the engine sends through a tunnel of the web views' gate: TLS records that
// open with a handshake pass, in one piece or byte by byte; anything in clear fails at its first
// byte out of place, also behind records that were TLS.
#include "ordering/webgate/TlsRecordCheck.h"

#include <gtest/gtest.h>

namespace {

// A record of the type with `bytes` bytes of body.
QByteArray tlsRecord(unsigned char type, int bytes, unsigned char minor = 3)
{
    QByteArray record;
    record += char(type);
    record += char(3);
    record += char(minor);
    record += char(bytes >> 8);
    record += char(bytes & 0xff);
    record += QByteArray(bytes, '\x5a');
    return record;
}

struct RecordCase {
    const char* name;
    QByteArray bytes;
    bool tls;
};

std::vector<RecordCase> recordCases()
{
    const QByteArray hello = tlsRecord(22, 200, 1);
    const QByteArray data = tlsRecord(23, 1000);
    return {
        {"handshake and data", hello + tlsRecord(22, 90) + tlsRecord(20, 1) + data, true},
        {"the largest record", hello + tlsRecord(23, (1 << 14) + 2048), true},
        {"an empty data record", hello + tlsRecord(23, 0), true},
        {"data first", data, false},
        {"a request in clear", "GET /?card=4111111111111111 HTTP/1.1\r\n\r\n", false},
        {"a STUN request", QByteArray::fromHex("000100082112a442") + QByteArray(12, 'x'), false},
        {"a STUN request framed for TCP", QByteArray::fromHex("0050000100082112a442"), false},
        {"a fake hello of the old kind", QByteArray::fromHex("8046010301002d0000"), false},
        {"clear text behind a handshake", hello + "card=4111111111111111", false},
        {"a record too long", hello + tlsRecord(23, (1 << 14) + 2049), false},
        {"another major version", QByteArray::fromHex("1602030005") + "hello", false},
        {"an empty handshake record", tlsRecord(22, 0), false},
        {"an unknown record type", hello + tlsRecord(24, 3), false},
    };
}

class TlsRecordCheckTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(TlsRecordCheckTest, passesTlsAndNothingElse)
{
    const RecordCase& row = GetParam();
    ordering::TlsRecordCheck whole;
    EXPECT_EQ(whole.feed(row.bytes), row.tls);
    // Byte by byte: the same verdict, and once failed, failed for good.
    ordering::TlsRecordCheck bytewise;
    bool passed = true;
    for (const char byte : row.bytes)
        passed = bytewise.feed(QByteArray(1, byte)) && passed;
    EXPECT_EQ(passed, row.tls);
    EXPECT_EQ(bytewise.failed(), !row.tls);
    if (!row.tls)
        EXPECT_FALSE(bytewise.feed(tlsRecord(23, 10)));
}

INSTANTIATE_TEST_SUITE_P(Streams, TlsRecordCheckTest, ::testing::ValuesIn(recordCases()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
