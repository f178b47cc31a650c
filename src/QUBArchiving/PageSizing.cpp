// The page sizes of an album.
#include "QUBArchiving/PageSizing.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>

namespace archiving::pagesizing {

int truncated(float x)
{
    // The test must come before the cast, because converting a non-finite or out-of-range float to
    // int is undefined behaviour in C++.
    if (!std::isfinite(x) || x >= 2147483648.0f || x <= -2147483649.0f)
        return 0;
    return int(x);
}

PageSize pageSizeWithMargin(int mode, int contentWidth, int contentHeight, int leftMargin,
                            int topMargin, float bindWidth)
{
    const float w = float(contentWidth);
    const float l = float(leftMargin);
    PageSize size;
    // Both single-page branches add the same terms but group them differently, which can round
    // differently in float, so merging them could change a width. With content 100, left margin 10
    // and binding 5.5 they give 115, while a spread gives 220 and ignores the binding.
    if (mode == kSinglePageOfSpreads)
        size.width = truncated(w + (l + bindWidth));
    else if (mode == kSpread)
        size.width = truncated(2.0f * (l + w));
    else
        size.width = truncated((l + w) + bindWidth);
    size.height = truncated(float(contentHeight) + 2.0f * float(topMargin));
    return size;
}

PageSize coverPageSize(int coverLeftMargin, int coverTopMargin, float coverWidth, float coverHeight,
                       float spineWidth)
{
    return {truncated(2.0f * float(coverLeftMargin) + 2.0f * coverWidth + spineWidth),
            truncated(2.0f * float(coverTopMargin) + coverHeight)};
}

int pageFileCount(const AlbumShape& shape)
{
    // Counted wide: the largest page count with a cover is one more file than an int holds.
    const qint64 pages = std::max(shape.pages, 0);
    // An odd page count loses its half in the division. For example, 20 panoramic pages starting
    // on the right, with a cover, give 10 + 1 + 1 = 12 files.
    const qint64 files = shape.panoramic ? pages / 2 + (shape.firstPageRight ? 1 : 0) : pages;
    return int(std::min<qint64>(files + (shape.hasCover ? 1 : 0), std::numeric_limits<int>::max()));
}

bool isCoverPage(const AlbumShape& shape, int index)
{
    return shape.hasCover && index == 0;
}

PageMode pageModeAt(const AlbumShape& shape, int index)
{
    if (!shape.panoramic)
        return kSinglePage;
    // In that 12-file album, first is 1 and last is 11, so files 1 and 11 are single pages and 2
    // to 10 are nine spreads, 20 pages together. The cover at index 0 gets kSpread here, so
    // callers need isCoverPage to tell it apart.
    const int last = pageFileCount(shape) - 1;
    const int first = shape.hasCover ? 1 : 0;
    if (shape.firstPageRight && (index == first || index == last))
        return kSinglePageOfSpreads;
    return kSpread;
}

} // namespace archiving::pagesizing
