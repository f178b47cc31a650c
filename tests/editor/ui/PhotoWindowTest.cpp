// The photo windows as the user works with them: each side's zoom from the View menu, the status
// bar, panning with the space bar, the recent menu's titles, and what closing windows leaves.
#include "AlertKeys.h"
#include "DamagedJpeg.h"
#include "StartedEditor.h"
#include "TestEnvironment.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "editor/PhotoDecode.h"
#include "editor/QUBMac_Edtr_Controller.h"
#include "editor/QUBMac_Edtr_DrawWindowCtrller.h"
#include "editor/QUBMac_Edtr_ImageView.h"
#include "editor/QUBMac_Edtr_ToolbarController.h"
#include "editor/document/QUBMac_Edtr_Document.h"
#include "editor/pictures/PictureOperations.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Alert.h"
#include "platform/Document.h"
#include "platform/Strings.h"
#include "platform/WindowFrame.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <memory>
#include <utility>

namespace {

// Searches the actions directly in each top-level menu, not only those of the View menu, and
// returns the first one whose object name or shown text equals the name. Submenus are not entered:
// an action that carries one is compared by its own name alone. When nothing matches, the result
// is null.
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

using editortest::photoAt;
using editortest::StartedEditor;
using editortest::windowOf;

} // namespace

