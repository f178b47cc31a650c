// Putting gallery pictures onto a real page through the gallery's Add, photo-as-background and
// remove buttons and the gallery view's double click: where the pictures go for each content
// group, which objects are left alone, and that every press is one undo step.
#include "GalleryFakes.h"

#include "TestEnvironment.h"

#include "gallery/GalleryPlacement.h"

#include "effects/AppServices.h"
#include "effects/PanelServices.h"
#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintLine.h"

#include "platform/Alert.h"

#include <QtTest>

using namespace jorv::test::gallerypanel;
using platform::Rect;

// Every test gets its own bench with a real page, and acts on it through the gallery's button
// outlets, the gallery handlers or GalleryPlacement::doubleClick. Results are then read back from
// the page's objects or canvas, the view's chosen list, the button states and the undo count. With
// the buttons the order matters: kind button first, then the choice, then the action. Setup such
// as adding photos or setting a frame leaves no undo step, so the counts compared at the end come
// from the action under test alone.
class GalleryPlacementTest : public QObject {
    Q_OBJECT

private:
    // Built in init and dropped in cleanup, so no object, choice or undo step passes from one test
    // to the next. Services installed through static calls, such as the template controller, are
    // not part of it and have to be taken out by the test that installed them.
    std::unique_ptr<GalleryBench> bench;

    // Shows the kind as its button does (which empties the chosen list), then chooses the files.
    void showAndChoose(const char* kindButton, const QStringList& files)
    {
        // Choosing has to come second: with the order swapped, the press would empty the new
        // choice and the action after it would find nothing to place.
        bench->gallery->pressButton(QString::fromLatin1(kindButton));
        bench->view->choose(files);
    }
    void add() { bench->gallery->pressAddButton(); }
    // Reads the bench's own pointer and not the current document, so the tests that set
    // documents->current to null can still check that the page was left alone.
    QUBDocument& document() const { return *bench->page.document; }
    QUBDrawView& view() const { return *bench->page.view; }

    // A double click in the gallery view on the shown item at index, the view showing group.
    void doubleClick(int group, int index)
    {
        // The group is passed in directly, so no kind button needs pressing before a double click.
        // The target carries the bench's page view even if no document is current; the test for a
        // missing page therefore builds its own target with a null view.
        const gallery::PlacementTarget target{bench->page.view, group,
                                              AppServices::getApplicationPath()};
        // Made without any reference to the bench, yet the mask and background tests see the
        // outcome on the bench's own buttons after the call.
        gallery::PanelPlacementButtons buttons;
        gallery::GalleryPlacement::doubleClick(target, {index, bench->view->itemPath(index)},
                                               *bench->view, buttons);
    }
    // An empty string means that the object has no mask.
    static QString maskOf(const CPaintObj& object)
    {
        return object.getStringPropertyValue(EffectProperty::AlphaMaskFile);
    }

private slots:
    void init() { bench = std::make_unique<GalleryBench>(); }
    void cleanup() { bench.reset(); }

    // One chosen picture is the case where the page selection counts: all three selected photos
    // take the same file. The edits are grouped, so a single undo has to bring the old file back
    // into all of them.
    void oneChosenPhotoGoesIntoEverySelectedPhotoInOneStep()
    {
        const QString old = bench->picture("old.jpg");
        const QString chosen = bench->picture("chosen.jpg");
        const auto a = bench->photo(old);
        const auto b = bench->photo(old);
        const auto c = bench->photo(old);
        bench->page.selectOnly({a, b, c});
        showAndChoose("btmParentButtonPhoto", {chosen});
        add();
        for (const auto& object : {a, b, c})
            QCOMPARE(object->getPhotoFileName(), chosen);
        QVERIFY(bench->view->chosen.empty());
        // Compared before the undo below, because undoing lowers this count.
        QCOMPARE(bench->page.undoSteps(), 1);
        view().onEditUndo();
        for (const auto& object : {a, b, c})
            QCOMPARE(object->getPhotoFileName(), old);
    }

