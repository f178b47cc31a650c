#include "albumsetup/PageImportRules.h"

#include "QUBArchiving/CAlbumManager.h"

#include <algorithm>

namespace albumsetup {

ImportRange importRange(int current, int selected, int pageCount)
{
    ImportRange range;
    range.first = std::clamp(current, 0, std::max(pageCount, 0));
    range.last = std::max(range.first, std::min(pageCount, current + std::max(selected, 0)));
    return range;
}

ImportWarning importWarning(const CAlbumManager& album, const ImportRange& range, int selected)
{
    // Without a cover the page numbers count from one past the index; the cover takes index 0.
    const int shift = album.hasCoverPage() ? 0 : 1;
    const QString first = album.getPageNameFromDocNo(range.first + shift, 1);
    const QString end = album.getPageNameFromDocNo(range.last - 1 + shift, 0);
    const bool single = album.isPanaromic() ? selected < 2 : first == end;
    if (single)
        return {QStringLiteral("IDS_IMPORT_PAGE_WARNING"), {first}};
    return {QStringLiteral("IDS_IMPORT_PAGES_WARNING"), {first, end}};
}

} // namespace albumsetup
