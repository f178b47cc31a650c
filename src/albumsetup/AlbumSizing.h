// The sizing rules of an album made from an album type of the configuration: lengths converted to
// pixels with the pixel rounding, the size of each page by its page mode, the plan of cover,
// spreads and single pages, and the name proposed for a new album. Single-precision steps are
// computed in float, as the page geometry is everywhere.
#pragma once

#include <QString>
#include <QStringList>

namespace albumsetup {

// The page modes of the page-size computation.
enum PageMode {
    // A single page with binding at the first or last position of a spread album.
    kSinglePageOfSpreads = 0,
    // A two-page spread.
    kSpread = 1,
    // A page of a single-page album.
    kSinglePage = 2,
};

// x becomes ceil(x) when ceil(x) - x is below one half, else it stays x with its fraction: an
// integer field then truncates it to the nearest whole pixel with an exact half going down
// (1180.5 -> 1180, 1180.6 -> 1181), a float field keeps a fraction of at most one half.
float pixelRound(float x);

// A length of an album record (its text, read as a decimal number) in pixels: converted from the
// record's unit at its resolution, with the conversion's own rounding when roundFlag is set.
float recordPixels(const QString& value, int units, float dpi, bool roundFlag = false);
// The same with the pixel rounding, truncated: the album's integer lengths.
int recordWholePixels(const QString& value, int units, float dpi);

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

// The name for a new album in a folder holding the entries: base alone when no entry without a
// "." starts with base; otherwise base followed by the largest number that such an entry carries
// after base (0 when none), plus 1. The number grows further while an entry has that name, so
// the proposal never names an existing entry.
QString nextAlbumName(const QStringList& entries, const QString& base);

} // namespace albumsetup