    // Two placeholders and three chosen pictures: the first two pictures fill the placeholders and
    // the third has no frame left, so it becomes a new photo at the end of the object list. All of
    // it is one step, and one undo both removes the new photo and empties the frames again.
    void chosenPhotosFillPlaceholdersInObjectOrderThenBecomeNewObjects()
    {
        // The file name is five characters long, which the cut further down relies on: it drops
        // the last five characters of the path, keeps the folder and appends the same name in the
        // other case.
        const QString h = bench->placeholder("H.jpg");
        const QString v = bench->placeholder("V.jpg");
        // Created before the other photo on purpose. Filling follows the order of the document's
        // objects, so this one takes the first chosen picture although its variable is called
        // second.
        const auto second = bench->photo(v);
        const auto first = bench->photo(h);
        // The same placeholder named in capitals is one too.
        first->setPhotoFileName(h.left(h.size() - 5) + QStringLiteral("h.JPG"));
        const QStringList chosen{bench->picture("one.jpg"), bench->picture("two.jpg"),
                                 bench->picture("three.jpg")};
        showAndChoose("btmParentButtonPhoto", chosen);
        add();
        // Two filled placeholders plus one new photo; had the renamed placeholder not been
        // recognised, there would be more than three.
        QCOMPARE(document().getObjects().size(), std::size_t(3));
        QCOMPARE(second->getPhotoFileName(), chosen[0]);
        QCOMPARE(first->getPhotoFileName(), chosen[1]);
        QCOMPARE(document().getObjects().back()->getPhotoFileName(), chosen[2]);
        QCOMPARE(document().getObjects().back()->getPaintImgType(), int(CPaintPhoto::kPhoto));
        QCOMPARE(bench->page.undoSteps(), 1);
        view().onEditUndo();
        QCOMPARE(document().getObjects().size(), std::size_t(2));
        QCOMPARE(second->getPhotoFileName(), v);
        QCOMPARE(bench->page.undoSteps(), 0);
    }

    // With two pictures chosen the selected photo is no target any more and keeps its old file.
    // The first picture goes into the placeholder, though that was not selected, and the second
    // becomes a new object. With a single chosen picture the selection would have been filled
    // instead.
    void severalChosenPhotosDropThePageSelectionFirst()
    {
        const QString h = bench->placeholder("H.jpg");
        const QString old = bench->picture("old.jpg");
        const auto selected = bench->photo(old);
        const auto frame = bench->photo(h);
        bench->page.selectOnly({selected});
        const QStringList chosen{bench->picture("one.jpg"), bench->picture("two.jpg")};
        showAndChoose("btmParentButtonPhoto", chosen);
        add();
        QCOMPARE(selected->getPhotoFileName(), old);
        QCOMPARE(frame->getPhotoFileName(), chosen[0]);
        QCOMPARE(document().getObjects().back()->getPhotoFileName(), chosen[1]);
        QCOMPARE(bench->page.undoSteps(), 1);
    }

    // Pairs the two kind buttons with the two placeholder kinds. Where filled is false, the frame
    // has to stay as it was and the picture has to arrive as an object of its own.
    void placeholdersServeOnlyTheirOwnKind_data()
    {
        QTest::addColumn<QString>("kindButton");
        QTest::addColumn<int>("placeholderKind");
        QTest::addColumn<bool>("filled");
        QTest::newRow("photo into photo frame")
            << "btmParentButtonPhoto" << int(CPaintPhoto::kPhoto) << true;
        QTest::newRow("photo not into clipart frame")
            << "btmParentButtonPhoto" << int(CPaintPhoto::kClipArt) << false;
        QTest::newRow("clipart not into photo frame")
            << "btmParentButtonClipart" << int(CPaintPhoto::kPhoto) << false;
        QTest::newRow("clipart into clipart frame")
            << "btmParentButtonClipart" << int(CPaintPhoto::kClipArt) << true;
    }

    void placeholdersServeOnlyTheirOwnKind()
    {
        QFETCH(QString, kindButton);
        QFETCH(int, placeholderKind);
        QFETCH(bool, filled);
        const QString h = bench->placeholder("H.jpg");
        const auto frame = bench->photo(h, placeholderKind);
        const QString chosen = bench->picture("chosen.jpg");
        // The byte array behind the pointer is a temporary that lives until the end of this
        // statement, long enough for the helper to copy it into a string.
        showAndChoose(kindButton.toLatin1().constData(), {chosen});
        add();
        QCOMPARE(frame->getPhotoFileName() == chosen, filled);
        // A filled frame leaves the page with its one object; a frame of the other kind stays and
        // a second object joins it.
        QCOMPARE(document().getObjects().size(), std::size_t(filled ? 1 : 2));
        // The kind a new object should have follows from the button pressed, not from the
        // placeholder that was passed over.
        const int newKind = kindButton.contains(QLatin1String("Clipart")) ? CPaintPhoto::kClipArt
                                                                          : CPaintPhoto::kPhoto;
        // The last object is the frame itself when it was filled, and the newly added picture
        // otherwise, so the expected kind is picked to match.
        QCOMPARE(document().getObjects().back()->getPaintImgType(),
                 filled ? placeholderKind : newKind);
        QCOMPARE(bench->page.undoSteps(), 1);
    }

