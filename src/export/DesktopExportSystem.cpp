/*
 * Passes files to the programs the desktop associates with them, starts applications detached so
 * that they outlive this process, and reads free space from the file system.
 */
#include "export/DesktopExportSystem.h"

#include "platform/Fs.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

void DesktopExportSystem::openInTextEditor(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void DesktopExportSystem::openDocument(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void DesktopExportSystem::launchApplication(const QString& path)
{
    if (!path.isEmpty())
        QProcess::startDetached(path, {});
}

std::optional<std::uint64_t> DesktopExportSystem::freeBytes(const QString& folder)
{
    // No value means the space is unknown, which differs from a full disk.
    if (folder.isEmpty() || !platform::Fs::isFolder(folder))
        return std::nullopt;
    return platform::Fs::freeBytes(folder);
}
