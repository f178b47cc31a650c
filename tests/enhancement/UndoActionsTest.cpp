// The undo actions on the document's history, driven as the tools and the view drive them:
// adding, resizing with a flip, moving locked and unlocked shapes, editing, deleting, and the
// clone stamp's record.
#include "EnhancementFixtures.h"

#include "enhancement/actions/CAddAction.h"
#include "enhancement/actions/CCloneAction.h"
#include "enhancement/actions/ShapeActions.h"
#include "enhancement/document/CDrawRect.h"
#include "enhancement/handover/WorkingFolder.h"
#include "enhancement/tools/CToolTypes.h"
#include "enhancement/view/QUBDrawView.h"

#include "TestEnvironment.h"
#include "UndoManager/core/CActionManager.h"

#include <gtest/gtest.h>

using namespace enhancement;
using enhancementtest::box;

namespace {

// Drives undo and redo against a document and view: a test adds shapes, changes them through the
// view, the select tool or a recorded action, then compares positions, selection and shape
// addresses after going back and forth. The steps live in the global gUndoManager under the
// document's address, where a test can count what its gesture left. The members are built in the
// order they are declared: the cache folder, the program that uses its path, the document that
// program opens, and the view, which is given its document last, in the constructor body.
class UndoActionsTest : public ::testing::Test {
protected:
    UndoActionsTest()
        : document(program.open(enhancementtest::rgbPhoto(200, 200), QString()))
    {
        view.setDocument(&document);
    }

    // The shape goes straight into the document with no action recorded, so undoSteps() stays at
    // zero until the test makes its change. The document takes the ownership; the returned pointer
    // is only borrowed.
    CDrawRect* addRect(const platform::Rect& position)
    {
        auto shape = std::make_unique<CDrawRect>();
        shape->m_position = position;
        return static_cast<CDrawRect*>(document.addDrawObject(std::move(shape)));
    }

    long undoSteps() const { return gUndoManager->GetStackSize(&document, UNDO); }
    // False means the view had no step to take back, so ASSERT_TRUE(undo()) also checks that there
    // was something recorded to undo.
    bool undo()
    {
        if (!view.canDoUndo())
            return false;
        view.onEditUndo();
        return true;
    }
    bool redo()
    {
        if (!view.canDoRedo())
            return false;
        view.onEditRedo();
        return true;
    }

    // The select tool's press, drags and release as the view routes them.
    void selectDrag(const platform::Point& from, std::initializer_list<platform::Point> through)
    {
        program.modes().SelectTool(drawAction::select);
        CDrawTool* tool = view.activeTool();
        // A failed ASSERT leaves only this helper and not the test that called it; here it keeps
        // the drags below from going through a null tool.
        ASSERT_NE(tool, nullptr);
        view.onLButtonDown({}, from);
        platform::Point last = from;
        for (const platform::Point& p : through) {
            // The drags go to the tool itself, while the press and the release pass through the
            // view.
            tool->onMouseDrag(view, {}, p);
            last = p;
        }
        // Released where the last drag ended. With no drags that is still the pressed point, which
        // makes a plain click.
        view.onLButtonUp({}, last);
    }

    jorv::test::TempDir cache;
    enhancementtest::ProgramParts program{QString(), cache.path()};
    QUBMacEnhancementDocument& document;
    QUBDrawView view{program.app};
};

TEST_F(UndoActionsTest, AnAddedShapeLeavesAndComesBackSelected)
{
    CDrawRect* first = addRect(box(0, 0, 10, 10));
    auto owned = std::make_unique<CDrawRect>();
    // Taken before the move below: from then on the action owns the shape, and the bare address is
    // what the checks compare.
    CDrawRect* shape = owned.get();
    auto* action = view.recordAction(
        std::make_unique<CAddAction>(&view, actionid::kAdd, std::move(owned)));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetID(), 101u);
    EXPECT_FALSE(action->IsFinished()) << "open while the shape is dragged out";
    EXPECT_EQ(document.getObjects().back().get(), shape);
    EXPECT_EQ(view.selection(), std::vector<CDrawObj*>{shape});

