// The page-action base and what every page action shares.
#include "PageFakes.h"

#include "UndoManager/CAddAction.h"
#include "UndoManager/CAddHeadAction.h"
#include "UndoManager/CChangeBGAction.h"
#include "UndoManager/CDeleteAction.h"
#include "UndoManager/CEditAction.h"
#include "UndoManager/CGuideAddAction.h"
#include "UndoManager/CGuideDeleteAction.h"
#include "UndoManager/CGuideEditAction.h"
#include "UndoManager/CMoveAction.h"
#include "UndoManager/CMoveOneStepAction.h"
#include "UndoManager/CMoveStepsAction.h"
#include "UndoManager/CObjectMove.h"
#include "UndoManager/CPasteAction.h"
#include "UndoManager/CSizeAction.h"
#include "UndoManager/CTemplateAction.h"
#include "UndoManager/UndoActionIds.h"

#include <type_traits>

using namespace jorv::test::pagefakes;
using jorv::test::FakeUndoPageDocument;
using jorv::test::FakeUndoPageView;

namespace {

using CMActionTest = PageActionTest;

// The actions are only constructed and never done, so the page stays as it is and the table tests
// the constructors alone.
TEST_F(CMActionTest, TargetIsTheViewsPageDocumentAndTheIdIsKept)
{
    const auto object = makeObject("a");
    const undo::PaintObjList objects{object};
    auto guide = makeGuide({}, {}, 0, false);
    document.canvas = makeCanvas(0);
    // Each case owns its action, so all of them are destroyed with the array at the end of the
    // test.
    struct Case {
        std::unique_ptr<CMAction> action;
        std::uint32_t id;
    };
    // The ids are written out as numbers beside the constants, so a changed constant fails here.
    // An id names a kind of step and not a class: 33021 is shared by the object, background and
    // guide edits.
    Case cases[] = {
        {std::make_unique<CAddAction>(&view, undo::actionids::kAdd, object), 33009},
        {std::make_unique<CTemplateAction>(&view, undo::actionids::kAdd, objects, objects,
                                           document.canvas, document.canvas, "", ""),
         33009},
        {std::make_unique<CMoveAction>(&view, undo::actionids::kMove, objects), 33013},
        {std::make_unique<CEditAction>(&view, undo::actionids::kEdit, object), 33021},
        {std::make_unique<CChangeBGAction>(&view, undo::actionids::kEdit, document.canvas), 33021},
        {std::make_unique<CGuideEditAction>(&view, undo::actionids::kEdit, guide), 33021},
        {std::make_unique<CMoveOneStepAction>(&view, undo::actionids::kZOrder, true, object),
         33023},
        {std::make_unique<CMoveStepsAction>(&view, undo::actionids::kZOrder, true, nullptr, object),
         33023},
        {std::make_unique<CDeleteAction>(&view, undo::actionids::kDelete, objects), 33032},
        {std::make_unique<CGuideDeleteAction>(&view, undo::actionids::kDelete, guide), 33032},
        {std::make_unique<CPasteAction>(&view, undo::actionids::kPaste), 33033},
        {std::make_unique<CAddHeadAction>(&view, undo::actionids::kAddHead, object), 33055},
        {std::make_unique<CObjectMove>(&view, undo::actionids::kObjectMove, objects), 61446},
        {std::make_unique<CGuideAddAction>(&view, undo::actionids::kGuideAdd, guide), 11},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.action->GetID(), c.id);
        // The cast compares both sides as UMTarget pointers, the type under which the undo manager
        // knows a page.
        EXPECT_EQ(c.action->GetTarget(), static_cast<UMTarget*>(&document));
        EXPECT_EQ(c.action->view(), &view);
    }
}

// The move has no objects, yet it is recorded as one undo step and the document gets exactly one
// change notice, with the value 0.
TEST_F(CMActionTest, DoRecordsWithThePageDocument)
{
    auto* action = step(
        std::make_unique<CMoveAction>(&view, undo::actionids::kMove, undo::PaintObjList{}));
    EXPECT_TRUE(action->IsRecorded());
    EXPECT_EQ(gUndoManager->GetStackSize(&document, UNDO), 1);
    EXPECT_EQ(document.changes, std::vector<int>({0}));
}

// The counter is 1 after the undo and 2 after the redo, so doing the step in the first place did
// not make the window key.
TEST_F(CMActionTest, UndoAndRedoMakeTheWindowKey)
{
    step(std::make_unique<CMoveAction>(&view, undo::actionids::kMove, undo::PaintObjList{}));
    undo();
    EXPECT_EQ(view.keyed, 1);
    redo();
    EXPECT_EQ(view.keyed, 2);
}

// An add stays pending after it is done. Doing another action must finish it, and a plain CMAction
// shows that the base class does this without help from a subclass.
TEST_F(CMActionTest, BaseDoFinishesThePendingAction)
{
    CMAction* pending = step(
        std::make_unique<CAddAction>(&view, undo::actionids::kAdd, makeObject("a")));
    ASSERT_FALSE(pending->IsFinished());
    auto plain = std::make_unique<CMAction>(&view, 0);
    view.setLastAction(plain.get());
    // The add is set last, so it is the view's pending action when the plain one is done.
    view.setLastAction(pending);
    undo::core::DoRecorded(std::move(plain));
    EXPECT_TRUE(pending->IsFinished());
}

// Clearing the steps destroys the recorded action while the view still refers to it. The view must
// forget it, or lastAction() would point to freed memory, and it must accept a new action again.
TEST_F(CMActionTest, AnActionDestroyedByClearingLeavesNoPendingAction)
{
    step(std::make_unique<CAddAction>(&view, undo::actionids::kAdd, makeObject("a")));
    ASSERT_NE(view.lastAction(), nullptr);
    UMClearSteps(&document);
    EXPECT_EQ(view.lastAction(), nullptr);
    EXPECT_TRUE(view.canAddNewAction());
}

