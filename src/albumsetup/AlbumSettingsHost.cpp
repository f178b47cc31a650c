// A page of the open album re-laid to the album's new page size.
#include "albumsetup/AlbumSettingsHost.h"

#include "QUBArchiving/CAlbumManager.h"
#include "pageview/document/QUBDocument.h"

#include "platform/Fs.h"

#include <memory>

namespace albumsetup {

bool relayPageFile(CAlbumManager& album, int index, const QString& extension)
{
    const QString path = album.getPagePath(index, extension);
    // A missing page is not made up here: an empty page saved in its place would look like the
    // page the user had.
    if (path.isEmpty() || !platform::Fs::exists(path))
        return false;
    auto document = std::make_unique<QUBDocument>();
    if (!document->onOpenDocument(path))
        return false;
    document->customSave(path);
    const int at = album.getIndex(document.get());
    if (at >= 0)
        album.removeDocument(at);
    document->onCloseDocument();
    return true;
}

} // namespace albumsetup
