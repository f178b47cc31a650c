// Mode switches: the question, the exit of the old mode, the fresh history of 20 steps.
#include "EnhancementFixtures.h"

#include "enhancement/document/CDrawRect.h"
#include "enhancement/modes/CColorCorrectMode.h"

#include "TestEnvironment.h"
#include "UndoManager/core/CAction.h"
#include "platform/Alert.h"

#include <gtest/gtest.h>

using namespace enhancement;
using enhancementtest::ProgramParts;

namespace {

// An action that only counts as one step of the document's history.
class StepAction : public CAction {
public:
    StepAction(UMTarget* target, int number)
        : CAction(target, 10002, true)
        , number(number)
    {
    }
    // Tells the steps apart, so that a test can see which of them the history dropped.
    int number;
};

// Hands the action over to the undo system. Recording also marks the document edited, so a later
// switch to another kind asks the save question unless the change count is cleared first.
void recordStep(QUBMacEnhancementDocument& document, int number)
{
    undo::core::DoRecorded(std::make_unique<StepAction>(&document, number));
}

// The folder is declared first because the program is built on its path and, with members
// destroyed in reverse order, must be gone before the folder is. The document holds one shape yet
// still counts as unedited, so a test that wants the save question has to mark it edited.
struct Switch {
    jorv::test::TempDir folder;
    ProgramParts program{folder.path()};
    jorv::test::FakeModeHost& host = program.host;
    QUBMacEnhancementDocument* document = nullptr;

    Switch()
    {
        document = &program.open(enhancementtest::rgbPhoto(8, 6), folder.filePath("p.jpg"));
        document->addDrawObject(std::make_unique<CDrawRect>());
    }
    // Looked up again on every call, because a switch replaces the mode object and a pointer kept
    // from before it would be stale.
    IAppMode* mode() { return program.modes().currentMode(); }
};

} // namespace

TEST(ModeManager, TheProgramStartsInColourCorrectionWithoutADocument)
{
    ProgramParts program;
    const jorv::test::FakeModeHost& host = program.host;
    EXPECT_EQ(program.modes().currentKind(), CAppModeManager::kColorCorrect);
    EXPECT_TRUE(gUndoManager);
    // Button 2 is the one that goes on for colour correction. No document is open, so start-up
    // alone has to set the button, the cursor and the undo manager.
    EXPECT_TRUE(host.calls.contains("button 2 on"));
    EXPECT_EQ(host.cursor, QString("Pen_1"));
}

TEST(ModeManager, TheSameKindAsksNothingAndStartsAFreshModeWithAnEmptyHistory)
{
    Switch s;
    s.document->updateChangeCount(platform::ChangeDone);
    recordStep(*s.document, 1);
    // The flag marks the old mode object. Comparing addresses would prove less, since a new object
    // can land where the freed one lay.
    s.mode()->m_nModeFlags = IAppMode::kNoOutlines;
    // The document is edited at this point, so a switch to another kind would ask. Any alert fails
    // the test here.
    platform::AlertTestHook noQuestion([](const platform::AlertRecord&) -> int {
        ADD_FAILURE() << "asked";
        return platform::Alert::DefaultReturn;
    });
    ASSERT_TRUE(s.program.modes().ChangeMode(CAppModeManager::kColorCorrect));
    // A fresh mode: its display flags are clear.
    EXPECT_EQ(s.mode()->m_nModeFlags, 0u);
    EXPECT_FALSE(gUndoManager->CanUndo(s.document, 1));
    // No exit step: the shapes stay, the document stays edited.
    EXPECT_EQ(s.document->getObjects().size(), 1u);
    EXPECT_TRUE(s.document->isDocumentEdited());
}

