// The page sizes of an album from its page content size, margins and binding: the size of each
// page by its page mode, the cover's size, and the plan of cover, spreads and single pages that
// gives each page file its mode. Single-precision steps are computed in float, as the page
// geometry is everywhere.
#pragma once

namespace archiving::pagesizing {

// The page modes of the page-size computation.
enum PageMode {
    // A single page with binding at the first or last position of a spread album.
    kSinglePageOfSpreads = 0,
    // A two-page spread.
    kSpread = 1,
    // A page of a single-page album.
    kSinglePage = 2,
};

// Truncation towards zero into an int, 0 for what no int holds.
int truncated(float x);

struct PageSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PageSize&, const PageSize&) = default;
};

// The size of a page (calculatePageSizeWithMargin:) from the content size W x H, the left and top
// margins L and T and the bind width B: mode 0 trunc(W + (L + B)), mode 1 2 x (L + W), any other
// trunc((L + W) + B); every height is H + 2 x T.
PageSize pageSizeWithMargin(int mode, int contentWidth, int contentHeight, int leftMargin,
                            int topMargin, float bindWidth);

// The cover page's size: trunc(2 x left margin + 2 x width + spine) by trunc(2 x top margin +
// height).
PageSize coverPageSize(int coverLeftMargin, int coverTopMargin, float coverWidth, float coverHeight,
                       float spineWidth);

// The shape of an album that decides its page files.
struct AlbumShape {
    // The page count chosen for the album (its pages, not its page files).
    int pages = 0;
    bool panoramic = false;
    bool firstPageRight = false;
    bool hasCover = false;
};

// The number of page files: floor(pages / 2), plus 1 when the first page lies on the right, for a
// panoramic album; the pages of a single-page album; one more for the cover page. At most the
// largest int.
int pageFileCount(const AlbumShape& shape);
// Whether the page file at the index is the cover page (index 0 of an album with a cover).
bool isCoverPage(const AlbumShape& shape, int index);
// The page mode of the page file at the index: single pages of a single-page album; in a
// panoramic album whose first page lies on the right, the first page after the cover (or the
// first page without one) and the last page are single pages with binding; every other page
// file is a spread.
PageMode pageModeAt(const AlbumShape& shape, int index);

} // namespace archiving::pagesizing
