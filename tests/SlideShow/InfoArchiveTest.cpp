// The information archive: what a property-list reader sees of it, and what our bounded reader
// makes of sound and damaged archives.
#include "SlideShow/InfoArchive.h"
#include "SlideShow/InfoRecord.h"

#include "SlideShowFixtures.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace slideshowtest;
using slideshow::InfoArchive;
using slideshow::readInfoRecord;

// Builds information archives in memory and reads them back in two ways: through Python's
// plistlib, which shows whether the bytes are a proper keyed archive, and through readInfoRecord,
// which must return the fields of a sound archive and nothing for a damaged one. Damage is made
// either by overwriting bytes of a sound archive with patched() and be64(), or by having plistlib
// write well-formed lists whose contents make no sense. Each group of refusals goes with a sound
// archive that must read, since a reader that refused everything would otherwise pass.
TEST(InfoArchiveTest, PropertyListReaderSeesTheKeyedArchive)
{
    if (!jorv::test::requirePillow("to read the archive with plistlib"))
        return;
    QTemporaryDir dir;
    InfoArchive archive = movieArchive(QStringLiteral("Sommer \u00e9t\u00e9"), 3);
    archive.addString(QStringLiteral("ClientURL"), QStringLiteral("https://client.example/"));
    // More than 65,535 bytes, so neither the length of this entry nor the offsets of objects
    // written after it fit in two bytes. It makes the writer use its wider number sizes.
    const QByteArray big(70000, 'x');
    archive.addBytes(QStringLiteral("Page001Preview"), big);
    // A file that cannot be read must leave no key at all, rather than a key with empty data; the
    // key list below has no CoverPage.
    archive.addFile(QStringLiteral("CoverPage"), dir.filePath(QStringLiteral("missing.jpg")));
    const QString path = dir.filePath(QStringLiteral("a.pss"));
    writeBytes(path, archive.bytes());

    QString log;
    const QJsonObject seen = runPython(plistSummaryScript(), {path}, &log);
    ASSERT_FALSE(seen.isEmpty()) << log.toStdString();
    EXPECT_TRUE(seen[QStringLiteral("binary")].toBool());
    EXPECT_EQ(seen[QStringLiteral("archiver")].toString(), QStringLiteral("NSKeyedArchiver"));
    EXPECT_EQ(seen[QStringLiteral("version")].toInt(), 100000);
    EXPECT_EQ(seen[QStringLiteral("keys")].toArray(),
              QJsonArray({"FileInfo", "AlbumInfo", "ClientURL", "Page001Preview"}));
    const QJsonObject fileInfo = seen[QStringLiteral("FileInfo")].toObject();
    EXPECT_EQ(fileInfo[QStringLiteral("FileType")].toString(), QStringLiteral("XSSS"));
    EXPECT_EQ(fileInfo[QStringLiteral("Version")].toString(), QStringLiteral("1"));
    EXPECT_EQ(fileInfo[QStringLiteral("SSVersion")].toString(), QStringLiteral("DVN_PROJ_1.0"));
    EXPECT_EQ(seen[QStringLiteral("FileInfo.class")].toString(), QStringLiteral("NSDictionary"));
    const QJsonObject album = seen[QStringLiteral("AlbumInfo")].toObject();
    EXPECT_EQ(album[QStringLiteral("Name")].toString(), QStringLiteral("Sommer \u00e9t\u00e9"));
    EXPECT_EQ(album[QStringLiteral("NoOfPages")].toInt(), 3);
    EXPECT_EQ(album[QStringLiteral("NoOfUnqPhotos")].toInt(), 5);
    EXPECT_EQ(seen[QStringLiteral("ClientURL")].toString(),
              QStringLiteral("https://client.example/"));
    EXPECT_EQ(seen[QStringLiteral("Page001Preview")].toObject()[QStringLiteral("size")].toInt(),
              70000);
}

// Checks writer and reader against each other without Python, so this much is still tested where
// the plistlib check does not run.
TEST(InfoArchiveTest, OurReaderReadsWhatWeWrite)
{
    const auto record = readInfoRecord(movieArchive(QStringLiteral("Trip"), 12).bytes());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->fileType, QStringLiteral("XSSS"));
    EXPECT_EQ(record->ssVersion, QStringLiteral("DVN_PROJ_1.0"));
    EXPECT_EQ(record->name, QStringLiteral("Trip"));
    EXPECT_TRUE(record->pageSize.isEmpty());
    EXPECT_EQ(record->noOfPages, 12);
    EXPECT_EQ(record->noOfPhotos, 7);
    EXPECT_EQ(record->noOfUnqPhotos, 5);
}