TEST(ModeManager, AnswersToTheSaveQuestion)
{
    // Inputs come first, then the expected outcome. The answer is not used in the unedited row, as
    // the hook is not called there.
    struct Case {
        const char* what;
        bool edited;
        int answer;
        bool panelAnswers;
        bool switched;
        bool editedAfter;
        bool shapesKept;
    };
    const Case cases[] = {
        {"unedited: no question, the old mode exits without saving", false, -2, false, true, false,
         false},
        {"Yes and a cancelled panel: the old mode stays", true, platform::Alert::DefaultReturn,
         false, false, true, true},
        {"Yes and a save: the switch goes on", true, platform::Alert::DefaultReturn, true, true,
         false, false},
        {"No: the changes are discarded", true, platform::Alert::AlternateReturn, false, true,
         false, false},
        {"Cancel: nothing changes", true, platform::Alert::OtherReturn, false, false, true, true},
    };
    for (const Case& c : cases) {
        // A new program and folder for each row, so no answer or saved file carries over to the
        // next.
        Switch s;
        if (c.edited)
            s.document->updateChangeCount(platform::ChangeDone);
        // A host whose saveAs stays empty behaves like a cancelled save panel.
        if (c.panelAnswers)
            s.host.saveAs = s.folder.filePath("saved");
        int questions = 0;
        platform::AlertTestHook hook([&](const platform::AlertRecord& record) {
            ++questions;
            EXPECT_EQ(record.request.textKey, QString("IDS_SAVE_MSG")) << c.what;
            EXPECT_EQ(record.request.style, platform::AlertStyle::Question) << c.what;
            return c.answer;
        });
        // Start-up already logged button calls. Clearing them leaves those made by the attempted
        // switch.
        s.host.calls.clear();
        const bool switched = s.program.modes().ChangeMode(CAppModeManager::kLasso);
        EXPECT_EQ(switched, c.switched) << c.what;
        EXPECT_EQ(questions, c.edited ? 1 : 0) << c.what;
        EXPECT_EQ(s.program.modes().currentKind(),
                  c.switched ? CAppModeManager::kLasso : CAppModeManager::kColorCorrect)
            << c.what;
        EXPECT_EQ(s.document->isDocumentEdited(), c.editedAfter) << c.what;
        // Leaving colour correction drops the shapes whether the changes were saved or discarded;
        // they stay when the switch is refused.
        EXPECT_EQ(s.document->getObjects().size(), c.shapesKept ? 1u : 0u) << c.what;
        if (!c.switched) {
            // The palette shows the mode that stays.
            EXPECT_TRUE(s.host.calls.contains("button 1 off")) << c.what;
            EXPECT_TRUE(s.host.calls.contains("button 0 off")) << c.what;
        }
        if (c.panelAnswers) {
            EXPECT_EQ(s.document->docName(), s.folder.filePath("saved.jrv")) << c.what;
        }
    }
}

TEST(ModeManager, AKindOutsideTheThreeChangesNothing)
{
    Switch s;
    const IAppMode* before = s.mode();
    // The valid kinds run from 0 to 2, so -1 and 3 test both edges. The mode has to be the very
    // same object afterwards, not a fresh one of the same kind.
    for (int kind : {-1, 3, 100}) {
        EXPECT_FALSE(s.program.modes().ChangeMode(kind));
        EXPECT_EQ(s.mode(), before);
    }
    EXPECT_EQ(s.document->getObjects().size(), 1u);
}

TEST(ModeManager, TheHistoryHoldsTwentyStepsAndASwitchEmptiesIt)
{
    Switch s;
    for (int i = 1; i <= 21; ++i)
        recordStep(*s.document, i);
    EXPECT_EQ(gUndoManager->GetStackSize(s.document, UNDO), 20);
    // The 21st action dropped the first: the oldest one left is the second.
    auto* oldest = dynamic_cast<StepAction*>(gUndoManager->GetAction(s.document, UNDO, 19));
    ASSERT_TRUE(oldest);
    EXPECT_EQ(oldest->number, 2);
    EXPECT_TRUE(s.document->isDocumentEdited());

    // The recorded steps left the document edited. Clearing the count lets the switch go ahead
    // without a question.
    s.document->updateChangeCount(platform::ChangeCleared);
    ASSERT_TRUE(s.program.modes().ChangeMode(CAppModeManager::kTouchUp));
    EXPECT_FALSE(gUndoManager->CanUndo(s.document, 1));
    EXPECT_EQ(gUndoManager->GetStackCapacity(s.document), 20);
    recordStep(*s.document, 1);
    EXPECT_TRUE(gUndoManager->CanUndo(s.document, 1));
}

// The counter lives in the manager, not in the mode, so replacing the mode does not restart it: 1
// and 2 before the switch, 3 after it.
TEST(ModeManager, TheTempFileCounterRunsAcrossSwitches)
{
    Switch s;
    EXPECT_EQ(s.program.modes().nextTempFileNumber(), 1);
    EXPECT_EQ(s.program.modes().nextTempFileNumber(), 2);
    ASSERT_TRUE(s.program.modes().ChangeMode(CAppModeManager::kLasso));
    EXPECT_EQ(s.program.modes().nextTempFileNumber(), 3);
}
