// The gallery's file operations on its library folders: Copy, Cut, Paste, Delete and the quarter
// turns, with the album's used files protected.
#include "TestFiles.h"
#include "gallery/GalleryLibraryFiles.h"

#include "FileFaults.h"
#include "ImageDifference.h"
#include "OutsideTools.h"
#include "TestEnvironment.h"

#include "platform/Alert.h"
#include "platform/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <set>

#include <sys/stat.h>
#include <unistd.h>

using gallery::GalleryLibraryFiles;
using platform::Strings;

namespace {

using jorv::test::readAll;
using jorv::test::writeAll;

// Drives GalleryLibraryFiles against real files in a temporary folder, with a fake window in place
// of the thumbnail view and a hook that answers the alerts. A test selects items by index, calls
// an operation, then checks the disk, the alert texts and the requests the window recorded. Copy
// or Cut stages the selection first and Paste takes its target from the window's category folder,
// so a test sets that folder between the two calls. Cases that depend on file permissions run in a
// child as an ordinary user.
QString text(const char* key)
{
    return Strings::localized(QString::fromLatin1(key));
}

// A thumbnail window over a list of files: selection by index, the selection-order list, and a
// record of what the operations asked of it.
class FakeWindow : public gallery::ILibraryWindow {
public:
    QStringList items;
    // A set, so selectedFiles() returns paths in index order whatever order a test selected them
    // in; chosen keeps the order of selection.
    std::set<int> selected;
    std::vector<int> chosen;
    QString category;
    QString current;
    QStringList shown;
    std::vector<int> refreshed;
    int marks = 0;

    void select(std::initializer_list<int> indices)
    {
        for (int index : indices) {
            selected.insert(index);
            chosen.push_back(index);
        }
    }

    QStringList selectedFiles() const override
    {
        QStringList paths;
        for (int index : selected)
            paths << items.at(index);
        return paths;
    }
    std::vector<int> chosenItems() const override { return chosen; }
    QString itemPath(int index) const override { return items.value(index); }
    QString categoryFolder() const override { return category; }
    QString currentFolder() const override { return current; }
    void showFolder(const QString& folder) override { shown << folder; }
    // Empties only the selection-order list; selected keeps its indices, unlike deSelectItem(),
    // which removes an index from both.
    void clearChosen() override { chosen.clear(); }
    void refreshItem(int index) override { refreshed.push_back(index); }
    void deSelectItem(int index) override
    {
        selected.erase(index);
        std::erase(chosen, index);
    }
    void markUsedFiles() override { ++marks; }
};

// Records every alert and answers it.
class Alerts {
public:
    // The hook holds a pointer to this object and writes to texts. Because texts is declared
    // before m_hook, it is built first and destroyed last, so the list exists for as long as the
    // hook does.
    explicit Alerts(int answer = platform::Alert::DefaultReturn)
        : m_hook([this, answer](const platform::AlertRecord& record) {
            texts << record.text;
            return answer;
        })
    {
    }
    QStringList texts;

private:
    platform::AlertTestHook m_hook;
};

// QDir::System adds entries such as fifos that QDir::Files alone leaves out, so a stray one shows
// up in a comparison. The result is ordered by name, which is why callers sort the list they
// expect.
QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::System, QDir::Name);
}

// Two category folders A and B, with a.jpg, b.jpg and c.jpg in A listed by the window.
struct Library {
    jorv::test::TempDir dir;
    QString a = dir.filePath("A");
    QString b = dir.filePath("B");
    FakeWindow window;

    // Each file holds "picture " and its own name, so the bytes tell which source a copy came
    // from. Files that a test appends to the window start at index 3. The category folder stays
    // empty until a test sets it.
    Library()
    {
        QDir().mkpath(a);
        QDir().mkpath(b);
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
            const QString path = a + QLatin1Char('/') + QLatin1String(name);
            writeAll(path, QByteArray("picture ") + name);
            window.items << path;
        }
        window.current = a;
    }
};

