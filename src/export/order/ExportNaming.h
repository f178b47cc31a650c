// The export run's pure arithmetic: the file count, the space estimate of a page and the names of
// the page files.
#pragma once

#include "platform/Geometry.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace exportnaming {

// The album facts that shape the file count and the labels.
struct AlbumLayout {
    int pages = 0;
    bool panoramic = false;
    bool firstPageRight = false;
    bool cover = false;
};

// The number padded with "0" to three characters; longer numbers unchanged (getPageIndex:).
QString getPageIndex(int number);

// The number of page files of a run: the pages, or for a panoramic album the spreads (half the
// pages, plus one when the first page stands on the right); plus one for a cover.
int fileCount(const AlbumLayout& album);

// Bytes one page needs: width x height x 3 + 102400 in single precision, negative taken as 0,
// saturated to 32 bits; divided by 5 for the extension "jpg" (case-sensitive).
std::uint32_t spaceEstimate(const platform::Size& canvas, const QString& extension);

// The page file path for folder, page name and extension: "<folder>/<name>.<ext>" when nothing
// of it exists, else the first of "<name>_0", "<name>_1", ... whose files do not exist. With
// split, the files of a candidate are the "_A" and "_B" halves as well. The numbering never stops
// at an existing name, so no earlier export is overwritten.
QString uniquePagePath(const QString& folder, const QString& pageName, const QString& extension,
                       bool split, const std::function<bool(const QString&)>& exists);

// The file of one half ("_A" or "_B") of a split page: the path without its extension, the
// half, "." and the extension; a path without an extension gives "x_A." (ending in the dot).
QString splitHalfPath(const QString& path, const QString& half);

// The files a page file path stands for: the path itself, or its "_A" and "_B" halves.
QStringList writtenFiles(const QString& path, bool split);

// The entry of the exported-files list for a page path: its last component and "|", or with
// split the "_A" and "_B" names, each with its extension and "|".
QString exportedFilesEntry(const QString& path, bool split);

} // namespace exportnaming
