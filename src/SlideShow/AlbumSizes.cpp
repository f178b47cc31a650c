// The page-size texts of a bundle.
#include "SlideShow/AlbumSizes.h"

namespace slideshow {

namespace {

// Numbers in files follow the C locale whatever the user's.
QString sizeText(double width, double height, int dpi)
{
    return QString::asprintf("%.2f X %.2f ( %d ) - MM", width, height, dpi);
}

} // namespace

AlbumSizeTexts albumSizeTexts(const AlbumDimensions& a)
{
    double pageWidth = a.pageWidth;
    double firstLastWidth = a.pageWidth;
    if (a.panoramic && a.hasCover && a.firstPageRight)
        firstLastWidth = a.pageWidth / 2;
    else if (a.panoramic && !a.hasCover && a.firstPageRight)
        pageWidth = 2 * (a.pageWidth - a.bindWidth);
    // A book without a cover whose first page lies on the left is spreads throughout: its first
    // and last page files are spreads like the others.
    return {sizeText(pageWidth, a.pageHeight, a.dpi), sizeText(a.coverWidth, a.coverHeight, a.dpi),
            sizeText(firstLastWidth, a.pageHeight, a.dpi)};
}

} // namespace slideshow
