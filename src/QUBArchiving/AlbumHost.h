// What the album model asks of the designer around it beyond the plain application controller
// (effects/AppServices.h): the page extension, the import and export state, the album's size-photo
// panel and the page size kept by the new-album dialog. The designer's controller installs it.
#pragma once

#include "effects/AppServices.h"

#include <QString>

#include <memory>

class IAlbumHost {
public:
    virtual ~IAlbumHost() = default;
    // The extension of page files: that of templates while in template mode (getPageExt).
    virtual QString getPageExt() const = 0;
    // m_nDlgForExport: the dialog that started the export run (0 export, 1 slide show, 2 e-mail).
    virtual int dlgForExport() const = 0;
    // m_blImportPages: the open-album dialog is importing pages.
    virtual bool importPages() const = 0;
    // bPagesImported: pages were imported.
    virtual void setPagesImported(bool imported) = 0;
    // Appends a path to the import list g_ImportAlbumList.
    virtual void addToImportList(const QString& path) = 0;
    // oFlagOpen: the object information panel is showing.
    virtual void setFlagOpen(bool open) = 0;
    // A new object information panel (QUBMacInfoPanelController init), or null where there is
    // no user interface.
    virtual std::unique_ptr<IInfoPanelController> createInfoPanel() = 0;
    // The page size kept by the new-album dialog (DlgAlbumPageController sharedInstance:
    // getPageWidth, getPageHeight, setPageWidth:, setPageHeight:); 0 where there is no dialog.
    virtual int dialogPageWidth() const = 0;
    virtual int dialogPageHeight() const = 0;
    virtual void setDialogPageWidth(int width) = 0;
    virtual void setDialogPageHeight(int height) = 0;
};

// The installed host; null until the designer installs it. Thread-safe.
class AlbumHostServices {
public:
    static void install(std::shared_ptr<IAlbumHost> host);
    static std::shared_ptr<IAlbumHost> host();
};
