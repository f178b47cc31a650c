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

    // The folder beside an album file the user chose to replace is that album's own page folder,
    // and goes with it. Any other folder of that name is the user's, whatever it holds: it is used
    // only when the user agrees, and only the files named like the album's pages change in it.
    const bool folderExists = somethingAt(folder);
    const bool replacesAlbum = folderExists && CAlbumSaveAs::isOwnPageFolder(folder)
        && QFileInfo(chosen).isFile() && !QFileInfo(chosen).isSymLink();
    if (folderExists && !replacesAlbum) {
        if (platform::Alert::question(QStringLiteral("IDS_TITLE_SAVE_AS"),
                                      QStringLiteral("IDS_SAVEAS_FOLDER_IN_USE"), {folder})
                .run()
            != platform::Alert::DefaultReturn)
            return false;
        if (!platform::Fs::isFolder(folder, platform::LinkMode::NoFollow))
            return false;
    }
    // The page files are copied beside the album folder first and put in place only when whole;
    // until the album file is written there, the profile names the very folders a kill would
    // leave, and the next start takes those away.
    const QString staging = CAlbumSaveAs::makeStagingFolder(folder);
    if (!staging.isEmpty())
        beginSaveAs(staging, {}, chosen);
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
        if (replacesAlbum)
            CAlbumSaveAs::removeOwnPageFolder(folder);
        if (!platform::Fs::isFolder(chosen, platform::LinkMode::NoFollow))
            QFile::remove(chosen);
    }
    // Where no folder is left, this Save As makes the album folder itself.
    const bool makesFolder = !somethingAt(folder);
    if (makesFolder)
        beginSaveAs(staging, folder, chosen);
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
    // The open-album dialog offers the album under the name it has now, in the folder it went to.
    recordLastAlbum();
    takeUntitledCopyOnceWritten();
    return true;
}

namespace {

// The record of a Save As under way: its staging folder, the album folder it made (empty while it
// made none) and the album file, one a line.
const char* const kSaveAsUnderWay = "Save As in progress";
// Records of an earlier form named the album folder without the staging folder: they are dropped
// unread, since acting on them could take a folder this designer never made.
const char* const kEarlierSaveAsRecord = "Save As under way";

} // namespace

void QUBController::beginSaveAs(const QString& staging, const QString& madeFolder,
                                const QString& albumFile)
{
    writeProfileString(QStringLiteral("Preferences"), QString::fromLatin1(kSaveAsUnderWay),
                       QStringList{staging, madeFolder, albumFile}.join(QLatin1Char('\n')));
}

void QUBController::endSaveAs()
{
    writeProfileString(QStringLiteral("Preferences"), QString::fromLatin1(kSaveAsUnderWay), {});
}

void QUBController::removeUnfinishedSaveAs()
{
    if (!getProfileString(QStringLiteral("Preferences"), QString::fromLatin1(kEarlierSaveAsRecord),
                          {})
             .isEmpty())
        writeProfileString(QStringLiteral("Preferences"), QString::fromLatin1(kEarlierSaveAsRecord),
                           {});
    const QStringList underWay = getProfileString(QStringLiteral("Preferences"),
                                                  QString::fromLatin1(kSaveAsUnderWay), {})
                                     .split(QLatin1Char('\n'));
    if (underWay.size() != 3)
        return;
    qCWarning(lcApp) << "A Save As to" << underWay[2] << "never ended; what it made goes";
    CAlbumSaveAs::removeUnfinished(underWay[0], underWay[1], underWay[2]);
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
