// Cut-outs of square thumbnails and albumFacts spread pages, made and read back from the cache.
#include "thumbctrl/ThumbCache.h"
#include "thumbctrl/ThumbPictures.h"

#include "TestEnvironment.h"
#include "ThumbFixtures.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace thumbctrl;
using namespace thumbfix;

namespace {

// A 100 x 100 source in buffer order whose pixel (x, y) holds red x and green y.
QImage coordinateSource()
{
    // Both coordinates stay below 100, so each fits an 8-bit channel unchanged and any pixel of a
    // cut-out names the source pixel it was copied from.
    QImage source(100, 100, QImage::Format_RGB888);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            source.setPixel(x, y, qRgb(x, y, 0));
    return source;
}

// w0 and h0 are the picture's real size handed to the call, width and height the expected size of
// the cut-out, and column and row the source pixel expected at its top left corner.
struct CutCase {
    int w0, h0;
    int width, height;
    int column, row;
};

class CutOut : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutOut, TakesTheCentredPictureArea)
{
    const CutCase c = GetParam();
    const QImage out = CreatePhotoFromPictureThumb(coordinateSource(), c.w0, c.h0, 100, 100, {},
                                                   -1);
    ASSERT_EQ(out.size(), QSize(c.width, c.height));
    // Checking the four corners catches both a shifted cut and any scaling. For the 300 x 400 case
    // the last column, 74, must hold red 74 + 12 = 86.
    for (int y : {0, c.height - 1}) {
        for (int x : {0, c.width - 1}) {
            EXPECT_EQ(qRed(out.pixel(x, y)), x + c.column);
            EXPECT_EQ(qGreen(out.pixel(x, y)), y + c.row);
        }
    }
}

// A 400 x 300 picture fills 100 x 75 of the square and leaves 25 rows, 12.5 on each side. The
// table fixes how the half is rounded: the upright case starts at column 12, the lying one at row
// 13. A 50 x 40 picture is smaller than the square, so it starts at (100 - 50) / 2 = 25 and (100 -
// 40) / 2 = 30.
INSTANTIATE_TEST_SUITE_P(Table, CutOut,
                         ::testing::Values(CutCase{400, 300, 100, 75, 0, 13}, // rows 13-87
                                           CutCase{50, 40, 50, 40, 25, 30},   // no scaling
                                           CutCase{300, 400, 75, 100, 12, 0}));

TEST(CutOutFaults, ZeroOrNegativeFactsGiveNothing)
{
    const QImage source = coordinateSource();
    EXPECT_TRUE(CreatePhotoFromPictureThumb(source, 0, 40, 100, 100, {}, -1).isNull());
    EXPECT_TRUE(CreatePhotoFromPictureThumb(source, 50, -3, 100, 100, {}, -1).isNull());
    EXPECT_TRUE(CreatePhotoFromPictureThumb(source, 50, 40, 0, 100, {}, -1).isNull());
    // At this ratio the picture's height shrinks to far less than one pixel. Either a null image
    // or one no wider than the thumbnail is accepted; the second call runs only if the first gave
    // an image.
    EXPECT_TRUE(CreatePhotoFromPictureThumb(source, 2000000000, 7, 100, 100, {}, -1).isNull()
                || CreatePhotoFromPictureThumb(source, 2000000000, 7, 100, 100, {}, -1).width()
                    <= 100);
}

QVariantMap albumFacts(int pages, bool cover, bool firstRight, bool templ = false)
{
    // The keys are looked up by these exact spellings, so they must stay as they are. ISPANAROMIC
    // is true in every map built here; the tests vary only the other facts.
    return {{"TOTALPAGES", pages},
            {"ISPANAROMIC", true},
            {"HASCOVERPAGE", cover},
            {"ISTEMPLATE", templ},
            {"FIRSTPAGEPOSITION", firstRight}};
}

