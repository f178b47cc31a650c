// The file-system walks of the missing-file search: the folder walk that skips lost folders and
// the depth-first search by file name.
#pragma once

#include <QString>

namespace app::filesearch {

// searchFolder: the path rebuilt from its first component, each further component taken when
// it exists below what was rebuilt so far and skipped otherwise; the result when the last one was
// found, else empty. "." and ".." are ignored, so the walk never climbs.
QString searchFolder(const QString& path);

// recurseSearch: folder/name when that is a file, else the first hit in the sub-folders, depth
// first in name order; empty when not found. Linked folders are not entered (a cycle of links
// ends), a folder is visited once, and a name that is not one plain component finds nothing.
QString recurseSearch(const QString& folder, const QString& fileName);

} // namespace app::filesearch
