// QUBController: what the import-template dialog asks of the designer.
#include "app/controller/QUBController.h"

#include "app/windows/DesignerAlbumDialogs.h"

#include "QUBArchiving/CAlbumManager.h"
#include "platform/Fs.h"
#include "platform/Strings.h"

void QUBController::installImportTemplateDialog(DesignerAlbumDialogs& dialogs)
{
    gallery::package::ImportTemplateHost host;
    // The free space is that of the volume holding the open album's project folder.
    host.albumFolder = [this] {
        return m_ptrAlbumData ? m_ptrAlbumData->get_LBM_ParentPath() : QString();
    };
    host.freeBytes = [](const QString& path) { return platform::Fs::freeBytes(path); };
    host.addCategory = [this](int kind, const QString& folder, const QString& name) {
        CCategoryInfoGrp* group = m_AppInfo->getCategoryGrp(kind);
        if (!group)
            return;
        const QString filter = platform::Strings::localized(QStringLiteral("AllFormat"));
        if (group->isDuplicateCatInfo(CCategoryInfo(name, folder, filter), true, false))
            return;
        group->insertCatInfo(name, folder, filter, false, false);
    };
    dialogs.setImportTemplateHost(std::move(host));
}
