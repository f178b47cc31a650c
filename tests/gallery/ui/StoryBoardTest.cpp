// The storyboard's page strip driven as the user drives it, over a small album written to disk:
// page items and labels, opening a page (Shift saves nothing), moving and swapping pages by drag
// with the refused places of spreads, cut and paste, deleting a page with its question, and the
// page number; what each leaves in the album file.
#include "gallery/QUBStoryBoardController.h"

#include "TestEnvironment.h"
#include "TestFiles.h"
#include "ThumbDrops.h"
#include "fakes/GalleryFakes.h"

#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/QUBArchiver.h"
#include "QUBArchiving/QUBUnarchiver.h"
#include "pageobjects/CCanvasData.h"
#include "pageview/document/QUBDocument.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include "platform/Alert.h"
#include "platform/NotificationCenter.h"

#include <QAction>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QMenu>
#include <QtTest>

namespace {

using thumbctrl::QUBMacThumbnailMatrix;

// The shape of a test album.
struct AlbumShape {
    // The number of page files, which becomes the number of items in the strip. It is smaller than
    // the page count when the album is made of spreads: 20 pages lie in 10 files when the book
    // opens with a spread, in 11 when the first and last page stand alone (1 + 9 x 2 + 1), and in
    // 12 with a cover on top.
    int files = 5; // page files
    int pages = 5; // the project's page count
    bool panoramic = false;
    bool cover = false;
    bool firstRight = false;
};

// Writes "<folder>/Trip.xlb" with its page files (empty pages of 300 x 200); answers the album
// file's path, empty when it could not be written.
QString writeStoryAlbum(const QString& folder, const AlbumShape& shape)
{
    CAlbumManager album;
    album.setProjPath(folder);
    album.setProjName(QStringLiteral("Trip"));
    album.setAlbumWidth(300);
    album.setAlbumHeight(200);
    album.setDPI(72);
    album.setNoOfPages(shape.pages);
    album.setIsPanaromic(shape.panoramic);
    album.setHasCoverPage(shape.cover);
    album.setAlbumFirstPgPosition(shape.firstRight);
    // The page files go into the folder "Trip" beside the album file, so it has to exist before
    // the first page is archived.
    if (!QDir().mkpath(folder + QStringLiteral("/Trip")))
        return {};
    QUBArchiver writer;
    // The album gets an entry without a document for the index first, and its page path is asked
    // for afterwards. The canvas is the page's sole content.
    for (int index = 0; index < shape.files; ++index) {
        album.addActiveDoc(nullptr, index);
        QUBDocument page;
        auto canvas = std::make_shared<CCanvasData>();
        canvas->setCanvasSize({300, 200});
        canvas->setDPI(72);
        page.setCanvasData(canvas);
        if (!writer.archivePage(album.getPagePath(index, QStringLiteral(".xpg")),
                                &page.archiveDocument()))
            return {};
    }
    // The album is written last, when the loop has entered the page files; written earlier it
    // would not list them.
    return writer.archiveAlbum(album) ? album.get_LBM_FilePath() : QString();
}

using jorv::test::FakeStoryBoardHost;

} // namespace

// Lets an AlbumShape travel through the data tables with addColumn and QFETCH. The macro has to
// stand at global scope.
Q_DECLARE_METATYPE(AlbumShape)

class StoryBoardTest : public QObject {
    Q_OBJECT

private:
    // Holds the album file and its page folder for one test; a new folder for each run keeps the
    // numbering and the file contents independent.
    std::unique_ptr<jorv::test::TempDir> dir;
    // Shared with the board. A test sets the album, the current page and the held keys here, and
    // reads back what the board asked for: saves, opened pages, page numbers, button states.
    std::shared_ptr<FakeStoryBoardHost> host;
    // Stays null until open() or the test itself makes it, so list(), matrix() and the mouse
    // helpers need one of these first.
    std::unique_ptr<QUBStoryBoardController> board;
    QString albumFile;

