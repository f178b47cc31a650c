// The self-running bundle: the player copy, "SS_Resource.pss" as a property-list reader sees it,
// and "SS_Thumb.pss" as Pillow decodes it behind a bitmap file header.
#include "SlideShow/SlideShowBundle.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "SlideShowFixtures.h"

#include <QDir>
#include <QJsonArray>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace slideshowtest;
using slideshow::BundleRequest;
using slideshow::writeSlideShowBundle;

namespace {

// Builds a made-up player app in a temporary folder, has writeSlideShowBundle make a bundle from
// it, and reads the results back from disk. SetUp lays out the player, one frame and one report,
// and request() turns them into a complete request that a test can alter before the call. The
// bundle lands at Show.app in the same folder, where resources() points. Archive and thumbnail are
// judged by Python scripts and raw bytes rather than by the project's own readers, so an error
// shared by writer and reader would still show.
class BundleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on with a
        // folder that could not be made.
        ASSERT_TRUE(dir.isValid());
        player = dir.filePath(QStringLiteral("Jorv SlideShow.app"));
        // Creates Contents on the way to Resources; both must exist before the two files below are
        // written into them.
        QDir().mkpath(player + QStringLiteral("/Contents/Resources"));
        writeBytes(player + QStringLiteral("/Contents/Info.plist"), "player facts");
        writeBytes(player + QStringLiteral("/Contents/Resources/player.dat"), "player data");
        frame = writeFrame(dir.filePath(QStringLiteral("Page 1.jpg")), Qt::blue);
        report = dir.filePath(QStringLiteral("Page 1.inf"));
        writeBytes(report, "photos: 3");
    }

    // Builds a new request on each call, so a test can change its copy without touching another's.
    // It uses the paths that SetUp fills.
    BundleRequest request()
    {
        BundleRequest r;
        r.playerPath = player;
        r.bundlePath = dir.filePath(QStringLiteral("Show.app"));
        r.archive = movieArchive(QStringLiteral("Album"), 1);
        // No path stands for a show without sound or cover: the entry must then be left out of the
        // archive, as the key list in ResourceArchiveHoldsTheSlideShow expects.
        r.archive.addFile(QStringLiteral("AudioData"), QString());
        r.archive.addFile(QStringLiteral("CoverPage"), QString());
        r.archive.addString(QStringLiteral("ClientURL"), QStringLiteral("https://c.example/"));
        r.archive.addFile(QStringLiteral("Page001Info"), report);
        r.archive.addFile(QStringLiteral("Page001Preview"), frame);
        // Without a first-page picture there is still a thumbnail, so SS_Thumb.pss gets written
        // unless a test resets this field.
        r.thumbnail = slideshow::firstPageThumbnail(QString());
        // Fractions are deliberate: the thumbnail trailer must hold 1200 and 800, so 1200.7 is cut
        // down, not rounded to 1201.
        r.canvas = {1200.7, 800.2};
        return r;
    }

    QString resources() const
    {
        return dir.filePath(QStringLiteral("Show.app/Contents/Resources"));
    }

    // GoogleTest makes a new fixture object for each test, so each one starts with an empty
    // folder, which is deleted along with the object.
    QTemporaryDir dir;
    QString player;
    QString frame;
    QString report;
};

} // namespace

TEST_F(BundleTest, ResourceArchiveHoldsTheSlideShow)
{
    if (!jorv::test::requirePillow("to read the archive with plistlib"))
        return;
    const auto result = writeSlideShowBundle(request());
    ASSERT_TRUE(result.archiveWritten) << result.error.toStdString();
    EXPECT_TRUE(result.thumbWritten);
    QString log;
    const QJsonObject seen = runPython(plistSummaryScript(),
                                       {resources() + QStringLiteral("/SS_Resource.pss")}, &log);
    ASSERT_FALSE(seen.isEmpty()) << log.toStdString();
    // Arrays compare whole and in order, so this also proves that AudioData and CoverPage, added
    // without a path, left no key behind.
    EXPECT_EQ(seen[QStringLiteral("keys")].toArray(),
              QJsonArray({"FileInfo", "AlbumInfo", "ClientURL", "Page001Info", "Page001Preview"}));
    EXPECT_EQ(seen[QStringLiteral("FileInfo")].toObject()[QStringLiteral("FileType")].toString(),
              QStringLiteral("XSSS"));
    EXPECT_EQ(seen[QStringLiteral("Page001Preview")].toObject()[QStringLiteral("size")].toInt(),
              readBytes(frame).size());
    // The report must arrive byte for byte; it is compared as hex because JSON has no type for raw
    // bytes.
    EXPECT_EQ(seen[QStringLiteral("Page001Info")].toObject()[QStringLiteral("hex")].toString(),
              QString::fromLatin1(QByteArray("photos: 3").toHex()));
    EXPECT_FALSE(seen.contains(QStringLiteral("AudioData")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("Show.app/Contents/Info.plist"))));
}

