// The item record of a thumbnail list and the sort parameter of the list.
#pragma once

#include "platform/Color.h"

#include <QString>

#include <cstdint>

// One file shown in a thumbnail list. The list control fills the path and file facts, the
// thumbnail cache the picture facts and the description. A new record has no path, no
// description, a black frame of width 1 and zero picture facts.
struct _tag_FILESLIST {
    QString strPath;             // full path of the file
    QString strDesc;             // tool-tip text (ThumbCache::FillDesc)
    std::uint32_t dwModTime = 0; // modification time in seconds (UTC, links followed)
    std::uint32_t dwFileSize = 0;
    char bLoaded = 0; // the thumbnail of this item is shown
    platform::Color clrBorder = platform::Color::black();
    int nBorderSize = 1;       // frame width of the cell in points
    std::uint32_t nFormat = 0; // image library format code 0-10, or caller data
    int nWidth = 0;            // picture width (doubled for an album spread page)
    int nHeight = 0;
    std::uint32_t nBitCount = 0;
};

namespace thumbctrl {

// Sort keys of nSortType.
enum SortKey { kSortByName = 0, kSortByModTime = 1, kSortByExtension = 2, kSortByFileSize = 3 };

} // namespace thumbctrl

struct SortParam {
    int nSortType = thumbctrl::kSortByName;
    char bAscending = 0;
};
