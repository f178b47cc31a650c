// Crop mode and rotation mode driven through a real page window: entering crop mode, applying
// the crop with Return as one undo step, cancelling with Escape, the refusals, the choice of the
// edited crop object, resetting rotation and entering rotation mode.
#include "PanelFakes.h"

#include "TestEnvironment.h"

#include "UndoManager/core/CArrayOfActionNums.h"
#include "pageobjects/CPaintLine.h"
#include "pageobjects/CSolidFillPattern.h"
#include "pageobjects/CTextureFillPattern.h"

#include "platform/Fs.h"

#include <QFile>

using namespace jorv::test::pagewin;

namespace {

namespace P = EffectProperty;

// A 300 x 200 picture shown 1 : 1 by a frame of 120 x 80 at its centre.
const platform::Rect kFrame{-60, -40, 120, 80};
// In picture pixels, and centred like the frame: 90 + 120 / 2 = 150 and 60 + 80 / 2 = 100 are the
// middle of a 300 x 200 picture.
const platform::Rect kCrop{90, 60, 120, 80};
// Where the whole picture lies if its cropped part stays in place: -60 - 90 = -150 and -40 - 60 =
// -100, at the picture's full 300 x 200. A change to kFrame or kCrop has to be carried over here.
const platform::Rect kWidened{-150, -100, 300, 200};

// Works only for an image rendered at one pixel per page unit whose top left corner is the origin
// of the area. For kWidened the page point (-140, -90) becomes pixel (10, 10).
QColor pixelAt(const QImage& image, const platform::Rect& area, const platform::Point& page)
{
    return image.pixelColor(int(page.x - area.x()), int(page.y - area.y()));
}

} // namespace

// A test opens a page with one cropped photo, usually enters crop mode through the document, moves
// the crop frame and then sends Return or Escape to the view as a key click. Results are read from
// the photo, the document's object list and undo steps, and the panel fakes, which record the
// calls they receive. The photo is held by the test as well as by the document, so its state can
// still be compared after crop mode has ended.
class CropModeTest : public QObject {
    Q_OBJECT

private:
    // The page window is built on this environment, so the environment has to outlive it.
    std::unique_ptr<PanelEnvironment> panels;
    std::unique_ptr<PageWindow> window;
    std::shared_ptr<CPaintPhoto> photo;
    // Kept so that a test can compare the photo's file name after undo or Escape, or remove the
    // file in the middle of crop mode.
    QString picturePath;

    // Sets the photo up as already cropped: the shape rectangle selects the middle of the picture,
    // and shape 1 is what the tests expect to find again after crop mode, which sets it to 0
    // meanwhile.
    void openPageWithPhoto(bool locked = false)
    {
        window = std::make_unique<PageWindow>(panels->env);
        QVERIFY(QTest::qWaitForWindowExposed(window->controller->window()));
        picturePath = colourPicture(panels->env.dir.path(), QStringLiteral("p.png"), Qt::green, 300,
                                    200);
        photo = std::make_shared<CPaintPhoto>(kFrame);
        photo->setPhotoFileName(picturePath);
        photo->setShapeRect(kCrop);
        photo->m_iShape = 1;
        photo->m_bLock = locked;
        // The size a drawn photo would already have noted. Setting it by hand makes the geometry
        // independent of whether the window has painted yet.
        photo->m_structImgInfo.m_nImageSize = {300, 200};
        // Added without an undo step, so the counts of steps in the tests start from 0.
        window->document->Add(photo, false);
    }

    QUBDocument& document() { return *window->document; }
    QUBDrawView& view() { return *window->view; }

    // Goes straight to the document and not through the crop command, so anything that command
    // does beforehand, such as hiding the information panel, has to be set by the test itself.
    void enterCropMode()
    {
        document().changeToCropMode(*photo);
        QCOMPARE(document().getEditMode(), int(QUBDocument::kCropMode));
        QVERIFY(document().m_CropRect != nullptr);
    }

    // The crop frame dragged to the rectangle (the user moves and resizes it in the view).
    void placeFrame(const platform::Rect& rect)
    {
        // The frame is locked after entering, because the photo is the edited object. Choosing the
        // frame first unlocks it and locks the photo, the state in which a user could drag it.
        view().onSelectCropInCrop();
        document().m_CropRect->setPosition(rect);
    }

private slots:
    void init() { panels = std::make_unique<PanelEnvironment>(); }
    // The window goes first because it was built on the environment, which goes last. The drawing
    // tools are reached through static calls and do not belong to the window, so they are removed
    // separately before the next test.
    void cleanup()
    {
        window.reset();
        photo.reset();
        CDrawTool::removeAllTools();
        panels.reset();
    }

