#include "albumsetup/PageImportRules.h"

#include "QUBArchiving/CAlbumManager.h"

#include <algorithm>

namespace albumsetup {

ImportRange importRange(int current, int selected, int pageCount)
{
    // A current page that is not one of the album's pages overwrites nothing.
    if (current < 0 || current >= pageCount)
        return {0, 0};
    return {current, std::max(current, std::min(pageCount, current + std::max(selected, 0)))};
}

ImportWarning importWarning(const CAlbumManager& album, const ImportRange& range, int selected)
{
    // The pages of a single-page album without a cover count from one past the index (the cover
    // takes index 0); a panoramic album names the pages of the index itself.
    const int shift = album.hasCoverPage() || album.isPanaromic() ? 0 : 1;
    const QString first = album.getPageNameFromDocNo(range.first + shift, 1);
    const QString end = album.getPageNameFromDocNo(range.last - 1 + shift, 0);
    const bool single = album.isPanaromic() ? selected < 2 : first == end;
    if (single)
        return {QStringLiteral("IDS_IMPORT_PAGE_WARNING"), {first}};
    return {QStringLiteral("IDS_IMPORT_PAGES_WARNING"), {first, end}};
}

} // namespace albumsetup
