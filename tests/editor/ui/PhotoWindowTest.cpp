// The photo windows as the user works with them: each side's zoom from the View menu, the status
// bar, panning with the space bar, the recent menu's titles, and what closing windows leaves.
#include "AlertKeys.h"
#include "TestEnvironment.h"

#include "editor/QUBMac_Edtr_Controller.h"
#include "editor/QUBMac_Edtr_DrawWindowCtrller.h"
#include "editor/QUBMac_Edtr_ToolbarController.h"
#include "editor/document/QUBMac_Edtr_Document.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Alert.h"
#include "platform/Document.h"
#include "platform/Strings.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

QString photoAt(const QString& path, QSize size = QSize(64, 48))
{
    QDir().mkpath(QFileInfo(path).path());
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    picture.save(path);
    return path;
}

editor::QUBMac_Edtr_DrawWindowCtrller* windowOf(platform::Document* document)
{
    auto* photo = dynamic_cast<editor::QUBMac_Edtr_Document*>(document);
    return photo ? dynamic_cast<editor::QUBMac_Edtr_DrawWindowCtrller*>(photo->windowController())
                 : nullptr;
}

QAction* viewCommand(editor::QUBMac_Edtr_Controller& controller, const QString& name)
{
    for (QAction* menu : controller.menuBar()->actions()) {
        if (!menu->menu())
            continue;
        for (QAction* action : menu->menu()->actions()) {
            if (action->objectName() == name || action->text() == name)
                return action;
        }
    }
    return nullptr;
}

struct StartedEditor {
    jorv::test::TempDir runtime;
    std::unique_ptr<editor::QUBMac_Edtr_Controller> controller;

    StartedEditor()
    {
        controller = std::make_unique<editor::QUBMac_Edtr_Controller>(
            editor::QUBMac_Edtr_Controller::Options{runtime.path(),
                                                    runtime.filePath("EdtrTempfile"),
                                                    runtime.filePath("EditorfileList")});
        controller->awakeFromNib();
        controller->applicationWillFinishLaunching();
    }
    // Opens the photo as the desktop would (application:openFile:); its document.
    platform::Document* open(const QString& path)
    {
        if (!controller->applicationOpenFile(path))
            return nullptr;
        return platform::DocumentController::sharedDocumentController().currentDocument();
    }
    ~StartedEditor()
    {
        controller->onCloseAll();
        controller.reset();
        editor::QUBMac_Edtr_ToolbarController::releaseShared();
    }
};

} // namespace

class PhotoWindowTest : public QObject {
    Q_OBJECT

private slots:
    void eachSideZoomsOnItsOwnFromTheViewMenu()
    {
        StartedEditor editor;
        jorv::test::TempDir photos;
        platform::Document* document = editor.open(photoAt(photos.filePath("IMG_1.png")));
        QVERIFY(document);
        auto* window = windowOf(document);
        QVERIFY(window);
        QAction* actual = viewCommand(*editor.controller, "Actual Size Left Image");
        QAction* zoomIn = viewCommand(*editor.controller, "Zoom In Left Image");
        QVERIFY(actual && zoomIn);
        actual->trigger();
        const float right = window->zoomOf(editor::QUBMac_Edtr_DrawWindowCtrller::Right);
        QList<int> shown;
        for (int i = 0; i < 7; ++i) {
            zoomIn->trigger();
            shown << int(
                std::lround(window->zoomOf(editor::QUBMac_Edtr_DrawWindowCtrller::Left) * 1000));
        }
        // From 100 %: 125, 156.25, 195.3, 244.1, 305.2, then no more.
        QCOMPARE(shown, (QList<int>{1251, 1564, 1955, 2444, 3055, 3055, 3055}));
        QCOMPARE(window->zoomOf(editor::QUBMac_Edtr_DrawWindowCtrller::Right), right);
    }

