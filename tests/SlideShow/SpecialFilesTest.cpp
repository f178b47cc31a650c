// The slide-show library's readers handed pipes and devices where files belong: a ".mov" or a
// bundle's archive that is a pipe (an open of it waits for a writer) or a link to /dev/zero
// (a read of it never ends) is refused at once, and the library does not list them.
#include "SlideShow/MovieMetadata.h"
#include "SlideShow/SlideShowItems.h"

#include "EndsWithin.h"
#include "SlideShowFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace slideshowtest;

namespace {

class SlideShowSpecialFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path(const QString& name) const { return dir.filePath(name); }
    // A pipe, a link to it and a link to /dev/zero under the given names.
    void plant(const QString& pipe, const QString& toPipe, const QString& toZero)
    {
        QDir().mkpath(QFileInfo(pipe).path());
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(pipe, toPipe));
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), toZero));
    }

    QTemporaryDir dir;
};

TEST_F(SlideShowSpecialFiles, AMovieThatIsAPipeOrADeviceHasNoArchive)
{
    plant(path("pipe.mov"), path("to pipe.mov"), path("zero.mov"));
    for (const char* name : {"pipe.mov", "to pipe.mov", "zero.mov"}) {
        const QString movie = path(QString::fromLatin1(name));
        EXPECT_TRUE(jorv::test::endsWithin(std::chrono::seconds(10), [&movie] {
            return slideshow::readWtraArchive(movie) ? 1 : 0;
        })) << name;
        EXPECT_TRUE(jorv::test::endsWithin(std::chrono::seconds(10), [&movie] {
            return slideshow::readItemArchive({slideshow::SlideShowItem::Kind::Movie, movie, movie})
                ? 1
                : 0;
        })) << name;
    }
}

TEST_F(SlideShowSpecialFiles, ABundleArchiveOrThumbnailThatIsAPipeOrADeviceIsRefused)
{
    const QString resources = "/Contents/Resources/";
    for (const char* bundle : {"pipe.app", "to pipe.app", "zero.app"})
        QDir().mkpath(path(QString::fromLatin1(bundle)) + resources);
    plant(path("pipe.app") + resources + "SS_Resource.pss",
          path("to pipe.app") + resources + "SS_Resource.pss",
          path("zero.app") + resources + "SS_Resource.pss");
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.app") + resources + "SS_Thumb.pss").constData(),
                       0600),
              0);
    ASSERT_TRUE(
        QFile::link(QStringLiteral("/dev/zero"), path("zero.app") + resources + "SS_Thumb.pss"));
    for (const char* name : {"pipe.app", "to pipe.app", "zero.app"}) {
        const QString bundle = path(QString::fromLatin1(name));
        EXPECT_TRUE(jorv::test::endsWithin(std::chrono::seconds(10), [&bundle] {
            const auto item = slideshow::itemForPath(bundle);
            return item && !slideshow::readItemArchive(*item)
                    && slideshow::readThumbFile(item->itemPath).isNull()
                ? 0
                : 1;
        })) << name;
    }
}

TEST_F(SlideShowSpecialFiles, TheLibraryListsNoPipeOrDeviceAsAShow)
{
    plant(path("pipe.mov"), path("to pipe.mov"), path("zero.mov"));
    const QString thumbs = path("odd.app") + "/Contents/Resources/";
    QDir().mkpath(thumbs);
    ASSERT_EQ(::mkfifo(QFile::encodeName(thumbs + "SS_Thumb.pss").constData(), 0600), 0);
    writeBytes(path("real.mov"), "moov");
    const auto items = slideshow::listSlideShows(dir.path());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.front().slideShowPath, path("real.mov"));
}

} // namespace
