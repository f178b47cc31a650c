// What the library and our bundle player read back of a made show: the pictures of a bundle's
// archive in playing order, the thumbnail file's picture, and their refusal of damaged files.
#include "SlideShow/InfoRecord.h"
#include "SlideShow/SlideShowBundle.h"
#include "SlideShow/SlideShowItems.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "SlideShowFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace slideshowtest;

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
    archive.addString(QStringLiteral("LastPage"), QStringLiteral("a text, not data"));
    const auto slides = slideshow::readBundleSlides(archive.bytes());
    ASSERT_TRUE(slides);
    EXPECT_EQ(slides->pictures, std::vector<QByteArray>({"cover", "frame 1", "frame 3"}));
    EXPECT_EQ(slides->audio, QByteArray("sound"));

    QByteArray cut = archive.bytes();
    cut.chop(cut.size() / 3);
    EXPECT_FALSE(slideshow::readBundleSlides(cut));
    EXPECT_FALSE(slideshow::readBundleSlides(QByteArray("bplist00")));
}

TEST(LibraryItemsTest, ThumbFilePictureReadsBackAndDamagedOnesAreRefused)
{
    QTemporaryDir dir;
    QImage picture(100, 100, QImage::Format_RGB888);
    picture.fill(QColor(200, 40, 10));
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
    wideHeader[4] = char(200);
    QByteArray hugeImage = bytes;
    hugeImage[23] = char(0x7f);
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
