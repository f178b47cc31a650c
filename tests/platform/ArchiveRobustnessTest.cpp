// Tests that damaged archives fail cleanly: every truncation, random and mutated bytes, absurd
// lengths and runaway nesting give a failed reader and default values, never a crash.
#include "platform/Archive.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <random>

using platform::ArchiveKind;
using platform::ArchiveReader;
using platform::ArchiveWriter;
using platform::Color;

namespace {

// Reads everything a reader holds, whatever it is, the way a careless caller would.
void walk(ArchiveReader& reader);

// Dispatches on the kind the reader itself reported, so each decode call asks for the kind that is
// stored and a failure comes from the data, not from a mismatched request. A null key means the
// next sequential value, any other pointer a keyed lookup. Decoded values are dropped. Containers
// call back into walk(), which makes the two functions mutually recursive.
void walkValue(ArchiveReader& reader, ArchiveKind kind, const QString* key)
{
    // Returning true matters: a callback that returns false fails the parent reader, which would
    // hide whether the reader found the damage itself.
    const auto nested = [](ArchiveReader& inner) {
        walk(inner);
        return true;
    };
    const auto anyObject = [](const QString&, ArchiveReader& body) {
        walk(body);
        return true;
    };
    switch (kind) {
    // Casting both arms to void gives the conditional a common type whatever the two calls return.
    case ArchiveKind::Null: key ? void(reader.isNull(*key)) : void(reader.decodeNull()); break;
    case ArchiveKind::Int32: key ? reader.decodeInt32(*key) : reader.decodeInt32(); break;
    case ArchiveKind::Int64: key ? reader.decodeInt64(*key) : reader.decodeInt64(); break;
    case ArchiveKind::UInt32: key ? reader.decodeUInt32(*key) : reader.decodeUInt32(); break;
    case ArchiveKind::Float: key ? reader.decodeFloat(*key) : reader.decodeFloat(); break;
    case ArchiveKind::Double: key ? reader.decodeDouble(*key) : reader.decodeDouble(); break;
    case ArchiveKind::Bool: key ? reader.decodeBool(*key) : reader.decodeBool(); break;
    case ArchiveKind::String: key ? reader.decodeString(*key) : reader.decodeString(); break;
    case ArchiveKind::Color: key ? reader.decodeColor(*key) : reader.decodeColor(); break;
    case ArchiveKind::Date: key ? reader.decodeDate(*key) : reader.decodeDate(); break;
    case ArchiveKind::Data: key ? reader.decodeData(*key) : reader.decodeData(); break;
    case ArchiveKind::Array:
        key ? reader.decodeArray(nested, *key) : reader.decodeArray(nested);
        break;
    case ArchiveKind::Dictionary:
        key ? reader.decodeDictionary(nested, *key) : reader.decodeDictionary(nested);
        break;
    case ArchiveKind::Object:
        key ? reader.decodeAnyObject(anyObject, *key) : reader.decodeAnyObject(anyObject);
        break;
    }
}

// Visits the keyed values first, then the sequential ones. The second loop stops only when
// nextKind() is empty, so it relies on each decode either consuming a value or leaving a reader
// that reports no further kind.
void walk(ArchiveReader& reader)
{
    for (const QString& key : reader.keys()) {
        if (const std::optional<ArchiveKind> kind = reader.kindOf(key))
            walkValue(reader, *kind, &key);
    }
    while (const std::optional<ArchiveKind> kind = reader.nextKind())
        walkValue(reader, *kind, nullptr);
}

// A valid archive with every kind, keyed and nested, that ends with a sequential value so that
// any truncation loses something the decoder below insists on.
QByteArray sampleArchive()
{
    ArchiveWriter w;
    w.encodeString("designer", "program");
    w.encodeColor(Color(0.5f, 0.25f, 1.0f, 1.0f), "background");
    w.encodeDate(QDateTime::fromMSecsSinceEpoch(1234567890123, Qt::UTC), "saved");
    w.encodeInt32(-5);
    // Needs more than 32 bits, so a value cut to half its width would not compare equal.
    w.encodeInt64(1ll << 50);
    w.encodeUInt32(7);
    w.encodeFloat(1.5f);
    w.encodeDouble(-2.25);
    w.encodeBool(true);
    w.encodeNull();
    w.encodeData(QByteArray(40, '\x5a'));
    w.encodeStringList({"one", "two"});
    w.encodeDictionary([](ArchiveWriter& d) { d.encodeInt32(1, "x"); });
    w.encodeObject("CPaintPhoto", [](ArchiveWriter& body) {
        body.encodeString("/photos/a.jpg", "path");
        body.encodeArray([](ArchiveWriter& a) { a.encodeDouble(0.5); });
    });
    w.encodeInt32(0x7E57);
    return w.data();
}

// Decodes sampleArchive() the way its owner would; true only when everything was there.
bool decodeSample(const QByteArray& bytes)
{
    // The three flags are computed before the return, but inside each one && stops at the first
    // mismatch. The sequential reads must follow the order in which sampleArchive() wrote them.
    ArchiveReader r(bytes);
    const bool keysPresent = r.containsKey("program") && r.containsKey("background")
        && r.containsKey("saved");
    // Only blue is compared and the date only has to be valid, so a changed byte in another color
    // component can still decode successfully.
    const bool keyedOk = r.decodeString("program") == "designer"
        && r.decodeColor("background").blue == 1.0f && r.decodeDate("saved").isValid();
    const bool valuesOk = r.decodeInt32() == -5 && r.decodeInt64() == (1ll << 50)
        && r.decodeUInt32() == 7 && r.decodeFloat() == 1.5f && r.decodeDouble() == -2.25
        && r.decodeBool() && r.decodeNull() && r.decodeData().size() == 40
        && r.decodeStringList() == QStringList{"one", "two"}
        && r.decodeDictionary([](ArchiveReader& d) { return d.decodeInt32("x") == 1; })
        && r.decodeObject("CPaintPhoto",
                          [](ArchiveReader& body) {
                              return body.decodeString("path") == "/photos/a.jpg"
                                  && body.decodeArray(
                                      [](ArchiveReader& a) { return a.decodeDouble() == 0.5; });
                          })
        && r.decodeInt32() == 0x7E57;
    // ok() comes last so that it also covers a failure in the reads above, and atEnd() rejects
    // leftover sequential values.
    return r.ok() && keysPresent && keyedOk && valuesOk && r.atEnd();
}

QByteArray header()
{
    // The length is explicit because the literal contains a zero byte, at which a plain C string
    // conversion would stop after four characters.
    return QByteArray("JRVA\x00\x01", 6);
}

QByteArray bigEndian32(quint32 value)
{
    // The buffer must have its four bytes before qToBigEndian() writes into it. A value of 1
    // becomes 00 00 00 01.
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

} // namespace

TEST(ArchiveRobustness, EveryTruncationFailsCleanly)
{
    const QByteArray full = sampleArchive();
    // Without this check the loop would prove nothing, since a decoder that rejects everything
    // would also reject every prefix.
    ASSERT_TRUE(decodeSample(full));
    for (qsizetype length = 0; length < full.size(); ++length) {
        const QByteArray prefix = full.left(length);
        EXPECT_FALSE(decodeSample(prefix)) << "prefix of " << length << " bytes";
        ArchiveReader reader(prefix);
        walk(reader);
    }
}

TEST(ArchiveRobustness, RandomAndMutatedBytesFailCleanly)
{
    // The seed is fixed and the standard defines the output of mt19937, so a failing round can be
    // repeated.
    std::mt19937 random(20240611);
    const QByteArray sample = sampleArchive();
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes;
        // Rounds cycle through three inputs: remainder 0 gives pure random bytes, 1 puts a valid
        // header before them, and 2 mutates the sample.
        if (round % 3 == 2) {
            // A valid archive with a few bytes changed reaches the deeper parts of the reader.
            bytes = sample;
            // One to four changes. Positions may repeat and a new byte may equal the old one, so
            // the result can still be the unchanged sample.
            const int changes = 1 + int(random() % 4);
            for (int i = 0; i < changes; ++i)
                bytes[qsizetype(random() % quint32(bytes.size()))] = char(random());
        } else {
            bytes = round % 3 == 1 ? header() : QByteArray();
            const int length = int(random() % 300);
            for (int i = 0; i < length; ++i)
                bytes.append(char(random()));
        }
        ArchiveReader reader(bytes);
        walk(reader);
        accepted += decodeSample(bytes) ? 1 : 0;
    }
    // A mutation may hit only payload bytes the decoder does not compare; that is fine. What
    // matters is that nothing above crashed or read outside the buffer (checked under ASan).
    EXPECT_LT(accepted, 3000);
}

