// Thumbnails dropped onto a real page window: the drag's answer and cursor, and onDropImage
// called as the panels call it (with "INDEX") for photos, clip arts, frames, masks, backgrounds
// and the storyboard's favourites.
#include "PanelFakes.h"

#include "TestEnvironment.h"

#include "UndoManager/core/CArrayOfActionNums.h"
#include "pageobjects/CCanvasData.h"

#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QMimeData>

using namespace jorv::test::pagewin;

namespace {

namespace P = EffectProperty;

// Spans -100 to 100 across and -100 to 50 down, so kOnPhoto lies inside it, while kOffPage is
// meant to miss the canvas altogether.
const platform::Rect kPhotoRect{-100, -100, 200, 150};
const platform::Point kOnPhoto{0, 0};
const platform::Point kOffPage{1000, 1000};

// The drop information names a picture only by its place in a list. Which list is read depends on
// the state of the panels.
QVariantMap atIndex(int index)
{
    return {{QStringLiteral("INDEX"), index}};
}

} // namespace

// Each test sets the mode of the gallery in the designer fake, puts objects on the page and calls
// onDropImage with an index, a page point and the state of Ctrl. The view finds the path in the
// list of the gallery or storyboard, then replaces a picture, sets a property, places a new photo
// or passes the drop on to the background panels. The tests read the outcome from the document,
// its undo steps and the fakes.
class DropTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PanelEnvironment> panels;
    std::unique_ptr<PageWindow> window;
    QString red;
    QString blue;

    QUBDocument& document() { return *window->document; }
    QUBDrawView& view() { return *window->view; }

    // The kind decides whether the object counts as a photo or a clip art when something is
    // dropped on it. It is added without an undo step, so a count of 1 later belongs to the drop.
    std::shared_ptr<CPaintPhoto> addPhoto(const platform::Rect& rect, const QString& picture,
                                          int kind)
    {
        auto photo = std::make_shared<CPaintPhoto>(rect);
        photo->setPhotoFileName(picture);
        photo->m_nPaintImg = kind;
        document().Add(photo, false);
        return photo;
    }

    // Clip arts are counted too, as they are the same class with another kind. Empty entries in
    // the object list are skipped.
    int photoCount() const
    {
        int count = 0;
        for (const undo::PaintObjPtr& object : window->document->getObjects())
            count += object && object->isPhoto() ? 1 : 0;
        return count;
    }