    ASSERT_TRUE(undo());
    EXPECT_EQ(document.indexOfObject(shape), -1);
    EXPECT_TRUE(view.selection().empty());
    EXPECT_EQ(document.getObjects().size(), 1u);
    ASSERT_TRUE(redo());
    // The same address again: redo puts the very shape back at the end of the list, not a copy
    // made anew.
    EXPECT_EQ(document.getObjects().back().get(), shape);
    EXPECT_EQ(document.getObjects().front().get(), first);
    EXPECT_EQ(view.selection(), std::vector<CDrawObj*>{shape});
}

TEST_F(UndoActionsTest, UndoingAFlippedResizeBringsThePressedHandleBack)
{
    CDrawRect* shape = addRect(box(10, 10, 20, 20));
    shape->nTrackerSize = 5; // as its first tracker drawing leaves it
    view.select(shape, false);
    // Pressed on handle 3, dragged across the left edge: the drag goes on with handle 1.
    selectDrag({30, 30}, {{25, 28}, {5, 40}});
    // The corner at (10, 10) stays fixed. The pointer ends at x = 5, so a width of 5 - 10 = -5 is
    // turned into a box from 5 to 10, and the height is 40 - 10 = 30.
    EXPECT_EQ(shape->m_position, box(5, 10, 5, 30));
    EXPECT_EQ(CDrawTool::nDragHandle, 1);
    // Both drag events went into one step, though the handle changed between them.
    EXPECT_EQ(undoSteps(), 1);
    auto* size = dynamic_cast<CSizeAction*>(gUndoManager->GetAction(&document, UNDO, 0));
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->GetID(), 10004u);
    ASSERT_TRUE(undo());
    EXPECT_EQ(shape->m_position, box(10, 10, 20, 20));
    // The action keeps a handle for each side of the change: 3 as pressed after an undo, 1 as
    // released after a redo.
    EXPECT_EQ(size->handle(), 3);
    ASSERT_TRUE(redo());
    EXPECT_EQ(shape->m_position, box(5, 10, 5, 30));
    EXPECT_EQ(size->handle(), 1);
}

TEST_F(UndoActionsTest, AMoveOfThreeShapesIsOneStepAndLockedOnesStay)
{
    CDrawRect* a = addRect(box(10, 10, 20, 20));
    CDrawRect* b = addRect(box(50, 10, 20, 20));
    CDrawRect* locked = addRect(box(100, 10, 20, 20));
    // Locked but still selected below, so the move meets it in the selection and has to pass it
    // by.
    locked->m_blLock = true;
    view.select(a, false);
    view.select(b, true);
    view.select(locked, true);
    selectDrag({15, 15}, {{16, 17}, {18, 19}, {20, 25}});
    // From (15, 15) to (20, 25) is 5 in x and 10 in y, added to the starting corner: 10 + 5 = 15
    // and 10 + 10 = 20. The points in between do not show in the result.
    EXPECT_EQ(a->m_position, box(15, 20, 20, 20));
    EXPECT_EQ(b->m_position, box(55, 20, 20, 20));
    EXPECT_EQ(locked->m_position, box(100, 10, 20, 20));
    EXPECT_EQ(undoSteps(), 1) << "three drag events, one move action";
    EXPECT_EQ(gUndoManager->GetAction(&document, UNDO, 0)->GetID(), 10003u);
    ASSERT_TRUE(undo());
    EXPECT_EQ(a->m_position, box(10, 10, 20, 20));
    EXPECT_EQ(b->m_position, box(50, 10, 20, 20));
    EXPECT_EQ(locked->m_position, box(100, 10, 20, 20));
    // The undo must leave the lock flag itself alone, not only the position.
    EXPECT_TRUE(locked->m_blLock);
    ASSERT_TRUE(redo());
    EXPECT_EQ(a->m_position, box(15, 20, 20, 20));
    EXPECT_EQ(b->m_position, box(55, 20, 20, 20));
    EXPECT_EQ(locked->m_position, box(100, 10, 20, 20));
}

TEST_F(UndoActionsTest, APressAndReleaseOnAHandleAddsNoStep)
{
    CDrawRect* shape = addRect(box(10, 10, 20, 20));
    shape->nTrackerSize = 5;
    view.select(shape, false);
    // (30, 30) is the far corner of the box and so lands on a handle; the empty list means no drag
    // event comes between press and release.
    selectDrag({30, 30}, {});
    // The press did begin a resize, so the missing step comes from the missing drag and not from a
    // press that hit nothing.
    EXPECT_EQ(CDrawTool::selectMode, kSelectSize);
    EXPECT_EQ(undoSteps(), 0);
    EXPECT_EQ(shape->m_position, box(10, 10, 20, 20));
}

