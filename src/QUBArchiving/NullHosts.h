// The null objects of the services the album model declares: the designer around an album with
// no user interface, which pages are neither imported nor exported.
#pragma once

#include "QUBArchiving/AlbumHost.h"
#include "QUBArchiving/IPageArchiveDocument.h"

#include "platform/Strings.h"

// Page files of the pages extension, no export or import under way, no size-photo panel and no
// new-album dialog (a host that knows the dialog's page size answers it instead).
class NullAlbumHost : public IAlbumHost {
public:
    QString getPageExt() const override
    {
        return platform::Strings::localized(QStringLiteral("IDS_PAGEFILE_EXT"));
    }
    int dlgForExport() const override { return 0; }
    bool importPages() const override { return false; }
    void setPagesImported(bool) override {}
    void addToImportList(const QString&) override {}
    void setFlagOpen(bool) override {}
    std::unique_ptr<IInfoPanelController> createInfoPanel() override { return nullptr; }
    int dialogPageWidth() const override { return 0; }
    int dialogPageHeight() const override { return 0; }
    void setDialogPageWidth(int) override {}
    void setDialogPageHeight(int) override {}
};
