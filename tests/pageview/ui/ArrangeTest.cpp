// Moving every object of a page at once, on a real page window: rescaling to a new page size
// (half-page placement, photo refit from the picture's header) and the mirrored arrangement as
// one undo step, the spread's background halves included.
#include "PanelFakes.h"

#include "TestEnvironment.h"

#include "UndoManager/core/CArrayOfActionNums.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CSolidFillPattern.h"

using namespace jorv::test::pagewin;

namespace {

namespace P = EffectProperty;

// Going from kOld to kWide doubles x and leaves y alone, so the proportions change and a mix-up of
// the two axes shows.
const platform::Size kOld{1000, 500};
const platform::Size kWide{2000, 500};

// Empty when the shape has no fill or one that is not solid, so a comparison with an expected
// colour fails without dereferencing a null pointer.
std::optional<platform::Color> solidFill(const CPaintShape& shape)
{
    auto* fill = dynamic_cast<const CSolidFillPattern*>(shape.getFillPattern());
    return fill != nullptr ? std::optional(fill->solidColor()) : std::nullopt;
}

} // namespace

class ArrangeTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PanelEnvironment> panels;
    std::unique_ptr<PageWindow> window;

    QUBDocument& document() { return *window->document; }
    QUBDrawView& view() { return *window->view; }

    // Gives each photo the same crop and shape number, so a test can tell whether rescaling has
    // changed or kept them. The returned pointer is shared with the document, so the tests can
    // look at the object after the page has been rearranged.
    std::shared_ptr<CPaintPhoto> addPhoto(const platform::Rect& rect, const QString& picture,
                                          int kind = CPaintPhoto::kPhoto)
    {
        auto photo = std::make_shared<CPaintPhoto>(rect);
        photo->setPhotoFileName(picture);
        photo->setShapeRect({10, 20, 100, 100});
        photo->m_iShape = 1;
        photo->m_nPaintImg = kind;
        document().Add(photo, false);
        return photo;
    }