TEST_F(UndoActionsTest, AnEditKeepsTheValuesBeforeAndAfter)
{
    CDrawRect* shape = addRect(box(10, 10, 20, 20));
    shape->m_blColorCorrection = 1;
    view.select(shape, false);
    // Opening the region's correction is one step.
    document.updateColorCorrectObj();
    EXPECT_EQ(shape->m_blcanColorCorrect, 1);
    EXPECT_TRUE(shape->m_blLock);
    EXPECT_FALSE(shape->m_PhotoTone.IsGrayscale);
    ASSERT_EQ(undoSteps(), 1);
    EXPECT_EQ(gUndoManager->GetAction(&document, UNDO, 0)->GetID(), 10002u);
    // The selection is emptied first, so that finding the shape selected after the undo shows that
    // the undo selected it.
    view.select(nullptr, false);
    ASSERT_TRUE(undo());
    // Opening the region changed three values together and one undo has to turn them all back;
    // restoring only the first would leave a closed region locked.
    EXPECT_EQ(shape->m_blcanColorCorrect, 0);
    EXPECT_FALSE(shape->m_blLock);
    EXPECT_TRUE(shape->m_PhotoTone.IsGrayscale);
    EXPECT_EQ(view.selection(), std::vector<CDrawObj*>{shape});
    ASSERT_TRUE(redo());
    EXPECT_EQ(shape->m_blcanColorCorrect, 1);
    EXPECT_TRUE(shape->m_blLock);
    EXPECT_FALSE(shape->m_PhotoTone.IsGrayscale);

    // An edit of no shape restores nothing and does not fail.
    view.recordAction(std::make_unique<CEditAction>(&view, actionid::kEdit, nullptr));
    EXPECT_TRUE(undo());
    EXPECT_TRUE(redo());
}

TEST_F(UndoActionsTest, TurningARegionOffKeepsItsPhotosSettingsInTheShape)
{
    ASSERT_TRUE(program.workingFolder.createTemp1Folder());
    CDrawRect* shape = addRect(box(10, 10, 40, 40));
    shape->m_blColorCorrection = 1;
    view.select(shape, false);
    document.updateColorCorrectObj();
    ASSERT_NE(shape->m_pPhoto, nullptr);
    // The settings panel changed the region photo's values.
    shape->m_pPhoto->m_nBrightness = 35;
    shape->m_pPhoto->m_nFeather = 12;
    shape->m_pPhoto->m_nGrayscale = 1;
    // The same call that opened the region closes it when it is open. The photo is gone
    // afterwards, so its values must reach the shape before it is dropped: 35 into the tone, 12
    // into the filter.
    document.updateColorCorrectObj();
    EXPECT_EQ(shape->m_pPhoto, nullptr);
    EXPECT_EQ(shape->m_PhotoTone.brightness, 35);
    EXPECT_EQ(shape->m_PhotoFilter.Feather, 12);
    EXPECT_TRUE(shape->m_PhotoTone.IsGrayscale);
}

TEST_F(UndoActionsTest, UndoingADeletePutsEveryShapeBackAtItsPlace)
{
    CDrawRect* a = addRect(box(0, 0, 5, 5));
    CDrawRect* b = addRect(box(10, 0, 5, 5));
    CDrawRect* c = addRect(box(20, 0, 5, 5));
    CDrawRect* d = addRect(box(30, 0, 5, 5));
    // Addresses are compared, so the shapes put back must be the same objects in the same places
    // and not equal copies.
    const auto order = [this] {
        std::vector<CDrawObj*> objects;
        for (const auto& object : document.getObjects())
            objects.push_back(object.get());
        return objects;
    };
    // Selected last first: the places, not the selection order, decide.
    view.select(d, false);
    view.select(b, true);
    view.onEditDelete();
    EXPECT_EQ(order(), (std::vector<CDrawObj*>{a, c}));
    EXPECT_TRUE(view.selection().empty());
    EXPECT_EQ(undoSteps(), 1);
    EXPECT_EQ(gUndoManager->GetAction(&document, UNDO, 0)->GetID(), 10001u);
    ASSERT_TRUE(undo());
    // The list held only a and c before this undo, so b fits at index 1 at once, but d's index 3
    // comes into being only when b is back.
    EXPECT_EQ(order(), (std::vector<CDrawObj*>{a, b, c, d}));
    ASSERT_TRUE(redo());
    EXPECT_EQ(order(), (std::vector<CDrawObj*>{a, c}));
    // A second undo checks that the redo kept hold of the two shapes it took out and did not
    // destroy them.
    ASSERT_TRUE(undo());
    EXPECT_EQ(order(), (std::vector<CDrawObj*>{a, b, c, d}));

    // The background region leading the selection stops the delete.
    view.onBezierMessage(1, 0);
    // Making the background region puts it at the front of the list, ahead of the four shapes
    // already there.
    CDrawObj* background = document.getObjects().front().get();
    view.select(background, false);
    view.select(a, true);
    view.onEditDelete();
    // Four shapes and the background region: a was selected too, but the delete is stopped as a
    // whole.
    EXPECT_EQ(document.getObjects().size(), 5u);
}

