// The tone file: its 28 little-endian bytes, values clamped on reading, a failed write that keeps
// the old file, and the per-user tone folder.
#include "FileFaults.h"

#include "panels/widgets/ToneFile.h"
#include "platform/Places.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

using namespace jorv::test;
using panels::ToneFile;

namespace {

TEST(ToneFile, ValuesAreReadLittleEndianAndClampedToTheirRanges)
{
    QByteArray bytes = ToneFile::encode({200, -300, 40, -7, 100, -100, false});
    bytes.append("trailing bytes are not read");
    bytes[24] = char(0xFF);
    const std::optional<panels::ToneRecord> record = ToneFile::decode(bytes);
    ASSERT_TRUE(record);
    EXPECT_EQ(*record, (panels::ToneRecord{100, -100, 10, -7, 100, -100, true}));
    EXPECT_FALSE(ToneFile::decode(bytes.left(27)));
}

TEST(ToneFile, AFailedWriteLeavesTheOldFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kept.ton"));
    ASSERT_TRUE(ToneFile::write(path, {1, 2, 3, 4, 5, 6, false}));
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    bool written = true;
    bool obeying = false;
    QString error;
    // A thread of its own that obeys the folder's permissions, as a user would.
    std::thread writer([&] {
        obeying = dropFilePermissionOverrides();
        written = ToneFile::write(path, {9, 9, 9, 9, 9, 9, true}, &error);
    });
    writer.join();
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(obeying);
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ToneFile::read(path), (panels::ToneRecord{1, 2, 3, 4, 5, 6, false}));
}

TEST(ToneFile, TheToneFolderIsAPerUserPlace)
{
    const QString folder = ToneFile::folder();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(folder.startsWith(platform::Places::userFolder()));
    EXPECT_TRUE(folder.endsWith(QStringLiteral("/Tone")));
}

} // namespace
