/*
 * Lets the new-album dialogs work on the controller: it hands over the finished album, makes page
 * files, shows them in the storyboard and records the choices for next time. The album has to be
 * taken over first, because makePageFile works on the controller's album and fails without one.
 * Settings changed here stay in the settings object until writeAppSettings is called. dialogHost
 * bundles further controller actions as callbacks for the album page dialog.
 */
#include "app/controller/ControllerNewAlbumHost.h"

#include "app/controller/QUBController.h"
#include "app/windows/QUBToolbarController.h"
#include "settings/CAppInfo.h"

#include "QUBArchiving/CAlbumManager.h"
#include "pageview/document/QUBDocument.h"
#include "platform/Color.h"

// Ownership passes to the controller, and the reference returned is to the album it now holds,
// good only until that album is replaced. The album must not be null, since the result is
// dereferenced unchecked.
CAlbumManager& ControllerNewAlbumHost::takeAlbum(std::unique_ptr<CAlbumManager> album)
{
    m_controller.setAlbumData(std::move(album));
    return *m_controller.album();
}

CAlbumManager* ControllerNewAlbumHost::album() const
{
    return m_controller.album();
}

int ControllerNewAlbumHost::currentAlbIdx() const
{
    return m_controller.currentAlbIdx();
}

bool ControllerNewAlbumHost::makePageFile(const pageview::NewPageOpening& opening, int pageCnt)
{
    // The page sizes of the new-album dialog and the page's canvas ask the designer which page
    // is being made.
    m_controller.setCurrentAlbIdx(opening.index);
    // Looked up after the index is set, so the controller's current index changes even when there
    // is no album and the answer is false.
    CAlbumManager* album = m_controller.album();
    return album
        && albumsetup::makeNewPageFile(*album, opening, pageCnt, m_controller.getPageExt());
}

void ControllerNewAlbumHost::showStoryboardPage(const QString& pageFile, int index)
{
    // Without a thumbnail list only the adding is skipped; the refresh and the marking below still
    // run.
    if (IThumbListCtrl* pages = m_controller.albumPagesList())
        pages->addFromDir(pageFile, index, false, false, 0);
    m_controller.refreshStoryBoard();
    IStoryboardPanel& storyboard = *m_controller.parts().storyboard;
    // The old selection is cleared before the new page is marked, so that the mark is the last
    // thing applied.
    storyboard.deselectAll();
    storyboard.markPageThumbnail(index);
}

void ControllerNewAlbumHost::switchOfDualPageMode()
{
    QUBToolbarController* toolbar = m_controller.toolbarController();
    // Does nothing without a toolbar or while its view mode is not selected.
    if (toolbar && toolbar->viewModeSelected())
        toolbar->switchOfDualPageMode();
}

int ControllerNewAlbumHost::rulerUnitMode() const
{
    return int(m_controller.settings().m_LastRuler.nMode);
}

void ControllerNewAlbumHost::setRulerFromCenter(bool fromCenter)
{
    m_controller.settings().m_LastRuler.bl0FromCenter = fromCenter ? 1 : 0;
}

void ControllerNewAlbumHost::recordLastProject(const CAlbumManager& album)
{
    // Keeps the new album's first-page position, outline and parent folder as the last project's
    // values; without a project record nothing is kept.
    CAlbmPrjInfo* info = m_controller.settings().getLastPrjInfo();
    if (!info)
        return;
    info->m_blFirstPgPos = album.getAlbumFirstPgPosition() ? 1 : 0;
    info->setOutlineColor(album.getAlbumOutlineColor());
    info->m_nOutlineSize = album.getAlbumOutlineWidth();
    info->setPrjPath(album.get_LBM_ParentPath());
}

void ControllerNewAlbumHost::setLastAlbumDetails(const QString& albumName)
{
    CAppInfo& settings = m_controller.settings();
    // The drawer is reset to 0 together with the name, so an earlier drawer number is not left
    // paired with the new album.
    settings.setPrefrenceInfo(QStringLiteral("Last Album Drawer"), 0);
    settings.setPrefrenceInfo(QStringLiteral("Last Album Name"), QVariant(albumName));
}

void ControllerNewAlbumHost::writeAppSettings()
{
    m_controller.settings().writeAppSettings();
}

int ControllerNewAlbumHost::getProfileInt(const QString& section, const QString& entry,
                                          int defaultVal)
{
    return m_controller.getProfileInt(section, entry, defaultVal);
}

void ControllerNewAlbumHost::writeProfileInt(const QString& section, const QString& entry,
                                             int value)
{
    m_controller.writeProfileInt(section, entry, value);
}

QString ControllerNewAlbumHost::getPageExt() const
{
    return m_controller.getPageExt();
}

void ControllerNewAlbumHost::albumCreated()
{
    m_controller.closeDocWhenVirtualMemoryIsLow();
    IGalleryPanel& gallery = *m_controller.parts().gallery;
    // The names are looked up by the gallery as text, so they must match its button names exactly.
    // Edit and Shapes are enabled here but are not in the second list, so their state is left as
    // it was.
    for (const char* outlet :
         {"btmParentButtonEdit", "btmParentButtonColorBal", "btmParentButtonText",
          "btmParentButtonMultiLineText", "btmParentButtonShapes"})
        gallery.setButtonEnabled(QString::fromLatin1(outlet), true);
    for (const char* outlet :
         {"btmParentButtonColorBal", "btmParentButtonText", "btmParentButtonMultiLineText"})
        gallery.setButtonState(QString::fromLatin1(outlet), 0);
    // The lasso button is the one switched off here, while the five above become usable.
    gallery.setButtonEnabled(QStringLiteral("btmParentButtonLasso"), false);
    m_controller.prepareAlbumInfoPanel();
}

albumsetup::AlbumPageDialogHost ControllerNewAlbumHost::dialogHost()
{
    // Capturing c by reference binds to the controller itself, not to this local name, so the
    // callbacks stay usable after the return for as long as the controller lives. albumCreated
    // captures this instead and so needs this host object alive too.
    QUBController& c = m_controller;
    albumsetup::AlbumPageDialogHost host;
    host.resetTemplatePosition = [&c] { c.parts().templates->resetPagePosition(); };
    host.openAlbum = [&c] {
        // Success is judged by the controller's album pointer: if it is unchanged or null after
        // the click, as when the user cancels, the answer is false.
        const CAlbumManager* before = c.album();
        c.onOpenAlbumClick();
        return c.album() != nullptr && c.album() != before;
    };
    host.playSlideShow = [&c] { c.onSSPlay(); };
    host.launchViewer = [&c] { c.launchXOLViewer(); };
    host.openPriceLink = [&c] {
        // The toolbar is fetched when the callback runs, not when it is built, so one created or
        // removed in between is handled.
        if (QUBToolbarController* toolbar = c.toolbarController())
            toolbar->onPriceLinkBtnClick();
    };
    host.modifyPageInfo = [&c] { return c.modifyPageInfo(); };
    host.albumCreated = [this] { albumCreated(); };
    host.writeConfigVersion = [&c](const QString& version) {
        c.writeProfileString(QStringLiteral("Dorvain"), QStringLiteral("Config Version"), version);
    };
    return host;
}
