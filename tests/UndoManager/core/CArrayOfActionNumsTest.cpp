/*
 * Checks the per-target stacks of counts that tell how many recorded actions make up one user
 * step. A step pushes its count first and then records that many actions, so a push onto a full
 * undo stack drops the oldest count together with its actions in the manager. A stack fixes its
 * capacity from the level source on first use, so a test sets the source before anything asks for
 * the stack.
 */
#include "CoreFakes.h"

#include "UndoManager/core/UMSteps.h"

#include <deque>

using namespace jorv::test::undofakes;

namespace {

class CArrayOfActionNumsTest : public UndoCoreTest {
protected:
    void SetUp() override
    {
        UndoCoreTest::SetUp();
        // This capacity is far above the few actions used here, so an action that disappears was
        // dropped through the counts and not by the manager's own limit.
        gUndoManager->RegisterTarget(&page, CUndoManager::kStackCapacity, recordingNotifier);
    }

    // One user step of n actions, recorded as the edit-step pattern does.
    void step(FakeDocument& document, const QString& name, int n)
    {
        // The count goes in before the actions, so an overflow removes the oldest step before the
        // first action of the new one arrives.
        CArrayOfActionNums::getUndoStackObject(&document)->pushLastActionNumbers(n);
        for (int i = 0; i < n; ++i)
            record(&document, name + QString::number(i + 1));
    }

    static std::deque<int> undoCounts(const UMTarget* target)
    {
        return CArrayOfActionNums::getUndoStackObject(target)->counts();
    }

