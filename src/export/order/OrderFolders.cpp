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

bool copyTree(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    fs::create_directories(to, error);
    if (error)
        return false;
    bool ok = true;
    for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
        const fs::path target = to / entry.path().filename();
        if (entry.is_directory(error) && !entry.is_symlink(error)) {
            ok = copyTree(entry.path(), target) && ok;
            continue;
        }
        if (!entry.is_regular_file(error))
            continue;
        std::error_code linkError;
        fs::create_hard_link(entry.path(), target, linkError);
        if (linkError)
            ok = fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, error)
                && ok;
    }
    return ok && !error;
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

bool fillOrderFolder(const QString& exportFolder, const QString& subfolder)
{
    if (stagingFolder().isEmpty() || (!subfolder.isNull() && !isPlainName(subfolder)))
        return false;
    removeOrderFolder();
    const QString target = subfolder.isNull() ? orderFolder()
                                              : orderFolder() + QLatin1Char('/') + subfolder;
    return copyTree(native(exportFolder), native(target));
}

void removeOrderFolder()
{
    if (stagingFolder().isEmpty())
        return;
    std::error_code error;
    fs::remove_all(native(orderFolder()), error);
}

} // namespace OrderFolders
