// The missing-file search: earlier answers, folder walks below the stored path, the application
// folder and the update folders, a deep search by name, and finally the user's choice or a
// placeholder picture.
#include "app/controller/QUBController.h"

#include "app/controller/CFileSearch.h"

#include "platform/Alert.h"
#include "platform/Fs.h"
#include "platform/GuiThread.h"
#include "platform/Places.h"
#include "platform/Strings.h"

#include <QFileInfo>

namespace {

using platform::Strings;

// The kind of picture a caller asks for, passed to browseImageFile as its flag. It chooses the
// wording of the export log line and, after a cancelled panel, the answer that stands in for the
// file.
[[maybe_unused]] constexpr unsigned kBackground = 1;
constexpr unsigned kPhoto = 2;
constexpr unsigned kBrush = 3;
constexpr unsigned kAlphaShape = 4;
constexpr unsigned kFrame = 5;
constexpr unsigned kSixth = 6;

// The settings section that holds the update folders: UpdateCount gives their number, and the
// entries Update1, Update2 and so on give the folders.
const QString kDorvain = QStringLiteral("Dorvain");
const QString kUpdateCount = QStringLiteral("UpdateCount");

QString updateEntry(int k)
{
    return Strings::format(QStringLiteral("Update%d"), {k});
}

bool exists(const QString& path)
{
    return platform::Fs::exists(path);
}

// The export log's line for a file that stays missing.
QString missingLine(unsigned kind, const QString& path)
{
    // The kinds without a case of their own, kSixth among them, keep this wording.
    const char* format = "Background :- %@";
    switch (kind) {
    case kBackground: break;
    case kPhoto: format = "Photo :- %@"; break;
    case kBrush: format = "Brushes :- %@"; break;
    case kAlphaShape: format = "Alphashapes :- %@"; break;
    case kFrame: format = "Frame :- %@"; break;
    default: break;
    }
    return Strings::format(QString::fromLatin1(format), {path});
}

// The path with the extension of its last component replaced (or added).
QString withExtension(const QString& path, const QString& extension)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot counts as an extension just when it follows the last slash. "/a/p.jpg" with "dvf"
    // gives "/a/p.dvf", while "/a.b/photo" has its dot in the folder name and becomes
    // "/a.b/photo.dvf". With neither slash nor dot both positions are -1, and the extension is
    // added.
    const QString stem = dot > slash ? path.left(dot) : path;
    return stem + QLatin1Char('.') + extension;
}

} // namespace

// Walks the remembered pairs from the oldest on, so the first answer stored for a path wins over
// later ones. An empty result means the path has no answer yet; callers test it with isEmpty.
QString QUBController::findInFileVector(const QString& path) const
{
    std::lock_guard lock(m_scanFileMutex);
    for (const auto& [oldPath, foundPath] : m_ScanFileVector) {
        if (oldPath == path)
            return foundPath;
    }
    return QString(QLatin1String(""));
}

// Appends without looking for an existing pair. The key must be the path as the caller of
// browseImageFile gave it, because findInFileVector compares the whole string.
void QUBController::rememberFile(const QString& path, const QString& found)
{
    std::lock_guard lock(m_scanFileMutex);
    m_ScanFileVector.emplace_back(path, found);
}

void QUBController::rememberLocatedFolder(const QString& oldFolder, const QString& newFolder)
{
    // An empty folder would turn the prefix test in findInLocatedFolders into a match on a bare
    // slash, and a pair of equal folders could lead to no new place.
    if (oldFolder.isEmpty() || newFolder.isEmpty() || oldFolder == newFolder)
        return;
    std::lock_guard lock(m_scanFileMutex);
    m_locatedFolders.emplace_back(oldFolder, newFolder);
}

QString QUBController::findInLocatedFolders(const QString& path) const
{
    std::lock_guard lock(m_scanFileMutex);
    // The newest pair is tried first, so the user's latest choice of folder outranks earlier ones.
    // The lock is held during the disk checks as well, so other threads that want to remember a
    // path wait for them.
    for (auto it = m_locatedFolders.rbegin(); it != m_locatedFolders.rend(); ++it) {
        const auto& [oldFolder, newFolder] = *it;
        // The same place below the new folder, or the file's name directly in it.
        if (path.startsWith(oldFolder + QLatin1Char('/'))) {
            // The rest of the path keeps its leading slash: with "/old/pics" moved to "/new/pics",
            // "/old/pics/a/b.jpg" gives "/new/pics" + "/a/b.jpg".
            const QString below = newFolder + path.mid(oldFolder.size());
            if (exists(below))
                return below;
        }
        // Needed where the prefix test cannot match: a bare "b.jpg" has the folder ".", yet does
        // not start with "./".
        const QString beside = newFolder + QLatin1Char('/') + QFileInfo(path).fileName();
        if (QFileInfo(path).path() == oldFolder && exists(beside))
            return beside;
    }
    return QString();
}

