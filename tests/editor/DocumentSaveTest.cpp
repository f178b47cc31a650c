// The editor document's saves: the hand-back pair, the notification, the saved path, the bytes
// written, the alpha kept aside, and every failure leaving the document edited and the files as
// they were.
#include "EditorFixtures.h"

#include "editor/pictures/PictureOperations.h"

#include "AlertKeys.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "platform/Alert.h"
#include "platform/Document.h"
#include "platform/EditorFileList.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

using editor::QUBMac_Edtr_Document;
using editortest::FakeHost;

namespace {

// Saves an edited photo through the document's own commands and checks the file written, the pair
// left in the hand-over list, the posts to the host and the edited state. A test queues the save
// panel's answers in the host, gets a document from editedDocument() and then calls onSave,
// onSaveAs or canCloseDocument. Photos registered in host.paths count as handed over, which lets a
// save be recorded against them. The failure tests share expectFailedSave, and those aimed at an
// existing file also check that its old bytes survive.
class DocumentSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The host got this path when the fixture was built, but the folder itself exists only
        // from here on.
        ASSERT_TRUE(QDir().mkpath(handOver()));
        ASSERT_TRUE(QDir().mkpath(photos()));
        ASSERT_TRUE(editortest::writeJpeg(photo()));
    }

    QString handOver() const { return dir.filePath(QStringLiteral("handover")); }
    QString photos() const { return dir.filePath(QStringLiteral("p")); }
    // Kept in a folder apart from the hand-over, so the list file never turns up among the photos.
    QString photo() const { return photos() + QStringLiteral("/IMG_1.jpg"); }
    QString listPath() const { return platform::EditorFileList::path(handOver()); }

    // A document of the photo, opened and edited.
    std::unique_ptr<QUBMac_Edtr_Document> editedDocument(const QString& path)
    {
        auto document = std::make_unique<QUBMac_Edtr_Document>(host);
        // An expectation, because the ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(document->readFromFile(path));
        // Marks the document by hand, without touching a pixel. The close question depends on this
        // mark, and a successful save has to clear it.
        document->updateChangeCount(platform::ChangeDone);
        return document;
    }

    jorv::test::TempDir dir;
    // handOver() reads dir, so dir must be declared first.
    FakeHost host{handOver()};
    platform::AlertTestHook alerts;
};

TEST_F(DocumentSave, SaveAsOfAHandedOverPhotoWritesThePairPostsAndSavesThereAgain)
{
    // Registering the photo is what makes savedPathOf() below able to find it: a save is recorded
    // against a known original.
    host.paths.addOriginals({photo()});
    const QString saved = photos() + QStringLiteral("/IMG_1.jrv");
    // A single answer is queued. The later Save must therefore find its path without the panel,
    // which the check that panelRuns is still 1 confirms.
    host.panelAnswers = {saved};
    auto document = editedDocument(photo());

    ASSERT_TRUE(document->onSaveAs());
    // One pair is two lines, original first and saved path second, with no EOF line after it.
    EXPECT_EQ(jorv::test::readAll(listPath()), (photo() + "\n" + saved + "\n").toUtf8());
    EXPECT_EQ(jorv::test::modeOf(listPath()) & 0777, 0600u);
    EXPECT_EQ(host.posts, 1);
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_EQ(host.paths.savedPathOf(photo()), saved);
    // Saving elsewhere does not rename the document: it still goes by the photo it was opened
    // from.
    EXPECT_EQ(document->fileName(), photo());

    // A later Save writes to the same file without asking.
    ASSERT_TRUE(QFile::remove(saved));
    // Both files are removed so that finding them again can only be the work of the second save.
    // The document must be marked as edited again too, since the first save cleared the mark.
    QFile::remove(listPath());
    document->updateChangeCount(platform::ChangeDone);
    ASSERT_TRUE(document->onSave());
    EXPECT_EQ(host.panelRuns, 1);
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(jorv::test::readAll(listPath()), (photo() + "\n" + saved + "\n").toUtf8());
    EXPECT_EQ(host.posts, 2);
    EXPECT_EQ(alerts.count(), 0);
}

