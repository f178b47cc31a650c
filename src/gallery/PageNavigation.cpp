/*
 * Turns page and spread numbers into the field's text and works out where a step, a jump or a
 * dual-page move lands. The text functions take 1-based numbers, while the pair and index
 * functions count pages from 0. dualPagePair picks previousPair or nextPair by the direction code
 * and gives none for other codes.
 */
#include "gallery/PageNavigation.h"

#include "platform/Strings.h"

namespace gallery::pages {

namespace {

QString single(int page, int count)
{
    return QStringLiteral("%1/%2").arg(page).arg(count);
}

QString spread(int left, int right, int count)
{
    return QStringLiteral("%1-%2/%3").arg(left).arg(right).arg(count);
}

} // namespace

std::optional<QString> pageNumberText(int pageNumber, const AlbumLayout& album, bool isTemplate)
{
    const int count = album.pageCount;
    if (!album.panoramic || isTemplate)
        return single(pageNumber, count);
    // p is the spread's 0-based number. With 20 pages, a right-hand first page and a cover there
    // are 10 + 1 + 1 = 12 spreads, so p runs from 0 to 11.
    const int p = pageNumber - 1;
    // The spreads of the album: the page pairs, the lone first page and the cover.
    const int spreads = count / 2 + (album.firstPageRight ? 1 : 0) + (album.hasCover ? 1 : 0);
    if (!album.hasCover) {
        // A book whose first page lies on the left opens on the spread of pages 1 and 2.
        if (!album.firstPageRight)
            return spread(2 * p + 1, 2 * p + 2, count);
        if (p == 0)
            return single(1, count);
        if (p == spreads - 1)
            return single(2 * p, count);
        return spread(2 * p, 2 * p + 1, count);
    }
    if (p == 0)
        return platform::Strings::localized(QStringLiteral("Cover"));
    if (p < 1 || p >= spreads)
        return std::nullopt;
    // The cover shifts the spreads by one: of 20 pages, p = 2 shows 2-3 and the last, p = 11,
    // shows 20 alone.
    if (album.firstPageRight) {
        if (p == 1)
            return single(1, count);
        if (p == spreads - 1)
            return single(2 * p - 2, count);
        return spread(2 * p - 2, 2 * p - 1, count);
    }
    return spread(2 * p - 1, 2 * p, count);
}

namespace {

using Pair = std::optional<std::pair<int, int>>;

// Here last is the right-most page of the pair on view. With 10 pages and the first on the left, 5
// stands for the pair 4, 5 and gives 2, 3; 1 wraps to 8, 9.
Pair previousPair(int last, int count, bool firstRight)
{
    const bool countOdd = count % 2 != 0;
    const bool lastOdd = last % 2 != 0;
    if (!firstRight) {
        if (last == 0 || last == 1)
            return countOdd ? Pair{{count - 1, -1}} : Pair{{count - 2, count - 1}};
        if (last == count - 1)
            return countOdd ? Pair{{last - 2, last - 1}} : Pair{{last - 3, last - 2}};
        return lastOdd ? Pair{{last - 3, last - 2}} : std::nullopt;
    }
    // The end is tested before the start, so in a two-page album last = 1 goes back to the lone
    // first page (-1, 0).
    if (last == count - 1)
        return lastOdd ? Pair{{last - 2, last - 1}} : Pair{{last - 3, last - 2}};
    if (last == 0 || last == 1)
        return countOdd ? Pair{{count - 2, count - 1}} : Pair{{count - 1, -1}};
    return lastOdd ? std::nullopt : Pair{{last - 3, last - 2}};
}

Pair nextPair(int last, int count, bool firstRight)
{
    const bool lastOdd = last % 2 != 0;
    if (firstRight) {
        if (last == count - 1)
            return Pair{{-1, 0}};
        if (last == 0)
            return Pair{{1, 2}};
        return lastOdd ? std::nullopt : Pair{{last + 1, last + 2}};
    }
    if (last == count - 1)
        return Pair{{0, 1}};
    return lastOdd ? Pair{{last + 1, last + 2}} : std::nullopt;
}

} // namespace

std::optional<std::pair<int, int>> dualPagePair(int direction, int lastPage, int pageCount,
                                                bool firstPageRight)
{
    if (direction == kPreviousPair)
        return previousPair(lastPage, pageCount, firstPageRight);
    if (direction == kNextPair)
        return nextPair(lastPage, pageCount, firstPageRight);
    return std::nullopt;
}

std::optional<int> wrapPageIndex(int index, int pageCount)
{
    if (pageCount <= 0)
        return std::nullopt;
    // The remainder of a negative index is negative or zero in C++, so the count is added: -1 of 5
    // gives -1, then 4.
    return ((index % pageCount) + pageCount) % pageCount;
}

int previousPage(int index, int pageCount)
{
    const int page = index - 1;
    return page < 0 ? pageCount - 1 : page;
}

int nextPage(int index, int pageCount)
{
    const int page = index + 1;
    return page >= pageCount ? 0 : page;
}

} // namespace gallery::pages
