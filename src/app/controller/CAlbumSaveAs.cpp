/*
 * Does the disk work behind saving an album under a new name: deriving the page folder from the
 * album file, copying pages, checking the copy and clearing up. A copy is built in a folder from
 * makeStagingFolder, filled by copyPageFiles, compared by holdsCopiesOf and moved by putInPlace.
 * The methods share no state, so the caller carries the folder names and the lists of written or
 * moved files between them. Folders are deleted only through removeOwnPageFolder, which refuses
 * one that holds anything but page files.
 */
#include "app/controller/CAlbumSaveAs.h"

#include "QUBArchiving/CAlbumManager.h"
#include "platform/Fs.h"
#include "platform/Places.h"
#include "platform/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>

namespace {

// Tells by the extension, in any letter case, whether a file belongs to an album. The leading dot
// is required because an empty extension text would count as the ending of every name and let any
// file pass.
bool isPageFileName(const QString& name)
{
    for (const char* key : {"IDS_PAGEFILE_EXT", "IDS_BINARYFILE_EXT", "IDS_TEMPLATEFILE_EXT"}) {
        const QString extension = platform::Strings::localized(key);
        if (extension.startsWith(QLatin1Char('.')) && name.endsWith(extension, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QFileInfoList entriesOf(const QString& folder)
{
    // Hidden and system entries are listed too, which brings in dangling links. Without them
    // isOwnPageFolder could overlook a foreign entry and approve the folder for removal.
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                      | QDir::NoDotAndDotDot);
}

} // namespace

bool CAlbumSaveAs::isNeverSaved(const CAlbumManager& album)
{
    const QString newAlbums = platform::Places::path(platform::Place::NewAlbums);
    // Both paths are cleaned so that a trailing or doubled slash does not make equal folders
    // differ. The comparison is textual and does not resolve links.
    return !newAlbums.isEmpty()
        && QDir::cleanPath(album.get_LBM_ParentPath()) == QDir::cleanPath(newAlbums);
}

QString CAlbumSaveAs::albumFolderOf(const QString& albumFile)
{
    const QFileInfo info(albumFile);
    const QString name = info.fileName();
    // Only the last extension goes: "/a/Trip.v2.ext" gives "/a/Trip.v2", and a name without a dot
    // is used whole.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return info.path() + QLatin1Char('/') + (dot < 0 ? name : name.left(dot));
}

bool CAlbumSaveAs::isOwnPageFolder(const QString& folder)
{
    const QFileInfo info(folder);
    // The file name is empty for a path ending in a slash, which albumFolderOf yields for
    // "/a/.ext"; refusing it keeps the parent folder "/a/" from being taken for a page folder.
    if (info.fileName().isEmpty() || !platform::Fs::isFolder(folder, platform::LinkMode::NoFollow))
        return false;
    // One foreign entry, sub-folder or link is enough to refuse. An empty folder passes, since
    // nothing in it speaks against it.
    for (const QFileInfo& entry : entriesOf(folder)) {
        if (entry.isSymLink() || !entry.isFile() || !isPageFileName(entry.fileName()))
            return false;
    }
    return true;
}

bool CAlbumSaveAs::removeOwnPageFolder(const QString& folder)
{
    if (!isOwnPageFolder(folder))
        return false;
    for (const QFileInfo& entry : entriesOf(folder))
        QFile::remove(entry.absoluteFilePath());
    // rmdir takes only an empty folder, so a file that could not be deleted above makes this
    // return false, with the other files already gone.
    return QDir().rmdir(folder);
}

void CAlbumSaveAs::removeAlbum(const QString& albumFile)
{
    QFile::remove(albumFile);
    removeOwnPageFolder(albumFolderOf(albumFile));
}

bool CAlbumSaveAs::copyPageFiles(const QString& oldFolder, const QString& newFolder,
                                 QStringList& written)
{
    if (!platform::Fs::isFolder(oldFolder, platform::LinkMode::NoFollow))
        return true;
    for (const QFileInfo& entry : entriesOf(oldFolder)) {
        if (entry.isSymLink() || !entry.isFile())
            continue;
        const QString target = newFolder + QLatin1Char('/') + entry.fileName();
        // QFile::copy never overwrites, so the old target has to go first. The link test stands
        // apart because isFile follows links and is false for a dangling one; removing a link
        // leaves what it points to alone.
        if (QFileInfo(target).isSymLink() || QFileInfo(target).isFile())
            QFile::remove(target);
        if (!QFile::copy(entry.absoluteFilePath(), target))
            return false;
        // Recorded only after a successful copy, so after a failure the list names exactly the
        // files this call completed.
        written << target;
    }
    return true;
}

bool CAlbumSaveAs::holdsCopiesOf(const QString& oldFolder, const QString& newFolder)
{
    if (!platform::Fs::isFolder(oldFolder, platform::LinkMode::NoFollow))
        return true;
    for (const QFileInfo& entry : entriesOf(oldFolder)) {
        if (entry.isSymLink() || !entry.isFile())
            continue;
        const QFileInfo copy(newFolder + QLatin1Char('/') + entry.fileName());
        // Sizes are compared, not contents, and a link does not count as a copy. Extra files in
        // the new folder go unnoticed.
        if (copy.isSymLink() || !copy.isFile() || copy.size() != entry.size())
            return false;
    }
    return true;
}

namespace {

// "/albums/Trip" gives "/albums/.Trip.saving". Sharing the parent folder lets putInPlace rename it
// instead of copying again.
QString stagingBase(const QString& folder)
{
    const QFileInfo info(folder);
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".saving");
}

} // namespace

QString CAlbumSaveAs::makeStagingFolder(const QString& folder)
{
    const QString base = stagingBase(folder);
    for (int n = 0; n < 100; ++n) {
        const QString candidate = n == 0 ? base : base + QString::number(n);
        // mkdir both tests and claims the name in one step, so two runs cannot get the same
        // folder. For Trip the names tried are ".Trip.saving", then ".Trip.saving1" up to
        // ".Trip.saving99".
        if (::mkdir(QFile::encodeName(candidate).constData(), 0777) == 0)
            return candidate;
        // Only a taken name is worth another number; a missing parent or lacking permission would
        // fail for each of them.
        if (errno != EEXIST)
            return {};
    }
    return {};
}

bool CAlbumSaveAs::putInPlace(const QString& staging, const QString& folder, QStringList& moved)
{
    const QByteArray to = QFile::encodeName(folder);
    // With no folder in the way a single rename puts all pages in place at once, and moved stays
    // empty. Links are not followed, so even a dangling link counts as something in the way.
    if (!platform::Fs::exists(folder, platform::LinkMode::NoFollow))
        return std::rename(QFile::encodeName(staging).constData(), to.constData()) == 0;
    bool all = true;
    for (const QFileInfo& entry : entriesOf(staging)) {
        const QString target = folder + QLatin1Char('/') + entry.fileName();
        // A failed move does not stop the loop: the remaining files are still moved and the result
        // turns false.
        if (std::rename(QFile::encodeName(entry.absoluteFilePath()).constData(),
                        QFile::encodeName(target).constData())
            == 0)
            moved << target;
        else
            all = false;
    }
    removeOwnPageFolder(staging);
    return all;
}

void CAlbumSaveAs::removeUnfinished(const QString& staging, const QString& madeFolder,
                                    const QString& albumFile)
{
    // A staging folder is hidden and named after its album folder; a record naming anything else
    // is not one of ours.
    const QString stagingName = QFileInfo(staging).fileName();
    if (stagingName.startsWith(QLatin1Char('.')) && stagingName.contains(QStringLiteral(".saving")))
        removeOwnPageFolder(staging);
    // An existing album file marks the save as finished, so the folder made for it is then kept.
    if (!madeFolder.isEmpty() && !platform::Fs::exists(albumFile, platform::LinkMode::NoFollow))
        removeOwnPageFolder(madeFolder);
}
