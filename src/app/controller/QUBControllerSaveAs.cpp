// Album Save As: a new name and place for the open album, its page files copied into the new
// album folder.
#include "app/controller/QUBController.h"

#include "app/AlbumSaveAsChoice.h"
#include "app/AppLog.h"
#include "app/DesignerModes.h"
#include "app/controller/CAlbumSaveAs.h"

#include "platform/Alert.h"
#include "platform/Fs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// Something exists at the path (a dangling link counts).
bool somethingAt(const QString& path)
{
    return platform::Fs::exists(path, platform::LinkMode::NoFollow);
}

void tellSaveAsFailed(const QString& chosen)
{
    platform::Alert::message(platform::AlertStyle::Critical, QStringLiteral("IDS_TITLE_SAVE_AS"),
                             QStringLiteral("IDS_SAVEAS_FAILED"), {chosen})
        .run();
}

} // namespace

bool QUBController::onAlbumSaveAs()
{
    if (!m_ptrAlbumData)
        return false;
    const CAlbumManager& album = *m_ptrAlbumData;
    const QString chosen = CAlbumSaveAs::isNeverSaved(album)
        ? runNewAlbumSavePanel()
        : m_informationParts.savePanel->runModal(album.get_LBM_ParentPath());
    if (!moveAlbumTo(chosen))
        return false;
    IPageDocument* current = m_parts.pageWindows->currentDocument();
    if (current && app::editModeOf(current) == app::EditMode::Normal)
        m_parts.toolbar->perform(QStringLiteral("onSaveBtnClk:"));
    return true;
}

bool QUBController::moveAlbumTo(const QString& chosen)
{
    if (!m_ptrAlbumData || chosen.isEmpty()
        || platform::Fs::extensionOf(chosen) != QLatin1String("xlb"))
        return false;
    CAlbumManager& album = *m_ptrAlbumData;
    const bool neverSaved = CAlbumSaveAs::isNeverSaved(album);
    const QString oldFile = album.get_LBM_FilePath();
    const QString oldFolder = CAlbumSaveAs::albumFolderOf(oldFile);
    const QString folder = CAlbumSaveAs::albumFolderOf(chosen);
    if (QDir::cleanPath(folder) == QDir::cleanPath(oldFolder)
        || QFileInfo(folder).fileName().isEmpty())
        return false;
    // A name the album folder could not carry ("Trip/2024") would leave the album pointing at a
    // folder that was never made: it is refused before anything changes.
    if (app::refuseUnusableAlbumChoice(chosen))
        return false;

    // Only the album's own page folder is ever replaced; a folder of that name holding anything
    // else is used only when the user agrees, and nothing of it is removed.
    const bool folderExists = somethingAt(folder);
    const bool ownPageFolder = CAlbumSaveAs::isOwnPageFolder(folder);
    if (folderExists && !ownPageFolder) {
        if (platform::Alert::question(QStringLiteral("IDS_TITLE_SAVE_AS"),
                                      QStringLiteral("IDS_SAVEAS_FOLDER_IN_USE"), {folder})
                .run()
            != platform::Alert::DefaultReturn)
            return false;
        if (!platform::Fs::isFolder(folder, platform::LinkMode::NoFollow))
            return false;
    }
    // The page files are copied beside the album folder first and put in place only when whole;
    // until the album file is written there, the profile names what a kill would leave, and the
    // next start takes it away.
    const bool makesFolder = !folderExists || ownPageFolder;
    beginSaveAs(folder, makesFolder, chosen);
    const QString staging = CAlbumSaveAs::makeStagingFolder(folder);
    QStringList written;
    if (staging.isEmpty() || !CAlbumSaveAs::copyPageFiles(oldFolder, staging, written)) {
        if (!staging.isEmpty())
            CAlbumSaveAs::removeOwnPageFolder(staging);
        endSaveAs();
        tellSaveAsFailed(chosen);
        return false;
    }
    // Only now the album that lay at the chosen place makes way.
    if (somethingAt(chosen)) {
        if (ownPageFolder)
            CAlbumSaveAs::removeOwnPageFolder(folder);
        if (!platform::Fs::isFolder(chosen, platform::LinkMode::NoFollow))
            QFile::remove(chosen);
    }
    // The album moves only when every page file got to the new place; otherwise it stays where
    // it was, whole, and what this attempt made is taken away again.
    QStringList moved;
    if (!CAlbumSaveAs::putInPlace(staging, folder, moved)) {
        for (const QString& file : moved)
            QFile::remove(file);
        CAlbumSaveAs::removeOwnPageFolder(staging);
        if (makesFolder)
            CAlbumSaveAs::removeOwnPageFolder(folder);
        endSaveAs();
        tellSaveAsFailed(chosen);
        return false;
    }
    // The untitled album stays the one whole copy until the album file is written at the new
    // place: a write that fails there must not have cost it.
    if (neverSaved)
        m_untitledAlbumFile = oldFile;
    album.setProjPath(QFileInfo(folder).path());
    album.setProjName(QFileInfo(folder).fileName());
    // The album file beside its pages makes the album whole at the new place.
    album.saveProject();
    endSaveAs();
    // The page windows are titled with the album's name: they take the new one.
    retitlePageWindows();
    // The open-album dialog offers the album under the name it has now, not the one it left.
    m_AppInfo->setPrefrenceInfo(QStringLiteral("Last Album Name"),
                                QVariant(album.getProjectName()));
    takeUntitledCopyOnceWritten();
    return true;
}

namespace {

const char* const kSaveAsUnderWay = "Save As under way";

} // namespace

void QUBController::beginSaveAs(const QString& folder, bool makesFolder, const QString& albumFile)
{
    writeProfileString(
        QStringLiteral("Preferences"), QString::fromLatin1(kSaveAsUnderWay),
        QStringList{folder, makesFolder ? QStringLiteral("1") : QStringLiteral("0"), albumFile}
            .join(QLatin1Char('\n')));
}

void QUBController::endSaveAs()
{
    writeProfileString(QStringLiteral("Preferences"), QString::fromLatin1(kSaveAsUnderWay), {});
}

void QUBController::removeUnfinishedSaveAs()
{
    const QStringList underWay = getProfileString(QStringLiteral("Preferences"),
                                                  QString::fromLatin1(kSaveAsUnderWay), {})
                                     .split(QLatin1Char('\n'));
    if (underWay.size() != 3)
        return;
    qCWarning(lcApp) << "A Save As to" << underWay[2] << "never ended; what it left goes";
    CAlbumSaveAs::removeUnfinished(underWay[0], underWay[1] == QLatin1String("1"), underWay[2]);
    endSaveAs();
}

void QUBController::takeUntitledCopyOnceWritten()
{
    if (m_untitledAlbumFile.isEmpty() || !m_ptrAlbumData
        || CAlbumSaveAs::isNeverSaved(*m_ptrAlbumData))
        return;
    // With every page file copied and the album file beside them, the new place holds the whole
    // album as it was last saved, as the untitled copy does.
    const QString untitledFolder = CAlbumSaveAs::albumFolderOf(m_untitledAlbumFile);
    const QString folder = CAlbumSaveAs::albumFolderOf(m_ptrAlbumData->get_LBM_FilePath());
    if (!CAlbumSaveAs::holdsCopiesOf(untitledFolder, folder) || !m_ptrAlbumData->saveProject()) {
        qCWarning(lcApp) << "The album is not whole at" << folder << "; its untitled copy stays";
        return;
    }
    CAlbumSaveAs::removeAlbum(m_untitledAlbumFile);
    m_untitledAlbumFile.clear();
}
