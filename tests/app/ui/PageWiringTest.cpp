// The designer's controller with real page windows on the offscreen screen: an album opened
// through the open-album dialog shows its page in a page window with rulers over the backdrop,
// and the menu's zoom and undo items reach that page's view.
#include "../AlbumMaker.h"
#include "../ControllerFixture.h"

#include "app/DesignerAlbumDialogs.h"
#include "pageview/QUBDrawView.h"
#include "pageview/QUBDrawWindowController.h"
#include "platform/Alert.h"
#include "platform/ScrollView.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

class PageWiringTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_fixture = std::make_unique<ControllerFixture>();
        m_fixture->withWindows = true;
        QUBController::Options options;
        options.listen = false;
        QVERIFY(m_fixture->start(options));
        controller().applicationWillFinishLaunching();
        controller().applicationDidFinishLaunching();
        m_albumFile = albummaker::makeAlbum(m_albums.path());
        QVERIFY(!m_albumFile.isEmpty());
    }
    void cleanup() { m_fixture.reset(); }

    void anOpenedAlbumShowsItsPageInAPageWindow()
    {
        auto* dialogs = dynamic_cast<DesignerAlbumDialogs*>(controller().parts().dialogs.get());
        QVERIFY(dialogs);
        QVERIFY(dialogs->openAlbum(m_albumFile));
        QUBDrawView* view = pageView();
        QVERIFY(view);
        QWidget* window = view->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), QString("Trip : %1 -- Photo Book").arg(controller().album()->getPageNameForDisplay(0)));
        // The window lies over the backdrop's area, below its menu bar.
        const QWidget* backdrop = controller().backdropWindow();
        QVERIFY(backdrop->frameGeometry().contains(window->geometry()));
        const auto* scroll = platform::ScrollView::enclosingScrollView(view);
        QVERIFY(scroll && scroll->rulersVisible());
        QVERIFY(scroll->horizontalRuler()->isVisible() && scroll->verticalRuler()->isVisible());

        // The page is drawn, fitted into the window: blue canvas around the red rectangle.
        const QImage shot = view->grab().toImage();
        const platform::Point middle = view->toWidget(albummaker::kShape.mid());
        const platform::Point canvas = view->toWidget({-250, -150});
        QCOMPARE(QColor(shot.pixel(int(middle.x), int(middle.y))), QColor(Qt::red));
        QCOMPARE(QColor(shot.pixel(int(canvas.x), int(canvas.y))), QColor(Qt::blue));
        // The controller reaches that view as the current one.
        QVERIFY(controller().currentView());
        QCOMPARE(controller().currentView()->viewObject(), view);
    }

    void theZoomItemsChangeTheViewsZoom()
    {
        QVERIFY(openAlbum());
        QUBDrawView* view = pageView();
        const float fitted = view->zoomScale();
        trigger("onZoomIn:");
        QCOMPARE(view->zoomScale(), fitted * 1.25f);
        trigger("onZoomOut:");
        trigger("onZoomOut:");
        QCOMPARE(view->zoomScale(), fitted * 1.25f / 1.25f / 1.25f);
        trigger("onZoomFitToScreen:");
        QCOMPARE(view->zoomScale(), fitted);
    }

    void undoFromTheEditMenuReachesThePagesUndoStack()
    {
        QVERIFY(openAlbum());
        QUBDrawView* view = pageView();
        QUBDocument* document = view->qubDocument();
        QCOMPARE(document->getObjects().size(), std::size_t(1));
        const PaintObjPtr shape = document->getObjects().front();
        view->select(shape, false);
        // An arrow key moves one screen pixel: one page unit at 100 %.
        view->doZoomActualSize();
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(shape->getPosition(), albummaker::kShape.offsetBy(1, 0));
        QVERIFY(trigger("undoClicked:"));
        QCOMPARE(shape->getPosition(), albummaker::kShape);
        QVERIFY(trigger("redoClicked:"));
        QCOMPARE(shape->getPosition(), albummaker::kShape.offsetBy(1, 0));
    }

    void theRulerItemHidesThePageWindowsRulers()
    {
        QVERIFY(openAlbum());
        const auto* scroll = platform::ScrollView::enclosingScrollView(pageView());
        trigger("onToggleRuler:");
        QVERIFY(!scroll->rulersVisible());
        trigger("onToggleRuler:");
        QVERIFY(scroll->rulersVisible());
    }

    void aFileThatIsNoAlbumKeepsTheDesignerAsItWas()
    {
        const QString bogus = m_albums.path() + "/Bogus.xlb";
        QFile file(bogus);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<Album><Nothing/>");
        file.close();
        platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
        auto* dialogs = dynamic_cast<DesignerAlbumDialogs*>(controller().parts().dialogs.get());
        QVERIFY(!dialogs->openAlbum(bogus));
        QCOMPARE(alerts.count(), 1);
        QVERIFY(!pageView());
    }

private:
    QUBController& controller() { return *m_fixture->controller; }

    bool openAlbum()
    {
        auto* dialogs = dynamic_cast<DesignerAlbumDialogs*>(controller().parts().dialogs.get());
        if (!dialogs || !dialogs->openAlbum(m_albumFile) || !pageView())
            return false;
        return QTest::qWaitForWindowExposed(pageView()->window());
    }

    QUBDrawView* pageView()
    {
        IDesignerView* view = controller().currentView();
        return view ? qobject_cast<QUBDrawView*>(view->viewObject()) : nullptr;
    }

    // Validates the menu item as opening its menu would and triggers it; false when disabled.
    bool trigger(const QString& selector)
    {
        auto* action = controller().getMainMenu()->findChild<QAction*>(selector);
        if (!action)
            return false;
        for (QAction* menu : controller().getMainMenu()->actions())
            if (menu->menu() && menu->menu()->actions().contains(action))
                emit menu->menu()->aboutToShow();
        if (!action->isEnabled())
            return false;
        action->trigger();
        return true;
    }

    std::unique_ptr<ControllerFixture> m_fixture;
    jorv::test::TempDir m_albums;
    QString m_albumFile;
};

JORV_QTEST_MAIN(PageWiringTest)
#include "PageWiringTest.moc"