TEST_F(BundleTest, FoldersGetTheDefaultModeAndAnExistingBundleKeepsItsPlayer)
{
    ASSERT_TRUE(writeSlideShowBundle(request()).archiveWritten);
    const QString own = dir.filePath(QStringLiteral("Show.app/Contents/Info.plist"));
    // Marks the copy inside the bundle with a text the source player lacks, so a second copying of
    // the player would show as "player facts".
    writeBytes(own, "the bundle's own player");
    // With the first thumbnail gone, the second call has to produce the file anew inside the
    // existing bundle.
    QFile::remove(resources() + QStringLiteral("/SS_Thumb.pss"));
    ASSERT_TRUE(writeSlideShowBundle(request()).thumbWritten);
    EXPECT_EQ(readBytes(own), QByteArray("the bundle's own player"));
    // umask can only be read by setting it, so it is set to 0 and put back at once, before
    // anything else creates a file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    for (const char* folder : {"Show.app", "Show.app/Contents", "Show.app/Contents/Resources"}) {
        struct stat info {};
        ASSERT_EQ(
            ::stat(QFile::encodeName(dir.filePath(QString::fromLatin1(folder))).constData(), &info),
            0);
        // A new folder should get 0777 less the umask: with a mask of 022 that is 0755. A tighter
        // mode, such as the 0700 of a temporary folder, would fail here.
        EXPECT_EQ(info.st_mode & 0777, 0777 & ~mask) << folder;
    }
}

TEST_F(BundleTest, NoPlayerNoBundleAndNoThumbnailNoThumbFile)
{
    BundleRequest noPlayer = request();
    noPlayer.playerPath = dir.filePath(QStringLiteral("gone.app"));
    EXPECT_FALSE(writeSlideShowBundle(noPlayer).archiveWritten);
    // A refused request must not leave a half-made bundle, which a later call would take for an
    // existing one.
    EXPECT_FALSE(QFileInfo::exists(noPlayer.bundlePath));

    // Show.app does not exist yet at this point, so a missing SS_Thumb.pss below cannot be
    // confused with one left or removed earlier.
    BundleRequest noThumb = request();
    noThumb.thumbnail.reset();
    const auto result = writeSlideShowBundle(noThumb);
    EXPECT_TRUE(result.archiveWritten);
    EXPECT_FALSE(result.thumbWritten);
    EXPECT_TRUE(QFileInfo::exists(resources() + QStringLiteral("/SS_Resource.pss")));
    EXPECT_FALSE(QFileInfo::exists(resources() + QStringLiteral("/SS_Thumb.pss")));
}

TEST_F(BundleTest, FirstPageThumbnailIsUprightForEveryPictureFormat)
{
    // Top half red, bottom half blue, saved in the formats a first page may have.
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // picture is saved.
    QPainter(&picture).fillRect(0, 0, 32, 16, Qt::red);
    for (const char* format : {"jpg", "png", "bmp"}) {
        const QString path = dir.filePath(QStringLiteral("first.") + QLatin1String(format));
        // The null format lets Qt choose the encoder from the file suffix.
        ASSERT_TRUE(picture.save(path, nullptr, 100)) << format;
        const auto thumbnail = slideshow::firstPageThumbnail(path);
        ASSERT_TRUE(thumbnail);
        ASSERT_EQ(thumbnail->samplesPerPixel(), 3);
        // With three samples a pixel, byte 150 of a row is the red value of pixel 50, the middle
        // of a row of 100. Rows 10 and 90 lie far from the colour border at half height.
        const std::uint8_t* top = thumbnail->bitmapData() + 10 * thumbnail->bytesPerRow() + 150;
        const std::uint8_t* bottom = thumbnail->bitmapData() + 90 * thumbnail->bytesPerRow() + 150;
        // Limits instead of exact values leave room for JPEG loss, even at quality 100.
        EXPECT_GT(top[0], 200) << format << ": the first row is the picture's top, red";
        EXPECT_LT(top[2], 60) << format;
        EXPECT_GT(bottom[2], 200) << format << ": the last row is its bottom, blue";
    }
}

