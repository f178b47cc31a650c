#include "export/order/OrderFolders.h"

#include "platform/Places.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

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

// Copies the tree; the first failure (the path and the reason) when something could not be
// copied, else an empty text.
QString copyTree(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    fs::create_directories(to, error);
    if (error)
        return failureAt(to, error);
    QString failure;
    fs::directory_iterator entries(from, error);
    if (error)
        return failureAt(from, error);
    for (const fs::directory_entry& entry : entries) {
        const fs::path target = to / entry.path().filename();
        if (entry.is_directory(error) && !entry.is_symlink(error)) {
            const QString inner = copyTree(entry.path(), target);
            if (failure.isEmpty())
                failure = inner;
            continue;
        }
        if (!entry.is_regular_file(error))
            continue;
        std::error_code linkError;
        fs::create_hard_link(entry.path(), target, linkError);
        if (!linkError)
            continue;
        std::error_code copyError;
        fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, copyError);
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

bool recreateFolder(const QString& folder)
{
    std::error_code error;
    const fs::path path = native(folder);
    if (fs::is_symlink(fs::symlink_status(path, error)))
        fs::remove(path, error);
    else
        fs::remove_all(path, error);
    return QDir().mkpath(folder)
        && QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System
                                | QDir::NoDotAndDotDot);
}

bool removeExportFolder(const QString& folder)
{
    std::error_code error;
    const fs::path path = native(folder);
    const fs::file_status status = fs::symlink_status(path, error);
    if (error || !fs::is_directory(status) || !folder.endsWith(QLatin1String("_export")))
        return false;
    fs::remove_all(path, error);
    return !error;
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
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0))
        && name != QLatin1String(".") && name != QLatin1String("..");
}

bool fillOrderFolder(const QString& exportFolder, const QString& subfolder, QString* failure)
{
    QString reason;
    if (stagingFolder().isEmpty()) {
        reason = QStringLiteral("There is no place for the order folder.");
    } else if (!subfolder.isNull() && !isPlainName(subfolder)) {
        reason = QStringLiteral("“%1” is not a folder name.").arg(subfolder);
    } else {
        removeOrderFolder();
        const QString target = subfolder.isNull() ? orderFolder()
                                                  : orderFolder() + QLatin1Char('/') + subfolder;
        reason = copyTree(native(exportFolder), native(target));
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
    fs::remove_all(native(orderFolder()), error);
}

} // namespace OrderFolders
