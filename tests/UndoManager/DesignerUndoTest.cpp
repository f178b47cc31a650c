/*
 * Checks that DesignerUndo::install makes one global undo manager and that the step-count stacks
 * take their capacity from the UndoLevel preference. SetUp begins with no manager, no stacks and a
 * fresh fake controller in AppServices, which the tests fill before calling install. TearDown
 * takes the controller, the manager and the level source out again, because they are global and
 * would reach the next test.
 */
#include "UndoManager/DesignerUndo.h"

#include "UndoManager/core/CArrayOfActionNums.h"
#include "UndoManager/core/CUndoManager.h"
#include "UndoManager/core/UMTarget.h"

#include "fakes/EffectsFakes.h"

#include <gtest/gtest.h>

namespace {

class Page : public UMTarget {};

class DesignerUndoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CUndoManager::destroyGlobal();
        CArrayOfActionNums::releaseAllStacks();
        controller = std::make_shared<jorv::test::FakeController>();
        AppServices::install(controller);
    }
    void TearDown() override
    {
        AppServices::install(nullptr);
        CUndoManager::destroyGlobal();
        CArrayOfActionNums::setUndoLevelSource(nullptr);
    }

    std::shared_ptr<jorv::test::FakeController> controller;
};

TEST_F(DesignerUndoTest, InstallCreatesTheGlobalManagerOnce)
{
    CUndoManager* manager = DesignerUndo::install();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager, gUndoManager);
    EXPECT_EQ(DesignerUndo::install(), manager);
}

TEST_F(DesignerUndoTest, StepCountsFollowTheUndoLevelPreference)
{
    struct Case {
        QVariant stored;
        int capacity;
    };
    // With nothing stored the capacity is 10. 3 is used as it is, while 0 and -2 both come out as
    // 1.
    for (const Case& c : {Case{QVariant(), 10}, Case{3, 3}, Case{0, 1}, Case{-2, 1}}) {
        // A stack is looked up by its page, and the new Page may get the address of the last one,
        // so old stacks must go first.
        CArrayOfActionNums::releaseAllStacks();
        controller->profile.clear();
        if (c.stored.isValid())
            controller->set("Preferences", "UndoLevel", c.stored);
        DesignerUndo::install();
        Page page;
        EXPECT_EQ(CArrayOfActionNums::getUndoStackObject(&page)->getCapacity(), c.capacity)
            << c.stored.toString().toStdString();
        EXPECT_EQ(CArrayOfActionNums::getRedoStackObject(&page)->getCapacity(), c.capacity);
    }
}

TEST_F(DesignerUndoTest, ActionCapacityStaysOneThousandWhateverTheLevel)
{
    controller->set("Preferences", "UndoLevel", 3);
    DesignerUndo::install();
    Page page;
    gUndoManager->RegisterTarget(&page, CUndoManager::kStackCapacity, nullptr);
    // The level is 3 here, yet the capacity reads back as 1000.
    gUndoManager->SetStackCapacity(&page, DesignerUndo::undoLevel());
    EXPECT_EQ(gUndoManager->GetStackCapacity(&page), 1000);
}

} // namespace
