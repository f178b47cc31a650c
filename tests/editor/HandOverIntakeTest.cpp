// "EdtrTempfile" as the editor takes it: the sender's paths in order, and every file of another
// shape refused without a crash; the file is gone afterwards in every case.
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "editor/HandOverIntake.h"
#include "platform/ArchiveWriter.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray archivedList(const QStringList& paths)
{
    platform::ArchiveWriter writer;
    writer.encodeStringList(paths);
    return writer.data();
}

struct IntakeFolder {
    jorv::test::TempDir dir;
    QString handOver() const { return dir.filePath("EdtrTempfile"); }
    QString photo(const QString& name) const
    {
        const QString path = dir.filePath(name);
        jorv::test::touch(path, "photo");
        return path;
    }
};

} // namespace

TEST(HandOverIntake, TakesTheSendersPathsInOrderAndRemovesTheFile)
{
    IntakeFolder folder;
    const QString b = folder.photo("b.jpg");
    const QString a = folder.photo("a.jpg");
    jorv::test::writeAll(folder.handOver(), archivedList({b, a}));
    const auto paths = editor::HandOverIntake::take(folder.handOver());
    ASSERT_TRUE(paths);
    EXPECT_EQ(*paths, QStringList({b, a}));
    EXPECT_FALSE(QFile::exists(folder.handOver()));
    // Consumed once: the next activation finds nothing.
    EXPECT_FALSE(editor::HandOverIntake::take(folder.handOver()));
}

TEST(HandOverIntake, KeepsOnlyAbsolutePathsOfRegularFiles)
{
    IntakeFolder folder;
    const QString photo = folder.photo("p.jpg");
    QDir(folder.dir.path()).mkdir("sub");
    const QStringList listed{"relative.jpg", folder.dir.filePath("sub"), photo,
                             folder.dir.filePath("missing.jpg"), QString()};
    EXPECT_EQ(editor::HandOverIntake::usablePaths(listed), QStringList({photo}));
}

TEST(HandOverIntake, RefusesEveryOtherShapeAndStillRemovesTheFile)
{
    IntakeFolder folder;
    const QString photo = folder.photo("p.jpg");
    platform::ArchiveWriter number;
    number.encodeInt32(42);
    platform::ArchiveWriter twoValues;
    twoValues.encodeStringList({photo});
    twoValues.encodeStringList({photo});
    const QByteArray good = archivedList({photo});
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const std::vector<Case> cases{
        {"empty file", QByteArray()},
        {"damaged archive", good.left(good.size() - 3)},
        {"flipped magic", QByteArray("X") + good.mid(1)},
        {"a number", number.data()},
        {"two values", twoValues.data()},
        {"over 1 MB", good + QByteArray(2 * 1024 * 1024, 'x')},
        {"a folder listed", archivedList({folder.dir.path()})},
        {"a missing path", archivedList({folder.dir.filePath("gone.jpg")})},
        {"a relative path", archivedList({"p.jpg"})},
        {"an empty list", archivedList({})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        jorv::test::writeAll(folder.handOver(), c.bytes);
        EXPECT_FALSE(editor::HandOverIntake::take(folder.handOver()));
        EXPECT_FALSE(QFile::exists(folder.handOver()));
    }
}

TEST(HandOverIntake, NeverReadsThroughALink)
{
    IntakeFolder folder;
    const QString photo = folder.photo("p.jpg");
    const QString real = folder.dir.filePath("elsewhere");
    jorv::test::writeAll(real, archivedList({photo}));
    ASSERT_TRUE(QFile::link(real, folder.handOver()));
    EXPECT_FALSE(editor::HandOverIntake::take(folder.handOver()));
    // The link goes; the file it pointed to is left alone.
    EXPECT_FALSE(QFileInfo(folder.handOver()).isSymLink());
    EXPECT_TRUE(QFile::exists(real));
}

TEST(HandOverIntake, AFolderInThePlaceOfTheFileIsNotRead)
{
    IntakeFolder folder;
    ASSERT_TRUE(QDir(folder.dir.path()).mkdir("EdtrTempfile"));
    EXPECT_FALSE(editor::HandOverIntake::take(folder.handOver()));
}
