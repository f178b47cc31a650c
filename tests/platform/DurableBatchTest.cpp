// A batch of durable saves: every file lands whole, new or replacing an old one, and the batch
// keeps no descriptor once it has waited for the disk.
#include "platform/DurableBatch.h"
#include "platform/Fs.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(DurableBatch, FilesLandWholeAndTheBatchKeepsNoDescriptor)
{
    const jorv::test::TempDir folder;
    const QString old = folder.filePath(QStringLiteral("old.txt"));
    ASSERT_TRUE(platform::Fs::writeFileAtomically(old, "before"));
    const int descriptors = openDescriptors();
    {
        platform::DurableBatch outer;
        // More new files than the batch keeps open at once, one replaced file, and an inner
        // batch whose files the outer one takes over.
        for (int i = 0; i < 100; ++i)
            ASSERT_TRUE(platform::Fs::writeFileAtomically(
                folder.filePath(QStringLiteral("new%1.txt").arg(i)), QByteArray::number(i)));
        ASSERT_TRUE(platform::Fs::writeFileAtomically(old, "after"));
        {
            platform::DurableBatch inner;
            ASSERT_TRUE(platform::Fs::writeFileAtomically(
                folder.filePath(QStringLiteral("inner.txt")), "inner"));
        }
        EXPECT_EQ(platform::DurableBatch::current(), &outer);
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ(contentsOf(folder.filePath(QStringLiteral("new%1.txt").arg(i))),
                      QByteArray::number(i));
        EXPECT_TRUE(outer.finish());
        EXPECT_EQ(openDescriptors(), descriptors);
        ASSERT_TRUE(
            platform::Fs::writeFileAtomically(folder.filePath(QStringLiteral("late.txt")), "late"));
    }
    EXPECT_EQ(platform::DurableBatch::current(), nullptr);
    EXPECT_EQ(openDescriptors(), descriptors);
    EXPECT_EQ(contentsOf(old), "after");
    EXPECT_EQ(contentsOf(folder.filePath(QStringLiteral("inner.txt"))), "inner");
    EXPECT_EQ(contentsOf(folder.filePath(QStringLiteral("late.txt"))), "late");
    // No temporary is left beside them.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 103);
}
