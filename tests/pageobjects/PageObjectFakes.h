// Stand-ins for the application controller, its settings, the page document and view, and a
// page object kind with a plain bitmap, for the page object tests.
#pragma once

#include "pageobjects/CPaintObj.h"

#include "effects/AppServices.h"

#include "ProfileFakes.h"
#include "effects/PageServices.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "platform/Fs.h"

#include <QHash>
#include <QVariant>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace pobjfakes {

class FakePanel : public IInfoPanelController {
public:
    bool getProportionCheck() const override { return checked; }
    bool checked = false;
};

class FakeAlbum : public IAlbumManager {
public:
    IInfoPanelController* oDlgSizePhoto() const override { return const_cast<FakePanel*>(&panel); }
    FakePanel panel;
};

class FakeAppInfo : public testfakes::MapAppInfo {
public:
};

class FakeController : public testfakes::MapProfileController<IAppController> {
public:
    bool isTemplateMode() const override { return templateMode; }
    bool changeModeForFlip() const override { return false; }
    bool flagOpen() const override { return albumOpen; }
    bool exportOn() const override { return exporting; }
    IAlbumManager* albumData() const override
    {
        return albumOpen ? const_cast<FakeAlbum*>(&album) : nullptr;
    }
    IAppInfo* appInfo() const override { return const_cast<FakeAppInfo*>(&info); }

    FakeAppInfo info;
    FakeAlbum album;
    bool albumOpen = true;
    bool templateMode = false;
    bool exporting = false;
};

class FakeView : public IPageView {
public:
    bool isActive() const override { return true; }
    bool isSelected(const CPaintObj*) const override { return false; }
    float zoomScale() const override { return zoom; }
    void setNeedsDisplayInRect(const platform::Rect& rect) override { redrawn.push_back(rect); }
    int selectionCount() const override { return selected; }
    int undoRedoForZoom() const override { return undoRedo; }
    void setUndoRedoForZoom(int value) override { undoRedo = value; }

    float zoom = 1.0f;
    int selected = 0;
    int undoRedo = 5;
    std::vector<platform::Rect> redrawn;
};

class FakeDocument : public IPageDocument {
public:
    IPageView* drawView() override { return &view; }
    platform::Size getCanvasSize() const override { return canvas; }
    int getEditMode() const override { return editMode; }
    FakeView view;
    platform::Size canvas{4000, 4000};
    int editMode = 0;
};

class FakeDocuments : public IDocumentController {
public:
    IPageDocument* currentDocument() override { return &document; }
    FakeDocument document;
};

// Installs the fakes for the scope's lifetime.
class Installed {
public:
    Installed()
    {
        AppServices::install(controller);
        PageServices::installDocumentController(documents);
    }
    ~Installed()
    {
        AppServices::install(nullptr);
        PageServices::installDocumentController(nullptr);
    }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

    FakeAppInfo& info() { return controller->info; }
    FakeView& view() { return documents->document.view; }

    std::shared_ptr<FakeController> controller = std::make_shared<FakeController>();
    std::shared_ptr<FakeDocuments> documents = std::make_shared<FakeDocuments>();
};

// A page object whose raw bitmap is an opaque colour of a fixed pixel size.
class TestObject : public CPaintObj {
public:
    TestObject() = default;
    explicit TestObject(const platform::Rect& r)
        : CPaintObj(r)
    {
    }

    PaintObjectKind objectKind() const override { return kind; }
    int getPaintImgType() const override { return kind == PaintObjectKind::Photo ? imgType : -1; }

    bool getBitmap(int, IPageView*, int) override
    {
        ++builds;
        if (failBuild)
            return false;
        auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, bitmapWidth, bitmapHeight, 8, 4,
                                                           true, bitmapWidth * 4, 32);
        std::uint8_t* p = bitmap->bitmapData();
        for (long i = 0; i < bitmapWidth * bitmapHeight; ++i) {
            // The top rows (first in memory) may have a colour of their own.
            const bool top = topColour && i < bitmapWidth * (bitmapHeight / 2);
            const std::uint8_t* c = top ? topColour->data() : colour;
            p[4 * i] = c[0];
            p[4 * i + 1] = c[1];
            p[4 * i + 2] = c[2];
            p[4 * i + 3] = 255;
        }
        setBmpImage(std::move(bitmap));
        return true;
    }
    // Makes the bitmap now (as a burn would).
    void giveBitmap(long width, long height)
    {
        bitmapWidth = width;
        bitmapHeight = height;
        getBitmap(0, nullptr, 8);
    }
    std::unique_ptr<CPaintObj> Clone1() const override
    {
        auto copy = std::make_unique<TestObject>();
        copy->kind = kind;
        copy->retrieveData1(*this);
        return copy;
    }
    bool isShiftKeyDown() const override { return shift; }

    PaintObjectKind kind = PaintObjectKind::Other;
    int imgType = 0;
    long bitmapWidth = 100;
    long bitmapHeight = 100;
    std::uint8_t colour[3] = {200, 40, 40};
    std::optional<std::array<std::uint8_t, 3>> topColour;
    bool failBuild = false;
    bool shift = false;
    int builds = 0;
};

} // namespace pobjfakes
