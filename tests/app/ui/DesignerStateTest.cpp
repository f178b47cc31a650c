// The menu and the toolbar in step with the album and the selection, with real page windows on
// the offscreen screen: commands that would do nothing are off (no album, no selection, or no
// such part yet), those that work are on and do their work (crop, image information), the
// toolbar follows every open, close and selection change and shows its tool tips from the start,
// help, the price link and the new album's introduction open the documents shipped beside the
// programs, and the about box shows the program at its designed size.
#include "ModalWatch.h"
#include "RealPagesFixture.h"

#include "DesktopOpener.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "app/windows/QUBToolbarController.h"
#include "pageobjects/CPaintPhoto.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Alert.h"
#include "platform/WindowUpdateNotifier.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>

#include <functional>

using jorv::test::designerui::RealPagesFixture;
using jorv::test::designerui::whenModalShows;

namespace {

using platform::Alert;

// Items whose part is missing in this test's designer (Help: no guide beside its programs): off
// with an album open or not.
const QStringList kMissingParts{
    "appendPage:", "replacePage:", "onPrepareSlides:", "onSSPlay:", "onShowHelp:", "onExportClick:",
};

// The toolbar's album buttons, off without an album.
const QStringList kAlbumButtons{
    "otlSaveAlbum",  "otlSaveAlbumAs", "otlExport",     "otlEmailPages",
    "otlPrint",      "otlCloseAlbum",  "otlZoomIn",     "otlZoomOut",
    "otlActualSize", "otlFitToScreen", "otlFullScreen", "otlDualPageMode",
};

} // namespace

class DesignerStateTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_pages = std::make_unique<RealPagesFixture>();
        QVERIFY(m_pages->start());
    }
    void cleanup() { m_pages.reset(); }

    void withoutAnAlbumItsCommandsAreOff()
    {
        update();
        for (const QString& outlet : kAlbumButtons)
            QVERIFY2(!button(outlet)->isEnabled(), qPrintable(outlet));
        for (const QString& selector : kMissingParts
                 + QStringList{
                     "onChangeAlbumProperties:", "closeAlbum:", "onFileSave:", "onFileSaveAs:",
                     "onCropMenuClk:", "onClkImageInformation:", "lockObject:",
                     "onObjectLeftAlign:", "viewNextPage:", "viewPreviousPage:", "fillBackground:",
                     "flipTemplates:", "addTemplateToFavourite:"})
            QVERIFY2(!menuItemEnabled(selector), qPrintable(selector));
        // New Album and Open Album are there with or without an album.
        QVERIFY(button("otlNewAlbum")->isEnabled());
        QVERIFY(menuItemEnabled("newDocument:"));
        QVERIFY(button("otlOpenAlbum")->isEnabled());
        QVERIFY(menuItemEnabled("onOpenAlbumMenuClick:"));
    }

    void anOpenAlbumTurnsOnWhatWorksOnIt()
    {
        QVERIFY(openAlbum());
        update();
        for (const char* outlet : {"otlSaveAlbum", "otlSaveAlbumAs", "otlPrint", "otlCloseAlbum",
                                   "otlZoomIn", "otlZoomOut", "otlFitToScreen", "otlDualPageMode"})
            QVERIFY2(button(outlet)->isEnabled(), outlet);
        // Nothing selected yet; and no export dialog to run.
        for (const char* outlet :
             {"otlCut", "otlCopy", "otlLockUnlock", "otlExport", "otlEmailPages"})
            QVERIFY2(!button(outlet)->isEnabled(), outlet);
        for (const QString& selector : kMissingParts)
            QVERIFY2(!menuItemEnabled(selector), qPrintable(selector));
        QVERIFY(menuItemEnabled("closeAlbum:"));
        QVERIFY(menuItemEnabled("onFileSave:"));
        QVERIFY(menuItemEnabled("onChangeAlbumProperties:"));
        // Pages of another project can be imported over the open page.
        QVERIFY(menuItemEnabled("importPages:"));
        // The template panel fills the open page's background.
        QVERIFY(menuItemEnabled("fillBackground:"));
        // The gallery's page buttons step through the album's pages.
        QVERIFY(menuItemEnabled("viewNextPage:"));
        QVERIFY(menuItemEnabled("viewPreviousPage:"));
    }

    void aSelectionTurnsCutCopyAndLockOnAndOffAgain()
    {
        QVERIFY(openAlbum());
        QUBDrawView* view = pageView();
        update();
        QVERIFY(!button("otlCut")->isEnabled());
        // A click on the red rectangle selects it; the toolbar follows after the click.
        QTest::mouseClick(view, Qt::LeftButton, {},
                          widgetPoint(jorv::test::albummaker::kShape.mid()));
        QCOMPARE(view->selection().size(), std::size_t(1));
        QTRY_VERIFY(button("otlCut")->isEnabled());
        QVERIFY(button("otlCopy")->isEnabled());
        QVERIFY(button("otlLockUnlock")->isEnabled());
        QVERIFY(menuItemEnabled("lockObject:"));
        // A click on the empty canvas leaves it.
        QTest::mouseClick(view, Qt::LeftButton, {}, widgetPoint({-280, -180}));
        QVERIFY(view->selection().empty());
        QTRY_VERIFY(!button("otlCut")->isEnabled());
        QVERIFY(!button("otlCopy")->isEnabled());
        QVERIFY(!button("otlLockUnlock")->isEnabled());
    }

    void closingTheAlbumTurnsItsButtonsOffAndDualPageWithThem()
    {
        QVERIFY(openAlbum());
        update();
        button("otlDualPageMode")->click();
        QVERIFY(toolbar().viewmodeselected);
        QCOMPARE(button("otlDualPageMode")->state(), 1);
        {
            platform::AlertTestHook yes(Alert::DefaultReturn);
            QVERIFY(trigger("closeAlbum:"));
        }
        QVERIFY(!controller().album());
        for (const QString& outlet : kAlbumButtons)
            QVERIFY2(!button(outlet)->isEnabled(), qPrintable(outlet));
        QCOMPARE(button("otlDualPageMode")->state(), 0);
        // Opened again, the album shows single pages and the switch says so.
        QVERIFY(openAlbum());
        update();
        QVERIFY(button("otlDualPageMode")->isEnabled());
        QCOMPARE(button("otlDualPageMode")->state(), 0);
        QVERIFY(!toolbar().viewmodeselected);
    }

    void toolTipsShowFromTheStart()
    {
        for (QUBuBitmapButton* b : toolbar().buttons()) {
            QVERIFY2(!b->toolTip().isEmpty(), qPrintable(b->objectName()));
            QVERIFY2(!b->toolTip().startsWith("IDS_"), qPrintable(b->objectName()));
        }
        // The toolbar was never clicked and is not the active window: its tips show all the same.
        QWidget* bar = toolbar().window();
        bar->show();
        QVERIFY(QTest::qWaitForWindowExposed(bar));
        QVERIFY(!bar->isActiveWindow());
        QUBuBitmapButton* open = button("otlOpenAlbum");
        QTest::mouseMove(open, open->rect().center());
        QTest::mouseMove(open, open->rect().center() + QPoint(1, 1));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), open->toolTip());
    }

    void cropWithAPhotoSelectedEntersAndLeavesCropMode()
    {
        QVERIFY(openAlbum());
        const std::shared_ptr<CPaintPhoto> photo = addPhoto();
        QUBDrawView* view = pageView();
        QUBDocument* document = view->qubDocument();
        view->select(photo, false);
        QVERIFY(trigger("onCropMenuClk:"));
        QCOMPARE(document->getEditMode(), int(QUBDocument::kCropMode));
        update();
        // In crop mode only the page and the zoom are there to use.
        QVERIFY(button("otlZoomIn")->isEnabled());
        QVERIFY(!button("otlSaveAlbum")->isEnabled());
        QVERIFY(!menuItemEnabled("onCropMenuClk:"));
        // The crop button leaves it, asking whether to apply the crop: Yes applies it.
        platform::AlertTestHook yes(Alert::DefaultReturn);
        controller().parts().gallery->clickCropButton();
        QCOMPARE(yes.count(), 1);
        QCOMPARE(yes.records().front().request.textKey, QString("CROP_MSG"));
        QVERIFY(yes.records().front().request.style == platform::AlertStyle::Question);
        QCOMPARE(document->getEditMode(), int(QUBDocument::kNormalMode));
        QCOMPARE(photo->m_iShape, 1);
        update();
        QVERIFY(button("otlSaveAlbum")->isEnabled());
    }

    void cropWithoutAPhotoIsOff()
    {
        QVERIFY(openAlbum());
        QUBDrawView* view = pageView();
        view->select(view->qubDocument()->getObjects().front(), false);
        QVERIFY(!menuItemEnabled("onCropMenuClk:"));
        QVERIFY(!menuItemEnabled("onClkImageInformation:"));
    }

    void imageInformationShowsTheSelectedPhotosFacts()
    {
        QVERIFY(openAlbum());
        const std::shared_ptr<CPaintPhoto> photo = addPhoto();
        pageView()->select(photo, false);
        QString file;
        QString dimensions;
        whenModalShows("QUBMacImageInfoPanel", [&](QDialog& panel) {
            file = panel.findChild<QLabel*>("imagefileName")->text().remove(QChar(0x200B));
            dimensions = panel.findChild<QLabel*>("imageDimension")->text();
            panel.findChild<QPushButton*>("otlOkButton")->click();
        });
        QVERIFY(trigger("onClkImageInformation:"));
        QCOMPARE(file, m_picture);
        QVERIFY2(dimensions.startsWith("300 X 200"), qPrintable(dimensions));
    }

    void theUnitItemsNameTheirUnits()
    {
        QCOMPARE(menuItem("onScaleRulerInInches:")->text(), QString("Inches"));
        QCOMPARE(menuItem("onScaleRulerInCms:")->text(), QString("Centimetres"));
        QCOMPARE(menuItem("onScaleRulerInMM:")->text(), QString("Millimetres"));
    }

    void aboutShowsTheProgramAtItsDesignedSize()
    {
        const QString picture = m_pages->programs() + "/resources/AboutDesigner.png";
        QVERIFY(QFile::copy(jorv::test::resourcesPath("about/AboutDesigner.png"), picture));
        const QSize designed = QImage(picture).size();
        QVERIFY(!designed.isEmpty());
        QVERIFY(trigger("showAboutDlg:"));
        QWidget* about = controller().aboutWindow();
        QVERIFY(about && QTest::qWaitForWindowExposed(about));
        const auto* image = about->findChild<QLabel*>("otlAboutImage");
        QCOMPARE(image->size(), designed);
        QVERIFY(about->width() >= designed.width());
        QVERIFY(about->height() > designed.height());
        QCOMPARE(about->findChild<QLabel*>("otlName")->text(), QString("Jorv Designer"));
        QVERIFY(about->findChild<QLabel*>("otlVersion")->text().startsWith("Ver "));
        QVERIFY(about->findChild<QLabel*>("otlName")->isVisible());
        QCOMPARE(about->windowTitle(), QString("About Jorv Designer"));
    }

    void helpThePriceLinkAndTheIntroductionOpenTheirDocuments()
    {
        // The guide and the price page as a build ships them beside the programs.
        const QString guide = m_pages->programs() + "/Jorv Designer.pdf";
        const QString prices = m_pages->programs() + "/Intro.html";
        jorv::test::touch(guide, "%PDF-1.4\n");
        jorv::test::touch(prices, "<html></html>\n");
        jorv::test::FakeDesktopOpener opener;
        update();
        QVERIFY(button("otlHelp")->isEnabled());
        QVERIFY(button("otlPriceLink")->isEnabled());
        // Each command hands the opener exactly its file, nothing else.
        QByteArray expected;
        QVERIFY(trigger("onShowHelp:"));
        expected += guide.toUtf8() + '\n';
        QTRY_COMPARE(opener.opened(), expected);
        QTest::mouseClick(button("otlHelp"), Qt::LeftButton);
        expected += guide.toUtf8() + '\n';
        QTRY_COMPARE(opener.opened(), expected);
        QTest::mouseClick(button("otlPriceLink"), Qt::LeftButton);
        expected += prices.toUtf8() + '\n';
        QTRY_COMPARE(opener.opened(), expected);
        // The new-album dialog's introduction button; the dialog is then cancelled.
        whenModalShows("DlgAlbumPage", [](QDialog& dialog) {
            QTest::mouseClick(dialog.findChild<QUBuBitmapButton*>("m_btnPriceLink"),
                              Qt::LeftButton);
            dialog.reject();
        });
        QVERIFY(trigger("newDocument:"));
        expected += prices.toUtf8() + '\n';
        QTRY_COMPARE(opener.opened(), expected);
    }

