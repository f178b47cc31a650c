/*
 * Copies, moves, deletes and turns picture files on disk for a gallery window, which supplies the
 * selection and is told to reload or re-mark its thumbnails afterwards. Copy and cut only stage
 * paths in lstFiles2Copy and record the mode in iCutCopy; the disk is first changed at paste.
 * Paste copies all staged files before a cut removes any source, and only sources whose copy
 * succeeded are removed. Delete and rotate bypass the staging and work on the window's current
 * selection.
 */
#include "gallery/GalleryLibraryFiles.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "PictureLib/picture/CPicture.h"

#include "platform/Alert.h"
#include "platform/Fs.h"
#include "platform/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace gallery {

namespace {

using platform::Strings;

QString localized(const char* key)
{
    return Strings::localized(key);
}

// A regular file (a link counts as the link) whose removal this user may ask for: the file
// writable, a link's folder writable.
bool isRemovable(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return QFileInfo(info.absolutePath()).isWritable();
    // On Unix, removing a file needs only a writable folder, so the file's own write permission is
    // tested here to keep write-protected pictures.
    return platform::Fs::isRegularFile(path, platform::LinkMode::NoFollow) && info.isWritable();
}

// Compares cleaned paths as text: "/Lib/Photos/" equals "/lib/photos". Links are not resolved.
bool sameFolder(const QString& a, const QString& b)
{
    return QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

// Copies source to a new file at target; an existing target is never touched and a failed copy
// leaves no file behind.
bool copyToNewFile(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QFile out(target);
    // NewOnly makes the open fail when the target exists, so the test and the creation are one
    // step. Nothing was created on this return, so nothing has to be removed.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    // Reading in pieces of 1048576 bytes bounds the memory used: a 2.5 MiB file takes three
    // passes, an empty one takes none and still yields an empty target.
    constexpr qint64 kChunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray bytes = in.read(kChunk);
        if (bytes.isEmpty() && in.error() != QFileDevice::NoError) {
            out.remove();
            return false;
        }
        // A short write, as on a full disk, counts as a failure, and the partial target is
        // removed.
        if (out.write(bytes) != bytes.size()) {
            out.remove();
            return false;
        }
    }
    // QFile buffers its writes, so an error may show only here; a cut must not delete the source
    // before this has succeeded.
    if (!out.flush()) {
        out.remove();
        return false;
    }
    return true;
}

} // namespace

// The window is held by reference and must outlive this object.
GalleryLibraryFiles::GalleryLibraryFiles(ILibraryWindow& window, Window kind, UsedTest used)
    : m_window(window)
    , m_kind(kind)
    , m_used(std::move(used))
{
}

void GalleryLibraryFiles::showMessage(const QString& text)
{
    platform::Alert::error(QStringLiteral("IDS_GALLERY_FILE_MESSAGE"), {text}).run();
}

void GalleryLibraryFiles::generateCopyFileList()
{
    lstFiles2Copy = m_window.selectedFiles();
}

void GalleryLibraryFiles::onCopyPhotos()
{
    iCutCopy = kCopy;
    generateCopyFileList();
}

void GalleryLibraryFiles::onCutPhotos()
{
    iCutCopy = kCut;
    // The earlier staging goes even when every selected file is in use; paste then finds an empty
    // list and does nothing.
    lstFiles2Copy.clear();
    int used = 0;
    for (const QString& path : m_window.selectedFiles()) {
        if (isUsed(path))
            ++used;
        else
            lstFiles2Copy.append(path);
    }
    if (used > 0)
        showMessage(
            Strings::format(QStringLiteral("%@ %d %@"),
                            {localized("IDS_GALLERY_MSG3"), used, localized("IDS_FILEUSED")}));
}

QString GalleryLibraryFiles::freeName(const QString& folder, const QString& name)
{
    const auto taken = [&folder](const QString& candidate) {
        return platform::Fs::exists(folder + QLatin1Char('/') + candidate,
                                    platform::LinkMode::NoFollow);
    };
    if (!taken(name))
        return name;
    const QString first = localized("COPY_OF") + name;
    if (!taken(first))
        return first;
    // Counting starts at 2 because the unnumbered name tried above is the first copy. The loop
    // ends at the first gap: with 2 and 3 taken, k = 4 is returned.
    for (int k = 2;; ++k) {
        const QString candidate = localized("COPY_OF_1") + QStringLiteral(" %1 ").arg(k)
            + localized("COPY_OF_2") + name;
        if (!taken(candidate))
            return candidate;
    }
}

bool GalleryLibraryFiles::copyInto(const QString& source, const QString& folder)
{
    // Only regular files, named by their last path component.
    if (!platform::Fs::isRegularFile(source))
        return false;
    const QString name = QFileInfo(source).fileName();
    if (name.isEmpty())
        return false;
    // The plain name is tried without asking first whether it is free. When this fails for another
    // reason, such as an unreadable source, the second attempt fails as well and the result is
    // false.
    if (copyToNewFile(source, folder + QLatin1Char('/') + name))
        return true;
    // The name is taken (or was taken a moment ago): the first free one of the copy names.
    return copyToNewFile(source, folder + QLatin1Char('/') + freeName(folder, name));
}

// Sources that may not or cannot be removed are gathered in lstReadOnlyFiles and listed in the
// returned text, one per line. The text is empty when all of them went.
QString GalleryLibraryFiles::removeMovedSources(const QStringList& moved)
{
    for (const QString& source : moved) {
        lstFiles2Copy.removeAll(source);
        if (!isRemovable(source) || !QFile::remove(source))
            lstReadOnlyFiles.append(source);
    }
    QString message;
    if (!lstReadOnlyFiles.isEmpty()) {
        message = localized("FILE_CUTERR");
        for (const QString& path : std::as_const(lstReadOnlyFiles))
            message += QLatin1Char('\n') + path;
        // Emptied so that the next cut does not report these files again.
        lstReadOnlyFiles.clear();
    }
    return message;
}