    // With neither a selection nor a placeholder to fill, the picture can only become a new
    // object, and it has to carry the kind of the group it was chosen in.
    void chosenClipartOnAnEmptyPageBecomesANewClipart()
    {
        showAndChoose("btmParentButtonClipart", {bench->picture("clip.png")});
        add();
        QCOMPARE(document().getObjects().size(), std::size_t(1));
        QCOMPARE(document().getObjects().front()->getPaintImgType(), int(CPaintPhoto::kClipArt));
        QCOMPARE(bench->page.undoSteps(), 1);
    }

    // Three kinds of object are selected together and only the shape may end up with the mask. The
    // clip-art and the text are passed over without an error and without holding back the shape.
    void maskGoesOnlyIntoObjectsThatTakeIt()
    {
        const auto clipart = bench->photo(bench->picture("clip.jpg"), CPaintPhoto::kClipArt);
        const auto text = std::make_shared<CPaintText>(Rect(0, 0, 80, 30));
        const auto shape = std::make_shared<CPaintShape>(Rect(0, 0, 60, 60), false);
        document().Add(text, false);
        document().Add(shape, false);
        bench->page.selectOnly({clipart, text, shape});
        const QString mask = bench->picture("mask.png");
        showAndChoose("btmParentButtonMask", {mask});
        // Switched off first, so that finding both remove buttons enabled below proves that adding
        // the mask turned them on.
        bench->gallery->setRemoveMaskEnabled(false);
        add();
        QCOMPARE(shape->getStringPropertyValue(EffectProperty::AlphaMaskFile), mask);
        QVERIFY(clipart->getStringPropertyValue(EffectProperty::AlphaMaskFile).isEmpty());
        QVERIFY(text->getStringPropertyValue(EffectProperty::AlphaMaskFile).isEmpty());
        QVERIFY(bench->button("btmParentButtonRemoveMask").isEnabled());
        QVERIFY(bench->button("bigGalleryButtonRemoveMask").isEnabled());
        QCOMPARE(bench->page.undoSteps(), 1);
        // The step holds one action, the shape's: the two objects that were passed over must not
        // record anything.
        QCOMPARE(bench->page.takeNewestStepCount(), 1);
    }

    void backgroundFillsThePagePositionOfTheTemplatePanel_data()
    {
        QTest::addColumn<int>("position");
        QTest::newRow("left page") << int(CCanvasData::kLeftPage);
        QTest::newRow("both pages") << int(CCanvasData::kBothPages);
    }

    // The page side comes from the template panel, which is replaced by a fake whose position the
    // test sets. A left page background must leave the right half alone, while one for both pages
    // removes the separate right half, so that one fill serves the whole spread.
    void backgroundFillsThePagePositionOfTheTemplatePanel()
    {
        QFETCH(int, position);
        auto templates = std::make_shared<jorv::test::FakeTemplatePanel>();
        PanelServices::installTemplateController(templates);
        const std::shared_ptr<CCanvasData> canvas = document().getCanvasData();
        // A spread whose right half has its own colour.
        templates->position = CCanvasData::kRightPage;
        // The position is set to the right page while this half is made, and is moved to the row's
        // value only afterwards, just before the picture is added.
        canvas->initializeRightRectForPage(CCanvasData::kRightPage);
        QVERIFY(canvas->getShapeObjRight() != nullptr);
        // Remembered so that the left page row can show that the right half's fill did not change.
        const int rightFill = canvas->getFillTypeOf(CCanvasData::kRightPage);
        templates->position = position;
        const QString picture = bench->picture("background.jpg");
        showAndChoose("btmParentButtonTexture", {picture});
        add();
        // Holds for both rows, since the left page is covered by the left position as well as by
        // both pages.
        QCOMPARE(canvas->getFillTypeOf(CCanvasData::kLeftPage), 2);
        if (position == CCanvasData::kLeftPage) {
            QVERIFY(canvas->getShapeObjRight() != nullptr);
            QCOMPARE(canvas->getFillTypeOf(CCanvasData::kRightPage), rightFill);
        } else {
            QVERIFY(canvas->getShapeObjRight() == nullptr);
        }
        QVERIFY(bench->button("btmParentButtonRemoveTexture").isEnabled());
        QCOMPARE(bench->page.undoSteps(), 1);
        // Cleanup resets only the bench, so the fake panel is taken out here before another test
        // could meet it.
        PanelServices::installTemplateController(nullptr);
    }

