// The page-size texts of a bundle's album information.
#include "SlideShow/AlbumSizes.h"

#include <gtest/gtest.h>

using slideshow::AlbumDimensions;
using slideshow::albumSizeTexts;

TEST(AlbumSizesTest, PageAndFirstPageSizesFollowTheAlbumKind)
{
    const struct {
        const char* album;
        bool panoramic, hasCover, firstRight;
        const char* page;
        const char* firstLast;
    } cases[] = {
        {"single pages", false, false, false, "200.00 X 150.50 ( 300 ) - MM",
         "200.00 X 150.50 ( 300 ) - MM"},
        {"single pages, first right", false, true, true, "200.00 X 150.50 ( 300 ) - MM",
         "200.00 X 150.50 ( 300 ) - MM"},
        {"panoramic with cover, first right", true, true, true, "200.00 X 150.50 ( 300 ) - MM",
         "100.00 X 150.50 ( 300 ) - MM"},
        {"panoramic with cover, first left", true, true, false, "200.00 X 150.50 ( 300 ) - MM",
         "200.00 X 150.50 ( 300 ) - MM"},
        // The page is the lone first page with its binding; a spread is twice it less the
        // binding.
        {"panoramic without cover, first right", true, false, true, "390.00 X 150.50 ( 300 ) - MM",
         "200.00 X 150.50 ( 300 ) - MM"},
        // The page is a spread, as every page file of the book is, the first and last too.
        {"panoramic without cover, first left", true, false, false, "200.00 X 150.50 ( 300 ) - MM",
         "200.00 X 150.50 ( 300 ) - MM"},
    };
    for (const auto& c : cases) {
        AlbumDimensions a;
        a.pageWidth = 200;
        a.pageHeight = 150.5;
        a.coverWidth = 420.126;
        a.coverHeight = 160;
        a.bindWidth = 5;
        a.dpi = 300;
        a.panoramic = c.panoramic;
        a.hasCover = c.hasCover;
        a.firstPageRight = c.firstRight;
        const auto texts = albumSizeTexts(a);
        EXPECT_EQ(texts.pageSize.toStdString(), c.page) << c.album;
        EXPECT_EQ(texts.firstLastPageSize.toStdString(), c.firstLast) << c.album;
        EXPECT_EQ(texts.coverPageSize.toStdString(), "420.13 X 160.00 ( 300 ) - MM") << c.album;
    }
}