// Adds a readable file, a path with nothing behind it and a folder. Only the first may give a key:
// the other two are dropped while the archive itself stays readable, so one lost file does not
// cost the whole show.
TEST(InfoArchiveTest, FilesAreReadWhenWrittenAndUnreadableOnesAreAbsent)
{
    QTemporaryDir dir;
    const QString frame = writeFrame(dir.filePath(QStringLiteral("p.jpg")), Qt::red);
    InfoArchive archive = movieArchive(QStringLiteral("x"), 1);
    archive.addFile(QStringLiteral("Page001Preview"), frame);
    archive.addFile(QStringLiteral("Page001Info"), dir.filePath(QStringLiteral("none.inf")));
    archive.addFile(QStringLiteral("LastPage"), dir.path());
    const auto record = readInfoRecord(archive.bytes());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->rootKeys, QStringList({"FileInfo", "AlbumInfo", "Page001Preview"}));
}

namespace {

// Replaces bytes at the offset from the end (negative) or start.
QByteArray patched(QByteArray bytes, qsizetype at, const QByteArray& with)
{
    // A negative offset counts from the end: -8 in a file of 500 bytes becomes 492. The trailer
    // has a fixed length, so its fields can be reached this way whatever the size of the archive.
    if (at < 0)
        at += bytes.size();
    // Replaces as many bytes as it puts in, so the length and every later offset stay as they were
    // and only the chosen field is wrong. The caller's array is untouched, as the parameter is a
    // copy.
    bytes.replace(at, with.size(), with);
    return bytes;
}

// Gives the eight bytes of a number with the highest first, as the trailer of a binary property
// list stores its counts and offsets: 256 becomes six zero bytes, then 01 and 00.
QByteArray be64(std::uint64_t value)
{
    QByteArray out;
    for (int shift = 56; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
    return out;
}

} // namespace

TEST(InfoArchiveTest, DamagedArchivesAreRefused)
{
    const QByteArray good = movieArchive(QStringLiteral("x"), 2).bytes();
    // If the undamaged archive were refused too, the refusals below would prove nothing.
    ASSERT_TRUE(readInfoRecord(good));
    // The next four archives are well formed as property lists and wrong only in meaning: FileInfo
    // as a text, FileType as a number, FileType one letter off, and no FileInfo at all.
    InfoArchive wrongFileInfo;
    wrongFileInfo.addString(QStringLiteral("FileInfo"), QStringLiteral("XSSS"));
    InfoArchive wrongFileType;
    wrongFileType.addDictionary(QStringLiteral("FileInfo"),
                                {{QStringLiteral("FileType"), std::int64_t(5)}});
    InfoArchive otherFileType;
    otherFileType.addDictionary(QStringLiteral("FileInfo"),
                                {{QStringLiteral("FileType"), QStringLiteral("XSSX")}});
    InfoArchive noFileInfo;
    noFileInfo.addString(QStringLiteral("ClientURL"), QStringLiteral("u"));

    // The negative offsets address the 32-byte trailer: -26 is the size of an offset entry, -25
    // the size of an object reference, -24 the object count, -16 the top object and -8 the start
    // of the offset table. The largest count, ~0, tests the arithmetic as well: with one-byte
    // entries, table start plus count wraps round to one less than the start, so a bounds check
    // made by plain addition would accept it.
    const struct {
        const char* fault;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"cut to the header", good.left(8)},
        {"cut in the objects", good.left(good.size() / 2)},
        {"cut in the trailer", good.left(good.size() - 5)},
        {"not a property list", QByteArray(200, 'A')},
        {"object count beyond the table", patched(good, -24, be64(1u << 30))},
        {"huge object count", patched(good, -24, be64(~0ULL))},
        {"top object beyond the count", patched(good, -16, be64(100000))},
        {"offset table beyond the file", patched(good, -8, be64(std::uint64_t(good.size()) * 4))},
        {"offset table at the start", patched(good, -8, be64(0))},
        {"offset size zero", patched(good, -26, QByteArray(1, '\0'))},
        {"reference size nine", patched(good, -25, QByteArray(1, '\x09'))},
        {"offsets pointing past the objects", patched(good, 8, QByteArray(1, '\xDF'))},
        {"FileInfo of the wrong type", wrongFileInfo.bytes()},
        {"FileType of the wrong type", wrongFileType.bytes()},
        {"another file type", otherFileType.bytes()},
        {"no FileInfo", noFileInfo.bytes()},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(readInfoRecord(c.bytes)) << c.fault;

    // A string whose count claims far more bytes than there are is dropped alone.
    const QString longName(300, QLatin1Char('n'));
    QByteArray named = movieArchive(longName, 2).bytes();
    // Finds the 300-letter name by its head: 5F is an ASCII string whose count follows, 11 a
    // two-byte integer, and 01 2C is 300. The name is that long because counts below 15 sit in the
    // marker itself and counts up to 255 take one byte.
    const qsizetype at = named.indexOf(QByteArray("\x5F\x11\x01\x2C", 4));
    ASSERT_GE(at, 0);
    // 13 announces an eight-byte integer instead. Its value is the four bytes 7F FF FF FF followed
    // by the next four letters "n" (6E), so the string claims 0x7FFFFFFF6E6E6E6E characters.
    // Adding that to a position must not overflow past the bounds check.
    named = patched(named, at, QByteArray("\x5F\x13\x7F\xFF\xFF\xFF", 6));
    const auto record = readInfoRecord(named);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->name.isEmpty());
    // The page count comes from the same AlbumInfo dictionary, so losing one value must not lose
    // its neighbours.
    EXPECT_EQ(record->noOfPages, 2);

