// The backdrop, the panels and the page windows of the real designer as the user meets them: the
// backdrop stays behind the toolbar and the panels also while the open-album dialog is up, a page
// window names the pages it shows, and a new page window lies where the arrangement puts every
// page window (its title bar under the panel above it), not only once it was activated.
#include "NewAlbumChooser.h"
#include "RealPagesFixture.h"
#include "ZOrderRecorder.h"

#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/QUBArchiver.h"
#include "QUBArchiving/QUBUnarchiver.h"
#include "albumsetup/CDlgOpenAlbum.h"
#include "gallery/QUBStoryBoardController.h"
#include "platform/Alert.h"
#include "platform/WindowFrame.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QWindow>

using jorv::test::ZOrderRecorder;
using jorv::test::designerui::NewAlbumChooser;
using jorv::test::designerui::RealPagesFixture;
using jorv::test::designerui::whenShown;
using platform::WindowFrame;

namespace {

// Makes the album of the file a book of spreads: its first and last pages stand alone, every
// other album page is a spread of two pages.
bool makeSpreads(const QString& file)
{
    std::unique_ptr<CAlbumManager> album = QUBUnarchiver().unarchiveAlbum(
        QFile::encodeName(file).constData());
    if (!album)
        return false;
    const int sheets = album->getNoOfAlbumPages();
    album->setIsPanaromic(true);
    album->setHasCoverPage(false);
    album->setAlbumFirstPgPosition(true);
    album->setNoOfPages(2 * (sheets - 1));
    return QUBArchiver().archiveAlbum(*album);
}

} // namespace

class AlbumWindowsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<RealPagesFixture> m_designer;

    QUBController& controller() { return m_designer->controller(); }

    // The title of the page window the user works in, once a page of the index is shown there.
    QString shownTitle()
    {
        QUBDrawView* view = m_designer->pageView();
        return view ? view->window()->windowTitle() : QString();
    }

