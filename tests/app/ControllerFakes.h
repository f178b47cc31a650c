// Page documents and page windows that record what the controller asks of them; their views are
// the shared jorv::test::FakeDesignerView.
#pragma once

#include "RecordingPageWindows.h"

#include "app/DesignerParts.h"

#include "effects/PageServices.h"
#include "pageobjects/CPaintObj.h"

#include <QObject>
#include <QString>

#include <algorithm>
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

class FakePageWindows : public RecordingPageWindows<FakeDocument> {
public:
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

    std::vector<IPageDocument*> closed;
    std::vector<std::unique_ptr<FakeDocument>> closedDocuments;
};
