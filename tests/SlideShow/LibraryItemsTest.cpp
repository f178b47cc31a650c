// What the library and our bundle player read back of a made show: the pictures of a bundle's
// archive in playing order, the thumbnail file's picture, and their refusal of damaged files.
#include "SlideShow/InfoRecord.h"
#include "SlideShow/SlideShowBundle.h"
#include "SlideShow/SlideShowItems.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "EndsWithin.h"
#include "SlideShowFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace slideshowtest;

// Makes bundle archives and thumbnail files, then checks what readBundleSlides and readThumbFile
// give back. Sound input must return the pictures in playing order, the sound and the thumbnail's
// colours; cut or inconsistent input must return nothing. Two archives that InfoArchive is not
// used for are assembled by a Python script in craftedSlideArchives and fetched by name through
// craftedBytes. They are well formed but costly to read, so they test the reader's limits on
// memory and time.
TEST(LibraryItemsTest, BundleSlidesComeInPlayingOrderWithTheirSound)
{
    slideshow::InfoArchive archive = movieArchive(QStringLiteral("Trip"), 3);
    archive.addBytes(QStringLiteral("AudioData"), "sound");
    archive.addBytes(QStringLiteral("CoverPage"), "cover");
    archive.addBytes(QStringLiteral("Page001Info"), "report 1");
    archive.addBytes(QStringLiteral("Page001Preview"), "frame 1");
    // Page 2's frame was missing: it has no key, and page 3 still plays.
    archive.addBytes(QStringLiteral("Page003Info"), "report 3");
    archive.addBytes(QStringLiteral("Page003Preview"), "frame 3");
    // The key is one that plays, but its value is a string: the reader must skip it and keep the
    // other slides, so no fourth picture appears below.
    archive.addString(QStringLiteral("LastPage"), QStringLiteral("a text, not data"));
    const auto slides = slideshow::readBundleSlides(archive.bytes());
    ASSERT_TRUE(slides);
    // The cover comes first, then the frames by page number. The Info reports are data too, yet
    // must not turn up as pictures.
    EXPECT_EQ(slides->pictures, std::vector<QByteArray>({"cover", "frame 1", "frame 3"}));
    EXPECT_EQ(slides->audio, QByteArray("sound"));

    QByteArray cut = archive.bytes();
    // The trailer sits at the very end, so losing the last third removes it and the reader has
    // nothing to find the objects by.
    cut.chop(cut.size() / 3);
    EXPECT_FALSE(slideshow::readBundleSlides(cut));
    EXPECT_FALSE(slideshow::readBundleSlides(QByteArray("bplist00")));
}

namespace {

// Keyed archives crafted byte by byte: "shared" names one 64 KB data object under the cover, the
// last page and a thousand page keys; "many" names its one page under `keys` root keys that
// are all the same string object "Page001Preview" (a dictionary no writer makes, 1.6 MB for
// 200,000 keys).
QJsonObject craftedSlideArchives(int keys)
{
    // The bytes are packed by hand because plistlib writes from a Python dict, which cannot hold
    // one key twice. References and offsets take four bytes each, as the two 4s in the trailer
    // say. In $objects the entries 0 to 3 are "$null", FileInfo, "FileType" and "XSSS", so payload
    // n has UID 4 + n, and None in a root list stands for FileInfo, UID 1. Names and UIDs are
    // stored once and referred to again, which keeps both archives small.
    const QString script = QStringLiteral(R"PY(
import json, struct, sys
def head(kind, count):
    if count < 15:
        return bytes([kind << 4 | count])
    return bytes([kind << 4 | 15, 0x12]) + struct.pack('>I', count)
def encode(o):
    kind, value = o
    if kind == 'str':
        return head(5, len(value)) + value.encode('ascii')
    if kind == 'data':
        return head(4, len(value)) + value
    if kind == 'int':
        return bytes([0x12]) + struct.pack('>I', value)
    if kind == 'uid':
        return bytes([0x83]) + struct.pack('>I', value)
    if kind == 'array':
        return head(10, len(value)) + b''.join(struct.pack('>I', r) for r in value)
    keys, values = value
    return head(13, len(keys)) + b''.join(struct.pack('>I', r) for r in keys + values)
def plist(objects):
    out = bytearray(b'bplist00')
    offsets = []
    for o in objects:
        offsets.append(len(out))
        out += encode(o)
    table = len(out)
    for at in offsets:
        out += struct.pack('>I', at)
    out += bytes(6) + bytes([4, 4]) + struct.pack('>QQQ', len(objects), 0, table)
    return bytes(out)
def archive(root, payloads):
    # 0 top, 1-4 its keys, 5 archiver, 6 version, 7 $top, 8 $objects, 9 "$null", 10 FileInfo,
    # 11 "FileType", 12 "XSSS", 13 "NS.keys", 14 "NS.objects", 15 [UID 2], 16 [UID 3],
    # 17... root keys then root values then payloads.
    objects = [None, ('str', '$archiver'), ('str', '$version'), ('str', '$top'),
               ('str', '$objects'), ('str', 'NSKeyedArchiver'), ('int', 100000), None, None,
               ('str', '$null'), ('dict', ([13, 14], [15, 16])), ('str', 'FileType'),
               ('str', 'XSSS'), ('str', 'NS.keys'), ('str', 'NS.objects'), ('array', [17]),
               ('array', [18]), ('uid', 2), ('uid', 3)]
    objects[0] = ('dict', ([1, 2, 3, 4], [5, 6, 7, 8]))
    names, uids = {}, {}
    key_refs, value_refs = [], []
    for name, which in root:
        if name not in names:
            names[name] = len(objects)
            objects.append(('str', name))
        uid = 1 if which is None else 4 + which
        if uid not in uids:
            uids[uid] = len(objects)
            objects.append(('uid', uid))
        key_refs.append(names[name])
        value_refs.append(uids[uid])
    objects[7] = ('dict', (key_refs, value_refs))
    objects[8] = ('array', [9, 10, 11, 12] + list(range(len(objects), len(objects) + len(payloads))))
    for payload in payloads:
        objects.append(('data', payload))
    return plist(objects)
shared = [('FileInfo', None), ('CoverPage', 0), ('LastPage', 0)]
shared += [('Page%03dPreview' % n, 0) for n in range(1000)]
many = [('FileInfo', None)] + [('Page001Preview', 0)] * int(sys.argv[1])
print(json.dumps({'shared': archive(shared, [b'\xff' * 65536]).hex(),
                  'many': archive(many, [b'frame 0001']).hex()}))
)PY");
    QString log;
    const QJsonObject crafted = runPython(script, {QString::number(keys)}, &log);
    // ASSERT cannot be used in a function that returns a value. If the script fails, an empty
    // object goes back, craftedBytes makes empty bytes of it, and the caller's own ASSERT stops
    // the test.
    EXPECT_FALSE(crafted.isEmpty()) << log.toStdString();
    return crafted;
}

QByteArray craftedBytes(const QJsonObject& crafted, const char* name)
{
    // A name that is not in the object gives an empty text and so empty bytes, not an error;
    // callers have to check for that.
    return QByteArray::fromHex(crafted[QLatin1String(name)].toString().toLatin1());
}

} // namespace