QString QUBController::searchFolder(const QString& path) const
{
    return app::filesearch::searchFolder(path);
}

QString QUBController::recurseSearch(const QString& folder, const QString& fileName)
{
    return app::filesearch::recurseSearch(folder, fileName);
}

// Searches by file name alone and drops the stored folders, so a file of the same name in another
// folder is an acceptable answer. The application folder itself is checked before its subfolders
// are searched; the kind of file plays no part.
QString QUBController::scanForFile(const QString& path, unsigned)
{
    const QString application = getApplicationPath();
    const QString name = QFileInfo(path).fileName();
    if (!application.isEmpty() && exists(application + QLatin1Char('/') + name))
        return application + QLatin1Char('/') + name;
    QString result = recurseSearch(application, name);
    // The user's additions to the shipped folders are searched after the shipped ones.
    if (const QString user = platform::Places::userFolder(); result.isEmpty() && !user.isEmpty())
        result = recurseSearch(user, name);
    const int updates = getProfileInt(kDorvain, kUpdateCount, 0);
    // A missing count reads as the default 0 and is written back, so the entry exists afterwards.
    // The answer from the application and user folders is returned as it stands.
    if (updates == 0) {
        writeProfileInt(kDorvain, kUpdateCount, 0);
        return result;
    }
    for (int k = 1; k < updates && result.isEmpty(); ++k) {
        const QString folder = getProfileString(kDorvain, updateEntry(k), QString());
        if (!folder.isEmpty())
            result = recurseSearch(folder, name);
    }
    return result;
}

void QUBController::notifyFileSearch(const QString& path, bool isFound)
{
    if (!m_blVarifyProjectData)
        return;
    // The parentheses bind the choice before the newline is added, so both outcomes end their
    // line.
    write2LogFile((isFound ? path : path + QStringLiteral("  -> [MISSING]")) + QLatin1Char('\n'),
                  QStringLiteral("ProjectCheck"));
}

// The folder word (the page reader's "Qubalo") names nothing a user knows, so no text shows it.
QString QUBController::browseImageFile(const QString& path, unsigned flag,
                                       const platform::Size& size, const QString& /*folderWord*/,
                                       bool isProjectLoading)
{
    // The steps below run from cheap to costly, and the first hit ends the search. An empty path
    // names no file and comes straight back.
    if (path.isEmpty())
        return path;
    // A template names the pictures shipped beside the programs relative to their folder; the
    // working folder, which a relative path would otherwise mean, is never looked in.
    const QString application = getApplicationPath();
    const bool relative = QFileInfo(path).isRelative();
    // A relative path without an application folder leaves this empty, which skips the check below
    // instead of testing against the working folder.
    const QString stored = !relative ? path
        : application.isEmpty()      ? QString()
                                     : application + QLatin1Char('/') + path;
    if (!stored.isEmpty() && exists(stored)) {
        if (!isProjectLoading)
            createWorkingBitmapCopy(stored);
        return stored;
    }
    // Hits after this point go through here, so a project check logs them; a file still at its
    // stored place returned above without a line.
    auto found = [this](const QString& result) {
        notifyFileSearch(result, true);
        return result;
    };
    if (const QString known = findInFileVector(path); !known.isEmpty())
        return found(known);
    if (const QString located = findInLocatedFolders(path); !located.isEmpty()) {
        rememberFile(path, located);
        return found(located);
    }
    if (const QString walked = relative ? QString() : searchFolder(path); !walked.isEmpty()) {
        rememberFile(path, walked);
        return found(walked);
    }
    if (!application.isEmpty()) {
        if (const QString walked = searchFolder(application + QLatin1Char('/') + path);
            !walked.isEmpty())
            return found(walked);
    }
    const int updates = getProfileInt(kDorvain, kUpdateCount, 0);
    if (updates == 0)
        writeProfileInt(kDorvain, kUpdateCount, 0);
    for (int k = 1; k <= updates; ++k) {
        const QString folder = getProfileString(kDorvain, updateEntry(k), QString());
        // The first empty entry ends the list: with Update1 and Update3 set but Update2 empty,
        // Update3 is not reached here.
        if (folder.isEmpty())
            break;
        // The list is shared under a lock, so another thread can have added the answer while this
        // one walked folders. Asking again saves the next walk.
        if (const QString known = findInFileVector(path); !known.isEmpty())
            return found(known);
        if (const QString walked = searchFolder(folder + QLatin1Char('/') + path);
            !walked.isEmpty()) {
            rememberFile(path, walked);
            return found(walked);
        }
    }
    if (const QString known = findInFileVector(path); !known.isEmpty())
        return found(known);
    if (const QString deep = scanForFile(path, flag); !deep.isEmpty()) {
        if (!isProjectLoading)
            createWorkingBitmapCopy(path);
        rememberFile(path, deep);
        return found(deep);
    }
    // The last automatic attempt looks for the same name with the extension dvf: for
    // "/old/sky.jpg" it searches for "sky.dvf".
    if (const QString working = scanForFile(withExtension(path, QStringLiteral("dvf")), flag);
        !working.isEmpty()) {
        if (!isProjectLoading)
            createWorkingBitmapCopy(path);
        return found(working);
    }

    const QString nothing(QLatin1String(""));
    if (flag == kSixth)
        notifyFileSearch(nothing, true);
    setFileMissing(true);
    notifyFileSearch(nothing, false);
    if (m_export.m_blExportOn)
        notifyExportLog(missingLine(flag, path), false);
    // A project check or an export must not stop for a question, so the stored path goes back
    // unchanged and no panel opens.
    if (m_blVarifyProjectData || m_export.m_blExportOn)
        return path;
    return askForMissingFile(path, flag, size, isProjectLoading);
}