TEST(SpreadPages, WhichPagesAreSpreads)
{
    // Pages count from 0, so in an album of ten without a cover the single pages are 0 and 9. Page
    // 0 lies on the right and page 9 on the left.
    const QVariantMap plain = albumFacts(10, false, true);
    EXPECT_EQ(spreadSideOf(plain, 0), SpreadSide::RightHand);
    EXPECT_EQ(spreadSideOf(plain, 9), SpreadSide::LeftHand);
    for (int page = 1; page <= 8; ++page)
        EXPECT_EQ(spreadSideOf(plain, page), SpreadSide::None) << page;
    EXPECT_EQ(spreadSideOf(plain, -1), SpreadSide::None);
    EXPECT_EQ(spreadSideOf({}, 0), SpreadSide::None);
    // The first page on the left: every page file is a whole spread.
    for (int page = 0; page < 10; ++page)
        EXPECT_EQ(spreadSideOf(albumFacts(10, false, false), page), SpreadSide::None) << page;

    // The cover takes index 0 but still counts in TOTALPAGES. The single pages are therefore 1 and
    // 9, and 10 is already outside the album.
    const QVariantMap covered = albumFacts(10, true, true);
    EXPECT_EQ(spreadSideOf(covered, 0), SpreadSide::None);
    EXPECT_EQ(spreadSideOf(covered, 1), SpreadSide::RightHand);
    EXPECT_EQ(spreadSideOf(covered, 9), SpreadSide::LeftHand);
    EXPECT_EQ(spreadSideOf(covered, 10), SpreadSide::None);
    // Here page 1 is the first page after the cover and also the last one; the right-hand answer
    // wins.
    EXPECT_EQ(spreadSideOf(albumFacts(2, true, true), 1), SpreadSide::RightHand);
    for (int page = 0; page < 10; ++page) {
        EXPECT_EQ(spreadSideOf(albumFacts(10, true, false), page), SpreadSide::None) << page;
        EXPECT_EQ(spreadSideOf(albumFacts(10, false, false, true), page), SpreadSide::None) << page;
    }
}

class SpreadThumbs : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = dir.path() + "/pages";
        ASSERT_TRUE(QDir().mkpath(folder));
        // The colour is given as blue, green, red and a spare byte, so this is a red page. Its 200
        // x 150 size makes a doubled width easy to tell from the plain one.
        ASSERT_TRUE(writeJpeg(folder + "/PAGE.JPG", 200, 150, {0, 0, 220, 0}));
        ASSERT_TRUE(cache.InitScan(folder, "_thumbs", 0, ""));
    }

    QImage make(const QVariantMap& dict, int page, _tag_FILESLIST& item)
    {
        // The record is replaced on every call, so a test that reuses one item reads the facts of
        // its latest thumbnail.
        item = itemOf(folder + "/PAGE.JPG");
        return cache.MakeThumb("PAGE.JPG", item, 100, 100, 0, dict, page);
    }

    static bool isGrey(QRgb pixel)
    {
        // The grey must match exactly, even after a trip through the cache, while isRed leaves
        // room for the small colour changes of JPEG.
        return qRed(pixel) == 128 && qGreen(pixel) == 128 && qBlue(pixel) == 128;
    }
    static bool isRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 30; }

    // Declared before the cache, so the cache is destroyed first, while its folder object still
    // exists.
    jorv::test::TempDir dir;
    QString folder;
    ThumbCache cache;
};

TEST_F(SpreadThumbs, FirstAndLastPagesOfAPanoramicAlbumShowOneGreyHalf)
{
    const QVariantMap dict = albumFacts(10, false, true);
    _tag_FILESLIST item;
    const QImage first = make(dict, 0, item);
    EXPECT_EQ(item.nWidth, 400);
    // The 200 x 150 page counts as half of a 400 x 150 spread. Scaled to a width of 100 that is
    // 37.5 rows, cut down to 37.
    ASSERT_EQ(first.size(), QSize(100, 37));
    // Row 18 is the middle of the picture, and columns 10 and 90 lie well inside the left and
    // right halves, away from the seam at 50.
    EXPECT_TRUE(isGrey(first.pixel(10, 18)));
    EXPECT_TRUE(isRed(first.pixel(90, 18)));

    // Stored and read back, the record gives the same spread.
    cache.Add(item, false);
    const QImage read = cache.Get(item, 100, 100, false, dict, 0);
    ASSERT_EQ(read.size(), QSize(100, 37));
    EXPECT_TRUE(isGrey(read.pixel(10, 18)));
    EXPECT_TRUE(isRed(read.pixel(90, 18)));

    // The same file as page 9 swaps the halves: a last page lies on the left and the grey follows
    // it.
    const QImage last = make(dict, 9, item);
    EXPECT_EQ(item.nWidth, 400);
    ASSERT_EQ(last.size(), QSize(100, 37));
    EXPECT_TRUE(isRed(last.pixel(10, 18)));
    EXPECT_TRUE(isGrey(last.pixel(90, 18)));

    // An inner page file is taken as it is, so its width is not doubled and 200 x 150 becomes 100
    // x 75.
    const QImage inner = make(dict, 4, item);
    EXPECT_EQ(item.nWidth, 200);
    EXPECT_EQ(inner.size(), QSize(100, 75));

    // With the first page on the left the first and last page files are spreads like the others.
    EXPECT_EQ(make(albumFacts(10, false, false), 0, item).size(), QSize(100, 75));
    EXPECT_EQ(item.nWidth, 200);
}

