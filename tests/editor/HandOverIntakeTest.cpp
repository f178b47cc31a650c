// The designer's and the viewer's request as the editor takes it: the sender's paths in order,
// only those it may open, the request gone afterwards in every case.
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "editor/HandOverIntake.h"
#include "platform/EditorRequest.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

struct IntakeFolder {
    jorv::test::TempDir dir;
    QString photo(const QString& name) const
    {
        const QString path = dir.filePath(name);
        jorv::test::touch(path, "photo");
        return path;
    }
    std::optional<QStringList> handOver(const QStringList& paths) const
    {
        EXPECT_TRUE(platform::EditorRequest::write(paths, dir.path()));
        auto taken = editor::HandOverIntake::take(dir.path());
        EXPECT_FALSE(QFile::exists(platform::EditorRequest::path(dir.path())));
        return taken;
    }
};

} // namespace

TEST(HandOverIntake, TakesTheSendersUsablePathsInOrderOnce)
{
    IntakeFolder folder;
    const QString b = folder.photo("b.jpg");
    const QString a = folder.photo("a.jpg");
    QDir(folder.dir.path()).mkdir("sub");
    EXPECT_EQ(folder.handOver({b, "relative.jpg", folder.dir.filePath("sub"), a,
                               folder.dir.filePath("missing.jpg"), QString()}),
              QStringList({b, a}));
    // Consumed once: the next activation finds nothing.
    EXPECT_FALSE(editor::HandOverIntake::take(folder.dir.path()));
    // A request with nothing usable opens nothing.
    EXPECT_FALSE(folder.handOver({}));
    EXPECT_FALSE(folder.handOver({folder.dir.filePath("gone.jpg"), "p.jpg"}));
}