    void open(const AlbumShape& shape)
    {
        albumFile = writeStoryAlbum(dir->path(), shape);
        QVERIFY(!albumFile.isEmpty());
        // The album is read back from the file instead of taken from the writer, so the board
        // works on what the disk holds and a later comparison with savedOrder() is between like
        // and like.
        host->albumData = QUBUnarchiver().unarchiveAlbum(QFile::encodeName(albumFile).constData());
        QVERIFY(host->albumData);
        board = std::make_unique<QUBStoryBoardController>(host, nullptr);
        // The lists have to exist before pageList() is dereferenced, and the window has to be on
        // screen before the mouse helpers aim at item rectangles.
        board->createLists();
        board->window()->resize(900, 110);
        board->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(board->window()));
        board->showAlbumPages();
        board->enableControls(true);
        // The strip counts files, not pages: a cover shape of 20 pages gives 12 items.
        QCOMPARE(board->pageCount(), shape.files);
    }
    thumbctrl::QUBThumbListCtrl& list() const { return *board->pageList(); }
    QUBMacThumbnailMatrix& matrix() const { return *list().getThumbnailMatrix(); }
    // The point the mouse helpers aim at, used as a position inside the matrix widget.
    QPoint centre(int index) const { return list().getItemRect(index).center(); }
    // The page names in album order ("1 2 3" for "Page001", ...), and the page files in list order.
    QString albumOrder() const
    {
        // The last three characters of a page name are its number, and toInt drops the leading
        // zeros: "Page010" gives 10. The number belongs to the file, so after a move it still
        // tells which page is meant.
        QStringList names;
        for (int i = 0; i < host->albumData->getNoOfAlbumPages(); ++i)
            names << QString::number(host->albumData->getPageNameFromLst(i).right(3).toInt());
        return names.join(' ');
    }
    QString listOrder() const
    {
        QStringList names;
        for (int i = 0; i < board->pageCount(); ++i) {
            QString text;
            // An item's text is the full path of its page file. Folder and extension are taken off
            // first: ".../Trip/Page004.xpg" becomes "Page004" and then 4.
            list().getItemText(i, &text);
            names << QString::number(QFileInfo(text).completeBaseName().right(3).toInt());
        }
        return names.join(' ');
    }
    // The album file as read back from disk, in the same words.
    QString savedOrder() const
    {
        // Reads the file anew on every call, so a change that was made in memory but not saved
        // shows up as a difference from albumOrder(). A file that cannot be read answers a word no
        // order can equal.
        const auto saved = QUBUnarchiver().unarchiveAlbum(QFile::encodeName(albumFile).constData());
        if (!saved)
            return QStringLiteral("unreadable");
        QStringList names;
        for (int i = 0; i < saved->getNoOfAlbumPages(); ++i)
            names << QString::number(saved->getPageNameFromLst(i).right(3).toInt());
        return names.join(' ');
    }
    // Selects the page; the cut and delete items then act on it, and paste takes it as the place.
    void click(int index) { QTest::mouseClick(&matrix(), Qt::LeftButton, {}, centre(index)); }
    // A double click as the window system delivers it: a click, the second press, its release.
    void doubleClick(int index, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(&matrix(), Qt::LeftButton, mods, centre(index));
        QTest::mouseDClick(&matrix(), Qt::LeftButton, mods, centre(index));
        QTest::mouseRelease(&matrix(), Qt::LeftButton, mods, centre(index));
    }
    void drag(int from, int to, Qt::KeyboardModifiers mods = {})
    {
        // The held keys are given to the host as well as to the mouse events, so the two sources
        // agree wherever the board looks.
        host->modifiers = mods;
        const QPoint target = centre(to);
        // Replaces the running of the drag, which would otherwise wait for a real pointer, by a
        // drop on the target. The closure refers to the local target point.
        QUBMacThumbnailMatrix::setDragRunnerForTesting(
            [&](QDrag& d) { jorv::test::thumbdrops::dropOn(matrix(), d, target); });
        QTest::mousePress(&matrix(), Qt::LeftButton, mods, centre(from));
        jorv::test::thumbdrops::moveWith(matrix(), target, mods);
        // Taken out before the function returns, because the closure refers to locals of this
        // call.
        QUBMacThumbnailMatrix::setDragRunnerForTesting(nullptr);
        // The button is released on the window at a point outside it, not on the matrix, so the
        // press is ended without a click on an item.
        QTest::mouseRelease(board->window(), Qt::LeftButton, mods, QPoint(-5, -5));
        // Cleared so that a later click or double click in the same test does not count as one
        // with a key held.
        host->modifiers = {};
    }
    // Runs the page menu's item as the user picks it: enabled as the menu shows it.
    bool pick(QAction* item)
    {
        // No menu pops up here, so the signal is sent by hand; the enabled state is read after it.
        // A disabled item answers false and is not triggered, which lets a test check that a
        // command is not offered.
        emit board->contextMenu()->aboutToShow();
        if (!item->isEnabled())
            return false;
        item->trigger();
        return true;
    }

