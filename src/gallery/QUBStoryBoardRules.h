// The rules of the storyboard's page tab: which page of a panoramic album the position buttons
// treat as a single page, which drop destinations a panoramic album refuses, and what a page
// deletion leaves shown and enabled. Pure functions.
#pragma once

#include "gallery/PageNavigation.h"

namespace gallery::storyboard {

using gallery::pages::AlbumLayout;

// The rules count the page files of a panoramic album as n = pageCount / 2, plus 1 when the first
// page lies on the right, plus 1 for the cover; the last index is n - 1.

// Whether the page at the index of a panoramic album is a single page for the template panel's
// position buttons: when the first page lies on the right, the first page (after the cover, if
// any) and the last page; every page file of a book whose first page lies on the left is a
// spread. Other albums answer false: the rule leaves their buttons as they are.
bool isSinglePagePosition(const AlbumLayout& album, int index);

// Whether a panoramic album refuses a page dropped at the destination: the cover's place and the
// single first and last pages (those of a book whose first page lies on the right), the places
// the storyboard lets no page be dragged to. A single-page album refuses nothing.
bool refusesDrop(const AlbumLayout& album, int destination);

// The pages of the album that the page file at the index holds, which a deletion takes out of
// the album's page count: 2 for a spread, 1 for a page of a single-page album, and 0 for a page
// file that stays because the book's shape needs it (the cover, and the single first and last
// pages of a panoramic album whose first page lies on the right).
int pagesHeldBy(const AlbumLayout& album, int index);

// The gallery's previous- and next-page buttons stay enabled after a page of an album of
// pagesBefore pages was deleted only when at least three pages were there.
bool pageButtonsStayEnabled(int pagesBefore);

// The page the gallery shows after the current page at deleted was deleted and pagesAfter pages
// remain: the page now at the same index, or page 0 when the deleted page was the last.
int pageShownAfterDelete(int deleted, int pagesAfter);

} // namespace gallery::storyboard
