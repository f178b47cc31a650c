// The photo placement and crop commands of the page view driven on a real page: dropping and
// adding pictures, the background, filling a frame, re-fitting, the information panel's values,
// zoom steps inside the frame and the crop reset, each with its undo step.
#include "PhotoCommandFakes.h"

#include "TestEnvironment.h"

#include "pageobjects/GridLine.h"
#include "pageview/view/PicturePlacer.h"

#include <QtTest>

using namespace jorv::test::photocmd;
using platform::Point;
using platform::Rect;
using platform::Size;

// Each test opens its own page and compares exact rectangles. Page coordinates have their origin
// at the centre of the canvas, so a canvas of 1000 x 800 covers (-500, -400) to (500, 400). Frames
// are given in page units, crops (the shape rectangle) in pixels of the picture file. An empty
// crop together with m_iShape 0 stands for the uncropped picture.
class PhotoPlacementTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PhotoPage> page;

    // Called first in each test, because the page does not exist before it. Actual size makes one
    // screen unit one page unit, which the expected drop offsets rely on.
    void open(int width = 1000, int height = 800)
    {
        page = std::make_unique<PhotoPage>(width, height);
        page->view->doZoomActualSize();
    }

private slots:
    // Qt Test calls this after each test function and each data row, also when a failed check has
    // returned early, so no page is carried over into the next run.
    void cleanup() { page.reset(); }

    // ---- Placing a dropped or added picture ----

    void droppedPictureIsFittedUnderTheCursor_data()
    {
        // Qt Test runs the function of the same name without the suffix once for each row added
        // here.
        QTest::addColumn<int>("pictureWidth");
        QTest::addColumn<int>("pictureHeight");
        QTest::addColumn<Rect>("expected");
        // 40 % of the canvas width, the corner 50 left of and 33 above the drop at zoom 1.
        QTest::newRow("large landscape")
            << 3000 << 2000 << Rect(50, 67, 400, float(2000.0f * 400.0f / 3000.0f));
        // A picture that fits keeps its pixel size.
        QTest::newRow("small") << 200 << 100 << Rect(50, 75, 200, 100);
        // A portrait picture higher than the canvas: 40 % of its height.
        QTest::newRow("tall") << 500 << 1000 << Rect(75, 50, 160, 320);
    }

    // The corner lies 50 from the drop along the picture's longer side and proportionally less
    // along the shorter, cut to whole units. The large picture is placed 400 x 266.67, so it moves
    // up 50 * 266.67 / 400 = 33.3, cut to 33, and y is 67. The tall one is placed 160 x 320 and
    // moves 50 * 160 / 320 = 25 to the left and 50 up.
    void droppedPictureIsFittedUnderTheCursor()
    {
        QFETCH(int, pictureWidth);
        QFETCH(int, pictureHeight);
        QFETCH(Rect, expected);
        open();
        const QString path = page->picture(QStringLiteral("dropped.jpg"), pictureWidth,
                                           pictureHeight);
        const std::shared_ptr<CPaintPhoto> photo = page->view->creatPlacePhoto(
            path, QStringLiteral("Photo"), Point{100, 100});
        QVERIFY(photo != nullptr);
        QCOMPARE(photo->getPosition(), expected);
        QCOMPARE(photo->getBaseRect(), expected);
        QCOMPARE(photo->m_iOldWidth, float(expected.width()));
        QCOMPARE(photo->getPhotoFileName(), path);
        QCOMPARE(page->document->getObjects().back(), undo::PaintObjPtr(photo));
        QCOMPARE(page->view->selection(), undo::PaintObjList{photo});
        QCOMPARE(page->undoSteps(), 1);

        page->view->onEditUndo();
        QVERIFY(page->document->getObjects().empty());
        page->view->onEditRedo();
        // Objects are compared by pointer: redo must put back the same photo, not an equal copy.
        QCOMPARE(page->document->getObjects().back(), undo::PaintObjPtr(photo));
        QCOMPARE(photo->getPosition(), expected);
    }

    // The offset from the cursor is a screen distance, so in page units it shrinks as the zoom
    // grows. At zoom 2 it would be 50 / 2 = 25 across and 50 * 266.67 / 400 / 2 = 16.7, cut to 16,
    // upwards. Dropping at the origin leaves just the negated offset as the position.
    void dropCornerFollowsTheZoom()
    {
        open();
        page->view->doZoomIn();
        page->view->doZoomIn();
        const float zoom = page->view->zoomScale();
        // At zoom 1 the division would not show, and the test would prove nothing about it.
        QVERIFY(zoom != 1.0f);
        const QString path = page->picture(QStringLiteral("dropped.jpg"), 3000, 2000);
        const auto photo = page->view->creatPlacePhoto(path, QStringLiteral("Photo"), Point{0, 0});
        QVERIFY(photo != nullptr);
        const float h = float(photo->getPosition().height());
        QCOMPARE(photo->getPosition().x(), -std::trunc(50.0 / zoom));
        // The 400 is the placed width, 40 % of the 1000 wide canvas, which the zoom does not
        // alter.
        QCOMPARE(photo->getPosition().y(), -double(std::trunc(50.0f * h / 400.0f / zoom)));
    }

    void kindTextChoosesThePictureKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("expected");
        QTest::newRow("photo") << "Photo" << int(CPaintPhoto::kPhoto);
        QTest::newRow("clip art") << "Cliparts" << int(CPaintPhoto::kClipArt);
        QTest::newRow("title") << "Titles" << int(CPaintPhoto::kTitle);
        QTest::newRow("other text keeps the default") << "Masks" << int(CPaintPhoto::kPhoto);
    }

    // The overload with a drop point and the one without must read the kind text alike.
    void kindTextChoosesThePictureKind()
    {
        QFETCH(QString, kind);
        QFETCH(int, expected);
        open();
        const QString path = page->picture(QStringLiteral("kind.jpg"), 60, 40);
        const auto dropped = page->view->creatPlacePhoto(path, kind, Point{0, 0});
        const auto added = page->view->creatPlacePhoto(path, kind);
        QVERIFY(dropped && added);
        QCOMPARE(dropped->m_nPaintImg, expected);
        QCOMPARE(added->m_nPaintImg, expected);
    }

    // Without a drop point the picture gets the same 40 % width but is centred on the page origin,
    // and nothing is cut to whole units: the corner is (-200, -133.33) for a size of 400 x 266.67.
    void galleryPictureIsCentredOnTheCanvas()
    {
        open();
        const QString path = page->picture(QStringLiteral("added.jpg"), 3000, 2000);
        const auto photo = page->view->creatPlacePhoto(path, QStringLiteral("Photo"));
        QVERIFY(photo != nullptr);
        const float h = 2000.0f * 400.0f / 3000.0f;
        QCOMPARE(photo->getPosition(), Rect(-200, -h * 0.5f, 400, h));
        QCOMPARE(page->undoSteps(), 1);
        page->view->onEditUndo();
        QVERIFY(page->document->getObjects().empty());
        page->view->onEditRedo();
        QCOMPARE(page->document->getObjects(), undo::PaintObjList{photo});
        QCOMPARE(page->view->selection(), undo::PaintObjList{photo});
    }

    // While the flag is set, a placed picture still records its undo action but no step count. The
    // caller has to push the count afterwards, and the number pushed decides how many actions one
    // undo takes back.
    void addButtonLeavesTheStepCountToTheGallery()
    {
        open();
        const QString path = page->picture(QStringLiteral("added.jpg"), 60, 40);
        page->view->setFlagIsAddBtnClicked(true);
        QVERIFY(page->view->creatPlacePhoto(path, QStringLiteral("Photo")));
        QVERIFY(page->view->creatPlacePhoto(path, QStringLiteral("Photo")));
        page->view->setFlagIsAddBtnClicked(false);
        // Two pictures are on the page, yet no step is counted so far.
        QCOMPARE(page->undoSteps(), 0);
        // The gallery's own count of the two makes them one step.
        page->view->pushLastActionNumbers(2);
        page->view->onEditUndo();
        QVERIFY(page->document->getObjects().empty());
    }

    // Covers a file that exists but holds no image and a file that does not exist, through each
    // way of placing a picture. A failed call must leave no object, no undo step and no edited
    // mark.
    void unreadablePictureChangesNothing()
    {
        open();
        const QString broken = QDir(page->env.dir.path()).filePath(QStringLiteral("broken.jpg"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        // Closing writes the buffered text out before the view tries to read the file.
        file.close();
        const QString missing = QDir(page->env.dir.path()).filePath(QStringLiteral("missing.jpg"));
        for (const QString& path : {broken, missing}) {
            QVERIFY(!page->view->creatPlacePhoto(path, QStringLiteral("Photo"), Point{0, 0}));
            QVERIFY(!page->view->creatPlacePhoto(path, QStringLiteral("Photo")));
            QVERIFY(!page->view->setPhotoAsBG(path, QStringLiteral("Photo")));
        }
        QVERIFY(page->document->getObjects().empty());
        QCOMPARE(page->undoSteps(), 0);
        QVERIFY(!page->document->isDocumentEdited());

        // An existing frame keeps its picture and crop.
        const QString good = page->picture(QStringLiteral("good.jpg"), 300, 200);
        const auto photo = page->photo(Rect(0, 0, 150, 100), good);
        const Rect crop = photo->getShapeRect();
        // The result of this call is not looked at, so the checks below compare the frame's file
        // name, crop and position instead.
        page->view->replaceDummyPhoto(*photo, broken);
        QVERIFY(!page->view->setPhotoSize(*photo, missing, 50, 50, 0, 0, QStringLiteral("Photo")));
        QCOMPARE(photo->getPhotoFileName(), good);
        QCOMPARE(photo->getShapeRect(), crop);
        QCOMPARE(photo->getPosition(), Rect(0, 0, 150, 100));
    }

    // ---- Gallery pictures placed in one call ----

    void placedPicturesAreOneUndoStep()
    {
        open();
        const QString placeholder = page->picture(QStringLiteral("placeholder.jpg"), 300, 200);
        const QString into = page->picture(QStringLiteral("into.jpg"), 600, 400);
        const QString added = page->picture(QStringLiteral("added.jpg"), 60, 40);
        const QString missing = QDir(page->env.dir.path()).filePath(QStringLiteral("gone.jpg"));
        const auto frame = page->photo(Rect(0, 0, 300, 200), placeholder);
        // As after the first paint selected the frame numbered 1.
        page->view->paintState.m_bSelPhotoA = false;
        // The placements made inside the callback are counted together and become one step,
        // whether they fill an existing frame or add an object.
        page->view->placePictures([&](pageview::PicturePlacer& placer) {
            placer.intoPhoto(frame, into, true, true);
            QVERIFY(placer.asNewObject(added, QStringLiteral("Cliparts")));
            // An unreadable picture is no action of the step.
            QVERIFY(!placer.asNewObject(missing, QStringLiteral("Photo")));
            QCOMPARE(placer.actions(), 2);
        });
        QCOMPARE(frame->getPhotoFileName(), into);
        QCOMPARE(int(page->document->getObjects().size()), 2);
        QCOMPARE(page->document->getObjects().back()->getPaintImgType(),
                 int(CPaintPhoto::kClipArt));
        // Cleared above, the flag must be set again once a picture has been placed.
        QVERIFY(page->view->paintState.m_bSelPhotoA);
        QCOMPARE(page->undoSteps(), 1);

        // One undo reverts both actions: the added clip art goes and the frame gets its
        // placeholder back.
        page->view->onEditUndo();
        QCOMPARE(page->document->getObjects(), undo::PaintObjList{frame});
        QCOMPARE(frame->getPhotoFileName(), placeholder);
        QCOMPARE(page->undoSteps(), 0);
        page->view->onEditRedo();
        QCOMPARE(frame->getPhotoFileName(), into);
        QCOMPARE(int(page->document->getObjects().size()), 2);
    }

    // Neither a callback whose only picture fails nor an empty one may leave a step. Otherwise the
    // user would meet an undo that does nothing.
    void placingNothingMakesNoStep()
    {
        open();
        const QString missing = QDir(page->env.dir.path()).filePath(QStringLiteral("gone.jpg"));
        page->view->placePictures([&](pageview::PicturePlacer& placer) {
            QVERIFY(!placer.asNewObject(missing, QStringLiteral("Photo")));
        });
        page->view->placePictures([](pageview::PicturePlacer&) {});
        QVERIFY(page->document->getObjects().empty());
        QCOMPARE(page->undoSteps(), 0);
        QVERIFY(!page->document->isDocumentEdited());
    }

    // ---- Background ----

    void backgroundIsSetOnceAndReplacedAfterwards()
    {
        open();
        const QString first = page->picture(QStringLiteral("first.jpg"), 3000, 2000);
        const QString second = page->picture(QStringLiteral("second.jpg"), 800, 1200);
        // Added before the background, so the checks can tell that the background goes in at the
        // front of the list and not at its end.
        const auto front = std::make_shared<CPaintShape>(Rect(0, 0, 50, 50), false);
        page->document->Add(front, false);

        QVERIFY(page->view->setPhotoAsBG(first, QStringLiteral("Photo")));
        QCOMPARE(page->document->getObjects().size(), std::size_t(2));
        auto background = std::dynamic_pointer_cast<CPaintPhoto>(
            page->document->getObjects().front());
        QVERIFY(background != nullptr);
        QVERIFY(background->m_bSetAsBG);
        QVERIFY(background->m_bLock);
        QCOMPARE(background->m_iShape, 1);
        QCOMPARE(background->getPosition(), Rect(-500, -400, 1000, 800));
        // 3000 x 2000 cut to the canvas ratio 1000 : 800 and centred.
        QCOMPARE(background->getShapeRect(), Rect(250, 0, 2500, 2000));

        // The second call reuses the existing background object: the list keeps its size and its
        // first pointer, and just the picture and crop change.
        QVERIFY(page->view->setPhotoAsBG(second, QStringLiteral("Photo")));
        QCOMPARE(page->document->getObjects().size(), std::size_t(2));
        QCOMPARE(page->document->getObjects().front(), undo::PaintObjPtr(background));
        QCOMPARE(background->getPhotoFileName(), second);
        // 800 x 1200 cut to 1000 : 800 keeps the full width. The height is 800 * 800 / 1000 = 640,
        // centred at (1200 - 640) / 2 = 280.
        QCOMPARE(background->getShapeRect(), Rect(0, 280, 800, 640));
        QCOMPARE(page->undoSteps(), 2);
        QCOMPARE(page->designer->indicatorRefreshes, 2);

        // The two calls are separate steps of different kinds: the first undo brings back the
        // earlier picture with its crop, the second removes the background object.
        page->view->onEditUndo();
        QCOMPARE(background->getPhotoFileName(), first);
        QCOMPARE(background->getShapeRect(), Rect(250, 0, 2500, 2000));
        page->view->onEditUndo();
        QCOMPARE(page->document->getObjects(), undo::PaintObjList{front});
        page->view->onEditRedo();
        page->view->onEditRedo();
        QCOMPARE(page->document->getObjects().front(), undo::PaintObjPtr(background));
        QCOMPARE(background->getPhotoFileName(), second);
    }

    // ---- Filling a frame ----

    void frameGetsACentredCropOfItsRatio_data()
    {
        QTest::addColumn<Rect>("frame");
        QTest::addColumn<Rect>("crop");
        // A landscape picture in a portrait frame: the full height, centred across.
        QTest::newRow("portrait frame") << Rect(0, 0, 200, 300) << Rect(833.5, 0, 1333, 2000);
        // Here the full width is kept: 3000 * 100 / 300 = 1000 high, starting at (2000 - 1000) / 2
        // = 500.
        QTest::newRow("wide frame") << Rect(0, 0, 300, 100) << Rect(0, 500, 3000, 1000);
        QTest::newRow("same ratio") << Rect(0, 0, 300, 200) << Rect(0, 0, 3000, 2000);
    }

    // The crop takes the frame's ratio, as large as the picture allows, with its computed side cut
    // to a whole pixel. For the portrait frame 2000 * 200 / 300 = 1333.3 becomes 1333, while the
    // centring keeps its half: (3000 - 1333) / 2 = 833.5.
    void frameGetsACentredCropOfItsRatio()
    {
        QFETCH(Rect, frame);
        QFETCH(Rect, crop);
        open();
        const QString path = page->picture(QStringLiteral("landscape.jpg"), 3000, 2000);
        auto photo = std::make_shared<CPaintPhoto>(frame);
        // Left over from an earlier crop, as it were: both values start out set so that their
        // reset below is a real change.
        photo->m_iRotateAngelB4Crop = 90;
        photo->m_bDragOnPhoto = true;
        page->document->Add(photo, false);
        page->view->replaceDummyPhoto(*photo, path);
        QCOMPARE(photo->getShapeRect(), crop);
        QCOMPARE(photo->m_iShape, 1);
        QCOMPARE(photo->getPosition(), frame);
        QCOMPARE(photo->m_iRotateAngelB4Crop, 0);
        QVERIFY(!photo->m_bDragOnPhoto);
        // The page fixture starts with this flag set, so false shows that filling the frame
        // cleared it.
        QVERIFY(!page->designer->cropAppliedFlag);
        QVERIFY(page->document->isDocumentEdited());
    }

    // In gallery mode 1 clip art is not cropped to the frame. It takes its pixel size around the
    // frame's centre: the centre of a 200 x 300 frame is (100, 150), so a 300 x 200 picture starts
    // at (100 - 150, 150 - 100) = (-50, 50).
    void clipArtInTheBigGalleryKeepsItsOwnSize()
    {
        open();
        page->designer->galleryModeValue = 1;
        const QString path = page->picture(QStringLiteral("clipart.jpg"), 300, 200);
        auto photo = std::make_shared<CPaintPhoto>(Rect(0, 0, 200, 300));
        photo->m_nPaintImg = CPaintPhoto::kClipArt;
        page->document->Add(photo, false);
        page->view->replaceDummyPhoto(*photo, path);
        QCOMPARE(photo->m_iShape, 0);
        QCOMPARE(photo->getShapeRect(), Rect());
        QCOMPARE(photo->getPosition(), Rect(-50, 50, 300, 200));
        QCOMPARE(photo->getBaseRect(), Rect(-50, 50, 300, 200));
    }

    // ---- Re-fitting ----

    void refitKeepsTheCropCentre_data()
    {
        QTest::addColumn<Rect>("crop");
        QTest::addColumn<Rect>("expected");
        // The crop's width of 1000 stays and its height follows the new 200 : 100 frame, giving
        // 500. The centre (1500, 1000) stays too, so y is 1000 - 250 = 750.
        QTest::newRow("cropped") << Rect(1000, 500, 1000, 1000) << Rect(1000, 750, 1000, 500);
        // An empty crop counts as the whole picture: 3000 wide gives 1500 high, centred at (2000 -
        // 1500) / 2 = 250.
        QTest::newRow("no crop") << Rect() << Rect(0, 250, 3000, 1500);
    }

    void refitKeepsTheCropCentre()
    {
        QFETCH(Rect, crop);
        QFETCH(Rect, expected);
        open();
        const QString path = page->picture(QStringLiteral("refit.jpg"), 3000, 2000);
        auto photo = std::make_shared<CPaintPhoto>(Rect(0, 0, 100, 100));
        photo->setShapeRect(crop);
        page->document->Add(photo, false);
        // The fractions are cut off before the crop is worked out. The raw ratio 200.7 : 100.2
        // would give a crop about 499 high instead of the expected 500.
        QVERIFY(page->view->setPhotoSize(*photo, path, 200.7f, 100.2f, 10.9f, 20.5f,
                                         QStringLiteral("Photo")));
        QCOMPARE(photo->getPosition(), Rect(10, 20, 200, 100));
        QCOMPARE(photo->getBaseRect(), Rect(10, 20, 200, 100));
        QCOMPARE(photo->getShapeRect(), expected);
        QCOMPARE(photo->m_iShape, 1);
    }

    // ---- The information panel ----

    void panelValuesKeepEachOriginOfSeveralObjects()
    {
        open();
        const QString path = page->picture(QStringLiteral("panel.jpg"), 300, 200);
        const auto photo = page->photo(Rect(-300, -300, 90, 60), path);
        const auto shape = std::make_shared<CPaintShape>(Rect(0, 0, 40, 40), false);
        const auto text = std::make_shared<CPaintText>(Rect(100, 100, 50, 20));
        const auto line = std::make_shared<CPaintLine>(Rect(200, 200, 50, 50));
        for (const undo::PaintObjPtr& object :
             {undo::PaintObjPtr(shape), undo::PaintObjPtr(text), undo::PaintObjPtr(line)})
            page->document->Add(object, false);
        // With several objects selected the panel's size applies but its x and y do not, or the
        // objects would all land on one spot.
        page->selectOnly({photo, shape, text, line});
        page->panel.width = 120.6f;
        page->panel.height = 80.2f;
        page->panel.x = -10.0f;
        page->panel.y = -20.0f;
        page->view->onUpdatePhoto(page->panel);
        // A photo's size is cut to whole units, whereas shape and text below keep the fractions
        // and a line keeps its rectangle.
        QCOMPARE(photo->getPosition(), Rect(-300, -300, 120, 80));
        QCOMPARE(shape->getPosition(), Rect(0, 0, 120.6f, 80.2f));
        QCOMPARE(text->getPosition(), Rect(100, 100, 120.6f, 80.2f));
        QCOMPARE(line->getPosition(), Rect(200, 200, 50, 50));
        // One step of the one action recorded (the photo's).
        QCOMPARE(page->undoSteps(), 1);
        page->view->onEditUndo();
        QCOMPARE(photo->getPosition(), Rect(-300, -300, 90, 60));
        page->view->onEditRedo();
        QCOMPARE(photo->getPosition(), Rect(-300, -300, 120, 80));
    }

    void panelValuesMoveOneObjectAndTheGuide()
    {
        open();
        const auto shape = std::make_shared<CPaintShape>(Rect(0, 0, 40, 40), false);
        page->document->Add(shape, false);
        // With a single object selected the panel's x and y apply as well as its size.
        page->selectOnly({shape});
        auto guide = std::make_shared<GridLine>();
        guide->setGirddLine_Start_Point(Point{0, -400});
        guide->setGirddLine_End_Point(Point{0, 400});
        // The update also writes to the page's active guide line, so one has to be set before the
        // call.
        page->env.album.getActiveAlbumPage(0)->setCurrentActiveGridLine(guide);
        page->panel.width = 60;
        page->panel.height = 30;
        page->panel.x = -100;
        page->panel.y = 50;
        page->view->onUpdatePhoto(page->panel);
        QCOMPARE(shape->getPosition(), Rect(-100, 50, 60, 30));
        QCOMPARE(guide->getGirddLine_Start_Point(), (Point{-100, 50}));
        QCOMPARE(guide->getGirddLine_End_Point(), (Point{-100, 50}));
        // Nothing without the panel's confirmation.
        page->panel.confirmed = false;
        page->panel.x = 0;
        // The x changed just above would show in the shape's position if the unconfirmed values
        // were used.
        page->view->onUpdatePhoto(page->panel);
        QCOMPARE(shape->getPosition(), Rect(-100, 50, 60, 30));
    }

    void zeroPanelSizeEndsAtTheFirstPhotoOrShape()
    {
        open();
        const QString path = page->picture(QStringLiteral("panel.jpg"), 300, 200);
        const auto text = std::make_shared<CPaintText>(Rect(100, 100, 50, 20));
        page->document->Add(text, false);
        const auto photo = page->photo(Rect(-300, -300, 90, 60), path);
        const auto shape = std::make_shared<CPaintShape>(Rect(0, 0, 40, 40), false);
        page->document->Add(shape, false);
        // The text comes first, in the document as in the selection. Since the run ends at the
        // photo, the order decides which objects still change.
        page->selectOnly({text, photo, shape});
        // One zero side is enough to end the run; the height stays valid.
        page->panel.width = 0;
        page->panel.height = 30;
        page->view->onUpdatePhoto(page->panel);
        // The text before the photo keeps its change; the photo and the shape are untouched
        // and no step is recorded for an empty change.
        QCOMPARE(text->getPosition(), Rect(100, 100, 0, 30));
        QCOMPARE(photo->getPosition(), Rect(-300, -300, 90, 60));
        QCOMPARE(shape->getPosition(), Rect(0, 0, 40, 40));
        QCOMPARE(page->undoSteps(), 0);
    }

    // ---- Zoom and crop inside the frame ----

    void zoomRunIsOneUndoStep()
    {
        open();
        const QString path = page->picture(QStringLiteral("zoom.jpg"), 3000, 2000);
        // One page unit per picture pixel: the picture has margins around the frame to zoom
        // out into once zoomed in.
        const auto photo = page->photo(Rect(-1500, -1000, 3000, 2000), path);
        // Zooming in needs a working bitmap on the photo, which the page drawing would otherwise
        // supply.
        PhotoPage::giveBitmap(*photo, 1000, 700);
        page->selectOnly({photo});
        QCOMPARE(photo->getShapeRect(), Rect(0, 0, 3000, 2000));

        page->view->onPhotoZoomIn();
        // One step takes 2.5 % of the picture off the crop: 75 of 3000 and 50 of 2000, half on
        // each side, hence the corner (37.5, 25).
        QCOMPARE(photo->getShapeRect(), Rect(37.5, 25, 2925, 1950));
        QVERIFY(photo->m_bUpdateCrpoRect);
        page->view->onPhotoZoomIn();
        page->view->onPhotoZoomIn();
        // The steps add up evenly and do not compound: three of them take off 3 * 75 = 225,
        // leaving 2775. Zooms in the same direction on the same photo join the first one's undo
        // step.
        QCOMPARE(photo->getShapeRect(), Rect(112.5, 75, 2775, 1850));
        QCOMPARE(page->undoSteps(), 1);

        // A single undo goes back over all three zooms to the crop from before the run.
        page->view->onEditUndo();
        QCOMPARE(photo->getShapeRect(), Rect(0, 0, 3000, 2000));
        page->view->onEditRedo();
        QCOMPARE(photo->getShapeRect(), Rect(112.5, 75, 2775, 1850));

        // The other direction starts a new step.
        page->view->onPhotoZoomOut();
        // One step back out adds 75 x 50 again, so the corner moves from 112.5 to 75 and from 75
        // to 50.
        QCOMPARE(photo->getShapeRect(), Rect(75, 50, 2850, 1900));
        QCOMPARE(page->undoSteps(), 2);
    }

    // A run of zooms ends at an undo and at a change of photo, even though the direction stays the
    // same. If the run went on, the new zoom would have no step of its own to undo.
    void zoomAfterAnUndoOrOnAnotherPhotoIsANewStep()
    {
        open();
        const QString path = page->picture(QStringLiteral("zoom.jpg"), 3000, 2000);
        const auto a = page->photo(Rect(-1500, -1000, 3000, 2000), path);
        const auto b = page->photo(Rect(-1500, -1000, 3000, 2000), path);
        PhotoPage::giveBitmap(*a, 1000, 700);
        PhotoPage::giveBitmap(*b, 1000, 700);
        page->selectOnly({a});
        page->view->onPhotoZoomIn();
        page->view->onEditUndo();
        // Given anew, so the second zoom does not depend on what the undo left of the first
        // bitmap.
        PhotoPage::giveBitmap(*a, 1000, 700);
        page->view->onPhotoZoomIn();
        QCOMPARE(a->getShapeRect(), Rect(37.5, 25, 2925, 1950));
        // The undo took the first step off the counts, so the new zoom makes one and not two.
        QCOMPARE(page->undoSteps(), 1);

        page->selectOnly({b});
        page->view->onPhotoZoomIn();
        QCOMPARE(b->getShapeRect(), Rect(37.5, 25, 2925, 1950));
        QCOMPARE(page->undoSteps(), 2);
        page->view->onEditUndo();
        QCOMPARE(b->getShapeRect(), Rect(0, 0, 3000, 2000));
        // The undo of the zoom on b must not reach the earlier step of a.
        QCOMPARE(a->getShapeRect(), Rect(37.5, 25, 2925, 1950));
    }

    // The crop already shows the whole picture, so there is nothing to zoom out into. The refused
    // zoom must not leave an empty undo step.
    void zoomOutOfTheWholePictureChangesNothing()
    {
        open();
        const QString path = page->picture(QStringLiteral("zoom.jpg"), 3000, 2000);
        const auto photo = page->photo(Rect(0, 0, 300, 200), path);
        page->selectOnly({photo});
        page->view->onPhotoZoomOut();
        QCOMPARE(photo->getShapeRect(), Rect(0, 0, 3000, 2000));
        QCOMPARE(page->undoSteps(), 0);
    }

    void zoomInNeedsAWorkingBitmapWithPixelsToSpare()
    {
        open();
        const QString path = page->picture(QStringLiteral("zoom.jpg"), 3000, 2000);
        const auto photo = page->photo(Rect(0, 0, 300, 200), path);
        page->selectOnly({photo});
        // Removes whatever bitmap filling the frame may have left, so that the missing bitmap is
        // what stops the zoom.
        photo->setBmpImage(nullptr);
        page->view->onPhotoZoomIn();
        QCOMPARE(photo->getShapeRect(), Rect(0, 0, 3000, 2000));
        // A bitmap is present now, but at 2 x 2 it is too small to lose pixels to a zoom step.
        PhotoPage::giveBitmap(*photo, 2, 2);
        page->view->onPhotoZoomIn();
        QCOMPARE(photo->getShapeRect(), Rect(0, 0, 3000, 2000));
        QCOMPARE(page->undoSteps(), 0);
    }

    void uncoveredFrameGetsACoveringCropFirst()
    {
        open();
        const QString path = page->picture(QStringLiteral("zoom.jpg"), 3000, 2000);
        const auto photo = page->photo(Rect(0, 0, 300, 200), path);
        PhotoPage::giveBitmap(*photo, 300, 200);
        page->selectOnly({photo});
        // The crop reaches far past the picture: the frame is not covered.
        photo->setShapeRect(Rect(0, 0, 6000, 4000));
        // This zoom just replaces the crop by one that covers the frame, without also taking the
        // 2.5 % step, which would have given 2925 x 1950. It counts as an undo step, so the
        // oversized crop can come back.
        page->view->onPhotoZoomIn();
        QCOMPARE(photo->getShapeRect(), Rect(0, 0, 3000, 2000));
        QCOMPARE(photo->m_iShape, 1);
        QCOMPARE(page->undoSteps(), 1);
        page->view->onEditUndo();
        QCOMPARE(photo->getShapeRect(), Rect(0, 0, 6000, 4000));
    }

    // The rectangles kept from before the crop must follow a frame moved since then. The shift is
    // the new base rectangle against the backup: (5, 7) - (0, 0). Added to (-10, -10) it gives
    // (-5, -3), and the size 320 x 220 stays.
    void zoomCatchesUpWithAMovedFrame()
    {
        open();
        const QString path = page->picture(QStringLiteral("zoom.jpg"), 3000, 2000);
        const auto photo = page->photo(Rect(0, 0, 300, 200), path);
        PhotoPage::giveBitmap(*photo, 300, 200);
        photo->m_rcBackupBaseRect = Rect(0, 0, 300, 200);
        photo->m_rcBaseRectB4Crop = Rect(-10, -10, 320, 220);
        photo->setPosition(Rect(5, 7, 300, 200));
        // The base rectangle must follow the new position, while the backup above still holds the
        // old place; their difference is the shift to catch up with.
        photo->updateBaseRect();
        page->selectOnly({photo});
        page->view->onPhotoZoomIn();
        QCOMPARE(photo->m_rcBaseRectB4Crop, Rect(-5, -3, 320, 220));
        QCOMPARE(photo->m_rcRectB4Crop, Rect(-5, -3, 320, 220));
        // The backup now equals the new frame, so a further zoom would find no shift left to add.
        QCOMPARE(photo->m_rcBackupBaseRect, Rect(5, 7, 300, 200));
    }

    // The frame grows so that the visible part keeps its scale and place. The crop shows 1500
    // pixels in 300 units, 5 per unit, so the whole picture is 3000 / 5 = 600 by 2000 / 5 = 400,
    // and its corner lies 750 / 5 = 150 left of and 500 / 5 = 100 above the old one.
    void resetCropShowsTheWholePicture()
    {
        open();
        const QString path = page->picture(QStringLiteral("reset.jpg"), 3000, 2000);
        const auto photo = page->photo(Rect(0, 0, 300, 200), path);
        photo->setShapeRect(Rect(750, 500, 1500, 1000));
        photo->m_bHorFlip = 1;
        const auto shape = std::make_shared<CPaintShape>(Rect(400, 0, 40, 40), false);
        page->document->Add(shape, false);
        page->selectOnly({photo, shape});
        // Filling the frame cleared the flag, so it is set again to make its reset by the command
        // visible.
        page->designer->cropAppliedFlag = true;
        page->view->onResetCrop();
        QCOMPARE(photo->getPosition(), Rect(-150, -100, 600, 400));
        QCOMPARE(photo->getBaseRect(), Rect(-150, -100, 600, 400));
        QCOMPARE(photo->getShapeRect(), Rect());
        QCOMPARE(photo->m_iShape, 0);
        QCOMPARE(int(photo->m_bHorFlip), 0);
        QCOMPARE(page->designer->flipFlagChanges, 1);
        QVERIFY(!page->designer->cropAppliedFlag);
        // Selected along with the photo, the shape has no crop and must stay as it is.
        QCOMPARE(shape->getPosition(), Rect(400, 0, 40, 40));
        QCOMPARE(page->undoSteps(), 0);
    }

    void resetCropOfARotatedPhotoKeepsItRotated()
    {
        open();
        const QString path = page->picture(QStringLiteral("reset.jpg"), 3000, 2000);
        const auto photo = page->photo(Rect(0, 0, 300, 200), path);
        photo->setShapeRect(Rect(750, 500, 1500, 1000));
        photo->setProperty(EffectProperty::RotationAngle, 30);
        photo->m_bRotation = true;
        // Differs from the position on purpose, to tell which rectangle the reset starts from. The
        // base gives 280 * 3000 / 1500 = 560 wide at 10 - 140 = -130, and 360 high at 10 - 90 =
        // -80; the position would give 600 x 400 at (-150, -100).
        photo->setBaseRect(Rect(10, 10, 280, 180));
        page->selectOnly({photo});
        page->view->onResetCrop();
        // The unturned frame (the base rectangle) grows to the whole picture.
        QCOMPARE(photo->getPosition(), Rect(-130, -80, 560, 360));
        QVERIFY(photo->m_bRotation);
        QCOMPARE(photo->getShapeRect(), Rect());
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output
// has to be included below, after the class.
JORV_QTEST_MAIN(PhotoPlacementTest)
#include "PhotoPlacementTest.moc"