TEST_F(CMActionTest, AStepDroppedByTheUndoLevelLeavesNoDanglingPendingAction)
{
    CArrayOfActionNums::releaseAllStacks();
    // An undo level of one leaves no room for a second step beside the first.
    CArrayOfActionNums::setUndoLevelSource([] { return 1; });
    CMAction* first = step(
        std::make_unique<CAddAction>(&view, undo::actionids::kAdd, makeObject("a")));
    ASSERT_EQ(view.lastAction(), first);
    // The next step pushes the first one out, and its action dies before the new one is made.
    CMAction::beginStep(&view, 1);
    EXPECT_EQ(view.lastAction(), nullptr);
    // beginStep and record are called separately here so that the view can be examined between
    // them.
    CMAction* second = CMAction::record(
        std::make_unique<CAddAction>(&view, undo::actionids::kAdd, makeObject("b")));
    EXPECT_EQ(view.lastAction(), second);
    EXPECT_EQ(gUndoManager->GetStackSize(&document, UNDO), 1);
    // One step can be undone and then none. Undoing takes "b" away, while "a" stays on the page
    // because the step that added it was dropped.
    EXPECT_EQ(undo(), 1);
    EXPECT_EQ(undo(), 0);
    EXPECT_EQ(names(document.objects), QStringList({"a"}));
    // The level source is static and would otherwise stay at one for the tests that follow.
    CArrayOfActionNums::setUndoLevelSource(nullptr);
}

// Without a page there is no target to record with, so record() returns null. The object is not
// selected and the view gets no pending action.
TEST_F(CMActionTest, ActionsOfAViewWithoutPageDoNothing)
{
    FakeUndoPageView orphan;
    const auto object = makeObject("a");
    auto action = std::make_unique<CAddAction>(&orphan, undo::actionids::kAdd, object);
    EXPECT_EQ(action->GetTarget(), nullptr);
    EXPECT_EQ(CMAction::record(std::move(action)), nullptr);
    EXPECT_TRUE(orphan.selected.empty());
    EXPECT_EQ(orphan.lastAction(), nullptr);
}

TEST_F(CMActionTest, TwoPagesUndoOnlyTheirOwnSteps)
{
    FakeUndoPageDocument other;
    // The second page is registered by hand, so that it has undo stacks of its own.
    gUndoManager->RegisterTarget(&other, CUndoManager::kStackCapacity, gUMDefaultNotifier);
    const auto a = fillPage({"a"});
    other.objects.push_back(makeObject("x"));

    // The steps of the two pages alternate. The first page goes from a to a, a2 and then, as the
    // z-order step moves "a" one place along, to a2, a; between these the other page gains "x2".
    step(std::make_unique<CAddAction>(&view, undo::actionids::kAdd, makeObject("a2")));
    CMAction::beginStep(&other.view, 1);
    CMAction::record(
        std::make_unique<CAddAction>(&other.view, undo::actionids::kAdd, makeObject("x2")));
    step(std::make_unique<CMoveOneStepAction>(&view, undo::actionids::kZOrder, true, a[0]));

    // The other page is undone first although the newest step belongs to the first page, whose
    // order must stay a2, a.
    EXPECT_EQ(UMUndoStep(&other), 1);
    EXPECT_EQ(names(other.objects), QStringList({"x"}));
    EXPECT_EQ(names(document.objects), QStringList({"a2", "a"}));
    EXPECT_EQ(undo(), 1);
    EXPECT_EQ(names(document.objects), QStringList({"a", "a2"}));
    EXPECT_EQ(undo(), 1);
    EXPECT_EQ(names(document.objects), QStringList({"a"}));
    // Its single step is already undone, so 0 is returned even after further undo calls on the
    // first page.
    EXPECT_EQ(UMUndoStep(&other), 0);
    // The other page is a local object, so its steps are cleared before it goes out of scope.
    gUndoManager->ClearTarget(&other);
}

// Actions are destroyed while undo stacks are cleared or trimmed, and an exception leaving a
// noexcept destructor would end the program. The checks are made by the compiler: a class that
// breaks the rule stops this file from building.
TEST(PageActionTraits, DestructorsNeverThrow)
{
    static_assert(std::is_nothrow_destructible_v<CMAction>);
    static_assert(std::is_nothrow_destructible_v<CAddAction>);
    static_assert(std::is_nothrow_destructible_v<CAddHeadAction>);
    static_assert(std::is_nothrow_destructible_v<CSizeAction>);
    static_assert(std::is_nothrow_destructible_v<CDeleteAction>);
    static_assert(std::is_nothrow_destructible_v<CObjectMove>);
    static_assert(std::is_nothrow_destructible_v<CMoveAction>);
    static_assert(std::is_nothrow_destructible_v<CTemplateAction>);
    static_assert(std::is_nothrow_destructible_v<CEditAction>);
    static_assert(std::is_nothrow_destructible_v<CMoveOneStepAction>);
    static_assert(std::is_nothrow_destructible_v<CPasteAction>);
    static_assert(std::is_nothrow_destructible_v<CChangeBGAction>);
    static_assert(std::is_nothrow_destructible_v<CGuideAddAction>);
    static_assert(std::is_nothrow_destructible_v<CGuideDeleteAction>);
    static_assert(std::is_nothrow_destructible_v<CGuideEditAction>);
    static_assert(std::is_nothrow_destructible_v<CMoveStepsAction>);
    SUCCEED();
}

} // namespace
