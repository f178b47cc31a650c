// Page documents, page views and page windows that record what the controller asks of them.
#pragma once

#include "app/DesignerParts.h"

#include "effects/PageServices.h"
#include "pageobjects/CPaintObj.h"

#include <QObject>
#include <QString>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

class FakeDocument : public IPageDocument {
public:
    IPageView* drawView() override { return nullptr; }
    platform::Size getCanvasSize() const override { return {1200, 900}; }
    int getEditMode() const override { return editMode; }
    bool isDocumentEdited() const override { return edited; }
    void updateChangeCount(int change) override
    {
        changes.push_back(change);
        edited = change == 0;
    }
    bool onSaveDocument(const QString& path) override
    {
        savedTo.push_back(path);
        edited = false;
        return true;
    }

    int editMode = 0;
    bool edited = false;
    std::vector<int> changes;
    std::vector<QString> savedTo;
};

class FakeView : public QObject, public IDesignerView {
public:
    explicit FakeView(FakeDocument* doc) : document(doc) {}
    QObject* viewObject() override { return this; }
    IPageDocument* qubDocument() override { return document; }
    std::vector<CPaintObj*> selection() const override { return selected; }
    void setWindowTitle(const QString& text) override { title = text; }
    void onUpdate(int hint) override { updates.push_back(hint); }
    void setNeedsDisplay() override { ++redraws; }
    void updateRulers() override { ++rulerUpdates; }
    void invalObj(CPaintObj*) override { ++invalidated; }

    FakeDocument* document;
    std::vector<CPaintObj*> selected;
    QString title;
    std::vector<int> updates;
    int redraws = 0;
    int rulerUpdates = 0;
    int invalidated = 0;
};

class FakePageWindows : public IPageWindows {
public:
    // A new open document with its view; the first becomes current.
    FakeDocument* addDocument()
    {
        auto document = std::make_unique<FakeDocument>();
        auto view = std::make_unique<FakeView>(document.get());
        FakeDocument* raw = document.get();
        views[raw] = std::move(view);
        open.push_back(std::move(document));
        if (!current)
            current = raw;
        return raw;
    }
    FakeView* view(FakeDocument* document) { return views[document].get(); }

    IPageDocument* currentDocument() override { return current; }
    IDesignerView* viewOf(IPageDocument* document) override
    {
        const auto it = views.find(static_cast<FakeDocument*>(document));
        return it == views.end() ? nullptr : it->second.get();
    }
    void closeDocument(IPageDocument* document) override
    {
        closed.push_back(document);
        if (current == document)
            current = nullptr;
        views.erase(static_cast<FakeDocument*>(document));
        // Closed documents stay alive, so a test can still look at what was done to them.
        for (auto& d : open) {
            if (d.get() == document)
                closedDocuments.push_back(std::move(d));
        }
        std::erase_if(open, [](const auto& d) { return !d; });
    }
    std::vector<IPageDocument*> documents() override
    {
        std::vector<IPageDocument*> list;
        for (const auto& d : open)
            list.push_back(d.get());
        return list;
    }
    IPageDocument* openDocument(const QString& path) override
    {
        opened.push_back(path);
        return nullptr;
    }

    FakeDocument* current = nullptr;
    std::vector<std::unique_ptr<FakeDocument>> open;
    std::map<FakeDocument*, std::unique_ptr<FakeView>> views;
    std::vector<IPageDocument*> closed;
    std::vector<std::unique_ptr<FakeDocument>> closedDocuments;
    std::vector<QString> opened;
};
