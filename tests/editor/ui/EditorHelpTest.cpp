// The editor's Help menu as a user meets it: the user guide handed to the desktop's opener from
// the tool window and the menu, and the About window with the editor's picture and version, in
// front of the tool window, holding back the commands that leave the editor while it is key.
#include "DesktopOpener.h"
#include "ShippedAboutPicture.h"
#include "StartedEditor.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "panels/widgets/AboutWindow.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Places.h"
#include "platform/SingleInstanceLock.h"
#include "platform/Strings.h"
#include "platform/WindowFrame.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QtTest>

using editor::QUBMac_Edtr_ToolbarController;
using editortest::StartedEditor;

namespace {

// The Help menu's item of the action name, validated as opening the menu does.
QAction* helpItem(StartedEditor& e, const char* name)
{
    for (QAction* entry : e.controller->menuBar()->actions()) {
        QMenu* menu = entry->menu();
        if (!menu || menu->title() != platform::Strings::localized("Help"))
            continue;
        emit menu->aboutToShow();
        return menu->findChild<QAction*>(QString::fromLatin1(name));
    }
    return nullptr;
}

} // namespace

class EditorHelpTest : public QObject {
    Q_OBJECT
private slots:
    void helpIsOfferedOnlyWithItsGuideAndHandsItToTheOpener()
    {
        const QString guide = platform::Places::path(platform::Place::EditorHelp);
        jorv::test::FakeDesktopOpener opener;
        {
            StartedEditor e;
            QVERIFY(
                !e.controller->toolbar()->button(QUBMac_Edtr_ToolbarController::Help)->isEnabled());
            QAction* item = helpItem(e, "onShowHelp:");
            QVERIFY(item && !item->isEnabled());
        }
        jorv::test::touch(guide, "%PDF-1.4\n");
        const auto removeGuide = qScopeGuard([&guide] { QFile::remove(guide); });
        StartedEditor e;
        QUBuBitmapButton* help = e.controller->toolbar()->button(
            QUBMac_Edtr_ToolbarController::Help);
        QVERIFY(help->isEnabled());
        QTest::mouseClick(help, Qt::LeftButton);
        QTRY_COMPARE(opener.opened(), guide.toUtf8() + '\n');
        QAction* item = helpItem(e, "onShowHelp:");
        QVERIFY(item && item->isEnabled());
        item->trigger();
        QTRY_COMPARE(opener.opened(), guide.toUtf8() + '\n' + guide.toUtf8() + '\n');
    }

    void aboutShowsTheEditorsPictureAndVersionAndHoldsTheWayOut()
    {
        // The picture the editor's own string table names, where a build puts it.
        const QString picture = jorv::test::shipAboutPicture("JorvEditor", "AboutEditor.png");
        QVERIFY(!picture.isEmpty());
        QCOMPARE(AboutWindow::picturePath(), picture);

        StartedEditor e;
        QVERIFY(!e.controller->getAboutDialog());
        helpItem(e, "onAbout:")->trigger();
        AboutWindow* about = e.controller->getAboutDialog();
        QVERIFY(about && QTest::qWaitForWindowActive(about));
        QCOMPARE(about->windowTitle(), QString("About Jorv Editor"));
        QCOMPARE(about->otlAboutImage->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 QImage(picture).convertToFormat(QImage::Format_RGB32));
        QCOMPARE(about->otlVersion->text(), QString("Ver 1.0"));
        QVERIFY(about->otlVersion->isVisible());
        QVERIFY(platform::WindowFrame::level(about)
                > platform::WindowFrame::level(e.controller->toolbar()));

        // While it is the key window, Back to Designer does nothing; once it is closed it works.
        const QString list = e.runtime.filePath("EditorfileList");
        e.controller->onQUB();
        QVERIFY(!QFile::exists(list));
        about->close();
        e.controller->onQUB();
        QCOMPARE(jorv::test::readAll(list), QByteArray("EOF\n"));

        // A second About brings the same window back; quitting hands back all the same.
        QFile::remove(list);
        helpItem(e, "onAbout:")->trigger();
        QCOMPARE(e.controller->getAboutDialog(), about);
        QVERIFY(QTest::qWaitForWindowActive(about));
        platform::SingleInstanceLock designer("com.Jorv.Qubalo", e.runtime.path());
        QVERIFY(designer.isOwner());
        e.controller->applicationWillTerminate();
        QCOMPARE(jorv::test::readAll(list), QByteArray("EOF\n"));
        QVERIFY(!about->isVisible());
    }
};

JORV_QTEST_MAIN(EditorHelpTest)
#include "EditorHelpTest.moc"
