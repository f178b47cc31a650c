// The three files the programs hand each other, as both sides write and read them: each format's
// writer read back by its reader, what each reader refuses, and the rules all three share (one
// folder, one size cap, never read through a link, written whole and private).
#include "FileFaults.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "platform/ArchiveWriter.h"
#include "platform/EditorFileList.h"
#include "platform/EditorRequest.h"
#include "platform/EnhancementTempFile.h"
#include "platform/Fs.h"
#include "platform/HandOverFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include <sys/stat.h>

using platform::EditorFileList;
using platform::EditorRequest;
using platform::EnhancementTempFile;
using platform::HandOverFiles;

namespace {

using Pairs = std::vector<EditorFileList::Pair>;

// One format as the sender writes it and the receiver reads it, in a folder.
struct Format {
    const char* name;
    std::function<bool(const QString& folder)> write;
    // Whether the receiver found what the sender wrote.
    std::function<bool(const QString& folder)> readsBack;
    QString (*path)(const QString& folder);
};

std::vector<Format> formats()
{
    const QStringList photos{QString::fromUtf8("/photos/été 1.jpg"), "/photos/%s%n.png"};
    const Pairs pairs{{photos[0], "/photos/saved.jrv"}, {photos[1], photos[1]}};
    const QString photo = QString::fromUtf8("/photos/été %1.jrv");
    return {
        {"editor request", [=](const QString& f) { return EditorRequest::write(photos, f); },
         [=](const QString& f) { return EditorRequest::take(f) == photos; },
         [](const QString& f) { return EditorRequest::path(f); }},
        {"editor answer", [=](const QString& f) { return EditorFileList::writeList(pairs, f); },
         [=](const QString& f) { return EditorFileList::take(f) == pairs; },
         [](const QString& f) { return EditorFileList::path(f); }},
        {"enhancement path", [=](const QString& f) { return EnhancementTempFile::write(photo, f); },
         [=](const QString& f) { return EnhancementTempFile::read(f) == photo; },
         [](const QString& f) { return EnhancementTempFile::path(f); }},
    };
}

QByteArray archivedList(const QStringList& paths)
{
    platform::ArchiveWriter writer;
    writer.encodeStringList(paths);
    return writer.data();
}

} // namespace

TEST(HandOverFiles, EachWriterIsReadBackByItsReaderPrivatelyAndInTheOneFolder)
{
    jorv::test::TempDir folder;
    for (const Format& format : formats()) {
        SCOPED_TRACE(format.name);
        ASSERT_TRUE(format.write(folder.path()));
        EXPECT_EQ(jorv::test::modeOf(format.path(folder.path())) & 0777, 0600u);
        EXPECT_TRUE(format.readsBack(folder.path()));
        // Without a folder given, each lies in the per-user hand-over folder.
        EXPECT_EQ(QFileInfo(format.path(QString())).path(), HandOverFiles::folder());
        ASSERT_TRUE(format.write(QString()));
        EXPECT_TRUE(format.readsBack(QString()));
    }
    EXPECT_EQ(QFileInfo(HandOverFiles::folder()).path(), qEnvironmentVariable("XDG_RUNTIME_DIR"));
    EXPECT_EQ(jorv::test::modeOf(HandOverFiles::folder()) & 0777, 0700u);
    // The request and the answer are taken once; the enhancement path stays for the next save.
    EXPECT_FALSE(EditorRequest::take(folder.path()));
    EXPECT_FALSE(EditorFileList::take(folder.path()));
    EXPECT_TRUE(EnhancementTempFile::read(folder.path()));
}

// A link, a folder, a pipe or a file over the cap at a hand-over's name is never read (the
// enhancement tool once read its path through a link); a link is replaced by the next write, and
// the file it pointed to is left alone.
TEST(HandOverFiles, OnlyASmallRegularFileIsReadAndALinkIsReplacedNeverFollowed)
{
    for (const Format& format : formats()) {
        SCOPED_TRACE(format.name);
        jorv::test::TempDir folder;
        const QString file = format.path(folder.path());
        const QString elsewhere = folder.filePath("elsewhere");
        ASSERT_TRUE(format.write(folder.path()));
        ASSERT_TRUE(QFile::rename(file, elsewhere));
        const QByteArray planted = jorv::test::readAll(elsewhere);
        ASSERT_TRUE(QFile::link(elsewhere, file));
        EXPECT_FALSE(format.readsBack(folder.path()));
        EXPECT_EQ(jorv::test::readAll(elsewhere), planted);
        QFile::remove(file);
        ASSERT_TRUE(QFile::link(elsewhere, file));
        ASSERT_TRUE(format.write(folder.path()));
        EXPECT_FALSE(QFileInfo(file).isSymLink());
        EXPECT_EQ(jorv::test::readAll(elsewhere), planted);

        QFile::remove(file);
        ASSERT_TRUE(QDir(folder.path()).mkdir(QFileInfo(file).fileName()));
        EXPECT_FALSE(format.readsBack(folder.path()));
        EXPECT_TRUE(QFileInfo(file).isDir());
        ASSERT_TRUE(QDir(file).removeRecursively());

        ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        EXPECT_FALSE(format.readsBack(folder.path()));
        QFile::remove(file);

        ASSERT_TRUE(format.write(folder.path()));
        const QByteArray written = jorv::test::readAll(file);
        jorv::test::writeAll(file, written + QByteArray(HandOverFiles::kMaxBytes, '\n'));
        EXPECT_FALSE(format.readsBack(folder.path()));
    }
    // Nothing over the cap is written either: the receiver would refuse it.
    jorv::test::TempDir folder;
    EXPECT_FALSE(
        EditorRequest::write({"/" + QString(HandOverFiles::kMaxBytes, 'a')}, folder.path()));
    EXPECT_FALSE(QFile::exists(EditorRequest::path(folder.path())));
}

