// The album host of the album model's tests: it answers from the fields of the effect helpers'
// fake controller, so a test sets one object for both, and Installed installs it with them.
#pragma once

#include "fakes/EffectsFakes.h"

#include "QUBArchiving/AlbumHost.h"

#include "platform/Strings.h"

#include <memory>

namespace albumfakes {

class ControllerAlbumHost : public IAlbumHost {
public:
    explicit ControllerAlbumHost(testfakes::FakeController& controller)
        : c(controller)
    {
    }
    QString getPageExt() const override
    {
        return platform::Strings::localized(c.templateMode ? QStringLiteral("IDS_TEMPLATEFILE_EXT")
                                                           : QStringLiteral("IDS_PAGEFILE_EXT"));
    }
    int dlgForExport() const override { return c.exportDialog; }
    bool importPages() const override { return c.importing; }
    void setPagesImported(bool value) override { c.imported = value; }
    void addToImportList(const QString& path) override { c.importList.push_back(path); }
    void setFlagOpen(bool value) override { c.open = value; }
    std::unique_ptr<IInfoPanelController> createInfoPanel() override
    {
        return c.panelFactory ? c.panelFactory() : nullptr;
    }
    int dialogPageWidth() const override { return c.dialogWidth; }
    int dialogPageHeight() const override { return c.dialogHeight; }
    void setDialogPageWidth(int width) override { c.dialogWidth = width; }
    void setDialogPageHeight(int height) override { c.dialogHeight = height; }

private:
    testfakes::FakeController& c;
};

// The effect helpers' fakes and the album host over their controller, for the scope's lifetime.
struct Installed : testfakes::Installed {
    Installed() { AlbumHostServices::install(host); }
    ~Installed() { AlbumHostServices::install(nullptr); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

    std::shared_ptr<ControllerAlbumHost> host = std::make_shared<ControllerAlbumHost>(*controller);
};

} // namespace albumfakes