TEST(ArchiveRobustness, HugeClaimedLengthsDoNotAllocate)
{
    // Each entry claims more than it holds or has a kind byte the reader must reject. In the
    // fifth, the body length ends at offset 6 + 1 + 4 + 1 + 4 = 16, and 16 + 0xFFFFFFF0 wraps to 0
    // in 32-bit arithmetic, so a bounds check done in 32 bits would let it pass. The sixth sets
    // the 0x80 bit, which puts a key length after the kind byte.
    const std::vector<QByteArray> archives = {
        header() + char(ArchiveKind::String) + bigEndian32(0xFFFFFFF0u) + "abc",
        header() + char(ArchiveKind::Data) + bigEndian32(0x7FFFFFFFu),
        header() + char(ArchiveKind::Array) + bigEndian32(0xFFFFFFFFu) + QByteArray(16, '\x02'),
        header() + char(ArchiveKind::Object) + bigEndian32(0xFFFFFFF0u) + "CPaintShape",
        header() + char(ArchiveKind::Object) + bigEndian32(1) + "C" + bigEndian32(0xFFFFFFF0u),
        header() + char(0x80 | quint8(ArchiveKind::Int32)) + bigEndian32(0xFFFFFFF0u) + "key",
        header() + char(0x7F),
        header() + char(ArchiveKind::Int64) + "1234",
    };
    for (const QByteArray& bytes : archives) {
        ArchiveReader reader(bytes);
        // Checked before any decode call, so the constructor has to find the damage.
        EXPECT_TRUE(reader.failed()) << bytes.toHex().toStdString();
        EXPECT_EQ(reader.count(), 0);
        EXPECT_TRUE(reader.keys().isEmpty());
        EXPECT_EQ(reader.decodeString(), QString());
        EXPECT_EQ(reader.decodeData(), QByteArray());
    }
}

