// The working-bitmap cache: one copy per picture, new copies for modified or lost ones, the
// reduction factor, the Temp folder and what is recorded when writing fails.
#include "effects/services/CExportDetails.h"
#include "fakes/EffectsFakes.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "TestEnvironment.h"

#include "platform/Fs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

namespace {

// The number of the last copy is kept in the controller's profile under this section and key, so
// it outlives a single cache object.
const QString kCounter = QStringLiteral("WorkingBitmapFileName");
const QString kLast = QStringLiteral("LastWorkingBitmapNo");

// Writes a PNG picture of that size whose red sample is the column.
QString writePicture(const QString& path, long wide, long high)
{
    // No pixel data is passed in; the loop below fills the red samples through bitmapData(), using
    // the unpadded row length wide * 3.
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, wide, high, 8, 3, false, wide * 3,
                                                       24);
    for (long y = 0; y < high; ++y)
        for (long x = 0; x < wide; ++x)
            bitmap->bitmapData()[y * wide * 3 + x * 3] = std::uint8_t(x);
    // EXPECT is used because the function returns a value; gtest's ASSERT macros contain a plain
    // return and compile only in void functions.
    EXPECT_TRUE(bitmap->saveImageToFile(path, 4u, 100));
    return path;
}

// Qt sets a file time only on an open file, hence the ReadWrite open. The content is left alone,
// so the modification time is all that differs for the cache.
void setModified(const QString& path, const QDateTime& when)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

// The services are declared after the two folders and so are destroyed before them. gtest builds a
// new fixture for each test, which gives every test empty folders and a counter starting at 0.
class CExportDetailsTest : public testing::Test {
protected:
    // The cache puts its Temp folder under ConfigPath, so this has to be set before a test asks
    // for its first bitmap.
    void SetUp() override { services.controller->set("Dorvain", "ConfigPath", config.path()); }
    int counter() { return services.controller->getProfileInt(kCounter, kLast, 0); }
    QString temp() const { return config.path() + "/Temp"; }

    jorv::test::TempDir pictures;
    jorv::test::TempDir config;
    jorv::test::Installed services;
};

} // namespace

TEST_F(CExportDetailsTest, SamePictureTwiceMakesOneCopy)
{
    const QString picture = writePicture(pictures.filePath("photo.png"), 100, 50);
    CExportDetails cache;
    auto first = cache.GetBitmap(picture);
    ASSERT_NE(first, nullptr);
    // The default factor 3 divides with truncation: 100 / 3 = 33 and 50 / 3 = 16.
    EXPECT_EQ(first->pixelsWide(), 33);
    EXPECT_EQ(first->pixelsHigh(), 16);
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(cache.GetWorkingBitmapPath(picture), temp() + "/1.dvf");
    EXPECT_TRUE(QFile::exists(temp() + "/1.dvf"));
    ASSERT_EQ(services.controller->browseCalls.size(), 1u);
    EXPECT_EQ(services.controller->browseCalls[0].flag, 2u);
    EXPECT_EQ(services.controller->browseCalls[0].name, "Qubalo");
    EXPECT_TRUE(services.controller->browseCalls[0].loading);

    // The second request is served from the copy on disk: the counter, the number of browse calls
    // and the number of files all stay at one. The pixel checked last is column 10 of row 0, which
    // samples source column 10 * 99 / 33 = 30.
    auto second = cache.GetBitmap(picture);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->pixelsWide(), 33);
    EXPECT_EQ(second->pixelsHigh(), 16);
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(services.controller->browseCalls.size(), 1u);
    EXPECT_EQ(QDir(temp()).entryList(QDir::Files).size(), 1);
    // The copy shows the picture: red is the source column, nearest-neighbour sampled.
    EXPECT_EQ(second->bitmapData()[3 * 10], std::uint8_t(10 * 99 / 33));
}

