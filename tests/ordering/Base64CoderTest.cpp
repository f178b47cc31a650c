// The Base64 coder against Python's base64 module as the reference, its buffer policy, its
// decode table and the characters it skips.
#include "ordering/base64/Base64Coder.h"

#include "OutsideTools.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <random>

namespace {

using ordering::Base64Coder;

// Python's base64.<function> of each input (the reference coder), from one interpreter; an
// empty list when it failed.
QList<QByteArray> pythonBase64(const char* function, const QList<QByteArray>& inputs)
{
    // Holds the input and output files. It is removed when the function returns, so the results
    // have to be read into memory before that.
    const jorv::test::TempDir folder;
    // The function name replaces %1 in the script. The list then holds "-c", the script and one
    // path for each input, so the paths begin at index 2, while Python itself sees them from
    // sys.argv[1].
    QStringList arguments{QStringLiteral("-c"),
                          QStringLiteral("import base64, sys\n"
                                         "for path in sys.argv[1:]:\n"
                                         "    data = open(path, 'rb').read()\n"
                                         "    open(path + '.out', 'wb').write(base64.%1(data))\n")
                              .arg(QLatin1String(function))};
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        arguments << folder.filePath(QString::number(i));
        // The path has just been appended, so last() is the file of input i. Going through files
        // keeps zero bytes intact, which command-line arguments could not carry.
        jorv::test::writeAll(arguments.last(), inputs[i]);
    }
    QString output;
    if (!jorv::test::runTool("python3", arguments, &output)) {
        ADD_FAILURE() << "python3 " << function << ": " << output.toStdString();
        return {};
    }
    QList<QByteArray> results;
    // Skips "-c" and the script: input 0 has its result at arguments[2] plus ".out". Results
    // therefore come back in the order of the inputs.
    for (qsizetype i = 0; i < inputs.size(); ++i)
        results << jorv::test::readAll(arguments[i + 2] + QStringLiteral(".out"));
    return results;
}

// The size comes from DecodedLength() and not from a closing zero, since the data may hold zero
// bytes. The result is a copy, so the coder can be used again without changing it.
QByteArray decoded(Base64Coder& coder, const QByteArray& text)
{
    coder.Decode(reinterpret_cast<const unsigned char*>(text.constData()),
                 std::size_t(text.size()));
    return QByteArray(coder.DecodedMessage(), static_cast<qsizetype>(coder.DecodedLength()));
}

// The counterpart of decoded(). It passes the length explicitly, so zero bytes in the data are
// encoded too.
QByteArray encoded(Base64Coder& coder, const QByteArray& data)
{
    coder.Encode(reinterpret_cast<const unsigned char*>(data.constData()),
                 std::size_t(data.size()));
    return QByteArray(coder.EncodedMessage(), static_cast<qsizetype>(coder.EncodedLength()));
}

// The text broken into lines of `width` characters, each ended by CR LF.
QByteArray wrapped(const QByteArray& text, int width)
{
    // The last line may be shorter, as mid() stops at the end of the text: 8000 characters at
    // width 76 give 105 full lines and one of 20. An empty text gives no line at all.
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); i += width)
        out += text.mid(i, width) + "\r\n";
    return out;
}

QByteArray allByteValues()
{
    QByteArray all;
    // The counter is an int because an 8-bit one would wrap before reaching 256 and never end the
    // loop.
    for (int i = 0; i < 256; ++i)
        all += char(i);
    return all;
}

QByteArray randomBytes(int n)
{
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(82);
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes += char(random() & 0xFF);
    return bytes;
}

struct Base64Row {
    const char* name;
    QByteArray data;
};

std::vector<Base64Row> base64Rows()
{
    // The short texts go through all three remainders of a division by three, that is two pads,
    // one pad and none, with and without a full group before them.
    return {{"empty", ""},
            {"f", "f"},
            {"fo", "fo"},
            {"foo", "foo"},
            {"foob", "foob"},
            {"fooba", "fooba"},
            {"foobar", "foobar"},
            {"all 256 byte values", allByteValues()},
            {"6000 random bytes", randomBytes(6000)}};
}

