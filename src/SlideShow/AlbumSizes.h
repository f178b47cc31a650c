// The page-size texts of a bundle's "AlbumInfo": "PageSize", "CoverPageSize" and
// "FirstLastPageSize", each "%.2f X %.2f ( %d ) - MM" with the page resolution.
#pragma once

#include <QString>

namespace slideshow {

// Sizes in millimetres, converted from the album's pixels at its resolution.
struct AlbumDimensions {
    // The album's page as its page files hold it, whatever page is shown: a spread of a panoramic
    // album, except the lone first page (with its binding) of one without a cover whose first page
    // lies on the right; a page of a single-page album.
    double pageWidth = 0;
    double pageHeight = 0;
    double coverWidth = 0;
    double coverHeight = 0;
    double bindWidth = 0;
    int dpi = 0;
    bool panoramic = false;
    bool hasCover = false;
    bool firstPageRight = false;
};

struct AlbumSizeTexts {
    QString pageSize;
    QString coverPageSize;
    QString firstLastPageSize;
};

AlbumSizeTexts albumSizeTexts(const AlbumDimensions& album);

} // namespace slideshow