    // Starts from a page whose fill type is 0, where removing has nothing to do and must not leave
    // an empty undo step. The second half then removes a real picture, which does count.
    void removingTheBackgroundOfAColouredPageRecordsNothing()
    {
        QCOMPARE(document().getCanvasData()->getFillTypeOf(CCanvasData::kLeftPage), 0);
        bench->gallery->onBtnRemoveBG();
        QCOMPARE(bench->page.undoSteps(), 0);

        // A picture background goes back to white in one step.
        showAndChoose("btmParentButtonTexture", {bench->picture("background.jpg")});
        add();
        bench->button("btmParentButtonRemoveTexture").click();
        QCOMPARE(document().getCanvasData()->getFillTypeOf(CCanvasData::kLeftPage), 0);
        QVERIFY(!bench->button("btmParentButtonRemoveTexture").isEnabled());
        // One step for adding the picture and one for removing it; the first removal added none.
        QCOMPARE(bench->page.undoSteps(), 2);
    }

    // Tells two counts apart: the user undoes the press as one step, but that step holds an action
    // for each of the three photos.
    void removingTheFramesOfThreeObjectsIsOneStepOfThreeActions()
    {
        const QString frame = bench->picture("frame.png");
        std::vector<std::shared_ptr<CPaintPhoto>> photos;
        for (int i = 0; i < 3; ++i) {
            photos.push_back(bench->photo(bench->picture("p.jpg")));
            photos.back()->setProperty(EffectProperty::FrameFile, frame);
        }
        bench->page.selectOnly({photos[0], photos[1], photos[2]});
        // Enabled beforehand, so that the disabled button checked below is the work of the press
        // and not its starting state.
        bench->gallery->setRemoveBorderEnabled(true);
        bench->gallery->pressButton(QStringLiteral("btmParentButtonRemoveBorder"));
        for (const auto& object : photos)
            QVERIFY(object->getStringPropertyValue(EffectProperty::FrameFile).isEmpty());
        QVERIFY(!bench->button("btmParentButtonRemoveBorder").isEnabled());
        QCOMPARE(bench->page.undoSteps(), 1);
        QCOMPARE(bench->page.takeNewestStepCount(), 3);
    }

    // The same call is made in two groups. Under clip-art it must neither touch the page nor use
    // up the choice. Under photos the picture chosen last, two.jpg, becomes the page's background
    // photo and leaves the chosen list, while one.jpg stays chosen.
    void photoAsBackgroundTakesTheLastChosenPhotoOnlyInThePhotosGroup()
    {
        const QStringList chosen{bench->picture("one.jpg"), bench->picture("two.jpg")};
        showAndChoose("btmParentButtonClipart", chosen);
        bench->gallery->btnSetPhotoAsBGClk();
        QVERIFY(document().getObjects().empty());
        QCOMPARE(bench->view->chosen.size(), std::size_t(2));

        // Pressing the kind button emptied the list, so the same two files are chosen again.
        showAndChoose("btmParentButtonPhoto", chosen);
        bench->gallery->btnSetPhotoAsBGClk();
        QCOMPARE(document().getObjects().size(), std::size_t(1));
        auto background = std::dynamic_pointer_cast<CPaintPhoto>(document().getObjects().front());
        QVERIFY(background && background->m_bSetAsBG);
        QCOMPARE(background->getPhotoFileName(), chosen[1]);
        QCOMPARE(bench->view->chosen.size(), std::size_t(1));
        QCOMPARE(bench->view->itemPath(bench->view->chosen.front()), chosen[0]);
    }

