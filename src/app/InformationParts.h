// The panels of the information commands and the missing-file search as the controller reaches
// them: the album, page and image information panels and the open panel that asks for a missing
// file. Their null objects (app/NullParts.h) are used until the real panels are installed.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The album information panel (QUBMacProjectInfoPanel): shown centred and filled in one call.
class IProjectInfoPanel {
public:
    virtual ~IProjectInfoPanel() = default;
    virtual void showProjectInfo(const QString& name, const QString& path, const QString& pages,
                                 const QString& description, const QString& photos,
                                 const QString& size, const QString& dimensions, const QString& dpi)
        = 0;
};

// The page information panel (QUBMacPageInfoPanel): shown centred and filled in one call.
class IPageInfoPanel {
public:
    virtual ~IPageInfoPanel() = default;
    virtual void showPageInfo(const QString& name, const QString& path, const QString& pages,
                              const QString& photos, const QString& dimensions, const QString& dpi)
        = 0;
};

// The image information panel (QUBMacImageInfoPanel).
class IImageInfoPanel {
public:
    virtual ~IImageInfoPanel() = default;
    virtual void setAlpha(const QString& alphaFile) = 0;
    virtual void setFrameData(const QString& frameFile) = 0;
    virtual void showImageInfo(const QString& path, const QString& dimensions, const QString& dpi)
        = 0;
};

namespace app {

// What the open panel is set up with for a missing file (QUB_Mac_OpenPanel sharedOpenPanel with
// the format accessory): the folder it opens in, the types it runs for and the format pop-up's
// entries ("(*.ext)" and "All Files (*.*)").
struct MissingFilePanelRequest {
    QString directory;
    QStringList types;
    QStringList formatEntries;
};

} // namespace app

// The open panel of the missing-file search. It runs modally with the controller's filter
// (panel:shouldShowFilename:) and answers the chosen file, or a null text for Cancel.
class IMissingFilePanel {
public:
    virtual ~IMissingFilePanel() = default;
    virtual QString runModal(const app::MissingFilePanelRequest& request) = 0;
};

// The album save panel restricted to "xlb" (QUB_Mac_SavePanel with the format accessory): runs in
// the folder and answers the chosen path, or a null text for Cancel.
class IAlbumSavePanel {
public:
    virtual ~IAlbumSavePanel() = default;
    virtual QString runModal(const QString& directory) = 0;
};

// The panels the controller makes for each command; every factory answers a new panel. Each
// starts as its null object.
struct InformationParts {
    InformationParts();

    std::function<std::unique_ptr<IProjectInfoPanel>()> makeProjectInfoPanel;
    std::function<std::unique_ptr<IPageInfoPanel>()> makePageInfoPanel;
    std::function<std::unique_ptr<IImageInfoPanel>()> makeImageInfoPanel;
    std::shared_ptr<IMissingFilePanel> openPanel;
    std::shared_ptr<IAlbumSavePanel> savePanel;
};