private slots:
    void init()
    {
        panels = std::make_unique<PanelEnvironment>();
        window = std::make_unique<PageWindow>(panels->env);
        QVERIFY(QTest::qWaitForWindowExposed(window->controller->window()));
        red = colourPicture(panels->env.dir.path(), QStringLiteral("red.png"), Qt::red, 60, 40);
        blue = colourPicture(panels->env.dir.path(), QStringLiteral("blue.png"), Qt::blue, 40, 60);
        panels->gallery->items = {red, blue};
        // The same two pictures in the opposite order, so one index gives a different path in each
        // list: index 0 is red in the ordinary gallery and blue in the big one.
        panels->gallery->bigItems = {blue, red};
        panels->storyboard->favourites = {blue};
    }
    void cleanup()
    {
        // Override cursors are a stack belonging to the whole application, not to the window.
        // Emptying it keeps a test that stopped early from passing its cursor on to the next.
        while (QGuiApplication::overrideCursor() != nullptr)
            QGuiApplication::restoreOverrideCursor();
        window.reset();
        CDrawTool::removeAllTools();
        panels.reset();
    }

    // ---- The drag ----

    void aDragWithoutTheCoverTypeIsRefused()
    {
        QMimeData plain;
        plain.setText(QStringLiteral("x"));
        QCOMPARE(view().draggingEntered(&plain, nullptr), Qt::DropActions(Qt::IgnoreAction));
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }

    void theCursorSaysWhetherTheDropCanDoAnything_data()
    {
        // Mode 0 stands for photos, 1 for clip arts, 2 for frames, 3 for masks and 4 for
        // backgrounds.
        QTest::addColumn<int>("galleryMode");
        QTest::addColumn<bool>("fromAlbumPages");
        QTest::addColumn<bool>("emptyPage");
        QTest::addColumn<int>("cursor");
        QTest::newRow("photo") << 0 << false << true << int(Qt::ClosedHandCursor);
        QTest::newRow("album page") << 0 << true << false << int(Qt::ForbiddenCursor);
        QTest::newRow("frame on an empty page") << 2 << false << true << int(Qt::ForbiddenCursor);
        QTest::newRow("mask on a page with objects")
            << 3 << false << false << int(Qt::ClosedHandCursor);
    }
    void theCursorSaysWhetherTheDropCanDoAnything()
    {
        QFETCH(int, galleryMode);
        QFETCH(bool, fromAlbumPages);
        QFETCH(bool, emptyPage);
        QFETCH(int, cursor);
        QObject albumPages;
        // The storyboard's own page list is recognised by the object the drag comes from, so this
        // pointer and the source passed below have to be the same.
        panels->storyboard->pages = &albumPages;
        panels->designer->galleryModeValue = galleryMode;
        if (!emptyPage)
            addPhoto(kPhotoRect, red, CPaintPhoto::kPhoto);
        QMimeData cover;
        // The format is what marks the drag as a cover; the picture itself is named later by the
        // index given to onDropImage.
        cover.setData(QString::fromLatin1(QUBDrawView::kCoverDragType), QByteArray("1"));
        const Qt::DropActions actions = view().draggingEntered(
            &cover, fromAlbumPages ? &albumPages : nullptr);
        // Copy and move are offered even in the rows with the forbidden cursor, so the cursor
        // alone tells the user that the drop would do nothing.
        QVERIFY(actions.testFlag(Qt::CopyAction) && actions.testFlag(Qt::MoveAction));
        QVERIFY(QGuiApplication::overrideCursor() != nullptr);
        QCOMPARE(int(QGuiApplication::overrideCursor()->shape()), cursor);
        // Leaving the view must take back the cursor that entering it had set.
        view().draggingExited();
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }

    void theViewAcceptsOnlyCoverDragsFromTheToolkit()
    {
        QMimeData cover;
        cover.setData(QString::fromLatin1(QUBDrawView::kCoverDragType), QByteArray("1"));
        QMimeData plain;
        plain.setText(QStringLiteral("x"));
        QVERIFY(view().acceptDrops());
        // Sent as real toolkit events, so the view's event handlers are tested and not just
        // draggingEntered.
        QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &plain, Qt::LeftButton,
                                Qt::NoModifier);
        QCoreApplication::sendEvent(&view(), &refused);
        QVERIFY(!refused.isAccepted());
        QDragEnterEvent accepted(QPoint(10, 10), Qt::CopyAction, &cover, Qt::LeftButton,
                                 Qt::NoModifier);
        QCoreApplication::sendEvent(&view(), &accepted);
        QVERIFY(accepted.isAccepted());
        // Follows the accepted enter event, which set the override cursor; the last check shows
        // that the drop removes it again.
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &cover, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view(), &drop);
        QVERIFY(drop.isAccepted());
        // The drop itself changes nothing: the panel that owns the list calls onDropImage.
        QVERIFY(document().isDocumentEmpty());
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }

    // ---- Photos and clip arts ----

    void aPhotoDroppedOnAnEmptyPagePlacesANewPhoto()
    {
        const QVariantMap info = atIndex(0);
        // The last argument is the state of Ctrl, here not pressed.
        view().onDropImage(&info, {10, 10}, false);
        QCOMPARE(photoCount(), 1);
        QCOMPARE(document().getObjects().front()->getPhotoFileName(), red);
        QCOMPARE(undoSteps(document()), 1);
        // Dropping makes the page active, although the drag began in a panel.
        QVERIFY(view().isActive());
    }

    void aDropOutsideTheCanvasPlacesNothing()
    {
        const QVariantMap info = atIndex(0);
        view().onDropImage(&info, kOffPage, false);
        QCOMPARE(photoCount(), 0);
        QCOMPARE(view().cursor().shape(), Qt::ArrowCursor);
    }

    void theBigGalleryListGivesThePathInItsMode()
    {
        // Selects the big gallery, whose list has blue at index 0 where the ordinary one has red.
        panels->gallery->view = 1;
        const QVariantMap info = atIndex(0);
        view().onDropImage(&info, {10, 10}, false);
        QCOMPARE(document().getObjects().front()->getPhotoFileName(), blue);
    }

    void aPhotoDroppedOnAPhotoReplacesItsPictureAsOneStep()
    {
        auto photo = addPhoto(kPhotoRect, red, CPaintPhoto::kPhoto);
        // Set by hand in place of the drag passing over the photo; the drop has to clear it.
        photo->m_bDragOnPhoto = true;
        const QVariantMap info = atIndex(1);
        view().onDropImage(&info, kOnPhoto, false);
        QCOMPARE(photoCount(), 1);
        QCOMPARE(photo->getPhotoFileName(), blue);
        QVERIFY(!photo->m_bDragOnPhoto);
        QCOMPARE(undoSteps(document()), 1);
        // The replacement keeps the object and changes its picture, so undo brings back red on the
        // same photo.
        view().onEditUndo();
        QCOMPARE(photo->getPhotoFileName(), red);
    }

    void aPhotoDroppedOnAClipArtOverAPhotoPlacesANewPhoto()
    {
        auto photo = addPhoto(kPhotoRect, red, CPaintPhoto::kPhoto);
        // Added later and therefore above the photo, and it covers the drop point. It neither
        // takes the dropped photo nor lets it through to the photo beneath.
        auto clipArt = addPhoto({-20, -20, 40, 40}, red, CPaintPhoto::kClipArt);
        const QVariantMap info = atIndex(1);
        view().onDropImage(&info, kOnPhoto, false);
        // Photo, clip art and the newly placed photo, which is the last in the list.
        QCOMPARE(photoCount(), 3);
        QCOMPARE(photo->getPhotoFileName(), red);
        QCOMPARE(clipArt->getPhotoFileName(), red);
        QCOMPARE(document().getObjects().back()->getPhotoFileName(), blue);
    }

    void aCtrlDropOnAPhotoPlacesANewPhoto()
    {
        auto photo = addPhoto(kPhotoRect, red, CPaintPhoto::kPhoto);
        const QVariantMap info = atIndex(1);
        // The same drop without Ctrl would replace the picture of the photo.
        view().onDropImage(&info, kOnPhoto, true);
        QCOMPARE(photoCount(), 2);
        QCOMPARE(photo->getPhotoFileName(), red);
    }

    void aClipArtDroppedOnAClipArtReplacesIt()
    {
        // With clip arts in the gallery, a clip art under the drop point is a fitting target, and
        // its picture is replaced in place.
        panels->designer->galleryModeValue = 1;
        auto clipArt = addPhoto(kPhotoRect, red, CPaintPhoto::kClipArt);
        const QVariantMap info = atIndex(1);
        view().onDropImage(&info, kOnPhoto, false);
        QCOMPARE(photoCount(), 1);
        QCOMPARE(clipArt->getPhotoFileName(), blue);
    }

    // ---- Frames and masks ----

    void aFrameDroppedOnATextOverAPhotoGoesToThePhoto_data()
    {
        QTest::addColumn<int>("galleryMode");
        QTest::addColumn<unsigned>("property");
        // Both rows take the same path and differ only in the property that receives the file.
        QTest::newRow("frame") << 2 << P::FrameFile;
        QTest::newRow("mask") << 3 << P::AlphaMaskFile;
    }
    void aFrameDroppedOnATextOverAPhotoGoesToThePhoto()
    {
        QFETCH(int, galleryMode);
        QFETCH(unsigned, property);
        panels->designer->galleryModeValue = galleryMode;
        auto photo = addPhoto(kPhotoRect, red, CPaintPhoto::kPhoto);
        // Lies above the photo and covers the drop point. A frame or mask looks past it to the
        // photo below, unlike a photo dropped on a clip art.
        auto text = std::make_shared<CPaintText>(platform::Rect{-50, -20, 100, 40});
        document().Add(text, false);
        const QVariantMap info = atIndex(1);
        view().onDropImage(&info, kOnPhoto, false);
        QCOMPARE(photo->getStringPropertyValue(property), blue);
        // The photo that received the file becomes the selection, not the text that was hit.
        QCOMPARE(view().selection(), undo::PaintObjList{photo});
        QCOMPARE(undoSteps(document()), 1);
        view().onEditUndo();
        // The photo had no frame or mask before, so undo leaves the property empty.
        QVERIFY(photo->getStringPropertyValue(property).isEmpty());
    }

    void aFrameDroppedOnATextAloneChangesNothing()
    {
        panels->designer->galleryModeValue = 2;
        // No photo lies beneath this text, so there is nothing for the frame to go to.
        auto text = std::make_shared<CPaintText>(platform::Rect{-50, -20, 100, 40});
        document().Add(text, false);
        const QVariantMap info = atIndex(1);
        view().onDropImage(&info, kOnPhoto, false);
        QCOMPARE(undoSteps(document()), 0);
        QVERIFY(view().selection().empty());
        QCOMPARE(view().cursor().shape(), Qt::ArrowCursor);
    }

    // ---- Backgrounds ----

    void aBackgroundOnTheRightHalfWithADisabledButtonStillPressesAdd()
    {
        // Gives the page a left and a right half; the drop point decides which one is meant.
        panels->env.album.setIsPanaromic(true);
        panels->designer->galleryModeValue = 4;
        panels->templates->position = 0;
        // Only the button of the left page, -1, is enabled, so a drop on the right half finds its
        // button disabled.
        panels->templates->enabledButtons = {-1};
        const platform::Rect right = document().getCanvasData()->getRightPage();
        const QVariantMap info = atIndex(1);
        view().onDropImage(&info, right.mid(), false);
        QVERIFY(panels->templates->clicks.empty());
        QCOMPARE(panels->templates->position, 0);
        // The add button works on whatever position is set, here still 0, so the press does not
        // depend on a page button having been clicked.
        QCOMPARE(panels->gallery->addPresses, 1);
        // Index 1 is selected in the ordinary gallery before or with the press; the first value
        // tells the big gallery from the ordinary one.
        QCOMPARE(panels->gallery->selected, (std::vector<std::pair<bool, int>>{{false, 1}}));
    }

    void aBackgroundOnAnEnabledHalfPicksThatPage()
    {
        panels->env.album.setIsPanaromic(true);
        panels->designer->galleryModeValue = 4;
        // Both page buttons are enabled, so the click on -1 comes from the drop point in the left
        // half and not from a lack of choice.
        panels->templates->enabledButtons = {-1, 1};
        const platform::Rect left = document().getCanvasData()->getLeftPage();
        const QVariantMap info = atIndex(0);
        view().onDropImage(&info, left.mid(), false);
        QCOMPARE(panels->templates->clicks, std::vector<int>{-1});
        QCOMPARE(panels->gallery->addPresses, 1);
    }

    void aBackgroundOutsideTheCanvasDoesNothing()
    {
        panels->designer->galleryModeValue = 4;
        const QVariantMap info = atIndex(0);
        // Off the canvas the add button is not pressed.
        view().onDropImage(&info, kOffPage, false);
        QCOMPARE(panels->gallery->addPresses, 0);
    }

    // ---- Storyboard favourites ----

    void aFavouriteOnAPhotoReplacesItAsOneUndoStep()
    {
        // Makes the index count in the storyboard's favourites. Index 0 is blue there and red in
        // the gallery, so the blue picture proves which list was read.
        panels->designer->fromThumb = true;
        auto photo = addPhoto(kPhotoRect, red, CPaintPhoto::kPhoto);
        const QVariantMap info = atIndex(0);
        view().onDropImage(&info, kOnPhoto, false);
        QCOMPARE(photo->getPhotoFileName(), blue);
        QCOMPARE(photoCount(), 1);
        // The flag holds for one drop; left set, it would send the next gallery drop to the
        // favourites as well.
        QVERIFY(!panels->designer->fromThumb);
        QCOMPARE(undoSteps(document()), 1);
        view().onEditUndo();
        QCOMPARE(photo->getPhotoFileName(), red);
    }

    void aFavouriteOnAClipArtPlacesANewPhoto()
    {
        panels->designer->fromThumb = true;
        // A favourite is treated as a photo, so a clip art under the drop point keeps its picture
        // and a second object appears.
        auto clipArt = addPhoto(kPhotoRect, red, CPaintPhoto::kClipArt);
        const QVariantMap info = atIndex(0);
        view().onDropImage(&info, kOnPhoto, false);
        QCOMPARE(clipArt->getPhotoFileName(), red);
        QCOMPARE(photoCount(), 2);
        QVERIFY(!panels->designer->fromThumb);
    }

    void aFavouriteOutsideTheCanvasKeepsTheStoryboardFlag()
    {
        panels->designer->fromThumb = true;
        const QVariantMap info = atIndex(0);
        view().onDropImage(&info, kOffPage, false);
        QCOMPARE(photoCount(), 0);
        // A drop that misses the canvas places nothing and leaves the flag as it was, in contrast
        // to the drops on the page above.
        QVERIFY(panels->designer->fromThumb);
    }
};

JORV_QTEST_MAIN(DropTest)
#include "DropTest.moc"