// Python encodes and decodes every row in a few batches, and the loop then compares row by row.
// The wrapped texts are decoded by Python as well, so both coders are held to the same result on
// input with line breaks.
TEST(Base64Coder, AgreesWithPythonBothWays)
{
    if (!jorv::test::requireTool("python3", "as the reference Base64 coder"))
        return;
    const std::vector<Base64Row> rows = base64Rows();
    QList<QByteArray> data;
    for (const Base64Row& row : rows)
        data << row.data;
    const QList<QByteArray> b64 = pythonBase64("b64encode", data);
    // encodebytes breaks its output with single line feeds, while wrapped() below uses CR LF, so
    // both line endings are covered.
    const QList<QByteArray> mime = pythonBase64("encodebytes", data);
    QList<QByteArray> crlf;
    for (const QByteArray& text : b64)
        crlf << wrapped(text, 76);
    const QList<QByteArray> mimeDecoded = pythonBase64("b64decode", mime);
    const QList<QByteArray> crlfDecoded = pythonBase64("b64decode", crlf);
    // pythonBase64() returns an empty list on failure. These checks stop the test before the loop
    // would index into one, and a failure while making `mime` shows up in the size of its decoded
    // list.
    ASSERT_EQ(b64.size(), data.size());
    ASSERT_EQ(mimeDecoded.size(), data.size());
    ASSERT_EQ(crlfDecoded.size(), data.size());

    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        Base64Coder coder;
        const QByteArray text = encoded(coder, data[i]);
        EXPECT_EQ(text, b64[i]);
        // The closing zero has to stand right behind the text. qstrlen() counts a null message as
        // 0, which suits the empty row.
        EXPECT_EQ(qstrlen(coder.EncodedMessage()), std::size_t(text.size()));
        EXPECT_FALSE(text.contains('\n'));
        // The plain side keeps a copy of what was encoded.
        EXPECT_EQ(QByteArray(coder.DecodedMessage(), qsizetype(coder.DecodedLength())), data[i]);

        // One decoder takes all five texts in turn, so each decode also has to be free of what the
        // one before left behind.
        Base64Coder decoder;
        EXPECT_EQ(decoded(decoder, text), data[i]);
        EXPECT_EQ(decoded(decoder, mime[i]), mimeDecoded[i]);
        EXPECT_EQ(decoded(decoder, crlf[i]), crlfDecoded[i]);
        EXPECT_EQ(decoded(decoder, QByteArray(text).replace('=', "")), data[i]);
        // Sets the top bit of each character in a copy, so "Z" (90) becomes 218 and the pad (61)
        // becomes 189. The table gives these the same values as the plain characters, and the
        // result must not change.
        QByteArray high = text;
        for (char& c : high)
            c = char(static_cast<unsigned char>(c) + 128);
        EXPECT_EQ(decoded(decoder, high), data[i]);
    }
}

