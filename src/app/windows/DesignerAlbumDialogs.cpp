#include "app/windows/DesignerAlbumDialogs.h"

#include "app/settings/CProfileStore.h"

#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/QUBUnarchiver.h"
#include "albumsetup/CConfigAlbumData.h"
#include "pageview/PageViewServices.h"
#include "platform/Strings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

void DesignerAlbumDialogs::runOpenAlbumDialog()
{
    QFileDialog dialog(m_host.parentWindow());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setObjectName(QStringLiteral("OpenAlbumPanel"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters({platform::Strings::localized(QStringLiteral("Jorv Designer(*.xlb)"))});
    // The panel opens where the last page was opened from: the folder that holds its album.
    const QString recent = m_host.profile.getProfileString(QStringLiteral("Dorvain"),
                                                           QStringLiteral("RecentProjectFile"), {});
    const QDir albumFolder = QFileInfo(recent).dir();
    dialog.setDirectory(!recent.isEmpty() && QFileInfo(albumFolder.absolutePath()).isDir()
                            ? QFileInfo(albumFolder.absolutePath()).path()
                            : QDir::homePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    openAlbum(dialog.selectedFiles().first());
}

bool DesignerAlbumDialogs::openAlbum(const QString& path)
{
    std::unique_ptr<CAlbumManager> album = QUBUnarchiver().unarchiveAlbum(
        QFile::encodeName(path).constData());
    if (!album)
        return false;
    QStringList favourites;
    for (int i = 0; i < album->getNoFavPhotosInAlbum(); ++i)
        favourites << album->getAtOfFavFileName(i);
    const bool hasPages = album->getNoOfAlbumPages() > 0;
    m_host.takeAlbum(std::move(album));
    // The album's favourites are shown, not added again.
    for (const QString& favourite : favourites)
        m_host.showFavourite(favourite);
    if (hasPages)
        m_host.openPage(0);
    // With an album open the gallery's text, text block and shape tools are offered, the two
    // text tools off.
    if (IGalleryPanel* gallery = PageViewServices::gallery()) {
        for (const char* outlet :
             {"btmParentButtonText", "btmParentButtonMultiLineText", "btmParentButtonShapes"})
            gallery->setButtonEnabled(QString::fromLatin1(outlet), true);
        gallery->setButtonState(QStringLiteral("btmParentButtonText"), 0);
        gallery->setButtonState(QStringLiteral("btmParentButtonMultiLineText"), 0);
    }
    return true;
}

void DesignerAlbumDialogs::loadConfigData()
{
    CConfigAlbumData& config = CConfigAlbumData::sharedConfigAlbumData();
    config.loadConfigData();
    if (config.hasBuildVersion())
        m_host.profile.writeProfileInt(QStringLiteral("Preferences"),
                                       QStringLiteral("BuildVersionNumber"), config.buildVerNo());
}

QString DesignerAlbumDialogs::jorvVerNo() const
{
    return CConfigAlbumData::sharedConfigAlbumData().jorvVerNo();
}
