// The designer's controller with real page windows on the offscreen screen: an album opened
// through the open-album dialog shows its page in a page window with rulers over the backdrop,
// the menu's zoom and undo items reach that page's view, guides come out of the rulers with the
// controller's cursors, the context menus reach the view, and the window's close button closes
// the page as the page's close question decides. Opening reads and never writes: opened and
// closed, every file keeps its bytes and modification time, and a page whose file is gone opens
// empty and edited. The print button prints the page shown, and its dialog offers no other pages.
#include "AlertKeys.h"
#include "RealPagesFixture.h"
#include "TestEnvironment.h"

#include "QUBArchiving/CAlbumManager.h"
#include "UndoManager/core/CUndoManager.h"
#include "app/windows/DesignerAlbumDialogs.h"
#include "app/windows/QUBEffectsBoxController.h"
#include "app/windows/QUBMacInfoPanelController.h"
#include "app/windows/QUBToolbarController.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/GridLine.h"
#include "pageview/tools/ToolSupport.h"
#include "pageview/view/QUBDrawView.h"
#include "pageview/view/QUBDrawWindowController.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Alert.h"
#include "platform/ScrollView.h"
#include "platform/Strings.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <map>

using jorv::test::alertKeys;
using jorv::test::designerui::RealPagesFixture;

namespace {

// Bytes and time are both kept because a rewrite with the same content changes only the time. The
// defaulted comparison lets whole maps of these be compared at once.
struct FileFacts {
    QByteArray bytes;
    QDateTime modified;
    bool operator==(const FileFacts&) const = default;
};

// Every file below the folder with its bytes and modification time (to the millisecond).
std::map<QString, FileFacts> filesBelow(const QString& folder)
{
    // The keys are paths relative to the folder, such as "Trip/Page001.xpg". A file that cannot be
    // opened gets no entry.
    std::map<QString, FileFacts> files;
    // Hidden and system files are included so that stray files with such attributes are noticed
    // too.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files[QDir(folder).relativeFilePath(path)] = {
                file.readAll(), file.fileTime(QFileDevice::FileModificationTime)};
    }
    return files;
}

// Sets every file below the folder to a time well in the past, so that any rewrite shows.
void ageFiles(const QString& folder)
{
    // With all times three days back, a file written during the test differs clearly, even where
    // the file system stores times coarsely.
    const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-3);
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // setFileTime needs an open file. ReadWrite keeps the content, whereas WriteOnly alone
        // would truncate it.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
    }
}

} // namespace

