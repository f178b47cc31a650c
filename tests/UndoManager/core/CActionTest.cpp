/*
 * Checks a single CAction: the flags its calls set, and how doing it hands it to the global
 * manager. The constructor's last argument decides whether Do also records the action, and both
 * values are tried on a target registered with a capacity of 10. The target must be registered
 * before the action is done, or the manager has no stack for it.
 */
#include "CoreFakes.h"

using namespace jorv::test::undofakes;

namespace {

using CActionTest = UndoCoreTest;

TEST_F(CActionTest, StartsWithTheGivenValuesAndNoState)
{
    PlainTarget target;
    const CAction action(&target, 33013, true);
    EXPECT_EQ(action.GetTarget(), &target);
    EXPECT_EQ(action.GetID(), 33013u);
    EXPECT_TRUE(action.GetName().isEmpty());
    EXPECT_FALSE(action.IsDone());
    EXPECT_FALSE(action.IsFinished());
    EXPECT_FALSE(action.IsUndone());
    EXPECT_FALSE(action.IsRecorded());
}

TEST_F(CActionTest, UndoRedoFinishSetTheirFlags)
{
    PlainTarget target;
    CAction action(&target, 1, false);
    action.Undo();
    EXPECT_TRUE(action.IsUndone());
    action.Redo();
    EXPECT_FALSE(action.IsUndone());
    action.Finish();
    EXPECT_TRUE(action.IsFinished());
}

TEST_F(CActionTest, DoWithoutTheRegisterFlagOnlyMarksDone)
{
    PlainTarget target;
    gUndoManager->RegisterTarget(&target, 10, recordingNotifier);
    CAction action(&target, 1, false);
    action.Do();
    EXPECT_TRUE(action.IsDone());
    EXPECT_FALSE(action.IsRecorded());
    EXPECT_EQ(gUndoManager->GetStackSize(&target, UNDO), 0);
    EXPECT_TRUE(notices().empty());
}

TEST_F(CActionTest, DoWithTheRegisterFlagHandsTheActionToTheManager)
{
    PlainTarget target;
    gUndoManager->RegisterTarget(&target, 10, recordingNotifier);
    CAction* action = undo::core::DoRecorded(std::make_unique<CAction>(&target, 1, true));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->IsDone());
    EXPECT_TRUE(action->IsRecorded());
    EXPECT_EQ(gUndoManager->GetStackSize(&target, UNDO), 1);
}

TEST_F(CActionTest, NotifyUndoManagerRecordsWithoutTouchingTheFlags)
{
    PlainTarget target;
    gUndoManager->RegisterTarget(&target, 10, recordingNotifier);
    auto owned = std::make_unique<CAction>(&target, 1, false);
    // The raw pointer is kept only to read the flags afterwards. A unique_ptr still holding the
    // action would delete it a second time.
    CAction* action = owned.release(); // the manager takes it
    action->NotifyUndoManager();
    EXPECT_TRUE(action->IsRecorded());
    EXPECT_FALSE(action->IsDone());
    EXPECT_EQ(gUndoManager->GetStackSize(&target, UNDO), 1);
}

TEST_F(CActionTest, WithoutAGlobalManagerDoIsLoggedAndTheActionDropped)
{
    PlainTarget target;
    // With no manager to take it, the action still completes its Do: JournalAction writes "do A"
    // after CAction::Do returns, and "gone A" follows. The caller gets null instead of a pointer
    // to a destroyed action.
    CUndoManager::destroyGlobal();
    LogCatcher log;
    EXPECT_EQ(record(&target, "A"), nullptr);
    EXPECT_EQ(journal(), QStringList({"do A", "gone A"}));
    EXPECT_TRUE(log.messages().join('\n').contains("gUndoManager"));
}

} // namespace
