/*
 * Carries the album settings dialog's requests to the controller, its album and its page windows,
 * and leaves the making of pages to the new-album host held in m_pages. The flags, the current
 * index and the album live in the controller, so a value set through one call is what later calls
 * see. In particular, setCurrentAlbIdx and setIsNew have to come before makePageFile, which takes
 * its position and new state from there.
 */
#include "app/controller/ControllerAlbumSettingsHost.h"

#include "app/controller/QUBController.h"

#include "QUBArchiving/CActiveAlbumPage.h"
#include "QUBArchiving/CAlbumManager.h"
#include "pageview/document/QUBDocument.h"

CAlbumManager* ControllerAlbumSettingsHost::album() const
{
    return m_controller.album();
}

void ControllerAlbumSettingsHost::setModifyPageInfo(bool on)
{
    m_controller.setModifyPageInfo(on);
}

void ControllerAlbumSettingsHost::setChangePagePropertiesIsRunning(bool on)
{
    m_controller.setChangePagePropertiesIsRunning(on);
}

void ControllerAlbumSettingsHost::setCurrentAlbIdx(int index)
{
    m_controller.setCurrentAlbIdx(index);
}

void ControllerAlbumSettingsHost::setIsNew(bool isNew)
{
    m_controller.setIsNew(isNew);
}

bool ControllerAlbumSettingsHost::makePageFile(int pageCnt)
{
    // The index and the new flag are read at the moment of the call, not handed in by the dialog.
    return m_pages.makePageFile(
        pageview::NewPageOpening{m_controller.currentAlbIdx(), m_controller.isNew()}, pageCnt);
}

void ControllerAlbumSettingsHost::closePageDocuments(int count)
{
    CAlbumManager* album = m_controller.album();
    if (!album)
        return;
    // The page count is checked as well, so a count larger than the album ends at its last page.
    for (int i = 0; i < count && i < album->getNoOfAlbumPages(); ++i) {
        IPageDocument* document = album->getDocPtr(i);
        if (!document)
            continue;
        // The page is saved while its document is still registered, and the album drops the
        // document before the window side closes it, so the album does not keep a pointer to a
        // closed document.
        if (CActiveAlbumPage* page = album->getActiveAlbumPage(i))
            page->saveAlbumPage();
        album->removeDocument(i);
        m_controller.parts().pageWindows->closeDocument(document);
    }
}

bool ControllerAlbumSettingsHost::relayPage(int index)
{
    CAlbumManager* album = m_controller.album();
    // Without an open album the answer is false and no page is touched.
    return album && albumsetup::relayPageFile(*album, index, m_controller.getPageExt());
}

void ControllerAlbumSettingsHost::clearStoryboardPages()
{
    m_controller.parts().storyboard->clearPages();
}

void ControllerAlbumSettingsHost::openPage(int index)
{
    m_controller.openPage(index);
}

void ControllerAlbumSettingsHost::refreshStoryBoard()
{
    m_controller.refreshStoryBoard();
}