TEST(ArchiveRobustness, NestingIsCapped)
{
    // Written by hand: 200 arrays, each holding the next, far deeper than any writer goes.
    QByteArray body;
    // Builds from the inside out: each pass puts a kind byte and the current size in front. The
    // body grows from 0 to 5 to 10 bytes and ends at 1000, with every length correct.
    for (int level = 0; level < 200; ++level)
        body = char(ArchiveKind::Array) + bigEndian32(quint32(body.size())) + body;
    ArchiveReader reader(header() + body);
    // The outermost array is well formed, so the depth only shows once walk() opens the levels.
    ASSERT_TRUE(reader.ok());
    walk(reader);
    EXPECT_TRUE(reader.failed());
    // The message tells the depth limit apart from other failures.
    EXPECT_TRUE(reader.errorString().contains("nested"));

    ArchiveWriter writer;
    // Declared before it is assigned because the lambda captures it by reference to pass itself
    // on.
    std::function<void(ArchiveWriter&)> deeper;
    int depth = 0;
    deeper = [&](ArchiveWriter& w) {
        // Ends the recursion at 100 arrays, the outer call plus 99 from here, even if the writer
        // keeps accepting them.
        if (++depth < 100)
            w.encodeArray(deeper);
    };
    writer.encodeArray(deeper);
    EXPECT_FALSE(writer.ok()) << "the writer refuses what no reader would accept";
}

TEST(ArchiveRobustness, BooleansOtherThanZeroOrOneFail)
{
    ArchiveReader reader(header() + char(ArchiveKind::Bool) + char(2));
    // The size is right for a boolean, so the bad value is only found when it is decoded.
    ASSERT_TRUE(reader.ok());
    EXPECT_FALSE(reader.decodeBool());
    EXPECT_TRUE(reader.failed());
}