TEST_F(UndoActionsTest, MakingTheBackgroundRegionShowsTheColourPanelOnce)
{
    jorv::test::FakeModeHost& host = program.host;
    // Emptied so that the count below takes in only the two calls that follow.
    host.calls.clear();
    EXPECT_EQ(view.onBezierMessage(1, 0), 1);
    EXPECT_EQ(view.onBezierMessage(1, 0), 0) << "it is there already";
    EXPECT_EQ(host.calls.count(QStringLiteral("colour panel")), 1);
}

TEST_F(UndoActionsTest, TheCloneRecordRestoresBothRectangles)
{
    auto source = enhancementtest::rgbPhoto(20, 20, 1);
    auto target = enhancementtest::rgbPhoto(20, 20, 1);
    // Copied before the stroke is painted. Source and target are made with the same arguments, so
    // this one copy is the starting state of both.
    const QUBMacCMBitmap before = *target;
    // The stroke painted white over rows 4-9 from the top, columns 2-7.
    const auto at = [](QUBMacCMBitmap& bitmap, long x, long yFromTop) {
        // Rows lie bottom-up in memory, so a row counted from the top is turned round: with 20
        // rows, row 4 from the top is row 20 - 1 - 4 = 15. Three bytes a pixel give the x * 3.
        return bitmap.bitmapData() + (bitmap.pixelsHigh() - 1 - yFromTop) * bitmap.bytesPerRow()
            + x * 3;
    };
    for (long y = 4; y < 10; ++y)
        for (long x = 2; x < 8; ++x)
            std::fill_n(at(*target, x, y), 3, std::uint8_t(255));
    // The record gets bare pointers to the two bitmaps, which the test goes on owning, and the
    // stroke's box: columns 2 to 2 + 6 - 1 = 7 and rows 4 to 9.
    undo_data_type data{source.get(), target.get(), box(2, 4, 6, 6)};
    auto* action = view.recordAction(std::make_unique<CCloneAction>(&view, actionid::kClone, data));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetID(), 10202u);
    EXPECT_EQ(at(*source, 3, 5)[0], 255) << "the stroke is brought into the source";
    // Row 3 lies just above the box, so the copying into the source must stop at the edge.
    EXPECT_EQ(at(*source, 3, 3)[0], at(const_cast<QUBMacCMBitmap&>(before), 3, 3)[0]);
    ASSERT_TRUE(undo());
    // Both bitmaps have to go back: undoing only the target would leave the stroke behind in the
    // source.
    for (QUBMacCMBitmap* bitmap : {source.get(), target.get()}) {
        for (long y = 0; y < 20; ++y)
            for (long x = 0; x < 20; ++x)
                ASSERT_TRUE(std::equal(at(*bitmap, x, y), at(*bitmap, x, y) + 3,
                                       at(const_cast<QUBMacCMBitmap&>(before), x, y)))
                    << x << "," << y;
    }
    ASSERT_TRUE(redo());
    // (7, 9) and (2, 4) are opposite corners of the box, so a redo that fell one pixel short there
    // would show.
    EXPECT_EQ(at(*target, 7, 9)[1], 255);
    EXPECT_EQ(at(*source, 2, 4)[2], 255);
    EXPECT_NE(at(*target, 7, 10)[1], 255) << "below the stroke";
}

} // namespace
