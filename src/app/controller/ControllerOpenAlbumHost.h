// The controller as the open-album dialog asks it: the settings entries, the mode flags, and what opening a project and OK do to the panels.
#pragma once

#include "app/windows/DesignerAlbumDialogs.h"

class QUBController;

class ControllerOpenAlbumHost : public app::DesignerOpenAlbumHost {
public:
    explicit ControllerOpenAlbumHost(QUBController& controller)
        : c(controller)
    {
    }

    QVariant preference(const QString& key) override;
    void setPreference(const QString& key, const QVariant& value) override;
    QVariant lastSelInfo(const QString& key) override;
    void setRecentProjectFile(const QString& path) override;
    QString pageExtension() override;
    void setThumbOpenMode(int kind) override;
    bool importPagesMode() override;
    void setImportPagesMode(bool on) override;
    void setTemplateMode(bool on) override;
    bool importAlbumFlag() override;
    void setImportAlbumFlag(bool on) override;
    void takeAlbum(std::unique_ptr<CAlbumManager> album) override;
    void openPageFile(int index, const QString& path) override;
    void fillStoryBoard() override;
    void showFavourite(const QString& path) override;
    void albumOpened() override;
    bool hasCurrentPage() override;
    void finishOk(bool refreshGallery) override;

private:
    QUBController& c;
};
