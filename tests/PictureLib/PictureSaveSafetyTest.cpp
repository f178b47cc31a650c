// Saves under stress: killed at random moments, over a file the user may not write, into folders
// where no temporary file can be made. The old file or the new one stays, a later save leaves no
// temporary file behind, and every refusal says why.
#include "CodecTestSupport.h"
#include "PictureLib/picture/CPicture.h"
#include "TestEnvironment.h"

#include "platform/AtomicReplace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using jorv::test::TempDir;

CPicture filled(std::uint8_t value)
{
    CPicture picture(1200, 1000, 24, 0);
    std::memset(picture.GetBits(0), value, picture.head.biSizeImage);
    return picture;
}

std::vector<std::string> namesIn(const QString& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.toStdString()))
        names.push_back(entry.path().filename().string());
    return names;
}

// A process id that no longer runs: a child that has ended and been reaped.
pid_t deadProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(PictureSaveSafetyTest, KilledSavesLeaveTheOldOrTheNewFileAndNothingAfterTheNextSave)
{
    TempDir dir;
    const std::string path = dir.file("photo.bmp");
    CPicture first = filled(0x11);
    CPicture second = filled(0xEE);
    ASSERT_TRUE(first.Save(path.c_str(), PICTURE_FORMAT_BMP));
    const Bytes firstBytes = jorv::test::codectest::readFile(path);
    ASSERT_TRUE(second.Save(path.c_str(), PICTURE_FORMAT_BMP));
    const Bytes secondBytes = jorv::test::codectest::readFile(path);

    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> delay(0, 60);
    for (int kill = 0; kill < 12; ++kill) {
        SCOPED_TRACE(kill);
        const pid_t saver = ::fork();
        if (saver == 0) {
            for (unsigned n = 0;; ++n)
                (n % 2 ? first : second).Save(path.c_str(), PICTURE_FORMAT_BMP);
        }
        ASSERT_GT(saver, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + delay(random)));
        ::kill(saver, SIGKILL);
        ::waitpid(saver, nullptr, 0);
        const Bytes now = jorv::test::codectest::readFile(path);
        EXPECT_TRUE(now == firstBytes || now == secondBytes)
            << "a damaged file of " << now.size() << " bytes";
        // What a kill can leave is one of our named temporaries, never anything else.
        for (const std::string& name : namesIn(dir.path()))
            EXPECT_TRUE(name == "photo.bmp" || platform::isTemporaryName(name)) << name;
    }
    ASSERT_TRUE(first.Save(path.c_str(), PICTURE_FORMAT_BMP));
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"photo.bmp"});
}

TEST(PictureSaveSafetyTest, SaveRemovesStaleTemporariesOfEndedProcessesOnly)
{
    TempDir dir;
    const std::string stale = ".photo.bmp." + std::to_string(deadProcess()) + "-3.tmp";
    const std::string running = ".photo.bmp." + std::to_string(::getpid()) + "-3.tmp";
    const std::string foreign = ".photo.bmp.tmp";
    for (const std::string& name : {stale, running, foreign})
        jorv::test::codectest::writeFile(dir.file(QString::fromStdString(name)), Bytes(100, 1));
    CPicture picture(4, 4, 24, 0);
    ASSERT_TRUE(picture.Save(dir.file("other.bmp").c_str(), PICTURE_FORMAT_BMP));
    EXPECT_FALSE(std::filesystem::exists(dir.file(QString::fromStdString(stale))));
    EXPECT_TRUE(std::filesystem::exists(dir.file(QString::fromStdString(running))));
    EXPECT_TRUE(std::filesystem::exists(dir.file(QString::fromStdString(foreign))));
}

TEST(PictureSaveSafetyTest, TemporaryNames)
{
    long pid = 0;
    EXPECT_TRUE(platform::isTemporaryName(".a.bmp.123-0.tmp", &pid));
    EXPECT_EQ(pid, 123);
    EXPECT_TRUE(platform::isTemporaryName(".x.1-22.tmp"));
    for (const char* name :
         {"a.bmp.123-0.tmp", ".a.bmp.123-0.tmp~", ".a.bmp.tmp", ".a.bmp.12a-0.tmp",
          ".a.bmp.123-.tmp", ".123-0.tmp", ".a.bmp.tmp-XXXXXX"})
        EXPECT_FALSE(platform::isTemporaryName(name)) << name;
}

// Root passes every permission check, so the ordinary user's save runs in a child without it.
TEST(PictureSaveSafetyTest, ReadOnlyFileIsRefusedWithAMessageAndKept)
{
    TempDir dir;
    // The folder is open to the user, so only the file's own mode stands in the way.
    ASSERT_EQ(::chmod(dir.path().toUtf8().constData(), 0777), 0);
    CPicture original(3, 3, 24, 0);
    const std::string locked = dir.file("locked.bmp");
    const std::string open = dir.file("open.bmp");
    for (const std::string& path : {locked, open}) {
        ASSERT_TRUE(original.Save(path.c_str(), PICTURE_FORMAT_BMP));
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    const Bytes before = jorv::test::codectest::readFile(locked);

    const int result = jorv::test::runAsOrdinaryUser(dir.path(), [] {
        CPicture picture(5, 5, 24, 0);
        if (picture.Save("locked.bmp", PICTURE_FORMAT_BMP))
            return 1;
        if (std::strcmp(picture.info.szLastError,
                        "Cannot save the file: the file is read-only (check the target)")
            != 0)
            return 2;
        // The same user replaces a file it may write, in the same folder.
        return picture.Save("open.bmp", PICTURE_FORMAT_BMP) ? 0 : 3;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(jorv::test::codectest::readFile(locked), before);
    struct stat info {};
    ASSERT_EQ(::stat(locked.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0444u);
    CPicture reloaded;
    ASSERT_TRUE(reloaded.Load(open.c_str(), PICTURE_FORMAT_BMP));
    EXPECT_EQ(reloaded.head.biWidth, 5);
    EXPECT_EQ(namesIn(dir.path()).size(), 2u);
}

TEST(PictureSaveSafetyTest, SaveThatCannotMakeItsTemporaryFileSaysWhy)
{
    TempDir dir;
    CPicture picture(3, 3, 24, 0);
    EXPECT_FALSE(picture.Save(dir.file("missing/photo.bmp").c_str(), PICTURE_FORMAT_BMP));
    EXPECT_STREQ(picture.info.szLastError,
                 "Cannot save the file: No such file or directory (create temporary file)");

    // A folder the user may not write (root would pass).
    ASSERT_EQ(::chmod(dir.path().toUtf8().constData(), 0555), 0);
    const int result = jorv::test::runAsOrdinaryUser(dir.path(), [] {
        CPicture child(3, 3, 24, 0);
        if (child.Save("photo.bmp", PICTURE_FORMAT_BMP))
            return 1;
        return std::strcmp(child.info.szLastError,
                           "Cannot save the file: Permission denied (create temporary file)")
                == 0
            ? 0
            : 2;
    });
    ::chmod(dir.path().toUtf8().constData(), 0700);
    EXPECT_EQ(result, 0);
}

TEST(PictureSaveSafetyTest, EncoderRefusalKeepsTheEncodersMessage)
{
    TempDir dir;
    CPicture empty;
    EXPECT_FALSE(empty.Save(dir.file("empty.bmp").c_str(), PICTURE_FORMAT_BMP));
    EXPECT_STREQ(empty.info.szLastError, "null image!!!");
    EXPECT_TRUE(namesIn(dir.path()).empty());
}

} // namespace
