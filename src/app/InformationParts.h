// The panels of the information commands and the missing-file search as the controller reaches
// them: the album, page and image information panels and the open panel that asks for a missing
// file.
// The bodies are the null objects used until the real panels are installed.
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
    {
        (void)name, (void)path, (void)pages, (void)description, (void)photos, (void)size,
            (void)dimensions, (void)dpi;
    }
};

// The page information panel (QUBMacPageInfoPanel): shown centred and filled in one call.
class IPageInfoPanel {
public:
    virtual ~IPageInfoPanel() = default;
    virtual void showPageInfo(const QString& name, const QString& path, const QString& pages,
                              const QString& photos, const QString& dimensions, const QString& dpi)
    {
        (void)name, (void)path, (void)pages, (void)photos, (void)dimensions, (void)dpi;
    }
};

// The image information panel (QUBMacImageInfoPanel).
class IImageInfoPanel {
public:
    virtual ~IImageInfoPanel() = default;
    virtual void setAlpha(const QString& alphaFile) { (void)alphaFile; }
    virtual void setFrameData(const QString& frameFile) { (void)frameFile; }
    virtual void showImageInfo(const QString& path, const QString& dimensions, const QString& dpi)
    {
        (void)path, (void)dimensions, (void)dpi;
    }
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
    virtual QString runModal(const app::MissingFilePanelRequest& request)
    {
        (void)request;
        return {};
    }
};

// The album save panel restricted to "xlb" (QUB_Mac_SavePanel with the format accessory): runs in
// the folder and answers the chosen path, or a null text for Cancel.
class IAlbumSavePanel {
public:
    virtual ~IAlbumSavePanel() = default;
    virtual QString runModal(const QString& directory)
    {
        (void)directory;
        return {};
    }
};

// The panels the controller makes for each command; every factory answers a new panel.
struct InformationParts {
    std::function<std::unique_ptr<IProjectInfoPanel>()> makeProjectInfoPanel = [] {
        return std::make_unique<IProjectInfoPanel>();
    };
    std::function<std::unique_ptr<IPageInfoPanel>()> makePageInfoPanel = [] {
        return std::make_unique<IPageInfoPanel>();
    };
    std::function<std::unique_ptr<IImageInfoPanel>()> makeImageInfoPanel = [] {
        return std::make_unique<IImageInfoPanel>();
    };
    std::shared_ptr<IMissingFilePanel> openPanel = std::make_shared<IMissingFilePanel>();
    std::shared_ptr<IAlbumSavePanel> savePanel = std::make_shared<IAlbumSavePanel>();
};