    // Without a current document the choice is kept and nothing reaches the page; the one visible
    // effect is on the button.
    void addWithoutAPageOnlyTurnsPhotoAsBackgroundOff()
    {
        bench->page.env.documents->current = nullptr;
        showAndChoose("btmParentButtonPhoto", {bench->picture("one.jpg")});
        // Forced on, since the check below would mean nothing if the button had been off all
        // along.
        bench->gallery->setButtonEnabled(QStringLiteral("btmParentButtonBG"), true);
        add();
        QVERIFY(!bench->button("btmParentButtonBG").isEnabled());
        QCOMPARE(bench->view->chosen.size(), std::size_t(1));
        QVERIFY(document().getObjects().empty());
    }

    // Placeholders are filled in the order the pictures were selected, not in the order they are
    // shown. Here item 2 goes into the first frame, item 1 into the second, and item 0, the one
    // double-clicked, becomes a new photo. Every selected picture is placed, not just the one
    // under the mouse.
    void doubleClickedPhotoFillsPlaceholdersInSelectionOrderAndPlacesTheRest()
    {
        const QString h = bench->placeholder("H.jpg");
        const QString v = bench->placeholder("V.jpg");
        const auto first = bench->photo(h);
        const auto second = bench->photo(v);
        bench->view->choose(
            {bench->picture("one.jpg"), bench->picture("two.jpg"), bench->picture("three.jpg")});
        // Selected last to first; the last one selected is double-clicked.
        bench->view->chosen = {2, 1, 0};
        // Given a value so that the empty name checked after the double click shows that it was
        // cleared.
        bench->view->fileName = bench->view->itemPath(0);
        doubleClick(gallery::group::kPhotos, 0);
        QCOMPARE(first->getPhotoFileName(), bench->view->itemPath(2));
        QCOMPARE(second->getPhotoFileName(), bench->view->itemPath(1));
        QCOMPARE(document().getObjects().size(), std::size_t(3));
        QCOMPARE(document().getObjects().back()->getPhotoFileName(), bench->view->itemPath(0));
        QVERIFY(!first->m_bDragOnPhoto);
        QVERIFY(bench->view->chosen.empty());
        QVERIFY(bench->view->fileName.isEmpty());
        QCOMPARE(bench->page.undoSteps(), 1);
        view().onEditUndo();
        QCOMPARE(document().getObjects().size(), std::size_t(2));
        QCOMPARE(first->getPhotoFileName(), h);
        QCOMPARE(second->getPhotoFileName(), v);
        QCOMPARE(bench->page.undoSteps(), 0);
    }

    void doubleClickedPhotoGoesIntoTheSelectedPhotos_data()
    {
        QTest::addColumn<bool>("shapeSelectedLast");
        QTest::newRow("only photos selected") << false;
        QTest::newRow("a shape selected last") << true;
    }

    // The selected photos take the picture in both rows. What the last selected object decides is
    // whether a new photo is added as well: with the shape last there is one, with a photo last
    // there is not.
    void doubleClickedPhotoGoesIntoTheSelectedPhotos()
    {
        QFETCH(bool, shapeSelectedLast);
        const QString old = bench->picture("old.jpg");
        const auto a = bench->photo(old);
        const auto b = bench->photo(old);
        // Put on the page in both rows, selected or not, so the object count starts at three each
        // time and only a new photo can raise it to four.
        const auto square = bench->shape();
        if (shapeSelectedLast)
            bench->page.selectOnly({a, b, square});
        else
            bench->page.selectOnly({a, b});
        bench->view->choose({bench->picture("chosen.jpg")});
        doubleClick(gallery::group::kPhotos, 0);
        for (const auto& object : {a, b})
            QCOMPARE(object->getPhotoFileName(), bench->view->itemPath(0));
        // A new photo besides the edits when the last selected object is not a photo.
        QCOMPARE(document().getObjects().size(), std::size_t(shapeSelectedLast ? 4 : 3));
        QVERIFY(bench->view->chosen.empty());
        QCOMPARE(bench->page.undoSteps(), 1);
        // Two edited photos give two actions; the extra photo of the shape row is the third, still
        // within the same step.
        QCOMPARE(bench->page.takeNewestStepCount(), shapeSelectedLast ? 3 : 2);
    }

    void doubleClickWithoutAPageOrOnALoneClipartOnlyAlerts_data()
    {
        QTest::addColumn<bool>("withPage");
        QTest::newRow("no page") << false;
        QTest::newRow("a lone selected clipart") << true;
    }

