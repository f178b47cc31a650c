// A page document for the page-file reader and writer: the values and objects they set and get.
#pragma once

#include "QUBArchiving/IPageArchiveDocument.h"

#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintObj.h"

#include <memory>
#include <optional>
#include <vector>

// Keeps a page's values in public members, so a test can set up or inspect them directly while the
// reader and writer go through the interface. Each setter stores into the member its getter
// returns. The document owns its canvas and objects and lends them out as raw pointers, which must
// not outlive it.
class FakePageDocument : public IPageArchiveDocument {
public:
    int docVersion() const override { return version; }
    void setDocVersion(int v) override { version = v; }
    platform::Color getPaperColor() const override { return paper; }
    void setPaperColor(const platform::Color& c) override { paper = c; }
    int getCurrentPage() const override { return currentPage; }
    void setCurrentPage(int page) override { currentPage = page; }
    CCanvasData* getCanvasData() override { return canvas.get(); }
    std::optional<std::vector<CPaintObj*>> getObjects() override
    {
        // No list at all is a different answer from the empty vector returned when there are
        // simply no objects.
        if (!hasObjectList)
            return std::nullopt;
        std::vector<CPaintObj*> list;
        for (const auto& o : objects)
            list.push_back(o.get());
        return list;
    }
    void Add(std::unique_ptr<CPaintObj> object, bool head) override
    {
        // With A and B stored, adding C at the head gives C, A, B; otherwise A, B, C.
        objects.insert(head ? objects.begin() : objects.end(), std::move(object));
    }

    int version = 7;
    platform::Color paper = platform::Color::white();
    int currentPage = 1;
    std::unique_ptr<CCanvasData> canvas = std::make_unique<CCanvasData>();
    bool hasObjectList = true;
    std::vector<std::unique_ptr<CPaintObj>> objects;
};
