// Deleting a page in the storyboard of a book of spreads in the real designer: a deleted spread
// takes its pages out of the album's page count and page names; the cover and the single first
// and last pages stay.
#include "RealPagesFixture.h"
#include "TestFiles.h"

#include "QUBArchiving/CAlbumManager.h"
#include "gallery/QUBStoryBoardController.h"
#include "platform/Alert.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QDir>

using jorv::test::designerui::RealPagesFixture;
using platform::AlertTestHook;
namespace book = jorv::test::albummaker;

namespace {

constexpr int kPages = 20;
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
        m_albumFile = book::makeSpreadBook(m_books.path(), kPages);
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
        QCOMPARE(album().noOfPages(), kPages - 2);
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
        QCOMPARE(album().noOfPages(), kPages);
        QCOMPARE(jorv::test::readAll(m_albumFile), albumBefore);
    }

private:
    QUBController& controller() { return m_designer->controller(); }
    CAlbumManager& album() { return *controller().album(); }
    QUBStoryBoardController* board()
    {
        return dynamic_cast<QUBStoryBoardController*>(controller().parts().storyboard.get());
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
