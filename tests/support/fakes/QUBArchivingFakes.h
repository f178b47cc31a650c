// One stand-in for the service the album model declares (QUBArchiving/AlbumHost.h): the designer
// around the album, answering from public fields and recording what the album tells it.
#pragma once

#include "QUBArchiving/AlbumHost.h"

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

} // namespace jorv::test