TEST_F(CExportDetailsTest, ModifiedPictureGetsANewNumber)
{
    const QString picture = writePicture(pictures.filePath("photo.png"), 30, 30);
    CExportDetails cache;
    ASSERT_NE(cache.GetBitmap(picture), nullptr);
    EXPECT_EQ(counter(), 1);
    // Ten seconds is far enough for the new time to differ even where the file system stores times
    // coarsely.
    setModified(picture, QDateTime::currentDateTimeUtc().addSecs(10));
    ASSERT_NE(cache.GetBitmap(picture), nullptr);
    EXPECT_EQ(counter(), 2);
    EXPECT_EQ(cache.GetWorkingBitmapPath(picture), temp() + "/2.dvf");
    EXPECT_TRUE(QFile::exists(temp() + "/1.dvf")); // the older copy stays
}

TEST_F(CExportDetailsTest, LostCopyIsMadeAgainAndRemovalDeletesIt)
{
    const QString picture = writePicture(pictures.filePath("photo.png"), 30, 30);
    CExportDetails cache;
    ASSERT_NE(cache.GetBitmap(picture), nullptr);
    // The cache still has an entry for the picture while its file is gone, so it must look at the
    // disk before trusting the entry. The replacement takes number 2; number 1 is not used again.
    ASSERT_TRUE(QFile::remove(temp() + "/1.dvf"));
    ASSERT_NE(cache.GetBitmap(picture), nullptr);
    EXPECT_EQ(cache.GetWorkingBitmapPath(picture), temp() + "/2.dvf");

    // Removing a path that was never cached must leave the other entry alone; removing the right
    // one drops both the entry and its file.
    cache.RemoveWorkingBitmapEntries(pictures.filePath("other.png"));
    cache.RemoveWorkingBitmapEntries(picture);
    EXPECT_FALSE(QFile::exists(temp() + "/2.dvf"));
    EXPECT_TRUE(cache.GetWorkingBitmapPath(picture).isEmpty());

    // Through a photo object.
    ASSERT_NE(cache.GetBitmap(picture), nullptr);
    const int photo = 0;
    const int text = 0;
    // Only the object registered here counts as a photo, and its path leads to the cache entry.
    // The text object has no such path, so removing through it changes nothing.
    services.objects->photo = jorv::test::object(photo);
    services.objects->photoPath = picture;
    cache.RemoveWorkingBitmapEntries(jorv::test::object(text));
    EXPECT_FALSE(cache.GetWorkingBitmapPath(picture).isEmpty());
    cache.RemoveWorkingBitmapEntries(jorv::test::object(photo));
    EXPECT_TRUE(cache.GetWorkingBitmapPath(picture).isEmpty());
    // The cast selects the overload for objects, which has to accept null.
    cache.RemoveWorkingBitmapEntries(static_cast<const CPaintObj*>(nullptr));
}

TEST_F(CExportDetailsTest, FailedWritesAndMissingPicturesAreNotRecorded)
{
    const QString picture = writePicture(pictures.filePath("photo.png"), 30, 30);
    CExportDetails cache;
    // A folder where the copy "1.dvf" would go makes the write fail.
    ASSERT_TRUE(QDir().mkpath(temp() + "/1.dvf"));
    // The caller still gets the reduced bitmap, 30 / 3 = 10 wide, when it cannot be stored.
    // Neither the entry nor the counter is updated, so number 1 remains free for the next attempt.
    auto copy = cache.GetBitmap(picture);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->pixelsWide(), 10);
    EXPECT_TRUE(cache.GetWorkingBitmapPath(picture).isEmpty());
    EXPECT_EQ(counter(), 0);

    // With no search function set, a missing file gives null and uses up no number.
    EXPECT_EQ(cache.GetBitmap(pictures.filePath("missing.png")), nullptr);
    EXPECT_EQ(counter(), 0);

    // The controller's search finds the missing picture elsewhere; the copy is recorded under
    // the path that was loaded.
    QDir().rmdir(temp() + "/1.dvf");
    services.controller->search = [&](const QString&) { return picture; };
    auto found = cache.GetBitmap(pictures.filePath("moved.png"));
    ASSERT_NE(found, nullptr);
    EXPECT_FALSE(cache.GetWorkingBitmapPath(picture).isEmpty());
    EXPECT_TRUE(cache.GetWorkingBitmapPath(pictures.filePath("moved.png")).isEmpty());
}

