// The album file a user chose in the Save As panel: it must name one plain name in a folder that
// exists, so that the album folder beside it can be made and every page saved there.
#pragma once

#include <QString>

namespace app {

// Whether the chosen album file ("<folder>/<name>.xlb") has a name that is one plain path
// component (no "/", no leading ".") and lies in an existing folder.
bool isUsableAlbumChoice(const QString& chosen);

// Tells the user that the chosen album file cannot be used ("IDS_SAVEAS_NAME_REFUSED", naming
// it), unless it is usable; answers whether it was refused. GUI thread.
bool refuseUnusableAlbumChoice(const QString& chosen);

} // namespace app
