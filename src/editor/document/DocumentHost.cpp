#include "editor/document/DocumentHost.h"

#include "editor/document/QUBMac_Edtr_Document.h"
#include "editor/pictures/PictureOperations.h"

#include "platform/DistributedNotificationCenter.h"
#include "platform/Fs.h"
#include "platform/HandOverFiles.h"
#include "platform/Strings.h"

#include "panels/widgets/QUB_Mac_OpenPanel.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <QWindow>

namespace editor {

void DocumentHost::setUpSavePanel(QFileDialog& panel, const QString& photoPath)
{
    panel.setAcceptMode(QFileDialog::AcceptSave);
    panel.setFileMode(QFileDialog::AnyFile);
    // The one format of the accessory; its item 0 is chosen every time.
    panel.setNameFilters({platform::Strings::localized(QStringLiteral("Jorv format (*.jrv)"))});
    panel.selectNameFilter(panel.nameFilters().constFirst());
    panel.setDefaultSuffix(QStringLiteral("jrv"));
    // The panel opens beside the photo: the programs' folder is read-only, and the photo's own
    // folder is where its saved twin belongs.
    panel.setDirectory(QFileInfo(photoPath).absolutePath());
    panel.selectFile(QString());
}

void DocumentHost::ownSavePanel(QFileDialog& panel, const QWidget* photoWindow)
{
    // The panel is shared by every photo: without this it stays the window of the photo it first
    // showed for, and the window system hands the keyboard back to that photo when the panel
    // closes, which then comes forward as the current photo in place of the one saved.
    if (!photoWindow || !photoWindow->windowHandle())
        return;
    panel.winId();
    if (QWindow* handle = panel.windowHandle())
        handle->setTransientParent(photoWindow->windowHandle());
}

std::optional<DocumentHost::SaveChoice> DocumentHost::runSavePanel(QUBMac_Edtr_Document& doc)
{
    QUB_Mac_SavePanel* panel = QUB_Mac_SavePanel::sharedSavePanel();
    setUpSavePanel(*panel, doc.fileName());
    ownSavePanel(*panel, doc.window());
    if (panel->exec() != QDialog::Accepted || panel->selectedFiles().isEmpty())
        return std::nullopt;
    return SaveChoice{panel->selectedFiles().constFirst(), 0};
}

DocumentHost::DecodedPicture DocumentHost::decodePicture(const QString& path)
{
    DecodedPicture decoded;
    decoded.picture = PictureOperations::loadForEditing(path, decoded.alpha);
    return decoded;
}

std::optional<std::uint64_t> DocumentHost::availableMemory() const
{
    return systemAvailableMemory();
}

std::optional<std::uint64_t> DocumentHost::systemAvailableMemory()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A few lines of text; MemAvailable is among the first.
    const QByteArray text = file.read(64 * 1024);
    for (const QByteArray& line : text.split('\n')) {
        if (!line.startsWith("MemAvailable:"))
            continue;
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() < 2)
            return std::nullopt;
        bool ok = false;
        const qulonglong kilobytes = words[1].toULongLong(&ok);
        if (!ok)
            return std::nullopt;
        return std::uint64_t(kilobytes) * 1024u;
    }
    return std::nullopt;
}

QString DocumentHost::handOverFolder() const
{
    return platform::HandOverFiles::folder();
}

void DocumentHost::postFileUpdated()
{
    platform::DistributedNotificationCenter::postNotification(QStringLiteral("FileUpdatedInEditor"),
                                                              QStringLiteral("myObj"));
}

} // namespace editor