    // Every cut of a sound archive is refused or read without harm.
    for (qsizetype length = 0; length < good.size(); ++length)
        (void)readInfoRecord(good.left(length));
    // Every single byte flipped: no crash, whatever the answer.
    for (qsizetype at = 0; at < good.size(); ++at) {
        // Starts from the sound bytes each time, so exactly one byte is wrong in each round and a
        // crash points to its position.
        QByteArray bytes = good;
        bytes[at] = char(bytes[at] ^ 0xFF);
        (void)readInfoRecord(bytes);
    }
}

// These archives have correct offsets and trailers, so they get past the checks on the file's
// layout and reach the code that follows references between objects. A self-reference there must
// end in a refusal, not in endless recursion.
TEST(InfoArchiveTest, CraftedArchivesWithLoopsHugeCountsAndWrongTypesAreRefused)
{
    if (!jorv::test::requirePillow("to craft damaged archives with plistlib"))
        return;
    // Keyed archives that plistlib writes as we ask: references that point back at themselves,
    // counts far beyond the bytes, values of other types at the expected keys.
    const QString script = QStringLiteral(R"PY(
import json, plistlib, sys
from plistlib import UID
def archive(objects, top):
    return plistlib.dumps({'$archiver': 'NSKeyedArchiver', '$version': 100000,
                           '$top': top, '$objects': ['$null'] + objects}, fmt=plistlib.FMT_BINARY)
cases = {
  'dictionary whose keys are itself': archive(
      [{'NS.keys': [UID(1)], 'NS.objects': [UID(1)], '$class': UID(1)}], {'FileInfo': UID(1)}),
  'FileType refers to FileInfo': archive(
      [{'NS.keys': [UID(2)], 'NS.objects': [UID(1)]}, 'FileType'], {'FileInfo': UID(1)}),
  'reference past the objects': archive(
      [{'NS.keys': [UID(2)], 'NS.objects': [UID(900)]}, 'FileType'], {'FileInfo': UID(1)}),
  'keys and objects of different counts': archive(
      [{'NS.keys': [UID(2), UID(2)], 'NS.objects': [UID(3)]}, 'FileType', 'XSSS'],
      {'FileInfo': UID(1)}),
  'FileInfo as a plain dictionary': archive([{'FileType': 'XSSS'}], {'FileInfo': UID(1)}),
  'top refers by integer': archive(
      [{'NS.keys': [UID(2)], 'NS.objects': [UID(3)]}, 'FileType', 'XSSS'], {'FileInfo': 1}),
  'objects not an array': plistlib.dumps({'$top': {'FileInfo': UID(1)}, '$objects': {'a': 1}},
                                          fmt=plistlib.FMT_BINARY),
  'top not a dictionary': plistlib.dumps({'$top': [UID(1)], '$objects': ['$null']},
                                          fmt=plistlib.FMT_BINARY),
}
good = archive([{'NS.keys': [UID(2)], 'NS.objects': [UID(3)]}, 'FileType', 'XSSS'],
               {'FileInfo': UID(1)})
out = {k: v.hex() for k, v in cases.items()}
out['good'] = good.hex()
print(json.dumps(out))
)PY");
    QString log;
    const QJsonObject crafted = runPython(script, {}, &log);
    ASSERT_FALSE(crafted.isEmpty()) << log.toStdString();
    // In the sound one, UID 1 is the FileInfo dictionary, whose key UID 2 is "FileType" and whose
    // value UID 3 is "XSSS"; index 0 is "$null". Several of the bad ones differ from it in a
    // single point, such as a plain 1 in place of UID(1), so this success ties their refusal to
    // that point.
    ASSERT_TRUE(
        readInfoRecord(QByteArray::fromHex(crafted[QStringLiteral("good")].toString().toLatin1())))
        << "the crafted sound archive must read";
    for (auto it = crafted.begin(); it != crafted.end(); ++it) {
        if (it.key() == QLatin1String("good"))
            continue;
        // A crafted archive travels as hex text inside the JSON output and is turned back into
        // bytes here.
        EXPECT_FALSE(readInfoRecord(QByteArray::fromHex(it.value().toString().toLatin1())))
            << it.key().toStdString();
    }
}
