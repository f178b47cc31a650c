// Tests of the binary archive: every value kind round-trips, sequential and keyed, nested; objects
// are decoded only as the class the caller expects.
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::ArchiveKind;
using platform::ArchiveReader;
using platform::ArchiveWriter;
using platform::Color;

namespace {

// The 123 milliseconds would be lost if dates were stored in whole seconds.
const QDateTime kDate = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
// The camera sign lies outside the basic plane: two UTF-16 units in a QString but four bytes in
// UTF-8, so a mix-up of character and byte counts would show.
const QString kUnicode = QString::fromUtf8("Fotobuch \u00d7 \U0001F4F7 \"quoted\"");
// The length is explicit because the data starts with a zero byte. The literal has 4 + 1 + 6 = 11
// characters, and the twelfth byte is its terminating zero, so the data also ends with one.
const QByteArray kBinary("\0\1\2\xff binary", 12);

// Writes 14 sequential values. expectEveryKind() reads them back in the same order and the caller
// checks the count, so a value added here needs a change in both places.
void writeEveryKind(ArchiveWriter& w)
{
    w.encodeNull();
    // The limits of each integer type use the full width, so a lost sign or a narrower encoding
    // would change them.
    w.encodeInt32(std::numeric_limits<qint32>::min());
    w.encodeInt64(std::numeric_limits<qint64>::max());
    w.encodeUInt32(std::numeric_limits<quint32>::max());
    w.encodeFloat(-0.25f);
    // One third has no exact binary form, so the exact comparison on reading fails if any bit of
    // the stored double is lost.
    w.encodeDouble(1.0 / 3.0);
    w.encodeBool(true);
    w.encodeString(kUnicode);
    w.encodeString(QString());
    w.encodeColor(Color(0.1f, 0.2f, 0.3f, 0.4f));
    w.encodeDate(kDate);
    // An invalid date is a legal value that must come back invalid without failing the reader.
    w.encodeDate(QDateTime());
    w.encodeData(kBinary);
    w.encodeData(QByteArray());
}

void expectEveryKind(ArchiveReader& r)
{
    // nextKind() only looks ahead: the null is still there for decodeNull() on the next line.
    EXPECT_EQ(r.nextKind(), ArchiveKind::Null);
    EXPECT_TRUE(r.decodeNull());
    EXPECT_EQ(r.decodeInt32(), std::numeric_limits<qint32>::min());
    EXPECT_EQ(r.decodeInt64(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(r.decodeUInt32(), std::numeric_limits<quint32>::max());
    EXPECT_EQ(r.decodeFloat(), -0.25f);
    EXPECT_EQ(r.decodeDouble(), 1.0 / 3.0);
    EXPECT_TRUE(r.decodeBool());
    EXPECT_EQ(r.decodeString(), kUnicode);
    // A null and an empty QString compare equal, so this accepts either.
    EXPECT_EQ(r.decodeString(), QString());
    EXPECT_EQ(r.decodeColor(), Color(0.1f, 0.2f, 0.3f, 0.4f));
    const QDateTime date = r.decodeDate();
    EXPECT_EQ(date, kDate);
    // QDateTime equality compares the moment and not the time zone, so the UTC setting needs its
    // own check.
    EXPECT_EQ(date.timeSpec(), Qt::UTC);
    EXPECT_FALSE(r.decodeDate().isValid());
    EXPECT_EQ(r.decodeData(), kBinary);
    EXPECT_EQ(r.decodeData(), QByteArray());
}

} // namespace

TEST(Archive, SequentialValuesOfEveryKindRoundTrip)
{
    ArchiveWriter writer;
    writeEveryKind(writer);
    ASSERT_TRUE(writer.ok());

    ArchiveReader reader(writer.data());
    // Checked before reading, so that a rejected archive stops the test here with its message
    // instead of producing a mismatch for each value.
    ASSERT_TRUE(reader.ok()) << reader.errorString().toStdString();
    EXPECT_EQ(reader.formatVersion(), 1);
    EXPECT_EQ(reader.count(), 14);
    expectEveryKind(reader);
    // With 14 values counted and 14 read, nothing may remain.
    EXPECT_TRUE(reader.atEnd());
    EXPECT_TRUE(reader.ok()) << reader.errorString().toStdString();
}

// Reads the keys in exactly the reverse of the order they were written, which works only if each
// lookup goes by name and not by position.
TEST(Archive, KeyedValuesOfEveryKindRoundTripInAnyOrder)
{
    ArchiveWriter writer;
    writer.encodeNull("null");
    writer.encodeInt32(-7, "int32");
    writer.encodeInt64(qint64(1) << 40, "int64");
    // Above 2147483647, the largest signed 32-bit value, so treating it as signed would turn it
    // negative.
    writer.encodeUInt32(4000000000u, "uint32");
    writer.encodeFloat(std::numeric_limits<float>::infinity(), "float");
    writer.encodeDouble(std::numeric_limits<double>::quiet_NaN(), "double");
    writer.encodeBool(false, "bool");
    writer.encodeString(kUnicode, "string");
    writer.encodeColor(Color::white(), "color");
    writer.encodeDate(kDate, "date");
    writer.encodeData(kBinary, "data");
    // The empty string in the middle must keep its place, so that three entries come back and not
    // two.
    writer.encodeStringList({"a", "", "c"}, "list");

    ArchiveReader reader(writer.data());
    ASSERT_TRUE(reader.ok());
    // count() covers sequential values only, and this archive has none.
    EXPECT_EQ(reader.count(), 0);
    // keys() reports the names in the order of writing. The extra parentheses keep the macro from
    // splitting its arguments at the commas inside the braces.
    EXPECT_EQ(reader.keys(),
              (QStringList{"null", "int32", "int64", "uint32", "float", "double", "bool", "string",
                           "color", "date", "data", "list"}));
    EXPECT_EQ(reader.decodeStringList("list"), (QStringList{"a", "", "c"}));
    EXPECT_EQ(reader.decodeData("data"), kBinary);
    EXPECT_EQ(reader.decodeDate("date"), kDate);
    EXPECT_EQ(reader.decodeColor("color"), Color::white());
    EXPECT_EQ(reader.decodeString("string"), kUnicode);
    EXPECT_FALSE(reader.decodeBool("bool"));
    // NaN is unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(reader.decodeDouble("double")));
    EXPECT_EQ(reader.decodeFloat("float"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(reader.decodeUInt32("uint32"), 4000000000u);
    EXPECT_EQ(reader.decodeInt64("int64"), qint64(1) << 40);
    EXPECT_EQ(reader.decodeInt32("int32"), -7);
    EXPECT_EQ(reader.decodeInt32("int32"), -7) << "keyed values may be read again";
    EXPECT_TRUE(reader.isNull("null"));
    EXPECT_EQ(reader.kindOf("color"), ArchiveKind::Color);
    EXPECT_TRUE(reader.ok()) << reader.errorString().toStdString();
}

// An absent key is treated as an optional field: the caller gets a default and the reader stays
// usable. A key that exists with another kind is an error instead, as
// KindMismatchAndReadingPastTheEndFailCleanly shows.
TEST(Archive, MissingKeyGivesTheDefaultWithoutFailing)
{
    ArchiveWriter writer;
    writer.encodeInt32(5, "present");
    ArchiveReader reader(writer.data());
    EXPECT_TRUE(reader.containsKey("present"));
    EXPECT_FALSE(reader.containsKey("absent"));
    EXPECT_EQ(reader.decodeInt32("absent"), 0);
    EXPECT_EQ(reader.decodeString("absent"), QString());
    // The callback would accept any body, so the false result can only come from the missing key.
    EXPECT_FALSE(reader.decodeObject(
        "CPaintShape", [](ArchiveReader&) { return true; }, "absent"));
    EXPECT_FALSE(reader.kindOf("absent").has_value());
    EXPECT_TRUE(reader.ok());
    EXPECT_EQ(reader.decodeInt32("present"), 5);
}

TEST(Archive, NestedArraysDictionariesAndObjectsRoundTrip)
{
    ArchiveWriter writer;
    // This keyed value is written before the object but read after it, which shows that sequential
    // reading does not disturb keyed lookup.
    writer.encodeInt32(2, "version");
    writer.encodeObject("CCanvasData", [](ArchiveWriter& canvas) {
        canvas.encodeInt32(3); // sequential and keyed values mixed in one body
        canvas.encodeString("left", "side");
        canvas.encodeArray(
            [](ArchiveWriter& objects) {
                objects.encodeObject("CPaintShape", [](ArchiveWriter& shape) {
                    shape.encodeColor(Color(1, 0, 0, 1), "fill");
                    shape.encodeDictionary(
                        [](ArchiveWriter& entries) {
                            entries.encodeDouble(2.5, "width");
                            entries.encodeArray(
                                [](ArchiveWriter& points) {
                                    for (int i = 0; i < 3; ++i)
                                        points.encodeInt32(i * 10);
                                },
                                "points");
                        },
                        "outline");
                });
                // The null between the two objects stands for an empty slot, which the reading
                // loop has to handle separately.
                objects.encodeNull();
                objects.encodeObject("CPaintText",
                                     [](ArchiveWriter& text) { text.encodeString("Hello"); });
            },
            "objects");
    });

    ArchiveReader reader(writer.data());
    ASSERT_TRUE(reader.ok());
    // Looks at the class name without consuming the object, which is decoded below.
    EXPECT_EQ(reader.nextClassName(), "CCanvasData");
    QStringList seen;
    // The result of each callback becomes the result of its decode call, so a false at any depth
    // reaches decoded. The lambdas use EXPECT and not ASSERT because a failed ASSERT executes a
    // plain return, which does not compile in a function that returns bool.
    const bool decoded = reader.decodeObject("CCanvasData", [&seen](ArchiveReader& canvas) {
        EXPECT_EQ(canvas.decodeInt32(), 3);
        EXPECT_EQ(canvas.decodeString("side"), "left");
        return canvas.decodeArray(
            [&seen](ArchiveReader& objects) {
                EXPECT_EQ(objects.count(), 3);
                // Testing ok() as well ends the loop after a failed read, whatever atEnd() reports
                // then.
                while (!objects.atEnd() && objects.ok()) {
                    // A null has to be consumed by decodeNull(), because asking for an object here
                    // would be a kind mismatch and fail the reader.
                    if (objects.nextKind() == ArchiveKind::Null) {
                        objects.decodeNull();
                        seen << "null";
                        continue;
                    }
                    // The caller decides which classes it accepts here; the data only names one.
                    objects.decodeAnyObject([&seen](const QString& className, ArchiveReader& body) {
                        seen << className;
                        if (className == "CPaintShape") {
                            EXPECT_EQ(body.decodeColor("fill"), Color(1, 0, 0, 1));
                            return body.decodeDictionary(
                                [](ArchiveReader& entries) {
                                    EXPECT_EQ(entries.decodeDouble("width"), 2.5);
                                    return entries.decodeArray(
                                        [](ArchiveReader& points) {
                                            EXPECT_EQ(points.decodeInt32(), 0);
                                            EXPECT_EQ(points.decodeInt32(), 10);
                                            EXPECT_EQ(points.decodeInt32(), 20);
                                            // Returning atEnd() makes a surplus fourth point fail
                                            // the whole chain.
                                            return points.atEnd();
                                        },
                                        "points");
                                },
                                "outline");
                        }
                        if (className == "CPaintText")
                            return body.decodeString() == "Hello";
                        // An unknown class is refused, which fails the enclosing reader and ends
                        // the loop.
                        return false;
                    });
                }
                return objects.ok();
            },
            "objects");
    });
    EXPECT_TRUE(decoded) << reader.errorString().toStdString();
    // The order of the entries matters as much as their presence.
    EXPECT_EQ(seen, (QStringList{"CPaintShape", "null", "CPaintText"}));
    EXPECT_EQ(reader.decodeInt32("version"), 2);
    EXPECT_TRUE(reader.ok());
}

TEST(Archive, WrongExpectedClassFailsAndSticks)
{
    ArchiveWriter writer;
    writer.encodeObject("CPaintLine", [](ArchiveWriter& body) { body.encodeInt32(1); });
    writer.encodeInt32(99);

    ArchiveReader reader(writer.data());
    bool bodyRead = false;
    // The callback sets the flag and accepts in one expression, so if it ran at all, bodyRead
    // would reveal it.
    EXPECT_FALSE(reader.decodeObject("CPaintShape",
                                     [&bodyRead](ArchiveReader&) { return bodyRead = true; }));
    EXPECT_FALSE(bodyRead) << "the body of an unexpected class is never handed out";
    EXPECT_TRUE(reader.failed());
    // The message names the class that was found, which is what someone needs to diagnose a bad
    // archive.
    EXPECT_TRUE(reader.errorString().contains("CPaintLine"));
    // An int32 of 99 does follow the object, so the 0 shows that the reader refuses to go on.
    EXPECT_EQ(reader.decodeInt32(), 0) << "the failure sticks";
}

// Covers the two ways a nested read can go wrong: the callback refuses the body, or it accepts
// although a read inside failed. Each case gets a new reader because a failure is permanent.
TEST(Archive, RejectedOrFailedNestedReadFailsTheParent)
{
    ArchiveWriter writer;
    writer.encodeObject(
        "CAction", [](ArchiveWriter& body) { body.encodeInt32(1); }, "a");
    writer.encodeObject(
        "CAction", [](ArchiveWriter& body) { body.encodeInt32(1); }, "b");
    {
        ArchiveReader reader(writer.data());
        EXPECT_FALSE(reader.decodeObject(
            "CAction", [](ArchiveReader&) { return false; }, "a"));
        EXPECT_TRUE(reader.failed());
    }
    {
        ArchiveReader reader(writer.data());
        // The callback returns true here, so the failure must come from the state of the nested
        // reader.
        EXPECT_FALSE(reader.decodeObject(
            "CAction",
            [](ArchiveReader& body) {
                body.decodeString(); // wrong kind inside the body
                return true;
            },
            "b"));
        EXPECT_TRUE(reader.failed());
    }
}

TEST(Archive, KindMismatchAndReadingPastTheEndFailCleanly)
{
    ArchiveWriter writer;
    writer.encodeInt32(1);
    writer.encodeString("text", "key");
    {
        ArchiveReader reader(writer.data());
        // The stored value is an int32. Kinds must match exactly, and it is not widened to 64
        // bits.
        EXPECT_EQ(reader.decodeInt64(), 0);
        EXPECT_TRUE(reader.failed());
        EXPECT_EQ(reader.decodeString("key"), QString()) << "nothing is read after a failure";
        EXPECT_FALSE(reader.containsKey("key"));
    }
    {
        ArchiveReader reader(writer.data());
        // The key exists but holds a string, so this fails the reader where a missing key would
        // not.
        EXPECT_EQ(reader.decodeInt32("key"), 0);
        EXPECT_TRUE(reader.failed());
    }
    {
        ArchiveReader reader(writer.data());
        EXPECT_EQ(reader.decodeInt32(), 1);
        // The keyed string is still unread, yet the reader is at its end, because atEnd() looks at
        // sequential values only.
        EXPECT_TRUE(reader.atEnd());
        EXPECT_FALSE(reader.nextKind().has_value());
        EXPECT_FALSE(reader.decodeBool());
        EXPECT_TRUE(reader.failed());
    }
}

TEST(Archive, HeaderIsChecked)
{
    ArchiveWriter writer;
    writer.encodeInt32(1);
    // The tests below damage copies of this valid archive one byte at a time, so each rejection
    // has a single cause.
    QByteArray bytes = writer.data();
    EXPECT_TRUE(bytes.startsWith("JRVA"));

    QByteArray newer = bytes;
    newer[5] = 2; // a format version this reader does not know
    EXPECT_TRUE(ArchiveReader(newer).failed());
    QByteArray badMagic = bytes;
    badMagic[0] = 'X';
    EXPECT_TRUE(ArchiveReader(badMagic).failed());
    // Input without a header is an error, unlike the archive of an unused writer below, which has
    // a header and no values.
    EXPECT_TRUE(ArchiveReader(QByteArray()).failed());

    const ArchiveWriter empty;
    ArchiveReader emptyReader(empty.data());
    EXPECT_TRUE(emptyReader.ok());
    EXPECT_TRUE(emptyReader.atEnd());
}
