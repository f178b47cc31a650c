// Stand-ins for the page document, page view and the album's used-file list, with page objects
// of a test kind, for the tests of the page actions.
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

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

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

// The album's used-file list: every use of a file is one entry. An object's files are those of
// a test object's list and its frame and mask files.
class FakeFileLists : public IUsedFileLists {
public:
    void updateFilListFromUndoManager(const CPaintObj* removed, const CPaintObj* added,
                                      bool isDelete) override;
    void updateFilListFromUndoManager(const QString& add, const QString& remove) override;
    // The entries, sorted.
    QStringList sorted() const;
    static QStringList filesOf(const CPaintObj* object);

    QStringList used;
    std::vector<std::pair<QString, QString>> textureCalls;
};

class FakePageDocument;

class FakePageView : public IUndoPageView {
public:
    bool isActive() const override { return true; }
    bool isSelected(const CPaintObj* object) const override;
    float zoomScale() const override { return zoom; }
    void setNeedsDisplayInRect(const platform::Rect&) override { ++redraws; }
    IUndoPageDocument* getActionTarget() override;
    CMAction* lastAction() const override { return pending; }
    void setLastAction(CMAction* action) override { pending = action; }
    undo::PaintObjList& selection() override { return selected; }
    void select(const undo::PaintObjPtr& object, bool add) override;
    void InvalObj(const CPaintObj&) override { ++invalidated; }
    void onActivateView(bool activate) override { activations += activate ? 1 : 0; }
    bool canPasteNative() const override { return !pasteboard.empty(); }
    void pasteNative() override;
    void makeWindowKey() override { ++keyed; }
    void redraw() override { ++redraws; }

    // canAddNewAction: no pending action, or a finished one.
    bool canAddNewAction() const { return pending == nullptr || pending->IsFinished(); }

    FakePageDocument* document = nullptr;
    CMAction* pending = nullptr;
    undo::PaintObjList selected;
    // What pasteNative unarchives, in pasteboard order.
    undo::PaintObjList pasteboard;
    float zoom = 1.0f;
    int redraws = 0;
    int invalidated = 0;
    int activations = 0;
    int keyed = 0;
};

class FakePageDocument : public IUndoPageDocument {
public:
    FakePageDocument();

    FakePageView* drawView() override { return &view; }
    platform::Size getCanvasSize() const override { return {1000, 800}; }
    void updateChangeCount(int change) override { changes.push_back(change); }
    undo::PaintObjList& getObjects() override { return objects; }
    void Add(const undo::PaintObjPtr& object, bool shouldAddHead) override;
    bool Remove(const CPaintObj* object) override;
    bool removeObjectFromList(const CPaintObj* object) override;
    void addGridLine(const std::shared_ptr<GridLine>& guide) override { guides.push_back(guide); }
    void removeGridLine(const GridLine* guide) override;
    std::shared_ptr<CCanvasData> getCanvasData() override { return canvas; }

    QStringList objectNames() const { return names(objects); }

    FakePageView view;
    undo::PaintObjList objects;
    std::vector<std::shared_ptr<GridLine>> guides;
    std::shared_ptr<CCanvasData> canvas;
    std::vector<int> changes;
};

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

    FakePageDocument document;
    FakePageView& view = document.view;
    std::shared_ptr<FakeFileLists> fileLists = std::make_shared<FakeFileLists>();
};

} // namespace jorv::test::pagefakes