    // ---- Entering ----

    void enteringWidensThePhotoAndLaysTheMagentaFrameOverIt()
    {
        openPageWithPhoto();
        enterCropMode();
        // The photo grows to the place of the whole picture, so the part that was visible before
        // does not move on the page.
        QCOMPARE(photo->getPosition(), kWidened);
        QVERIFY(photo->m_bLock == false); // the photo is the edited object (choice 0)
        // With the crop shape off the photo shows its whole picture and not just the part in the
        // shape rectangle.
        QCOMPARE(photo->m_iShape, 0);
        const auto& frame = *document().m_CropRect;
        // The frame starts as the photo's old outline, so it marks the crop that was in force
        // before.
        QCOMPARE(frame.getPosition(), kFrame);
        // Last in the object list, which puts the frame above the photo.
        QCOMPARE(document().getObjects().back(), undo::PaintObjPtr(document().m_CropRect));
        auto* fill = dynamic_cast<CSolidFillPattern*>(frame.getFillPattern());
        QVERIFY(fill != nullptr);
        QCOMPARE(fill->solidColor(), platform::Color(1.0f, 0.0f, 1.0f, 150.0f / 255.0f));
        QVERIFY(frame.m_bLock);
        QCOMPARE(view().selection(), undo::PaintObjList{photo});
        QVERIFY(!panels->designer->lasso);
        // Entering is no step of its own; undo gets an entry when the crop is applied.
        QCOMPARE(undoSteps(document()), 0);
    }

    void aPhotoNeverDrawnTakesThePictureSizeFromItsHeader()
    {
        openPageWithPhoto();
        // Wipes the size the helper filled in, so the same widened rectangle can be reached only
        // by reading 300 x 200 from the file.
        photo->m_structImgInfo = {};
        enterCropMode();
        QCOMPARE(photo->getPosition(), kWidened);
    }

    void theWidenedPhotoShowsTheWholePictureUnderTheFrame()
    {
        openPageWithPhoto();
        enterCropMode();
        view().doZoomActualSize();
        const platform::Rect area = kWidened;
        // Rendered at scale 1 over exactly the widened photo, as pixelAt needs.
        const QImage page = view().renderPage(area, 1.0f);
        // Outside the frame the whole picture is visible; inside, the magenta frame tints it.
        QCOMPARE(pixelAt(page, area, {-140, -90}), QColor(Qt::green));
        // The page origin is the centre of the frame, which spans -60 to 60 across and -40 to 40
        // down.
        const QColor tinted = pixelAt(page, area, {0, 0});
        // Pure green has neither red nor blue, so both must come from the magenta. The limit of 60
        // asks for a clear tint and not for an exact blend.
        QVERIFY2(tinted.red() > 60 && tinted.blue() > 60, qPrintable(tinted.name()));
    }

    void aSaveIsRefusedInCropMode()
    {
        openPageWithPhoto();
        enterCropMode();
        // Two separate guards: the menu item is disabled, and the save command called directly
        // still does not reach the toolbar.
        QVERIFY(!document().validateUserInterfaceItem());
        document().onFileSave();
        QCOMPARE(panels->toolbar->saves, 0);
    }

    void aFramedPhotoGetsTheMaskTexture()
    {
        openPageWithPhoto();
        const QString mask = colourPicture(panels->env.dir.path(), QStringLiteral("mask.png"),
                                           Qt::white, 90, 60);
        // The mask has to be set before crop mode begins, as the fill of the frame is chosen on
        // entering: a texture for a photo with a mask, the plain magenta otherwise.
        photo->setProperty(P::AlphaMaskFile, mask);
        enterCropMode();
        auto* fill = dynamic_cast<CTextureFillPattern*>(document().m_CropRect->getFillPattern());
        QVERIFY(fill != nullptr);
        QCOMPARE(QFileInfo(fill->getTextureFileName()).fileName(), QStringLiteral("CropMask.dvf"));
        // Both sides go through absolutePath, so a different spelling of the same folder does not
        // fail the comparison.
        QCOMPARE(QFileInfo(fill->getTextureFileName()).absolutePath(),
                 QDir(platform::Fs::scratchFolder()).absolutePath());
        QVERIFY(QFileInfo::exists(fill->getTextureFileName()));
        QCOMPARE(fill->getBrushMode(), pageobjects::brushmode::Stretched);
    }