private slots:
    void init()
    {
        m_designer = std::make_unique<RealPagesFixture>();
        // New Album reads the configuration the designer ships, with its pictures.
        QVERIFY(m_designer->startDesigner(
            4, [this](QUBController&) { m_designer->linkShippedConfiguration(); }));
    }
    void cleanup()
    {
        platform::AlertTestHook quiet(platform::Alert::AlternateReturn);
        controller().setModifiedFlagOfAlbum(2);
        m_designer.reset();
    }

    void openAlbumWithNoAlbumKeepsTheBackdropBehindThePanels()
    {
        QWidget* backdrop = controller().backdropWindow();
        const std::vector<QWidget*> panels{
            controller().windows().toolbar, controller().windows().storyboard,
            controller().windows().gallery, controller().windows().templates};
        QVERIFY(backdrop && backdrop->isVisible());
        ZOrderRecorder recorder;
        std::vector<QWidget*> watched = panels;
        watched.push_back(backdrop);
        recorder.watch(watched);
        bool seen = false;
        bool keptAtTheBottom = false;
        QStringList behindTheBackdrop;
        whenShown<CDlgOpenAlbum>([&](CDlgOpenAlbum& dialog) {
            seen = true;
            // The window system raises the backdrop for a click on its menu bar that the dialog
            // keeps from the program: it is asked to keep the backdrop at the bottom itself, and
            // the panels stay in front of it.
            const QWindow* handle = backdrop->windowHandle();
            keptAtTheBottom = handle && handle->flags().testFlag(Qt::WindowStaysOnBottomHint);
            for (const QWidget* panel : panels) {
                if (!panel->isVisible() || recorder.lastOf(panel) < recorder.lastOf(backdrop)
                    || panel->windowHandle()->flags().testFlag(Qt::WindowStaysOnBottomHint))
                    behindTheBackdrop << panel->objectName();
            }
            dialog.reject();
        });
        QVERIFY(m_designer->trigger(QStringLiteral("onOpenAlbumMenuClick:")));
        QVERIFY(seen);
        QVERIFY(keptAtTheBottom);
        QCOMPARE(behindTheBackdrop, QStringList());
        // The backdrop still carries the menu and takes no keyboard.
        QVERIFY(backdrop->isVisible());
        QVERIFY(backdrop->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(backdrop->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    }

    void thePageWindowsTitleNamesTheShownPages()
    {
        QVERIFY(makeSpreads(m_designer->albumFile));
        QVERIFY(m_designer->openAlbum());
        QCOMPARE(shownTitle(), QStringLiteral("Trip : Page001 -- Photo Book"));
        const QStringList shown{QStringLiteral("Trip : Page002 - Page003 -- Photo Book"),
                                QStringLiteral("Trip : Page004 - Page005 -- Photo Book"),
                                QStringLiteral("Trip : Page006 -- Photo Book")};
        for (const QString& title : shown) {
            QVERIFY(m_designer->trigger(QStringLiteral("viewNextPage:")));
            QTRY_COMPARE(shownTitle(), title);
        }
        // Back to a page whose window is still open.
        QVERIFY(m_designer->trigger(QStringLiteral("viewPreviousPage:")));
        QTRY_COMPARE(shownTitle(), shown[1]);
    }

    void aNewAlbumsPageWindowsNameTheShownPages()
    {
        NewAlbumChooser chooser(QStringLiteral("Square30"), QStringLiteral("Hard cover"),
                                QStringLiteral("20"));
        QVERIFY(m_designer->trigger(QStringLiteral("newDocument:")));
        QVERIFY(chooser.okPressed);
        QTRY_VERIFY(m_designer->pageView());
        const QString project = controller().album()->getProjectName();
        const QString type = controller().album()->albumType();
        const auto titled = [&](const char* pages) {
            return QStringLiteral("%1 : %2 -- %3").arg(project, QString::fromLatin1(pages), type);
        };
        QCOMPARE(shownTitle(), titled("Cover"));
        for (const char* pages : {"Page001", "Page002 - Page003", "Page004 - Page005"}) {
            QVERIFY(m_designer->trigger(QStringLiteral("viewNextPage:")));
            QTRY_COMPARE(shownTitle(), titled(pages));
        }
    }

    void theShownPagesTitleFollowsADeletedSpread()
    {
        QVERIFY(makeSpreads(m_designer->albumFile));
        QVERIFY(m_designer->openAlbum());
        QVERIFY(m_designer->trigger(QStringLiteral("viewNextPage:")));
        QVERIFY(m_designer->trigger(QStringLiteral("viewNextPage:")));
        QTRY_COMPARE(shownTitle(), QStringLiteral("Trip : Page004 - Page005 -- Photo Book"));
        // The spread before it goes: the shown spread moves up to pages 2-3.
        auto* storyboard = dynamic_cast<QUBStoryBoardController*>(
            controller().parts().storyboard.get());
        QVERIFY(storyboard);
        thumbctrl::QUBThumbListCtrl* pages = storyboard->pageList();
        QTRY_COMPARE(pages->getTotalCount(), 4);
        QTest::mouseClick(pages->getThumbnailMatrix(), Qt::LeftButton, {},
                          pages->getItemRect(1).center());
        platform::AlertTestHook yes(platform::Alert::DefaultReturn);
        storyboard->deleteAction()->trigger();
        QTRY_COMPARE(controller().album()->getNoOfAlbumPages(), 3);
        QTRY_COMPARE(shownTitle(), QStringLiteral("Trip : Page002 - Page003 -- Photo Book"));
    }
    void aNewPageWindowLiesWhereAShownAgainOneLies()
    {
        // The page windows lie in the area the panels leave, their content from the
        // storyboard's lower edge: a new one at once, not only once the window system
        // activates it, just as one shown again.
        QVERIFY(m_designer->openAlbum());
        QStringList places;
        const auto place = [&](const char* step) {
            const QWidget* window = m_designer->pageView()->window();
            const QRect client = window->geometry();
            const QWidget* storyboard = controller().windows().storyboard;
            const QWidget* templates = controller().windows().templates;
            places << QStringLiteral("%1: %2 %3 below the storyboard %4, right of the panel %5")
                          .arg(QString::fromLatin1(step))
                          .arg(client.x())
                          .arg(client.y())
                          .arg(client.top() == storyboard->frameGeometry().bottom() + 1)
                          .arg(client.left() == templates->frameGeometry().right() + 1);
        };
        place("first");
        QVERIFY(m_designer->trigger(QStringLiteral("viewNextPage:")));
        place("new");
        QVERIFY(m_designer->trigger(QStringLiteral("viewPreviousPage:")));
        place("again");
        const QString expected = places.last().section(QLatin1Char(':'), 1);
        QVERIFY2(expected.endsWith(QStringLiteral("below the storyboard 1, right of the panel 1")),
                 qPrintable(places.join(QStringLiteral("; "))));
        for (const QString& seen : places)
            QCOMPARE(seen.section(QLatin1Char(':'), 1), expected);
    }
};

JORV_QTEST_MAIN(AlbumWindowsTest)
#include "AlbumWindowsTest.moc"