// Alternates alert and file panel until the user picks an existing file or cancels. The path is
// taken by value because each failed choice replaces it and becomes the subject of the next
// question.
QString QUBController::askForMissingFile(QString path, unsigned flag, const platform::Size& size,
                                         bool isProjectLoading)
{
    // Keeps the path first asked for, since the answer has to be remembered under that key and not
    // under a later choice.
    const QString missing = path;
    oFlagOnRepeatDlg = false;
    while (!oFlagOnRepeatDlg) {
        // The question names the file only: the folder word the page reader passes is no name a
        // user knows.
        platform::Alert::error(QStringLiteral("IDS_FILE_X_FOUND_MSG"), {path}).run();

        const QString extension = platform::Fs::extensionOf(path);
        app::MissingFilePanelRequest panel;
        panel.directory = QFileInfo(path).path();
        for (const char* type : {"dvf", "gif", "tga", "bmp", "tif", "tiff", "tga", "jpg", "jpeg",
                                 "JPG", "JPEG", "quc", "png"})
            panel.types.append(QString::fromLatin1(type));
        panel.formatEntries = {Strings::format(QStringLiteral("(*.%@)"), {extension}),
                               Strings::localized(QStringLiteral("All Files (*.*)"))};
        const auto openPanel = m_informationParts.openPanel;
        QString chosen;
        // The panel and the result are captured by reference, which relies on the call returning
        // after the panel has closed.
        platform::guithread::runBlocking([&] { chosen = openPanel->runModal(panel); });
        // A null string means cancel. Any other string that names no existing file goes round the
        // loop again.
        if (chosen.isNull())
            break;
        if (exists(chosen)) {
            if (!isProjectLoading)
                createWorkingBitmapCopy(chosen);
            rememberFile(missing, chosen);
            // Spares the user further questions: if "/old/a.jpg" was found as "/new/a.jpg", a
            // later "/old/c.jpg" is tried as "/new/c.jpg".
            rememberLocatedFolder(QFileInfo(missing).path(), QFileInfo(chosen).path());
            oFlagOnRepeatDlg = true;
            return chosen;
        }
        path = chosen;
        oFlagOnRepeatDlg = false;
    }
    // Cancel.
    oFlagOnRepeatDlg = true;
    // A cancelled brush gets this fixed, non-empty word, so a caller testing for an empty result
    // will not notice the cancel.
    if (flag == kBrush)
        return QStringLiteral("XXX");
    if (flag != kPhoto)
        return QString(QLatin1String(""));
    // A square counts as wide: 800 x 800 takes the first picture, 600 x 800 the second. The key is
    // then translated into a file name in the application folder.
    const QString key = size.width >= size.height ? QStringLiteral("IDS_DUMMY_PHOTO1")
                                                  : QStringLiteral("IDS_DUMMY_PHOTO2");
    const QString placeholder = Strings::format(QStringLiteral("%@/%@"),
                                                {getApplicationPath(), Strings::localized(key)});
    if (!isProjectLoading)
        createWorkingBitmapCopy(placeholder);
    // The placeholder is not remembered as an answer, so a later request for the same path
    // searches and can ask again.
    return placeholder;
}