    void deleteDeletesNeitherCropObject()
    {
        openPageWithPhoto();
        enterCropMode();
        // Delete is tried while the photo is the edited object, then Backspace after the choice
        // has moved to the frame, so both objects have been the selected one when a delete key
        // arrives.
        QTest::keyClick(&view(), Qt::Key_Delete);
        view().onSelectCropInCrop();
        QTest::keyClick(&view(), Qt::Key_Backspace);
        // The comparison covers the order too: the frame must still lie above the photo.
        QCOMPARE(document().getObjects(), (undo::PaintObjList{photo, document().m_CropRect}));
        QCOMPARE(undoSteps(document()), 0);
    }

    // ---- Applying with Return ----

    void returnAppliesTheCropAsOneUndoStep_data()
    {
        QTest::addColumn<bool>("locked");
        // Another page window exists, and the album's current page is that one (as a page being
        // made, or an activation the window system gave the other window late, leaves it) in
        // the single-page view.
        QTest::addColumn<bool>("otherPageCurrent");
        QTest::newRow("unlocked photo") << false << false;
        QTest::newRow("locked photo") << true << false;
        QTest::newRow("another page current") << false << true;
    }
    void returnAppliesTheCropAsOneUndoStep()
    {
        QFETCH(bool, locked);
        QFETCH(bool, otherPageCurrent);
        // The third row runs in the single-page view and the first two in the dual-page view.
        panels->env.toolbar->dualPageView = !otherPageCurrent;
        openPageWithPhoto(locked);
        std::unique_ptr<PageWindow> other;
        if (otherPageCurrent) {
            // Set before the second window is made, which then takes its place in the album at
            // index 1, as the check below confirms.
            panels->env.designer->albumIndex = 1;
            other = std::make_unique<PageWindow>(panels->env);
            QCOMPARE(panels->env.album.getIndex(other->document.get()), 1);
            window->controller->showWindow();
            // Set again after the first window was shown, so the other page is the current one
            // whatever showing the window did to the index.
            panels->env.designer->albumIndex = 1;
            // Drawn meanwhile, the photo noted its reduced working copy's size: the picture's
            // own size keeps the figures.
            photo->m_structImgInfo.m_nImageSize = {300, 200};
        }
        enterCropMode();
        // Measured from the widened photo at (-150, -100), the frame begins at -120 + 150 = 30 and
        // -70 + 100 = 30. The photo is 300 x 200 units for 300 x 200 pixels, so the scale is 1 and
        // the new shape rectangle is (30, 30, 150, 100).
        const platform::Rect C{-120, -70, 150, 100};
        placeFrame(C);
        QTest::keyClick(&view(), Qt::Key_Return);

        QCOMPARE(document().getEditMode(), int(QUBDocument::kNormalMode));
        QCOMPARE(document().getObjects(), undo::PaintObjList{photo});
        QVERIFY(document().m_CropRect == nullptr);
        QCOMPARE(photo->getPosition(), C);
        // (W dx / P.width, H dy / P.height, W C.width / P.width, H C.height / P.height).
        QCOMPARE(photo->getShapeRect(), platform::Rect(30, 30, 150, 100));
        QCOMPARE(photo->m_iShape, 1);
        // Crop mode changes the lock of the photo to mark the edited object, so the lock from
        // before has to be put back when the crop is applied.
        QCOMPARE(photo->m_bLock, locked);
        QVERIFY(panels->designer->cropAppliedFlag);
        // Widening the photo, moving the frame and removing it again must all be covered by this
        // single step.
        QCOMPARE(undoSteps(document()), 1);
        QVERIFY(!panels->env.designer->windowMenu.empty());

        // Undo has to lead back to the photo as it was before crop mode, not to the widened photo
        // in between.
        view().onEditUndo();
        QCOMPARE(photo->getPosition(), kFrame);
        QCOMPARE(photo->getShapeRect(), kCrop);
        QCOMPARE(photo->getPhotoFileName(), picturePath);
        QCOMPARE(photo->m_bLock, locked);
        view().onEditRedo();
        QCOMPARE(photo->getPosition(), C);
        QCOMPARE(photo->getShapeRect(), platform::Rect(30, 30, 150, 100));
        // Return was sent to the first window, so the step belongs to that window's document even
        // though the album's current page is the other one.
        if (other) {
            QVERIFY(other->document->getObjects().empty());
            QCOMPARE(undoSteps(*other->document), 0);
        }
    }