TEST_F(CExportDetailsTest, FactorComesFromThePreferenceAndTinyPicturesGiveOnePixel)
{
    // A preference of 0 gives the factor 3, not a division by zero.
    services.controller->set("Preferences", "WorkingBitmapSize", 0);
    CExportDetails cache;
    EXPECT_EQ(cache.GetWorkingBitmapFactor(), 3);
    const QString tiny = writePicture(pictures.filePath("tiny.png"), 2, 7);
    auto copy = cache.GetBitmap(tiny);
    ASSERT_NE(copy, nullptr);
    // 2 / 3 truncates to 0 and is raised to one pixel, while 7 / 3 gives 2 rows.
    EXPECT_EQ(copy->pixelsWide(), 1);
    EXPECT_EQ(copy->pixelsHigh(), 2);

    services.controller->set("Preferences", "WorkingBitmapSize", 2);
    // The new preference applies to copies made from here on; the entry for the tiny picture keeps
    // its own factor, which callers need to convert between copy and original.
    cache.SetWorkingImageSize();
    EXPECT_EQ(cache.GetWorkingBitmapFactor(), 2);
    EXPECT_EQ(cache.GetWorkingBitmapFactor(tiny), 3); // the factor its copy was made with
    const QString photo = writePicture(pictures.filePath("photo.png"), 100, 50);
    auto half = cache.GetBitmap(photo);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->pixelsWide(), 50);
    EXPECT_EQ(cache.GetWorkingBitmapFactor(photo), 2);
    EXPECT_TRUE(cache.DeleteFileFromTempFolder(photo));
}

TEST_F(CExportDetailsTest, TempFolderIsPrivateAndDefaultsToTheUserCacheFolder)
{
    const QString picture = writePicture(pictures.filePath("photo.png"), 30, 30);
    {
        // This cache ends with the block, before the configuration path changes, so the second
        // cache starts without entries.
        CExportDetails cache;
        ASSERT_NE(cache.GetBitmap(picture), nullptr);
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(temp()).constData(), &info), 0);
        // The mask keeps the permission bits only; 0700 gives access to the owner and to nobody
        // else.
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
    services.controller->set("Dorvain", "ConfigPath", QString());
    jorv::test::TempDir programs;
    // The program folder is a different one, so a fallback to it would show up as a wrong path.
    // The copy expected below is number 2 because the counter lives in the controller and
    // continues across caches and folders.
    services.controller->applicationPath = programs.path();
    CExportDetails cache;
    ASSERT_NE(cache.GetBitmap(picture), nullptr);
    // An empty configuration path means the per-user cache, never the folder of the programs.
    EXPECT_EQ(cache.GetWorkingBitmapPath(picture), platform::Fs::userCacheFolder() + "/Temp/2.dvf");
}

TEST_F(CExportDetailsTest, ThreadsGetDistinctNumbers)
{
    const QString a = writePicture(pictures.filePath("a.png"), 30, 30);
    const QString b = writePicture(pictures.filePath("b.png"), 30, 30);
    CExportDetails cache;
    std::thread other([&] { EXPECT_NE(cache.GetBitmap(a), nullptr); });
    // An ASSERT here would return before the join on failure, and destroying a thread that can
    // still be joined ends the program.
    EXPECT_NE(cache.GetBitmap(b), nullptr);
    other.join();
    EXPECT_NE(cache.GetWorkingBitmapPath(a), cache.GetWorkingBitmapPath(b));
    // Two requests at once must advance the shared counter twice; a lost update would leave it at
    // 1 and give both pictures the same file.
    EXPECT_EQ(counter(), 2);
}