private:
    QUBController& controller() { return m_pages->controller(); }
    QUBToolbarController& toolbar() { return *controller().toolbarController(); }
    QUBuBitmapButton* button(const QString& outlet) { return toolbar().button(outlet); }
    static void update() { platform::WindowUpdateNotifier::shared()->updateNow(); }
    bool openAlbum() { return m_pages->openAlbum(); }
    QUBDrawView* pageView() { return m_pages->pageView(); }
    QPoint widgetPoint(const platform::Point& page) { return m_pages->widgetPoint(page); }
    QAction* menuItem(const QString& selector) { return m_pages->menuItem(selector); }
    bool menuItemEnabled(const QString& selector) { return m_pages->menuItemEnabled(selector); }
    bool trigger(const QString& selector) { return m_pages->trigger(selector); }

    // A 300 x 200 photo beside the red rectangle.
    std::shared_ptr<CPaintPhoto> addPhoto()
    {
        m_picture = m_pages->albumsFolder() + "/green.png";
        QImage green(300, 200, QImage::Format_RGB32);
        green.fill(Qt::green);
        green.save(m_picture);
        auto photo = std::make_shared<CPaintPhoto>(platform::Rect(-280, -180, 150, 100));
        photo->setPhotoFileName(m_picture);
        photo->m_structImgInfo.m_nImageSize = {300, 200};
        pageView()->qubDocument()->Add(photo, false);
        return photo;
    }

    std::unique_ptr<RealPagesFixture> m_pages;
    QString m_picture;
};

JORV_QTEST_MAIN(DesignerStateTest)
#include "DesignerStateTest.moc"
