// The folder a new album is built in, made inside the folder of new albums.
#pragma once

#include <QString>

namespace albumsetup {

// Makes the page folder of a new album in parent and answers its name: nextAlbumName over the
// entries of parent, where an album file ("<name>.xlb") also counts as its album, made as a new
// folder. Nothing that exists is removed or reused: when another maker takes the name first, the
// next free one is taken. Empty when parent cannot be listed or no folder can be made.
QString makeNewAlbumFolder(const QString& parent, const QString& base);

} // namespace albumsetup
