// One stand-in for each service the album model declares (QUBArchiving/AlbumHost.h,
// IPageArchiveDocument.h): the designer around the album, answering from public fields and
// recording what the album tells it, and the page document the page files are read into.
#pragma once

#include "QUBArchiving/AlbumHost.h"
#include "QUBArchiving/IPageArchiveDocument.h"

#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintObj.h"

#include "fakes/EffectsFakes.h"

#include "platform/Strings.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace jorv::test {

// The album's host. The page extension is pageExt where a test gives one, else the localized
// extension of templates or of pages as templateMode answers (a scope binds it to its
// controller's mode). Each information panel is a FakeInfoPanel kept in infoPanel, or what
// makePanel makes where a test gives it. setFlagOpen records the flag and tells onFlagOpen, so a
// controller fake whose flagOpen() the code reads can follow it.
class FakeAlbumHost : public IAlbumHost {
public:
    QString getPageExt() const override
    {
        if (pageExt)
            return *pageExt;
        return platform::Strings::localized(templateMode && templateMode()
                                                ? QStringLiteral("IDS_TEMPLATEFILE_EXT")
                                                : QStringLiteral("IDS_PAGEFILE_EXT"));
    }
    int dlgForExport() const override { return exportDialog; }
    bool importPages() const override { return importing; }
    void setPagesImported(bool value) override { imported = value; }
    void addToImportList(const QString& path) override { importList.push_back(path); }
    void setFlagOpen(bool value) override
    {
        open = value;
        if (onFlagOpen)
            onFlagOpen(value);
    }
    std::unique_ptr<IInfoPanelController> createInfoPanel() override
    {
        if (makePanel)
            return makePanel();
        auto panel = std::make_unique<FakeInfoPanel>();
        infoPanel = panel.get();
        return panel;
    }
    int dialogPageWidth() const override { return dialogWidth; }
    int dialogPageHeight() const override { return dialogHeight; }
    void setDialogPageWidth(int width) override { dialogWidth = width; }
    void setDialogPageHeight(int height) override { dialogHeight = height; }

    std::optional<QString> pageExt;
    std::function<bool()> templateMode;
    int exportDialog = 0;
    bool importing = false;
    bool imported = false;
    std::vector<QString> importList;
    bool open = false;
    std::function<void(bool)> onFlagOpen;
    std::function<std::unique_ptr<IInfoPanelController>()> makePanel;
    // The panel the album made (onCreateShowInfoDlg) where makePanel is not given, or null.
    FakeInfoPanel* infoPanel = nullptr;
    int dialogWidth = 0;
    int dialogHeight = 0;
};

// The page document as the page-file reader and writer see it: the values and objects they set
// and get, as fields; hasObjectList off answers that it has no object list.
class FakePageArchiveDocument : public IPageArchiveDocument {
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
        if (!hasObjectList)
            return std::nullopt;
        std::vector<CPaintObj*> list;
        for (const auto& o : objects)
            list.push_back(o.get());
        return list;
    }
    void Add(std::unique_ptr<CPaintObj> object, bool head) override
    {
        objects.insert(head ? objects.begin() : objects.end(), std::move(object));
    }

    int version = 7;
    platform::Color paper = platform::Color::white();
    int currentPage = 1;
    std::unique_ptr<CCanvasData> canvas = std::make_unique<CCanvasData>();
    bool hasObjectList = true;
    std::vector<std::unique_ptr<CPaintObj>> objects;
};

} // namespace jorv::test
