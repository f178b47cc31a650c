// The album dialogs the designer has so far: the new-album dialog with the album creation and the
// page sizes of the open album, the album settings dialog, the open-album dialog (also in its
// import mode, once page operations are installed), opening an album file handed to the
// designer, the import-template dialog, and the album configuration they read. The other dialogs
// stay the null objects of IAlbumDialogs until they are built.
#pragma once

#include "app/DesignerParts.h"

#include "albumsetup/AlbumSettingsHost.h"
#include "albumsetup/CDlgOpenAlbum.h"
#include "albumsetup/DlgAlbumPageController.h"
#include "albumsetup/NewAlbumCreation.h"
#include "gallery/package/ImportTemplateDlgController.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class CAlbumManager;
class CProfileStore;
class QWidget;

class IGalleryPanel;

namespace app {

// With an album open the gallery's text, text block and shape tools are offered, the two text
// tools off.
void offerAlbumTools(IGalleryPanel& gallery);

// The controller's answers to the open-album dialog, with the page operations its import mode
// runs (none until they are installed).
class DesignerOpenAlbumHost : public albumsetup::IOpenAlbumHost {
public:
    void setPageOperations(std::shared_ptr<albumsetup::IAlbumPageOperations> operations)
    {
        m_operations = std::move(operations);
    }
    albumsetup::IAlbumPageOperations* pageOperations() override { return m_operations.get(); }

private:
    std::shared_ptr<albumsetup::IAlbumPageOperations> m_operations;
};

// The controller's answers to the album settings dialog, with the page operations it deletes
// pages through (none until they are installed; the controller keeps them).
class DesignerAlbumSettingsHost : public albumsetup::IAlbumSettingsHost {
public:
    void setPageOperations(albumsetup::IAlbumPageOperations* operations)
    {
        m_operations = operations;
    }
    albumsetup::IAlbumPageOperations* pageOperations() const override { return m_operations; }

private:
    albumsetup::IAlbumPageOperations* m_operations = nullptr;
};

// What the dialogs ask of the controller, which owns them and outlives them.
struct AlbumDialogsHost {
    // The window the dialogs open over.
    std::function<QWidget*()> parentWindow;
    // Where the last page was opened from ("Dorvain"/"RecentProjectFile").
    CProfileStore& profile;
    // Makes the album the controller's (setAlbumData:).
    std::function<void(std::unique_ptr<CAlbumManager>)> takeAlbum;
    // Shows one of the album's favourites in the storyboard without adding it again.
    std::function<void(const QString&)> showFavourite;
    std::function<void(int)> openPage;
    // The controller as the new album asks it, and the new-album dialog's shortcuts; without a
    // host there is no new-album dialog.
    std::unique_ptr<albumsetup::INewAlbumHost> newAlbumHost;
    albumsetup::AlbumPageDialogHost newAlbumDialogHost;
    // The controller as the album settings dialog asks it; without it (or without the new-album
    // host, whose creation sizes the pages) there is no album settings dialog.
    std::unique_ptr<DesignerAlbumSettingsHost> albumSettingsHost;
    // The controller as the open-album dialog asks it; without it there is no open-album dialog.
    std::unique_ptr<DesignerOpenAlbumHost> openAlbumHost;
};

} // namespace app

class DesignerAlbumDialogs : public IAlbumDialogs {
public:
    explicit DesignerAlbumDialogs(app::AlbumDialogsHost host);
    ~DesignerAlbumDialogs() override;

    bool hasNewAlbumDialog() const override { return m_creation != nullptr; }
    // Runs the new-album dialog (made on first use over the parent window); 1 when it created an
    // album.
    int runNewAlbumDialog() override;
    // The size of the page at the controller's page index of the open album.
    void calculatePageDimensions() override;
    int getPageWidth() const override;
    int getPageHeight() const override;
    void setPageWidth(int width) override;
    void setPageHeight(int height) override;
    // The new-album dialog, null before its first run.
    DlgAlbumPageController* newAlbumDialog() const { return m_newAlbumDialog; }

    // The album settings dialog over the open album, a new one for every run; nothing without an
    // open album.
    bool hasAlbumSettingsDialog() const override
    {
        return m_creation != nullptr && m_host.albumSettingsHost != nullptr;
    }
    void runAlbumSettingsDialog() override;

    // Runs the open-album dialog (made on first use, kept for the rest of the run) in open mode.
    void runOpenAlbumDialog() override;
    // The import mode is offered once page operations are installed.
    bool hasImportPagesDialog() const override;
    void runImportPagesDialog() override;
    // The open album's page operations, which the open-album dialog's import mode and the album
    // settings dialog call.
    void setPageOperations(std::shared_ptr<albumsetup::IAlbumPageOperations> operations);
    // The open-album dialog, null before its first run.
    CDlgOpenAlbum* openAlbumDialog() const { return m_openAlbumDialog; }
    // An album file handed to the designer: the album read and made the controller's
    // (setAlbumData:), its favourites shown in the storyboard and its first page opened
    // (openPage:). False, with the current state kept, when the file is no album (the reader
    // tells the user about a damaged one).
    bool openAlbum(const QString& path) override;
    // Reads the album configuration into the shared CConfigAlbumData and keeps its build
    // version number in the profile ("Preferences"/"BuildVersionNumber"), where the installer
    // of configuration updates compares it.
    void loadConfigData() override;
    QString jorvVerNo() const override;
    // The slide-show library window, installed by the part that builds it.
    void setSlideShowLibrary(std::function<void()> run) { m_slideShowLibrary = std::move(run); }
    bool hasSlideShowLibrary() const override { return bool(m_slideShowLibrary); }
    void runSlideShowLibrary() override
    {
        if (m_slideShowLibrary)
            m_slideShowLibrary();
    }

    // The import-template dialog over what the controller gives it (the open album's folder, the
    // settings' category groups); there is none until this is installed.
    void setImportTemplateHost(gallery::package::ImportTemplateHost host)
    {
        m_importTemplateHost = std::move(host);
    }
    bool hasImportTemplateDialog() const override { return m_importTemplateHost.has_value(); }
    // Runs the dialog modally over the parent window and releases it after it closed.
    void runImportTemplateDialog() override;

private:
    app::AlbumDialogsHost m_host;
    std::optional<gallery::package::ImportTemplateHost> m_importTemplateHost;
    std::function<void()> m_slideShowLibrary;
    std::unique_ptr<albumsetup::NewAlbumCreation> m_creation;
    QPointer<DlgAlbumPageController> m_newAlbumDialog;
    QPointer<CDlgOpenAlbum> m_openAlbumDialog;
    // Runs the open-album dialog with m_blImportPages as given.
    void runOpenAlbum(bool importMode);
};
