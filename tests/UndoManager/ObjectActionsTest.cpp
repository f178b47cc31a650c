// The page actions that add, delete, move and reorder objects, each recorded as one user step.
#include "PageFakes.h"

#include "UndoManager/CAddAction.h"
#include "UndoManager/CAddHeadAction.h"
#include "UndoManager/CDeleteAction.h"
#include "UndoManager/CMoveAction.h"
#include "UndoManager/CMoveOneStepAction.h"
#include "UndoManager/CMoveStepsAction.h"
#include "UndoManager/CObjectMove.h"
#include "UndoManager/CPasteAction.h"
#include "UndoManager/CSizeAction.h"
#include "UndoManager/UndoActionIds.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "pageobjects/CPaintPhoto.h"

using namespace jorv::test::pagefakes;

namespace {

using ObjectActionsTest = PageActionTest;

// An add has two ends: step does it, and Finish closes it later. Undo and redo must carry the
// page, the used-file list and isAdded along together. The document notes 0 for a do or redo and 2
// for an undo.
TEST_F(ObjectActionsTest, AddAppendsSelectsAndStaysPending)
{
    fillPage({"a", "b"});
    auto added = makeObject("new", {0, 0, 10, 10}, {"new.png"});
    CMAction* action = step(std::make_unique<CAddAction>(&view, undo::actionids::kAdd, added));

    EXPECT_EQ(names(document.objects), QStringList({"a", "b", "new"}));
    EXPECT_EQ(names(view.selected), QStringList({"new"}));
    EXPECT_TRUE(fileLists->used.contains("new.png"));
    EXPECT_TRUE(static_cast<CAddAction*>(action)->isAdded());
    EXPECT_NE(added->getBmpImage(), nullptr);
    // The creating tool finishes it; until then no new action may start.
    EXPECT_FALSE(action->IsFinished());
    EXPECT_FALSE(view.canAddNewAction());
    EXPECT_EQ(document.changes, std::vector<int>({0}));
    action->Finish();
    EXPECT_TRUE(view.canAddNewAction());

    // The result is the number of actions undone, not of user steps; this step holds one.
    EXPECT_EQ(undo(), 1);
    EXPECT_EQ(names(document.objects), QStringList({"a", "b"}));
    EXPECT_FALSE(fileLists->used.contains("new.png"));
    // The undo manager still owns the undone action, so the raw pointer from step may be read here
    // and the same action can be redone.
    EXPECT_FALSE(static_cast<CAddAction*>(action)->isAdded());
    EXPECT_EQ(document.changes.back(), 2);

    EXPECT_EQ(redo(), 1);
    EXPECT_EQ(names(document.objects), QStringList({"a", "b", "new"}));
    EXPECT_TRUE(fileLists->used.contains("new.png"));
    EXPECT_EQ(document.changes.back(), 0);
}

TEST_F(ObjectActionsTest, AddChecksThatThePictureOfAPhotoStillExists)
{
    // A photo whose picture file is gone rebuilds from scratch once added; the head add of the
    // background photo makes no such check.
    struct Case {
        bool head;
        bool rebuilt;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        auto photo = std::make_shared<CPaintPhoto>(platform::Rect{0, 0, 10, 10});
        photo->setPhotoFileName(QStringLiteral("/no/such/picture.jpg"));
        // The photo gets a bitmap first, so that a null bitmap after the step shows that the
        // action dropped it.
        photo->setBmpImage(
            QUBMacCMBitmap::createBitmapImageRep(nullptr, 10, 10, 8, 4, true, 40, 32));
        // Cleared last, after the setters, so that a true value below comes from the step.
        photo->m_bValueChanged = false;
        if (c.head)
            step(std::make_unique<CAddHeadAction>(&view, undo::actionids::kAddHead, photo));
        else
            step(std::make_unique<CAddAction>(&view, undo::actionids::kAdd, photo));
        // The flag and the bitmap change together: a plain add sets the flag and drops the bitmap,
        // a head add leaves both as they were.
        EXPECT_EQ(photo->m_bValueChanged, c.rebuilt) << c.head;
        EXPECT_EQ(photo->getBmpImage() == nullptr, c.rebuilt) << c.head;
    }
}

// The front of the list is the back of the page, so "bg" must land at index 0 both on do and on
// redo.
TEST_F(ObjectActionsTest, AddHeadPutsTheObjectBehindEveryOther)
{
    fillPage({"a", "b"});
    step(std::make_unique<CAddHeadAction>(&view, undo::actionids::kAddHead, makeObject("bg")));
    EXPECT_EQ(names(document.objects), QStringList({"bg", "a", "b"}));
    EXPECT_EQ(names(view.selected), QStringList({"bg"}));

    undo();
    EXPECT_EQ(names(document.objects), QStringList({"a", "b"}));
    // Counted after the undo, so that the redraws of the do and the undo cannot satisfy the check
    // on redo.
    const int redraws = view.redraws;
    redo();
    EXPECT_EQ(names(document.objects), QStringList({"bg", "a", "b"}));
    EXPECT_GT(view.redraws, redraws);
}

// Undo has to cope with a selection in any order. Putting objects back by index in the order
// chosen here would go wrong: o3 at index 3 of o0, o2, o4 gives o0, o2, o4, o3, and o1 at index 1
// then gives o0, o1, o2, o4, o3.
TEST_F(ObjectActionsTest, DeleteAndUndoPutObjectsBackAtTheirPlaces)
{
    const auto objects = fillPage({"o0", "o1", "o2", "o3", "o4"});
    const QStringList before = fileLists->sorted();
    // Selection order need not be list order.
    CMAction* action = step(std::make_unique<CDeleteAction>(
        &view, undo::actionids::kDelete, undo::PaintObjList{objects[3], objects[1]}));

    EXPECT_TRUE(action->IsFinished());
    EXPECT_EQ(names(document.objects), QStringList({"o0", "o2", "o4"}));
    EXPECT_FALSE(fileLists->used.contains("o1.jpg"));
    EXPECT_FALSE(fileLists->used.contains("o3.jpg"));

    undo();
    EXPECT_EQ(names(document.objects), QStringList({"o0", "o1", "o2", "o3", "o4"}));
    // Both sides are sorted, because a file that left the list and came back may stand at another
    // place in it.
    EXPECT_EQ(fileLists->sorted(), before);
    EXPECT_FALSE(static_cast<CDeleteAction*>(action)->isDone());

    redo();
    EXPECT_EQ(names(document.objects), QStringList({"o0", "o2", "o4"}));
    EXPECT_TRUE(static_cast<CDeleteAction*>(action)->isDone());
}

// An object deleted from the end has no remaining object after it to be put in front of. The cases
// take the last two, the first with the last, and the whole page, where undo starts from an empty
// list.
TEST_F(ObjectActionsTest, DeleteAtTheEndOfThePageAppendsOnUndo)
{
    struct Case {
        std::vector<int> deleted;
        QStringList afterUndo;
    };
    const std::vector<Case> cases = {
        {{3, 4}, {"o0", "o1", "o2", "o3", "o4"}},
        {{0, 4}, {"o0", "o1", "o2", "o3", "o4"}},
        {{0, 1, 2, 3, 4}, {"o0", "o1", "o2", "o3", "o4"}},
    };
    for (const Case& c : cases) {
        // Run again for each case to get a new undo manager, so that undo cannot reach the delete
        // of the case before. The document is a member of the fixture and outlives this call,
        // which is why its objects are cleared separately.
        SetUp();
        document.objects.clear();
        const auto objects = fillPage({"o0", "o1", "o2", "o3", "o4"});
        undo::PaintObjList chosen;
        for (const int i : c.deleted)
            chosen.push_back(objects[static_cast<std::size_t>(i)]);
        step(std::make_unique<CDeleteAction>(&view, undo::actionids::kDelete, chosen));
        undo();
        EXPECT_EQ(names(document.objects), c.afterUndo) << c.deleted.size();
    }
}

TEST_F(ObjectActionsTest, DeleteDeselectsAndDropsBitmaps)
{
    const auto objects = fillPage({"a", "b"});
    // Selected by hand, since fillPage selects nothing and the empty selection below would
    // otherwise prove nothing.
    view.selected = {objects[1]};
    step(std::make_unique<CDeleteAction>(&view, undo::actionids::kDelete,
                                         undo::PaintObjList{objects[1]}));
    EXPECT_TRUE(view.selected.empty());
    // The test's own shared pointer keeps the deleted object alive, so its bitmap can still be
    // examined.
    EXPECT_EQ(objects[1]->getBmpImage(), nullptr);
}

// The action is recorded while the object is still at its old place, so it cannot know the new one
// yet. Undo must therefore pick up the current position before restoring the old, or redo would
// have nothing to return to.
TEST_F(ObjectActionsTest, MovingALockedObjectBackKeepsItLocked)
{
    const auto objects = fillPage({"a", "b"});
    objects[0]->m_bLock = true;
    const platform::Rect old = objects[0]->getPosition();
    const platform::Rect moved{40, 30, 100, 50};
    CMAction* action = step(std::make_unique<CMoveAction>(&view, undo::actionids::kMove,
                                                          undo::PaintObjList{objects[0]}));
    EXPECT_TRUE(action->IsFinished());
    // The command moves the object after making the action (the tool unlocks nothing).
    objects[0]->m_bLock = false;
    objects[0]->moveTo(moved);
    // Locked again before the undo, so undo and redo both have to move a locked object and leave
    // its lock set.
    objects[0]->m_bLock = true;

    undo();
    EXPECT_EQ(objects[0]->getPosition(), old);
    EXPECT_TRUE(objects[0]->m_bLock);
    redo();
    EXPECT_EQ(objects[0]->getPosition(), moved);
    EXPECT_TRUE(objects[0]->m_bLock);
}

// One action holds a position for each object and exchanges them all on undo and again on redo.
TEST_F(ObjectActionsTest, MovesOfSeveralObjectsSwapBackAndForth)
{
    const auto objects = fillPage({"a", "b"});
    const undo::PaintObjList both{objects[0], objects[1]};
    const platform::Rect a0 = objects[0]->getPosition();
    const platform::Rect b0{200, 0, 100, 50};
    // fillPage puts every object at the same place. Moving b away before the action is made gives
    // each object its own old position, so a mix-up between the two would show.
    objects[1]->moveTo(b0);
    step(std::make_unique<CObjectMove>(&view, undo::actionids::kObjectMove, both));
    objects[0]->moveTo({10, 10, 100, 50});
    objects[1]->moveTo({210, 10, 100, 50});

    undo();
    EXPECT_EQ(objects[0]->getPosition(), a0);
    EXPECT_EQ(objects[1]->getPosition(), b0);
    redo();
    EXPECT_EQ(objects[0]->getPosition(), (platform::Rect{10, 10, 100, 50}));
    EXPECT_EQ(objects[1]->getPosition(), (platform::Rect{210, 10, 100, 50}));
}

// Three actions are recorded under one count of 3, which makes them a single user step. One undo
// call must then take back all three and return 3.
TEST_F(ObjectActionsTest, AlignmentStepOfOneMovePerObjectUndoesTogether)
{
    const auto objects = fillPage({"a", "b", "c"});
    std::vector<platform::Rect> old;
    for (const auto& object : objects)
        old.push_back(object->getPosition());
    step(std::make_unique<CMoveAction>(&view, undo::actionids::kMove,
                                       undo::PaintObjList{objects[0]}),
         std::make_unique<CMoveAction>(&view, undo::actionids::kMove,
                                       undo::PaintObjList{objects[1]}),
         std::make_unique<CMoveAction>(&view, undo::actionids::kMove,
                                       undo::PaintObjList{objects[2]}));
    // As with a single move, the objects change place after their actions are recorded, and undo
    // has to find the old positions in the actions.
    for (const auto& object : objects)
        object->moveTo({5, 300, 100, 50});

    EXPECT_EQ(undo(), 3);
    for (std::size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(objects[i]->getPosition(), old[i]) << i;
    EXPECT_EQ(document.changes.back(), 2);
}

// The action is given the object that followed the moved one, not an index. Here o2 goes behind o3
// in the list, and undo takes it out and inserts it before o3 again.
TEST_F(ObjectActionsTest, BringToFrontUndoPutsTheObjectBeforeItsSuccessor)
{
    const auto objects = fillPage({"o0", "o1", "o2", "o3"});
    // o2 is last but one; its successor is the last object.
    step(std::make_unique<CMoveStepsAction>(&view, undo::actionids::kZOrder, true, objects[3],
                                            objects[2]));
    EXPECT_EQ(names(document.objects), QStringList({"o0", "o1", "o3", "o2"}));
    undo();
    EXPECT_EQ(names(document.objects), QStringList({"o0", "o1", "o2", "o3"}));
    redo();
    EXPECT_EQ(names(document.objects), QStringList({"o0", "o1", "o3", "o2"}));
}

// The last object has no successor, so null is passed and undo reads it as "append". From o2, o0,
// o1 it takes out o2 and adds it at the end.
TEST_F(ObjectActionsTest, SendToBackOfTheLastObjectAppendsItOnUndo)
{
    const auto objects = fillPage({"o0", "o1", "o2"});
    step(std::make_unique<CMoveStepsAction>(&view, undo::actionids::kZOrder, false, nullptr,
                                            objects[2]));
    EXPECT_EQ(names(document.objects), QStringList({"o2", "o0", "o1"}));
    undo();
    EXPECT_EQ(names(document.objects), QStringList({"o0", "o1", "o2"}));
}

// o0 is already at the back, so the do leaves the order alone, with o1 stored as the successor.
// Once o1 is removed the page is o0, o2; undo takes out o0, finds no o1 to insert it before, and
// appends it, giving o2, o0.
TEST_F(ObjectActionsTest, UndoOfZOrderAppendsWhenTheSuccessorIsGone)
{
    const auto objects = fillPage({"o0", "o1", "o2"});
    step(std::make_unique<CMoveStepsAction>(&view, undo::actionids::kZOrder, false, objects[1],
                                            objects[0]));
    document.Remove(objects[1].get());
    undo();
    EXPECT_EQ(names(document.objects), QStringList({"o2", "o0"}));
}

// The first two cases ask for a step past an end, where nothing moves. Undo must then do nothing
// as well: stepping o2 back regardless would turn o0, o1, o2 into o0, o2, o1.
TEST_F(ObjectActionsTest, OneStepMovesStopAtTheEndsAndUndoOnlyWhatMoved)
{
    struct Case {
        int object;
        bool forward;
        QStringList afterDo;
    };
    const std::vector<Case> cases = {
        {2, true, {"o0", "o1", "o2"}},
        {0, false, {"o0", "o1", "o2"}},
        {1, true, {"o0", "o2", "o1"}},
        {1, false, {"o1", "o0", "o2"}},
    };
    for (const Case& c : cases) {
        // The manager is renewed and the page emptied for each case, so that undo and redo act on
        // this case's step.
        SetUp();
        document.objects.clear();
        const auto objects = fillPage({"o0", "o1", "o2"});
        step(std::make_unique<CMoveOneStepAction>(&view, undo::actionids::kZOrder, c.forward,
                                                  objects[static_cast<std::size_t>(c.object)]));
        EXPECT_EQ(names(document.objects), c.afterDo) << c.object << c.forward;
        undo();
        EXPECT_EQ(names(document.objects), QStringList({"o0", "o1", "o2"}))
            << c.object << c.forward;
        redo();
        // Redo has to come to the same order as the first do, which for the two end cases means no
        // change again.
        EXPECT_EQ(names(document.objects), c.afterDo) << c.object << c.forward;
    }
}

// The page order and the selection order differ after a paste, so redo cannot simply append the
// selected objects: that would give a, p1, p2, p3 in place of a, p3, p2, p1.
TEST_F(ObjectActionsTest, PasteUndoRedoKeepsTheZOrder)
{
    fillPage({"a"});
    view.pasteboard = {makeObject("p1", {}, {"p1.jpg"}), makeObject("p2", {}, {"p2.jpg"}),
                       makeObject("p3", {}, {"p3.jpg"})};
    CMAction* action = step(std::make_unique<CPasteAction>(&view, undo::actionids::kPaste));
    const QStringList afterPaste = names(document.objects);
    // Pasted objects enter in the reverse of their pasteboard order and stay selected.
    EXPECT_EQ(afterPaste, QStringList({"a", "p3", "p2", "p1"}));
    EXPECT_EQ(names(view.selected), QStringList({"p1", "p2", "p3"}));
    EXPECT_TRUE(action->IsFinished());
    EXPECT_EQ(fileLists->sorted(), QStringList({"a.jpg", "p1.jpg", "p2.jpg", "p3.jpg"}));

    undo();
    EXPECT_EQ(names(document.objects), QStringList({"a"}));
    EXPECT_EQ(fileLists->sorted(), QStringList({"a.jpg"}));
    redo();
    // Compared with the order taken right after the paste, so the redo is held to what the do
    // really made.
    EXPECT_EQ(names(document.objects), afterPaste);
    EXPECT_EQ(fileLists->sorted(), QStringList({"a.jpg", "p1.jpg", "p2.jpg", "p3.jpg"}));
}

// The fake pasteboard is left empty. The paste still counts as done and still clears the old
// selection, though no object comes in.
TEST_F(ObjectActionsTest, PasteWithoutOurTypeOnThePasteboardAddsNothing)
{
    fillPage({"a"});
    view.selected = document.objects;
    CMAction* action = step(std::make_unique<CPasteAction>(&view, undo::actionids::kPaste));
    EXPECT_EQ(names(document.objects), QStringList({"a"}));
    EXPECT_TRUE(view.selected.empty());
    EXPECT_TRUE(static_cast<CPasteAction*>(action)->isDone());
}

// The action stores a handle number and a point, not a rectangle. Each undo or redo drags the
// handle to the stored point and keeps the point where it was, ready for the next call.
TEST_F(ObjectActionsTest, SizeActionSwapsTheHandlePoint)
{
    const auto objects = fillPage({"a"});
    objects[0]->moveTo({0, 0, 100, 100});
    const platform::Rect old = objects[0]->getPosition();
    // Handle 4 (right middle) was dragged from x = 101 to x = 150.
    const platform::Point from = objects[0]->getHandle(4);
    objects[0]->moveHandleTo(4, {150, from.y}, &view, 1.0f);
    objects[0]->m_bFromMoveHandleTo = false;
    const platform::Rect resized = objects[0]->getPosition();
    // If the drag had changed nothing, the checks on undo and redo below would say little, so the
    // test stops here.
    ASSERT_NE(resized, old);
    CMAction* action = step(std::make_unique<CSizeAction>(&view, 0, 4, from, objects[0]));
    EXPECT_TRUE(action->IsFinished());

    // Undo drags the handle back to the stored point, redo to the point it had before the undo.
    const platform::Point beforeUndo = objects[0]->getHandle(4);
    undo();
    // The edge is compared with the handle's point and not with the old rectangle. That one ended
    // at x = 100 with its handle at 101, so undo leaves the edge at 101.
    EXPECT_DOUBLE_EQ(objects[0]->getPosition().maxX(), from.x);
    redo();
    EXPECT_DOUBLE_EQ(objects[0]->getPosition().maxX(), beforeUndo.x);
}

} // namespace
