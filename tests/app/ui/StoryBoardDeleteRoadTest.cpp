// Deleting a page in the storyboard of a book of spreads in the real designer: a deleted spread
// takes its pages out of the album's page count and page names; the cover and the single first
// and last pages stay. Edit > Undo brings a deleted spread back with its files, and a page moved
// by cut and paste back to its place; Edit > Redo does the step again.
#include "RealPagesFixture.h"
#include "TestFiles.h"

#include "QUBArchiving/CAlbumManager.h"
#include "gallery/QUBStoryBoardController.h"
#include "pageview/document/QUBDocument.h"
#include "platform/Alert.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QDir>

using jorv::test::designerui::RealPagesFixture;
using platform::AlertTestHook;
namespace book = jorv::test::albummaker;

namespace {

constexpr int kBookPages = 20;
// Cover, first page, the spreads 2-3 to 18-19 and the last page.
constexpr int kFiles = 12;
// The spread of pages 18 and 19.
constexpr int kSpread18 = 10;

} // namespace

class StoryBoardDeleteRoadTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_designer = std::make_unique<RealPagesFixture>();
        QVERIFY(m_designer->startDesigner());
        controller().setDialogPageWidth(book::kContentWidth);
        controller().setDialogPageHeight(book::kContentHeight);
        m_albumFile = book::makeSpreadBook(m_books.path(), kBookPages);
        QVERIFY(!m_albumFile.isEmpty());
        QVERIFY(m_designer->openAlbum(m_albumFile));
        QCOMPARE(album().getNoOfAlbumPages(), kFiles);
    }
    void cleanup()
    {
        AlertTestHook quiet(platform::Alert::AlternateReturn);
        m_designer.reset();
    }

    void aDeletedSpreadTakesItsPagesOutOfTheAlbum()
    {
        QCOMPARE(deletePage(kSpread18).size(), 1);
        QCOMPARE(album().noOfPages(), kBookPages - 2);
        QCOMPARE(album().getNoOfAlbumPages(), kFiles - 1);
        QCOMPARE(board()->pageCount(), kFiles - 1);
        QVERIFY(jorv::test::readAll(m_albumFile).contains("<NoOfPages>18</NoOfPages>"));
        // The last page is page 18 now, a single page, and its window says so.
        board()->postOpenPage(kFiles - 2);
        QTRY_COMPARE(album().getIndex(controller().getActiveDoc()), kFiles - 2);
        const QString title = m_designer->pageView()->window()->windowTitle();
        QVERIFY2(title.contains("018") && !title.contains("019"), qPrintable(title));
        QCOMPARE(album().getPageNameForDisplay(kFiles - 2), CAlbumManager::getPageName(17));
    }

    void undoBringsTheDeletedSpreadBackAndRedoDeletesItAgain_data()
    {
        QTest::addColumn<int>("shown");
        QTest::newRow("another page shown") << 3;
        QTest::newRow("the deleted spread shown") << kSpread18;
    }
    void undoBringsTheDeletedSpreadBackAndRedoDeletesItAgain()
    {
        QFETCH(int, shown);
        showPage(shown);
        const QString pageFile = album().getPagePath(kSpread18, controller().getPageExt());
        const QByteArray pageBytes = jorv::test::readAll(pageFile);
        QVERIFY(!pageBytes.isEmpty());
        const QStringList albumBefore = albumPages();
        const QStringList namesBefore = pageNames();

        QCOMPARE(deletePage(kSpread18).size(), 1);
        QVERIFY(!QFile::exists(pageFile));
        // The step is one of the page shown after the deletion.
        IPageDocument* stepPage = controller().getActiveDoc();
        QVERIFY(m_designer->trigger("undoClicked:"));

        QCOMPARE(album().noOfPages(), kBookPages);
        QCOMPARE(pageNames(), namesBefore);
        QCOMPARE(board()->pageCount(), kFiles);
        QCOMPARE(jorv::test::readAll(pageFile), pageBytes);
        QCOMPARE(albumPages(), albumBefore);
        // The spread opens with its object.
        showPage(kSpread18);
        auto* page = QUBDocument::fromPage(controller().getActiveDoc());
        QVERIFY(page);
        QCOMPARE(page->getObjects().size(), std::size_t(1));
        showPage(album().getIndex(stepPage));

        QVERIFY(m_designer->trigger("redoClicked:"));
        QCOMPARE(album().noOfPages(), kBookPages - 2);
        QCOMPARE(album().getNoOfAlbumPages(), kFiles - 1);
        QCOMPARE(board()->pageCount(), kFiles - 1);
        QVERIFY(!QFile::exists(pageFile));
        QVERIFY(jorv::test::readAll(m_albumFile).contains("<NoOfPages>18</NoOfPages>"));
    }

    void undoPutsAPastedPageBack()
    {
        showPage(3);
        const QStringList namesBefore = pageNames();
        click(*board()->pageList(), 5);
        board()->cutAction()->trigger();
        click(*board()->pageList(), 2);
        board()->pasteAction()->trigger();
        QCOMPARE(album().getActiveAlbumPage(2)->getAlbumPageName(), namesBefore[5]);

        QVERIFY(m_designer->trigger("undoClicked:"));
        QCOMPARE(pageNames(), namesBefore);
        QCOMPARE(boardPages(), pagePaths());
        QVERIFY(m_designer->trigger("redoClicked:"));
        QCOMPARE(album().getActiveAlbumPage(2)->getAlbumPageName(), namesBefore[5]);
        QCOMPARE(boardPages(), pagePaths());
    }

    void theCoverAndTheSinglePagesStay()
    {
        const QByteArray albumBefore = jorv::test::readAll(m_albumFile);
        for (int index : {0, 1, kFiles - 1}) {
            AlertTestHook alerts(platform::Alert::DefaultReturn);
            click(*board()->pageList(), index);
            board()->deleteAction()->trigger();
            QCOMPARE(alerts.count(), 1);
            QCOMPARE(alerts.records()[0].request.textKey, QString("IDS_PAGE_STAYS"));
        }
        QCOMPARE(album().getNoOfAlbumPages(), kFiles);
        QCOMPARE(album().noOfPages(), kBookPages);
        QCOMPARE(jorv::test::readAll(m_albumFile), albumBefore);
    }