// Each test starts a designer with a one-page album named Trip that is not open yet, opens it and
// then acts as a user would: menu items through trigger, keys and mouse events on the page's view.
// The results are read from the view, the document, the album and the controller, which have to
// agree with one another.
class PageWiringTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // A new fixture for each test keeps files, settings of the open album and windows of one
        // test away from the next. The album is left closed, as several tests check the state
        // before opening.
        m_pages = std::make_unique<RealPagesFixture>();
        QVERIFY(m_pages->start());
    }
    void cleanup() { m_pages.reset(); }

    void anOpenedAlbumShowsItsPageInAPageWindow()
    {
        // Goes through the designer's own dialogs object instead of the fixture's openAlbum, since
        // the way through the dialog is what is tested here.
        auto* dialogs = dynamic_cast<DesignerAlbumDialogs*>(controller().parts().dialogs.get());
        QVERIFY(dialogs);
        QVERIFY(dialogs->openAlbum(m_pages->albumFile));
        QUBDrawView* view = pageView();
        QVERIFY(view);
        QWidget* window = view->window();
        // Geometry, rulers and drawing are checked next, so the window has to be on the screen
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(
            window->windowTitle(),
            QString("Trip : %1 -- Photo Book").arg(controller().album()->getPageNameForDisplay(0)));
        // The window lies over the backdrop's area, below its menu bar.
        const QWidget* backdrop = controller().backdropWindow();
        QVERIFY(backdrop->frameGeometry().contains(window->geometry()));
        const auto* scroll = platform::ScrollView::enclosingScrollView(view);
        QVERIFY(scroll && scroll->rulersVisible());
        QVERIFY(scroll->horizontalRuler()->isVisible() && scroll->verticalRuler()->isVisible());

        // The page is drawn, fitted into the window: blue canvas around the red rectangle.
        const QImage shot = view->grab().toImage();
        // The page runs from -300 to 300 and from -200 to 200 with its origin in the middle. The
        // shape's middle is (0, 0), while (-250, -150) lies on the page but outside the shape, so
        // it shows the canvas.
        const platform::Point middle = view->toWidget(jorv::test::albummaker::kShape.mid());
        const platform::Point canvas = view->toWidget({-250, -150});
        QCOMPARE(QColor(shot.pixel(int(middle.x), int(middle.y))), QColor(Qt::red));
        QCOMPARE(QColor(shot.pixel(int(canvas.x), int(canvas.y))), QColor(Qt::blue));
        // The controller reaches that view as the current one.
        QVERIFY(controller().currentView());
        // Both ways to the page, through the window and through the controller, must lead to the
        // same view object.
        QCOMPARE(controller().currentView()->viewObject(), view);
    }

    // The tools are off without an album and come on with it, and none of the text buttons may
    // come up already pressed.
    void anOpenedAlbumOffersTheGallerysTextAndShapeTools()
    {
        IGalleryPanel& gallery = *controller().parts().gallery;
        const QStringList tools{"btmParentButtonText", "btmParentButtonMultiLineText",
                                "btmParentButtonShapes"};
        for (const QString& tool : tools)
            QVERIFY2(!gallery.buttonEnabled(tool), qPrintable(tool));
        // Pressed before the album opens, so that the zero expected afterwards shows a real reset.
        gallery.setButtonState(QStringLiteral("btmParentButtonText"), 1);
        QVERIFY(openAlbum());
        for (const QString& tool : tools)
            QVERIFY2(gallery.buttonEnabled(tool), qPrintable(tool));
        QCOMPARE(gallery.buttonState(QStringLiteral("btmParentButtonText")), 0);
        QCOMPARE(gallery.buttonState(QStringLiteral("btmParentButtonMultiLineText")), 0);
    }

    void anAlbumHandedOverByTheDesktopOpensAsFromTheOpenDialog()
    {
        {
            // The inner scope ends this hook before the valid album is opened. A path without a
            // file must be refused and must leave no page window behind.
            platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
            QVERIFY(!controller().applicationOpenFile(m_pages->albumsFolder() + "/Missing.xlb"));
            QVERIFY(!pageView());
        }
        // The second call on the same controller succeeds, so the refusal before it left nothing
        // that blocks opening.
        QVERIFY(controller().applicationOpenFile(m_pages->albumFile));
        QVERIFY(pageView());
        QCOMPARE(controller().album()->get_LBM_FilePath(), m_pages->albumFile);
    }

    void theZoomItemsChangeTheViewsZoom()
    {
        QVERIFY(openAlbum());
        QUBDrawView* view = pageView();
        // The album opens fitted to the window, so this is also the value that the fit item has to
        // restore.
        const float fitted = view->zoomScale();
        trigger("onZoomIn:");
        QCOMPARE(view->zoomScale(), fitted * 1.25f);
        trigger("onZoomOut:");
        trigger("onZoomOut:");
        // One step in and two steps out leave the scale one step below the fitted one: 1.0 would
        // go to 1.25, back to 1.0 and then to 0.8.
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
        const undo::PaintObjPtr shape = document->getObjects().front();
        // Arrow keys act on the selection, so the shape has to be selected first.
        view->select(shape, false);
        // An arrow key moves one screen pixel: one page unit at 100 %.
        view->doZoomActualSize();
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(shape->getPosition(), jorv::test::albummaker::kShape.offsetBy(1, 0));
        // Undo changes this same object back, so the pointer taken before stays usable for all
        // three comparisons.
        QVERIFY(trigger("undoClicked:"));
        QCOMPARE(shape->getPosition(), jorv::test::albummaker::kShape);
        QVERIFY(trigger("redoClicked:"));
        QCOMPARE(shape->getPosition(), jorv::test::albummaker::kShape.offsetBy(1, 0));
    }

    void theAlignItemsLineTheSelectionUpOnItsLastObject()
    {
        QVERIFY(openAlbum());
        QUBDrawView* view = pageView();
        QUBDocument* document = view->qubDocument();
        const undo::PaintObjPtr shape = document->getObjects().front();
        // This rectangle spans 30 to 90 across and 10 to 40 down, with its centre at (60, 25). The
        // first shape spans -100 to 100 and -50 to 50, so left alignment moves it by 30 + 100 =
        // 130, right by 90 - 100 = -10, top by 10 + 50 = 60, and bottom by 40 - 50 = -10.
        const platform::Rect other{30, 10, 60, 30};
        const auto last = std::make_shared<CPaintShape>(other, false);
        document->Add(last, false);
        // The first shape is 200 x 100 at (-100, -50); the second, selected last, is the
        // reference.
        const std::pair<const char*, platform::Rect> items[] = {
            {"onObjectLeftAlign:", jorv::test::albummaker::kShape.offsetBy(130, 0)},
            {"onObjectTopAlign:", jorv::test::albummaker::kShape.offsetBy(0, 60)},
            {"onObjectRightAlign:", jorv::test::albummaker::kShape.offsetBy(-10, 0)},
            {"onObjectBottomAlign:", jorv::test::albummaker::kShape.offsetBy(0, -10)},
            {"onAlignObCenter:", jorv::test::albummaker::kShape.offsetBy(60, 25)},
        };
        for (const auto& [item, aligned] : items) {
            // The shape goes back to its start before each item; otherwise every offset would
            // build on the previous alignment.
            shape->setPosition(jorv::test::albummaker::kShape);
            view->select(shape, false);
            // The argument true adds to the selection. The order matters, because the object
            // selected last is the one that stays in place.
            view->select(last, true);
            QVERIFY2(trigger(item), item);
            QCOMPARE(shape->getPosition(), aligned);
            QCOMPARE(last->getPosition(), other);
        }
    }

    void theRulerItemHidesThePageWindowsRulers()
    {
        QVERIFY(openAlbum());
        const auto* scroll = platform::ScrollView::enclosingScrollView(pageView());
        // One item switches both ways, so triggering it twice must bring the rulers back.
        trigger("onToggleRuler:");
        QVERIFY(!scroll->rulersVisible());
        trigger("onToggleRuler:");
        QVERIFY(scroll->rulersVisible());
    }

    void aFileThatIsNoAlbumKeepsTheDesignerAsItWas()
    {
        const QString bogus = m_pages->albumsFolder() + "/Bogus.xlb";
        QFile file(bogus);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The root element is left open, so the file has the right ending but is not a readable
        // album.
        file.write("<Album><Nothing/>");
        file.close();
        platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
        auto* dialogs = dynamic_cast<DesignerAlbumDialogs*>(controller().parts().dialogs.get());
        QVERIFY(!dialogs->openAlbum(bogus));
        // The user is told exactly once, and no page window is left behind.
        QCOMPARE(alerts.count(), 1);
        QVERIFY(!pageView());
    }

    void openingAndClosingAnAlbumChangesNoFile()
    {
        // The ageing has to come before the snapshot, which records the times it sets.
        ageFiles(m_pages->albumsFolder());
        const std::map<QString, FileFacts> before = filesBelow(m_pages->albumsFolder());
        // Makes sure that the snapshot really contains the album and its page; two empty maps
        // would also be equal.
        QVERIFY(before.count("Trip.xlb") && before.count("Trip/Page001.xpg"));
        {
            platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
            QVERIFY(openAlbum());
            QCOMPARE(pageView()->qubDocument()->getObjects().size(), std::size_t(1));
            // If opening marked the page as edited, closing would ask to save it and could write
            // the file.
            QVERIFY(!pageView()->qubDocument()->isDocumentEdited());
            QVERIFY(trigger("closeAlbum:"));
            // Only "close the album?": the page has nothing to save.
            QCOMPARE(alertKeys(alerts), QStringList{"IDS_PROMPTMSG"});
        }
        QVERIFY(!controller().album());
        // Taken after the close, so writes made while closing are caught as well as those made
        // while opening.
        std::map<QString, FileFacts> after = filesBelow(m_pages->albumsFolder());
        // The storyboard's page list keeps its thumbnail cache beside the page files it shows.
        std::erase_if(after, [](const auto& entry) {
            return QFileInfo(entry.first).fileName().startsWith(QLatin1String("_thumbs."));
        });
        // Equal counts together with every earlier name being found mean that no file was added or
        // removed.
        QCOMPARE(after.size(), before.size());
        for (const auto& [name, facts] : before) {
            QVERIFY2(after.count(name), qPrintable(name));
            QVERIFY2(after.at(name).bytes == facts.bytes, qPrintable(name + " changed"));
            QCOMPARE(after.at(name).modified, facts.modified);
        }
    }

    void aMissingPageFolderOpensAnEmptyEditedPageAndWritesNothing()
    {
        // Only the page folder goes; the album file stays and still lists the page.
        QVERIFY(QDir(m_pages->albumsFolder() + "/Trip").removeRecursively());
        ageFiles(m_pages->albumsFolder());
        const std::map<QString, FileFacts> before = filesBelow(m_pages->albumsFolder());
        // The hook has to be in place before the album opens, as the alert comes up during the
        // opening.
        platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
        QVERIFY(openAlbum());
        // The user hears that the page is gone, not that a save failed.
        QCOMPARE(alertKeys(alerts), QStringList{"IDS_PAGEFILE_MISSING"});
        QUBDocument* page = pageView()->qubDocument();
        QVERIFY(page->isDocumentEmpty());
        // The page counts as edited although the user did nothing, because its content does not
        // exist on disk.
        QVERIFY(page->isDocumentEdited());
        // The album keeps its one page, and no file was written.
        QCOMPARE(controller().album()->getNoOfAlbumPages(), 1);
        QCOMPARE(controller().album()->getIndex(page), 0);
        // Compares names, bytes and times in one step.
        QCOMPARE(filesBelow(m_pages->albumsFolder()), before);
        QVERIFY(!QFileInfo::exists(m_pages->albumsFolder() + "/Trip"));
    }

    // Follows one guide from the press through the drag to the release and the undo. The guide
    // exists from the press on, and flagStart is true exactly while it is being dragged.
    void aPressInTheTopRulerBandPullsAGuideThatTheDragMoves()
    {
        QVERIFY(openAlbum());
        QUBDrawView* view = pageView();
        CActiveAlbumPage* page = controller().album()->getActiveAlbumPage(0);
        QVERIFY(page);
        const platform::Rect visible = view->visibleRect();
        // A point 20 page units below the upper edge of the visible area lies in the band where a
        // press pulls out a guide.
        const QPoint from = widgetPoint({visible.midX(), visible.minY() + 20});
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        QCOMPARE(page->getPageGridLinesCount(), 1);
        const std::shared_ptr<GridLine> guide = page->getCurrentActiveGridLine();
        QVERIFY(guide);
        // Direction 0 is the horizontal guide, the one that comes out of the top ruler.
        QCOMPARE(guide->getGirddLine_Direction(), 0);
        QVERIFY(controller().flagStart());

        const QPoint to = from + QPoint(0, 150);
        // A first, shorter move puts the view into the drag, so the cursor can be checked before
        // the final move.
        drag(from + QPoint(0, 60));
        // The drag shows the controller's cursor for a horizontal guide, made from its image.
        const auto* scroll = platform::ScrollView::enclosingScrollView(view);
        const QCursor* dragCursor = controller().getCursor(
            pageview::toolsupport::kCursorGuideDragHorizontal);
        QVERIFY(dragCursor && !dragCursor->pixmap().isNull());
        // The cursor is looked up on the scroll view's viewport. Image and hot spot are both
        // compared, as the shape alone would not tell two picture cursors apart.
        QCOMPARE(scroll->viewport()->cursor().pixmap().toImage(), dragCursor->pixmap().toImage());
        QCOMPARE(scroll->viewport()->cursor().hotSpot(), dragCursor->hotSpot());
        drag(to);
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
        QVERIFY(!controller().flagStart());
        // The expected value is converted from the whole widget pixel of the release, so rounding
        // to pixels affects both sides alike.
        QCOMPARE(guide->getGirddLine_Start_Point().y,
                 view->toPage({double(to.x()), double(to.y())}).y);
        QCOMPARE(page->getPageGridLinesCount(), 1);
        // The drag is one undo step of the page.
        QVERIFY(trigger("undoClicked:"));
        // Undo brings the guide back to the height where the press created it.
        QCOMPARE(guide->getGirddLine_Start_Point().y,
                 view->toPage({double(from.x()), double(from.y())}).y);
    }

    // A page point near the origin has small coordinates that, as bare numbers, also lie inside
    // the ruler rectangles. The press there has to be taken as one on the page and must pick up
    // the guide.
    void aGuideThroughThePageCentreIsPickedUpAndDraggedThere()
    {
        QVERIFY(openAlbum());
        QUBDrawView* view = pageView();
        CActiveAlbumPage* page = controller().album()->getActiveAlbumPage(0);
        const auto* scroll = platform::ScrollView::enclosingScrollView(view);
        // The rulers have drawn and told the controller where (their own coordinates).
        scroll->horizontalRuler()->grab();
        // grab renders the ruler at once, so its rectangle is known to the controller without
        // waiting for a paint event.
        scroll->verticalRuler()->grab();
        // Confirms the condition of this test: (8, 8) is inside both ruler rectangles, although
        // these are in ruler coordinates and the guide is in page coordinates.
        QVERIFY(controller().rectTRuler().containsPoint({8, 8})
                && controller().rectLRuler().containsPoint({8, 8}));

        const platform::Rect visible = view->visibleRect();
        const QPoint pulled = widgetPoint({visible.midX(), visible.minY() + 20});
        QTest::mousePress(view, Qt::LeftButton, {}, pulled);
        // The guide is dropped on page point (8, 8), rounded to a widget pixel.
        const QPoint centre = widgetPoint({8, 8});
        drag(centre);
        QTest::mouseRelease(view, Qt::LeftButton, {}, centre);
        QCOMPARE(page->getPageGridLinesCount(), 1);
        const std::shared_ptr<GridLine> guide = page->getCurrentActiveGridLine();
        QVERIFY(guide);
        const double y = guide->getGirddLine_Start_Point().y;
        // Rounding may shift the guide a little from 8. Between 0 and 16 it is still near the
        // origin, where page and ruler numbers overlap.
        QVERIFY(y > 0 && y < 16);
        // Clears the active guide, so the next press has to find it by its position.
        page->setCurrentActiveGridLine(nullptr);

        // A press on the guide next to the page's origin picks it up, no new guide.
        const QPoint on = widgetPoint({8, y});
        QTest::mousePress(view, Qt::LeftButton, {}, on);
        // Still one guide, and the same object: the press picked it up instead of pulling out
        // another.
        QCOMPARE(page->getPageGridLinesCount(), 1);
        QCOMPARE(page->getCurrentActiveGridLine(), guide);
        QVERIFY(controller().flagStart());
        const QPoint to = on + QPoint(0, 80);
        drag(to);
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
        QVERIFY(!controller().flagStart());
        QCOMPARE(guide->getGirddLine_Start_Point().y,
                 view->toPage({double(to.x()), double(to.y())}).y);
        QCOMPARE(page->getPageGridLinesCount(), 1);
    }

    void aDragOfAnObjectShowsWhereItLandedInTheInformationPanel()
    {
        QVERIFY(openAlbum());
        // Inches, counted from the page's top left corner.
        controller().settings().m_LastRuler.nMode = 0;
        controller().settings().m_LastRuler.bl0FromCenter = 0;
        // The panel is asked for through its menu item before the drag, so that it is there to be
        // filled.
        QVERIFY(trigger("onViewInfoWindowONOFF:"));
        auto* panel = dynamic_cast<QUBMacInfoPanelController*>(
            controller().album()->oDlgSizePhoto());
        QVERIFY(panel);
        QTRY_VERIFY(panel->window()->isVisible());
        const auto shown = [](const QLineEdit* field) { return field->text(); };
        // The pages have 300 pixels to the inch, and the panel shows two decimals: 200 pixels read
        // 0.67 and 100 pixels 0.33.
        const auto inches = [](double pixels) { return QString::asprintf("%1.2f", pixels / 300); };

        QUBDrawView* view = pageView();
        const QPoint from = widgetPoint(jorv::test::albummaker::kShape.mid());
        const QPoint to = from + QPoint(30, 20);
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        // Two moves make a real drag out of it: the first starts the movement and the second
        // brings the shape to its end point.
        drag(from + QPoint(10, 5));
        drag(to);
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);

        const CPaintObj& shape = *view->qubDocument()->getObjects().front();
        const platform::Rect landed = shape.getPosition();
        // Checks that the shape moved at all; otherwise the fields could agree with the unchanged
        // position.
        QVERIFY(landed.origin.x > jorv::test::albummaker::kShape.origin.x);
        QVERIFY(landed.origin.y > jorv::test::albummaker::kShape.origin.y);
        // X and Y show where the shape landed on the 600 x 400 page, W and H its size.
        QCOMPARE(shown(panel->otlXField), inches(landed.origin.x + 300));
        // Page coordinates count from the middle, the panel from the top left corner, so half the
        // height of 400 is added. A top edge at -50 would read 150 pixels, or 0.50 inch.
        QCOMPARE(shown(panel->otlYField), inches(landed.origin.y + 200));
        QCOMPARE(shown(panel->otlWField), inches(200));
        QCOMPARE(shown(panel->otlHField), inches(100));
        QCOMPARE(panel->otlUnit->text(), platform::Strings::localized("IDS_UNIT_INCH"));
        QVERIFY(panel->otlXField->isEnabled() && panel->otlWField->isEnabled());
    }

    void theRulersTellTheControllerWhereTheyDrew()
    {
        QVERIFY(openAlbum());
        const auto* scroll = platform::ScrollView::enclosingScrollView(pageView());
        // The rulers report their rectangles while drawing, so they are made to draw before the
        // controller is asked.
        scroll->horizontalRuler()->grab();
        scroll->verticalRuler()->grab();
        QCOMPARE(controller().rectTRuler().width(), double(scroll->horizontalRuler()->width()));
        QCOMPARE(controller().rectLRuler().height(), double(scroll->verticalRuler()->height()));
    }

    void thePointerOverTheShownEffectsBoxIsInsideIt()
    {
        // The box is shown by the test itself; no album is needed for this check.
        QWidget* box = controller().effectsBoxController()->window();
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        // frameGeometry is in screen coordinates, and effectsBoxContains is asked with such a
        // point.
        const QPoint inside = box->frameGeometry().center();
        QVERIFY(controller().effectsBoxContains(inside));
        // Five pixels beyond the corner is just outside the frame.
        QVERIFY(
            !controller().effectsBoxContains(box->frameGeometry().bottomRight() + QPoint(5, 5)));
        box->hide();
        // The same point counts as outside once the box is hidden, so visibility matters as well
        // as geometry.
        QVERIFY(!controller().effectsBoxContains(inside));
    }

    // Pulls out a guide, opens its menu with a right click at the place where it was dropped, and
    // turns it from a guide of the page into one of the album.
    void theGuideMenuMakesTheGuideAlbumWide()
    {
        QVERIFY(openAlbum());
        QUBDrawView* view = pageView();
        CActiveAlbumPage* page = controller().album()->getActiveAlbumPage(0);
        const platform::Rect visible = view->visibleRect();
        const QPoint from = widgetPoint({visible.midX(), visible.minY() + 20});
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        const QPoint to = from + QPoint(0, 150);
        drag(to);
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
        QCOMPARE(page->getPageGridLinesCount(), 1);

        // A right click on the guide opens the controller's guide menu.
        QTest::mousePress(view, Qt::RightButton, {}, to);
        QMenu* menu = controller().guideLineMenu();
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        // The menu actions are found by their object name, which is the name of the selector.
        auto* universal = menu->findChild<QAction*>("onGridUniversal:");
        QVERIFY(universal);
        // The menu is closed first and the action then triggered directly, so the test does not
        // depend on where the entry lies on the screen.
        menu->hide();
        universal->trigger();
        // The guide changes lists: the page loses it and the album gains it, so it exists once and
        // not twice.
        QCOMPARE(page->getPageGridLinesCount(), 0);
        QCOMPARE(controller().album()->getAlbumGridLinesCount(), 1);
    }

    void pasteFromTheContextMenuLandsAtTheClick()
    {
        QVERIFY(openAlbum());
        QUBDrawView* view = pageView();
        QUBDocument* document = view->qubDocument();
        // Copying takes the selected object. Without something on the clipboard the menu would
        // have no paste to offer.
        view->select(document->getObjects().front(), false);
        view->onEditCopy();
        // A right click on the empty canvas with objects on the clipboard offers Paste.
        const platform::Point click{-280, -180};
        QTest::mousePress(view, Qt::RightButton, {}, widgetPoint(click));
        QMenu* menu = view->objectContextMenu();
        QTRY_VERIFY(menu->isVisible());
        auto* paste = menu->findChild<QAction*>("onRightClickPaste:");
        QVERIFY(paste);
        // The entry that pastes at the click takes the place of the ordinary paste entry, which
        // must not be in this menu.
        QVERIFY(!menu->findChild<QAction*>("paste:"));
        QVERIFY(paste->isEnabled());
        menu->hide();
        paste->trigger();
        QCOMPARE(document->getObjects().size(), std::size_t(2));
        const platform::Point landed = document->getObjects().back()->getPosition().origin;
        // The event carries whole pixels, so the expected point is computed back from the pixel
        // and not taken from the exact click.
        const QPoint at = widgetPoint(click);
        const platform::Point clicked = view->toPage({double(at.x()), double(at.y())});
        // Less than one page unit of difference is allowed for the conversion.
        QVERIFY(std::abs(landed.x - clicked.x) < 1.0);
        QVERIFY(std::abs(landed.y - clicked.y) < 1.0);
    }

    void aCleanPageWindowClosedByItsCloseButtonGoes()
    {
        QVERIFY(openAlbum());
        // QPointer turns null when the window is destroyed, which makes the end of the window
        // visible to the test.
        QPointer<QWidget> window = pageView()->window();
        const QUBDocument* document = pageView()->qubDocument();
        QVERIFY(document && !document->isDocumentEdited());
        // The conversion is made while the document is alive. After the close the pointer serves
        // this test only as the key to look up the undo history.
        const UMTarget* target = document;
        // There is a history before the close, so finding none afterwards means that it was
        // removed.
        QVERIFY(gUndoManager->FindActionManager(target));
        platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
        window->close();
        // The page is asked after the close event; no question for a clean page.
        QTRY_VERIFY(!window);
        QCOMPARE(alerts.count(), 0);
        // The page is gone from the window list, from the controller and from the album's slot,
        // though the album itself stays open.
        QVERIFY(controller().parts().pageWindows->documents().empty());
        QVERIFY(!controller().getActiveDoc());
        QVERIFY(!controller().album()->getDocPtr(0));
        // The page's undo history went with it.
        QVERIFY(!gUndoManager->FindActionManager(target));
        // The album stays open: its page opens again.
        controller().openPage(0);
        QVERIFY(pageView());
    }

    void theAlbumButtonsComeOnWithTheOpenedPageAndGoOffWithTheLastClosedOne()
    {
        // The toolbar is shared by the whole application, so it is fetched by its static accessor
        // and not through the fixture.
        QUBToolbarController* toolbar = QUBToolbarController::sharedToolbarController();
        QVERIFY(toolbar);
        const std::vector<QUBuBitmapButton*> albumButtons = {
            toolbar->otlSaveAlbum, toolbar->otlSaveAlbumAs, toolbar->otlExport,
            toolbar->otlPrint,     toolbar->otlZoomIn,      toolbar->otlFitToScreen,
            toolbar->otlCloseAlbum};
        // The starting state is checked first; buttons that were on from the start would prove
        // nothing after the opening.
        for (QUBuBitmapButton* button : albumButtons)
            QVERIFY(!button->isEnabled());
        QVERIFY(openAlbum());
        for (QUBuBitmapButton* button : albumButtons)
            QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
        QVERIFY(toolbar->otlDualPageMode->isEnabled());
        // The lock button does not belong to this group and stays off with a page open.
        QVERIFY(!toolbar->otlLockUnlock->isEnabled());

        QPointer<QWidget> window = pageView()->window();
        platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
        window->close();
        // The window goes only after the close event has been handled, so the buttons are checked
        // once it is destroyed.
        QTRY_VERIFY(!window);
        for (QUBuBitmapButton* button : albumButtons)
            QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
        QVERIFY(!toolbar->otlDualPageMode->isEnabled());
    }

    void thePrintButtonPrintsTheShownPageAndOffersNoOthers()
    {
        jorv::test::TempDir output;
        const QString pdf = output.filePath(QStringLiteral("page.pdf"));
        QVERIFY(openAlbum());
        // The starting values are chosen so that the checks below fail if the dialog does not come
        // up.
        bool shown = false;
        bool rangeOffered = true;
        bool printAllOffered = true;
        // Registered before the click, because the dialog runs inside the click handler and the
        // test gets control back only when it is closed. The lambda notes what is offered, chooses
        // a file and accepts.
        jorv::test::designerui::whenShown<QPrintDialog>([&](QPrintDialog& dialog) {
            shown = true;
            rangeOffered = dialog.testOption(QAbstractPrintDialog::PrintPageRange);
            // The dialog's further options, where a range would be offered.
            for (QPushButton* button : dialog.findChildren<QPushButton*>())
                if (button->text().contains(QStringLiteral("Options")))
                    button->click();
            // A radio button that is absent or hidden both count as not offered.
            const auto* printAll = dialog.findChild<QRadioButton*>(QStringLiteral("printAll"));
            printAllOffered = printAll && printAll->isVisibleTo(&dialog);
            // The printer the dialog offers without a print system: a PDF file.
            auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
            // Without a file name field the dialog is rejected, so it does not stay open; opening
            // the PDF below then fails the test.
            if (!file)
                return dialog.reject();
            file->setText(pdf);
            dialog.accept();
        });
        QUBToolbarController* toolbar = QUBToolbarController::sharedToolbarController();
        platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
        // Returns after the dialog has been answered, so the flags are set by now.
        QTest::mouseClick(toolbar->otlPrint, Qt::LeftButton);
        QVERIFY(shown);
        QVERIFY(!rangeOffered);
        QVERIFY(!printAllOffered);
        QFile printed(pdf);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        const QByteArray bytes = printed.readAll();
        // Counts the page objects in the PDF. The line break in the pattern keeps the "/Type
        // /Pages" entry of the page tree from being counted.
        QCOMPARE(bytes.count("/Type /Page\n"), 1);
    }

    void aNoToCloseAlbumLeavesLaterPageClosesWorking()
    {
        QVERIFY(openAlbum());
        {
            platform::AlertTestHook alerts(platform::Alert::AlternateReturn);
            // The item itself was carried out, so the trigger succeeds even though the answer was
            // "No".
            QVERIFY(trigger("closeAlbum:"));
            QCOMPARE(alerts.count(), 1);
            // The caller of that close reads the refusal.
            QVERIFY(!controller().shouldCloseAlbum());
            QVERIFY(controller().album());
        }
        // Lets anything queued by the refused close run before the page window is closed.
        QCoreApplication::processEvents();
        QPointer<QWidget> window = pageView()->window();
        QVERIFY(!pageView()->qubDocument()->isDocumentEdited());
        platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
        window->close();
        QTRY_VERIFY(!window);
        // A clean page closes without a question. The earlier refusal must not carry over and keep
        // the window open.
        QCOMPARE(alerts.count(), 0);
        QVERIFY(controller().album());
    }

    // An edited page leads from its window's close button to the question about the whole album.
    // The test answers it first with "No" and then with "Yes".
    void anEditedPageWindowAsksToCloseTheAlbum()
    {
        QVERIFY(openAlbum());
        QUBDrawView* view = pageView();
        QPointer<QWidget> window = view->window();
        const undo::PaintObjPtr shape = view->qubDocument()->getObjects().front();
        view->select(shape, false);
        view->doZoomActualSize();
        // Moves the shape by one page unit, the smallest edit that can be found again in the saved
        // file.
        QTest::keyClick(view, Qt::Key_Right);
        QVERIFY(controller().getActiveDoc()->isDocumentEdited());

        // "No" to closing the album keeps the page and its window.
        {
            platform::AlertTestHook alerts(platform::Alert::AlternateReturn);
            window->close();
            // The question comes after the close event has returned, so the count is polled.
            QTRY_COMPARE(alerts.count(), 1);
            QCOMPARE(alerts.records().front().request.textKey, QString("IDS_PROMPTMSG"));
            // Gives a close that was still queued the chance to happen, so the checks after it
            // mean that the window really stays.
            QCoreApplication::processEvents();
            QVERIFY(window && window->isVisible());
            QCOMPARE(controller().parts().pageWindows->documents().size(), std::size_t(1));
            QVERIFY(controller().album());
        }
        // "Yes", then "Save": the edited page is saved and the album closes with its windows.
        platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
        window->close();
        QTRY_VERIFY(!window);
        // Two questions in a fixed order: first whether to close the album, then whether to save
        // the page.
        QCOMPARE(alerts.count(), 2);
        QCOMPARE(alerts.records().back().request.textKey, QString("IDS_SAVE_EXALBUM"));
        QVERIFY(!controller().album());
        QVERIFY(controller().parts().pageWindows->documents().empty());
        // Opens the album from disk again; the shape one unit to the right shows that the edit
        // reached the file.
        QVERIFY(openAlbum());
        QCOMPARE(pageView()->qubDocument()->getObjects().front()->getPosition(),
                 jorv::test::albummaker::kShape.offsetBy(1, 0));
    }

    // Leafing through a long album keeps a bounded number of pages open: those nearest to the one
    // shown, whichever way the user goes.
    void leafingThroughTheAlbumKeepsOnlyThePagesNearTheShownOneOpen()
    {
        // Replaces the designer made by init, since the number of pages is fixed when the fixture
        // starts.
        m_pages = std::make_unique<RealPagesFixture>();
        QVERIFY(m_pages->start(12));
        QVERIFY(m_pages->openAlbum());
        const CAlbumManager* album = controller().album();
        QVERIFY(album);
        // Steps forward from page 0 to page 11 and checks the bound at every step, not just at the
        // end.
        for (int page = 1; page < 12; ++page) {
            QVERIFY(m_pages->trigger(QStringLiteral("viewNextPage:")));
            QCOMPARE(album->getIndex(controller().getActiveDoc()), page);
            QVERIFY2(album->getOpenDocumentCount() <= 8,
                     qPrintable(QString::number(album->getOpenDocumentCount())));
        }
        // From page 11 the first page is the farthest away, so it must have been closed.
        QVERIFY(!album->getDocPtr(0));
        // Walking back has to reopen the closed pages while keeping the same bound, so the pages
        // at the other end must close in turn.
        for (int page = 10; page >= 0; --page) {
            QVERIFY(m_pages->trigger(QStringLiteral("viewPreviousPage:")));
            QCOMPARE(album->getIndex(controller().getActiveDoc()), page);
            QVERIFY2(album->getOpenDocumentCount() <= 8,
                     qPrintable(QString::number(album->getOpenDocumentCount())));
        }
        QVERIFY(!album->getDocPtr(11));
    }

private:
    // These helpers pass on to the fixture and are valid between init and cleanup.
    QUBController& controller() { return m_pages->controller(); }
    QPoint widgetPoint(const platform::Point& page) { return m_pages->widgetPoint(page); }

    // A mouse move with the left button held.
    void drag(const QPoint& where)
    {
        QUBDrawView* view = pageView();
        // A move has no button of its own, so the button is NoButton while the set of held buttons
        // says left. That second part is what makes it a drag.
        QMouseEvent move(QEvent::MouseMove, where, view->mapToGlobal(where), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers at once, so the view has handled the move when drag returns.
        QApplication::sendEvent(view, &move);
    }

    bool openAlbum() { return m_pages->openAlbum(); }
    // Null while no page is open; several tests use it to check that nothing was opened.
    QUBDrawView* pageView() { return m_pages->pageView(); }
    bool trigger(const QString& selector) { return m_pages->trigger(selector); }

    std::unique_ptr<RealPagesFixture> m_pages;
};

JORV_QTEST_MAIN(PageWiringTest)
#include "PageWiringTest.moc"
