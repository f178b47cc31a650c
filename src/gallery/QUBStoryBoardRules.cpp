// The rules of the storyboard's page tab.
#include "gallery/QUBStoryBoardRules.h"

namespace gallery::storyboard {

namespace {

// With pageCount 20, a right-hand first page and a cover, this gives 10 + 1 + 1 - 1 = 11: index 0
// is the cover, 1 the single first page and 11 the single last one. An empty album without cover
// gives -1, which matches no real index.
int lastIndex(const AlbumLayout& album)
{
    const int spreads = album.pageCount / 2 + (album.firstPageRight ? 1 : 0);
    return spreads + (album.hasCover ? 1 : 0) - 1;
}

} // namespace

bool isSinglePagePosition(const AlbumLayout& album, int index)
{
    if (!album.panoramic)
        return false;
    const int last = lastIndex(album);
    const int first = album.hasCover ? 1 : 0;
    return album.firstPageRight && (index == first || index == last);
}

bool refusesDrop(const AlbumLayout& album, int destination)
{
    if (!album.panoramic)
        return false;
    if (album.hasCover && destination == 0)
        return true;
    return isSinglePagePosition(album, destination);
}

int pagesHeldBy(const AlbumLayout& album, int index)
{
    if (album.hasCover && index == 0)
        return 0;
    if (!album.panoramic)
        return 1;
    return isSinglePagePosition(album, index) ? 0 : 2;
}

bool pageButtonsStayEnabled(int pagesBefore)
{
    return pagesBefore >= 3;
}

int pageShownAfterDelete(int deleted, int pagesAfter)
{
    // With 4 pages left, deleting index 3 shows page 3 again, while deleting index 4 falls back to
    // page 0.
    return deleted >= 0 && deleted < pagesAfter ? deleted : 0;
}

} // namespace gallery::storyboard
