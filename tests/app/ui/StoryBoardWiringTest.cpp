// The storyboard in the real designer with real page windows: an opened album fills the strip
// with its labelled pages, the strip floats two levels above the backdrop, a double click opens a
// page window, a saved page refreshes its item, and deleting pages reaches the gallery's page
// buttons and page 0; a favourite added by the designer lands in the favourites tab and goes onto
// the open page with a double click.
#include "RealPagesFixture.h"

#include "TestEnvironment.h"

#include "gallery/QUBStoryBoardController.h"
#include "pageview/document/QUBDocument.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Alert.h"
#include "platform/WindowFrame.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QAction>
#include <QFile>
#include <QImage>

using jorv::test::designerui::RealPagesFixture;

class StoryBoardWiringTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<RealPagesFixture> m_pages;

    QUBController& controller() { return m_pages->controller(); }
    QUBStoryBoardController* board()
    {
        return dynamic_cast<QUBStoryBoardController*>(controller().parts().storyboard.get());
    }
    thumbctrl::QUBThumbListCtrl& list() { return *board()->pageList(); }
    int currentIndex()
    {
        CAlbumManager* album = controller().album();
        return album ? album->getIndex(controller().getActiveDoc()) : -1;
    }
    bool isRed(int index)
    {
        const auto border = list().getBorderColor(index);
        return border && border->toQColor() == QColor(Qt::red);
    }
    void clickPage(int index)
    {
        QTest::mouseClick(list().getThumbnailMatrix(), Qt::LeftButton, {},
                          list().getItemRect(index).center());
    }
    // A double click as the window system delivers it: a click, the second press, its release.
    void doubleClickPage(int index)
    {
        QWidget* matrix = list().getThumbnailMatrix();
        const QPoint centre = list().getItemRect(index).center();
        QTest::mouseClick(matrix, Qt::LeftButton, {}, centre);
        QTest::mouseDClick(matrix, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(matrix, Qt::LeftButton, {}, centre);
    }

private slots:
    void cleanup() { m_pages.reset(); }

    void theDesignerShowsTheAlbumsPagesInTheStoryboard()
    {
        m_pages = std::make_unique<RealPagesFixture>();
        QVERIFY(m_pages->start(4));
        QVERIFY(board());
        QVERIFY(!board()->m_THUMB_BTN_ALBUM()->isEnabled());
        QCOMPARE(controller().windows().storyboard.data(), board()->window());
        // Two levels above the backdrop, as the toolbar: in front of the page windows.
        QCOMPARE(platform::WindowFrame::level(board()->window()),
                 platform::WindowFrame::level(controller().windows().toolbar));
        QVERIFY(platform::WindowFrame::level(board()->window())
                > platform::WindowFrame::kNormalLevel);
        QVERIFY(m_pages->openAlbum());
        QCOMPARE(board()->pageCount(), 4);
        QCOMPARE(list().albumDict().value("TOTALPAGES").toInt(), 4);
        QString first;
        list().getItemText(0, &first);
        QCOMPARE(first, m_pages->albumsFolder() + QStringLiteral("/Trip/Page001.xpg"));
        QVERIFY(platform::WindowFrame::isVisible(board()->window()));
        QCOMPARE(currentIndex(), 0);
        QTRY_VERIFY(isRed(0));
        // The open page turns the tabs on, the pages tab chosen.
        QVERIFY(board()->m_THUMB_BTN_ALBUM()->isEnabled());
        QVERIFY(board()->m_THUMB_BTN_FAVORITE()->isEnabled());
        QCOMPARE(board()->m_THUMB_BTN_ALBUM()->state(), 1);
        QCOMPARE(board()->m_THUMB_BTN_FAVORITE()->state(), 0);
        // The page document refreshes its item through the strip's list.
        QVERIFY(controller().albumPagesList() != nullptr);
    }

    void aDoubleClickOpensThePageWindow()
    {
        m_pages = std::make_unique<RealPagesFixture>();
        QVERIFY(m_pages->start(4));
        QVERIFY(m_pages->openAlbum());
        doubleClickPage(2);
        QTRY_COMPARE(currentIndex(), 2);
        QVERIFY(QTest::qWaitForWindowExposed(m_pages->pageView()->window()));
        QTRY_VERIFY(isRed(2));
        QVERIFY(!isRed(0));
        QCOMPARE(controller().currentAlbIdx(), 2);
    }

    void deletingTheCurrentLastPageShowsPageZero()
    {
        m_pages = std::make_unique<RealPagesFixture>();
        QVERIFY(m_pages->start(3));
        QVERIFY(m_pages->openAlbum());
        doubleClickPage(2);
        QTRY_COMPARE(currentIndex(), 2);
        clickPage(2);
        const QString last = m_pages->albumsFolder() + QStringLiteral("/Trip/Page003.xpg");
        QVERIFY(QFile::exists(last));
        platform::AlertTestHook yes(platform::Alert::DefaultReturn);
        board()->deleteAction()->trigger();
        QTRY_COMPARE(currentIndex(), 0);
        QCOMPARE(controller().album()->getNoOfAlbumPages(), 2);
        QCOMPARE(board()->pageCount(), 2);
        QVERIFY(!QFile::exists(last));
        // Three pages before the delete: the gallery's page buttons stay as they were.
        QVERIFY(controller().parts().gallery->buttonEnabled(QStringLiteral("btmParentButtonLeft")));
    }

    void aDeleteInATwoPageAlbumDisablesTheGallerysPageButtons()
    {
        m_pages = std::make_unique<RealPagesFixture>();
        QVERIFY(m_pages->start(2));
        QVERIFY(m_pages->openAlbum());
        IGalleryPanel& gallery = *controller().parts().gallery;
        QVERIFY(gallery.buttonEnabled(QStringLiteral("btmParentButtonLeft")));
        clickPage(1);
        platform::AlertTestHook yes(platform::Alert::DefaultReturn);
        board()->deleteAction()->trigger();
        QCOMPARE(board()->pageCount(), 1);
        QVERIFY(!gallery.buttonEnabled(QStringLiteral("btmParentButtonLeft")));
        QVERIFY(!gallery.buttonEnabled(QStringLiteral("btmParentButtonRight")));
    }

    void aFavouriteOfTheDesignerGoesOntoTheOpenPage()
    {
        m_pages = std::make_unique<RealPagesFixture>();
        QVERIFY(m_pages->start(3));
        QVERIFY(m_pages->openAlbum());
        doubleClickPage(1);
        QTRY_COMPARE(currentIndex(), 1);
        // Beside the album, so that it outlives the test as the page that shows it does.
        const QString favourite = m_pages->albumsFolder() + QStringLiteral("/Beach.png");
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(favourite));
        QVERIFY(controller().onUpdateFavourites(favourite, true));
        // A favourite already kept is not added twice.
        QVERIFY(!controller().onUpdateFavourites(favourite, true));
        QCOMPARE(board()->favouriteCount(), 1);
        QCOMPARE(controller().album()->getNoFavPhotosInAlbum(), 1);
        QVERIFY(board()->m_THUMB_BTN_FAVORITE()->showsBorder());
        auto* page = dynamic_cast<QUBDocument*>(controller().getActiveDoc());
        QVERIFY(page);
        const std::size_t objectsBefore = page->getObjects().size();
        board()->m_THUMB_BTN_FAVORITE()->click();
        QCOMPARE(board()->mode(), int(QUBStoryBoardController::kFavouritesTab));
        thumbctrl::QUBThumbListCtrl& favourites = *board()->favouritesList();
        QWidget* matrix = favourites.getThumbnailMatrix();
        const QPoint centre = favourites.getItemRect(0).center();
        QTest::mouseClick(matrix, Qt::LeftButton, {}, centre);
        QTest::mouseDClick(matrix, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(matrix, Qt::LeftButton, {}, centre);
        QCOMPARE(page->getObjects().size(), objectsBefore + 1);
        QCOMPARE(page->getObjects().back()->getPhotoFileName(), favourite);
    }

    void closingTheAlbumEmptiesTheStrip()
    {
        m_pages = std::make_unique<RealPagesFixture>();
        QVERIFY(m_pages->start(3));
        QVERIFY(m_pages->openAlbum());
        QCOMPARE(board()->pageCount(), 3);
        // The question before closing: Yes.
        platform::AlertTestHook yes(platform::Alert::DefaultReturn);
        QVERIFY(m_pages->trigger(QStringLiteral("closeAlbum:")));
        QTRY_COMPARE(board()->pageCount(), 0);
    }
};

JORV_QTEST_MAIN(StoryBoardWiringTest)
#include "StoryBoardWiringTest.moc"