TEST_F(DocumentSave, APhotoNotHandedOverIsSavedAsFirstThenToItsOwnLastPath)
{
    // The photo is not added to host.paths here, so the path for the second save has to come from
    // the document itself.
    const QString saved = photos() + QStringLiteral("/copy.jrv");
    host.panelAnswers = {saved};
    auto document = editedDocument(photo());
    // A plain Save with no earlier path falls back to the panel, hence one run.
    ASSERT_TRUE(document->onSave());
    EXPECT_EQ(host.panelRuns, 1);
    // Removed so that its return proves the second save wrote there.
    ASSERT_TRUE(QFile::remove(saved));
    document->updateChangeCount(platform::ChangeDone);
    ASSERT_TRUE(document->onSave());
    EXPECT_EQ(host.panelRuns, 1);
    EXPECT_TRUE(QFileInfo::exists(saved));
}

TEST_F(DocumentSave, NonAsciiPathsRoundTripThroughTheList)
{
    // A space and umlauts in the folder, and again in the saved name, test the encoding on the way
    // out and on the way back in.
    const QString folder = dir.filePath(QStringLiteral("Fotos für Anna"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString original = folder + QStringLiteral("/Müller.jpg");
    ASSERT_TRUE(editortest::writeJpeg(original));
    host.paths.addOriginals({original});
    const QString saved = folder + QStringLiteral("/Müller ü.jrv");
    host.panelAnswers = {saved};
    auto document = editedDocument(original);
    ASSERT_TRUE(document->onSaveAs());
    // Reads the list back by its folder, not by its file path, and may yield nothing, so the
    // result is checked before it is used.
    const auto pairs = platform::EditorFileList::take(handOver());
    ASSERT_TRUE(pairs);
    ASSERT_EQ(pairs->size(), 1u);
    EXPECT_EQ(pairs->front().first, original);
    EXPECT_EQ(pairs->front().second, saved);
}

TEST_F(DocumentSave, TwoSavesWithoutAChangeWriteTheSameBytes)
{
    // The last name has two endings, a JPEG one followed by a BMP one, so it also covers a name
    // with a picture ending in the middle.
    for (const char* name : {"IMG_1.jrv", "IMG_1.png", "IMG_1.jpg.bmp"}) {
        SCOPED_TRACE(name);
        const QString saved = photos() + QLatin1Char('/') + QLatin1String(name);
        host.panelAnswers = {saved};
        auto document = editedDocument(photo());
        ASSERT_TRUE(document->onSaveAs());
        const QByteArray first = jorv::test::readAll(saved);
        // Without this, two empty results would count as the same bytes.
        ASSERT_FALSE(first.isEmpty());
        // No change was marked since Save As, yet the save must still succeed.
        ASSERT_TRUE(document->onSave());
        EXPECT_EQ(jorv::test::readAll(saved), first);
    }
}

TEST_F(DocumentSave, AlphaIsShownOpaqueAndComesBackFromTheJrvExactly)
{
    const QString png = photos() + QStringLiteral("/alpha.png");
    ASSERT_TRUE(editortest::writeAlphaPng(png));
    const QString saved = photos() + QStringLiteral("/alpha.jrv");
    host.panelAnswers = {saved};
    auto document = editedDocument(png);
    // 32 bits, so the picture keeps its fourth sample while editing. The values themselves are set
    // aside and replaced by 255.
    ASSERT_EQ(document->bpp(), 32);
    EXPECT_EQ(editortest::alphasOf(*document->activeImage()),
              (std::vector<std::uint8_t>{255, 255, 255, 255}));
    ASSERT_TRUE(document->onSaveAs());
    // The picture being edited stays opaque after the save.
    EXPECT_EQ(editortest::alphasOf(*document->activeImage()),
              (std::vector<std::uint8_t>{255, 255, 255, 255}));

    // loadStored gives the alpha as the file holds it, which is what makes the comparison with the
    // PNG possible.
    const auto reread = editor::PictureOperations::loadStored(saved);
    ASSERT_TRUE(reread);
    ASSERT_EQ(reread->samplesPerPixel(), 4);
    const auto original = editor::PictureOperations::loadStored(png);
    EXPECT_EQ(editortest::alphasOf(*reread), editortest::alphasOf(*original));
    // Sorting drops the pixel positions, as only the set of values matters here: the check above
    // has already compared them pixel by pixel. It also shows that the source has real
    // transparency, so the test cannot pass on an opaque picture.
    std::vector<std::uint8_t> expected = editortest::alphasOf(*original);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, (std::vector<std::uint8_t>{0, 64, 128, 255}));
    // The opaque pixel's colours are kept exactly.
    const auto opaque = [](const QUBMacCMBitmap& b) {
        // Walks the 2 by 2 picture for the pixel with alpha 255 and returns its three colour
        // samples. If none is found the result is empty and the comparison below fails. Colours
        // multiplied by a low alpha lose precision, so the opaque pixel is the one to compare
        // exactly.
        for (long y = 0; y < 2; ++y)
            for (long x = 0; x < 2; ++x) {
                const std::uint8_t* p = b.bitmapData() + y * b.bytesPerRow() + x * 4;
                if (p[3] == 255)
                    return std::vector<std::uint8_t>(p, p + 3);
            }
        return std::vector<std::uint8_t>();
    };
    EXPECT_EQ(opaque(*reread), (std::vector<std::uint8_t>{100, 110, 120}));
}

TEST_F(DocumentSave, AFailedReloadKeepsTheAlphaSetAside)
{
    const QString png = photos() + QStringLiteral("/alpha.png");
    ASSERT_TRUE(editortest::writeAlphaPng(png));
    const QString saved = photos() + QStringLiteral("/alpha.jrv");
    host.panelAnswers = {saved};
    auto document = editedDocument(png);
    // The photo's file went away: the reload fails with the load alert and forgets nothing.
    const QByteArray stored = jorv::test::readAll(png);
    // The document already holds the picture and its alpha in memory. Only the reload needs the
    // file, so taking it away makes that step fail and nothing else.
    ASSERT_TRUE(QFile::remove(png));
    EXPECT_FALSE(document->LoadBackgroundImage());
    EXPECT_EQ(jorv::test::alertKeys(alerts), QStringList{QStringLiteral("FileCorrupted")});
    // Succeeds with the photo gone, because it writes from what the document still holds.
    ASSERT_TRUE(document->onSaveAs());
    // Put back so that the original alpha can be read for the comparison.
    jorv::test::writeAll(png, stored);
    const auto reread = editor::PictureOperations::loadStored(saved);
    const auto original = editor::PictureOperations::loadStored(png);
    ASSERT_TRUE(reread && original);
    EXPECT_EQ(editortest::alphasOf(*reread), editortest::alphasOf(*original));
}

// What a failed save leaves: an alert, the document edited, no list, nothing posted.
void expectFailedSave(const FakeHost& host, const QUBMac_Edtr_Document& document,
                      const platform::AlertTestHook& alerts, const QString& listPath)
{
    // Expects exactly one alert on the hook, so a test must not have raised another before calling
    // this.
    EXPECT_EQ(jorv::test::alertKeys(alerts), QStringList{QStringLiteral("EditorSaveFailed")});
    EXPECT_TRUE(document.isDocumentEdited());
    // Holds for a document whose first save failed. After an earlier successful save this helper
    // would not fit, nor would the check for a missing list.
    EXPECT_FALSE(document.isSavedOnce());
    EXPECT_FALSE(QFileInfo::exists(listPath));
    EXPECT_EQ(host.posts, 0);
}

TEST_F(DocumentSave, AReadOnlyFolderRefusesTheSave)
{
    // With the photo registered, a save that went through would be recorded, so the empty
    // savedPathOf() at the end means something.
    host.paths.addOriginals({photo()});
    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    host.panelAnswers = {locked + QStringLiteral("/IMG_1.jrv")};
    auto document = editedDocument(photo());
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0555), 0);
    // Starts as true so that the check fails if the lambda never assigns it.
    bool saved = true;
    // Mode bits do not hold back root, so the save runs through this wrapper instead of being
    // called directly.
    jorv::test::runObeyingPermissions([&] { saved = document->onSaveAs(); });
    ::chmod(QFile::encodeName(locked).constData(), 0755);
    EXPECT_FALSE(saved);
    expectFailedSave(host, *document, alerts, listPath());
    // Hidden entries are listed too, so a half-written temporary file with a leading dot would be
    // noticed.
    EXPECT_EQ(QDir(locked).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList());
    EXPECT_TRUE(host.paths.savedPathOf(photo()).isEmpty());
}