// Qt Test runs these slots in the order they are declared, so a new test belongs before the last
// one, which leaves the process unable to run event loops. Apart from the save panel test, each
// slot starts an editor of its own and works on photos written to a temporary folder. The slots
// drive the editor through menus, buttons, keys and mouse events, then read back zooms, grabbed
// pixels, titles or the shared document controller. QTRY macros stand where the result arrives
// only after events have been handled.
class PhotoWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Zooms the left side in from its actual size and compares the steps with a fixed list, then
    // checks that the right side did not move.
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
        // Read after the left side went to its actual size, so the last comparison covers the zoom
        // steps alone. It may compare floats exactly, since the value has to be untouched rather
        // than computed again.
        const float right = window->zoomOf(editor::QUBMac_Edtr_DrawWindowCtrller::Right);
        QList<int> shown;
        // Five steps enlarge the picture and two more show that the zoom stays at its limit.
        for (int i = 0; i < 7; ++i) {
            zoomIn->trigger();
            // Thousandths turn the ratio into a whole number that can be compared exactly, and
            // they show that the actual size is 1.001 rather than 1: 1.001 x 1.25 = 1.25125 gives
            // 1251, and the next step, 1.5640625, gives 1564.
            shown << int(
                std::lround(window->zoomOf(editor::QUBMac_Edtr_DrawWindowCtrller::Left) * 1000));
        }
        // From 100 %: 125, 156.25, 195.3, 244.1, 305.2, then no more.
        QCOMPARE(shown, (QList<int>{1251, 1564, 1955, 2444, 3055, 3055, 3055}));
        QCOMPARE(window->zoomOf(editor::QUBMac_Edtr_DrawWindowCtrller::Right), right);
    }

    // The photo has a red top third over blue, so a side that draws it upside down shows the two
    // colours swapped.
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
            // At the actual size a row of the photo covers about one row of the view. The samples
            // at row 2 and at the third row from the bottom then lie well inside the red rows 0 to
            // 9 and the blue rows 10 to 29, away from the edge where they meet.
            window->actualSize(side);
            auto* scroll = qobject_cast<QScrollArea*>(window->scrollArea(side));
            const QImage shown = scroll->widget()->grab().toImage();
            QVERIFY(!shown.isNull());
            QCOMPARE(shown.pixelColor(shown.width() / 2, 2), QColor(Qt::red));
            QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() - 3), QColor(Qt::blue));
        }
    }

    // Paints the document's picture green in place and checks that the right side follows while
    // the left still shows the red and blue of the file. That holds only if the left side draws
    // from pixels of its own, including the reduced copy used at a fitted zoom.
    void theLeftSideKeepsThePhotoAsLoadedAtItsFittedZoom()
    {
        StartedEditor editor;
        jorv::test::TempDir photos;
        // Large enough that the fitted sides draw reduced copies of it.
        QImage picture(1600, 1200, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 1600; ++x)
                picture.setPixelColor(x, y, Qt::red);
        const QString path = photos.filePath("top-red-large.png");
        QVERIFY(picture.save(path));
        auto* document = dynamic_cast<editor::QUBMac_Edtr_Document*>(editor.open(path));
        QVERIFY(document);
        auto* window = windowOf(document);
        QVERIFY(window);
        // A correction changes the picture in place and shows it.
        QUBMacCMBitmap* active = document->activeImage();
        QVERIFY(active);
        // Rows are reached through bytesPerRow and pixels through samplesPerPixel, because a row
        // may be padded and a pixel may have more than three samples. A further sample is left as
        // it is. The values 0, 255, 0 are green whether the samples run from red to blue or from
        // blue to red.
        for (long y = 0; y < active->pixelsHigh(); ++y) {
            std::uint8_t* row = active->bitmapData() + y * active->bytesPerRow();
            for (long x = 0; x < active->pixelsWide(); ++x) {
                std::uint8_t* pixel = row + x * active->samplesPerPixel();
                pixel[0] = 0;
                pixel[1] = 255;
                pixel[2] = 0;
            }
        }
        // The document gets back the very bitmap it already holds, so setActiveImage has to cope
        // with its own picture as the argument.
        document->setActiveImage(*active);
        for (auto side : {editor::QUBMac_Edtr_DrawWindowCtrller::Left,
                          editor::QUBMac_Edtr_DrawWindowCtrller::Right}) {
            window->fitToScreen(side);
            // Guards the premise of the test: a side shown at half size or more would say little
            // about the reduced copies.
            QVERIFY(window->zoomOf(side) < 0.5f);
            auto* scroll = qobject_cast<QScrollArea*>(window->scrollArea(side));
            const QImage shown = scroll->widget()->grab().toImage();
            QVERIFY(!shown.isNull());
            // An eighth of the height is row 150 of the photo, inside the red rows 0 to 399, and
            // seven eighths is row 1050, inside the blue ones. Being fractions of the view, the
            // sample points hold at whatever zoom the fit chose.
            const QColor top = shown.pixelColor(shown.width() / 2, shown.height() / 8);
            const QColor bottom = shown.pixelColor(shown.width() / 2, shown.height() * 7 / 8);
            if (side == editor::QUBMac_Edtr_DrawWindowCtrller::Left) {
                QCOMPARE(top, QColor(Qt::red));
                QCOMPARE(bottom, QColor(Qt::blue));
            } else {
                QCOMPARE(top, QColor(Qt::green));
                QCOMPARE(bottom, QColor(Qt::green));
            }
        }
    }

    // Toggles the status bar off and on through its menu command, then drags the enlarged right
    // side with the space bar held down.
    void theStatusBarTogglesAndPanningScrollsTheZoomedPicture()
    {
        StartedEditor editor;
        jorv::test::TempDir photos;
        platform::Document* document = editor.open(
            photoAt(photos.filePath("big.png"), QSize(400, 300)));
        auto* window = windowOf(document);
        QVERIFY(window);
        // A fixed window size keeps the side smaller than the photo once it is enlarged, so that
        // there is something to scroll.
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
        // A scroll bar cuts a value down to its maximum, so setting 100 works only once the range
        // has grown past it. Starting at 100 leaves room for the drag to move the picture right
        // and down, which lowers both values.
        QTRY_VERIFY(scroll->horizontalScrollBar()->maximum() > 100);
        scroll->horizontalScrollBar()->setValue(100);
        scroll->verticalScrollBar()->setValue(100);
        // A press without a release, because panning lasts as long as the key is held. The key
        // goes to the window while the drag goes to the viewport of the side.
        QTest::keyPress(window->window(), Qt::Key_Space);
        QVERIFY(window->isPanning());
        QWidget* viewport = scroll->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(50, 50));
        // The move is built by hand to state its buttons as a real drag does: none changed by this
        // event, the left one held down. The pointer goes from (50, 50) to (80, 70).
        QMouseEvent drag(QEvent::MouseMove, QPointF(80, 70), viewport->mapToGlobal(QPointF(80, 70)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drag);
        // The picture follows the pointer: 30 right and 20 down shows what lay left and above.
        QCOMPARE(scroll->horizontalScrollBar()->value(), 70);
        QCOMPARE(scroll->verticalScrollBar()->value(), 80);
        // The mouse button is still down at this point, so letting go of the key is enough to end
        // the panning.
        QTest::keyRelease(window->window(), Qt::Key_Space);
        QVERIFY(!window->isPanning());
    }

    // The status bar describes a JPEG as its file stores it: three samples of 8 bits, and its
    // resolution in dots per inch also when the file keeps it in dots per centimetre (118 per
    // centimetre is 300 per inch); a PNG by the document's own facts.
    void theStatusBarGivesTheFilesOwnDepthAndResolution()
    {
        StartedEditor editor;
        jorv::test::TempDir photos;
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // The JPEG is written to memory first, so that its header can be changed before the file
        // exists.
        QBuffer jpeg;
        jpeg.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&jpeg, "JPEG"));
        QByteArray bytes = jpeg.data();
        // The JFIF header: units 2 (per centimetre), 118 by 118.
        const qsizetype jfif = bytes.indexOf(QByteArray("JFIF\0", 5));
        // The search gives -1 when there is no such header, and a JPEG has its own markers before
        // it, so a real match lies above 0.
        QVERIFY(jfif > 0);
        // From the start of the identifier, five bytes of name and two of version come before the
        // units byte at 7. The two densities follow at 8 and 10, two bytes each with the high byte
        // first, hence 0 and then 118. In inches that is 118 x 2.54 = 299.72, shown as 300.
        bytes[jfif + 7] = 2;
        for (const qsizetype at : {jfif + 8, jfif + 10}) {
            bytes[at] = 0;
            bytes[at + 1] = char(118);
        }
        const QString path = photos.filePath("cm.jpg");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        // Builds the words as the status bar writes them. The spaces after the number belong to
        // the match: without them, a search for 72 would also accept 720.
        const auto fact = [](const char* key, int value) {
            return platform::Strings::localized(QString::fromLatin1(key)) + ": "
                + QString::number(value) + "    ";
        };
        auto* window = windowOf(editor.open(path));
        QVERIFY(window);
        QVERIFY2(window->statusText().contains(fact("Bpp", 24)), qPrintable(window->statusText()));
        QVERIFY2(window->statusText().contains(fact("Dpi", 300)), qPrintable(window->statusText()));
        // A PNG keeps the document's resolution (72 dots per inch written here).
        picture.setDotsPerMeterX(2835);
        picture.setDotsPerMeterY(2835);
        const QString png = photos.filePath("inch.png");
        QVERIFY(picture.save(png));
        window = windowOf(editor.open(png));
        QVERIFY2(window->statusText().contains(fact("Dpi", 72)), qPrintable(window->statusText()));
    }

    // Both photos are named p.png and both lie in a folder named x, so the titles have to reach
    // one folder further up, to a and b, before they differ.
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
        // Two photos with the one opened last on top, an entry without text, and the command that
        // clears the menu.
        QCOMPARE(titles.size(), 4);
        QVERIFY(titles[0].endsWith("p.png - ... /b/x"));
        QVERIFY(titles[1].endsWith("p.png - ... /a/x"));
        QVERIFY(titles[2].isEmpty());
        QCOMPARE(titles[3], platform::Strings::localized("Clear Menu"));
    }

    // Opens three photos, closes the newest and then the others, and follows the current document,
    // the file list, the main menu and the toolbar on the way.
    void closingTheThirdShowsTheSecondAndTheLastRestoresThePrimaryMenu()
    {
        StartedEditor editor;
        jorv::test::TempDir photos;
        const QString a = photoAt(photos.filePath("a.png"));
        const QString b = photoAt(photos.filePath("b.png"));
        const QString c = photoAt(photos.filePath("c.png"));
        platform::AlertTestHook alerts;
        // Handing over the list opens its first photo alone and raises one message. The two calls
        // that follow open b and c, which makes three documents.
        editor.controller->openLastFileInArray({a, b, c}, false);
        QCOMPARE(jorv::test::alertKeys(alerts), QStringList({"ViewFiles1"}));
        editor.controller->openPhotoFile(b);
        platform::Document* third = editor.controller->openPhotoFile(c);
        QCOMPARE(editor.controller->mainMenu(), 1);
        auto& documents = platform::DocumentController::sharedDocumentController();
        QCOMPARE(documents.documents().size(), std::size_t(3));

        windowOf(third)->window()->close();
        // The document leaves the controller once the close has been handled, so the count is
        // waited for. After that b is current, the file list has lost c as well, and the main menu
        // stays at 1 because photos are still open.
        QTRY_COMPARE(documents.documents().size(), std::size_t(2));
        QCOMPARE(documents.currentDocument()->fileName(), b);
        QCOMPARE(editor.controller->fileList().paths(), QStringList({a, b}));
        QCOMPARE(editor.controller->mainMenu(), 1);

        while (!documents.documents().empty()) {
            // The count is taken before the close, and the loop waits for it to drop by one.
            // Without that wait, the next round could find the same document at the back again.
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

    // The toolbar's zoom buttons change the picture view and its percent field, while the Left and
    // Right sides keep the zooms read here before the first click.
    void theDocumentsZoomCommandsActOnThePictureView()
    {
        StartedEditor editor;
        jorv::test::TempDir photos;
        auto* document = dynamic_cast<editor::QUBMac_Edtr_Document*>(
            editor.open(photoAt(photos.filePath("IMG_1.png"), QSize(200, 100))));
        QVERIFY(document);
        auto* window = windowOf(document);
        editor::QUBMac_Edtr_ImageView* view = window->graphicView();
        QVERIFY(view);
        const float left = window->zoomOf(editor::QUBMac_Edtr_DrawWindowCtrller::Left);
        const float right = window->zoomOf(editor::QUBMac_Edtr_DrawWindowCtrller::Right);
        using B = editor::QUBMac_Edtr_ToolbarController;
        QUBuBitmapButton* actual = editor.controller->toolbar()->button(B::ActualSize);
        QUBuBitmapButton* zoomIn = editor.controller->toolbar()->button(B::ZoomIn);
        QUBuBitmapButton* zoomOut = editor.controller->toolbar()->button(B::ZoomOut);
        QVERIFY(actual->isEnabled() && zoomIn->isEnabled());
        actual->click();
        // The ratio is a little above 1, and the view's size drops the fraction: 200 x 1.001 =
        // 200.2 gives 200. After one step, 200 x 1.25125 = 250.25 gives 250 and 100 x 1.25125 =
        // 125.125 gives 125.
        QCOMPARE(view->getZoomRatio(), 1.001f);
        QCOMPARE(view->size(), QSize(200, 100));
        QCOMPARE(window->zoomFieldPercent(), 100);
        zoomIn->click();
        QCOMPARE(view->size(), QSize(250, 125));
        QCOMPARE(window->zoomFieldPercent(), 125);
        // Up to 1600 % and one step past it, no further; the field never shows more.
        for (int i = 0; i < 20; ++i)
            zoomIn->click();
        // Twelve steps from 1.001 reach about 1457 %, still below the limit, so a thirteenth is
        // taken and ends near 1821 %, under the bound of 2000 %. The remaining clicks change
        // nothing, and the field is held at 1600.
        QVERIFY(view->getZoomRatio() * 100 >= 1600.0f);
        QVERIFY(view->getZoomRatio() * 100 < 1600.0f * 1.25f);
        QCOMPARE(window->zoomFieldPercent(), 1600);
        for (int i = 0; i < 30; ++i)
            zoomOut->click();
        // The ratio may end below 10 %, but the field does not go lower than 10.
        QVERIFY(view->getZoomRatio() * 100 <= 10.0f);
        QCOMPARE(window->zoomFieldPercent(), 10);
        // Both sides kept their own zoom.
        QCOMPARE(window->zoomOf(editor::QUBMac_Edtr_DrawWindowCtrller::Left), left);
        QCOMPARE(window->zoomOf(editor::QUBMac_Edtr_DrawWindowCtrller::Right), right);

        // Fit: the whole picture in the scroll view, less 10 points on the side that shrinks.
        editor.controller->toolbar()->button(B::Fit2Screen)->click();
        QScrollArea* scroll = view->scrollView();
        QVERIFY(scroll);
        const QSize content = scroll->viewport()->size();
        QVERIFY(view->width() <= content.width() && view->height() <= content.height());
        // One side close to the visible area is enough, because the photo's proportions decide the
        // other. The 11 is the margin of 10 plus one for rounding to whole points.
        QVERIFY(view->width() >= content.width() - 11 || view->height() >= content.height() - 11);
        // Centred where it is smaller than the visible area.
        QCOMPARE(view->x(), std::max(0, (content.width() - view->width()) / 2));
        QCOMPARE(view->y(), std::max(0, (content.height() - view->height()) / 2));
    }

    // Walks through three listed photos with the arrow keys and checks that the preset popup shows
    // the preset of the photo in front. The keys go to the window of the document that is current
    // at that moment, since each step changes it.
    void thePresetPopupFollowsThePhotoAndTheKeysNavigate()
    {
        StartedEditor editor;
        jorv::test::TempDir photos;
        const QString a = photoAt(photos.filePath("a.png"));
        const QString b = photoAt(photos.filePath("b.png"));
        const QString c = photoAt(photos.filePath("c.png"));
        QComboBox* popup = editor.controller->configSelection();
        QVERIFY(popup);
        // The popup sits on the main panel, a panel window of its own left of the photo windows
        // (in front of the background, which stays behind every window).
        QWidget* panel = editor.controller->mainPanel();
        QVERIFY(panel->isAncestorOf(popup));
        QVERIFY(panel->isWindow() && panel->isVisible());
        QCOMPARE(platform::WindowFrame::level(panel), platform::WindowFrame::kFloatingLevel);
        QCOMPARE(platform::WindowFrame::level(editor.controller->backgroundWindow()),
                 platform::WindowFrame::kBackdropLevel);
        QVERIFY(!popup->isEnabled());
        // The two items added here make index 2 a valid choice, which the preset stored on the
        // first photo needs.
        popup->addItem("second");
        popup->addItem("third");
        platform::AlertTestHook alerts;
        editor.controller->openLastFileInArray({a, b, c}, false);
        QVERIFY(popup->isEnabled());
        auto& documents = platform::DocumentController::sharedDocumentController();
        auto* first = dynamic_cast<editor::QUBMac_Edtr_Document*>(documents.currentDocument());
        QCOMPARE(first->fileName(), a);
        // The preset is stored on the document, not chosen in the popup. The popup has to show 0
        // for b and return to 2 when a comes back.
        first->setconfig(2);
        // Right: the next listed photo opens, its popup item 0.
        QTest::keyClick(windowOf(first)->window(), Qt::Key_Right);
        QCOMPARE(documents.currentDocument()->fileName(), b);
        QCOMPARE(popup->currentIndex(), 0);
        // Left on the picture view goes back; the photo's preset comes back with it.
        editor::QUBMac_Edtr_ImageView* view = windowOf(documents.currentDocument())->graphicView();
        // This key goes to the picture view instead of the window, so navigation must also work
        // while the view receives the keys.
        QTest::keyClick(view, Qt::Key_Left);
        QCOMPARE(documents.currentDocument()->fileName(), a);
        QCOMPARE(popup->currentIndex(), 2);
        // Ctrl + Right: the last listed photo; Left from the first wraps to the last.
        QTest::keyClick(windowOf(first)->window(), Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(documents.currentDocument()->fileName(), c);
        // Right from the last photo wraps to the first, the counterpart of the Left that follows.
        QTest::keyClick(windowOf(documents.currentDocument())->window(), Qt::Key_Right);
        QCOMPARE(documents.currentDocument()->fileName(), a);
        QTest::keyClick(windowOf(documents.currentDocument())->window(), Qt::Key_Left);
        QCOMPARE(documents.currentDocument()->fileName(), c);
        // The five moves came back to a and c, yet there are three documents: a listed photo that
        // is already open is shown again rather than opened twice.
        QCOMPARE(documents.documents().size(), std::size_t(3));
    }

    // setUpSavePanel is called without a running editor, so it depends on the panel and the path
    // it is given.
    void theSavePanelOpensBesideThePhoto()
    {
        jorv::test::TempDir photos;
        const QString folder = QFileInfo(photoAt(photos.filePath("x/IMG_1.png"))).absolutePath();
        QFileDialog panel;
        // With Qt's own dialog the settings can be read back without the platform's panel being
        // involved.
        panel.setOption(QFileDialog::DontUseNativeDialog);
        // The panel starts in another folder, so the photo's folder can only come from the set-up.
        panel.setDirectory(QCoreApplication::applicationDirPath());
        editor::DocumentHost::setUpSavePanel(panel, folder + "/IMG_1.png");
        QCOMPARE(panel.directory().absolutePath(), folder);
        QCOMPARE(panel.defaultSuffix(), QString("jrv"));
        QCOMPARE(panel.acceptMode(), QFileDialog::AcceptSave);
    }

    // Picks entries of the format popup and checks both the list of types the controller keeps and
    // the files the panel's filter lets through.
    void theOpenPanelCarriesTheFormatAccessory()
    {
        StartedEditor editor;
        jorv::test::TempDir photos;
        photoAt(photos.filePath("a.jpg"));
        photoAt(photos.filePath("b.JPG"));
        photoAt(photos.filePath("c.png"));
        // A folder whose name looks like a photo's. It has to stay visible under the JPEG and JRV
        // entries too, or the user could not walk into it.
        QDir().mkpath(photos.filePath("folder.png"));
        QFileDialog panel;
        panel.setOption(QFileDialog::DontUseNativeDialog);
        panel.setDirectory(photos.path());
        QComboBox* format = editor.controller->setupFormatAccessory(panel);
        QVERIFY(format);
        QCOMPARE(format->count(), 9);
        QVERIFY(panel.findChild<QWidget*>("otlFormatAccessory")->isAncestorOf(format));
        // A second set-up keeps the one accessory.
        QCOMPARE(editor.controller->setupFormatAccessory(panel), format);
        QCOMPARE(panel.findChildren<QComboBox*>("otlFormat").size(), 1);
        QVERIFY(panel.proxyModel());
        // Asks the panel's filter about a file: the index from the file system model maps to a
        // valid one in the proxy only when the filter keeps that row.
        const auto shown = [&](const QString& name) {
            auto* files = qobject_cast<QFileSystemModel*>(panel.proxyModel()->sourceModel());
            const QModelIndex source = files->index(photos.filePath(name));
            return panel.proxyModel()->mapFromSource(source).isValid();
        };
        const struct {
            int index;
            QStringList types;
            QStringList visible;
            QStringList hidden;
        } cases[] = {
            {4, {"png"}, {"c.png", "folder.png"}, {"a.jpg", "b.JPG"}},
            {1, {"jpg", "JPG", "jpeg", "JPEG"}, {"a.jpg", "b.JPG", "folder.png"}, {"c.png"}},
            {7, {"jrv"}, {"folder.png"}, {"a.jpg", "c.png"}},
            {8, {""}, {"a.jpg", "b.JPG", "c.png"}, {}},
        };
        for (const auto& row : cases) {
            // Setting the index alone has to update the types and the filter. The visible names
            // are checked before the hidden ones: they prove that the folder has been read, since
            // a file not listed yet would pass as hidden.
            format->setCurrentIndex(row.index);
            QCOMPARE(editor.controller->arrFileTypes(), row.types);
            for (const QString& name : row.visible)
                QTRY_VERIFY2(shown(name), qPrintable(name));
            for (const QString& name : row.hidden)
                QTRY_VERIFY2(!shown(name), qPrintable(name));
        }
    }

    void thePhotoIsDecodedAwayFromTheWindowsThread()
    {
        StartedEditor editor;
        jorv::test::TempDir photos;
        const QString path = photoAt(photos.filePath("IMG_1.png"), QSize(30, 20));
        // The windows stay live meanwhile: a timer due now fires before the picture is back.
        bool ticked = false;
        // A timer of 0 ms fires when this thread's event loop runs, and nothing but decodePicture
        // runs it before the check. So the flag shows that decodePicture handles events while it
        // waits for the picture.
        QTimer::singleShot(0, [&] { ticked = true; });
        auto picture = std::move(editor.controller->decodePicture(path).picture);
        QVERIFY(picture);
        QVERIFY(ticked);
        QCOMPARE(picture->pixelsWide(), 30);
        QCOMPARE(picture->pixelsHigh(), 20);
        const auto missing = editor.controller->decodePicture(photos.filePath("missing.png"));
        QVERIFY(!missing.picture);
        // A file that cannot be read gives no picture but does not count as stopped, which keeps a
        // failure apart from a decode that was given up.
        QVERIFY(!missing.stopped);
    }

    // The photo named on the command line is decoded as the program starts, before the editor
    // exists: its open shows and saves the file's whole picture, and a photo opened before it
    // decodes its own instead of taking that one.
    void thePhotoNamedAtTheStartOpensWholeFromItsEarlyDecode()
    {
        jorv::test::TempDir photos;
        QImage named(36, 24, QImage::Format_RGB32);
        named.fill(Qt::blue);
        // A single yellow row at the top tells a photo shown whole and the right way up from one
        // that is cut or turned over.
        for (int x = 0; x < 36; ++x)
            named.setPixelColor(x, 0, Qt::yellow);
        const QString namedPath = photos.filePath("named.png");
        QVERIFY(named.save(namedPath));
        QImage other(20, 10, QImage::Format_RGB32);
        other.fill(Qt::red);
        const QString otherPath = photos.filePath("other.png");
        QVERIFY(other.save(otherPath));

        const char* nothing[] = {"JorvEditor"};
        const char* empty[] = {"JorvEditor", ""};
        QVERIFY(!editor::PhotoDecode::forArguments(1, nothing));
        QVERIFY(!editor::PhotoDecode::forArguments(2, empty));
        // Only a regular file is decoded early (a pipe could hold a second start that only hands
        // its photo over).
        const QByteArray folder = QFile::encodeName(photos.path());
        const char* folderArgs[] = {"JorvEditor", folder.constData()};
        QVERIFY(!editor::PhotoDecode::forArguments(2, folderArgs));
        // The encoded path is kept in a variable of its own because argv holds a pointer into its
        // bytes.
        const QByteArray argument = QFile::encodeName(namedPath);
        const char* argv[] = {"JorvEditor", argument.constData()};
        auto early = editor::PhotoDecode::forArguments(2, argv);
        QVERIFY(early);
        QCOMPARE(early->path(), namedPath);

        StartedEditor editor;
        // The decode is moved into the controller, which owns it from here on, before the first
        // photo is opened.
        editor.controller->setStartDecode(std::move(early));
        const auto* first = editor::QUBMac_Edtr_Document::fromDocument(editor.open(otherPath));
        QVERIFY(first);
        // The sizes and colours of the two photos differ, so taking the waiting decode for this
        // one would show at once as 36 x 24 and blue.
        QCOMPARE(first->activeImage()->pixelsWide(), 20);
        QCOMPARE(first->activeImage()->pixelsHigh(), 10);
        QCOMPARE(first->activeImage()->imageView().pixelColor(5, 5), QColor(Qt::red));

        auto* photo = editor::QUBMac_Edtr_Document::fromDocument(editor.open(namedPath));
        QVERIFY(photo);
        QCOMPARE(std::as_const(*photo).activeImage()->pixelsWide(), 36);
        QCOMPARE(std::as_const(*photo).activeImage()->pixelsHigh(), 24);
        auto* window = windowOf(photo);
        QVERIFY(window);
        // At the actual size the view has the photo's own measures, 36 x 1.001 = 36.036 giving 36,
        // so the grabbed pixels can be compared by their place in the photo.
        window->actualSize(editor::QUBMac_Edtr_DrawWindowCtrller::Left);
        const QImage shown = qobject_cast<QScrollArea*>(
                                 window->scrollArea(editor::QUBMac_Edtr_DrawWindowCtrller::Left))
                                 ->widget()
                                 ->grab()
                                 .toImage();
        QCOMPARE(shown.size(), QSize(36, 24));
        QCOMPARE(shown.pixelColor(10, 0), QColor(Qt::yellow));
        QCOMPARE(shown.pixelColor(10, 12), QColor(Qt::blue));

        const QString saved = photos.filePath("named.jrv");
        QVERIFY(photo->onSaveDocument(saved));
        // The saved file is read back from disk, so its size is checked independently of the
        // document that wrote it.
        const auto back = editor::PictureOperations::getImageFromPath(saved);
        QVERIFY(back);
        QCOMPARE(back->pixelsWide(), 36);
        QCOMPARE(back->pixelsHigh(), 24);
    }

    // A quit while a photo is decoded stops the decode instead of waiting for it, and the photo
    // does not open, without a message. (The photo, a damaged download of 6000 x 6000 pixels,
    // takes a while to decode; the quit comes first.) Last: a quit leaves every event loop of
    // this process for the rest of its run.
    void aQuitStopsTheDecodeOfAPhotoWithoutAMessage()
    {
        StartedEditor editor;
        jorv::test::TempDir photos;
        const QString path = photos.filePath("download.jpg");
        QVERIFY(jorv::test::writeDamagedJpeg(path, jorv::test::JpegCut::AfterScanHeader,
                                             qint64(1) << 30, QSize(6000, 6000)));
        platform::AlertTestHook hook(platform::Alert::DefaultReturn);
        // The quit is asked for before the open, because open returns only when the decode has
        // finished or been given up. Qt remembers the request, and an event loop started
        // afterwards returns at once.
        QCoreApplication::exit(0);
        QVERIFY(!editor.open(path));
        // Neither the damage in the file nor the missing picture may raise a message once the
        // program is quitting.
        QCOMPARE(hook.count(), 0);
    }
};

JORV_QTEST_MAIN(PhotoWindowTest)
#include "PhotoWindowTest.moc"