    void bothSidesShowThePhotoTheRightWayUp()
    {
        StartedEditor editor;
        jorv::test::TempDir photos;
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 40; ++x)
                picture.setPixelColor(x, y, Qt::red);
        const QString path = photos.filePath("top-red.png");
        QVERIFY(picture.save(path));
        auto* window = windowOf(editor.open(path));
        QVERIFY(window);
        for (auto side : {editor::QUBMac_Edtr_DrawWindowCtrller::Left,
                          editor::QUBMac_Edtr_DrawWindowCtrller::Right}) {
            window->actualSize(side);
            auto* scroll = qobject_cast<QScrollArea*>(window->scrollArea(side));
            const QImage shown = scroll->widget()->grab().toImage();
            QVERIFY(!shown.isNull());
            QCOMPARE(shown.pixelColor(shown.width() / 2, 2), QColor(Qt::red));
            QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() - 3), QColor(Qt::blue));
        }
    }

    void theStatusBarTogglesAndPanningScrollsTheZoomedPicture()
    {
        StartedEditor editor;
        jorv::test::TempDir photos;
        platform::Document* document = editor.open(
            photoAt(photos.filePath("big.png"), QSize(400, 300)));
        auto* window = windowOf(document);
        QVERIFY(window);
        window->window()->resize(800, 500);
        QVERIFY(window->statusBarVisible());
        viewCommand(*editor.controller, "Status Bar")->trigger();
        QVERIFY(!window->statusBarVisible());
        viewCommand(*editor.controller, "Status Bar")->trigger();
        QVERIFY(window->statusBarVisible());

        for (int i = 0; i < 5; ++i)
            window->zoomIn(editor::QUBMac_Edtr_DrawWindowCtrller::Right);
        auto* scroll = qobject_cast<QScrollArea*>(
            window->scrollArea(editor::QUBMac_Edtr_DrawWindowCtrller::Right));
        QVERIFY(scroll);
        QTRY_VERIFY(scroll->horizontalScrollBar()->maximum() > 100);
        scroll->horizontalScrollBar()->setValue(100);
        scroll->verticalScrollBar()->setValue(100);
        QTest::keyPress(window->window(), Qt::Key_Space);
        QVERIFY(window->isPanning());
        QWidget* viewport = scroll->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(50, 50));
        QMouseEvent drag(QEvent::MouseMove, QPointF(80, 70), viewport->mapToGlobal(QPointF(80, 70)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drag);
        // The picture follows the pointer: 30 right and 20 down shows what lay left and above.
        QCOMPARE(scroll->horizontalScrollBar()->value(), 70);
        QCOMPARE(scroll->verticalScrollBar()->value(), 80);
        QTest::keyRelease(window->window(), Qt::Key_Space);
        QVERIFY(!window->isPanning());
    }

    void recentTitlesTellPhotosOfOneNameApart()
    {
        StartedEditor editor;
        jorv::test::TempDir photos;
        editor.open(photoAt(photos.filePath("a/x/p.png")));
        editor.open(photoAt(photos.filePath("b/x/p.png")));
        editor.controller->updateOpenRecentMenu();
        QStringList titles;
        for (QAction* action : editor.controller->openRecentMenu()->actions())
            titles << action->text();
        QCOMPARE(titles.size(), 4);
        QVERIFY(titles[0].endsWith("p.png - ... /b/x"));
        QVERIFY(titles[1].endsWith("p.png - ... /a/x"));
        QVERIFY(titles[2].isEmpty());
        QCOMPARE(titles[3], platform::Strings::localized("Clear Menu"));
    }

    void closingTheThirdShowsTheSecondAndTheLastRestoresThePrimaryMenu()
    {
        StartedEditor editor;
        jorv::test::TempDir photos;
        const QString a = photoAt(photos.filePath("a.png"));
        const QString b = photoAt(photos.filePath("b.png"));
        const QString c = photoAt(photos.filePath("c.png"));
        platform::AlertTestHook alerts;
        editor.controller->openLastFileInArray({a, b, c}, false);
        QCOMPARE(jorv::test::alertKeys(alerts), QStringList({"ViewFiles1"}));
        editor.controller->openPhotoFile(b);
        platform::Document* third = editor.controller->openPhotoFile(c);
        QCOMPARE(editor.controller->mainMenu(), 1);
        auto& documents = platform::DocumentController::sharedDocumentController();
        QCOMPARE(documents.documents().size(), std::size_t(3));

        windowOf(third)->window()->close();
        QTRY_COMPARE(documents.documents().size(), std::size_t(2));
        QCOMPARE(documents.currentDocument()->fileName(), b);
        QCOMPARE(editor.controller->fileList().paths(), QStringList({a, b}));
        QCOMPARE(editor.controller->mainMenu(), 1);

        while (!documents.documents().empty()) {
            const std::size_t before = documents.documents().size();
            windowOf(documents.documents().back())->window()->close();
            QTRY_COMPARE(documents.documents().size(), before - 1);
        }
        QCOMPARE(editor.controller->mainMenu(), 0);
        using B = editor::QUBMac_Edtr_ToolbarController;
        QVERIFY(!editor.controller->toolbar()->button(B::Save)->isEnabled());
        QVERIFY(!editor.controller->toolbar()->button(B::ZoomIn)->isEnabled());
        QVERIFY(!editor.controller->toolbar()->button(B::Next)->isEnabled());
    }
};

JORV_QTEST_MAIN(PhotoWindowTest)
#include "PhotoWindowTest.moc"