TEST_F(DocumentSave, AReadOnlyFileIsNeverReplaced)
{
    const QString target = photos() + QStringLiteral("/old.jrv");
    jorv::test::writeAll(target, "the user's old picture");
    // The folder stays writable. On POSIX, renaming a new file over this one needs permission on
    // the folder alone, so the refusal has to come from looking at the file itself.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0444), 0);
    host.panelAnswers = {target};
    auto document = editedDocument(photo());
    bool saved = true;
    jorv::test::runObeyingPermissions([&] { saved = document->onSaveAs(); });
    EXPECT_FALSE(saved);
    expectFailedSave(host, *document, alerts, listPath());
    EXPECT_EQ(jorv::test::readAll(target), QByteArray("the user's old picture"));
}

TEST_F(DocumentSave, AFullDiskKeepsTheOldFile)
{
    // A picture too large for what the disk has left.
    const QString big = photos() + QStringLiteral("/big.jpg");
    // 300 by 200 pixels are 180,000 bytes of raw RGB, meant to stay well above the 2048-byte limit
    // even when compressed.
    ASSERT_TRUE(editortest::writeJpeg(big, 300, 200));
    const QString target = photos() + QStringLiteral("/big.png");
    jorv::test::writeAll(target, "the previous save");
    host.panelAnswers = {target};
    auto document = editedDocument(big);
    bool saved = true;
    {
        // The inner block ends the limit right after the save, before the checks run.
        const jorv::test::FileSizeLimit full(2048);
        saved = document->onSaveAs();
    }
    EXPECT_FALSE(saved);
    expectFailedSave(host, *document, alerts, listPath());
    // A save that emptied the target before writing would have lost these bytes, even though it
    // reported the failure.
    EXPECT_EQ(jorv::test::readAll(target), QByteArray("the previous save"));
}

