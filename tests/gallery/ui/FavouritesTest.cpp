// The storyboard's favourites tab beside a real page window: the tab switches and their border,
// the pictures the list shows, a double-clicked favourite going into the selected photos, a
// placeholder or a new photo as one undo step, a favourite dragged onto the page, and removing
// one through the favourites menu.
#include "PhotoCommandFakes.h"
#include "fakes/GalleryFakes.h"

#include "gallery/QUBStoryBoardController.h"

#include "TestEnvironment.h"

#include "pageobjects/CPaintText.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QCursor>
#include <QDrag>
#include <QFile>
#include <QMenu>
#include <QtTest>

using platform::Rect;
using thumbctrl::QUBMacThumbnailMatrix;

namespace {

// The kinds of object a test page holds, bottom first.
enum class Held { Photo, Placeholder, Text };

} // namespace

// Data tables keep their columns as meta-types, so addColumn() and QFETCH need QList<Held>
// declared here. The macro specialises a Qt template in the global namespace and therefore has to
// stand outside the unnamed one.
Q_DECLARE_METATYPE(QList<Held>)

class FavouritesTest : public QObject {
    Q_OBJECT

private:
    // Declared before host and board so that it is destroyed after them: host keeps a raw pointer
    // to its album and a lambda with a raw pointer to its designer.
    std::unique_ptr<jorv::test::photocmd::PhotoPage> page;
    std::shared_ptr<jorv::test::FakeStoryBoardHost> host;
    std::shared_ptr<QUBStoryBoardController> board;

    // Valid only once init() has called createLists(); list(), matrix() and centre() dereference
    // what they get without a check.
    thumbctrl::QUBThumbListCtrl& list() const { return *board->favouritesList(); }
    QUBMacThumbnailMatrix& matrix() const { return *list().getThumbnailMatrix(); }
    QPoint centre(int index) const { return list().getItemRect(index).center(); }
    QUBDocument& document() const { return *page->document; }
    QUBDrawView& view() const { return *page->view; }

