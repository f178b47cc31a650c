/*
 * Accepts or refuses a chosen album path by its base name and parent folder, with a critical alert
 * on refusal.
 */
#include "app/AlbumSaveAsChoice.h"

#include "gallery/TemplateFiles.h"
#include "platform/Alert.h"
#include "platform/Fs.h"

#include <QFileInfo>

namespace app {

bool isUsableAlbumChoice(const QString& chosen)
{
    // completeBaseName drops only the last suffix: "/a/My.Trip.xlb" is checked as "My.Trip" in
    // "/a".
    const QFileInfo info(chosen);
    return gallery::templates::isPlainName(info.completeBaseName())
        && platform::Fs::isFolder(info.path(), platform::LinkMode::Follow);
}

bool refuseUnusableAlbumChoice(const QString& chosen)
{
    if (isUsableAlbumChoice(chosen))
        return false;
    platform::Alert::message(platform::AlertStyle::Critical, QStringLiteral("IDS_TITLE_SAVE_AS"),
                             QStringLiteral("IDS_SAVEAS_NAME_REFUSED"), {chosen})
        .run();
    return true;
}

} // namespace app