// Fixed expectations that need no Python, through the overload that takes a zero-ended text.
// "foob" is one full group and one byte more, hence the two pads at its end.
TEST(Base64Coder, EncodesWithPadsOnOneLine)
{
    const struct {
        const char* in;
        const char* out;
    } rows[] = {{"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}};
    for (const auto& row : rows) {
        Base64Coder coder;
        coder.Encode(row.in);
        EXPECT_STREQ(coder.EncodedMessage(), row.out);
    }
}

// 6000 bytes are 2000 groups of three, and so 8000 characters. One size up from 8000 would be
// 8192, so a capacity of 12288 shows that Encode() asks for more than the text's length. The plain
// copy of 6000 bytes fits in two blocks of 4096.
TEST(Base64Coder, SixThousandBytesFillEightThousandCharactersOfATwelveKilobyteBuffer)
{
    Base64Coder coder;
    const QByteArray data = randomBytes(6000);
    coder.Encode(reinterpret_cast<const unsigned char*>(data.constData()), 6000);
    EXPECT_EQ(coder.EncodedLength(), 8000u);
    EXPECT_EQ(coder.EncodeCapacity(), 12288u);
    EXPECT_EQ(coder.DecodeCapacity(), 8192u);
}

// For a size n above zero the capacity is (n / 4096 + 1) * 4096: 12000 / 4096 is 2, which gives
// three blocks or 12288. An exact multiple gets one more block, so 4096 gives 8192, and there is
// always room for a closing zero. A size of zero allocates nothing and the message stays null.
TEST(Base64Coder, BuffersGrowToTheNextBlockAboveTheSize)
{
    const struct {
        std::size_t n;
        std::size_t capacity;
    } rows[] = {{0, 0}, {1, 4096}, {4095, 4096}, {4096, 8192}, {12000, 12288}, {12288, 16384}};
    for (const auto& row : rows) {
        Base64Coder coder;
        coder.AllocDecode(row.n);
        coder.AllocEncode(row.n);
        EXPECT_EQ(coder.DecodeCapacity(), row.capacity) << row.n;
        EXPECT_EQ(coder.EncodeCapacity(), row.capacity) << row.n;
        EXPECT_EQ(coder.DecodedMessage() == nullptr, row.capacity == 0) << row.n;
    }
    // A buffer never shrinks, and a smaller size reuses it.
    Base64Coder coder;
    // 9000 needs three blocks. The 10 that follows would need only one, yet the capacity has to
    // stay at 12288.
    coder.AllocDecode(9000);
    coder.AllocDecode(10);
    EXPECT_EQ(coder.DecodeCapacity(), 12288u);
}

// Callers meet two kinds of nothing: a null message while no buffer exists, and an empty text once
// there is one. Code that reads a message of a new coder must therefore allow for null.
TEST(Base64Coder, NothingLeavesANewCoderNullAndAUsedOneEmpty)
{
    Base64Coder coder;
    coder.Decode("");
    coder.Encode("");
    EXPECT_EQ(coder.DecodedMessage(), nullptr);
    EXPECT_EQ(coder.EncodedMessage(), nullptr);
    // A null text is treated like an empty one and allocates nothing.
    coder.Decode(static_cast<const char*>(nullptr));
    EXPECT_EQ(coder.DecodedMessage(), nullptr);

    coder.Decode("Zm9vYmFy");
    coder.Encode("foo");
    // The buffers from the calls above are kept, so the messages are now empty texts and no longer
    // null, and the old lengths must be reset to 0.
    coder.Decode("");
    coder.Encode("");
    EXPECT_STREQ(coder.DecodedMessage(), "");
    EXPECT_STREQ(coder.EncodedMessage(), "");
    EXPECT_EQ(coder.DecodedLength(), 0u);
    EXPECT_EQ(coder.EncodedLength(), 0u);
}

TEST(Base64Coder, AShorterSecondDecodeLeavesNoTrace)
{
    Base64Coder coder;
    // 3000 bytes fill much of the buffer, so anything the second, one-byte decode fails to clear
    // would show.
    const QByteArray first = QByteArray(3000, 'x').toBase64();
    decoded(coder, first);
    EXPECT_EQ(decoded(coder, "Zg=="), QByteArray("f"));
    const std::size_t capacity = coder.DecodeCapacity();
    // Reads the buffer to its full capacity, past the decoded length: behind the single "f" every
    // byte has to be zero, not only the one that ends the text.
    const QByteArray whole(coder.DecodedMessage(), static_cast<qsizetype>(capacity));
    EXPECT_EQ(whole, QByteArray("f") + QByteArray(qsizetype(capacity) - 1, '\0'));
}

// The number of characters in the last group decides how many bytes it gives, two for one and
// three for two, whether pads follow or not. The last row scatters blanks, a tab, a vertical tab
// and a bell through the text and even between the data and its pads.
TEST(Base64Coder, PaddedAndUnpaddedFinalGroupsDecodeAlike)
{
    const struct {
        const char* text;
        const char* bytes;
    } rows[] = {{"Zg==", "f"},
                {"Zg", "f"},
                {"Zm8=", "fo"},
                {"Zm8", "fo"},
                {"Zm9v", "foo"},
                {"Zm9v\r\nYmFy", "foobar"},
                {" Zm 9v\tYg\x0b==\x07", "foob"}};
    for (const auto& row : rows) {
        Base64Coder coder;
        EXPECT_EQ(decoded(coder, row.text), QByteArray(row.bytes)) << row.text;
        EXPECT_STREQ(coder.DecodedMessage(), row.bytes) << row.text;
    }
}

TEST(Base64Coder, ALoneLastCharacterCarriesNoByte)
{
    // Its six bits still go through the formulas into the buffer, but no whole byte is there.
    const struct {
        const char* text;
        const char* bytes;
        const char* message;
    } rows[] = {{"Z", "", "d"}, {"Zm9vY", "foo", "foo`"}, {"Zm9vY=", "foo", "foo`"}};
    for (const auto& row : rows) {
        Base64Coder coder;
        EXPECT_EQ(decoded(coder, row.text), QByteArray(row.bytes)) << row.text;
        EXPECT_STREQ(coder.DecodedMessage(), row.message) << row.text;
    }
}

TEST(Base64Coder, ForeignCharactersEnterTheFormulasWithoutAnError)
{
    // "!" reads as 254: out0 = (25 << 2) | ((254 >> 4) & 3) = 0x67, out1 = (254 << 4) & 0xFF = 0xE0.
    Base64Coder coder;
    EXPECT_EQ(decoded(coder, "Z!=="), QByteArray("\x67"));
    // This byte lies behind the decoded length of one. The two pads cut the length but do not stop
    // the formula from writing it.
    EXPECT_EQ(static_cast<unsigned char>(coder.DecodedMessage()[1]), 0xE0);
    // A pad in the first place enters as 255; the group then carries no data byte.
    EXPECT_EQ(decoded(coder, "=AAA"), QByteArray());
    // 255 << 2 cut to eight bits is 0xFC, and the "A" after it has the value 0 and adds nothing.
    EXPECT_EQ(static_cast<unsigned char>(coder.DecodedMessage()[0]), 0xFC);
}

// The input of each call here lies in the coder's own other buffer. That works only as long as
// Decode() leaves the encoded text untouched while reading it, and Encode() the decoded one.
TEST(Base64Coder, DecodesItsOwnEncodedMessage)
{
    Base64Coder coder;
    coder.Encode("foobar");
    coder.Decode(coder.EncodedMessage());
    EXPECT_STREQ(coder.DecodedMessage(), "foobar");
    coder.Encode(coder.DecodedMessage());
    EXPECT_STREQ(coder.EncodedMessage(), "Zm9vYmFy");
}

TEST(Base64Coder, DecodeTableKnowsTheAlphabetItsHighTwinsAndThePad)
{
    const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // The array starts without defined values, so it has to be filled completely with 254, the
    // mark of a foreign character, before the alphabet is written over it.
    std::array<int, 256> expected;
    expected.fill(254);
    // Stops at 64 because the array also holds the literal's closing zero. "A" thus gets 0 at 65
    // and again at 193, its twin 128 higher.
    for (int value = 0; value < 64; ++value) {
        expected[static_cast<unsigned char>(alphabet[value])] = value;
        expected[static_cast<unsigned char>(alphabet[value]) + 128] = value;
    }
    // 61 is the pad character and 189 its high twin. Both have a mark of their own, apart from the
    // 254 of foreign characters.
    expected[61] = expected[189] = 255;
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(Base64Coder::m_DecodeTable[std::size_t(c)], expected[std::size_t(c)]) << c;
}

// Opens the coder's per-character rule to the test.
class MimeCharProbe : public Base64Coder {
public:
    bool isBad(unsigned char c) { return _IsBadMimeChar(c); }
};

TEST(Base64Coder, OnlyLineBreaksTabsAndSpacesAreSkipped)
{
    MimeCharProbe probe;
    // The range from 7 to 13 covers bell and backspace as well as the tabs, line feed, form feed
    // and carriage return. Together with the blank that makes eight skipped values. All others,
    // zero included, go on to the decode table.
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(probe.isBad(static_cast<unsigned char>(c)), (c >= 7 && c <= 13) || c == 32) << c;
}

} // namespace
