/*
 * Turns a described package into the bytes a package reader expects, for tests that need
 * well-formed or deliberately damaged input. The work runs through layout(), which appends prefix,
 * key block, records, information block and trailer in file order and derives the positions from
 * what is already laid down; build() and writePackage() then render that result in memory or on
 * disk. Record names and numbers are scrambled with the package key, and record contents are
 * compressed by an external python3 whose results are cached for the process. An empty layout
 * stands for failed compression, and both outputs pass that failure on.
 */
#include "PackageBuilder.h"

#include "gallery/package/CEncryptDecryptKey.h"
#include "gallery/package/CFileData.h"

#include "OutsideTools.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>

namespace packagetest {

namespace {

// Low byte first whatever the host's byte order: 0x01020304 goes out as 04 03 02 01.
void putU32(QByteArray& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char(value >> shift & 0xff));
}

// The low half goes first, so all eight bytes are little-endian. A negative value keeps its two's
// complement bits, which lets a test write a position of -5 as fb and seven ff bytes.
void putI64(QByteArray& bytes, std::int64_t value)
{
    putU32(bytes, std::uint32_t(std::uint64_t(value) & 0xffffffffu));
    putU32(bytes, std::uint32_t(std::uint64_t(value) >> 32));
}

// Neither a length nor a closing zero unit is written; the caller supplies whichever its block
// needs.
void putUnits(QByteArray& bytes, const std::u16string& text)
{
    for (const char16_t unit : text) {
        bytes.append(char(unit & 0xff));
        bytes.append(char(unit >> 8));
    }
}

// Nine bytes in all: the tag 1, the byte count 4 and the value.
void numberField(QByteArray& bytes, std::int32_t value)
{
    bytes.append(char(1));
    putU32(bytes, 4);
    putU32(bytes, std::uint32_t(value));
}

// The slot is both the byte count written and the room filled. "Flowers" takes 14 bytes and is
// padded with 246 zeros to 260; a longer text is cut at the slot, so the fields after it stay
// aligned.
void textField(QByteArray& bytes, const std::u16string& text, std::uint32_t slot = 260)
{
    bytes.append(char(2));
    putU32(bytes, slot);
    QByteArray value;
    putUnits(value, text);
    value.append(QByteArray(std::max<qsizetype>(0, qsizetype(slot) - value.size()), '\0'));
    bytes.append(value.left(slot));
}

} // namespace

// Compressing empty input still gives a few bytes, so an empty result can only mean failure.
// Failures are not cached, and the next call tries again.
QByteArray pythonZlib(const QByteArray& bytes)
{
    static QHash<QByteArray, QByteArray> made;
    if (const auto found = made.constFind(bytes); found != made.constEnd())
        return *found;
    if (!jorv::test::requireTool("python3", "the packages' zlib data comes from Python's zlib"))
        return {};
    QProcess python;
    python.start(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, zlib; "
                        "sys.stdout.buffer.write(zlib.compress(sys.stdin.buffer.read(), 6))")});
    if (!python.waitForStarted()) {
        ADD_FAILURE() << "python3 does not start";
        return {};
    }
    python.write(bytes);
    // The script reads until end of input, so without this python3 would wait until the timeout.
    python.closeWriteChannel();
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        ADD_FAILURE() << "python3 zlib failed: " << python.readAllStandardError().toStdString();
        return {};
    }
    const QByteArray compressed = python.readAllStandardOutput();
    made.insert(bytes, compressed);
    return compressed;
}

std::uint32_t scrambleNumber(std::uint32_t number, const std::u16string& key)
{
    return number + CEncryptDecryptKey::keyDigit(key);
}

// The reader applies the exclusive or first and the permutation second, so here the permutation
// comes first. The key is matched by position in the text, which is why the two steps cannot trade
// places.
std::u16string scrambleText(std::u16string text, const std::u16string& key)
{
    const std::size_t n = text.size();
    if (n == 0)
        return text;
    // The inverse of the permutation the reader applies after its exclusive or.
    if (n % 3 == 0)
        CEncryptDecryptKey::Swap(text);
    else
        CEncryptDecryptKey::Rotate(text, n % 3 == 1);
    for (std::size_t i = 0; !key.empty() && i < n; ++i) {
        const char16_t keyUnit = key[i % key.size()];
        if (text[i] != keyUnit)
            text[i] = char16_t(text[i] ^ keyUnit);
    }
    return text;
}

QByteArray previewJpeg()
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return bytes;
}

namespace {

// A package's bytes, each piece followed by a hole of that many zero bytes which a written file
// leaves sparse.
struct Layout {
    // Both vectors have the same length: holes[i] follows pieces[i], and the piece being written
    // has a hole of 0.
    std::vector<QByteArray> pieces{QByteArray()};
    std::vector<std::uint64_t> holes{0};

    // The reference is good only until the next hole(), which grows the vector and may move the
    // pieces.
    QByteArray& bytes() { return pieces.back(); }
    // The position in the file of the next byte appended.
    std::int64_t position() const
    {
        std::int64_t total = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i)
            total += pieces[i].size() + std::int64_t(holes[i]);
        return total;
    }
    void hole(std::uint64_t size)
    {
        holes.back() = size;
        pieces.emplace_back();
        holes.push_back(0);
    }
};

