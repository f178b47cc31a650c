/*
 * Checks how the global manager keeps an undo and a redo stack per target, moves actions between
 * them, trims them and notifies the target. A recorded action stays pending until the next record,
 * an undo, a null record or TargetCleaned finishes it. A notification carries an operation (0
 * record, 1 undo, 2 redo), a count and a dirty flag, which is false when the undo stack's size
 * equals the clean mark; a mark of -1 can never be matched. The tests read the shared journal and
 * notices, often emptied just before the call under test.
 */
#include "CoreFakes.h"

#include "UndoManager/core/CActionManager.h"
#include "UndoManager/core/UMCmdTargetNotifier.h"

#include <cstdlib>
#include <type_traits>

using namespace jorv::test::undofakes;

namespace {

class CUndoManagerTest : public UndoCoreTest {
protected:
    void SetUp() override
    {
        UndoCoreTest::SetUp();
        gUndoManager->RegisterTarget(&target, CUndoManager::kStackCapacity, recordingNotifier);
    }

    // Needs at least one notice: after clearing them, a test must cause a new one before it asks.
    const UMNotificationData& lastNotice() const { return notices().back().data; }

    FakeDocument target;
};

TEST_F(CUndoManagerTest, FreshDocumentTurnsEditedCleanEdited)
{
    FakeDocument page;
    gUndoManager->RegisterTarget(&page, CUndoManager::kStackCapacity, gUMDefaultNotifier);

    record(&page, "A");
    // The default notifier sends the document 0 for a dirty notice and 2 for a clean one. The
    // clean mark starts at 0, so one recorded action is dirty, and undoing it brings the size back
    // to 0, which is clean.
    EXPECT_EQ(page.changes, std::vector<int>({0}));
    gUndoManager->Undo(&page, 1);
    EXPECT_EQ(page.changes, std::vector<int>({0, 2}));
    gUndoManager->Redo(&page, 1);
    EXPECT_EQ(page.changes, std::vector<int>({0, 2, 0}));
}

TEST_F(CUndoManagerTest, RecordingNotifiesOperationZeroCountOne)
{
    record(&target, "A");
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(notices()[0].target, &target);
    EXPECT_EQ(lastNotice().manager, gUndoManager);
    EXPECT_EQ(lastNotice().operation, 0u);
    EXPECT_EQ(lastNotice().count, 1);
    EXPECT_TRUE(lastNotice().dirty);
}

TEST_F(CUndoManagerTest, NewActionAfterUndoDestroysEveryUndoneAction)
{
    record(&target, "A");
    record(&target, "B");
    // Both actions are now on the redo stack. Recording C ends that branch: A and B are destroyed,
    // and C is alone on the undo stack.
    gUndoManager->Undo(&target, 2);
    ASSERT_TRUE(gUndoManager->CanRedo(&target, 2));
    journal().clear();

    record(&target, "C");
    EXPECT_FALSE(gUndoManager->CanRedo(&target, 1));
    EXPECT_TRUE(journal().contains("gone A"));
    EXPECT_TRUE(journal().contains("gone B"));
    EXPECT_EQ(lastNotice().operation, 0u);
    EXPECT_EQ(lastNotice().count, 1);
    EXPECT_EQ(gUndoManager->GetStackSize(&target, UNDO), 1);
}

TEST_F(CUndoManagerTest, UndoTakesNewestFirstAndRedoReplaysInOrderDone)
{
    record(&target, "A");
    record(&target, "B");
    record(&target, "C");
    journal().clear();

    gUndoManager->Undo(&target, 3);
    // Only C is finished here, because recording B finished A and recording C finished B. The
    // pending action must be finished before it is undone.
    EXPECT_EQ(journal(), QStringList({"finish C", "undo C", "undo B", "undo A"}));
    EXPECT_EQ(lastNotice().operation, 1u);
    EXPECT_EQ(lastNotice().count, 3);
    EXPECT_FALSE(lastNotice().dirty);

    journal().clear();
    // Undo left A on top of the redo stack, so taking from the top replays the actions in the
    // order they were first done.
    gUndoManager->Redo(&target, 3);
    // Redo finishes nothing: Undo finished every action already.
    EXPECT_EQ(journal(), QStringList({"redo A", "redo B", "redo C"}));
    EXPECT_EQ(lastNotice().operation, 2u);
    EXPECT_EQ(lastNotice().count, 3);
    EXPECT_TRUE(lastNotice().dirty);
}

TEST_F(CUndoManagerTest, RecordingFinishesThePendingAction)
{
    JournalAction* first = record(&target, "A");
    EXPECT_FALSE(first->IsFinished());
    record(&target, "B");
    EXPECT_TRUE(first->IsFinished());
}

TEST_F(CUndoManagerTest, FourthActionAtCapacityThreeDropsTheFirstForGood)
{
    FakeDocument page;
    gUndoManager->RegisterTarget(&page, 3, recordingNotifier);
    for (const char* label : {"A", "B", "C"})
        record(&page, label);
    journal().clear();

    record(&page, "D");
    // The pending C is finished first, then the oldest action makes room. "do D" comes last
    // because JournalAction writes it once CAction::Do, which records the action, has returned.
    EXPECT_EQ(journal(), QStringList({"finish C", "gone A", "do D"}));
    // The clean state lay before A, and without A no undo can lead back to it. So the mark becomes
    // -1, and even the empty undo stack after three undos is reported as dirty.
    EXPECT_EQ(gUndoManager->FindActionManager(&page)->cleanMark(), -1);
    EXPECT_EQ(gUndoManager->GetStackSize(&page, UNDO), 3);

    gUndoManager->Undo(&page, 3);
    EXPECT_TRUE(lastNotice().dirty);
    EXPECT_FALSE(gUndoManager->CanUndo(&page, 1));

    // Zero actions pass the check even on an empty stack, and the target is still notified.
    gUndoManager->Undo(&page, 0);
    EXPECT_EQ(lastNotice().operation, 1u);
    EXPECT_EQ(lastNotice().count, 0);
}

TEST_F(CUndoManagerTest, NullActionFinishesThePendingActionAndNotifies)
{
    JournalAction* pending = record(&target, "A");
    notices().clear();

    // Null adds nothing to the stack, which stays at 1, but it closes the pending action. The
    // notice looks the same as for a real recording: operation 0, count 1.
    EXPECT_TRUE(gUndoManager->SetLastAction(&target, nullptr));
    EXPECT_TRUE(pending->IsFinished());
    EXPECT_EQ(gUndoManager->GetStackSize(&target, UNDO), 1);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(lastNotice().operation, 0u);
    EXPECT_EQ(lastNotice().count, 1);
}

TEST_F(CUndoManagerTest, NullActionLeavesUndoneActionsRedoable)
{
    record(&target, "A");
    record(&target, "B");
    gUndoManager->Undo(&target, 1);
    // Unlike a real action, null starts no new branch, so the undone B must survive it.
    EXPECT_TRUE(gUndoManager->SetLastAction(&target, nullptr));
    EXPECT_TRUE(gUndoManager->CanRedo(&target, 1));
}

TEST_F(CUndoManagerTest, RemoveLastActionHandsBackTheTopActionSilently)
{
    record(&target, "A");
    JournalAction* top = record(&target, "B");
    notices().clear();
    journal().clear();

    // Ownership goes back to the caller with the recorded flag cleared. The action is neither
    // finished, undone nor destroyed on the way, so "gone B" appears only after the reset below.
    std::unique_ptr<CAction> taken = gUndoManager->RemoveLastAction(&target);
    EXPECT_EQ(taken.get(), top);
    EXPECT_FALSE(taken->IsRecorded());
    EXPECT_EQ(gUndoManager->GetStackSize(&target, UNDO), 1);
    EXPECT_TRUE(notices().empty());
    EXPECT_TRUE(journal().isEmpty());
    taken.reset();
    EXPECT_EQ(journal(), QStringList({"gone B"}));
}

TEST_F(CUndoManagerTest, RegisteringAgainChangesNotifierAndCapacityKeepsActions)
{
    record(&target, "A");
    record(&target, "B");
    // Registering a known target must not replace its stacks, or A and B would be lost. The new
    // capacity of 5 holds both, so nothing is trimmed either.
    gUndoManager->RegisterTarget(&target, 5, gUMDefaultNotifier);
    EXPECT_EQ(gUndoManager->GetNotifyFn(&target), gUMDefaultNotifier);
    EXPECT_EQ(gUndoManager->GetStackCapacity(&target), 5);
    EXPECT_EQ(gUndoManager->GetStackSize(&target, UNDO), 2);
}

TEST_F(CUndoManagerTest, CapacityThroughTheManagerIsAlwaysOneThousand)
{
    // Whatever number is asked for here, the capacity becomes 1000. A smaller one is set by
    // RegisterTarget or by the target's own CActionManager.
    for (long asked : {5L, 10L, 3000L}) {
        gUndoManager->SetStackCapacity(&target, asked);
        EXPECT_EQ(gUndoManager->GetStackCapacity(&target), 1000) << asked;
    }
}

TEST_F(CUndoManagerTest, RemoveFirstActionsStopsWhenTheStackRunsEmpty)
{
    record(&target, "A");
    record(&target, "B");
    notices().clear();
    // Unlike Undo, which refuses a count larger than the stack, this removes what there is: both
    // actions go, and no notice is sent.
    gUndoManager->RemoveFirstActions(&target, 5);
    EXPECT_EQ(gUndoManager->GetStackSize(&target, UNDO), 0);
    EXPECT_TRUE(journal().contains("gone A"));
    EXPECT_TRUE(journal().contains("gone B"));
    EXPECT_TRUE(notices().empty());
}

TEST_F(CUndoManagerTest, RemoveFirstActionsTakesTheOldest)
{
    record(&target, "A");
    record(&target, "B");
    record(&target, "C");
    journal().clear();
    gUndoManager->RemoveFirstActions(&target, 2);
    EXPECT_EQ(journal(), QStringList({"gone A", "gone B"}));
    // Removal on request leaves the mark at 0, whereas losing an action to the capacity sets it to
    // -1.
    EXPECT_EQ(gUndoManager->FindActionManager(&target)->cleanMark(), 0);
}

TEST_F(CUndoManagerTest, DefaultNotifierLeavesOtherTargetsAlone)
{
    PlainTarget plain;
    // The notifier has to find out whether its target is a document before it sends a change
    // count. The direct calls below repeat this with a dirty notice and add a null target.
    gUndoManager->RegisterTarget(&plain, CUndoManager::kStackCapacity, gUMDefaultNotifier);
    record(&plain, "A");
    gUndoManager->Undo(&plain, 1);
    EXPECT_EQ(gUndoManager->GetStackSize(&plain, REDO), 1);

    UMNotificationData data;
    data.dirty = true;
    UMCmdTargetNotifier(nullptr, data);
    UMCmdTargetNotifier(&plain, data);
}

TEST_F(CUndoManagerTest, TargetCleanedFinishesPendingAndMovesTheCleanMark)
{
    FakeDocument page;
    gUndoManager->RegisterTarget(&page, CUndoManager::kStackCapacity, gUMDefaultNotifier);
    JournalAction* action = record(&page, "A");
    page.changes.clear();

    // With one action done, the mark moves from 0 to 1, and the document is sent nothing. The undo
    // then leaves a size of 0, which is now dirty and sends 0, and the redo returns to 1, which is
    // clean and sends 2.
    gUndoManager->TargetCleaned(&page);
    EXPECT_TRUE(action->IsFinished());
    EXPECT_TRUE(page.changes.empty());
    gUndoManager->Undo(&page, 1);
    gUndoManager->Redo(&page, 1);
    EXPECT_EQ(page.changes, std::vector<int>({0, 2}));
}

TEST_F(CUndoManagerTest, ClearTargetDestroysBothStacksAndKeepsTheMark)
{
    record(&target, "A");
    record(&target, "B");
    gUndoManager->Undo(&target, 1);
    notices().clear();
    journal().clear();

    // A is done and B undone at this point, so the journal order shows that the undo stack is
    // emptied before the redo stack. Clearing only destroys: no action is finished or undone, and
    // nobody is notified.
    gUndoManager->ClearTarget(&target);
    EXPECT_EQ(journal(), QStringList({"gone A", "gone B"}));
    EXPECT_EQ(gUndoManager->GetStackSize(&target, UNDO), 0);
    EXPECT_EQ(gUndoManager->GetStackSize(&target, REDO), 0);
    EXPECT_EQ(gUndoManager->FindActionManager(&target)->cleanMark(), 0);
    EXPECT_TRUE(notices().empty());
}

TEST_F(CUndoManagerTest, ManagerCapacityTrimsOldestUndoneAndDoneActions)
{
    // A separate CActionManager is used because it takes the asked capacity as it is. It owns the
    // actions handed to it, which are made without the register flag, as they never go through the
    // global manager.
    CActionManager manager(&target, recordingNotifier, 10);
    for (const char* label : {"A", "B", "C", "D", "E"})
        manager.SetLastAction(new JournalAction(&target, label, false));
    manager.Undo(2); // D on top of the redo stack, E at its bottom: E would be redone last
    manager.TargetCleaned();
    journal().clear();

    // The capacity applies to each stack by itself, and each loses actions from its bottom. The
    // undo stack A, B, C keeps C, and the redo stack, with E below D, keeps D, so the actions next
    // to the current position survive.
    manager.SetStackCapacity(1);
    EXPECT_EQ(journal(), QStringList({"gone A", "gone B", "gone E"}));
    EXPECT_EQ(manager.GetStackSize(UNDO), 1);
    EXPECT_EQ(manager.GetStackSize(REDO), 1);
    EXPECT_EQ(manager.capacity(), 1);
    EXPECT_EQ(manager.cleanMark(), -1);
}

TEST_F(CUndoManagerTest, ActionNamesCountFromTheTop)
{
    record(&target, "A");
    // Both lookups return an empty name, so only the log tells them apart. Position 0 is A, which
    // was given no name, while position 1 is past the end of a stack of one and fails the check.
    EXPECT_TRUE(gUndoManager->GetActionName(&target, UNDO, 0).isEmpty());
    LogCatcher log;
    EXPECT_TRUE(gUndoManager->GetActionName(&target, UNDO, 1).isEmpty());
    EXPECT_TRUE(log.messages().join('\n').contains("pos < (long)theStack.size()"));
}

TEST_F(CUndoManagerTest, ActionsCountFromTheTopOfEitherStack)
{
    JournalAction* a = record(&target, "A");
    JournalAction* b = record(&target, "B");
    JournalAction* c = record(&target, "C");
    gUndoManager->Undo(&target, 1);
    // Undo moved C across, so B is now on top of the undo stack with A below it, and C is on top
    // of the redo stack. Position 0 means the top of either one.
    EXPECT_EQ(gUndoManager->GetAction(&target, UNDO, 0), b);
    EXPECT_EQ(gUndoManager->GetAction(&target, UNDO, 1), a);
    EXPECT_EQ(gUndoManager->GetAction(&target, REDO, 0), c);
    // Beyond either end there is none.
    EXPECT_EQ(gUndoManager->GetAction(&target, UNDO, 2), nullptr);
    EXPECT_EQ(gUndoManager->GetAction(&target, REDO, 1), nullptr);
    EXPECT_EQ(gUndoManager->GetAction(&target, UNDO, -1), nullptr);
}

TEST_F(CUndoManagerTest, RemovingATargetDestroysItsActionsAndKeepsTheOthers)
{
    FakeDocument second;
    FakeDocument third;
    // A null notifier is accepted: actions are recorded as usual, and nobody is told.
    gUndoManager->RegisterTarget(&second, 10, nullptr);
    gUndoManager->RegisterTarget(&third, 10, nullptr);
    record(&second, "S");
    record(&third, "T");
    journal().clear();

    gUndoManager->RemoveTarget(&second);
    EXPECT_EQ(journal(), QStringList({"gone S"}));
    EXPECT_EQ(gUndoManager->FindActionManager(&second), nullptr);
    EXPECT_EQ(gUndoManager->GetStackSize(&third, UNDO), 1);
    // Removing one entry must leave the others in place, whether they were registered before it,
    // like target, or after it, like third.
    EXPECT_NE(gUndoManager->FindActionManager(&target), nullptr);
}

TEST_F(CUndoManagerTest, DestroyingTheManagerDestroysEveryAction)
{
    record(&target, "A");
    gUndoManager->Undo(&target, 1);
    // Recording B destroys the undone A while the journal is still to be cleared, which leaves
    // only B for the manager to destroy.
    record(&target, "B");
    journal().clear();
    CUndoManager::destroyGlobal();
    EXPECT_EQ(gUndoManager, nullptr);
    EXPECT_EQ(journal(), QStringList({"gone B"}));
}

// A failed precondition changes nothing, is logged, and never aborts.
TEST_F(CUndoManagerTest, UndoOrRedoBeyondTheStackChangesNothing)
{
    record(&target, "A");
    notices().clear();
    journal().clear();
    LogCatcher log;

    // One action is done and none undone, so both calls fail. The check covers the whole count:
    // Undo does not take the one action it could, and as the journal lacks "finish A", the check
    // comes before the pending action is finished.
    gUndoManager->Undo(&target, 2);
    gUndoManager->Redo(&target, 1);
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_TRUE(notices().empty());
    EXPECT_EQ(gUndoManager->GetStackSize(&target, UNDO), 1);
    EXPECT_EQ(gUndoManager->FindActionManager(&target)->cleanMark(), 0);
    const QString messages = log.messages().join('\n');
    EXPECT_TRUE(messages.contains("CanUndo(nActions)"));
    EXPECT_TRUE(messages.contains("CanRedo(nActions)"));
    // The first call takes A, which is destroyed at the end of the statement. The second finds an
    // empty stack, returns null and logs its own check.
    EXPECT_EQ(gUndoManager->RemoveLastAction(&target) != nullptr, true);
    EXPECT_EQ(gUndoManager->RemoveLastAction(&target), nullptr);
    EXPECT_TRUE(log.messages().join('\n').contains("CanUndo(1)"));
}

TEST_F(CUndoManagerTest, UnknownTargetChangesNothing)
{
    FakeDocument stranger;
    LogCatcher log;

    // The manager has no stack for this target, so the action is destroyed and the caller gets
    // null, as it does when there is no manager at all.
    EXPECT_EQ(record(&stranger, "X"), nullptr);
    EXPECT_TRUE(journal().contains("gone X"));
    gUndoManager->Undo(&stranger, 1);
    gUndoManager->Redo(&stranger, 1);
    gUndoManager->ClearTarget(&stranger);
    gUndoManager->TargetCleaned(&stranger);
    gUndoManager->RemoveFirstActions(&stranger, 1);
    gUndoManager->SetStackCapacity(&stranger, 3);
    gUndoManager->SetNotifyFn(&stranger, recordingNotifier);
    gUndoManager->RemoveTarget(&stranger);
    // A registered target answers true for a count of 0, so false here means that the target is
    // unknown and not that its stack is empty.
    EXPECT_FALSE(gUndoManager->CanUndo(&stranger, 0));
    EXPECT_FALSE(gUndoManager->CanRedo(&stranger, 0));
    EXPECT_EQ(gUndoManager->GetStackSize(&stranger, UNDO), 0);
    EXPECT_EQ(gUndoManager->GetStackCapacity(&stranger), 0);
    EXPECT_EQ(gUndoManager->GetNotifyFn(&stranger), nullptr);
    EXPECT_EQ(gUndoManager->RemoveLastAction(&stranger), nullptr);
    // None of the calls above may register the target as a side effect.
    EXPECT_EQ(gUndoManager->FindActionManager(&stranger), nullptr);
    EXPECT_TRUE(stranger.changes.empty());
    EXPECT_TRUE(notices().empty());
    EXPECT_TRUE(log.messages().join('\n').contains("tablePtr != amTable.end()"));
}

TEST_F(CUndoManagerTest, CapacityBelowOneIsRefused)
{
    record(&target, "A");
    LogCatcher log;
    // The setter refuses 0 and keeps the old capacity and its action. Obeying it would leave no
    // room even for the latest action.
    gUndoManager->FindActionManager(&target)->SetStackCapacity(0);
    EXPECT_EQ(gUndoManager->GetStackCapacity(&target), 1000);
    EXPECT_EQ(gUndoManager->GetStackSize(&target, UNDO), 1);
    EXPECT_TRUE(log.messages().join('\n').contains("nActions > 0"));

    FakeDocument page;
    // Registration raises a capacity of 0 to 1 instead of refusing it, so the target still gets
    // its stacks. Recording Q then pushes out P.
    gUndoManager->RegisterTarget(&page, 0, nullptr);
    EXPECT_EQ(gUndoManager->GetStackCapacity(&page), 1);
    record(&page, "P");
    record(&page, "Q");
    EXPECT_EQ(gUndoManager->GetStackSize(&page, UNDO), 1);
}

TEST_F(CUndoManagerTest, CanDoAnswersForBothKindsAndRefusesOthers)
{
    record(&target, "A");
    EXPECT_TRUE(gUndoManager->CanDo(&target, UNDO, 1));
    EXPECT_FALSE(gUndoManager->CanDo(&target, REDO, 1));
    EXPECT_TRUE(gUndoManager->CanDo(&target, REDO, 0));
    // A count of zero or less asks for no more than the stack holds, so the answer is true.
    EXPECT_TRUE(gUndoManager->CanDo(&target, UNDO, -3));
    LogCatcher log;
    // The cast makes a kind that is neither UNDO nor REDO. It is refused even with a count of 0,
    // which both real kinds accept.
    EXPECT_FALSE(gUndoManager->CanDo(&target, static_cast<StackKind>(7), 0));
    EXPECT_TRUE(log.messages().join('\n').contains("kind == UNDO || kind == REDO"));
}

TEST_F(CUndoManagerTest, AnActionIsRecordedOnlyOnce)
{
    JournalAction* action = record(&target, "A");
    LogCatcher log;
    // The stack already owns this action. A second entry for it would make the manager delete it
    // twice, so both ways in, this call and Do with the register flag set, must leave the size at
    // 1.
    action->NotifyUndoManager();
    action->Do();
    EXPECT_EQ(gUndoManager->GetStackSize(&target, UNDO), 1);
}

TEST(CUndoManagerTraits, DestructorsNeverThrow)
{
    // These are checked when the test is compiled. An exception leaving a noexcept destructor ends
    // the program through std::terminate, so a change that drops the guarantee should fail the
    // build.
    static_assert(std::is_nothrow_destructible_v<CAction>);
    static_assert(std::is_nothrow_destructible_v<CActionManager>);
    static_assert(std::is_nothrow_destructible_v<CUndoManager>);
    static_assert(std::is_nothrow_destructible_v<CArrayOfActionNums>);
    SUCCEED();
}

} // namespace

// A library that ends the program through exit() (the browser engine does so when it cannot
// start) runs the static destructors: the global manager, which may have been made before the
// stacks' table, must find that table still there when it releases its targets' stacks.
TEST(CUndoManagerAtExit, GlobalManagerWithStacksEndsThroughExitCleanly)
{
    // The block runs in a child process, so a crash in a static destructor fails this test without
    // ending the whole run. The manager is created before the stacks are first asked for, which is
    // the order in question. Exit code 2 marks a lookup that gave no stack and keeps it apart from
    // the expected 0.
    EXPECT_EXIT(
        {
            static FakeDocument page;
            CUndoManager::destroyGlobal();
            CUndoManager::createGlobal();
            gUndoManager->RegisterTarget(&page, CUndoManager::kStackCapacity, gUMDefaultNotifier);
            if (!CArrayOfActionNums::getUndoStackObject(&page))
                std::exit(2);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
