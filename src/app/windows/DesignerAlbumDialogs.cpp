/*
 * Runs the album dialogs on the controller's behalf: the host struct supplies its answers, the
 * shared CConfigAlbumData the configuration. One NewAlbumCreation, made in the constructor, serves
 * the new-album dialog, the settings dialog and the page-size calls; without it these do nothing
 * or return 0. The new-album and open-album dialogs are made on first use and kept, while the
 * settings and import-template dialogs live for a single run. Page operations and the
 * import-template host are installed after construction, so their presence is tested at the time
 * of use.
 */
#include "app/windows/DesignerAlbumDialogs.h"

#include "platform/CProfileStore.h"

#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/QUBUnarchiver.h"
#include "albumsetup/CConfigAlbumData.h"
#include "albumsetup/DlgAlbumPageSettingsController.h"
#include "pageview/PageViewServices.h"

#include <QFile>

DesignerAlbumDialogs::DesignerAlbumDialogs(app::AlbumDialogsHost host)
    : m_host(std::move(host))
{
    // Reads m_host because the parameter has been moved from and its newAlbumHost is null by now.
    if (m_host.newAlbumHost)
        m_creation = std::make_unique<albumsetup::NewAlbumCreation>(
            CConfigAlbumData::sharedConfigAlbumData(), *m_host.newAlbumHost);
}

DesignerAlbumDialogs::~DesignerAlbumDialogs()
{
    // Guarded pointers: a dialog already deleted with its parent window reads as null, and
    // deleting null does nothing. The members are destroyed only after this body, so the dialogs
    // go while m_creation and the hosts they were built on still exist.
    delete m_newAlbumDialog.data();
    delete m_openAlbumDialog.data();
}

int DesignerAlbumDialogs::runNewAlbumDialog()
{
    if (!m_creation)
        return 0;
    // Null before the first run, and again if the parent window took the dialog with it; either
    // way a new one is made.
    if (!m_newAlbumDialog)
        m_newAlbumDialog = new DlgAlbumPageController(CConfigAlbumData::sharedConfigAlbumData(),
                                                      *m_creation, m_host.newAlbumDialogHost,
                                                      m_host.parentWindow());
    return m_newAlbumDialog->runModal();
}

void DesignerAlbumDialogs::calculatePageDimensions()
{
    if (m_creation)
        m_creation->calculatePageDimensions();
}

int DesignerAlbumDialogs::getPageWidth() const
{
    return m_creation ? m_creation->getPageWidth() : 0;
}

int DesignerAlbumDialogs::getPageHeight() const
{
    return m_creation ? m_creation->getPageHeight() : 0;
}

void DesignerAlbumDialogs::setPageWidth(int width)
{
    if (m_creation)
        m_creation->setPageWidth(width);
}

void DesignerAlbumDialogs::setPageHeight(int height)
{
    if (m_creation)
        m_creation->setPageHeight(height);
}

void DesignerAlbumDialogs::runAlbumSettingsDialog()
{
    // The first test must come first: it guarantees that albumSettingsHost and m_creation can be
    // dereferenced here and below.
    if (!hasAlbumSettingsDialog() || !m_host.albumSettingsHost->album())
        return;
    DlgAlbumPageSettingsController dialog(CConfigAlbumData::sharedConfigAlbumData(), *m_creation,
                                          *m_host.albumSettingsHost, m_host.parentWindow());
    dialog.runModal();
}

void DesignerAlbumDialogs::runOpenAlbumDialog()
{
    runOpenAlbum(false);
}

bool DesignerAlbumDialogs::hasImportPagesDialog() const
{
    return m_host.openAlbumHost && m_host.openAlbumHost->pageOperations() != nullptr;
}

void DesignerAlbumDialogs::runImportPagesDialog()
{
    if (hasImportPagesDialog())
        runOpenAlbum(true);
}

void DesignerAlbumDialogs::setPageOperations(
    std::shared_ptr<albumsetup::IAlbumPageOperations> operations)
{
    // The plain pointer has to be taken before the move below, which leaves operations empty. The
    // settings host only borrows the object; the open-album host shares its ownership.
    if (m_host.albumSettingsHost)
        m_host.albumSettingsHost->setPageOperations(operations.get());
    if (m_host.openAlbumHost)
        m_host.openAlbumHost->setPageOperations(std::move(operations));
}

void DesignerAlbumDialogs::runOpenAlbum(bool importMode)
{
    if (!m_host.openAlbumHost)
        return;
    if (!m_openAlbumDialog)
        m_openAlbumDialog = new CDlgOpenAlbum(*m_host.openAlbumHost, m_host.parentWindow());
    // One dialog serves both modes, so the mode is set on the host before each run.
    m_host.openAlbumHost->setImportPagesMode(importMode);
    m_openAlbumDialog->runModal();
    // Every run ends in open mode, however the dialog went.
    m_host.openAlbumHost->setImportPagesMode(false);
}

bool DesignerAlbumDialogs::openAlbum(const QString& path)
{
    std::unique_ptr<CAlbumManager> album = QUBUnarchiver().unarchiveAlbum(
        QFile::encodeName(path).constData());
    if (!album)
        return false;
    // The names and the page count are read now because takeAlbum receives the album and leaves
    // this pointer null.
    QStringList favourites;
    for (int i = 0; i < album->getNoFavPhotosInAlbum(); ++i)
        favourites << album->getAtOfFavFileName(i);
    const bool hasPages = album->getNoOfAlbumPages() > 0;
    m_host.takeAlbum(std::move(album));
    // The album's favourites are shown, not added again.
    for (const QString& favourite : favourites)
        m_host.showFavourite(favourite);
    // An album without pages is still taken over and counts as opened; there is just no page 0 to
    // show.
    if (hasPages)
        m_host.openPage(0);
    if (IGalleryPanel* gallery = PageViewServices::gallery())
        app::offerAlbumTools(*gallery);
    return true;
}

void app::offerAlbumTools(IGalleryPanel& gallery)
{
    for (const char* outlet :
         {"btmParentButtonText", "btmParentButtonMultiLineText", "btmParentButtonShapes"})
        gallery.setButtonEnabled(QString::fromLatin1(outlet), true);
    gallery.setButtonState(QStringLiteral("btmParentButtonText"), 0);
    gallery.setButtonState(QStringLiteral("btmParentButtonMultiLineText"), 0);
}

void DesignerAlbumDialogs::loadConfigData()
{
    CConfigAlbumData& config = CConfigAlbumData::sharedConfigAlbumData();
    config.loadConfigData();
    // Tested after the load, which fills the configuration. Without a build version the profile
    // keeps the number it had.
    if (config.hasBuildVersion())
        m_host.profile.writeProfileInt(QStringLiteral("Preferences"),
                                       QStringLiteral("BuildVersionNumber"), config.buildVerNo());
}

QString DesignerAlbumDialogs::jorvVerNo() const
{
    return CConfigAlbumData::sharedConfigAlbumData().jorvVerNo();
}

void DesignerAlbumDialogs::runImportTemplateDialog()
{
    if (!m_importTemplateHost)
        return;
    // Calling an empty std::function throws, so a host without parentWindow gives the dialog a
    // null parent.
    QWidget* parent = m_host.parentWindow ? m_host.parentWindow() : nullptr;
    ImportTemplateDlgController dialog(*m_importTemplateHost, parent);
    dialog.runModal();
}
