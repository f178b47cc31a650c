/*
 * Each call goes straight through to the controller: settings reads and writes reach its settings
 * object, the mode flags its own fields, and an opened album is handed over for it to keep.
 * Nothing is cached here, so an answer reflects the controller's state at the moment of the call.
 * After the album is taken, later calls fill the storyboard, toolbar and information panel, and
 * finishOk saves the settings and refreshes the marks.
 */
#include "app/controller/ControllerOpenAlbumHost.h"

#include "app/controller/QUBController.h"
#include "settings/CAppInfo.h"

#include "QUBArchiving/CAlbumManager.h"

QVariant ControllerOpenAlbumHost::preference(const QString& key)
{
    return c.settings().getPrefrenceInfo(key);
}

void ControllerOpenAlbumHost::setPreference(const QString& key, const QVariant& value)
{
    c.settings().setPrefrenceInfo(key, value);
}

QVariant ControllerOpenAlbumHost::lastSelInfo(const QString& key)
{
    return c.settings().getLastSelInfo(key);
}

void ControllerOpenAlbumHost::setRecentProjectFile(const QString& path)
{
    c.writeProfileString(QStringLiteral("Dorvain"), QStringLiteral("RecentProjectFile"), path);
}

QString ControllerOpenAlbumHost::pageExtension()
{
    return c.getPageExt();
}

void ControllerOpenAlbumHost::setThumbOpenMode(int kind)
{
    c.thumbOpenMode() = kind;
}

bool ControllerOpenAlbumHost::importPagesMode()
{
    return c.m_blImportPages;
}

void ControllerOpenAlbumHost::setImportPagesMode(bool on)
{
    c.m_blImportPages = on;
}

void ControllerOpenAlbumHost::setTemplateMode(bool on)
{
    c.setTemplateMode(on);
}

bool ControllerOpenAlbumHost::importAlbumFlag()
{
    return c.g_blImportAlbum;
}

void ControllerOpenAlbumHost::setImportAlbumFlag(bool on)
{
    c.g_blImportAlbum = on;
}

// Ownership passes on to the controller; the caller's pointer is empty after the call.
void ControllerOpenAlbumHost::takeAlbum(std::unique_ptr<CAlbumManager> album)
{
    c.setAlbumData(std::move(album));
}

void ControllerOpenAlbumHost::openPageFile(int index, const QString& path)
{
    c.openPageFile(index, path);
}

void ControllerOpenAlbumHost::fillStoryBoard()
{
    c.m_parts.storyboard->showAlbumPages();
    // The mark goes on after the pages are listed, at the controller's current album index.
    c.m_parts.storyboard->markPageThumbnail(c.m_nCurrentAlbIdx);
}

void ControllerOpenAlbumHost::showFavourite(const QString& path)
{
    c.onUpdateFavourites(path, false);
}

void ControllerOpenAlbumHost::albumOpened()
{
    c.m_parts.toolbar->deselect();
    c.prepareAlbumInfoPanel();
}

bool ControllerOpenAlbumHost::hasCurrentPage()
{
    return c.getActiveDoc() != nullptr;
}

void ControllerOpenAlbumHost::finishOk(bool refreshGallery)
{
    // Settings, marks and album tools are handled even when no page is open; only the template
    // panel's position buttons below depend on a current page.
    c.settings().writeAppSettings();
    if (refreshGallery)
        c.refreshRedIndicatorsCtrl();
    c.refreshRedIndicatorsCtrlForTemplate();
    app::offerAlbumTools(*c.m_parts.gallery);
    if (!hasCurrentPage())
        return;
    const CAlbumManager* album = c.album();
    c.m_parts.templates->setPositionBtnEnabled();
    // A panoramic album starts on both pages of the spread.
    if (album && album->isPanaromic())
        c.m_parts.templates->onPagePositionClk(0);
}