    // Two different situations end in the same alert: no page at all, and a page whose only
    // selected object is a clip-art while a photo is double-clicked. In both, the clip-art, the
    // choice, the view's file name and the undo count must come out unchanged.
    void doubleClickWithoutAPageOrOnALoneClipartOnlyAlerts()
    {
        QFETCH(bool, withPage);
        const QString old = bench->picture("clip.jpg");
        const auto clipart = bench->photo(old, CPaintPhoto::kClipArt);
        bench->page.selectOnly({clipart});
        if (!withPage)
            bench->page.env.documents->current = nullptr;
        bench->view->choose({bench->picture("chosen.jpg")});
        bench->view->fileName = bench->view->itemPath(0);
        const QString viewFile = bench->view->fileName;
        // Has to exist before the double click, as it is what records the alert that the checks
        // below read.
        platform::AlertTestHook alerts;
        // Built by hand because the doubleClick helper always passes the bench's view, and the row
        // without a page needs a null one.
        const gallery::PlacementTarget target{withPage ? bench->page.view : nullptr,
                                              gallery::group::kPhotos,
                                              AppServices::getApplicationPath()};
        gallery::PanelPlacementButtons buttons;
        gallery::GalleryPlacement::doubleClick(target, {0, bench->view->itemPath(0)}, *bench->view,
                                               buttons);
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.records().front().request.textKey, QStringLiteral("DOC_ABSENT"));
        QCOMPARE(alerts.records().front().request.titleKey, QStringLiteral("Error"));
        QCOMPARE(clipart->getPhotoFileName(), old);
        QCOMPARE(document().getObjects().size(), std::size_t(1));
        QCOMPARE(bench->view->chosen.size(), std::size_t(1));
        QCOMPARE(bench->view->fileName, viewFile);
        QCOMPARE(bench->page.undoSteps(), 0);
    }

    void doubleClickedClipartFillsAClipartPlaceholderOnly_data()
    {
        QTest::addColumn<int>("placeholderKind");
        QTest::newRow("clipart placeholder") << int(CPaintPhoto::kClipArt);
        QTest::newRow("photo placeholder") << int(CPaintPhoto::kPhoto);
    }

    // A clip-art placeholder takes the picture; a photo placeholder keeps its own file and a new
    // clip-art is added beside it. Unlike a photo double click, which places the whole selection,
    // this one uses just the clicked item.
    void doubleClickedClipartFillsAClipartPlaceholderOnly()
    {
        QFETCH(int, placeholderKind);
        const bool fills = placeholderKind == CPaintPhoto::kClipArt;
        const QString h = bench->placeholder("H.jpg");
        const auto frame = bench->photo(h, placeholderKind);
        // Another chosen clip-art stays chosen: only the clicked one is put on the page.
        bench->view->choose({bench->picture("other.png"), bench->picture("clip.png")});
        bench->view->fileName = bench->view->itemPath(1);
        doubleClick(gallery::group::kCliparts, 1);
        const QString clip = bench->view->itemPath(1);
        QCOMPARE(frame->getPhotoFileName(), fills ? clip : h);
        QCOMPARE(document().getObjects().size(), std::size_t(fills ? 1 : 2));
        // True for both rows: the last object is either the filled clip-art frame or the new
        // clip-art.
        QCOMPARE(document().getObjects().back()->getPaintImgType(), int(CPaintPhoto::kClipArt));
        QCOMPARE(document().getObjects().back()->getPhotoFileName(), clip);
        // Items 0 and 1 were chosen and item 1 was clicked, so only item 0 is left.
        QCOMPARE(bench->view->chosen, std::vector<int>{0});
        QVERIFY(bench->view->fileName.isEmpty());
        QCOMPARE(bench->page.undoSteps(), 1);
    }

    void doubleClickedMaskGoesOnlyOntoObjectsThatTakeIt_data()
    {
        QTest::addColumn<bool>("withPhoto");
        QTest::addColumn<int>("alertsShown");
        QTest::newRow("a lone shape") << false << 1;
        QTest::newRow("a photo and a shape") << true << 0;
    }

    // In the mixed selection the photo takes the mask while the shape and the line are passed over
    // silently. A lone shape leaves nobody to take it, so the alert appears and no undo step is
    // made.
    void doubleClickedMaskGoesOnlyOntoObjectsThatTakeIt()
    {
        QFETCH(bool, withPhoto);
        QFETCH(int, alertsShown);
        const auto picture = bench->photo(bench->picture("p.jpg"));
        const auto square = bench->shape();
        auto line = std::make_shared<CPaintLine>(Rect(0, 0, 50, 2));
        document().Add(line, false);
        if (withPhoto)
            bench->page.selectOnly({picture, square, line});
        else
            bench->page.selectOnly({square});
        bench->view->choose({bench->picture("mask.png")});
        bench->gallery->setRemoveMaskEnabled(false);
        platform::AlertTestHook alerts;
        doubleClick(gallery::group::kMasks, 0);
        QCOMPARE(alerts.count(), alertsShown);
        if (alertsShown > 0)
            QCOMPARE(alerts.records().front().request.textKey, QStringLiteral("DOC_ABSENT"));
        QCOMPARE(maskOf(*picture), withPhoto ? bench->view->itemPath(0) : QString());
        QVERIFY(maskOf(*square).isEmpty());
        QVERIFY(maskOf(*line).isEmpty());
        QCOMPARE(bench->button("btmParentButtonRemoveMask").isEnabled(), withPhoto);
        QCOMPARE(bench->button("bigGalleryButtonRemoveMask").isEnabled(), withPhoto);
        QCOMPARE(bench->page.undoSteps(), withPhoto ? 1 : 0);
        // The choice is emptied even in the row that ends in an alert, unlike the photo double
        // click that fails.
        QVERIFY(bench->view->chosen.empty());
    }

    // A frame needs a selected object to go to. The photo on the page is not selected, so it must
    // not be used as a fallback, and the frame stays chosen.
    void doubleClickedFrameWithoutASelectionChangesNothing()
    {
        const auto picture = bench->photo(bench->picture("p.jpg"));
        bench->view->choose({bench->picture("frame.png")});
        doubleClick(gallery::group::kFrames, 0);
        QVERIFY(picture->getStringPropertyValue(EffectProperty::FrameFile).isEmpty());
        QCOMPARE(bench->page.undoSteps(), 0);
        QCOMPARE(bench->view->chosen.size(), std::size_t(1));
    }

    // The columns give the left page's fill afterwards and whether a separate right half remains.
    // For the right page the left fill stays 0 and the right half holds the picture; for both
    // pages the left fill covers everything.
    void doubleClickedBackgroundFillsThePageSideOfTheTemplatePanel_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("leftFill");
        QTest::addColumn<bool>("rightShapeLeft");
        QTest::newRow("right page") << int(CCanvasData::kRightPage) << 0 << true;
        QTest::newRow("both pages") << int(CCanvasData::kBothPages) << 2 << false;
    }

    // Does for the double click what the Add test does for the button, with the right page in
    // place of the left. Here the test sets up no right half of its own before the double click.
    void doubleClickedBackgroundFillsThePageSideOfTheTemplatePanel()
    {
        QFETCH(int, position);
        QFETCH(int, leftFill);
        QFETCH(bool, rightShapeLeft);
        auto templates = std::make_shared<jorv::test::FakeTemplatePanel>();
        templates->position = position;
        PanelServices::installTemplateController(templates);
        const std::shared_ptr<CCanvasData> canvas = document().getCanvasData();
        bench->view->choose({bench->picture("background.jpg")});
        doubleClick(gallery::group::kBackgrounds, 0);
        QCOMPARE(canvas->getFillTypeOf(CCanvasData::kLeftPage), leftFill);
        QCOMPARE(canvas->getShapeObjRight() != nullptr, rightShapeLeft);
        if (rightShapeLeft)
            QCOMPARE(canvas->getFillTypeOf(CCanvasData::kRightPage), 2);
        QVERIFY(bench->button("btmParentButtonRemoveTexture").isEnabled());
        QVERIFY(bench->view->chosen.empty());
        QCOMPARE(bench->page.undoSteps(), 1);
        // One undo is enough to leave the left page at fill 0: in the row for both pages it goes
        // back from 2, in the right page row it never changed.
        view().onEditUndo();
        QCOMPARE(canvas->getFillTypeOf(CCanvasData::kLeftPage), 0);
        PanelServices::installTemplateController(nullptr);
    }
};

// The test class is declared in a source file, so its moc output has to be included after it, as
// the next line does; the slots could not be found or run without it.
JORV_QTEST_MAIN(GalleryPlacementTest)
#include "GalleryPlacementTest.moc"
