// Page windows over the test's own fake documents and views: the open documents with one view
// each (with page windows of their own where the test shows them), the first one current; the
// paths asked to be opened are recorded.
#pragma once

#include "app/DesignerParts.h"

#include "fakes/AppFakes.h"

#include <map>
#include <memory>
#include <vector>

template <class Doc,
          jorv::test::FakeDesignerView::Window windows = jorv::test::FakeDesignerView::Window::None>
class RecordingPageWindows : public IPageWindows {
public:
    using View = jorv::test::FakeDesignerView;

    // A new open document with its view; the first becomes current.
    Doc* addDocument()
    {
        auto document = std::make_unique<Doc>();
        Doc* raw = document.get();
        views[raw] = std::make_unique<View>(raw, windows);
        open.push_back(std::move(document));
        if (!current)
            current = raw;
        return raw;
    }
    View* view(IPageDocument* document) { return views[static_cast<Doc*>(document)].get(); }

    IPageDocument* currentDocument() override { return current; }
    IDesignerView* viewOf(IPageDocument* document) override
    {
        const auto it = views.find(static_cast<Doc*>(document));
        return it == views.end() ? nullptr : it->second.get();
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

    Doc* current = nullptr;
    std::vector<std::unique_ptr<Doc>> open;
    std::map<Doc*, std::unique_ptr<View>> views;
    std::vector<QString> opened;
};