    // Returns the full path of the picture, which tests later compare with what an object or the
    // strip reports. The size differs from that of placeholder(), 60 by 40 against 40 by 30.
    QString picture(const char* name) const
    {
        return page->picture(QString::fromLatin1(name), 60, 40);
    }
    // The placeholder pictures lie in the folder of the programs.
    QString placeholder(const char* name) const
    {
        return page->picture(QString::fromLatin1(name), 40, 30, Qt::lightGray);
    }
    // A favourite as the controller adds one: into the album's list and the strip.
    void addFavourite(const QString& path)
    {
        page->env.album.addFileToFavPhotoList(path);
        board->appendFavourite(path);
        // Counted after the append, so a file the strip refuses leaves the border off: Layers.psd
        // gives a count of 0 and therefore false.
        board->setFavouritesBorder(board->favouriteCount() >= 1);
    }
    // The favourites tab shown with the favourite at index double-clicked, as the window system
    // delivers a double click.
    void doubleClick(int index)
    {
        // The list stays hidden until its tab is chosen, so the tab comes first and the clicks on
        // the matrix follow.
        QTest::mouseClick(board->m_THUMB_BTN_FAVORITE(), Qt::LeftButton);
        QTest::mouseClick(&matrix(), Qt::LeftButton, {}, centre(index));
        QTest::mouseDClick(&matrix(), Qt::LeftButton, {}, centre(index));
        // The matrix gets press, release, double click, release. For a widget, mouseDClick() sends
        // the double-click event alone, so the closing release has to be sent separately.
        QTest::mouseRelease(&matrix(), Qt::LeftButton, {}, centre(index));
    }
    std::shared_ptr<CPaintPhoto> photo(const QString& file)
    {
        return page->photo(Rect(-200, -150, 150, 100), file);
    }
    std::shared_ptr<CPaintText> text()
    {
        auto object = std::make_shared<CPaintText>(Rect(0, 0, 80, 30));
        // Must leave no undo step behind, as must photo(): the tests compare undoSteps() with
        // absolute numbers, and aSelectionWithoutPhotosRecordsNothing expects 0 with one of each
        // on the page.
        document().Add(object, false);
        return object;
    }
    // Drags the favourite at index out of the list; the drag ends over the page view at the
    // view's point.
    void dragOut(int index, QPoint onView)
    {
        // The cursor is the only carrier of the drop point, since no drop event is sent to the
        // view. It has to be in place before the move below starts the drag.
        QCursor::setPos(view().mapToGlobal(onView));
        // A real QDrag::exec() would wait in its own event loop for the platform to end the drag.
        // This runner returns at once, so the drag counts as finished while mouseMove() is still
        // being handled.
        QUBMacThumbnailMatrix::setDragRunnerForTesting([](QDrag&) {});
        QTest::mousePress(&matrix(), Qt::LeftButton, {}, centre(index));
        // Thirty pixels is well beyond Qt's default start distance of 10, so the press turns into
        // a drag and not a click.
        QTest::mouseMove(&matrix(), centre(index) + QPoint(30, 0));
        // The runner is static and would carry over into later tests. The drag is already over
        // here, so it can be taken out before the release.
        QUBMacThumbnailMatrix::setDragRunnerForTesting(nullptr);
        QTest::mouseRelease(&matrix(), Qt::LeftButton, {}, centre(index) + QPoint(30, 0));
    }
    QPoint pageCentre() const
    {
        // The page's origin is its middle, so page point (0, 0) turned into widget coordinates
        // gives the centre. The casts cut off fractions of a pixel.
        const platform::Point centre = view().toWidget(platform::Point(0.0, 0.0));
        return QPoint(int(centre.x), int(centre.y));
    }

private slots:
    // QtTest calls this before each test function and again for each data row, so no favourite,
    // object or undo step passes from one to the next. If the check at the end fails, the test
    // function is not run.
    void init()
    {
        page = std::make_unique<jorv::test::photocmd::PhotoPage>(1000, 800);
        // Makes the test's own folder the folder of the programs, so that the V.jpg made by
        // placeholder() is recognised as the placeholder picture.
        page->designer->applicationPath = page->env.dir.path();
        // The controller as the favourites ask it: the page's album, the page current, and the
        // drop flag kept by the page's designer, where the page view reads it.
        host = std::make_shared<jorv::test::FakeStoryBoardHost>();
        host->keptAlbum = &page->env.album;
        host->current = page->document;
        // The captured pointer is not owned. It stays valid because cleanup() drops board and host
        // before page, which owns the designer.
        host->onPhotoFromThumb = [designer = page->designer.get()](bool fromThumb) {
            designer->setPhotoFromThumb(fromThumb);
        };
        board = std::make_shared<QUBStoryBoardController>(host, nullptr);
        board->createLists();
        board->enableControls(true);
        // The page view hands the strip its window for drops when it is made.
        board->setDropWindow(page->view);
        // The page view reaches the controller through this shared service, so cleanup() has to
        // take it out again.
        PageViewServices::installStoryboard(board);
        board->window()->resize(600, 110);
        board->window()->show();
        // The mouse events and item rectangles of the tests need a window that is really on screen
        // and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(board->window()));
    }
    void cleanup()
    {
        // Taken out first so that the service no longer refers to a board about to go. Then the
        // order is users before used: board needs host, and host points into page.
        PageViewServices::installStoryboard(nullptr);
        board.reset();
        host.reset();
        page.reset();
    }

    // ---- The list and its tab ----

