// The designer's window and main menu on the offscreen screen: the backdrop with its menu bar,
// states from the validation when a menu opens, and shortcuts that respect them.
#include "AppPartFakes.h"
#include "HeadlessController.h"
#include "MisreadTexts.h"
#include "fakes/AppFakes.h"
#include "fakes/PageviewFakes.h"

#include "app/controller/DesignerMenuTable.h"
#include "app/windows/CDesignerMenu.h"
#include "app/windows/QUBDummyWindowController.h"
#include "pageview/PageViewServices.h"
#include "platform/Alert.h"
#include "platform/Places.h"
#include "platform/Strings.h"
#include "platform/WindowFrame.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSet>
#include <QtTest>

class DesignerMenuTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_fixture = std::make_unique<jorv::test::ControllerFixture>();
        m_fixture->withWindows = true;
        QUBController::Options options;
        options.listen = false;
        QVERIFY(m_fixture->start(options));
        QUBController& controller = *m_fixture->controller;
        auto windows = std::make_unique<jorv::test::FakePageWindows>();
        m_pages = windows.get();
        controller.parts().pageWindows = std::move(windows);
        auto savePanel = std::make_shared<jorv::test::FakeAlbumSavePanel>();
        m_savePanel = savePanel.get();
        controller.informationParts().savePanel = savePanel;
        controller.applicationWillFinishLaunching();
        controller.applicationDidFinishLaunching();
    }
    void cleanup() { m_fixture.reset(); }

    // The menu bar lies along the backdrop's top in a panel of its own (in front of the other
    // programs' windows while the designer is active, as a backdrop never is).
    void theMenuPanelAlongTheBackdropShowsTheMenuBar()
    {
        QMainWindow* window = backdrop();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QWidget* panel = mainMenu()->window();
        QVERIFY(panel != window && panel->isVisible());
        QCOMPARE(platform::WindowFrame::level(panel), platform::WindowFrame::kFloatingLevel);
        QCOMPARE(panel->geometry().topLeft(), window->geometry().topLeft());
        QCOMPARE(panel->width(), window->width());
        QStringList titles;
        for (QAction* menu : mainMenu()->actions())
            titles << menu->text();
        QCOMPARE(
            titles,
            QStringList({"File", "Edit", "View", "Object", "Page", "Gallery", "Tools", "Help"}));
    }

    void everyCommandOfTheTableHasAStateRuleAndAnAction()
    {
        QSet<QString> selectors;
        for (const app::MenuCommand& command : QUBController::menuTable()) {
            const QString selector = QString::fromLatin1(command.item.selector);
            QVERIFY2(!selector.isEmpty(), "a row without an action name");
            QVERIFY2(!selectors.contains(selector), qPrintable(selector));
            selectors.insert(selector);
            QVERIFY2(bool(command.state), qPrintable(selector));
            QVERIFY2(bool(command.action), qPrintable(selector));
            QVERIFY2(!command.item.menu || command.item.title, qPrintable(selector));
        }
    }

    void theMenuBarShowsTheTableInOrder()
    {
        QStringList expected;
        for (const app::MenuCommand& command : QUBController::menuTable()) {
            if (!command.item.menu)
                continue;
            expected
                << QStringList{platform::Strings::localized(QString::fromUtf8(command.item.menu)),
                               platform::Strings::localized(QString::fromUtf8(command.item.title)),
                               QString::fromLatin1(command.item.selector),
                               QKeySequence(QString::fromLatin1(command.item.shortcut)).toString(),
                               command.item.checkable ? "checkable" : "plain"}
                       .join('|');
        }
        QStringList shown;
        for (QAction* entry : mainMenu()->actions()) {
            for (QAction* item : entry->menu()->actions()) {
                shown << QStringList{entry->text(), item->text(), item->objectName(),
                                     item->shortcut().toString(),
                                     item->isCheckable() ? "checkable" : "plain"}
                             .join('|');
            }
        }
        QVERIFY(!expected.isEmpty());
        QCOMPARE(shown, expected);
    }

    void openingAMenuTakesTheValidatedStates()
    {
        QMenu* view = menu("View");
        QVERIFY(view);
        QAction* millimetres = action("onScaleRulerInMM:");
        millimetres->setChecked(false);
        emit view->aboutToShow();
        QVERIFY(millimetres->isChecked());
        QVERIFY(millimetres->isEnabled());

        m_pages->addDocument()->editMode = 1;
        emit view->aboutToShow();
        QVERIFY(!millimetres->isEnabled());
        QVERIFY(action("onZoomIn:")->isEnabled());
    }

    void shortcutsFollowTheStateOfTheMoment()
    {
        // The designer active: the keys go to its menu's panel (the backdrop takes no keyboard).
        QWidget* window = mainMenu()->window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto album = std::make_unique<CAlbumManager>();
        album->setProjPath(platform::Places::path(platform::Place::NewAlbums));
        album->setProjName("Untitled");
        jorv::test::FakeDocument* page = m_pages->addDocument();
        album->addActiveDoc(page, 0);
        m_fixture->controller->setAlbumData(std::move(album));
        // Export is offered once the export subsystem is there.
        PageViewServices::installDialogs(std::make_shared<jorv::test::FakePageDialogs>());
        const auto withdraw = qScopeGuard([] { PageViewServices::installDialogs(nullptr); });
        QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(m_savePanel->runs(), 1);
        // In crop mode the export item is off, and its shortcut with it.
        page->editMode = 1;
        QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(m_savePanel->runs(), 1);
    }

    // Every menu item and every text of the designer's windows reads as written, the titles with
    // characters beyond ASCII included ("New Album…").
    void theTextsReadAsWritten()
    {
        QVERIFY(menu("File"));
        QVERIFY(menu("File")->actions().size() > 0);
        QCOMPARE(menu("File")->actions().front()->text(), QString("New Album…"));
        QCOMPARE(jorv::test::misreadTexts(), QStringList());
    }

    void quitWithACleanAlbumAndNoKeepsTheWindow()
    {
        QMainWindow* window = backdrop();
        auto album = std::make_unique<CAlbumManager>();
        album->setProjPath(m_saved.path());
        album->setProjName("Trip");
        album->addActiveDoc(m_pages->addDocument(), 0);
        m_fixture->controller->setAlbumData(std::move(album));
        platform::AlertTestHook alerts(platform::Alert::AlternateReturn);
        action("onQuitQUB:")->trigger();
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.records()[0].request.textKey, QString("IDS_PROMPTMSG"));
        QVERIFY(window->isVisible());
        QVERIFY(!m_fixture->controller->isTerminating());
    }

private:
    QMainWindow* backdrop() const
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == "QUBDummyWindow")
                return qobject_cast<QMainWindow*>(widget);
        }
        return nullptr;
    }
    QMenuBar* mainMenu() const { return m_fixture->controller->getMainMenu(); }
    QMenu* menu(const QString& title) const
    {
        for (QAction* entry : mainMenu()->actions()) {
            if (entry->text() == title)
                return entry->menu();
        }
        return nullptr;
    }
    QAction* action(const QString& selector) const
    {
        return mainMenu()->findChild<QAction*>(selector);
    }

    std::unique_ptr<jorv::test::ControllerFixture> m_fixture;
    jorv::test::FakePageWindows* m_pages = nullptr;
    jorv::test::FakeAlbumSavePanel* m_savePanel = nullptr;
    jorv::test::TempDir m_saved;
};

JORV_QTEST_MAIN(DesignerMenuTest)
#include "DesignerMenuTest.moc"
