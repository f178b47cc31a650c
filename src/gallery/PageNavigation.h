// The arithmetic of the gallery's page commands: the page-number text, the next pair of the
// dual-page view and the page index a step or a jump lands on. Pure functions.
#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace gallery::pages {

// The album facts the page-number text depends on.
struct AlbumLayout {
    int pageCount = 0;      // N, the project settings' number of pages
    bool panoramic = false; // pages are two-page spreads
    bool hasCover = false;  // spread 0 is the cover
    bool firstPageRight = false;
};

// The text of the page-number field for the 1-based page number (a spread number in a panoramic
// album); none where the field keeps its text (a cover album's spread outside 1 .. S-1). A
// template shows "n/N" like a single page. "Cover" is the localized text of that key.
std::optional<QString> pageNumberText(int pageNumber, const AlbumLayout& album, bool isTemplate);

// The field's text before any page was shown.
inline QString initialPageText()
{
    return QStringLiteral("0 / 0");
}

// The direction codes of the dual-page view.
inline constexpr int kPreviousPair = 10001;
inline constexpr int kNextPair = 10002;

// The pair (left, right; -1 for no page) the dual-page view moves to from the pair whose
// right-most page is lastPage, in an album of pageCount pages; none where the view stays.
std::optional<std::pair<int, int>> dualPagePair(int direction, int lastPage, int pageCount,
                                                bool firstPageRight);

// The page a jump to index shows: the index wrapped into 0 .. pageCount-1 (a negative index
// counts from the end); none for an album without pages.
std::optional<int> wrapPageIndex(int index, int pageCount);
// The previous and next page of the page at index, wrapping around the album.
int previousPage(int index, int pageCount);
int nextPage(int index, int pageCount);

} // namespace gallery::pages