Layout layout(const Package& package)
{
    Layout file;
    // Used only up to the key block, before a record can add a hole and leave this reference
    // dangling.
    QByteArray& head = file.bytes();
    head = package.prefix;
    const std::int64_t a = file.position();
    const QByteArray preview = package.preview.isEmpty() ? previewJpeg() : package.preview;
    putU32(head, std::uint32_t(package.previewLength.value_or(std::int32_t(preview.size()))));
    head.append(preview);
    head.append(QByteArray(5, 'g'));
    head.append(char(package.keyLength.value_or(std::uint8_t(2 * package.key.size()))));
    putUnits(head, package.key);

    const std::uint32_t d = CEncryptDecryptKey::keyDigit(package.key);
    for (const Record& record : package.records) {
        const QByteArray zlib = record.zlibData ? *record.zlibData : pythonZlib(record.content);
        // Empty data given on purpose by a test is let through; only a failed compression abandons
        // the package.
        if (zlib.isEmpty() && !record.zlibData)
            return {};
        CFileData data;
        data.m_nType = std::uint8_t(scrambleNumber(record.type, package.key));
        data.setName(scrambleText(record.name, package.key));
        data.m_nUnpackedSize = scrambleNumber(
            record.unpackedSize.value_or(std::uint32_t(record.content.size())), package.key);
        // The stored size is stepped by as it stands and unscrambled for the amount of zlib data:
        // the body is the zlib data and 4 + d bytes after it.
        const std::uint32_t stored = record.storedSize.value_or(std::uint32_t(zlib.size()) + 4);
        // With key "A07" d is 7: 20 bytes of zlib data give a stored size of 24, written as 31,
        // and the body is the 20 bytes and 11 zeros.
        data.m_nStoredSize = record.rawStoredSize.value_or(stored + d + std::uint32_t(record.hole));
        data.m_body.assign(zlib.begin(), zlib.end());
        QBuffer written;
        written.open(QIODevice::WriteOnly);
        if (record.rawStoredSize || record.hole > 0) {
            // A size past the end of the file: the body stops with the zlib data. A hole: the
            // body's zero bytes after the zlib data are left out of the file.
            CFileData header = data;
            // With no body and a stored size of 0, WriteFileData has only the header to write; the
            // real size is patched in afterwards.
            header.m_body.clear();
            const std::uint32_t raw = header.m_nStoredSize;
            header.m_nStoredSize = 0;
            header.WriteFileData(written);
            QByteArray recordHead = written.data();
            // The stored size follows the type byte and the name length byte, so it occupies bytes
            // 2 to 5, low byte first.
            recordHead[2] = char(raw & 0xff);
            recordHead[3] = char(raw >> 8 & 0xff);
            recordHead[4] = char(raw >> 16 & 0xff);
            recordHead[5] = char(raw >> 24 & 0xff);
            file.bytes().append(recordHead);
            file.bytes().append(zlib);
            if (record.hole > 0) {
                file.bytes().append(QByteArray(qsizetype(stored + d) - zlib.size(), '\0'));
                file.hole(record.hole);
            }
            continue;
        }
        data.WriteFileData(written);
        file.bytes().append(written.data());
    }

    const std::int64_t b = file.position();
    // Fetched again because a record's hole may have started a new piece.
    QByteArray& bytes = file.bytes();
    for (const std::int32_t number :
         {package.borders, package.brushes, package.backgrounds, package.masks, package.textures})
        numberField(bytes, number);
    // Fields have no number in the file and are known by their order: this is field 6, the record
    // count is 7, the volume 10 and the resolution 13.
    bytes.append(char(6));
    putU32(bytes, 12);
    bytes.append(QByteArray(12, 'x'));
    numberField(bytes,
                std::int32_t(package.recordCount.value_or(std::uint32_t(package.records.size()))));
    textField(bytes, package.diskSpace);
    textField(bytes, u"unused");
    textField(bytes, package.volume, package.volumeSlot.value_or(260));
    textField(bytes, package.category);
    textField(bytes, package.dimension);
    numberField(bytes, package.dpi);
    for (int field = 14; field <= 17; ++field)
        textField(bytes, u"");
    numberField(bytes, 0);
    numberField(bytes, package.field19);

    // The directory: A and B, then 8 bytes that are not read, then the trailer.
    const std::int64_t p = file.position() + 25;
    // P is the position of its own eight bytes: 8 for A, 8 for B and 9 filler bytes make the 25
    // added above. A and B point to the key block and the information block.
    putI64(bytes, package.a.value_or(a));
    putI64(bytes, package.b.value_or(b));
    bytes.append(QByteArray(9, 'd'));
    putI64(bytes, package.p.value_or(p));
    bytes.append("DVN_PRJ_70", 10);
    bytes.append(char(package.lastSignatureByte));
    return file;
}

} // namespace

QByteArray build(const Package& package)
{
    const Layout file = layout(package);
    QByteArray bytes;
    for (std::size_t i = 0; i < file.pieces.size(); ++i)
        bytes += file.pieces[i] + QByteArray(qsizetype(file.holes[i]), '\0');
    return bytes;
}

bool writePackage(const QString& path, const Package& package)
{
    const Layout pieces = layout(package);
    QFile file(path);
    // The layout is checked before the file is opened, so a failed compression neither creates nor
    // truncates a file.
    if (pieces.position() == 0 || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (std::size_t i = 0; i < pieces.pieces.size(); ++i) {
        if (file.write(pieces.pieces[i]) != pieces.pieces[i].size()
            || !file.seek(file.pos() + qint64(pieces.holes[i])))
            return false;
    }
    // A hole at the very end is made by the file's size.
    return file.resize(file.pos());
}

} // namespace packagetest
