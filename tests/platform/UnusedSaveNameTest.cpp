// The name a save of a retouched photo proposes: never a file of the folder (nor a link), never a
// photo the designer's album or its undo steps use; numbered after the photo's own name.
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "platform/UnusedSaveName.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

using platform::PictureInUseQuestion;
using platform::UnusedSaveName;

namespace {

using Use = PictureInUseQuestion::Use;

// A designer that says the names given are in use, and how often it was asked.
struct PlayedDesigner {
    QStringList used;
    int questions = 0;
    Use otherwise = Use::NotInUse;

    UnusedSaveName::UseQuestion question()
    {
        return [this](const QStringList& paths) {
            ++questions;
            std::vector<Use> uses;
            for (const QString& path : paths)
                uses.push_back(used.contains(path) ? Use::InUse : otherwise);
            return uses;
        };
    }
};

} // namespace

TEST(UnusedSaveName, TheFirstNameNothingUses)
{
    const struct {
        const char* what;
        QStringList files;   // in the folder
        QStringList inAlbum; // what the designer says is in use
        Use otherwise;
        const char* proposed;
    } cases[] = {
        {"the photo's own name", {"d300.jpg"}, {}, Use::NotInUse, "d300.jrv"},
        {"a file of that name", {"d300.jpg", "d300.jrv"}, {}, Use::NotInUse, "d300 2.jrv"},
        {"an earlier save on a page", {"d300.jrv"}, {"d300.jrv"}, Use::NotInUse, "d300 2.jrv"},
        {"a name only an undo step keeps (no file)",
         {"d300.jpg"},
         {"d300.jrv"},
         Use::NotInUse,
         "d300 2.jrv"},
        {"names taken both ways",
         {"d300.jrv", "d300 3.jrv"},
         {"d300 2.jrv", "d300 4.jrv"},
         Use::NotInUse,
         "d300 5.jrv"},
        {"no designer", {"d300.jrv"}, {}, Use::NotRunning, "d300 2.jrv"},
        {"a designer that says nothing: the folder still counts",
         {"d300.jrv"},
         {},
         Use::NoAnswer,
         "d300 2.jrv"},
    };
    for (const auto& c : cases) {
        jorv::test::TempDir folder;
        for (const QString& file : c.files)
            jorv::test::writeAll(folder.filePath(file), "x");
        PlayedDesigner designer;
        for (const QString& name : c.inAlbum)
            designer.used.append(folder.filePath(name));
        designer.otherwise = c.otherwise;
        EXPECT_EQ(
            UnusedSaveName::proposeFor(folder.filePath("d300.jpg"), "jrv", designer.question()),
            folder.filePath(QString::fromLatin1(c.proposed)))
            << c.what;
    }
}

// A link of the name counts as taken even when it leads nowhere: the save would write through it.
TEST(UnusedSaveName, ALinkTakesItsName)
{
    jorv::test::TempDir folder;
    ASSERT_TRUE(QFile::link(folder.filePath("gone.jrv"), folder.filePath("d300.jrv")));
    PlayedDesigner designer;
    EXPECT_EQ(UnusedSaveName::proposeFor(folder.filePath("d300.jpg"), "jrv", designer.question()),
              folder.filePath("d300 2.jrv"));
}

// Many names taken: the designer is asked about a batch of names at a time, not name by name.
TEST(UnusedSaveName, TheDesignerIsAskedInBatches)
{
    jorv::test::TempDir folder;
    PlayedDesigner designer;
    designer.used.append(folder.filePath("d300.jrv"));
    for (int n = 2; n <= 40; ++n)
        designer.used.append(folder.filePath(QStringLiteral("d300 %1.jrv").arg(n)));
    EXPECT_EQ(UnusedSaveName::proposeFor(folder.filePath("d300.jpg"), "jrv", designer.question()),
              folder.filePath("d300 41.jrv"));
    // Names 1 to 48 in three questions of 16.
    EXPECT_EQ(designer.questions, 3);
}
