// The property and size commands of the page view driven on a real page: copy and the five
// paste modes, clearing properties, their validators, same width/height/both and proportional
// size, each with its undo step.
#include "PhotoCommandFakes.h"

#include "TestEnvironment.h"

#include <QtTest>

using namespace jorv::test::photocmd;
using platform::Rect;

namespace {

// The Rect arguments are x, y, width and height. The shape belongs to no page yet; a test hands it
// to add() to put it on the document.
std::shared_ptr<CPaintShape> shapeAt(const Rect& rect)
{
    return std::make_shared<CPaintShape>(rect, false);
}

} // namespace

// A test opens its own page, puts objects on it, selects some and runs a view command directly or
// by its action string, then compares rectangles, properties and the undo step count. The order
// inside selectOnly matters: the same-size commands take their measure from the last object, and
// the clear validator asks the last one too.
class PropertyCommandsTest : public QObject {
    Q_OBJECT

private:
    // The page under test. It is null until open() runs and null again after cleanup(), so a test
    // calls open() before it touches the page.
    std::unique_ptr<PhotoPage> page;

    // Replaces the page with a fresh one. Objects and undo steps of an earlier page do not carry
    // over, but the property source does, because it is not kept in the page.
    void open()
    {
        page = std::make_unique<PhotoPage>(1000, 800);
        page->view->doZoomActualSize();
    }

    // Returns the object with its concrete type, so that a test can reach members such as
    // m_bRotation or m_nPaintImg without a cast. Adding leaves no undo step: the tests count only
    // the steps of their commands.
    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> object)
    {
        page->document->Add(object, false);
        return object;
    }

    // Copies the properties of the object (selected alone).
    void copyFrom(const undo::PaintObjPtr& source)
    {
        // This replaces the selection, so a test has to select its paste targets afterwards. A
        // failing QVERIFY returns from this helper only; the calling test runs on without a new
        // property source.
        page->selectOnly({source});
        QVERIFY(page->view->validateAction(QStringLiteral("onCopyProperties:")));
        page->view->onCopyProperties();
    }