TEST_F(DocumentSave, TheCloseQuestion)
{
    // button is the answer given to the close question and panel the answer of the save panel,
    // where nullopt means it was cancelled. mayClose and edited are the results expected. Don't
    // Save closes with the document still edited, as nothing was written.
    struct Case {
        const char* name;
        int button;
        std::optional<QString> panel;
        bool mayClose;
        bool edited;
    };
    const QString saved = photos() + QStringLiteral("/closed.jrv");
    const Case cases[] = {
        {"FileSave then Cancel keeps the window", platform::Alert::DefaultReturn, std::nullopt,
         false, true},
        {"FileSave then a path saves and closes", platform::Alert::DefaultReturn, saved, true,
         false},
        {"Don't Save closes", platform::Alert::AlternateReturn, std::nullopt, true, true},
        {"Cancel keeps the window", platform::Alert::OtherReturn, std::nullopt, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Answers the alert with the case's button, and lives for one pass, so the single expected
        // key belongs to this case.
        platform::AlertTestHook answer(c.button);
        // Assigned afresh in each pass, because the rows that never reach the panel leave their
        // answer unused.
        host.panelAnswers = {c.panel};
        auto document = editedDocument(photo());
        // Asks the question and, on the default button, carries out the save before it returns.
        // The edited state is therefore read afterwards.
        EXPECT_EQ(document->canCloseDocument(), c.mayClose);
        EXPECT_EQ(document->isDocumentEdited(), c.edited);
        ASSERT_EQ(jorv::test::alertKeys(answer), QStringList{QStringLiteral("CloseDoc")});
        EXPECT_EQ(answer.records().front().text.contains(photo()), true);
        // A question, not a fault: the question's icon.
        EXPECT_EQ(answer.records().front().request.style, platform::AlertStyle::Question);
    }
    // A clean document closes without a question.
    platform::AlertTestHook none;
    // Built directly, since editedDocument() would mark it as changed.
    auto clean = std::make_unique<QUBMac_Edtr_Document>(host);
    ASSERT_TRUE(clean->readFromFile(photo()));
    EXPECT_TRUE(clean->canCloseDocument());
    EXPECT_EQ(none.count(), 0);
}

TEST_F(DocumentSave, TheFormatIndexPreferenceIsTheEncodeOptionOfOtherFormats)
{
    // The two settings get different values, 4 and 2, so one overwriting the other would show.
    QUBMac_Edtr_Document::storeSavedFormatIndex(4);
    EXPECT_EQ(QUBMac_Edtr_Document::savedFormatIndex(), 4);
    QUBMac_Edtr_Document::storeFormatIndex(2);
    EXPECT_EQ(QUBMac_Edtr_Document::formatIndex(), 2);
    EXPECT_EQ(QUBMac_Edtr_Document::savedFormatIndex(), 4);
    // The setting is static and belongs to no document, so it is put back to 0 rather than left
    // for later tests.
    QUBMac_Edtr_Document::storeSavedFormatIndex(0);
}

} // namespace