    FakeDocument page;
};

TEST_F(CArrayOfActionNumsTest, WithoutAStoredLevelTheCapacityIsTen)
{
    EXPECT_EQ(CArrayOfActionNums::getUndoStackObject(&page)->getCapacity(), 10);
    EXPECT_EQ(CArrayOfActionNums::getRedoStackObject(&page)->getCapacity(), 10);
}

TEST_F(CArrayOfActionNumsTest, CapacityComesFromTheLevelSourceOnceAndNeverBelowOne)
{
    struct Case {
        int level;
        int capacity;
    };
    for (const Case c : {Case{3, 3}, Case{0, 1}, Case{-4, 1}, Case{25, 25}}) {
        // A stack that exists keeps its capacity, so each case needs new stacks before its own
        // level can show.
        CArrayOfActionNums::releaseAllStacks();
        // The lambda refers to the loop's c, which ends with this pass. The source is replaced
        // below before that happens.
        CArrayOfActionNums::setUndoLevelSource([&c] { return c.level; });
        EXPECT_EQ(CArrayOfActionNums::getUndoStackObject(&page)->getCapacity(), c.capacity)
            << c.level;
        CArrayOfActionNums::setUndoLevelSource([] { return 7; });
        EXPECT_EQ(CArrayOfActionNums::getUndoStackObject(&page)->getCapacity(), c.capacity)
            << c.level;
    }
}

TEST_F(CArrayOfActionNumsTest, OverflowDropsTheOldestStepWithItsActions)
{
    CArrayOfActionNums::setUndoLevelSource([] { return 3; });
    step(page, "a", 2);
    step(page, "b", 1);
    step(page, "c", 4);
    journal().clear();

    // The fourth step meets a full stack with the counts 2, 1 and 4. The oldest count, 2, leaves
    // and takes a1 and a2 with it, so the manager's 7 actions become 5, and d1 makes 6.
    step(page, "d", 1);
    EXPECT_EQ(undoCounts(&page), std::deque<int>({1, 4, 1}));
    EXPECT_TRUE(journal().startsWith("gone a1"));
    EXPECT_EQ(journal().mid(0, 2), QStringList({"gone a1", "gone a2"}));
    EXPECT_EQ(gUndoManager->GetStackSize(&page, UNDO), 6);
}

TEST_F(CArrayOfActionNumsTest, ZeroIsIgnoredEvenWhenFull)
{
    CArrayOfActionNums::setUndoLevelSource([] { return 3; });
    step(page, "a", 2);
    step(page, "b", 1);
    step(page, "c", 4);
    CArrayOfActionNums* counts = CArrayOfActionNums::getUndoStackObject(&page);
    ASSERT_TRUE(counts->isFull());
    journal().clear();

    // A step without actions must not count as a step. If it went through the overflow handling,
    // this full stack would lose step a and its two actions in exchange for nothing.
    counts->pushLastActionNumbers(0);
    EXPECT_EQ(counts->counts(), std::deque<int>({2, 1, 4}));
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_EQ(gUndoManager->GetStackSize(&page, UNDO), 7);
}

TEST_F(CArrayOfActionNumsTest, PopRemoveAndClear)
{
    CArrayOfActionNums* counts = CArrayOfActionNums::getUndoStackObject(&page);
    EXPECT_TRUE(counts->isEmpty());
    // An empty stack answers 0 actions, and removing from it does nothing, so callers need no
    // check beforehand.
    EXPECT_EQ(counts->popActionNumbers(), 0);
    counts->removeLastActionNum();
    EXPECT_EQ(counts->getStackSize(), 0);

    counts->pushLastActionNumbers(2);
    counts->pushLastActionNumbers(5);
    counts->pushLastActionNumbers(3);
    // From 2, 5, 3 this discards the 3. The pop then returns the 5, and only the 2 is left.
    counts->removeLastActionNum();
    EXPECT_EQ(counts->popActionNumbers(), 5);
    EXPECT_EQ(counts->getStackSize(), 1);
    EXPECT_FALSE(counts->isFull());
    counts->clearStack();
    EXPECT_TRUE(counts->isEmpty());
}

TEST_F(CArrayOfActionNumsTest, EachTargetHasItsOwnStacks)
{
    FakeDocument other;
    EXPECT_NE(CArrayOfActionNums::getUndoStackObject(&page),
              CArrayOfActionNums::getUndoStackObject(&other));
    EXPECT_NE(CArrayOfActionNums::getUndoStackObject(&page),
              CArrayOfActionNums::getRedoStackObject(&page));
    EXPECT_EQ(CArrayOfActionNums::getUndoStackObject(&page),
              CArrayOfActionNums::getUndoStackObject(&page));
}

TEST_F(CArrayOfActionNumsTest, OverflowOnOnePageNeverTouchesAnother)
{
    // The level of 2 applies to each page's stack by itself: the first four steps are two per
    // page, so none of them overflows.
    CArrayOfActionNums::setUndoLevelSource([] { return 2; });
    FakeDocument other;
    gUndoManager->RegisterTarget(&other, CUndoManager::kStackCapacity, recordingNotifier);
    step(page, "p", 1);
    step(other, "o", 2);
    step(page, "q", 1);
    step(other, "r", 1);
    journal().clear();

    step(page, "s", 1); // page's third step: drops page's oldest step only
    EXPECT_TRUE(journal().contains("gone p1"));
    EXPECT_FALSE(journal().join(' ').contains("gone o"));
    EXPECT_EQ(gUndoManager->GetStackSize(&other, UNDO), 3);
    EXPECT_EQ(undoCounts(&other), std::deque<int>({2, 1}));
}

TEST_F(CArrayOfActionNumsTest, ClearingOnePageEmptiesOnlyItsCounts)
{
    FakeDocument other;
    gUndoManager->RegisterTarget(&other, CUndoManager::kStackCapacity, recordingNotifier);
    step(page, "p", 1);
    step(other, "o", 2);
    // This moves the count 2 to the redo side, so that clearing page is checked against both count
    // stacks of other. The helper step pushes only undo counts, which is why the 2 is still there
    // after r1 is recorded.
    UMUndoStep(&other);
    step(other, "r", 1);

    UMClearSteps(&page);
    EXPECT_TRUE(CArrayOfActionNums::getUndoStackObject(&page)->isEmpty());
    EXPECT_EQ(gUndoManager->GetStackSize(&page, UNDO), 0);
    EXPECT_EQ(undoCounts(&other), std::deque<int>({1}));
    EXPECT_EQ(CArrayOfActionNums::getRedoStackObject(&other)->counts(), std::deque<int>({2}));
    EXPECT_EQ(gUndoManager->GetStackSize(&other, UNDO), 1);
}

TEST_F(CArrayOfActionNumsTest, StaleRedoCountsNeverTakeDoneActions)
{
    CArrayOfActionNums::setUndoLevelSource([] { return 2; });
    CArrayOfActionNums* redo = CArrayOfActionNums::getRedoStackObject(&page);
    step(page, "a", 1);
    step(page, "b", 1);
    // These counts have no undone actions behind them. When the third push overflows the capacity
    // of 2, only the count may go: taking actions as the undo side does would destroy a1 or b1,
    // which are still done.
    redo->pushLastActionNumbers(1);
    redo->pushLastActionNumbers(1);
    journal().clear();

    redo->pushLastActionNumbers(3);
    EXPECT_EQ(redo->counts(), std::deque<int>({1, 3}));
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_EQ(gUndoManager->GetStackSize(&page, UNDO), 2);
}

TEST_F(CArrayOfActionNumsTest, RemovingTheTargetForgetsItsCounts)
{
    step(page, "a", 2);
    // Stacks are looked up by the target's address, so counts left behind could be picked up by
    // another document created at the same place.
    gUndoManager->RemoveTarget(&page);
    EXPECT_TRUE(CArrayOfActionNums::getUndoStackObject(&page)->isEmpty());
}

} // namespace
