// One stand-in for each service the undo floor declares (UndoManager/IUndoPageView.h,
// IUndoPageDocument.h, IUsedFileLists.h): the page view and the page document the page actions
// work on, and the album's used-file list. Each answers from public fields and records the calls
// the tests check.
#pragma once

#include "UndoManager/CMAction.h"
#include "UndoManager/IUndoPageDocument.h"
#include "UndoManager/IUsedFileLists.h"
#include "UndoManager/PaintObjListOps.h"
#include "UndoManager/UndoPageServices.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintObj.h"
#include "pageobjects/GridLine.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace jorv::test {

// The page view: its selection, pending action, pasteboard and zoom as fields; the redraws,
// invalidations, activations, key-window requests and selections it was asked for counted.
class FakeUndoPageView : public IUndoPageView {
public:
    bool isActive() const override { return active; }
    bool isSelected(const CPaintObj* object) const override
    {
        return undo::listops::indexOf(selected, object).has_value();
    }
    float zoomScale() const override { return zoom; }
    void setNeedsDisplayInRect(const platform::Rect&) override { ++redraws; }
    int selectionCount() const override { return int(selected.size()); }
    int undoRedoForZoom() const override { return 0; }
    void setUndoRedoForZoom(int) override {}
    void pushLastActionNumbers(int) override {}
    void setLastEditAction(int, CPaintObj&) override {}
    void doLastAction() override {}
    std::optional<platform::Rect> getShapeRectToCoverCropArea(const CPaintObj&) override
    {
        return std::nullopt;
    }
    platform::Rect bounds() const override { return {}; }
    IUndoPageDocument* getActionTarget() override { return document; }
    CMAction* lastAction() const override { return pending; }
    void setLastAction(CMAction* action) override { pending = action; }
    undo::PaintObjList& selection() override { return selected; }
    void select(const undo::PaintObjPtr& object, bool add) override
    {
        ++selectCalls;
        if (!add)
            selected.clear();
        if (object && !isSelected(object.get()))
            selected.push_back(object);
    }
    void InvalObj(const CPaintObj&) override { ++invalidated; }
    void onActivateView(bool activate) override { activations += activate ? 1 : 0; }
    bool canPasteNative() const override { return !pasteboard.empty(); }
    void pasteNative() override { selected = pasteboard; }
    void makeWindowKey() override { ++keyed; }
    void redraw() override { ++redraws; }

    // canAddNewAction: no pending action, or a finished one.
    bool canAddNewAction() const { return pending == nullptr || pending->IsFinished(); }

    IUndoPageDocument* document = nullptr;
    bool active = true;
    CMAction* pending = nullptr;
    undo::PaintObjList selected;
    // What pasteNative unarchives, in pasteboard order.
    undo::PaintObjList pasteboard;
    float zoom = 1.0f;
    int redraws = 0;
    int invalidated = 0;
    int activations = 0;
    int keyed = 0;
    int selectCalls = 0;
};

// The page document: its objects, guides, canvas record, size, DPI and edit mode as fields, the
// change counts it was given recorded. Its view is its own FakeUndoPageView, or shownView where
// a test shows the page in a view of its own (that view's selection is the one kept in step).
class FakeUndoPageDocument : public IUndoPageDocument {
public:
    explicit FakeUndoPageDocument(platform::Size size = {1000, 800}, int dpi_ = 0)
        : canvasSize(size)
        , dpi(dpi_)
    {
        view.document = this;
    }
    FakeUndoPageDocument(const FakeUndoPageDocument&) = delete;
    FakeUndoPageDocument& operator=(const FakeUndoPageDocument&) = delete;

    FakeUndoPageView* drawView() override { return shownView ? shownView : &view; }
    platform::Size getCanvasSize() const override { return canvasSize; }
    int getDPI() const override { return dpi; }
    int getEditMode() const override { return editMode; }
    bool isDocumentEdited() const override { return false; }
    bool onSaveDocument(const QString&) override { return false; }
    bool onSaveDocument2(const QString&) override { return false; }
    void updateChangeCount(int change) override { changes.push_back(change); }
    int getNoOfPhotos() const override { return 0; }
    void setFileTitle(const QString&) override {}
    void onCloseDocument() override {}
    bool rearrangeAllObjsForNewPageSize(const platform::Size&, const platform::Size&) override
    {
        return true;
    }
    void readWriteImageDataInDocFile1(const QString&, bool) override {}
    undo::PaintObjList& getObjects() override { return objects; }
    void Add(const undo::PaintObjPtr& object, bool shouldAddHead) override
    {
        objects.insert(shouldAddHead ? objects.begin() : objects.end(), object);
    }
    bool Remove(const CPaintObj* object) override
    {
        if (undo::listops::takeOut(objects, object))
            undo::listops::takeOut(drawView()->selected, object);
        return true;
    }
    bool removeObjectFromList(const CPaintObj* object) override
    {
        undo::listops::takeOut(objects, object);
        undo::listops::takeOut(drawView()->selected, object);
        return true;
    }
    void addGridLine(const std::shared_ptr<GridLine>& guide) override { guides.push_back(guide); }
    void removeGridLine(const GridLine* guide) override
    {
        const auto it = std::find_if(guides.begin(), guides.end(),
                                     [guide](const auto& entry) { return entry.get() == guide; });
        if (it != guides.end())
            guides.erase(it);
    }
    std::shared_ptr<CCanvasData> getCanvasData() override { return canvas; }
    CCanvasData* canvasData() override { return canvas.get(); }

    FakeUndoPageView view;
    FakeUndoPageView* shownView = nullptr;
    platform::Size canvasSize;
    int dpi;
    int editMode = 0;
    undo::PaintObjList objects;
    std::vector<std::shared_ptr<GridLine>> guides;
    std::shared_ptr<CCanvasData> canvas;
    std::vector<int> changes;
};

// The route to the current page as an undo target: whatever the test's function answers.
class FakeUndoDocumentRoute : public IUndoDocumentRoute {
public:
    IUndoPageDocument* currentUndoDocument() override { return current ? current() : nullptr; }
    std::function<IUndoPageDocument*()> current;
};

// The album's used-file list: every use of a file is one entry. An object's files are its frame
// and mask files, after those ownFiles gives where a test gives it.
class FakeFileLists : public IUsedFileLists {
public:
    void updateFilListFromUndoManager(const CPaintObj* removed, const CPaintObj* added,
                                      bool isDelete) override
    {
        for (const QString& file : filesOf(removed))
            used.removeOne(file);
        if (!isDelete)
            used << filesOf(added);
    }
    void updateFilListFromUndoManager(const QString& add, const QString& remove) override
    {
        textureCalls.emplace_back(add, remove);
        if (!add.isEmpty())
            used << add;
        if (!remove.isEmpty())
            used.removeOne(remove);
    }
    // The entries, sorted.
    QStringList sorted() const
    {
        QStringList copy = used;
        copy.sort();
        return copy;
    }
    QStringList filesOf(const CPaintObj* object) const
    {
        QStringList files;
        if (object == nullptr)
            return files;
        if (ownFiles)
            files << ownFiles(*object);
        for (const unsigned property : {9736u, 9738u})
            if (const QString file = object->getStringPropertyValue(property); !file.isEmpty())
                files << file;
        return files;
    }

    QStringList used;
    std::vector<std::pair<QString, QString>> textureCalls;
    std::function<QStringList(const CPaintObj&)> ownFiles;
};

} // namespace jorv::test