void GalleryLibraryFiles::onPastePhotos()
{
    const QString target = m_window.categoryFolder();
    if (target.isEmpty() || lstFiles2Copy.isEmpty())
        return;
    // Only the first staged file's folder is compared. Copy mode skips this test, so pasting into
    // the source folder makes a second file under a copy name.
    if (iCutCopy == kCut && sameFolder(QFileInfo(lstFiles2Copy.first()).absolutePath(), target)) {
        const QString name = QFileInfo(lstFiles2Copy.first()).fileName();
        lstFiles2Copy.clear();
        showMessage(localized("Cant move") + name + localized(":") + localized("SAMEPATH_PASTE"));
        return;
    }
    QStringList moved;
    for (const QString& source : std::as_const(lstFiles2Copy)) {
        // A file copied under a free name counts as moved too: its source may go.
        if (copyInto(source, target) && iCutCopy == kCut)
            moved.append(source);
    }
    QString message;
    // After a copy the staging stays, so the same files can be pasted again. A cut that moved
    // nothing returns with its staging intact; one that moved at least one file ends it.
    if (iCutCopy == kCut) {
        if (moved.isEmpty())
            return;
        message = removeMovedSources(moved);
        lstFiles2Copy.clear();
    }
    m_window.showFolder(target);
    if (!message.isEmpty())
        showMessage(message);
    // The marks come last because showFolder has loaded the thumbnails anew.
    m_window.markUsedFiles();
}

void GalleryLibraryFiles::deletePhoto()
{
    QString listText;
    QStringList removable;
    int used = 0;
    int readOnly = 0;
    for (const QString& path : m_window.selectedFiles()) {
        listText += QLatin1Char('\n') + path;
        // Use is tested first, so each file lands in one class: of five files with two used and
        // one of the others read-only, two are removable.
        if (isUsed(path))
            ++used;
        else if (isRemovable(path))
            removable.append(path);
        else
            ++readOnly;
    }
    const auto readOnlyAlert = [&] {
        if (readOnly > 0)
            showMessage(
                Strings::format(QStringLiteral("%@ %d %@"),
                                {localized("DelErrNmbr"), readOnly, localized("DELREADONLY")}));
    };
    const auto usedAlert = [&] {
        if (used > 0)
            showMessage(localized("IDS_GALLERY_MSG2") + QLatin1Char(' ') + listText);
    };
    readOnlyAlert();
    // The gallery view reports used files before the question, the big window after it, whatever
    // the answer was.
    if (m_kind == Window::GalleryView)
        usedAlert();
    if (!removable.isEmpty()) {
        if (platform::Alert::question(QStringLiteral("IDS_TITLE_DELETE_FILES"),
                                      QStringLiteral("IDS_GALLERY_FILE_MESSAGE"),
                                      {localized("DELFRMDISK") + listText})
                .run()
            == platform::Alert::DefaultReturn) {
            for (const QString& path : std::as_const(removable))
                QFile::remove(path);
            // The chosen indices are dropped before the list they point into is loaded anew.
            m_window.clearChosen();
            m_window.showFolder(m_window.currentFolder());
            m_window.markUsedFiles();
        }
    }
    if (m_kind == Window::BigWindow)
        usedAlert();
}

// Resets usedCount itself, so the caller's earlier value does not matter.
bool GalleryLibraryFiles::anyChosenUsed(int& usedCount) const
{
    usedCount = 0;
    for (const QString& path : m_window.selectedFiles())
        usedCount += isUsed(path) ? 1 : 0;
    return usedCount > 0;
}

void GalleryLibraryFiles::rotate(bool clockwise)
{
    int used = 0;
    // One used file stops the whole turn before any file is changed. The count appears only in the
    // big window's counter-clockwise message.
    if (anyChosenUsed(used)) {
        if (m_kind == Window::BigWindow && !clockwise)
            showMessage(
                Strings::format(QStringLiteral("%@ %d %@"),
                                {localized("IDS_GALLERY_MSG4"), used, localized("IDS_FILEUSED")}));
        else
            showMessage(localized("IDS_GALLERY_MSG4"));
        return;
    }
    // A copy: deselecting an item takes it off the window's list.
    for (int index : m_window.chosenItems()) {
        const QString path = m_window.itemPath(index);
        const QFileInfo info(path);
        if (info.isFile() && info.isWritable()) {
            if (rotateFile(path, clockwise))
                m_window.refreshItem(index);
        } else {
            platform::Alert::error(QStringLiteral("CANTROTATE"), {path}).run();
        }
        // Items that were refused or failed to turn are deselected too, so the selection is empty
        // of them afterwards.
        m_window.deSelectItem(index);
    }
}

bool GalleryLibraryFiles::rotateFile(const QString& path, bool clockwise)
{
    if (!platform::Fs::isRegularFile(path))
        return false;
    // Kept in a variable because both Load and Save take a pointer into its bytes.
    const QByteArray name = QFile::encodeName(path);
    // The format is read from the file once and passed to Load and Save alike, so the turned
    // picture keeps it.
    const std::uint32_t code = QUBMacCMBitmap::getImageFormat(path, false);
    CPicture picture;
    if (!picture.Load(name.constData(), code) || !picture.GetBits())
        return false;
    if (!(clockwise ? picture.RotateRight() : picture.RotateLeft()))
        return false;
    picture.info.nQuality = 100;
    // Save writes a temporary file and renames it over the file only when the encode succeeded.
    return picture.Save(name.constData(), code);
}

} // namespace gallery