TEST(HandOverFiles, AFailedWriteKeepsTheOldFile)
{
    jorv::test::TempDir folder;
    ASSERT_TRUE(EnhancementTempFile::write("/a.jpg", folder.path()));
    ::chmod(QFile::encodeName(folder.path()).constData(), 0500);
    // The write runs as an ordinary user would, whoever runs the tests.
    bool written = true;
    std::thread([&] {
        ASSERT_TRUE(jorv::test::dropFilePermissionOverrides());
        written = EnhancementTempFile::write("/b.jpg", folder.path());
    }).join();
    ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
    EXPECT_FALSE(written);
    EXPECT_EQ(EnhancementTempFile::read(folder.path()), QString("/a.jpg"));
}

TEST(EditorRequest, EveryOtherShapeIsRefusedAndTheFileStillTaken)
{
    jorv::test::TempDir folder;
    platform::ArchiveWriter number;
    number.encodeInt32(42);
    platform::ArchiveWriter twoValues;
    twoValues.encodeStringList({"/p.jpg"});
    twoValues.encodeStringList({"/p.jpg"});
    const QByteArray good = archivedList({"/p.jpg"});
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty file", QByteArray()},
        {"damaged archive", good.left(good.size() - 3)},
        {"flipped magic", QByteArray("X") + good.mid(1)},
        {"a number", number.data()},
        {"two values", twoValues.data()},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        jorv::test::writeAll(EditorRequest::path(folder.path()), bytes);
        EXPECT_FALSE(EditorRequest::take(folder.path()));
        EXPECT_FALSE(QFile::exists(EditorRequest::path(folder.path())));
    }
}

TEST(EditorFileList, TextsOfAPairAndOfTheWholeList)
{
    EXPECT_EQ(EditorFileList::pairText("/p/IMG_1.jpg", "/p/IMG_1.jrv"),
              QByteArray("/p/IMG_1.jpg\n/p/IMG_1.jrv\n"));
    EXPECT_EQ(EditorFileList::listText({{"/a/1.jpg", "/a/1.jrv"}, {"/b/2.jpg", "/b/2.jrv"}}),
              QByteArray("/a/1.jpg\n/a/1.jrv\n/b/2.jpg\n/b/2.jrv\nEOF\n"));
    EXPECT_EQ(EditorFileList::listText({}), QByteArray("EOF\n"));
    // A path with a line break cannot be a line: its pair is left out, the others stay.
    EXPECT_EQ(EditorFileList::pairText("/p/a\nb.jpg", "/p/x.jrv"), QByteArray());
    EXPECT_EQ(EditorFileList::listText({{"/p/a\rb.jpg", "/p/x.jrv"}, {"/c.jpg", "/c.jrv"}}),
              QByteArray("/c.jpg\n/c.jrv\nEOF\n"));
    jorv::test::TempDir folder;
    EXPECT_FALSE(EditorFileList::writePair("/p/a\nb.jpg", "/p/x.jrv", folder.path()));
    // One pair after a save replaces a longer list whole.
    ASSERT_TRUE(EditorFileList::writeList({{"/a/1.jpg", "/a/1.jrv"}, {"/b/2.jpg", "/b/2.jrv"}},
                                          folder.path()));
    ASSERT_TRUE(EditorFileList::writePair("/a.jpg", "/a.jrv", folder.path()));
    EXPECT_EQ(EditorFileList::take(folder.path()), Pairs({{"/a.jpg", "/a.jrv"}}));
}

TEST(EditorFileList, ParsedAsTheDesignerReadsIt)
{
    EXPECT_EQ(EditorFileList::parse("/a.jpg\n/a.jrv\n"), Pairs({{"/a.jpg", "/a.jrv"}}));
    EXPECT_EQ(EditorFileList::parse("/a.jpg\n/a.jrv\n/b.jpg\n/b.jrv\nEOF\n"),
              Pairs({{"/a.jpg", "/a.jrv"}, {"/b.jpg", "/b.jrv"}}));
    EXPECT_EQ(EditorFileList::parse("EOF\n"), Pairs());
    EXPECT_EQ(EditorFileList::parse(""), Pairs());
    // Latin-1 bytes are not UTF-8: nothing is taken from them.
    EXPECT_EQ(EditorFileList::parse("/\xfc.jpg\n/\xfc.jrv\n"), std::nullopt);
}

TEST(EnhancementTempFile, OnlyAnAbsoluteUtf8PathIsAPath)
{
    const std::pair<const char*, QByteArray> refused[] = {
        {"relative", "photo.jpg"},
        {"a resource path", ":/photo.jpg"},
        {"empty", ""},
        {"not UTF-8", "/home/u/\xe9t\xe9.jpg"},
        {"line end", "/home/u/photo.jpg\n"},
        {"NUL inside", QByteArray("/home/u\0/x.jpg", 14)},
    };
    for (const auto& [name, bytes] : refused)
        EXPECT_FALSE(EnhancementTempFile::decode(bytes)) << name;
    EXPECT_EQ(EnhancementTempFile::decode("/home/u/\xc3\xa9t\xc3\xa9.jpg"),
              QString::fromUtf8("/home/u/été.jpg"));
    // A path that is not one is never written.
    jorv::test::TempDir folder;
    EXPECT_FALSE(EnhancementTempFile::write("photo.jpg", folder.path()));
    EXPECT_FALSE(QFile::exists(EnhancementTempFile::path(folder.path())));
}
