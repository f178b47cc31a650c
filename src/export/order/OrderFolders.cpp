/*
 * Manages two folders: a project's export folder, which is cleared of earlier export files or
 * removed, and the order folder in the staging place, which is rebuilt from an export folder.
 * isExportFile draws the line for the first: only names it accepts are deleted from an export
 * folder or copied out of it, so a new kind of export file has to be added there. The order
 * folder, in contrast, is deleted whole.
 */
#include "export/order/OrderFolders.h"

#include "platform/Places.h"
#include "platform/Strings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <filesystem>
#include <system_error>
#include <vector>

namespace OrderFolders {

namespace fs = std::filesystem;

namespace {

fs::path native(const QString& path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

QString display(const fs::path& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

QString failureAt(const fs::path& path, const std::error_code& error)
{
    return display(path) + QStringLiteral(": ") + QString::fromStdString(error.message());
}

bool isLink(const fs::path& path)
{
    std::error_code error;
    return fs::is_symlink(fs::symlink_status(path, error));
}

// The entries of folder that an export wrote: regular files and links, never a folder.
std::vector<fs::path> exportFilesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    // A folder that cannot be opened yields an empty list. The paths are gathered first, so
    // callers can delete the files without disturbing the iteration.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const fs::file_status status = entry.symlink_status(error);
        if (error || fs::is_directory(status))
            continue;
        if (isExportFile(display(entry.path().filename())))
            files.push_back(entry.path());
    }
    return files;
}

// Links or copies the export's files of from into to; the first failure (the path and the
// reason) when something could not be copied, else an empty text. A link among them is not
// followed: what it points to is no file of the export.
QString copyExportFiles(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    fs::create_directories(to, error);
    if (error)
        return failureAt(to, error);
    if (!fs::is_directory(fs::symlink_status(from, error)))
        return failureAt(from, std::make_error_code(std::errc::not_a_directory));
    QString failure;
    for (const fs::path& file : exportFilesIn(from)) {
        if (isLink(file))
            continue;
        const fs::path target = to / file.filename();
        std::error_code linkError;
        // A hard link needs no second copy of the data but fails across volumes or when the target
        // exists; the copy below covers both cases.
        fs::create_hard_link(file, target, linkError);
        if (!linkError)
            continue;
        std::error_code copyError;
        fs::copy_file(file, target, fs::copy_options::overwrite_existing, copyError);
        if (copyError && failure.isEmpty())
            failure = failureAt(target, copyError);
    }
    return failure;
}

} // namespace

QString exportRoot()
{
    return platform::Places::path(platform::Place::Export);
}

QString projectExportFolder(const QString& folder, const QString& project)
{
    return folder + QLatin1Char('/') + project + QStringLiteral("_export");
}

QString defaultProjectExportFolder(const QString& project)
{
    return projectExportFolder(exportRoot(), project);
}

bool isExportFile(const QString& name)
{
    if (name == QLatin1String("order.txt"))
        return true;
    // Escaped so that a dot or bracket in the localized word matches literally. With the prefix
    // "Page", "Page012.jrv" and "Page012_2_A.jrv" match, "Page12.jrv" does not.
    const QString prefix = QRegularExpression::escape(
        platform::Strings::localized(QStringLiteral("IDS_PAGE")));
    const QRegularExpression pageFile(
        QStringLiteral("^%1\\d{3,}(_\\d+)?(_[AB])?\\.jrv$").arg(prefix));
    return pageFile.match(name).hasMatch();
}

bool prepareExportFolder(const QString& folder)
{
    const fs::path path = native(folder);
    std::error_code error;
    // A link in the folder's place is removed, not followed; otherwise the clearing below would
    // delete files in the folder it points to.
    if (isLink(path))
        fs::remove(path, error);
    if (!QDir().mkpath(folder) || isLink(path)
        || !fs::is_directory(fs::symlink_status(path, error)))
        return false;
    bool cleared = true;
    // The removal stands before the && so that one failure does not keep the remaining files from
    // being tried.
    for (const fs::path& file : exportFilesIn(path))
        cleared = fs::remove(file, error) && cleared;
    return cleared;
}

bool removeExportFolder(const QString& folder)
{
    std::error_code error;
    const fs::path path = native(folder);
    const fs::file_status status = fs::symlink_status(path, error);
    if (error || !fs::is_directory(status) || !folder.endsWith(QLatin1String("_export")))
        return false;
    // Results are not collected: a file that could not be removed keeps the folder from being
    // empty, and the return below is then false.
    for (const fs::path& file : exportFilesIn(path))
        fs::remove(file, error);
    // Only an empty folder goes: whatever the user put beside the export stays where it was.
    return fs::is_empty(path, error) && !error && fs::remove(path, error) && !error;
}

QString stagingFolder()
{
    return platform::Places::path(platform::Place::DiscOrder);
}

QString orderFolder()
{
    return stagingFolder() + QStringLiteral("/Jorv Order");
}

bool isPlainName(const QString& name)
{
    // The name has to stay one level below the order folder: ".." would lead out of it, and "/"
    // could name a deeper path.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0))
        && name != QLatin1String(".") && name != QLatin1String("..");
}

bool fillOrderFolder(const QString& exportFolder, const QString& subfolder, QString* failure)
{
    QString reason;
    // With an empty staging path, orderFolder would give "/Jorv Order" at the root of the file
    // system.
    if (stagingFolder().isEmpty()) {
        reason = QStringLiteral("There is no place for the order folder.");
    } else if (!subfolder.isNull() && !isPlainName(subfolder)) {
        reason = QStringLiteral("“%1” is not a folder name.").arg(subfolder);
    } else {
        // Comes after both checks, so a refused call leaves the old order folder alone. The whole
        // folder goes even when a subfolder is to be filled, so two calls do not add up. A null
        // subfolder fills the order folder itself; an empty one has been refused above.
        removeOrderFolder();
        const QString target = subfolder.isNull() ? orderFolder()
                                                  : orderFolder() + QLatin1Char('/') + subfolder;
        reason = copyExportFiles(native(exportFolder), native(target));
    }
    if (failure)
        *failure = reason;
    return reason.isEmpty();
}

void removeOrderFolder()
{
    if (stagingFolder().isEmpty())
        return;
    std::error_code error;
    // Deleting a hard link made by copyExportFiles leaves the export's own file in place.
    fs::remove_all(native(orderFolder()), error);
}

} // namespace OrderFolders
