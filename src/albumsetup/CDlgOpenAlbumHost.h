// What the open-album dialog asks of the designer: the settings object's entries, the
// controller's mode flags, and what opening a project and pressing OK do to the rest of the
// designer (the Projects categories come through the category lists' host, CategoryHost.h).
// The designer answers through its album dialogs; tests give the dialog a host of their own.
// Main thread only.
#pragma once

#include "albumsetup/AlbumPageOperations.h"

#include <QString>
#include <QVariant>

#include <memory>

class CAlbumManager;

namespace albumsetup {

// The chosen category of the Projects group: the name shown, its folder and its file filter.
struct ProjectCategory {
    QString name;
    QString folder;
    QString filter;
};

class IOpenAlbumHost {
public:
    virtual ~IOpenAlbumHost() = default;

    // The settings object's preference entries (getPrefrenceInfo:, setPrefrenceInfo:mode:) and
    // its last-selection entries (getLastSelInfo:); an invalid value for a missing key.
    virtual QVariant preference(const QString& key) = 0;
    virtual void setPreference(const QString& key, const QVariant& value) = 0;
    virtual QVariant lastSelInfo(const QString& key) = 0;
    // The profile's "Dorvain"/"RecentProjectFile".
    virtual void setRecentProjectFile(const QString& path) = 0;
    // The controller's page file extension (getPageExt).
    virtual QString pageExtension() = 0;
    // nThumbOpenMode, the content kind the gallery shows.
    virtual void setThumbOpenMode(int kind) = 0;

    // m_blImportPages: the dialog runs in import mode.
    virtual bool importPagesMode() = 0;
    virtual void setImportPagesMode(bool on) = 0;
    // m_blIsTemplateMode.
    virtual void setTemplateMode(bool on) = 0;
    // g_blImportAlbum: the used-photo marking is on.
    virtual bool importAlbumFlag() = 0;
    virtual void setImportAlbumFlag(bool on) = 0;

    // Opening a project: the album becomes the controller's (setAlbumData:).
    virtual void takeAlbum(std::unique_ptr<CAlbumManager> album) = 0;
    // Opens the page file of page `index` in a new page window (m_blIsNew NO, m_nCurrentAlbIdx,
    // setDocName:, a new document).
    virtual void openPageFile(int index, const QString& path) = 0;
    // The storyboard's page list gets every page of the album, the current page's border red.
    virtual void fillStoryBoard() = 0;
    // One of the album's favourites shown without adding it again (onUpdateFavourites:shouldAdd:).
    virtual void showFavourite(const QString& path) = 0;
    // The toolbar's selection cleared and the object information panel made or reset.
    virtual void albumOpened() = 0;
    // Whether a page document is current.
    virtual bool hasCurrentPage() = 0;
    // OK's consequences for the rest of the designer: the settings file written, the used-file
    // borders refreshed (the gallery's only when `refreshGallery`), the gallery's text and shape
    // tools offered, and the template panel's position buttons set for the album.
    virtual void finishOk(bool refreshGallery) = 0;

    // The page operations the import mode's OK runs; null when there are none.
    virtual IAlbumPageOperations* pageOperations() = 0;
};

} // namespace albumsetup