// The name from the second copy on: k = 2 and a.jpg give the first text, " 2 ", the second text
// and a.jpg. The first copy carries no number and uses the COPY_OF text instead.
QString copyName(int k, const QString& name)
{
    return text("COPY_OF_1") + QStringLiteral(" %1 ").arg(k) + text("COPY_OF_2") + name;
}

} // namespace

// Pastes the same staged pair four times. The first round finds the names free, the second takes
// the COPY_OF form and the later ones count up from 2, so no round overwrites an earlier one.
TEST(LibraryPaste, CopiesTwiceUnderCopyNamesAndKeepsTheFilesStaged)
{
    Library library;
    GalleryLibraryFiles files(library.window, GalleryLibraryFiles::Window::GalleryView, {});
    library.window.select({0, 1});
    files.onCopyPhotos();
    library.window.category = library.b;

    struct Round {
        QStringList added;
    };
    const Round rounds[] = {
        {{"a.jpg", "b.jpg"}},
        {{text("COPY_OF") + "a.jpg", text("COPY_OF") + "b.jpg"}},
        {{copyName(2, "a.jpg"), copyName(2, "b.jpg")}},
        {{copyName(3, "a.jpg"), copyName(3, "b.jpg")}},
    };
    QStringList expected;
    for (const Round& round : rounds) {
        files.onPastePhotos();
        expected << round.added;
        QStringList sorted = expected;
        // Where the copy texts sort relative to the plain names depends on the localized strings,
        // so the collected names are sorted to match namesIn().
        sorted.sort();
        EXPECT_EQ(namesIn(library.b), sorted);
        EXPECT_EQ(files.stagedFiles().size(), 2);
    }
    for (const QString& name : expected)
        EXPECT_EQ(readAll(library.b + '/' + name).left(8), "picture ") << qPrintable(name);
    EXPECT_EQ(namesIn(library.a), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_EQ(library.window.shown.size(), 4);
    EXPECT_EQ(library.window.marks, 4);
    // A paste leaves the selection-order list as it was.
    EXPECT_EQ(library.window.chosen, (std::vector<int>{0, 1}));
}

// A finished cut cannot be pasted again: its source is gone, so the staged list has to be empty
// afterwards, unlike after a copy.
TEST(LibraryPaste, CutMovesTheFileAndEmptiesTheStagedList)
{
    Library library;
    Alerts alerts;
    GalleryLibraryFiles files(library.window, GalleryLibraryFiles::Window::GalleryView, {});
    library.window.select({0});
    files.onCutPhotos();
    library.window.category = library.b;
    files.onPastePhotos();
    EXPECT_EQ(namesIn(library.b), QStringList{"a.jpg"});
    EXPECT_EQ(namesIn(library.a), (QStringList{"b.jpg", "c.jpg"}));
    EXPECT_FALSE(files.hasStagedFiles());
    EXPECT_EQ(library.window.shown, QStringList{library.b});
    EXPECT_TRUE(alerts.texts.isEmpty());
}

// The name a.jpg is taken in B, so the moved file lands under the COPY_OF name. Looking for the
// original name in B would find the other picture; the source must still go and the staged list
// must still empty.
TEST(LibraryPaste, CutUnderAFreeNameCountsAsMoved)
{
    Library library;
    writeAll(library.b + "/a.jpg", "other");
    GalleryLibraryFiles files(library.window, GalleryLibraryFiles::Window::GalleryView, {});
    library.window.select({0});
    files.onCutPhotos();
    library.window.category = library.b;
    files.onPastePhotos();
    EXPECT_EQ(readAll(library.b + "/a.jpg"), "other");
    EXPECT_EQ(readAll(library.b + '/' + text("COPY_OF") + "a.jpg"), "picture a.jpg");
    EXPECT_FALSE(QFile::exists(library.a + "/a.jpg"));
    EXPECT_FALSE(files.hasStagedFiles());
}

TEST(LibraryPaste, CutIntoTheSameFolderIsRefused)
{
    Library library;
    Alerts alerts;
    GalleryLibraryFiles files(library.window, GalleryLibraryFiles::Window::GalleryView, {});
    library.window.select({0, 1});
    files.onCutPhotos();
    // The folder compared ignoring case and with a trailing separator.
    library.window.category = library.a + '/';
    files.onPastePhotos();
    ASSERT_EQ(alerts.texts.size(), 1);
    // Two files are staged but one alert comes, naming only the first, a.jpg. The refusal also
    // drops the staged list and shows no folder.
    EXPECT_EQ(alerts.texts[0], text("Cant move") + "a.jpg" + text(":") + text("SAMEPATH_PASTE"));
    EXPECT_FALSE(files.hasStagedFiles());
    EXPECT_TRUE(library.window.shown.isEmpty());
    EXPECT_EQ(namesIn(library.a), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
}

TEST(LibraryPaste, CutStagesOnlyTheFilesTheAlbumDoesNotUse)
{
    Library library;
    Alerts alerts;
    const QString used = library.window.items[1];
    GalleryLibraryFiles files(library.window, GalleryLibraryFiles::Window::GalleryView,
                              [&used](const QString& path) { return path == used; });
    // Selected as 2, 0, 1, yet the staged list below is items 0 and 2: it follows index order, and
    // item 1 is left out as used. The message carries the count of used files, here 1.
    library.window.select({2, 0, 1});
    files.onCutPhotos();
    ASSERT_EQ(alerts.texts.size(), 1);
    EXPECT_EQ(alerts.texts[0], text("IDS_GALLERY_MSG3") + " 1 " + text("IDS_FILEUSED"));
    EXPECT_EQ(files.stagedFiles(), (QStringList{library.window.items[0], library.window.items[2]}));
    EXPECT_EQ(files.cutCopy(), GalleryLibraryFiles::kCut);
}

TEST(LibraryPaste, CopiesOnlyRegularFilesAndNeverTouchesTheWorkingFolder)
{
    Library library;
    // A file of the same name in the process's working folder, and a staged folder and fifo.
    jorv::test::TempDir work;
    writeAll(work.filePath("a.jpg"), "working folder");
    const QString oldWork = QDir::currentPath();
    // The working folder belongs to the whole process, so it is put back before the checks below.
    // A paste that wrote to the bare name a.jpg instead of the full path would change the file
    // there.
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    QDir().mkpath(library.a + "/folder.jpg");
    // Opening a fifo for reading normally blocks until something opens it for writing, so a paste
    // that tried to copy it would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(library.a + "/pipe.jpg").constData(), 0600), 0);
    library.window.items << library.a + "/folder.jpg" << library.a + "/pipe.jpg";
    writeAll(library.b + "/a.jpg", "taken");

    GalleryLibraryFiles files(library.window, GalleryLibraryFiles::Window::GalleryView, {});
    library.window.select({0, 3, 4});
    files.onCutPhotos();
    library.window.category = library.b;
    files.onPastePhotos();
    QDir::setCurrent(oldWork);

    EXPECT_EQ(readAll(work.filePath("a.jpg")), "working folder");
    EXPECT_EQ(readAll(library.b + "/a.jpg"), "taken");
    QStringList expected{"a.jpg", text("COPY_OF") + "a.jpg"};
    expected.sort();
    EXPECT_EQ(namesIn(library.b), expected);
    EXPECT_TRUE(QFileInfo(library.a + "/folder.jpg").isDir());
    EXPECT_TRUE(QFileInfo::exists(library.a + "/pipe.jpg"));
}

namespace {

struct DeleteCase {
    const char* name;
    int answer;
    bool deleted;
};

class LibraryDelete : public ::testing::TestWithParam<DeleteCase> {};

} // namespace

TEST_P(LibraryDelete, NamesBothFilesAndDeletesOnlyTheUnusedOneOnYes)
{
    const DeleteCase& c = GetParam();
    Library library;
    Alerts alerts(c.answer);
    const QString used = library.window.items[0];
    GalleryLibraryFiles files(library.window, GalleryLibraryFiles::Window::GalleryView,
                              [&used](const QString& path) { return path == used; });
    library.window.select({1, 0});
    files.deletePhoto();
    const QString list = '\n' + library.window.items[0] + '\n' + library.window.items[1];
    ASSERT_EQ(alerts.texts.size(), 2);
    EXPECT_EQ(alerts.texts[0], text("IDS_GALLERY_MSG2") + ' ' + list);
    EXPECT_EQ(alerts.texts[1], text("DELFRMDISK") + list);
    EXPECT_TRUE(QFile::exists(library.window.items[0]));
    // No leaves the file, shows no folder and keeps the selection-order list. Yes deletes item 1,
    // shows the current folder again and empties the list. The used item 0 stays in both cases.
    EXPECT_EQ(QFile::exists(library.window.items[1]), !c.deleted);
    EXPECT_EQ(library.window.shown, c.deleted ? QStringList{library.a} : QStringList{});
    EXPECT_EQ(library.window.chosen.empty(), c.deleted);
}

INSTANTIATE_TEST_SUITE_P(Answers, LibraryDelete,
                         ::testing::Values(DeleteCase{"Yes", platform::Alert::DefaultReturn, true},
                                           DeleteCase{"No", platform::Alert::AlternateReturn,
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The big window asks about the deletion first and reports used files second, the reverse of the
// gallery view's order in LibraryDelete. The default answer stands for Yes, so the unused file
// goes.
TEST(LibraryDeleteOrder, TheBigWindowReportsUsedFilesAfterTheDeletion)
{
    Library library;
    Alerts alerts;
    const QString used = library.window.items[0];
    GalleryLibraryFiles files(library.window, GalleryLibraryFiles::Window::BigWindow,
                              [&used](const QString& path) { return path == used; });
    library.window.select({0, 1});
    files.deletePhoto();
    ASSERT_EQ(alerts.texts.size(), 2);
    EXPECT_TRUE(alerts.texts[0].startsWith(text("DELFRMDISK")));
    EXPECT_TRUE(alerts.texts[1].startsWith(text("IDS_GALLERY_MSG2")));
    EXPECT_FALSE(QFile::exists(library.window.items[1]));
}

// With all selected files in use there is nothing left to ask about, so the report is the only
// alert.
TEST(LibraryDeleteOrder, OnlyUsedFilesAskNothing)
{
    Library library;
    Alerts alerts;
    GalleryLibraryFiles files(library.window, GalleryLibraryFiles::Window::GalleryView,
                              [](const QString&) { return true; });
    library.window.select({0, 1});
    files.deletePhoto();
    ASSERT_EQ(alerts.texts.size(), 1);
    EXPECT_TRUE(alerts.texts[0].startsWith(text("IDS_GALLERY_MSG2")));
    EXPECT_EQ(namesIn(library.a).size(), 3);
}

TEST(LibraryDeleteOrder, ALinkGoesAsALinkAndAFolderStays)
{
    Library library;
    Alerts alerts;
    const QString link = library.a + "/link.jpg";
    const QString folder = library.a + "/folder.jpg";
    ASSERT_TRUE(QFile::link(library.window.items[2], link));
    QDir().mkpath(folder);
    library.window.items << link << folder;
    GalleryLibraryFiles files(library.window, GalleryLibraryFiles::Window::GalleryView, {});
    library.window.select({3, 4});
    files.deletePhoto();
    ASSERT_EQ(alerts.texts.size(), 2);
    EXPECT_EQ(alerts.texts[0], text("DelErrNmbr") + " 1 " + text("DELREADONLY"));
    // isSymLink() looks at the link itself, where QFile::exists() would follow it to c.jpg. The
    // target's content is read next to show that it was not deleted in the link's place.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(library.window.items[2]), "picture c.jpg");
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

namespace {

// A JPEG with a different colour in each corner region, so a turn the wrong way shows.
QString writeQuarterTurnSource(const QString& path)
{
    QImage image(64, 40, QImage::Format_RGB32);
    // Red reaches 63 * 4 = 252 and green 39 * 6 = 234, both within 255. Blue is 230 in the top
    // left and bottom right quarters and 20 in the other two: x = 40, y = 10 gives 160, 60, 20.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 6, (x < 32) == (y < 20) ? 230 : 20));
    image.save(path, "JPEG", 95);
    return path;
}

// clockwise goes to rotate() and degrees to the reference tool, which turns clockwise for positive
// angles; 270 is therefore the counter-clockwise quarter.
struct TurnCase {
    const char* name;
    bool clockwise;
    const char* degrees;
};

class LibraryRotate : public ::testing::TestWithParam<TurnCase> {};

} // namespace

TEST_P(LibraryRotate, MatchesTheReferenceRotationOfTheDecodedSource)
{
    if (!jorv::test::requireTool("convert", "reference rotation"))
        return;
    const TurnCase& c = GetParam();
    Library library;
    const QString path = writeQuarterTurnSource(library.a + "/turn.jpg");
    library.window.items << path;
    const QString reference = library.dir.filePath("reference.png");
    // Made before rotate(), which writes the turned picture over this same file; afterwards the
    // reference would be turned twice. PNG is lossless, so the reference adds no coding loss of
    // its own.
    ASSERT_TRUE(jorv::test::runTool("convert", {path, "-rotate", c.degrees, reference}));

    GalleryLibraryFiles files(library.window, GalleryLibraryFiles::Window::GalleryView, {});
    library.window.select({3});
    files.rotate(c.clockwise);

    const QImage turned(path);
    const QImage expected(reference);
    ASSERT_EQ(turned.size(), QSize(40, 64));
    ASSERT_EQ(expected.size(), turned.size());
    // Re-encoding at quality 100 moves samples by a few levels; only the chroma at the sharp
    // quadrant edges moves further, as the subsampled blocks fall differently after the turn.
    const jorv::test::ImageDifference difference = jorv::test::imageDifference(turned, expected);
    EXPECT_LT(difference.mean, 1.5);
    EXPECT_LT(difference.share, 0.01);
    EXPECT_EQ(library.window.refreshed, std::vector<int>{3});
    EXPECT_TRUE(library.window.chosen.empty());
}

INSTANTIATE_TEST_SUITE_P(Directions, LibraryRotate,
                         ::testing::Values(TurnCase{"Clockwise", true, "90"},
                                           TurnCase{"CounterClockwise", false, "270"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LibraryRotateRefusal, AUsedFileStopsEveryTurn)
{
    Library library;
    Alerts alerts;
    const QString path = writeQuarterTurnSource(library.a + "/turn.jpg");
    library.window.items << path;
    const QByteArray before = readAll(path);
    const QString used = library.window.items[0];
    GalleryLibraryFiles files(library.window, GalleryLibraryFiles::Window::GalleryView,
                              [&used](const QString& p) { return p == used; });
    // The unused picture comes first in selection order, so turning file by file until a used one
    // is met would already have changed it. The check has to cover the whole selection before the
    // first turn.
    library.window.select({3, 0});
    files.onCopyPhotos();
    files.rotate(true);
    EXPECT_EQ(alerts.texts, QStringList{text("IDS_GALLERY_MSG4")});
    EXPECT_EQ(readAll(path), before);
    EXPECT_TRUE(library.window.refreshed.empty());
    // Turning never changes what a paste pastes.
    EXPECT_EQ(files.stagedFiles().size(), 2);
    EXPECT_EQ(files.cutCopy(), GalleryLibraryFiles::kCopy);
}

// The library's a.jpg holds plain text, so decoding fails. The file keeps its bytes and nothing is
// redrawn or reported, yet the selection-order list is emptied as after a turn.
TEST(LibraryRotateRefusal, APictureThatDoesNotDecodeStaysAsItWas)
{
    Library library;
    Alerts alerts;
    GalleryLibraryFiles files(library.window, GalleryLibraryFiles::Window::GalleryView, {});
    library.window.select({0});
    files.rotate(false);
    EXPECT_EQ(readAll(library.window.items[0]), "picture a.jpg");
    EXPECT_TRUE(library.window.refreshed.empty());
    EXPECT_TRUE(library.window.chosen.empty());
    EXPECT_TRUE(alerts.texts.isEmpty());
    EXPECT_FALSE(GalleryLibraryFiles::rotateFile(library.window.items[0], true));
}

TEST(LibraryRotateRefusal, AReadOnlyFileIsReportedAndLeft)
{
    Library library;
    const QString path = writeQuarterTurnSource(library.a + "/turn.jpg");
    const QByteArray before = readAll(path);
    // The folder is open to all users and only the file is read-only, so the refusal has to come
    // from the file's own mode.
    ASSERT_EQ(::chmod(QFile::encodeName(library.a).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    // The child works inside the folder: the private root above it is closed to it.
    library.window.items << QStringLiteral("turn.jpg");
    library.window.select({3});
    // The superuser is not held back by file modes, so the turn runs as an ordinary user. The
    // result tells what went wrong: 1 for a wrong alert, 2 for an item redrawn or a
    // selection-order list left filled.
    const int result = jorv::test::runAsOrdinaryUser(library.a, [&library] {
        QStringList texts;
        platform::AlertTestHook hook([&texts](const platform::AlertRecord& record) {
            texts << record.text;
            return platform::Alert::DefaultReturn;
        });
        GalleryLibraryFiles files(library.window, GalleryLibraryFiles::Window::GalleryView, {});
        files.rotate(true);
        if (texts
            != QStringList{Strings::localizedFormat(QStringLiteral("CANTROTATE"), {"turn.jpg"})})
            return 1;
        return library.window.refreshed.empty() && library.window.chosen.empty() ? 0 : 2;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readAll(path), before);
}

TEST(LibraryPasteRefusal, ACutWhoseSourceCannotGoIsReportedAndKept)
{
    Library library;
    const QByteArray root = QFile::encodeName(library.dir.path());
    ASSERT_EQ(::chmod(root.constData(), 0755), 0);
    // Other users may read A but not remove entries from it, while B is writable for all. The copy
    // therefore succeeds and the removal of the source fails, which leaves a.jpg in both folders,
    // as the last two checks expect.
    ASSERT_EQ(::chmod(QFile::encodeName(library.a).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(library.b).constData(), 0777), 0);
    // The child works inside the temporary folder: the private root above it is closed to it.
    library.window.items = {QStringLiteral("A/a.jpg"), QStringLiteral("A/b.jpg")};
    library.window.select({0});
    const int result = jorv::test::runAsOrdinaryUser(library.dir.path(), [&library] {
        QStringList texts;
        platform::AlertTestHook hook([&texts](const platform::AlertRecord& record) {
            texts << record.text;
            return platform::Alert::DefaultReturn;
        });
        GalleryLibraryFiles files(library.window, GalleryLibraryFiles::Window::GalleryView, {});
        files.onCutPhotos();
        library.window.category = QStringLiteral("B");
        files.onPastePhotos();
        // The alert names the source by the path the window gave, here a relative one. Result 1
        // means another text, 2 that the staged list was not emptied after the failed cut.
        if (texts != QStringList{text("FILE_CUTERR") + "\nA/a.jpg"})
            return 1;
        return files.hasStagedFiles() ? 2 : 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readAll(library.a + "/a.jpg"), "picture a.jpg");
    EXPECT_EQ(readAll(library.b + "/a.jpg"), "picture a.jpg");
}