TEST_F(SpreadThumbs, WithACoverAndTheFirstPageOnTheRightPagesOneAndLast)
{
    _tag_FILESLIST item;
    EXPECT_EQ(make(albumFacts(10, true, true), 0, item).size(), QSize(100, 75));
    EXPECT_EQ(item.nWidth, 200);
    // The cover before it stayed a plain picture; page 1 now takes the role page 0 has in an album
    // without a cover, with grey on its left.
    const QImage one = make(albumFacts(10, true, true), 1, item);
    EXPECT_EQ(item.nWidth, 400);
    EXPECT_TRUE(isGrey(one.pixel(10, 18)));
    make(albumFacts(10, true, true), 9, item);
    EXPECT_EQ(item.nWidth, 400);
    make(albumFacts(10, true, false), 1, item);
    EXPECT_EQ(item.nWidth, 200);
}

TEST_F(SpreadThumbs, ATemplateIsNeverASpread)
{
    _tag_FILESLIST item;
    EXPECT_EQ(make(albumFacts(10, false, false, true), 0, item).size(), QSize(100, 75));
    EXPECT_EQ(item.nWidth, 200);
}

// A picture with transparent parts (their colour black, as most tools store it) shows them white,
// as the thumbnail's own canvas is: made anew and read back from the cache. Four channels of
// eight and of sixteen bits, and a palette with a transparent entry.
TEST(TransparentThumbs, ShowTheirTransparentPartsWhite)
{
    jorv::test::TempDir dir;
    const QImage::Format formats[] = {QImage::Format_ARGB32, QImage::Format_RGBA64,
                                      QImage::Format_Indexed8};
    QStringList names;
    for (const QImage::Format format : formats) {
        QImage picture(200, 150, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        // An opaque square of 50 x 50 in the middle. At half size it covers about columns 37 to 62
        // and rows 25 to 49, so the pixel (50, 37) checked below is inside it and (5, 5) is in the
        // transparent part.
        for (int y = 50; y < 100; ++y)
            for (int x = 75; x < 125; ++x)
                picture.setPixel(x, y, qRgb(220, 0, 0));
        // The format's number keeps the three files apart in one folder.
        const QString name = QStringLiteral("P%1.PNG").arg(int(format));
        ASSERT_TRUE(picture.convertToFormat(format).save(dir.filePath(name)));
        names << name;
    }
    ThumbCache cache;
    ASSERT_TRUE(cache.InitScan(dir.path(), "_thumbs", 0, ""));
    for (const QString& name : names) {
        _tag_FILESLIST item = itemOf(dir.filePath(name));
        const QImage made = cache.MakeThumb(name, item, 100, 100, 0, {}, -1);
        ASSERT_FALSE(made.isNull()) << name.toStdString();
        cache.Add(item, false);
        const QImage read = cache.Get(item, 100, 100, false, {}, -1);
        for (const QImage& thumb : {made, read}) {
            ASSERT_EQ(thumb.size(), QSize(100, 75)) << name.toStdString();
            EXPECT_EQ(thumb.pixel(5, 5), qRgb(255, 255, 255)) << name.toStdString();
            // Only a difference from white is asked for, because scaling and storing may alter the
            // red a little.
            EXPECT_NE(thumb.pixel(50, 37), qRgb(255, 255, 255)) << name.toStdString();
        }
    }
}

TEST_F(SpreadThumbs, UndecodableFileGivesNothing)
{
    ASSERT_TRUE(writeAll(folder + "/BAD.JPG", "not a picture"));
    _tag_FILESLIST item = itemOf(folder + "/BAD.JPG");
    EXPECT_TRUE(cache.MakeThumb("BAD.JPG", item, 100, 100, 0, {}, -1).isNull());
    // A failed decode must not leave a picture size in the record.
    EXPECT_EQ(item.nWidth, 0);
}

} // namespace