private slots:
    // Runs before each test function and each data row. The board is left out because its album
    // shape differs from test to test.
    void init()
    {
        dir = std::make_unique<jorv::test::TempDir>();
        host = std::make_shared<FakeStoryBoardHost>();
    }
    void cleanup()
    {
        // The board goes before the host it works on, and the folder last, when nothing uses its
        // files any more.
        board.reset();
        host.reset();
        dir.reset();
    }

    void startsOnThePagesTabWithItsTabsDisabledUntilEnabled()
    {
        // Made without open(), so the host has no album and the state before enableControls() can
        // be seen.
        board = std::make_unique<QUBStoryBoardController>(host, nullptr);
        QCOMPARE(board->mode(), QUBStoryBoardController::kPagesTab);
        QVERIFY(!board->m_THUMB_BTN_ALBUM()->isEnabled());
        QVERIFY(!board->m_THUMB_BTN_FAVORITE()->isEnabled());
        QCOMPARE(board->m_THUMB_BTN_ALBUM()->state(), 1);
        // -1 stands for no selected page, the same answer as after the selected last page has been
        // deleted.
        QCOMPARE(board->selectedIndex(), -1);
        QVERIFY(!board->isPageCut());
        board->createLists();
        board->enableControls(true);
        QVERIFY(board->m_THUMB_BTN_ALBUM()->isEnabled());
        QVERIFY(board->m_THUMB_BTN_FAVORITE()->isEnabled());
        QCOMPARE(list().getStyle(), 0x2A12u);
        QVERIFY(list().isStoryBoard());
        QCOMPARE(list().itemSize().height(), 68);
        // Without an album the strip stays empty.
        board->showAlbumPages();
        QCOMPARE(board->pageCount(), 0);
    }

    void itemsAreThePageFilesLabelledByTheAlbum_data()
    {
        QTest::addColumn<AlbumShape>("shape");
        QTest::addColumn<QVariantMap>("dictionary");
        QTest::newRow("single pages") << AlbumShape{4, 4, false, false, false}
                                      << QVariantMap{{"ISPANAROMIC", 0},
                                                     {"HASCOVERPAGE", 0},
                                                     {"TOTALPAGES", 4},
                                                     {"ISTEMPLATE", 0},
                                                     {"FIRSTPAGEPOSITION", 0}};
        // The dictionary's TOTALPAGES is the number of page files: 12 here, although the project
        // has 20 pages.
        QTest::newRow("spreads, cover, first right") << AlbumShape{12, 20, true, true, true}
                                                     << QVariantMap{{"ISPANAROMIC", 1},
                                                                    {"HASCOVERPAGE", 1},
                                                                    {"TOTALPAGES", 12},
                                                                    {"ISTEMPLATE", 0},
                                                                    {"FIRSTPAGEPOSITION", 1}};
    }
    void itemsAreThePageFilesLabelledByTheAlbum()
    {
        QFETCH(AlbumShape, shape);
        QFETCH(QVariantMap, dictionary);
        open(shape);
        // The maps are compared as a whole, so a missing or an additional key fails as well as a
        // wrong value.
        QCOMPARE(list().albumDict(), dictionary);
        QString first;
        list().getItemText(0, &first);
        QCOMPARE(first, dir->path() + QStringLiteral("/Trip/Page001.xpg"));
        QCOMPARE(listOrder(), albumOrder());
    }

    // ---- Opening a page ----

    void doubleClickOpensThePageAndShiftSavesNothing_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("saves");
        QTest::newRow("plain") << int(Qt::NoModifier) << 1;
        QTest::newRow("shift") << int(Qt::ShiftModifier) << 0;
    }
    void doubleClickOpensThePageAndShiftSavesNothing()
    {
        QFETCH(int, modifiers);
        QFETCH(int, saves);
        open({});
        QUBDocument page;
        // The page lives on the test's stack while the album outlives it, so it is put into slot 0
        // for the test and has to be taken out again with removeDocument() before it goes out of
        // scope.
        host->albumData->setActiveAlbumPage(&page, 0);
        // The double click opens another page when the host has a current one; the next test
        // leaves this out and nothing is opened.
        host->current = &page;
        host->modifiers = Qt::KeyboardModifiers(modifiers);
        doubleClick(3, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(host->saves, saves);
        // One entry, although a double click starts with a single click: the single click does not
        // open the page. Index 3 is the file Page004.
        QCOMPARE(host->opened, QList<int>{3});
        QCOMPARE(host->openedPaths.value(0), dir->path() + QStringLiteral("/Trip/Page004.xpg"));
        QCOMPARE(host->currentAlbIdx(), 3);
        host->albumData->removeDocument(0);
    }

    void doubleClickWithoutAnyOpenPageOpensNothing()
    {
        open({});
        doubleClick(2);
        QVERIFY(host->opened.isEmpty());
        QCOMPARE(host->saves, 0);
        // The album index follows the double click even though no page was opened.
        QCOMPARE(host->currentAlbIdx(), 2);
    }

    void openPageOfSpreadsSetsThePositionButtons_data()
    {
        QTest::addColumn<AlbumShape>("shape");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("spread");
        // Without a cover, the first page on the left: ten spreads.
        const AlbumShape plain{10, 20, true, false, false};
        QTest::newRow("no cover, first") << plain << 0 << true;
        QTest::newRow("no cover, middle") << plain << 4 << true;
        QTest::newRow("no cover, last") << plain << 9 << true;
        // The first page on the right: the first and last files are single pages.
        const AlbumShape right{11, 20, true, false, true};
        // With the first page on the right, 20 pages make 11 files: file 0 holds page 1, files 1
        // to 9 hold spreads, and file 10 holds page 20.
        QTest::newRow("no cover, right, first") << right << 0 << false;
        QTest::newRow("no cover, right, middle") << right << 4 << true;
        QTest::newRow("no cover, right, last") << right << 10 << false;
        const AlbumShape cover{12, 20, true, true, true};
        // The cover takes file 0 and pushes the others up by one, so the single pages are files 1
        // and 11.
        QTest::newRow("cover, first page") << cover << 1 << false;
        QTest::newRow("cover, middle") << cover << 5 << true;
        QTest::newRow("cover, last") << cover << 11 << false;
        QTest::newRow("cover itself, open") << cover << 0 << false;
    }
    void openPageOfSpreadsSetsThePositionButtons()
    {
        QFETCH(AlbumShape, shape);
        QFETCH(int, index);
        QFETCH(bool, spread);
        open(shape);
        QUBDocument page;
        // The page double-clicked is the one already open. It is therefore not opened again, and
        // what remains to be seen is how the position buttons and the rulers are set.
        host->albumData->setActiveAlbumPage(&page, index);
        host->current = &page;
        doubleClick(index);
        // The one-element list also checks that the host was told exactly once.
        QCOMPARE(host->positions, std::vector<bool>{spread});
        // The cover counts from the centre like a spread.
        QCOMPARE(host->rulers, std::vector<bool>{spread || (shape.cover && index == 0)});
        QVERIFY(host->opened.isEmpty());
        host->albumData->removeDocument(index);
    }

    // ---- Moving pages ----

    void dragMovesOrSwapsThePageAndSavesTheAlbum_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("order");
        // Page 5 is dragged from index 4 onto index 1. A move puts it there and shifts pages 2, 3
        // and 4 up by one; with Ctrl, pages 5 and 2 change places and 3 and 4 stay.
        QTest::newRow("move") << int(Qt::NoModifier) << "1 5 2 3 4 6";
        QTest::newRow("ctrl swaps") << int(Qt::ControlModifier) << "1 5 3 4 2 6";
    }
    void dragMovesOrSwapsThePageAndSavesTheAlbum()
    {
        QFETCH(int, modifiers);
        QFETCH(QString, order);
        open({6, 6});
        // A cut is made pending first, so that the last check of the test can see it cancelled.
        click(2);
        QVERIFY(pick(board->cutAction()));
        drag(4, 1, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(albumOrder(), order);
        QCOMPARE(listOrder(), order);
        QCOMPARE(savedOrder(), order);
        // The moved page is opened through the strip's own double click.
        QCOMPARE(host->currentAlbIdx(), 1);
        // A drag cancels a pending cut.
        QVERIFY(!board->isPageCut());
    }

    void theFirstAndLastSpreadOfABookWhoseFirstPageLiesOnTheLeftMoveLikeTheOthers()
    {
        // Ten spreads without single pages at the ends, so index 0 and index 9 are ordinary
        // places, unlike in the shapes of the refused drops.
        open({10, 20, true, false, false});
        drag(4, 0);
        QCOMPARE(albumOrder(), QStringLiteral("5 1 2 3 4 6 7 8 9 10"));
        QCOMPARE(listOrder(), albumOrder());
        QCOMPARE(savedOrder(), albumOrder());
        // The dragged page ends at the index it was dropped on: spread 5, now at index 0, lands
        // behind spread 10 at index 9, and the others move down by one.
        drag(0, 9);
        QCOMPARE(albumOrder(), QStringLiteral("1 2 3 4 6 7 8 9 10 5"));
        QCOMPARE(listOrder(), albumOrder());
    }

    void refusedDropLeavesTheAlbumFileAsItWas_data()
    {
        QTest::addColumn<AlbumShape>("shape");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // In these shapes the single pages and the cover have fixed places. The dragged item,
        // index 4, is a spread in both.
        const AlbumShape right{11, 20, true, false, true};
        QTest::newRow("onto the first page, no cover") << right << 4 << 0;
        QTest::newRow("onto the last page, no cover") << right << 4 << 10;
        const AlbumShape cover{12, 20, true, true, true};
        QTest::newRow("onto the cover") << cover << 4 << 0;
        QTest::newRow("onto the first single page") << cover << 4 << 1;
        QTest::newRow("onto the last single page") << cover << 4 << 11;
    }
    void refusedDropLeavesTheAlbumFileAsItWas()
    {
        QFETCH(AlbumShape, shape);
        QFETCH(int, from);
        QFETCH(int, to);
        open(shape);
        // The file is kept byte by byte, so a change in other album data than the page order would
        // be noticed too.
        const QByteArray before = jorv::test::readAll(albumFile);
        const QString order = albumOrder();
        drag(from, to);
        QCOMPARE(albumOrder(), order);
        QCOMPARE(listOrder(), order);
        QCOMPARE(jorv::test::readAll(albumFile), before);
        // A refused drop does not touch the page number either.
        QVERIFY(host->pageNumbers.isEmpty());
    }

    // ---- Cut and paste ----

    void pasteIsOfferedOnlyBetweenCutAndPaste()
    {
        open({5, 5});
        // Nothing has been cut yet, so the item is disabled and pick() answers false.
        QVERIFY(!pick(board->pasteAction()));
        click(3);
        QVERIFY(pick(board->cutAction()));
        QCOMPARE(board->pageCutIndex(), 3);
        // The page clicked after the cut is the place of the paste: page 4, cut from index 3, goes
        // in before index 0.
        click(0);
        QVERIFY(pick(board->pasteAction()));
        QCOMPARE(albumOrder(), QStringLiteral("4 1 2 3 5"));
        QCOMPARE(listOrder(), QStringLiteral("4 1 2 3 5"));
        QCOMPARE(savedOrder(), QStringLiteral("4 1 2 3 5"));
        // The paste used up the cut, so a second one is not offered.
        QVERIFY(!pick(board->pasteAction()));
        // No current page: the number shown is 0.
        QCOMPARE(host->pageNumbers, QList<int>{0});
    }

    // ---- Deleting a page ----

    void noToTheQuestionLeavesEverythingAsItWas()
    {
        open({4, 4});
        const QByteArray before = jorv::test::readAll(albumFile);
        const QString page = dir->path() + QStringLiteral("/Trip/Page003.xpg");
        // Another page is selected first, so the question about page 3 shows that the right click
        // moved the selection to index 2.
        click(0);
        // The page menu pops up over the page right-clicked, and acts on it.
        QTest::mouseClick(&matrix(), Qt::RightButton, {}, centre(2));
        QTRY_VERIFY(board->contextMenu()->isVisible());
        // Hidden again so that pick() can run the item without an open popup.
        board->contextMenu()->hide();
        QStringList asked;
        {
            // The hook notes what the question showed and answers with the alternate button, here
            // "No". It has to be alive while pick() runs, hence the block around both.
            platform::AlertTestHook answer([&](const platform::AlertRecord& alert) {
                asked << alert.title << alert.text << alert.defaultButton << alert.alternateButton;
                return platform::Alert::AlternateReturn;
            });
            QVERIFY(pick(board->deleteAction()));
        }
        QCOMPARE(asked,
                 (QStringList{"Delete Page", "Do you really want to delete page 3?", "Yes", "No"}));
        QCOMPARE(jorv::test::readAll(albumFile), before);
        QVERIFY(QFile::exists(page));
        QCOMPARE(board->pageCount(), 4);
        QCOMPARE(board->selectedIndex(), 2);
        QVERIFY(host->pageButtons.empty());
    }

    void deletingTheCurrentLastPageShowsPageZero()
    {
        open({4, 4});
        // Makes the page to be deleted the one shown. Once index 3 is gone from an album of three
        // pages the board has to show another, and it shows index 0.
        host->setCurrentAlbIdx(3);
        click(3);
        platform::AlertTestHook yes(platform::Alert::DefaultReturn);
        QVERIFY(pick(board->deleteAction()));
        QCOMPARE(host->shown, QList<int>{0});
        QCOMPARE(board->pageCount(), 3);
        QCOMPARE(board->selectedIndex(), -1);
        QCOMPARE(savedOrder(), QStringLiteral("1 2 3"));
        QVERIFY(!QFile::exists(dir->path() + QStringLiteral("/Trip/Page004.xpg")));
        QCOMPARE(list().albumDict().value("TOTALPAGES").toInt(), 3);
    }

    void deletingAnotherPageLeavesTheShownPage()
    {
        open({4, 4});
        // The shown page is index 3 and the deleted one index 1, so the host is not asked to show
        // a page.
        host->setCurrentAlbIdx(3);
        click(1);
        platform::AlertTestHook yes(platform::Alert::DefaultReturn);
        QVERIFY(pick(board->deleteAction()));
        QVERIFY(host->shown.isEmpty());
        // The remaining files keep their names: the gap left by page 2 is not closed by
        // renumbering.
        QCOMPARE(albumOrder(), QStringLiteral("1 3 4"));
        QCOMPARE(listOrder(), QStringLiteral("1 3 4"));
    }

    void pageButtonsFollowTheAlbumSize_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("disabled");
        QTest::newRow("three pages") << 3 << false;
        QTest::newRow("two pages") << 2 << true;
    }
    void pageButtonsFollowTheAlbumSize()
    {
        QFETCH(int, pages);
        QFETCH(bool, disabled);
        open({pages, pages});
        click(0);
        platform::AlertTestHook yes(platform::Alert::DefaultReturn);
        QVERIFY(pick(board->deleteAction()));
        // Going from two pages to one switches the page buttons off, with a single call. Going
        // from three to two leaves them alone, so the host hears nothing.
        QCOMPARE(host->pageButtons, disabled ? std::vector<bool>{false} : std::vector<bool>{});
        QCOMPARE(board->pageCount(), pages - 1);
    }

    void deleteWithoutAClickedPageOnlyRefreshes()
    {
        open({3, 3});
        const QByteArray before = jorv::test::readAll(albumFile);
        // The item is enabled without a selection. A question would be answered with Yes, so a
        // deletion would be noticed in the file and in the count.
        platform::AlertTestHook yes(platform::Alert::DefaultReturn);
        QVERIFY(pick(board->deleteAction()));
        QCOMPARE(jorv::test::readAll(albumFile), before);
        QCOMPARE(board->pageCount(), 3);
    }

    // ---- Page number ----

    void pageNumberToolTipNamesThePageAndTheCount()
    {
        open({7, 7});
        // The argument is the number as the user reads it, not a zero-based index: 3 gives "Page 3
        // of 7".
        board->displayPageIndex(3);
        QCOMPARE(host->pageNumbers, QList<int>{3});
        QCOMPARE(host->toolTips, QStringList{"Page 3 of 7"});
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// below it.
JORV_QTEST_MAIN(StoryBoardTest)
#include "StoryBoardTest.moc"