    void aCropUnderFivePicturePixelsIsRefused_data()
    {
        QTest::addColumn<platform::Rect>("frame");
        // One page unit is one picture pixel here, so a width of 4 is below the limit of 5. The
        // second row's height of 4.5 must not be rounded up to 5.
        QTest::newRow("narrow") << platform::Rect(-120, -70, 4, 100);
        QTest::newRow("low") << platform::Rect(-120, -70, 100, 4.5);
    }
    void aCropUnderFivePicturePixelsIsRefused()
    {
        QFETCH(platform::Rect, frame);
        openPageWithPhoto();
        enterCropMode();
        placeFrame(frame);
        QTest::keyClick(&view(), Qt::Key_Return);
        const auto alerts = panels->env.alerts.records();
        QCOMPARE(int(alerts.size()), 1);
        QCOMPARE(alerts.front().request.textKey, QStringLiteral("IDS_MSG_SMALL_CROP"));
        QCOMPARE(photo->getShapeRect(), platform::Rect(0, 0, 300, 200));
        QCOMPARE(photo->getPosition(), frame);
        QVERIFY(!panels->designer->cropAppliedFlag);
    }

    void aCropOfFivePicturePixelsIsApplied()
    {
        openPageWithPhoto();
        enterCropMode();
        placeFrame({-120, -70, 5, 5});
        QTest::keyClick(&view(), Qt::Key_Return);
        // The limit itself is allowed: exactly 5 x 5 pixels raise no alert.
        QVERIFY(panels->env.alerts.records().empty());
        QCOMPARE(photo->getShapeRect(), platform::Rect(30, 30, 5, 5));
    }

    void aPictureThatCannotBeLoadedCancelsInstead()
    {
        // Locked, so that the check of the lock at the end can tell a restored photo from one left
        // unlocked by entering crop mode.
        openPageWithPhoto(true);
        enterCropMode();
        placeFrame({-120, -70, 150, 100});
        // Removed only after crop mode has begun, so that entering succeeds and it is the load on
        // Return that fails.
        QVERIFY(QFile::remove(picturePath));
        QTest::keyClick(&view(), Qt::Key_Return);
        const auto alerts = panels->env.alerts.records();
        QCOMPARE(int(alerts.size()), 1);
        QCOMPARE(alerts.front().request.textKey, QStringLiteral("IDS_MSG_CROP_PICTURE_MISSING"));
        QVERIFY(alerts.front().text.contains(QStringLiteral("p.png")));
        QCOMPARE(document().getEditMode(), int(QUBDocument::kNormalMode));
        QCOMPARE(document().getObjects(), undo::PaintObjList{photo});
        // The photo is back at its old place with its old crop, just as after Escape, and no undo
        // step is left behind.
        QCOMPARE(photo->getPosition(), kFrame);
        QCOMPARE(photo->getShapeRect(), kCrop);
        QVERIFY(photo->m_bLock);
        QCOMPARE(undoSteps(document()), 0);
    }

    // ---- Cancelling with Escape ----

