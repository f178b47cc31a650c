#include "app/AlbumSaveAsChoice.h"

#include "gallery/TemplateFiles.h"
#include "platform/Alert.h"
#include "platform/Fs.h"

#include <QFileInfo>

namespace app {

bool isUsableAlbumChoice(const QString& chosen)
{
    const QFileInfo info(chosen);
    return gallery::templates::isPlainName(info.completeBaseName())
        && platform::Fs::isFolder(info.path(), platform::LinkMode::Follow);
}

bool refuseUnusableAlbumChoice(const QString& chosen)
{
    if (isUsableAlbumChoice(chosen))
        return false;
    platform::AlertRequest alert;
    alert.style = platform::AlertStyle::Critical;
    alert.titleKey = QStringLiteral("IDS_TITLE_SAVE_AS");
    alert.textKey = QStringLiteral("IDS_SAVEAS_NAME_REFUSED");
    alert.textArguments = {chosen};
    alert.defaultButtonKey = QStringLiteral("OK");
    platform::Alert::run(alert);
    return true;
}

} // namespace app
