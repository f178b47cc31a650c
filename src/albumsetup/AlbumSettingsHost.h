// What the album settings dialog asks of the designer around it: the open album, the controller's
// flags that the page documents read while the album is rebuilt, the page documents, the
// storyboard and the page operations of the open-album dialog. Main thread only.
#pragma once

#include <QString>

class CAlbumManager;

namespace albumsetup {

class IAlbumPageOperations;

class IAlbumSettingsHost {
public:
    virtual ~IAlbumSettingsHost() = default;
    // The open album, or null.
    virtual CAlbumManager* album() const = 0;
    // m_blModifyPageInfo: set while the dialog runs; opened pages fit themselves to the new size.
    virtual void setModifyPageInfo(bool on) = 0;
    // bChangePagePropertiesIsRunning: set while the album is rebuilt.
    virtual void setChangePagePropertiesIsRunning(bool on) = 0;
    // m_nCurrentAlbIdx and m_blIsNew, read by the page documents while they initialise.
    virtual void setCurrentAlbIdx(int index) = 0;
    virtual void setIsNew(bool isNew) = 0;
    // Every page below the count that has an open document: saved, detached from the album and
    // closed.
    virtual void closePageDocuments(int count) = 0;
    // A new blank page document of the open album at currentAlbIdx (not shown), with the page
    // count pageCnt, saved to its page file and closed. False when no document came back.
    virtual bool makePageFile(int pageCnt) = 0;
    // The page at the index opened from its file (not shown), fitted to the page size now in the
    // album's page settings, saved when that changed it, detached and closed. False when it could
    // not be opened.
    virtual bool relayPage(int index) = 0;
    // The storyboard's page list: emptied, and the page file's thumbnail put at the index, framed
    // red as the selected one.
    virtual void clearStoryboardPages() = 0;
    virtual void showStoryboardPage(const QString& pageFile, int index) = 0;
    // Opens and shows the page (openPage:), and every storyboard page gets its grey border
    // (refreshStoryBoard).
    virtual void openPage(int index) = 0;
    virtual void refreshStoryBoard() = 0;
    // The extension of page files (getPageExt).
    virtual QString getPageExt() const = 0;
    // The page operations of the open-album dialog; null until they are installed (the dialog
    // then deletes pages through the album itself).
    virtual IAlbumPageOperations* pageOperations() const = 0;
};

// The host's relayPage with the real page document: the page file at the index opened without a
// window into a page document that fits itself to the album's page size, saved when that changed
// it, forgotten by the album and closed. False when the page file does not exist.
bool relayPageFile(CAlbumManager& album, int index, const QString& extension);

} // namespace albumsetup
