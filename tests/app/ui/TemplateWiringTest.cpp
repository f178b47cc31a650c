// The template panel's page commands in the running designer: the Page menu's Append Page and
// Replace Page reach the panel, a template becomes a new last page of the open album, and a
// template that cannot be read leaves the album's files as they were.
#include "RealPagesFixture.h"
#include "TestEnvironment.h"

#include "gallery/QUBBigTemplateController.h"
#include "gallery/QUBSaveTemplateController.h"
#include "gallery/QUBTemplateController.h"

#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/QUBArchiver.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintShape.h"
#include "pageview/document/QUBDocument.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include "platform/Alert.h"
#include "platform/Places.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using jorv::test::designerui::RealPagesFixture;

// Runs the template commands against a started designer with a real album open, and checks the
// outcome in page objects, window state and files on disk. Most tests write a template file into
// the Layouts category, have the panel list that folder and select the file, then trigger a menu
// command or click a button. That order matters, since the panel can only select what is already
// on disk when it fills its list. The fixture in m_pages is the one shared state; it is built anew
// before each test and dropped after it.
class TemplateWiringTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<RealPagesFixture> m_pages;

    QUBController& controller() { return m_pages->controller(); }
    // The cast gives null if the templates part is missing or of another type; init checks this
    // once, so the tests use the result directly. It is looked up on each call and so belongs to
    // the current fixture.
    QUBTemplateController* panel()
    {
        return dynamic_cast<QUBTemplateController*>(controller().parts().templates.get());
    }
    QString category() const
    {
        return platform::Places::path(platform::Place::Templates) + QStringLiteral("/Layouts");
    }
    // A template of the album's page size with two shapes.
    void writeTemplate(const QString& name)
    {
        QVERIFY(QDir().mkpath(category()));
        QUBDocument document;
        auto canvas = std::make_shared<CCanvasData>();
        canvas->setCanvasSize({600, 400});
        canvas->setDPI(300);
        document.setCanvasData(canvas);
        // Rectangles are given as x, y, width and height, so this one spans x from -250 to -50 and
        // the next from 50 to 250. They do not overlap, and the tests later count them as two
        // objects.
        document.Add(std::make_shared<CPaintShape>(platform::Rect(-250, -150, 200, 100), false),
                     false);
        document.Add(std::make_shared<CPaintShape>(platform::Rect(50, 50, 200, 100), false), false);
        QVERIFY(QUBArchiver().archivePage(category() + '/' + name, &document.archiveDocument()));
    }
    // The category shown in the panel with its only template selected.
    void selectTheTemplate()
    {
        // The list may fill only after this call returns, so the count is polled. It must reach
        // exactly 1: a second file in the category would fail here, before a test could act on the
        // wrong template.
        panel()->fillFolderData();
        thumbctrl::QUBThumbListCtrl& list = *panel()->thumbListControl();
        QTRY_COMPARE(list.getTotalCount(), 1);
        list.selectItem(0, 0, true);
        // The panel's file name stands for its selection. The tests read an empty name as nothing
        // selected, so it has to be set before a command runs.
        QVERIFY(!panel()->fileName().isEmpty());
    }
    // A file that cannot be opened gives an empty array, so a missing file and an empty one
    // compare as equal.
    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        m_pages = std::make_unique<RealPagesFixture>();
        QVERIFY(m_pages->start());
        QVERIFY(m_pages->openAlbum());
        QVERIFY(panel());
    }
    // Without this reset, the next init would build its fixture while the old one was still alive,
    // because make_unique runs before the assignment frees the old object.
    void cleanup() { m_pages.reset(); }

    void appendPageMakesTheTemplateANewLockedLastPage()
    {
        writeTemplate(QStringLiteral("Two.xtp"));
        selectTheTemplate();
        CAlbumManager& album = *controller().album();
        // Page indexes start at 0, so the old count is also the index of the appended page: with 3
        // pages before, the count becomes 4 and the new page has index 3.
        const int pages = album.getNoOfAlbumPages();
        QVERIFY(m_pages->trigger(QStringLiteral("appendPage:")));
        QCOMPARE(album.getNoOfAlbumPages(), pages + 1);
        QCOMPARE(controller().currentAlbIdx(), pages);
        auto* page = dynamic_cast<QUBDocument*>(controller().getActiveDoc());
        QVERIFY(page);
        QCOMPARE(album.getIndex(page), pages);
        QCOMPARE(page->getObjects().size(), std::size_t(2));
        // writeTemplate does not set a lock on its shapes, so the lock seen here comes with the
        // append.
        for (const auto& object : page->getObjects())
            QVERIFY(object->m_bLock);
        // The test never saves, so the page file must have been written by the append itself.
        QVERIFY(QFileInfo::exists(album.getActiveAlbumPage(pages)->pageFilePath()));
        QVERIFY(!controller().isTemplateMode());
        QVERIFY(panel()->fileName().isEmpty());
    }

    void thePageButtonsGoOffWithTheLastClosedPage()
    {
        writeTemplate(QStringLiteral("Two.xtp"));
        selectTheTemplate();
        const QStringList pageButtons{"otl_BTN_APPEND", "otl_BTN_REPLACE", "otl_BTN_BG",
                                      "otl_BTN_FLIPTEMPLATES"};
        QVERIFY(panel()->button(QStringLiteral("otl_BTN_BG"))->isEnabled());
        QVERIFY(panel()->button(QStringLiteral("otl_BTN_APPEND"))->isEnabled());
        // A QPointer turns null when its widget is deleted. The deletion may come later than
        // close(), hence the polling below.
        QPointer<QWidget> window = m_pages->pageView()->window();
        // The hook must be in place before close(), which may ask questions; it answers them with
        // the default button and so keeps the test from waiting for a user.
        platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
        window->close();
        QTRY_VERIFY(!window);
        for (const QString& field : pageButtons)
            QVERIFY2(!panel()->button(field)->isEnabled(), qPrintable(field));
        // The blank page stays: it offers to start an album.
        QVERIFY(panel()->button(QStringLiteral("otl_BTN_BLANKPAGE"))->isEnabled());
    }

    void replacePageWithAnUnreadableTemplateChangesNoFile()
    {
        QVERIFY(QDir().mkpath(category()));
        QFile broken(category() + QStringLiteral("/Broken.xtp"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The Document and CanvasData elements are never closed, so this is not well-formed XML.
        // The file still has to appear in the list, because selectTheTemplate waits for one entry.
        broken.write("<?xml version=\"1.0\"?><Document><CanvasData>");
        broken.close();
        selectTheTemplate();
        CAlbumManager& album = *controller().album();
        const QString pageFile = album.getActiveAlbumPage(0)->pageFilePath();
        const QByteArray pageBefore = bytesOf(pageFile);
        const QByteArray albumBefore = bytesOf(album.get_LBM_FilePath());
        auto* page = dynamic_cast<QUBDocument*>(controller().getActiveDoc());
        QVERIFY(page);
        const std::size_t objects = page->getObjects().size();
        platform::AlertTestHook alerts;
        QVERIFY(m_pages->trigger(QStringLiteral("replacePage:")));
        // Exactly one alert means the command reported the unreadable file and asked nothing else.
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.records().front().request.textKey,
                 QStringLiteral("IDS_TEMPLATE_UNREADABLE"));
        QCOMPARE(page->getObjects().size(), objects);
        // The count stays 0 here, while a successful Replace in the big window test brings it to
        // 1.
        QCOMPARE(album.getSizeForTemplateIndication(true), 0);
        // Saving before the comparison also catches a change that the refused command left only in
        // memory.
        page->onFileSave();
        QCOMPARE(bytesOf(pageFile), pageBefore);
        QCOMPARE(bytesOf(album.get_LBM_FilePath()), albumBefore);
    }

    void theBigWindowTakesThePanelsPlaceAndGivesItBack()
    {
        writeTemplate(QStringLiteral("Two.xtp"));
        selectTheTemplate();
        QUBuBitmapButton* toBig = panel()->button(QStringLiteral("otl_BTN_BIGTEMPLATEGALLERY"));
        QVERIFY(toBig->isEnabled());
        toBig->click();
        QWidget* bigWindow = controller().windows().bigTemplate;
        QVERIFY(bigWindow);
        QTRY_VERIFY(bigWindow->isVisible());
        QVERIFY(!controller().windows().templates->isVisible());
        auto* big = dynamic_cast<QUBBigTemplateController*>(&panel()->bigTemplate());
        QVERIFY(big);
        QTRY_COMPARE(big->itemCount(), 1);
        // The selection made in the small panel must carry over. QFileInfo strips the folder, so
        // only the file name is compared.
        QCOMPARE(QFileInfo(big->fileName()).fileName(), QStringLiteral("Two.xtp"));
        // With a page open, the big window's Replace works on it.
        auto* page = dynamic_cast<QUBDocument*>(controller().getActiveDoc());
        QVERIFY(page);
        big->selectItem(0);
        QVERIFY(big->templates().button(QStringLiteral("otl_BTN_REPLACE"))->isEnabled());
        platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
        big->templates().button(QStringLiteral("otl_BTN_REPLACE"))->click();
        QCOMPARE(page->getObjects().size(), std::size_t(2));
        QCOMPARE(controller().album()->getSizeForTemplateIndication(true), 1);
        QVERIFY(big->fileName().isEmpty());
        // The Page menu's Replace Page takes the big window's choice while it shows.
        big->selectItem(0);
        // The button's Replace may already have raised alerts, so the menu command is measured
        // against this count and must add exactly one.
        const int asked = alerts.count();
        QVERIFY(m_pages->trigger(QStringLiteral("replacePage:")));
        QCOMPARE(alerts.count(), asked + 1);
        // Still 2 and not 4: the second replace takes the place of the earlier objects instead of
        // adding to them.
        QCOMPARE(page->getObjects().size(), std::size_t(2));
        QVERIFY(big->fileName().isEmpty());
        QVERIFY(!big->hasSelectedItem());
        big->templates().button(QStringLiteral("otl_BTN_SMALLTEMPLATEGALLERY"))->click();
        QTRY_VERIFY(controller().windows().templates->isVisible());
        QVERIFY(!bigWindow->isVisible());
    }

    void bothWindowsAskNamesThroughTheNameDialog()
    {
        // The folder must exist before the favourites are shown, as it is the category the panel
        // is then expected to have selected.
        QVERIFY(QDir().mkpath(platform::Places::path(platform::Place::Favourites)
                              + QStringLiteral("/Mine")));
        panel()->onFavouritesClk();
        QCOMPARE(panel()->getSelCatName(), QStringLiteral("Mine"));
        bool shown = false;
        // The timer is set before onAddToCatClk because that call stays in the modal dialog until
        // it is closed. The lambda runs inside the dialog's event loop, fills in the name and
        // presses OK, which lets the call return.
        QTimer::singleShot(0, [&] {
            QUBSaveTemplateController* dialog = nullptr;
            QTRY_VERIFY((dialog = qobject_cast<QUBSaveTemplateController*>(
                             QApplication::activeModalWidget()))
                        != nullptr);
            shown = true;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Add to Favourites"));
            dialog->textField()->setText(QStringLiteral("Mine one"));
            dialog->okButton()->click();
        });
        panel()->onAddToCatClk();
        // Catches the case where the lambda never found the dialog, since a failed check inside it
        // leaves only the lambda.
        QVERIFY(shown);
        QVERIFY(QFileInfo::exists(platform::Places::path(platform::Place::Favourites)
                                  + QStringLiteral("/Mine/Mine one.xtp")));
    }
};

JORV_QTEST_MAIN(TemplateWiringTest)
#include "TemplateWiringTest.moc"