TEST(LibraryItemsTest, SlidesSharingOneObjectBeyondTheFileSizeAreRefused)
{
    // A thousand and two slides of one 64 KB picture would be 64 MB from a file of 90 KB.
    const QByteArray shared = craftedBytes(craftedSlideArchives(0), "shared");
    ASSERT_FALSE(shared.isEmpty());
    // The information still reads, so the archive is sound in itself and the refusal below comes
    // from its slides: 1002 x 65,536 bytes is about 65.7 million.
    ASSERT_TRUE(slideshow::readInfoRecord(shared));
    EXPECT_FALSE(slideshow::readBundleSlides(shared));
}

TEST(LibraryItemsTest, ARootKeyNamedAgainAndAgainGivesOneSlideInOnePass)
{
    // Looking each of 200,000 keys up in the whole root dictionary again would take hours; the
    // key counts once.
    const QByteArray many = craftedBytes(craftedSlideArchives(200000), "many");
    ASSERT_FALSE(many.isEmpty());
    // The time limit is part of the check: a lookup per key that scans the whole dictionary would
    // need about 200,000 x 200,000 = 40 billion steps.
    EXPECT_TRUE(jorv::test::endsWithin(std::chrono::seconds(20), [&many] {
        const auto slides = slideshow::readBundleSlides(many);
        // The lambda answers 0 only if the archive was read and gave exactly one picture, and 1
        // otherwise.
        return slides && slides->pictures == std::vector<QByteArray>{"frame 0001"} ? 0 : 1;
    }));
}

TEST(LibraryItemsTest, ThumbFilePictureReadsBackAndDamagedOnesAreRefused)
{
    QTemporaryDir dir;
    QImage picture(100, 100, QImage::Format_RGB888);
    picture.fill(QColor(200, 40, 10));
    // Gives the top row a colour of its own, so a picture read back upside down would show the
    // fill colour at row 0.
    for (int x = 0; x < 100; ++x)
        picture.setPixelColor(x, 0, QColor(10, 40, 200));
    const auto bitmap = slideshow::thumbnailBitmap(picture);
    ASSERT_TRUE(bitmap);
    const QByteArray bytes = slideshow::thumbFileBytes(*bitmap, {800, 600});
    const QString good = dir.filePath(QStringLiteral("SS_Thumb.pss"));
    writeBytes(good, bytes);
    const QImage read = slideshow::readThumbFile(good);
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.pixelColor(50, 0), QColor(10, 40, 200));
    EXPECT_EQ(read.pixelColor(50, 50), QColor(200, 40, 10));

    struct Damage {
        const char* name;
        QByteArray bytes;
    };
    QByteArray wideHeader = bytes;
    // Byte 4 is the lowest byte of the width in the bitmap header, so the width turns from 100
    // into 200 while the pixel data stays the same.
    wideHeader[4] = char(200);
    QByteArray hugeImage = bytes;
    // Byte 23 is the highest byte of the little-endian image size at 20: 30000 (0x7530) becomes
    // 0x7F007530, over two billion bytes, which must be refused before it is used to read or
    // allocate.
    hugeImage[23] = char(0x7f);
    // The cut keeps the whole 40-byte header but only 960 of the 30000 pixel bytes, so a reader
    // that trusted the header alone would run past the end.
    const std::vector<Damage> damages{{"cut", bytes.left(1000)},
                                      {"another width", wideHeader},
                                      {"image size beyond the file", hugeImage},
                                      {"empty", QByteArray()}};
    for (const Damage& damage : damages) {
        const QString path = dir.filePath(QString::fromLatin1(damage.name));
        writeBytes(path, damage.bytes);
        EXPECT_TRUE(slideshow::readThumbFile(path).isNull()) << damage.name;
    }
}
