#include "export/ExportParts.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "pageview/DocumentServices.h"
#include "platform/Fs.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

std::unique_ptr<QUBMacCMBitmap> IExportManager::createThumbnailImage(
    int width, int height, const std::vector<CPaintObj*>& objects, CCanvasData& canvas,
    bool isThmbForSlideShow, bool waterMark)
{
    const auto composer = DocumentServices::composer();
    if (!composer)
        return nullptr;
    return composer->createThumbnailImage({double(width), double(height)}, objects, canvas,
                                          isThmbForSlideShow, waterMark);
}

void IExportSystem::openInTextEditor(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void IExportSystem::openDocument(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void IExportSystem::launchApplication(const QString& path)
{
    if (!path.isEmpty())
        QProcess::startDetached(path, {});
}

std::optional<std::uint64_t> IExportSystem::freeBytes(const QString& folder)
{
    if (folder.isEmpty() || !platform::Fs::isFolder(folder))
        return std::nullopt;
    return platform::Fs::freeBytes(folder);
}
