/*
 * Checks undo and redo of whole user steps. UMUndoStep takes the newest count of the target, lets
 * the global manager undo that many actions and moves the count to the redo side; UMRedoStep goes
 * the other way. Both return the number of actions moved, or 0 if there were none. This works only
 * while the counts match the recorded actions, so the helper pushes a count and then records
 * exactly that many.
 */
#include "CoreFakes.h"

#include "UndoManager/core/UMCmdTargetNotifier.h"
#include "UndoManager/core/UMSteps.h"

using namespace jorv::test::undofakes;

namespace {

class UMStepsTest : public UndoCoreTest {
protected:
    void SetUp() override
    {
        UndoCoreTest::SetUp();
        for (FakeDocument* document : {&pageA, &pageB})
            gUndoManager->RegisterTarget(document, CUndoManager::kStackCapacity,
                                         gUMDefaultNotifier);
    }

    void step(FakeDocument& document, const QString& name, int n)
    {
        CArrayOfActionNums::getUndoStackObject(&document)->pushLastActionNumbers(n);
        for (int i = 0; i < n; ++i)
            record(&document, name + QString::number(i + 1));
    }

    FakeDocument pageA;
    FakeDocument pageB;
};

TEST_F(UMStepsTest, StepOfThreeUndoesNewestFirstAndRedoesInOrderDone)
{
    step(pageA, "a", 3);
    journal().clear();

    EXPECT_EQ(UMUndoStep(&pageA), 3);
    EXPECT_EQ(journal(), QStringList({"finish a3", "undo a3", "undo a2", "undo a1"}));
    journal().clear();
    EXPECT_EQ(UMRedoStep(&pageA), 3);
    EXPECT_EQ(journal(), QStringList({"redo a1", "redo a2", "redo a3"}));
    EXPECT_EQ(CArrayOfActionNums::getUndoStackObject(&pageA)->counts(), std::deque<int>({3}));
}

TEST_F(UMStepsTest, InterleavedPagesUndoOnlyTheirOwnSteps)
{
    step(pageA, "a", 2);
    step(pageB, "b", 1);
    step(pageA, "c", 1);
    step(pageB, "d", 3);
    journal().clear();

    // Page B's step d is newer than c, but each page has its own stacks, so A's newest step can be
    // undone first.
    EXPECT_EQ(UMUndoStep(&pageA), 1);
    EXPECT_EQ(journal(), QStringList({"finish c1", "undo c1"}));
    journal().clear();
    EXPECT_EQ(UMUndoStep(&pageB), 3);
    EXPECT_EQ(journal(), QStringList({"finish d3", "undo d3", "undo d2", "undo d1"}));
    journal().clear();
    EXPECT_EQ(UMUndoStep(&pageA), 2);
    // There is no "finish a2" because recording c1 had already finished it. The same holds for b1
    // below.
    EXPECT_EQ(journal(), QStringList({"undo a2", "undo a1"}));
    journal().clear();
    EXPECT_EQ(UMUndoStep(&pageB), 1);
    EXPECT_EQ(journal(), QStringList({"undo b1"}));
    EXPECT_EQ(UMUndoStep(&pageA), 0);
    EXPECT_EQ(UMUndoStep(&pageB), 0);
    EXPECT_EQ(pageA.changes.back(), 2);
    EXPECT_EQ(pageB.changes.back(), 2);
}

TEST_F(UMStepsTest, EmptyCountsUndoNothing)
{
    // Recorded without a count, this action belongs to no step, so the step functions leave it
    // alone.
    record(&pageA, "loose");
    journal().clear();
    EXPECT_EQ(UMUndoStep(&pageA), 0);
    EXPECT_EQ(UMRedoStep(&pageA), 0);
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_EQ(gUndoManager->GetStackSize(&pageA, UNDO), 1);
}

TEST_F(UMStepsTest, ACountTheStackCannotServeIsDroppedAndLogged)
{
    // The count promises two actions, but only one follows. The manager refuses the undo as a
    // whole, and the count must not reach the redo side, where it would ask for actions that were
    // never undone.
    CArrayOfActionNums::getUndoStackObject(&pageA)->pushLastActionNumbers(2);
    record(&pageA, "only");
    journal().clear();
    LogCatcher log;

    EXPECT_EQ(UMUndoStep(&pageA), 0);
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_TRUE(CArrayOfActionNums::getRedoStackObject(&pageA)->isEmpty());
    EXPECT_EQ(gUndoManager->GetStackSize(&pageA, UNDO), 1);
    EXPECT_TRUE(log.messages().join('\n').contains("CanUndo(nActions)"));
}

TEST_F(UMStepsTest, ClearingEmptiesActionsAndBothCountStacks)
{
    step(pageA, "a", 1);
    step(pageA, "b", 2);
    // Puts step b on the redo side, so that the clear has actions and counts to remove from both.
    UMUndoStep(&pageA);
    UMClearSteps(&pageA);
    EXPECT_FALSE(gUndoManager->CanUndo(&pageA, 1));
    EXPECT_FALSE(gUndoManager->CanRedo(&pageA, 1));
    EXPECT_TRUE(CArrayOfActionNums::getUndoStackObject(&pageA)->isEmpty());
    EXPECT_TRUE(CArrayOfActionNums::getRedoStackObject(&pageA)->isEmpty());
}

} // namespace