private slots:
    // Qt Test calls this slot after each test function and after each data row, also when it
    // failed. The property source is shared by the views and outlives a page, so it is emptied
    // here; otherwise pasteWithoutSourceDoesNothing would find the object copied by an earlier
    // test.
    void cleanup()
    {
        page.reset();
        QUBDrawView::propertySource() = nullptr;
    }

    // ---- Paste ----

    void pasteModesGiveTheSourcesSizesAndEffects_data()
    {
        // The target starts as 80 x 60 at (10, 20) and the source is 120 x 90. A row therefore
        // shows by its numbers which sides came from the source: "height" gives 80 x 90, "width"
        // gives 120 x 60. Only "all" and "attributes" bring the shadow along.
        QTest::addColumn<QString>("action");
        QTest::addColumn<Rect>("expected");
        QTest::addColumn<bool>("shadowCopied");
        QTest::newRow("all") << "onPastePropertiesAll:" << Rect(10, 20, 120, 90) << true;
        QTest::newRow("attributes")
            << "onPastePropertiesOFAttributes:" << Rect(10, 20, 80, 60) << true;
        QTest::newRow("size") << "onPastePropertiesOfSize:" << Rect(10, 20, 120, 90) << false;
        QTest::newRow("height") << "onPastePropertiesOfHeight:" << Rect(10, 20, 80, 90) << false;
        // The corner stays where it was.
        QTest::newRow("width") << "onPastePropertiesOfWidth:" << Rect(10, 20, 120, 60) << false;
    }

    // Runs each mode by its action string, so the lookup of the command by name is covered
    // together with the paste itself.
    void pasteModesGiveTheSourcesSizesAndEffects()
    {
        QFETCH(QString, action);
        QFETCH(Rect, expected);
        QFETCH(bool, shadowCopied);
        open();
        // The source lies at a different corner from the target, so a paste that also copied the
        // position would fail the comparison with (10, 20).
        const auto source = add(shapeAt(Rect(-300, -300, 120, 90)));
        // The depth of 12 is the marker for copied effects. It works because a new shape has
        // another depth, which the check after undo confirms.
        source->setProperty(EffectProperty::ShadowDepth, 12);
        const auto target = add(shapeAt(Rect(10, 20, 80, 60)));
        copyFrom(source);
        page->selectOnly({target});
        QVERIFY(page->view->validateAction(action));
        QVERIFY(page->view->performAction(action));
        QCOMPARE(target->getBaseRect(), expected);
        QCOMPARE(target->getPosition(), expected);
        QCOMPARE(target->getIntPropertyValue(EffectProperty::ShadowDepth) == 12, shadowCopied);
        // Copying the properties must not count as a step; only the paste does.
        QCOMPARE(page->undoSteps(), 1);

        page->view->onEditUndo();
        QCOMPARE(target->getPosition(), Rect(10, 20, 80, 60));
        QVERIFY(target->getIntPropertyValue(EffectProperty::ShadowDepth) != 12);
        page->view->onEditRedo();
        QCOMPARE(target->getPosition(), expected);
    }

    // With a shape as source, a selected photo is passed over while the shape beside it takes the
    // size 120 x 90. The newest step counts 1 although two objects were selected.
    void shapeSourceChangesOnlyTheShapeInOneAction()
    {
        open();
        const QString path = page->picture(QStringLiteral("photo.jpg"), 300, 200);
        const auto source = add(shapeAt(Rect(-300, -300, 120, 90)));
        const auto photo = page->photo(Rect(0, 0, 150, 100), path);
        const auto shape = add(shapeAt(Rect(200, 0, 40, 40)));
        copyFrom(source);
        page->selectOnly({photo, shape});
        page->view->onPastePropertiesAll();
        QCOMPARE(photo->getPosition(), Rect(0, 0, 150, 100));
        QCOMPARE(shape->getPosition(), Rect(200, 0, 120, 90));
        QCOMPARE(page->takeNewestStepCount(), 1);
    }

    void otherPhotoKindGetsAnEmptyAction()
    {
        open();
        const QString path = page->picture(QStringLiteral("photo.jpg"), 300, 200);
        const auto source = page->photo(Rect(-300, -300, 120, 90), path);
        const auto clipArt = page->photo(Rect(0, 0, 60, 40), path);
        // Source and target are both CPaintPhoto objects, so only this kind value sets them apart
        // and keeps the paste from matching.
        clipArt->m_nPaintImg = CPaintPhoto::kClipArt;
        copyFrom(source);
        page->selectOnly({clipArt});
        // Nothing matches: the menu item is off, the command still records its empty edit.
        QVERIFY(!page->view->validateAction(QStringLiteral("onPastePropertiesAll:")));
        page->view->onPastePropertiesAll();
        QCOMPARE(clipArt->getPosition(), Rect(0, 0, 60, 40));
        QCOMPARE(page->takeNewestStepCount(), 1);
    }

    // The picture is 300 x 200 while the target's frame is 150 x 100. After the paste a photo has
    // a shape rectangle covering the whole picture, and a clip art has one the size of its frame.
    void pasteBetweenPlainPhotosFitsTheOwnPictureAgain_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<Rect>("crop");
        QTest::newRow("photos") << int(CPaintPhoto::kPhoto) << Rect(0, 0, 300, 200);
        QTest::newRow("clip arts") << int(CPaintPhoto::kClipArt) << Rect(0, 0, 150, 100);
    }

    void pasteBetweenPlainPhotosFitsTheOwnPictureAgain()
    {
        QFETCH(int, kind);
        QFETCH(Rect, crop);
        open();
        const QString path = page->picture(QStringLiteral("photo.jpg"), 300, 200);
        const auto source = page->photo(Rect(-300, -300, 120, 90), path);
        source->m_nPaintImg = kind;
        source->setProperty(EffectProperty::ShadowDepth, 12);
        const auto target = page->photo(Rect(0, 0, 150, 100), path);
        target->m_nPaintImg = kind;
        // For the photo row this start value differs from the expected 300 x 200, so the new fit
        // is visible and undo has something to restore. For clip arts the start value and the
        // result are equal.
        target->setShapeRect(Rect(0, 0, 150, 100));
        copyFrom(source);
        page->selectOnly({target});
        page->view->onPastePropertiesOFAttributes();
        QCOMPARE(target->getIntPropertyValue(EffectProperty::ShadowDepth), 12);
        QCOMPARE(target->getShapeRect(), crop);
        page->view->onEditUndo();
        QCOMPARE(target->getShapeRect(), Rect(0, 0, 150, 100));
        // Redo shows what the paste showed.
        page->view->onEditRedo();
        QCOMPARE(target->getShapeRect(), crop);
    }

    // An angle of 0 in the source counts as no rotation and does not overwrite the target's 30,
    // whereas 45 replaces it.
    void pasteAttributesAndTheRotation_data()
    {
        QTest::addColumn<int>("sourceAngle");
        QTest::addColumn<int>("expected");
        QTest::newRow("unrotated source keeps the target's angle") << 0 << 30;
        QTest::newRow("rotated source gives its angle") << 45 << 45;
    }

    void pasteAttributesAndTheRotation()
    {
        QFETCH(int, sourceAngle);
        QFETCH(int, expected);
        open();
        const auto source = add(shapeAt(Rect(-300, -300, 120, 90)));
        source->setProperty(EffectProperty::RotationAngle, sourceAngle);
        const auto target = add(shapeAt(Rect(10, 20, 80, 60)));
        target->setProperty(EffectProperty::RotationAngle, 30);
        // The flag is kept apart from the angle property, so the test sets both to make a rotated
        // target. It has to stay set in both rows, since the target ends up rotated either way.
        target->m_bRotation = true;
        copyFrom(source);
        page->selectOnly({target});
        page->view->onPastePropertiesOFAttributes();
        QCOMPARE(target->getIntPropertyValue(EffectProperty::RotationAngle), expected);
        QVERIFY(target->m_bRotation);
    }

    void propertySourceOutlivesItsPage()
    {
        open();
        const auto source = add(shapeAt(Rect(-300, -300, 120, 90)));
        copyFrom(source);
        // The first page is released before the second is built. open() alone would construct the
        // new page while the old one still existed, because the assignment drops the old page
        // last.
        page.reset();
        open();
        const auto target = add(shapeAt(Rect(10, 20, 80, 60)));
        page->selectOnly({target});
        // The second page never ran a copy, so the validator can only pass through the property
        // source shared between views.
        QVERIFY(page->view->validateAction(QStringLiteral("onPastePropertiesOfSize:")));
        page->view->onPastePropertiesOfSize();
        QCOMPARE(target->getPosition(), Rect(10, 20, 120, 90));
    }

    void closedPageWindowTakesItsStepsAlong()
    {
        open();
        const auto source = add(shapeAt(Rect(-300, -300, 120, 90)));
        const auto target = add(shapeAt(Rect(10, 20, 80, 60)));
        copyFrom(source);
        page->selectOnly({target});
        page->view->onPastePropertiesAll();
        QCOMPARE(page->undoSteps(), 1);
        // The actions were made with the page view: they cannot outlive it.
        page->document->close();
        QCOMPARE(page->undoSteps(), 0);
        // Asks the global undo manager directly as well, so the result does not rest on the page's
        // own step count alone.
        QVERIFY(!gUndoManager->CanUndo(page->document, 1));
    }

    void pasteWithoutSourceDoesNothing()
    {
        open();
        const auto target = add(shapeAt(Rect(10, 20, 80, 60)));
        page->selectOnly({target});
        // The command is called without its validator, so it has to cope with an empty property
        // source itself. Unlike a paste whose source matches no target, this records no step at
        // all.
        page->view->onPastePropertiesAll();
        QCOMPARE(page->undoSteps(), 0);
        QCOMPARE(target->getPosition(), Rect(10, 20, 80, 60));
    }

    // A single-line CPaintText may be copied from, but a CPaintMultiLineText or a line may not.
    // Two shapes are refused although each alone would be accepted.
    void copyIsOfferedForOneObjectThatIsNoLineOrTextBlock()
    {
        open();
        const auto shape = add(shapeAt(Rect(0, 0, 40, 40)));
        const auto other = add(shapeAt(Rect(100, 0, 40, 40)));
        const auto line = add(std::make_shared<CPaintLine>(Rect(0, 100, 50, 50)));
        const auto block = add(std::make_shared<CPaintMultiLineText>(Rect(0, 200, 80, 40)));
        const auto text = add(std::make_shared<CPaintText>(Rect(0, 300, 80, 20)));
        const QString copy = QStringLiteral("onCopyProperties:");
        page->selectOnly({shape});
        QVERIFY(page->view->validateAction(copy));
        page->selectOnly({text});
        QVERIFY(page->view->validateAction(copy));
        page->selectOnly({line});
        QVERIFY(!page->view->validateAction(copy));
        page->selectOnly({block});
        QVERIFY(!page->view->validateAction(copy));
        page->selectOnly({shape, other});
        QVERIFY(!page->view->validateAction(copy));
    }

    // ---- Clear ----

    void clearAsksAndIsOneStep()
    {
        open();
        std::vector<std::shared_ptr<CPaintShape>> shapes;
        for (int i = 0; i < 3; ++i) {
            shapes.push_back(add(shapeAt(Rect(i * 100, 0, 40, 40))));
            shapes.back()->setProperty(EffectProperty::ShadowDepth, 12);
            shapes.back()->setProperty(EffectProperty::RotationAngle, 20);
            shapes.back()->m_bRotation = true;
            // The clear validator counts a shape's effects only when they are marked as applied,
            // so setting the properties alone would not be enough.
            shapes.back()->m_bPropertyApplied = true;
        }
        page->selectOnly({shapes[0], shapes[1], shapes[2]});
        QVERIFY(page->view->validateAction(QStringLiteral("onClearProperties:")));

        // Only one answer is scripted, and it declines. The first call must therefore ask, change
        // nothing and record nothing.
        page->env.alerts.scriptAnswers({platform::Alert::AlternateReturn});
        page->view->onClearProperties();
        QCOMPARE(page->env.alerts.records().back().request.textKey,
                 QStringLiteral("IDS_MSG_CLEAR_PROPERIES"));
        QVERIFY(page->env.alerts.records().back().request.style == platform::AlertStyle::Question);
        QCOMPARE(page->env.alerts.records().back().request.titleKey,
                 QStringLiteral("IDS_TITLE_REMOVE_EFFECTS"));
        QCOMPARE(page->env.alerts.records().back().request.defaultButtonKey, QStringLiteral("Yes"));
        QCOMPARE(page->undoSteps(), 0);
        QCOMPARE(shapes[0]->getIntPropertyValue(EffectProperty::ShadowDepth), 12);

        // No answer is scripted for this second call; the test relies on the alert fake then
        // agreeing, which lets the clearing go ahead.
        page->view->onClearProperties();
        for (const auto& shape : shapes) {
            // With its property list empty, a shape reads an angle of 0. The rotation flag is
            // separate and has to be reset along with the list.
            QCOMPARE(shape->getIntPropertyValue(EffectProperty::RotationAngle), 0);
            QVERIFY(!shape->m_bRotation);
            QVERIFY(shape->getObjectProperties().empty());
        }
        QCOMPARE(page->undoSteps(), 1);
        page->view->onEditUndo();
        for (const auto& shape : shapes) {
            QCOMPARE(shape->getIntPropertyValue(EffectProperty::RotationAngle), 20);
            QCOMPARE(shape->getIntPropertyValue(EffectProperty::ShadowDepth), 12);
        }
        page->view->onEditRedo();
        for (const auto& shape : shapes)
            QVERIFY(shape->getObjectProperties().empty());
    }

    void clearIsOfferedByTheLastSelectedObject()
    {
        open();
        const QString path = page->picture(QStringLiteral("photo.jpg"), 300, 200);
        const auto photo = page->photo(Rect(0, 0, 150, 100), path);
        const auto shape = add(shapeAt(Rect(200, 0, 40, 40)));
        const QString clear = QStringLiteral("onClearProperties:");
        page->selectOnly({photo});
        QVERIFY(!page->view->validateAction(clear));
        photo->setProperty(EffectProperty::FrameFile, QStringLiteral("Border1.png"));
        QVERIFY(page->view->validateAction(clear));
        shape->setProperty(EffectProperty::FrameFile, QStringLiteral("Border1.png"));
        // The photo still has its frame and would pass alone, as just checked. Being last, the
        // shape decides for the whole selection.
        page->selectOnly({photo, shape});
        // A shape counts only its applied effects (selecting it may have marked them).
        shape->m_bPropertyApplied = false;
        QVERIFY(!page->view->validateAction(clear));
    }

    // ---- The two validators of the controller's items ----

    void lassoAndCursorPositionValidators()
    {
        open();
        const QString path = page->picture(QStringLiteral("photo.jpg"), 300, 200);
        const auto photo = page->photo(Rect(0, 0, 150, 100), path);
        page->selectOnly({photo});
        // The lasso needs a plain photo: the same object is refused once its kind is clip art. The
        // kind is put back afterwards so that the crop mode check further down does not fail for
        // that reason.
        QVERIFY(page->view->onUpdateLassoMode());
        photo->m_nPaintImg = CPaintPhoto::kClipArt;
        QVERIFY(!page->view->onUpdateLassoMode());
        photo->m_nPaintImg = CPaintPhoto::kPhoto;

        page->designer->settings.ruler.blVisible = 1;
        QVERIFY(page->view->onUpdateCurCursorPos());
        page->designer->settings.ruler.blVisible = 0;
        QVERIFY(!page->view->onUpdateCurCursorPos());
        // The ruler is shown again before crop mode is entered, so that crop mode is the only
        // reason left for the cursor position validator to refuse.
        page->designer->settings.ruler.blVisible = 1;
        page->document->setEditMode(QUBDocument::kCropMode);
        QVERIFY(!page->view->onUpdateLassoMode());
        QVERIFY(!page->view->onUpdateCurCursorPos());
        // Back in normal mode with the ruler visible, the missing current document is the only
        // thing that can turn the validator off.
        page->document->setEditMode(QUBDocument::kNormalMode);
        page->env.documents->current = nullptr;
        QVERIFY(!page->view->onUpdateCurCursorPos());
    }

    // ---- Same size ----

    void sameWidthKeepsThePictureProportions()
    {
        open();
        const auto photo = add(std::make_shared<CPaintPhoto>(Rect(0, 0, 100, 100)));
        PhotoPage::giveBitmap(*photo, 400, 300);
        // Being selected last, this shape gives the width. Its fraction shows how the two sides
        // are treated differently.
        const auto reference = add(shapeAt(Rect(200, 0, 200.8f, 50)));
        page->selectOnly({photo, reference});
        QVERIFY(page->view->performAction(QStringLiteral("onObjectSizeSameWidth:")));
        // The height follows the 400 x 300 bitmap: 200.8 * 300 / 400 = 150.6, which is cut to 150,
        // while rounding would give 151. The width keeps its fraction.
        QCOMPARE(photo->getBaseRect(), Rect(0, 0, 200.8f, 150));
        QCOMPARE(photo->getPosition(), Rect(0, 0, 200.8f, 150));
        QCOMPARE(reference->getPosition(), Rect(200, 0, 200.8f, 50));
        QCOMPARE(page->undoSteps(), 1);
        page->view->onEditUndo();
        QCOMPARE(photo->getPosition(), Rect(0, 0, 100, 100));
        page->view->onEditRedo();
        QCOMPARE(photo->getPosition(), Rect(0, 0, 200.8f, 150));
    }

    void sameHeightOfARotatedPhotoUsesItsSizeBeforeRotation()
    {
        open();
        const auto photo = add(std::make_shared<CPaintPhoto>(Rect(0, 0, 100, 100)));
        // The bitmap is square on purpose. From it, a height of 150 would give a width of 150; the
        // 400 x 300 from before the rotation gives 150 * 400 / 300 = 200, the width expected
        // below.
        PhotoPage::giveBitmap(*photo, 500, 500);
        photo->setProperty(EffectProperty::RotationAngle, 30);
        photo->setBmpWdB4Rotation(400);
        photo->setBmpHtB4Rotation(300);
        const auto reference = add(shapeAt(Rect(200, 0, 50, 150)));
        page->selectOnly({photo, reference});
        page->view->onObjectSizeSameHeight();
        QCOMPARE(photo->getBaseRect(), Rect(0, 0, 200, 150));
    }

    // A photo without a bitmap has no proportions to follow and keeps its frame. The shape is not
    // held to any: it goes from 30 x 30 to 50 x 30 and then to 50 x 150. Each command makes its
    // own step.
    void sameSizeSkipsAPhotoWithoutBitmap()
    {
        open();
        const auto photo = add(std::make_shared<CPaintPhoto>(Rect(0, 0, 100, 100)));
        const auto shape = add(shapeAt(Rect(0, 200, 30, 30)));
        const auto reference = add(shapeAt(Rect(200, 0, 50, 150)));
        page->selectOnly({photo, shape, reference});
        page->view->onObjectSizeSameWidth();
        page->view->onObjectSizeSameHeight();
        QCOMPARE(photo->getPosition(), Rect(0, 0, 100, 100));
        QCOMPARE(shape->getPosition(), Rect(0, 200, 50, 150));
        QCOMPARE(page->undoSteps(), 2);
    }

    // A text block in the selection does not stop the command; it just keeps its size. The shape
    // and the photo change together in one step, so a single undo brings both back, and each keeps
    // its own corner throughout.
    void sameBothLeavesTextBlocksAndIsOneStep()
    {
        open();
        const QString path = page->picture(QStringLiteral("photo.jpg"), 300, 200);
        const auto shape = add(shapeAt(Rect(0, 0, 50, 50)));
        const auto block = add(std::make_shared<CPaintMultiLineText>(Rect(0, 100, 80, 40)));
        const auto photo = page->photo(Rect(-300, -300, 100, 100), path);
        const auto reference = add(shapeAt(Rect(200, 0, 120, 80)));
        page->selectOnly({shape, block, photo, reference});
        QVERIFY(page->view->validateAction(QStringLiteral("onObjectSizeSameBoth:")));
        page->view->onObjectSizeSameBoth();
        QCOMPARE(shape->getPosition(), Rect(0, 0, 120, 80));
        QCOMPARE(block->getPosition(), Rect(0, 100, 80, 40));
        QCOMPARE(photo->getPosition(), Rect(-300, -300, 120, 80));
        QCOMPARE(reference->getPosition(), Rect(200, 0, 120, 80));
        QCOMPARE(page->undoSteps(), 1);
        page->view->onEditUndo();
        QCOMPARE(shape->getPosition(), Rect(0, 0, 50, 50));
        QCOMPARE(photo->getPosition(), Rect(-300, -300, 100, 100));
        // undoSteps() counts what can still be undone, so it falls back to 0 here although the
        // redo below is available.
        QCOMPARE(page->undoSteps(), 0);
        page->view->onEditRedo();
        QCOMPARE(shape->getPosition(), Rect(0, 0, 120, 80));
        QCOMPARE(photo->getPosition(), Rect(-300, -300, 120, 80));
        QCOMPARE(block->getPosition(), Rect(0, 100, 80, 40));
    }

    // The command needs at least two objects, and a single text or line among them turns it off.
    // Crop mode does the same for a pair that was accepted before.
    void sameSizeIsOfferedWithoutTextsLinesOrCropMode()
    {
        open();
        const auto a = add(shapeAt(Rect(0, 0, 50, 50)));
        const auto b = add(shapeAt(Rect(100, 0, 50, 50)));
        const auto text = add(std::make_shared<CPaintText>(Rect(0, 300, 80, 20)));
        const auto line = add(std::make_shared<CPaintLine>(Rect(0, 100, 50, 50)));
        const QString same = QStringLiteral("onObjectSizeSameWidth:");
        page->selectOnly({a, b});
        QVERIFY(page->view->validateAction(same));
        page->selectOnly({a});
        QVERIFY(!page->view->validateAction(same));
        page->selectOnly({a, b, text});
        QVERIFY(!page->view->validateAction(same));
        page->selectOnly({a, line});
        QVERIFY(!page->view->validateAction(same));
        page->selectOnly({a, b});
        page->document->setEditMode(QUBDocument::kCropMode);
        QVERIFY(!page->view->validateAction(same));
        page->document->setEditMode(QUBDocument::kNormalMode);
    }

    // ---- Proportional size ----

    void proportionalSizeMeetsHalfway()
    {
        open();
        // At 4:3 a width of 300 asks for a height of 225, but the frame is 100 high. The middle is
        // 162.5, cut to 162, and 162 * 4 / 3 gives the width 216.
        const auto photo = add(std::make_shared<CPaintPhoto>(Rect(0, 0, 300, 100)));
        PhotoPage::giveBitmap(*photo, 400, 300);
        const auto shape = add(shapeAt(Rect(400, 0, 30, 90)));
        page->selectOnly({photo, shape});
        QVERIFY(page->view->validateAction(QStringLiteral("onProByWidth:")));
        page->view->onProByWidth();
        QCOMPARE(photo->getPosition(), Rect(0, 0, 216, 162));
        QCOMPARE(photo->getBaseRect(), Rect(0, 0, 216, 162));
        QCOMPARE(shape->getPosition(), Rect(400, 0, 30, 90));
        // 216 x 162 is exactly 4:3, so there is nothing left to correct. The 30 x 90 shape in the
        // selection does not keep the command on offer.
        QVERIFY(!page->view->validateAction(QStringLiteral("onProByWidth:")));
        // No undo step.
        QCOMPARE(page->undoSteps(), 0);
    }

    // The command is called directly, so it must skip such photos itself. The first has a bitmap
    // but is less than one unit wide; the second has a normal frame but no bitmap.
    void proportionalSizeSkipsFramesWithoutArea()
    {
        open();
        const auto narrow = add(std::make_shared<CPaintPhoto>(Rect(0, 0, 0.5f, 100)));
        PhotoPage::giveBitmap(*narrow, 400, 300);
        const auto empty = add(std::make_shared<CPaintPhoto>(Rect(100, 0, 50, 40)));
        page->selectOnly({narrow, empty});
        page->view->onProByWidth();
        QCOMPARE(narrow->getPosition(), Rect(0, 0, 0.5f, 100));
        QCOMPARE(empty->getPosition(), Rect(100, 0, 50, 40));
    }

    void nearlyProportionalPhotoDoesNotOfferIt()
    {
        open();
        // At a width of 400 the bitmap's proportions ask for a height of 300. Being 5 off is still
        // tolerated, being 6 off is not, so these two heights sit on either side of the limit.
        const auto photo = add(std::make_shared<CPaintPhoto>(Rect(0, 0, 400, 305)));
        PhotoPage::giveBitmap(*photo, 400, 300);
        page->selectOnly({photo});
        QVERIFY(!page->view->validateAction(QStringLiteral("onProByWidth:")));
        photo->setPosition(Rect(0, 0, 400, 306));
        QVERIFY(page->view->validateAction(QStringLiteral("onProByWidth:")));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included here, after the class definition.
JORV_QTEST_MAIN(PropertyCommandsTest)
#include "PropertyCommandsTest.moc"