    void escapeRestoresThePhotoExactly_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("rotation");
        // The information panel was shown as crop mode began (the crop command hid it).
        QTest::addColumn<bool>("panelWasShown");
        // The first row leaves angle, lock and panel at their plain values; the second changes all
        // three, so each has something to restore.
        QTest::newRow("plain") << false << 0 << false;
        QTest::newRow("locked and rotated, the panel shown") << true << 30 << true;
    }
    void escapeRestoresThePhotoExactly()
    {
        QFETCH(bool, locked);
        QFETCH(int, rotation);
        QFETCH(bool, panelWasShown);
        openPageWithPhoto(locked);
        if (rotation != 0) {
            photo->setProperty(P::RotationAngle, rotation);
            photo->m_bRotation = true;
            // Comes after the angle and the rotation flag, so that the base rectangle noted below
            // belongs to the rotated photo.
            photo->updateBaseRect();
        }
        // Both rectangles are noted before entering, because crop mode widens the photo.
        const platform::Rect position = photo->getPosition();
        const platform::Rect base = photo->getBaseRect();
        enterCropMode();
        // Set after entering, so the value from the row is the one Escape finds.
        document().m_blInfoPanelShownB4Crop = panelWasShown;
        placeFrame({-120, -70, 150, 100});
        QTest::keyClick(&view(), Qt::Key_Escape);

        QCOMPARE(document().getEditMode(), int(QUBDocument::kNormalMode));
        QCOMPARE(document().getObjects(), undo::PaintObjList{photo});
        // The document must drop both of its crop objects; m_CropRect is also what tells the tests
        // that crop mode has ended.
        QVERIFY(document().m_CropRect == nullptr && document().m_Photo == nullptr);
        QCOMPARE(photo->getPosition(), position);
        QCOMPARE(photo->getBaseRect(), base);
        QCOMPARE(photo->getShapeRect(), kCrop);
        QCOMPARE(photo->m_iShape, 1);
        QCOMPARE(photo->getPhotoFileName(), picturePath);
        QCOMPARE(photo->getIntPropertyValue(P::RotationAngle), rotation);
        QCOMPARE(photo->m_bLock, locked);
        QCOMPARE(view().selection(), undo::PaintObjList{photo});
        // The panels are back, the crop button off, the windows back in the Window menu.
        QVERIFY(panels->storyboard->panelEnabled);
        QVERIFY(panels->toolbar->controlsEnabled);
        QVERIFY(panels->gallery->shown);
        QVERIFY(panels->gallery->restored > 0);
        QCOMPARE(panels->templates->restored, 1);
        QVERIFY(!panels->gallery->cropButtons.empty());
        // The first value of the pair is false for the ordinary gallery and true for the big one;
        // the second is the state of the button, here off.
        QCOMPARE(panels->gallery->cropButtons.back(), std::make_pair(false, false));
        QVERIFY(!panels->env.designer->windowMenu.empty());
        // The information panel is opened again only if it had been shown before.
        QCOMPARE(panels->env.designer->open, panelWasShown);
        // Nothing of crop mode is left to undo.
        QCOMPARE(undoSteps(document()), 0);
    }

    void escapeOutsideCropModeOnlyResetsToolCursorAndShapeButtons()
    {
        openPageWithPhoto();
        // A pressed shape button and a chosen drawing shape give Escape something to reset.
        panels->gallery->shapesOn = true;
        CDrawTool::setDrawShape(2);
        view().select(photo, false);
        QTest::keyClick(&view(), Qt::Key_Escape);
        QCOMPARE(CDrawTool::c_drawShape(), int(CDrawTool::kSelect));
        QCOMPARE(view().cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(panels->gallery->uncheckedTools, 1);
        QCOMPARE(panels->gallery->arrowOn, 1);
        // Still 0, whereas leaving crop mode with Escape restores the gallery. The checks below
        // likewise expect the storyboard and the Window menu to be left alone.
        QCOMPARE(panels->gallery->restored, 0);
        QVERIFY(!panels->storyboard->panelEnabled);
        QVERIFY(panels->env.designer->windowMenu.empty());
        QCOMPARE(photo->getPosition(), kFrame);
    }

    void escapeInTheBigGalleryEnablesItsControlsAndTurnsItsCropButtonOff()
    {
        openPageWithPhoto();
        // Switches the fake to the big gallery before crop mode begins.
        panels->gallery->view = 1;
        enterCropMode();
        QTest::keyClick(&view(), Qt::Key_Escape);
        QVERIFY(panels->gallery->bigControls);
        // Looked for anywhere in the record, since the test does not depend on which button call
        // came last.
        QVERIFY(std::find(panels->gallery->cropButtons.begin(), panels->gallery->cropButtons.end(),
                          std::make_pair(true, false))
                != panels->gallery->cropButtons.end());
        QCOMPARE(photo->getPosition(), kFrame);
    }

    // ---- The edited crop object ----

    void theContextMenuChoosesTheEditedCropObject()
    {
        openPageWithPhoto();
        enterCropMode();
        const undo::PaintObjPtr frame = document().m_CropRect;
        // The lock marks the choice: the edited object is unlocked and selected while the other
        // one is locked. m_blMenu is 0 for the frame and 1 for the photo.
        view().onSelectCropInCrop();
        QCOMPARE(view().m_blMenu, short(0));
        QVERIFY(photo->m_bLock);
        QVERIFY(!frame->m_bLock);
        QCOMPARE(view().selection(), undo::PaintObjList{frame});
        view().onSelectPhotoInCrop();
        QCOMPARE(view().m_blMenu, short(1));
        QVERIFY(!photo->m_bLock);
        QVERIFY(frame->m_bLock);
        // With the photo chosen, the frame lies over it at an opacity of 70.
        QCOMPARE(frame->getIntPropertyValue(P::Opacity), 70);
        QCOMPARE(view().selection(), undo::PaintObjList{photo});
    }

    void choosingTheFrameOutsideCropModeChangesOnlyTheMenuChoice()
    {
        openPageWithPhoto();
        view().select(photo, false);
        view().selectObjInCrop(1);
        // A value that neither choice writes, so the 0 checked below must come from
        // onSelectCropInCrop.
        view().m_blMenu = -1;
        view().onSelectCropInCrop();
        QCOMPARE(view().m_blMenu, short(0));
        QVERIFY(!photo->m_bLock);
        QCOMPARE(view().selection(), undo::PaintObjList{photo});
    }

    void exitCropSendsTheCropButtonsAction()
    {
        openPageWithPhoto();
        enterCropMode();
        // Sent by name, as a menu would send it. The view passes it on as one click of the
        // gallery's crop button.
        QVERIFY(view().performAction(QStringLiteral("onExitCrop:")));
        QCOMPARE(panels->gallery->cropClicks, 1);
    }

    // ---- Rotation ----

    void resettingRotationOfThreeObjectsRecordsNoStep()
    {
        openPageWithPhoto();
        auto a = colouredShape({100, 0, 50, 50}, platform::Color(1, 0, 0));
        auto b = colouredShape({200, 0, 50, 50}, platform::Color(0, 0, 1));
        document().Add(a, false);
        document().Add(b, false);
        const undo::PaintObjList three{photo, a, b};
        int angle = 10;
        // The angles become 10, 30 and 50, so no object starts at 0, and each one is added to the
        // selection.
        for (const undo::PaintObjPtr& object : three) {
            object->setProperty(P::RotationAngle, angle);
            angle += 20;
            view().select(object, true);
        }
        // The command is enabled while the selection holds a rotated object and disabled once all
        // three angles are 0.
        QVERIFY(view().onUpdateResetRotation());
        view().onCropResetRotation();
        for (const undo::PaintObjPtr& object : three) {
            QCOMPARE(object->getIntPropertyValue(P::RotationAngle), 0);
            QVERIFY(object->m_bValueChanged);
        }
        QVERIFY(!view().onUpdateResetRotation());
        QCOMPARE(undoSteps(document()), 0);
    }

    void rotationModeIsRefusedForALineAndForSeveralObjects()
    {
        openPageWithPhoto();
        auto line = std::make_shared<CPaintLine>(platform::Rect{100, 0, 80, 40});
        auto shape = colouredShape({200, 0, 50, 50}, platform::Color(1, 0, 0));
        document().Add(line, false);
        document().Add(shape, false);
        // The line is tried alone, so it is refused for its kind; photo and shape together are
        // refused for their number.
        view().select(line, false);
        view().onSetRotationMode();
        QCOMPARE(view().rotateMode(), 0);
        view().select(photo, false);
        view().select(shape, true);
        view().onSetRotationMode();
        QCOMPARE(view().rotateMode(), 0);
        // A refusal must not leave an unfinished undo action behind.
        QVERIFY(view().lastAction() == nullptr);
    }

    void rotationModeOfOneObjectPlacesTheHandleAndKeepsTheStepPending()
    {
        openPageWithPhoto();
        photo->setProperty(P::RotationAngle, 15);
        // Emptied so that the comparison with the position below proves that rotation mode fills
        // it.
        photo->setBaseRect({0, 0, 0, 0});
        view().select(photo, false);
        view().onSetRotationMode();
        QCOMPARE(view().rotateMode(), 1);
        QVERIFY(photo->m_bRotation);
        QCOMPARE(photo->getBaseRect(), photo->getPosition());
        QVERIFY(!view().paintState.m_bOnlineRot);
        QVERIFY(view().lastAction() != nullptr);
        // The action exists from the moment the mode is entered, holding the angle of 15, but it
        // is not yet done.
        QVERIFY(!view().lastAction()->IsDone());
        // The handle's drag ends: the step's state before the rotation is what undo restores.
        photo->setProperty(P::RotationAngle, 40);
        // Plays the end of the drag: one action is counted into the step and then completed. Undo
        // returns to 15, the angle when the mode began, and not to 40.
        view().pushLastActionNumbers(1);
        view().doLastAction();
        view().onEditUndo();
        QCOMPARE(photo->getIntPropertyValue(P::RotationAngle), 15);
    }
};

// Q_OBJECT is used in a source file and not in a header, so the generated moc code has to be
// included after the class.
JORV_QTEST_MAIN(CropModeTest)
#include "CropModeTest.moc"