TEST_F(BundleTest, ThumbFileIsTheTrailerLayoutAndShowsMagentaWhereThePictureIsClear)
{
    if (!jorv::test::requirePillow("to decode the thumbnail"))
        return;
    // A first-page picture: its top left quarter clear, the rest blue.
    QImage picture(40, 40, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    {
        QPainter painter(&picture);
        // The default mode blends, and blending a transparent colour over blue changes nothing;
        // Source replaces the pixels, alpha included.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(0, 0, 20, 20, Qt::transparent);
    }
    const QString first = dir.filePath(QStringLiteral("first.png"));
    picture.save(first);
    BundleRequest r = request();
    r.thumbnail = slideshow::firstPageThumbnail(first);
    ASSERT_TRUE(writeSlideShowBundle(r).thumbWritten);

    const QByteArray thumb = readBytes(resources() + QStringLiteral("/SS_Thumb.pss"));
    // 40 bytes of bitmap header, 100 x 100 x 3 = 30000 bytes of pixels and a 59-byte trailer: 48
    // bytes of fields, then the 11 bytes of the closing text with its zero.
    ASSERT_EQ(thumb.size(), 30099);
    EXPECT_TRUE(thumb.endsWith(QByteArray("DVN_PRJ_13\0", 11)));
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(thumb.constData() + 20), 30000u);
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(thumb.constData() + 40 + 30000 + 4), 1200u);
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(thumb.constData() + 40 + 30000 + 8), 800u);
    // Rows are padded to a multiple of four bytes: 1200 x 3 = 3600 already is one, so the size is
    // 3600 x 800 = 2,880,000.
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(thumb.constData() + 40 + 30000 + 20),
              ((1200u * 3 + 3) & ~3u) * 800u);
    EXPECT_EQ(qFromLittleEndian<std::uint64_t>(thumb.constData() + 40 + 30000 + 40), 0u);

    // Pillow needs the 14-byte file header that the thumbnail lacks. The script puts one in front,
    // with pixels starting at 14 + 40 = 54, and leaves the trailer off. The sampled points are the
    // middles of the quarters, away from edges blurred by scaling 40 pixels to 100.
    const QString script = QStringLiteral(R"PY(
import io, json, struct, sys
from PIL import Image
raw = open(sys.argv[1], 'rb').read()
bmp = b'BM' + struct.pack('<IHHI', 14 + 40 + 30000, 0, 0, 54) + raw[:40 + 30000]
img = Image.open(io.BytesIO(bmp)).convert('RGB')
# The file's rows run top first, so a bitmap reader (bottom row first) shows them upside down.
img = img.transpose(Image.FLIP_TOP_BOTTOM)
print(json.dumps({'size': img.size, 'topLeft': img.getpixel((25, 25)),
                  'topRight': img.getpixel((75, 25)), 'bottomLeft': img.getpixel((25, 75))}))
)PY");
    QString log;
    const QJsonObject seen = runPython(script, {resources() + QStringLiteral("/SS_Thumb.pss")},
                                       &log);
    ASSERT_FALSE(seen.isEmpty()) << log.toStdString();
    EXPECT_EQ(seen[QStringLiteral("size")].toArray(), QJsonArray({100, 100}));
    EXPECT_EQ(seen[QStringLiteral("topLeft")].toArray(), QJsonArray({255, 0, 255}));
    EXPECT_EQ(seen[QStringLiteral("topRight")].toArray(), QJsonArray({0, 0, 255}));
    EXPECT_EQ(seen[QStringLiteral("bottomLeft")].toArray(), QJsonArray({0, 0, 255}));
}
