// Page objects of a test kind and the fixture of the page action tests: the shared page
// document, page view and used-file list (fakes/UndoManagerFakes.h) with a fresh undo manager.
#pragma once

#include "UndoManager/CMAction.h"
#include "UndoManager/IUndoPageDocument.h"
#include "UndoManager/UndoPageServices.h"
#include "UndoManager/core/CArrayOfActionNums.h"
#include "UndoManager/core/CUndoManager.h"
#include "UndoManager/core/UMCmdTargetNotifier.h"
#include "UndoManager/core/UMSteps.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintObj.h"
#include "pageobjects/GridLine.h"

#include "fakes/UndoManagerFakes.h"

#include "QStringPrinter.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace jorv::test::pagefakes {

// A page object with a name, a bitmap (so that it can be moved) and the files it uses.
class TestObject : public CPaintObj {
public:
    explicit TestObject(QString objectName, const platform::Rect& r = {0, 0, 100, 50},
                        QStringList usedFiles = {});

    PaintObjectKind objectKind() const override { return kind; }
    std::unique_ptr<CPaintObj> Clone1() const override;
    void retrieveData1(const CPaintObj& source) override;
    // Gives the object a bitmap, as its first drawing would.
    void giveBitmap();

    QString name;
    QStringList files;
    PaintObjectKind kind = PaintObjectKind::Shape;
};

std::shared_ptr<TestObject> makeObject(const QString& name,
                                       const platform::Rect& r = {0, 0, 100, 50},
                                       const QStringList& files = {});
// The names of the objects, in order.
QStringList names(const undo::PaintObjList& objects);

// A page canvas of 1000 x 700 with a fill of the type (0 solid, 1 gradient, 2 the texture).
std::shared_ptr<CCanvasData> makeCanvas(int fillType, const QString& texture = {});
// Gives the canvas's (left or whole) background that fill.
void fillCanvas(CCanvasData& canvas, int fillType, const QString& texture = {});

// A guide from start to end, horizontal (direction 0) or vertical.
std::shared_ptr<GridLine> makeGuide(const platform::Point& start, const platform::Point& end,
                                    int direction, bool locked);

// A fresh global undo manager, a registered page document and the used-file list.
class PageActionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts named objects on the page, in order.
    std::vector<std::shared_ptr<TestObject>> fillPage(const QStringList& objectNames);
    // Records one user step of the actions, as the edit-step pattern does: the count first, then
    // each action made pending and done. Returns the last action (owned by the undo manager).
    template <class... Actions>
    CMAction* step(std::unique_ptr<Actions>... actions)
    {
        CMAction::beginStep(&view, static_cast<int>(sizeof...(Actions)));
        CMAction* last = nullptr;
        ((last = CMAction::record(std::move(actions))), ...);
        return last;
    }
    int undo() { return UMUndoStep(&document); }
    int redo() { return UMRedoStep(&document); }

    FakeUndoPageDocument document;
    FakeUndoPageView& view = document.view;
    std::shared_ptr<FakeFileLists> fileLists = std::make_shared<FakeFileLists>();
};

} // namespace jorv::test::pagefakes
