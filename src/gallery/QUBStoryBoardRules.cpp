// The rules of the storyboard's page tab.
#include "gallery/QUBStoryBoardRules.h"

namespace gallery::storyboard {

namespace {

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
    if (album.hasCover)
        return album.firstPageRight && (index == 1 || index == last);
    return index == 0 || index == last;
}

bool refusesDrop(const AlbumLayout& album, int destination)
{
    if (!album.panoramic)
        return false;
    if (destination == 0)
        return true;
    const int last = lastIndex(album);
    if (album.hasCover)
        return album.firstPageRight && (destination == 1 || destination == last);
    return destination == last;
}

int pagesHeldBy(const AlbumLayout& album, int index)
{
    if (album.hasCover && index == 0)
        return 0;
    if (!album.panoramic)
        return 1;
    return album.firstPageRight && isSinglePagePosition(album, index) ? 0 : 2;
}

bool pageButtonsStayEnabled(int pagesBefore)
{
    return pagesBefore >= 3;
}

int pageShownAfterDelete(int deleted, int pagesAfter)
{
    return deleted >= 0 && deleted < pagesAfter ? deleted : 0;
}

} // namespace gallery::storyboard
