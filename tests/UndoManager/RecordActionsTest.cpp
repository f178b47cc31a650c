// The page actions that restore copies: object edits, the page background, guides and templates.
#include "PageFakes.h"

#include "UndoManager/CChangeBGAction.h"
#include "UndoManager/CEditAction.h"
#include "UndoManager/CGuideAddAction.h"
#include "UndoManager/CGuideDeleteAction.h"
#include "UndoManager/CGuideEditAction.h"
#include "UndoManager/CTemplateAction.h"
#include "UndoManager/UndoActionIds.h"

#include "effects/records/EffectPropertyIds.h"

using namespace jorv::test::pagefakes;

namespace {

using RecordActionsTest = PageActionTest;

// The action needs two states of one object: the one before, copied when it is made, and the one
// after, which exists by the time it is done. Both undo and redo write into the same object, so
// the reference stays good throughout.
TEST_F(RecordActionsTest, EditUndoRedoRestoresBothStatesAndSelectsTheObjectAlone)
{
    const auto objects = fillPage({"a", "b"});
    TestObject& object = *objects[0];
    const platform::Rect before = object.getPosition();
    // The command makes the action, changes the object, then does the action.
    auto action = std::make_unique<CEditAction>(&view, undo::actionids::kEdit, objects[0]);
    // Changed between construction and step. Making the action after these lines would leave it
    // with no copy of the old state.
    object.setPosition({7, 8, 30, 40});
    object.setProperty(9729, 30); // rotation
    object.files = {"frame.png"};
    const platform::Rect after = object.getPosition();
    // Do keeps the used-file list: the files before leave it, those after enter it.
    step(std::move(action));
    EXPECT_EQ(fileLists->sorted(), QStringList({"b.jpg", "frame.png"}));
    // The other object is selected before the undo, and again before the redo, to show that each
    // replaces the selection and does not add to it.
    view.selected = {objects[1]};

    undo();
    EXPECT_EQ(object.getPosition(), before);
    // The property was not set before the edit, so undo must bring it back to reading 0.
    EXPECT_EQ(object.getIntPropertyValue(9729), 0);
    EXPECT_EQ(names(view.selected), QStringList({"a"}));
    EXPECT_EQ(fileLists->sorted(), QStringList({"a.jpg", "b.jpg"}));

    view.selected = {objects[1]};
    redo();
    EXPECT_EQ(object.getPosition(), after);
    EXPECT_EQ(object.getIntPropertyValue(9729), 30);
    EXPECT_EQ(names(view.selected), QStringList({"a"}));
    EXPECT_EQ(fileLists->sorted(), QStringList({"b.jpg", "frame.png"}));
}

// Unlike an added object, an edit needs no later call to Finish, so the next action may start at
// once.
TEST_F(RecordActionsTest, EditIsFinishedByItsDo)
{
    const auto objects = fillPage({"a"});
    CMAction* action = step(
        std::make_unique<CEditAction>(&view, undo::actionids::kEdit, objects[0]));
    EXPECT_TRUE(action->IsFinished());
    EXPECT_TRUE(view.canAddNewAction());
}

// Each case gives the fill and the used files on both sides of the change. They cover texture to
// texture, a texture coming in, a texture going out, and no texture at all.
TEST_F(RecordActionsTest, BackgroundChangeRestoresTheCanvasAndItsTextureFiles)
{
    struct Fill {
        int type;
        QString texture;
    };
    struct Case {
        Fill before;
        Fill after;
        QStringList usedBefore;
        QStringList usedAfter;
    };
    const std::vector<Case> cases = {
        {{2, "old.jpg"}, {2, "new.jpg"}, {"old.jpg"}, {"new.jpg"}},
        {{0, ""}, {2, "new.jpg"}, {}, {"new.jpg"}},
        {{2, "old.jpg"}, {1, ""}, {"old.jpg"}, {}},
        {{0, ""}, {1, ""}, {}, {}},
    };
    for (const Case& c : cases) {
        // Gives this case a new undo manager. The used files, the noted texture calls and the
        // canvas are not renewed by it and are replaced below.
        SetUp();
        fileLists->used = c.usedBefore;
        fileLists->textureCalls.clear();
        document.canvas = makeCanvas(c.before.type, c.before.texture);
        // The command makes the action, changes the background, then does the action.
        auto action = std::make_unique<CChangeBGAction>(&view, undo::actionids::kEdit,
                                                        document.canvas);
        fillCanvas(*document.canvas, c.after.type, c.after.texture);
        step(std::move(action));
        // Compared without sorting, which works because each expected list holds at most one file.
        EXPECT_EQ(fileLists->used, c.usedAfter) << c.after.texture.toStdString();

        // Read after the do, so that the undo alone must account for exactly one more activation.
        const int activations = view.activations;
        undo();
        EXPECT_EQ(document.canvas->getFillType(), c.before.type);
        EXPECT_EQ(document.canvas->getTextureFillFileName(), c.before.texture);
        EXPECT_EQ(fileLists->used, c.usedBefore);
        EXPECT_EQ(view.activations, activations + 1);
        redo();
        EXPECT_EQ(document.canvas->getFillType(), c.after.type);
        EXPECT_EQ(document.canvas->getTextureFillFileName(), c.after.texture);
        EXPECT_EQ(fileLists->used, c.usedAfter);
        // Untextured on both sides: the list is not asked.
        if (c.before.type != 2 && c.after.type != 2) {
            EXPECT_TRUE(fileLists->textureCalls.empty());
        }
    }
}

// The same guide goes through an add and then a delete, each as a user step of its own. An added
// guide stays unfinished, like an added object.
TEST_F(RecordActionsTest, GuideAddAndDelete)
{
    auto guide = makeGuide({0, 300}, {2480, 300}, 0, false);
    CMAction* add = step(
        std::make_unique<CGuideAddAction>(&view, undo::actionids::kGuideAdd, guide));
    EXPECT_EQ(document.guides.size(), 1u);
    EXPECT_TRUE(static_cast<CGuideAddAction*>(add)->isAdded());
    EXPECT_FALSE(add->IsFinished());
    undo();
    EXPECT_TRUE(document.guides.empty());
    EXPECT_FALSE(static_cast<CGuideAddAction*>(add)->isAdded());
    redo();
    EXPECT_EQ(document.guides.size(), 1u);

    CMAction* del = step(
        std::make_unique<CGuideDeleteAction>(&view, undo::actionids::kDelete, guide));
    EXPECT_TRUE(document.guides.empty());
    EXPECT_TRUE(static_cast<CGuideDeleteAction*>(del)->isDeleted());
    undo();
    ASSERT_EQ(document.guides.size(), 1u);
    // Pointers are compared, so undo must put back the very guide that was deleted and not an
    // equal copy.
    EXPECT_EQ(document.guides[0], guide);
    redo();
    EXPECT_TRUE(document.guides.empty());
}

// Start, end, rectangle and lock are all changed, so a field left out of the restore makes the
// comparison fail.
TEST_F(RecordActionsTest, GuideEditRestoresEveryField)
{
    auto guide = makeGuide({0, 300}, {2480, 300}, 0, false);
    guide->setGirddLineRect({0, 295, 2480, 10});
    // A copy by value, because the guide itself is changed below and again by undo and redo.
    const GridLine before = *guide;
    // Placed on the page directly, so the edit is the one step recorded.
    document.guides.push_back(guide);
    auto action = std::make_unique<CGuideEditAction>(&view, undo::actionids::kEdit, guide);
    guide->setGirddLine_Start_Point({0, 420});
    guide->setGirddLine_End_Point({2480, 420});
    guide->setGirddLineRect({0, 415, 2480, 10});
    guide->setGridLineLock(1);
    const GridLine after = *guide;
    step(std::move(action));

    undo();
    EXPECT_TRUE(*guide == before);
    redo();
    EXPECT_TRUE(*guide == after);
}

TEST_F(RecordActionsTest, TemplateApplyUndoRedoKeepsUsedFilesEqualToEachState)
{
    // Before: a photo and a text on one background whose shape has a frame file.
    const auto old = fillPage({"photo", "text"});
    document.canvas = makeCanvas(0);
    document.canvas->getShapeObj()->setProperty(9736, QStringLiteral("oldframe.png"));
    // Setting the property on the shape does not enter the file in the list, so the test adds it
    // to make the list match the page.
    fileLists->used << "oldframe.png";
    const QStringList usedBefore = fileLists->sorted();
    const QStringList objectsBefore = names(document.objects);

    // The template command: keeps a copy of the canvas, removes the old objects (and their
    // files), loads the template's objects (with their files) and backgrounds, then records.
    std::shared_ptr<CCanvasData> oldCanvas = document.canvas->clone1();
    undo::PaintObjList removed(old.begin(), old.end());
    for (const auto& object : removed) {
        document.Remove(object.get());
        // A first object with true takes its files out of the list; a second object with false, as
        // used below, puts its files in.
        fileLists->updateFilListFromUndoManager(object.get(), nullptr, true);
    }
    undo::PaintObjList added{makeObject("t1", {}, {"t1.jpg"}), makeObject("t2", {}, {"mask.png"})};
    for (const auto& object : added) {
        document.Add(object, false);
        fileLists->updateFilListFromUndoManager(nullptr, object.get(), false);
    }
    // The two new frames go onto the canvas while the list is left alone, so doing the action has
    // to bring the list up to date.
    document.canvas->getShapeObj()->setProperty(9736, QStringLiteral("tframe.png"));
    auto right = std::make_unique<CPaintShape>(true);
    right->setProperty(9736, QStringLiteral("rframe.png"));
    document.canvas->setShapeObjRight(std::move(right));
    CMAction* action = step(std::make_unique<CTemplateAction>(&view, undo::actionids::kAdd, added,
                                                              removed, document.canvas, oldCanvas,
                                                              "tpl.xtp", "page.xpg"));
    EXPECT_TRUE(action->IsFinished());
    const QStringList usedAfter = fileLists->sorted();
    // t1.jpg and mask.png were entered by the loop above. The step has added tframe.png and
    // rframe.png and taken out oldframe.png.
    EXPECT_EQ(usedAfter, QStringList({"mask.png", "rframe.png", "t1.jpg", "tframe.png"}));
    const QStringList objectsAfter = names(document.objects);

    undo();
    EXPECT_EQ(fileLists->sorted(), usedBefore);
    EXPECT_EQ(names(document.objects), objectsBefore);
    EXPECT_EQ(document.canvas->getShapeObj()->getStringPropertyValue(9736),
              QStringLiteral("oldframe.png"));
    // The old canvas had no right shape, so undo must remove the new one as well as restore the
    // left.
    EXPECT_EQ(document.canvas->getShapeObjRight(), nullptr);
    EXPECT_FALSE(static_cast<CTemplateAction*>(action)->isDone());

    redo();
    EXPECT_EQ(fileLists->sorted(), usedAfter);
    EXPECT_EQ(names(document.objects), objectsAfter);
    EXPECT_EQ(document.canvas->getShapeObj()->getStringPropertyValue(9736),
              QStringLiteral("tframe.png"));
    ASSERT_NE(document.canvas->getShapeObjRight(), nullptr);
    EXPECT_EQ(document.canvas->getShapeObjRight()->getStringPropertyValue(9736),
              QStringLiteral("rframe.png"));
    EXPECT_TRUE(static_cast<CTemplateAction*>(action)->isDone());

    // A second undo shows that the redo left the list in a state that can be taken back again.
    undo();
    EXPECT_EQ(fileLists->sorted(), usedBefore);
}

} // namespace
