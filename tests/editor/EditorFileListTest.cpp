// "EditorfileList": the texts of one pair and of the whole hand-back, and the designer's way of
// reading them.
#include "editor/handover/EditorFileList.h"
#include "editor/handover/PhotoPaths.h"

#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using editor::EditorFileList;

namespace {

// Checks the text that carries saved pictures back, from building it to reading it, and the record
// of originals and saved paths. A pair is two lines, original then saved, and a whole list adds a
// closing EOF line. Writing replaces whatever stood at the path, and parsing accepts the text with
// or without EOF. PhotoPaths matches a save to its original by exact path.
TEST(EditorFileList, TextsOfAPairAndOfTheWholeList)
{
    EXPECT_EQ(EditorFileList::pairText("/p/IMG_1.jpg", "/p/IMG_1.jrv"),
              QByteArray("/p/IMG_1.jpg\n/p/IMG_1.jrv\n"));
    EXPECT_EQ(EditorFileList::listText({{"/a/1.jpg", "/a/1.jrv"}, {"/b/2.jpg", "/b/2.jrv"}}),
              QByteArray("/a/1.jpg\n/a/1.jrv\n/b/2.jpg\n/b/2.jrv\nEOF\n"));
    EXPECT_EQ(EditorFileList::listText({}), QByteArray("EOF\n"));
    // A path with a line break cannot be a line: its pair is left out, the others stay.
    EXPECT_EQ(EditorFileList::pairText("/p/a\nb.jpg", "/p/x.jrv"), QByteArray());
    // A carriage return counts as a line break too. The bad pair goes as a whole, since dropping
    // one line would shift every later path into the wrong half.
    EXPECT_EQ(EditorFileList::listText({{"/p/a\rb.jpg", "/p/x.jrv"}, {"/c.jpg", "/c.jrv"}}),
              QByteArray("/c.jpg\n/c.jrv\nEOF\n"));
    EXPECT_EQ(EditorFileList::pairText(QStringLiteral("/ü/ß.jpg"), QStringLiteral("/ü/ß.jrv")),
              QStringLiteral("/ü/ß.jpg\n/ü/ß.jrv\n").toUtf8());
}

TEST(EditorFileList, ParsedAsTheDesignerReadsIt)
{
    using Pairs = std::vector<EditorFileList::Pair>;
    EXPECT_EQ(EditorFileList::parse("/a.jpg\n/a.jrv\n"), Pairs({{"/a.jpg", "/a.jrv"}}));
    EXPECT_EQ(EditorFileList::parse("/a.jpg\n/a.jrv\n/b.jpg\n/b.jrv\nEOF\n"),
              Pairs({{"/a.jpg", "/a.jrv"}, {"/b.jpg", "/b.jrv"}}));
    EXPECT_EQ(EditorFileList::parse("EOF\n"), Pairs());
    // Empty text and a lone EOF both give an empty list, which differs from the nullopt given for
    // text that cannot be read.
    EXPECT_EQ(EditorFileList::parse(""), Pairs());
    EXPECT_EQ(EditorFileList::parse(QStringLiteral("/ü.jpg\n/ü.jrv\n").toUtf8()),
              Pairs({{QStringLiteral("/ü.jpg"), QStringLiteral("/ü.jrv")}}));
    // Latin-1 bytes are not UTF-8: nothing is taken from them.
    EXPECT_EQ(EditorFileList::parse("/\xfc.jpg\n/\xfc.jrv\n"), std::nullopt);
}

TEST(EditorFileList, WrittenPrivatelyAndReplacedWhole)
{
    jorv::test::TempDir dir;
    const QString path = dir.filePath(QStringLiteral("EditorfileList"));
    // Longer than the 14 bytes that replace it, so a write that did not cut the file would leave a
    // tail.
    jorv::test::writeAll(path, "an older and much longer hand-back text\n");
    ASSERT_TRUE(EditorFileList::write(path, EditorFileList::pairText("/a.jpg", "/a.jrv")));
    EXPECT_EQ(jorv::test::readAll(path), QByteArray("/a.jpg\n/a.jrv\n"));
    EXPECT_EQ(jorv::test::modeOf(path) & 0777, 0600u);
    // An empty path is reported as a failure.
    EXPECT_FALSE(EditorFileList::write(QString(), "x"));
}

TEST(EditorFileList, ALinkAtTheListsPathIsReplacedNeverFollowed)
{
    jorv::test::TempDir dir;
    const QString victim = dir.filePath(QStringLiteral("victim.txt"));
    jorv::test::writeAll(victim, "keep me\n");
    // One link points to a real file and the other to nothing. Writing through them would
    // overwrite the first target or create the second.
    for (const QString& target : {victim, dir.filePath(QStringLiteral("missing.txt"))}) {
        const QString path = dir.filePath(QStringLiteral("EditorfileList"));
        // Clears the list left by the previous pass, as QFile::link does not replace an existing
        // file. On the first pass there is nothing to remove, so the result is ignored.
        QFile::remove(path);
        ASSERT_TRUE(QFile::link(target, path));
        ASSERT_TRUE(EditorFileList::write(path, "EOF\n"));
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_EQ(jorv::test::readAll(path), QByteArray("EOF\n"));
        EXPECT_EQ(jorv::test::modeOf(path) & 0777, 0600u);
    }
    EXPECT_EQ(jorv::test::readAll(victim), QByteArray("keep me\n"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.txt"))));
}

TEST(PhotoPaths, OriginalsAndSavedPathsStayTogether)
{
    editor::PhotoPaths paths;
    paths.addOriginals({"/a/IMG_1.jpg", "/b/IMG_1.jpg", "/a/IMG_1.jpg"});
    // A photo handed over twice is listed twice; its save is recorded at its first entry.
    EXPECT_EQ(paths.m_arrOriginalFilesPath(),
              QStringList({"/a/IMG_1.jpg", "/b/IMG_1.jpg", "/a/IMG_1.jpg"}));
    EXPECT_TRUE(paths.recordSave("/b/IMG_1.jpg", "/b/IMG_1.jrv"));
    // Differs from a listed path only in the case of one letter, so it matches nothing and is not
    // recorded.
    EXPECT_FALSE(paths.recordSave("/A/IMG_1.jpg", "/x.jrv"));
    EXPECT_EQ(paths.savedPathOf("/b/IMG_1.jpg"), "/b/IMG_1.jrv");
    EXPECT_EQ(paths.savedPathOf("/a/IMG_1.jpg"), QString());
    // A photo not saved stands for itself.
    EXPECT_EQ(paths.m_arrSavedFilesPath(),
              QStringList({"/a/IMG_1.jpg", "/b/IMG_1.jrv", "/a/IMG_1.jpg"}));
    // This path stands at positions 0 and 2. Only position 0 takes the saved path, and position 2
    // still gives the original.
    EXPECT_TRUE(paths.recordSave("/a/IMG_1.jpg", "/a/IMG_1.jrv"));
    EXPECT_EQ(paths.m_arrSavedFilesPath(),
              QStringList({"/a/IMG_1.jrv", "/b/IMG_1.jrv", "/a/IMG_1.jpg"}));
}

} // namespace