private slots:
    // Qt Test runs this before every test function and every data row, so each starts with a new
    // environment and an empty page.
    void init()
    {
        panels = std::make_unique<PanelEnvironment>();
        window = std::make_unique<PageWindow>(panels->env);
        QVERIFY(QTest::qWaitForWindowExposed(window->controller->window()));
    }
    void cleanup()
    {
        // The window goes first because it was built on the environment in panels, which must
        // outlive it. The tools are removed between the two.
        window.reset();
        CDrawTool::removeAllTools();
        panels.reset();
    }

    // ---- Rescaling ----

    void bothPagesDoubleXAndWidthAndTextsKeepTheirWidth()
    {
        panels->templates->position = 0;
        auto shape = colouredShape({100, 50, 200, 100}, platform::Color(1, 0, 0));
        auto text = std::make_shared<CPaintText>(platform::Rect{10, 20, 80, 30});
        document().Add(shape, false);
        document().Add(text, false);
        QVERIFY(document().rearrangeAllObjsForNewPageSize(kOld, kWide));
        // X goes from 100 to 200 and the width from 200 to 400, while y and height keep their
        // values. The text below moves from 10 to 20 in the same way but stays 80 wide.
        QCOMPARE(shape->getPosition(), platform::Rect(200, 50, 400, 100));
        QCOMPARE(shape->getBaseRect(), shape->getPosition());
        QCOMPARE(text->getPosition(), platform::Rect(20, 20, 80, 30));
        QCOMPARE(panels->gallery->textDialogValues, 1);
        QVERIFY(document().isDocumentEdited());
        // Rescaling marks the document as edited but leaves nothing on the undo stack.
        QCOMPARE(CArrayOfActionNums::getUndoStackObject(&document())->getStackSize(), 0);
    }

    void whileExportingThePagePositionIsNotLookedAt()
    {
        // Taken by itself this position means the left half. With the export on, the result must
        // be the plain doubling of the two-page case.
        panels->templates->position = -1;
        panels->designer->exportOn_ = true;
        auto shape = colouredShape({100, 50, 200, 100}, platform::Color(1, 0, 0));
        document().Add(shape, false);
        document().rearrangeAllObjsForNewPageSize(kOld, kWide);
        QCOMPARE(shape->getPosition(), platform::Rect(200, 50, 400, 100));
    }

    void theLeftHalfMovesObjectsToEndAtTheMiddle()
    {
        panels->templates->position = -1;
        auto shape = colouredShape({100, 50, 200, 100}, platform::Color(1, 0, 0));
        auto far = colouredShape({-900, 0, 50, 50}, platform::Color(0, 0, 1));
        document().Add(shape, false);
        document().Add(far, false);
        document().rearrangeAllObjsForNewPageSize(kOld, kWide);
        // 100 doubles to 200, and a quarter of the 600-wide canvas to the left makes it 50. With
        // its width of 400 the shape would end at 450, so it is moved back until it ends at the
        // middle, 0.
        QCOMPARE(shape->getPosition().maxX(), 0.0);
        QCOMPARE(shape->getPosition().width(), 400.0);
        // Shifted past the canvas's left edge, the object starts at that edge.
        QCOMPARE(far->getPosition().x(), document().getCanvasData()->getCanvasRect().x());
    }

    void theRightHalfKeepsObjectsRightOfTheMiddle()
    {
        panels->templates->position = 1;
        auto shape = colouredShape({-200, 50, 100, 100}, platform::Color(1, 0, 0));
        document().Add(shape, false);
        document().rearrangeAllObjsForNewPageSize(kOld, kWide);
        // -400 + a quarter of the 600-wide canvas, then no part left of the middle.
        QCOMPARE(shape->getPosition(), platform::Rect(0, 50, 200, 100));
    }

    void aRotatedObjectsBaseRectangleFollowsWithoutClamping()
    {
        panels->templates->position = -1;
        auto shape = colouredShape({100, 50, 200, 100}, platform::Color(1, 0, 0));
        shape->setProperty(P::RotationAngle, 30);
        shape->m_bRotation = true;
        // Differs from the position on purpose: a base width of 320 can only come from doubling
        // these 160, whereas doubling the position's width would give 400.
        shape->setBaseRect({120, 60, 160, 80});
        document().Add(shape, false);
        document().rearrangeAllObjsForNewPageSize(kOld, kWide);
        // Scaled, then a quarter of the canvas to the left; the shape re-centres it afterwards.
        QCOMPARE(shape->getBaseRect().width(), 320.0);
        QCOMPARE(shape->getBaseRect().height(), 80.0);
    }

    void theSameProportionsKeepEveryPhotosCrop()
    {
        const QString picture = colourPicture(panels->env.dir.path(), QStringLiteral("p.png"),
                                              Qt::green, 300, 200);
        auto photo = addPhoto({0, 0, 100, 100}, picture);
        // Both axes double, so the frame keeps its shape and the same part of the picture still
        // fills it. The crop therefore stays as addPhoto set it, although the frame grows to 200 x
        // 200.
        document().rearrangeAllObjsForNewPageSize(kOld, {2000, 1000});
        QCOMPARE(photo->getPosition(), platform::Rect(0, 0, 200, 200));
        QCOMPARE(photo->getShapeRect(), platform::Rect(10, 20, 100, 100));
    }

    void newProportionsRecentreEveryPhotosCrop()
    {
        const QString picture = colourPicture(panels->env.dir.path(), QStringLiteral("p.png"),
                                              Qt::green, 300, 200);
        auto photo = addPhoto({0, 0, 100, 100}, picture);
        // State left from an earlier rotation and crop. It belongs to the old crop, so computing a
        // new one must reset both fields.
        photo->m_iRotateAngelB4Crop = 90;
        photo->m_rcBackupBaseRect = {1, 2, 3, 4};
        auto clipArt = addPhoto({0, 200, 100, 100}, picture, CPaintPhoto::kClipArt);
        // No file of this name is created, so there is no picture size to work out a new crop
        // from. The frame is still rescaled, from x = 200 to 400, but the crop stays.
        auto unreadable = addPhoto(
            {200, 0, 100, 100}, QDir(panels->env.dir.path()).filePath(QStringLiteral("gone.png")));
        // The new frame is twice as wide as high. The full picture width of 300 then needs 300 / 2
        // = 150 rows, and (200 - 150) / 2 = 25 rows are left out above and below.
        document().rearrangeAllObjsForNewPageSize(kOld, kWide);
        // A 200 x 100 frame over a 300 x 200 picture: the whole width, 150 rows in the middle.
        QCOMPARE(photo->getShapeRect(), platform::Rect(0, 25, 300, 150));
        QCOMPARE(photo->m_iShape, 1);
        QCOMPARE(photo->m_iRotateAngelB4Crop, 0);
        QCOMPARE(photo->m_rcBackupBaseRect, platform::Rect());
        QVERIFY(photo->m_blResize);
        // Clip art keeps its crop even though its picture can be read; it is only marked as
        // changed.
        QCOMPARE(clipArt->getShapeRect(), platform::Rect(10, 20, 100, 100));
        QVERIFY(clipArt->m_bValueChanged);
        QCOMPARE(unreadable->getShapeRect(), platform::Rect(10, 20, 100, 100));
        QCOMPARE(unreadable->getPosition(), platform::Rect(400, 0, 200, 100));
    }

    // ---- Mirroring ----

    void mirroringIsOneUndoStepAndTwiceIsTheIdentity_data()
    {
        // Qt Test runs the function of the same name without _data once for each row, so both
        // directions go through the same checks.
        QTest::addColumn<bool>("vertical");
        QTest::newRow("left-right") << false;
        QTest::newRow("top-bottom") << true;
    }
    void mirroringIsOneUndoStepAndTwiceIsTheIdentity()
    {
        QFETCH(bool, vertical);
        auto a = colouredShape({-250, -150, 100, 100}, platform::Color(1, 0, 0));
        auto b = colouredShape({0, 0, 50, 80}, platform::Color(0, 0, 1));
        auto text = std::make_shared<CPaintText>(platform::Rect{100, 100, 80, 30});
        // Rotation and skew change sign in a mirror image, which a check of the position alone
        // would not show.
        b->setProperty(P::RotationAngle, 30);
        b->setProperty(P::SkewDeltaX, 12);
        b->updateBaseRect();
        for (const undo::PaintObjPtr& object : undo::PaintObjList{a, b, text})
            document().Add(object, false);
        const platform::Rect aBefore = a->getPosition();
        const platform::Rect bBefore = b->getPosition();

        // Left-right puts a at x = 250 - 100 = 150, and top-bottom puts it at y = 150 - 100 = 50:
        // the far edge, with its sign changed, becomes the new start.
        document().flipTheObjectArrangements(vertical);
        // The canvas is 600 x 400 around the origin.
        QCOMPARE(a->getPosition(),
                 vertical ? platform::Rect(-250, 50, 100, 100)
                          : platform::Rect(150, -150, 100, 100));
        QCOMPARE(b->getIntPropertyValue(P::RotationAngle), -30);
        QCOMPARE(b->getIntPropertyValue(P::SkewDeltaX), -12);
        // The newest undo step holds three actions, one for each object, so a single undo takes
        // back the whole mirroring.
        QCOMPARE(CArrayOfActionNums::getUndoStackObject(&document())->counts().back(), 3);

        view().onEditUndo();
        QCOMPARE(a->getPosition(), aBefore);
        QCOMPARE(b->getPosition(), bBefore);
        QCOMPARE(b->getIntPropertyValue(P::RotationAngle), 30);
        // Redo brings the mirrored state back before the second mirroring. If it did nothing, that
        // mirroring would start from the original places and the comparisons below would fail.
        view().onEditRedo();

        document().flipTheObjectArrangements(vertical);
        QCOMPARE(a->getPosition(), aBefore);
        QCOMPARE(b->getPosition(), bBefore);
        QCOMPARE(b->getIntPropertyValue(P::RotationAngle), 30);
        QCOMPARE(b->getIntPropertyValue(P::SkewDeltaX), 12);
    }

    void oneUndoRevertsTheMirrorWithTheBackgroundSwap()
    {
        CCanvasData& canvas = *document().getCanvasData();
        canvas.getShapeObj()->setPatternTypeForFill(0);
        canvas.getShapeObj()->setPatternArgumentForFill(platform::Color(1, 0, 0));
        auto right = std::make_unique<CPaintShape>(canvas.getRightPage(), true);
        right->setPatternTypeForFill(0);
        right->setPatternArgumentForFill(platform::Color(0, 0, 1));
        // Ownership passes to the canvas and the local pointer is empty from here on, so later
        // checks ask the canvas for the shape.
        canvas.setShapeObjRight(std::move(right));
        auto a = colouredShape({-250, -150, 100, 100}, platform::Color(0, 1, 0));
        document().Add(a, false);

        document().flipTheObjectArrangements(false);
        QCOMPARE(solidFill(*canvas.getShapeObj()), std::optional(platform::Color(0, 0, 1)));
        QCOMPARE(solidFill(*canvas.getShapeObjRight()), std::optional(platform::Color(1, 0, 0)));
        // One action for the object and one for the background, together in a single step.
        QCOMPARE(CArrayOfActionNums::getUndoStackObject(&document())->counts().back(), 2);

        view().onEditUndo();
        QCOMPARE(a->getPosition(), platform::Rect(-250, -150, 100, 100));
        // Fetched through the document again, not through the reference taken at the start, so the
        // check looks at whatever canvas data the document holds after the undo.
        QCOMPARE(solidFill(*document().getCanvasData()->getShapeObj()),
                 std::optional(platform::Color(1, 0, 0)));
        QCOMPARE(solidFill(*document().getCanvasData()->getShapeObjRight()),
                 std::optional(platform::Color(0, 0, 1)));
        // Nothing is left after one undo, so the background swap was not recorded as a step of its
        // own.
        QCOMPARE(CArrayOfActionNums::getUndoStackObject(&document())->getStackSize(), 0);
    }
};

JORV_QTEST_MAIN(ArrangeTest)
#include "ArrangeTest.moc"