private:
    QUBController& controller() { return m_designer->controller(); }
    CAlbumManager& album() { return *controller().album(); }
    QUBStoryBoardController* board()
    {
        return dynamic_cast<QUBStoryBoardController*>(controller().parts().storyboard.get());
    }
    // What the album file says of its pages: their count and their names in order.
    QStringList albumPages()
    {
        QStringList lines;
        for (const QString& line : QString::fromUtf8(jorv::test::readAll(m_albumFile)).split('\n'))
            if (line.contains("NoOfPages>") || line.contains("AlbumPageName>"))
                lines << line.trimmed();
        return lines;
    }
    // The page names of the album, in page order.
    QStringList pageNames()
    {
        QStringList names;
        for (int i = 0; i < album().getNoOfAlbumPages(); ++i)
            names << album().getActiveAlbumPage(i)->getAlbumPageName();
        return names;
    }
    QStringList pagePaths()
    {
        QStringList paths;
        for (int i = 0; i < album().getNoOfAlbumPages(); ++i)
            paths << album().getPagePath(i, controller().getPageExt());
        return paths;
    }
    // What the storyboard's page items name.
    QStringList boardPages()
    {
        QStringList paths;
        for (int i = 0; i < board()->pageCount(); ++i) {
            QString path;
            board()->pageList()->getItemText(i, &path);
            paths << path;
        }
        return paths;
    }
    void showPage(int index)
    {
        board()->postOpenPage(index);
        QTRY_COMPARE(album().getIndex(controller().getActiveDoc()), index);
    }
    static void click(thumbctrl::QUBThumbListCtrl& list, int index)
    {
        QTest::mouseClick(list.getThumbnailMatrix(), Qt::LeftButton, {},
                          list.getItemRect(index).center());
    }
    // Deletes the page through the storyboard's menu, answering Yes; the texts asked.
    QStringList deletePage(int index)
    {
        click(*board()->pageList(), index);
        AlertTestHook yes(platform::Alert::DefaultReturn);
        board()->deleteAction()->trigger();
        QStringList texts;
        for (const platform::AlertRecord& alert : yes.records())
            texts << alert.text;
        return texts;
    }
    std::unique_ptr<RealPagesFixture> m_designer;
    jorv::test::TempDir m_books;
    QString m_albumFile;
};

JORV_QTEST_MAIN(StoryBoardDeleteRoadTest)
#include "StoryBoardDeleteRoadTest.moc"
