// Bounded reads of regular files: the buffer follows the file (a small file never costs the cap),
// the end at a zero byte, the cap, and files that are not regular.
#include "TestFiles.h"
#include "platform/Fs.h"

#include "TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::Fs;
using platform::ReadEnd;
using platform::ReadStatus;

namespace {

using jorv::test::writeAll;

// GoogleTest builds a new fixture object for each test, so every test has a folder of its own and
// names such as "file" and "fifo" can be used again without meeting what another test left.
class FsReadTest : public ::testing::Test {
protected:
    QString path(const char* name) const
    {
        return dir.path() + QLatin1Char('/') + QLatin1String(name);
    }
    jorv::test::TempDir dir;
};

TEST_F(FsReadTest, ASmallFileIsReadIntoABufferOfItsSize)
{
    writeAll(path("small"), "{\"a\": 1}");
    QByteArray bytes;
    // The cap is 64 MiB (64 << 20 = 67108864 bytes) against a file of 8 bytes, so a buffer
    // reserved by the cap would show up plainly in the capacity.
    ASSERT_EQ(Fs::readRegularFile(path("small"), qint64(64) << 20, bytes), ReadStatus::Ok);
    EXPECT_EQ(bytes, "{\"a\": 1}");
    // Reading asked for the file's bytes (and one to see the end), never for the cap.
    EXPECT_LT(bytes.capacity(), 64);
}

TEST_F(FsReadTest, TheReadEndsAtTheCapOrTheFirstZeroByte)
{
    // The text is 11 + 1 + 5000 = 5012 bytes with its zero byte at index 11. The zero is added by
    // count, because a plain literal would end there when made into a QByteArray.
    const QByteArray text = QByteArray("<a>text</a>") + QByteArray(1, '\0') + QByteArray(5000, 'x');
    writeAll(path("page"), text);
    QByteArray bytes;
    EXPECT_EQ(Fs::readRegularFile(path("page"), 100, bytes, ReadEnd::FirstZeroByte),
              ReadStatus::Ok);
    EXPECT_EQ(bytes, "<a>text</a>");
    // Without FirstZeroByte the whole 5012 bytes count against the cap. The buffer still holds the
    // text of the call before, so the next check shows that a refused read clears it.
    EXPECT_EQ(Fs::readRegularFile(path("page"), 100, bytes), ReadStatus::TooLarge);
    EXPECT_TRUE(bytes.isEmpty());
    // The cap is inclusive: a file of exactly that many bytes is read whole, zero byte and all.
    EXPECT_EQ(Fs::readRegularFile(path("page"), text.size(), bytes), ReadStatus::Ok);
    EXPECT_EQ(bytes, text);
    writeAll(path("no zero"), QByteArray(200, 'y'));
    // Ending at a zero byte does not lift the cap. None comes within the first 100 bytes, so the
    // result is TooLarge and not a text cut short.
    EXPECT_EQ(Fs::readRegularFile(path("no zero"), 100, bytes, ReadEnd::FirstZeroByte),
              ReadStatus::TooLarge);
    writeAll(path("empty"), QByteArray());
    EXPECT_EQ(Fs::readRegularFile(path("empty"), 100, bytes), ReadStatus::Ok);
    EXPECT_TRUE(bytes.isEmpty());
}

TEST_F(FsReadTest, OnlyRegularFilesAreRead)
{
    QByteArray bytes;
    EXPECT_EQ(Fs::readRegularFile(path("missing"), 100, bytes), ReadStatus::CannotOpen);
    EXPECT_EQ(Fs::readRegularFile(dir.path(), 100, bytes), ReadStatus::NotRegularFile);
    // A pipe without a writer would block an ordinary open and read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    EXPECT_EQ(Fs::readRegularFile(path("fifo"), 100, bytes), ReadStatus::NotRegularFile);
    // This device never reports an end, so it has to be refused by its type.
    EXPECT_EQ(Fs::readRegularFile(QStringLiteral("/dev/zero"), 100, bytes),
              ReadStatus::NotRegularFile);
}

TEST_F(FsReadTest, AnOpenForReadingTakesOnlyRegularFilesAndNeverWaits)
{
    writeAll(path("file"), "0123456789");
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    // The links show that the type of the target decides, not that of the link.
    ASSERT_TRUE(QFile::link(path("fifo"), path("to fifo")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("to zero")));
    QFile file;
    ASSERT_EQ(Fs::openRegularFile(path("file"), file), ReadStatus::Ok);
    EXPECT_FALSE(file.isSequential());
    ASSERT_TRUE(file.seek(6));
    EXPECT_EQ(file.readAll(), "6789");
    // The QFile is still open on the regular file when the loop begins, so the first refusal also
    // shows that a failed call leaves no earlier file open.
    for (const char* special : {"fifo", "to fifo", "to zero"}) {
        EXPECT_EQ(Fs::openRegularFile(path(special), file), ReadStatus::NotRegularFile) << special;
        EXPECT_FALSE(file.isOpen()) << special;
    }
    EXPECT_EQ(Fs::openRegularFile(dir.path(), file), ReadStatus::NotRegularFile);
    EXPECT_EQ(Fs::openRegularFile(path("missing"), file), ReadStatus::CannotOpen);
}

TEST_F(FsReadTest, AnOpenDescriptorIsReadFromItsPosition)
{
    writeAll(path("file"), "0123456789");
    const int fd = ::open(QFile::encodeName(path("file")).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // With the offset at 4, the read starts at the fifth byte and gives the remaining six, without
    // going back to the start.
    ASSERT_EQ(::lseek(fd, 4, SEEK_SET), 4);
    QByteArray bytes;
    EXPECT_EQ(Fs::readRegularFile(fd, 100, bytes), ReadStatus::Ok);
    EXPECT_EQ(bytes, "456789");
    ::close(fd);
}

} // namespace