    void theListShowsTheAlbumsPictureKinds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("listed");
        QTest::newRow("tga") << "Beach.tga" << true;
        QTest::newRow("gif") << "Dog.gif" << true;
        QTest::newRow("jrv") << "Album.jrv" << true;
        QTest::newRow("upper-case JPG") << "Sea.JPG" << true;
        QTest::newRow("psd") << "Layers.psd" << false;
    }
    void theListShowsTheAlbumsPictureKinds()
    {
        QFETCH(QString, name);
        QFETCH(bool, listed);
        QCOMPARE(list().getStyle(), 0x2A12u);
        QVERIFY(!list().isStoryBoard());
        // The list only lists: a file it cannot read as a picture shows the placeholder.
        const QString path = page->env.dir.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        addFavourite(path);
        // For the refused psd row the strip stays empty: the count is 0, asking for index 0 gives
        // an empty string and the tab has no border.
        QCOMPARE(board->favouriteCount(), listed ? 1 : 0);
        QCOMPARE(board->favouritePhotoPath(0), listed ? path : QString());
        QCOMPARE(board->m_THUMB_BTN_FAVORITE()->showsBorder(), listed);
    }

    void aFavouriteStoredUpperCasedShowsTheFileOnDisk()
    {
        // A reopened album gives back its favourites upper-cased, as it stores them.
        const QString path = picture("Beach.jpg");
        // Appended directly, without the album's list, because only the strip's search is tested.
        // The whole path is in capitals, folders included, and the strip has to come back with the
        // spelling on disk.
        board->appendFavourite(path.toUpper());
        QCOMPARE(board->favouriteCount(), 1);
        QCOMPARE(board->favouritePhotoPath(0), path);
    }

    void theTabsShowOneListEach()
    {
        // Looked up by object name, so these strings have to match the names the controller gives
        // its two lists.
        QWidget* pages = board->window()->findChild<QWidget*>("otlLST_ALBUMPAGES");
        QWidget* favourites = board->window()->findChild<QWidget*>("otlLST_FAVPHOTOLST");
        QVERIFY(pages->isVisible());
        QVERIFY(!favourites->isVisible());
        addFavourite(picture("one.jpg"));
        // Switched off although there is a favourite, so that the border seen further down can
        // only come from the click on the tab.
        board->setFavouritesBorder(false);
        QTest::mouseClick(board->m_THUMB_BTN_FAVORITE(), Qt::LeftButton);
        QCOMPARE(board->mode(), QUBStoryBoardController::kFavouritesTab);
        QVERIFY(!pages->isVisible());
        QVERIFY(favourites->isVisible());
        QCOMPARE(board->m_THUMB_BTN_FAVORITE()->state(), 1);
        QCOMPARE(board->m_THUMB_BTN_ALBUM()->state(), 0);
        // The tab draws its border while it has favourites.
        QVERIFY(board->m_THUMB_BTN_FAVORITE()->showsBorder());
        QTest::mouseClick(board->m_THUMB_BTN_ALBUM(), Qt::LeftButton);
        QCOMPARE(board->mode(), QUBStoryBoardController::kPagesTab);
        QVERIFY(pages->isVisible());
        QVERIFY(!favourites->isVisible());
        QCOMPARE(board->m_THUMB_BTN_ALBUM()->state(), 1);
        QCOMPARE(board->m_THUMB_BTN_FAVORITE()->state(), 0);
    }

    void anEmptyFavouritesTabHasNoBorder()
    {
        // The opposite start to theTabsShowOneListEach: the border is forced on with no
        // favourites, and choosing the tab has to work it out anew.
        board->setFavouritesBorder(true);
        QTest::mouseClick(board->m_THUMB_BTN_FAVORITE(), Qt::LeftButton);
        QVERIFY(!board->m_THUMB_BTN_FAVORITE()->showsBorder());
    }

    // ---- A double-clicked favourite ----

    void selectedPhotosTakeTheFavouriteInOneStep()
    {
        const QString old = picture("old.jpg");
        const auto a = photo(old);
        const auto words = text();
        const auto b = photo(old);
        // The text between the two photos must be passed over: the photos change, the count stays
        // 3, and one undo brings both back.
        page->selectOnly({a, words, b});
        const QString favourite = picture("favourite.jpg");
        addFavourite(favourite);
        doubleClick(0);
        QCOMPARE(a->getPhotoFileName(), favourite);
        QCOMPARE(b->getPhotoFileName(), favourite);
        QCOMPARE(document().getObjects().size(), std::size_t(3));
        QCOMPARE(page->undoSteps(), 1);
        view().onEditUndo();
        QCOMPARE(a->getPhotoFileName(), old);
        QCOMPARE(b->getPhotoFileName(), old);
        QCOMPARE(document().getObjects().size(), std::size_t(3));
        QCOMPARE(page->undoSteps(), 0);
    }

    void aSelectionWithoutPhotosRecordsNothing()
    {
        const auto words = text();
        const auto clip = photo(picture("clip.png"));
        // Clip art is also a CPaintPhoto, so the class alone does not make an object a taker; its
        // image type has to be a photo too.
        clip->m_nPaintImg = CPaintPhoto::kClipArt;
        page->selectOnly({words, clip});
        addFavourite(picture("favourite.jpg"));
        doubleClick(0);
        QCOMPARE(clip->getPhotoFileName(), page->env.dir.filePath("clip.png"));
        // A selection without photos also rules out the fallback used when nothing is selected: no
        // new photo appears and the count stays 2.
        QCOMPARE(document().getObjects().size(), std::size_t(2));
        QCOMPARE(page->undoSteps(), 0);
    }

    void withoutSelectionTheLowestPlaceholderOrANewPhotoTakesIt_data()
    {
        QTest::addColumn<QList<Held>>("held");
        // The index of the object that takes the favourite, -1 for a new photo.
        QTest::addColumn<int>("taker");
        QTest::newRow("empty page") << QList<Held>{} << -1;
        QTest::newRow("placeholder above a photo")
            << QList<Held>{Held::Photo, Held::Placeholder} << 1;
        QTest::newRow("lowest of two placeholders")
            << QList<Held>{Held::Text, Held::Placeholder, Held::Placeholder} << 1;
        QTest::newRow("objects without placeholder") << QList<Held>{Held::Photo, Held::Text} << -1;
    }
    void withoutSelectionTheLowestPlaceholderOrANewPhotoTakesIt()
    {
        QFETCH(QList<Held>, held);
        QFETCH(int, taker);
        const QString normal = picture("normal.jpg");
        // The placeholder's name in other capitals is the placeholder all the same.
        const QString v = placeholder("V.jpg");
        // Only V.jpg is written to disk; this is the same path in other capitals.
        const QString vOtherCase = page->env.dir.filePath("v.JPG");
        std::vector<QString> before;
        bool firstPlaceholder = true;
        for (Held kind : held) {
            if (kind == Held::Text) {
                text();
                // An empty entry keeps before in step with the document's objects, so that one
                // index serves both.
                before.push_back({});
                continue;
            }
            const auto object = photo(normal);
            if (kind == Held::Placeholder) {
                // The lowest placeholder gets the odd spelling. With Text, Placeholder,
                // Placeholder, object 1 holds v.JPG and object 2 holds V.jpg, so a comparison that
                // minds case would pick 2 instead of the expected 1.
                object->setPhotoFileName(firstPlaceholder ? vOtherCase : v);
                firstPlaceholder = false;
            }
            before.push_back(object->getPhotoFileName());
        }
        const QString favourite = picture("favourite.jpg");
        addFavourite(favourite);
        doubleClick(0);
        const undo::PaintObjList& objects = document().getObjects();
        // Filling a placeholder keeps the count, a new photo adds one: Photo and Text with taker
        // -1 give 2 + 1 = 3.
        QCOMPARE(objects.size(), std::size_t(held.size()) + (taker < 0 ? 1 : 0));
        for (int i = 0; i < held.size(); ++i) {
            if (held[i] == Held::Text)
                continue;
            QCOMPARE(objects[std::size_t(i)]->getPhotoFileName(),
                     i == taker ? favourite : before[std::size_t(i)]);
        }
        if (taker < 0) {
            // A new photo goes on top, which is the end of the list, so the indices of the older
            // objects still hold in the loop above.
            QCOMPARE(objects.back()->getPhotoFileName(), favourite);
            QCOMPARE(objects.back()->getPaintImgType(), int(CPaintPhoto::kPhoto));
        }
        QCOMPARE(page->undoSteps(), 1);
        view().onEditUndo();
        QCOMPARE(document().getObjects().size(), std::size_t(held.size()));
        if (taker >= 0)
            QCOMPARE(document().getObjects()[std::size_t(taker)]->getPhotoFileName(),
                     before[std::size_t(taker)]);
    }

    void withoutACurrentPageNothingHappens()
    {
        // Set after init(), so the controller has to ask the host for the page when the double
        // click comes.
        host->current = nullptr;
        addFavourite(picture("favourite.jpg"));
        doubleClick(0);
        QVERIFY(document().getObjects().empty());
        QCOMPARE(page->undoSteps(), 0);
    }

    // ---- Dragged onto the page ----

    void aFavouriteDraggedOntoThePageBecomesAPhotoThere()
    {
        const QString favourite = picture("favourite.jpg");
        // A first favourite that is not dragged shows that the drag takes the one under the
        // pointer, index 1, and not simply the first.
        addFavourite(picture("other.jpg"));
        addFavourite(favourite);
        QTest::mouseClick(board->m_THUMB_BTN_FAVORITE(), Qt::LeftButton);
        dragOut(1, pageCentre());
        QCOMPARE(document().getObjects().size(), std::size_t(1));
        const undo::PaintObjPtr placed = document().getObjects().front();
        QCOMPARE(placed->getPhotoFileName(), favourite);
        // Placed where the drag image was: its corner left of and above the pointer.
        QVERIFY(placed->getPosition().x() < 0.0);
        QVERIFY(placed->getPosition().y() < 0.0);
        QCOMPARE(page->undoSteps(), 1);
        // The flag goes up once for the drag and down once after it; a second call either way
        // would fail this.
        QCOMPARE(host->photoFlags, (std::vector<bool>{true, false}));
    }

    void aFavouriteDroppedOnAPhotoReplacesItsPicture()
    {
        const QString old = picture("old.jpg");
        // Lies around the page's origin, so a drop at pageCentre() falls on it.
        const auto target = page->photo(Rect(-100, -100, 200, 200), old);
        const QString favourite = picture("favourite.jpg");
        addFavourite(favourite);
        QTest::mouseClick(board->m_THUMB_BTN_FAVORITE(), Qt::LeftButton);
        dragOut(0, pageCentre());
        QCOMPARE(document().getObjects().size(), std::size_t(1));
        QCOMPARE(target->getPhotoFileName(), favourite);
        QCOMPARE(page->undoSteps(), 1);
        view().onEditUndo();
        QCOMPARE(target->getPhotoFileName(), old);
    }

    void aDropBesideThePageLeavesNoFavouriteFlag()
    {
        addFavourite(picture("favourite.jpg"));
        QTest::mouseClick(board->m_THUMB_BTN_FAVORITE(), Qt::LeftButton);
        // Left of and above the view's own corner, hence off the page.
        dragOut(0, QPoint(-400, -400));
        QVERIFY(document().getObjects().empty());
        // Asks the designer, where the page view reads the flag, so what counts is the state left
        // after the drag. A flag still up would mark a later drop as coming from the favourites.
        QVERIFY(!page->designer->photoFromThumb());
    }

    void withoutACurrentPageADropDoesNothing()
    {
        host->current = nullptr;
        addFavourite(picture("favourite.jpg"));
        QTest::mouseClick(board->m_THUMB_BTN_FAVORITE(), Qt::LeftButton);
        dragOut(0, pageCentre());
        QVERIFY(document().getObjects().empty());
        // Without a page the flag is never even raised, unlike a drop beside the page, which has
        // only to leave it down.
        QVERIFY(host->photoFlags.empty());
    }

    // ---- The favourites menu ----

    void removingTheOnlyFavouriteTurnsTheBorderOff()
    {
        const QString favourite = picture("favourite.jpg");
        addFavourite(favourite);
        QTest::mouseClick(board->m_THUMB_BTN_FAVORITE(), Qt::LeftButton);
        QVERIFY(board->m_THUMB_BTN_FAVORITE()->showsBorder());
        QTest::mouseClick(&matrix(), Qt::RightButton, {}, centre(0));
        // The menu may open only once events are processed, so this keeps trying instead of
        // checking once.
        QTRY_VERIFY(board->contextMenuforFavo()->isVisible());
        board->contextMenuforFavo()->hide();
        // The right click chose the favourite, and the choice has to outlast the closed menu
        // because the delete action works on it.
        QCOMPARE(board->selectedIndex(), 0);
        board->favouriteDeleteAction()->trigger();
        QCOMPARE(board->favouriteCount(), 0);
        QCOMPARE(page->env.album.getNoFavPhotosInAlbum(), 0);
        QVERIFY(!board->m_THUMB_BTN_FAVORITE()->showsBorder());
        // The picture itself stays where it is.
        QVERIFY(QFile::exists(favourite));
    }

    void removingOneOfTwoKeepsTheBorderAndTheOther()
    {
        const QString first = picture("first.jpg");
        const QString second = picture("second.jpg");
        addFavourite(first);
        addFavourite(second);
        QTest::mouseClick(board->m_THUMB_BTN_FAVORITE(), Qt::LeftButton);
        QTest::mouseClick(&matrix(), Qt::RightButton, {}, centre(0));
        QTRY_VERIFY(board->contextMenuforFavo()->isVisible());
        board->contextMenuforFavo()->hide();
        board->favouriteDeleteAction()->trigger();
        QCOMPARE(board->favouriteCount(), 1);
        // The remaining favourite moves up from index 1 to 0.
        QCOMPARE(board->favouritePhotoPath(0), second);
        QCOMPARE(page->env.album.getNoFavPhotosInAlbum(), 1);
        // The album keeps its favourites as it keeps used files: without regard to case.
        QCOMPARE(page->env.album.getAtOfFavFileName(0).compare(second, Qt::CaseInsensitive), 0);
        QVERIFY(board->m_THUMB_BTN_FAVORITE()->showsBorder());
    }

    void deleteWithoutARightClickedFavouriteRemovesNothing()
    {
        addFavourite(picture("favourite.jpg"));
        QTest::mouseClick(board->m_THUMB_BTN_FAVORITE(), Qt::LeftButton);
        // Called directly, as no menu was opened: the tab is showing and holds a favourite, but no
        // right click has chosen one.
        board->onMenuDelClk();
        QCOMPARE(board->favouriteCount(), 1);
        QCOMPARE(page->env.album.getNoFavPhotosInAlbum(), 1);
    }
};

// The Q_OBJECT class is declared in a source file, so its moc output has to be included below,
// after the class.
JORV_QTEST_MAIN(FavouritesTest)
#include "FavouritesTest.moc"
