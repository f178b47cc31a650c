// The album manager: page names and order, photo counts moving with their pages, page numbers of
// panoramic albums, used-file and favourite lists, template indications, guides, deleting pages
// with their files and opening pages into documents fitted to their place.
#include "QUBArchiving/CAlbumManager.h"

#include "AlbumHostFakes.h"

#include "pageobjects/CCanvasData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using jorv::test::FakeDocument;

// Takes the digits as given and does no padding, so a test spells them out: page("004") gives
// "Page004".
QString page(const char* number)
{
    return QStringLiteral("Page") + QString::fromLatin1(number);
}

// Holds one album that the faked controller reports as the open one. The members are destroyed in
// reverse order, so the fakes in services outlive the album that calls them.
class AlbumManager : public ::testing::Test {
protected:
    // Some answers are read from the controller's album rather than from the object asked, so the
    // album under test must also be the open one.
    void SetUp() override { services.controller->album = &album; }

    // Adds n new pages at the end, each document holding photos = its position + 10.
    void addPages(int n)
    {
        // The position is read afresh on each pass, so pages added to an empty album get 10, 11,
        // 12 and so on. These numbers mark the pages: after a move, a count tells which page it
        // came with.
        for (int i = 0; i < n; ++i) {
            auto document = std::make_unique<FakeDocument>();
            // Set before the document is handed over, so that the count is there when the album
            // takes the page in.
            document->photos = album.getNoOfAlbumPages() + 10;
            album.addActiveDoc(document.get(), album.getNoOfAlbumPages());
            // The album gets a bare pointer and the fixture keeps ownership, which lets a test
            // look at a document after its page was deleted.
            documents.push_back(std::move(document));
        }
    }

    std::vector<QString> names() const
    {
        std::vector<QString> result;
        // Walks the pages in key order, so the result lists the names by position and not in the
        // order they were added.
        for (const auto& [key, record] : album.getActiveAlbumPages())
            result.push_back(record->getAlbumPageName());
        return result;
    }

    std::vector<int> counts() const
    {
        std::vector<int> result;
        for (const auto& [key, count] : album.getNoOfPhotos())
            result.push_back(count);
        return result;
    }

    jorv::test::albumfakes::Installed services;
    CAlbumManager album;
    std::vector<std::unique_ptr<FakeDocument>> documents;
};

TEST_F(AlbumManager, NewAlbumHasTheValuesOfInit)
{
    EXPECT_EQ(album.getVersion(), 6);
    EXPECT_TRUE(album.getReExportFlag());
    EXPECT_EQ(album.getLastPageNo(), 0);
    EXPECT_EQ(album.getNoOfPhotosUsedInAlbum(), 0);
    EXPECT_EQ(album.getNoOfAlbumPages(), 0);
    EXPECT_EQ(album.oDlgSizePhoto(), nullptr);
    EXPECT_FALSE(album.configurationAlbumData().has_value());
    // Tests for null and not just empty: a new album has no version text at all.
    EXPECT_TRUE(album.jorvVersionNo().isNull());
}

// Names come from a counter of the last number given out, not from the number of pages. After
// three pages and one deletion two pages are left; counting them would give Page003 a second time,
// while the counter gives Page004.
TEST_F(AlbumManager, PageNamesAreNeverReused)
{
    addPages(3);
    EXPECT_EQ(names(), (std::vector<QString>{page("001"), page("002"), page("003")}));
    EXPECT_EQ(documents[1]->fileTitle, page("002"));
    album.deletePage(1);
    addPages(1);
    EXPECT_EQ(names(), (std::vector<QString>{page("001"), page("003"), page("004")}));
    std::vector<int> keys;
    for (const auto& entry : album.getActiveAlbumPages())
        keys.push_back(entry.first);
    // The keys are positions and close up after a deletion: Page003 moves from key 2 to key 1 and
    // the new page takes key 2.
    EXPECT_EQ(keys, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(album.getLastPageNo(), 4);
    // Deleting a page closes its document, and does so once.
    EXPECT_EQ(documents[1]->closed, 1);
}

// The new page takes position 0 but is named by the counter, so Page004 stands before Page001. The
// photo counts are keyed by position as well and have to shift together with the pages.
TEST_F(AlbumManager, InsertingAtTheFrontShiftsPagesAndPhotoCounts)
{
    addPages(3);
    FakeDocument front;
    front.photos = 7;
    album.addActiveDoc(&front, 0);
    EXPECT_EQ(names(), (std::vector<QString>{page("004"), page("001"), page("002"), page("003")}));
    // 7 belongs to the inserted document; 10, 11 and 12 have each moved up by one key with their
    // page.
    EXPECT_EQ(counts(), (std::vector<int>{7, 10, 11, 12}));
    EXPECT_EQ(album.getIndex(&front), 0);
    EXPECT_EQ(album.getIndex(documents[2].get()), 3);
}

// The last argument chooses the operation: false takes the page out and inserts it at the target,
// true exchanges the two positions.
TEST_F(AlbumManager, MovingAndSwappingTakeThePhotoCountsAlong)
{
    addPages(5);
    // Raised first so that the check below can see the move clear it.
    services.host->imported = true;
    // Page005 goes from position 4 to 1, and the pages that were at 1 to 3 each go up by one. Its
    // count, 14, goes with it.
    album.swapDocument(4, 1, false);
    EXPECT_EQ(
        names(),
        (std::vector<QString>{page("001"), page("005"), page("002"), page("003"), page("004")}));
    EXPECT_EQ(counts(), (std::vector<int>{10, 14, 11, 12, 13}));
    EXPECT_FALSE(services.host->imported);

    // Only positions 1 and 3 change here: Page005 with 14 photos and Page003 with 12 trade places,
    // and Page002 between them stays.
    album.swapDocument(1, 3, true);
    EXPECT_EQ(
        names(),
        (std::vector<QString>{page("001"), page("003"), page("002"), page("005"), page("004")}));
    EXPECT_EQ(counts(), (std::vector<int>{10, 12, 11, 14, 13}));

    // A move onto the same position and a swap with position 9 of a five-page album both leave the
    // order alone.
    album.swapDocument(2, 2, false);
    album.swapDocument(0, 9, true);
    EXPECT_EQ(counts(), (std::vector<int>{10, 12, 11, 14, 13}));
}

// The index counts from 0 and the text from 1, so 41 gives "042". Three digits are the least width
// and not a limit: 999 gives "1000" uncut.
TEST(CAlbumManagerNames, NumberTextsArePaddedToThreeDigits)
{
    const std::pair<int, const char*> cases[] = {
        {0, "001"}, {41, "042"}, {119, "120"}, {99, "100"}, {999, "1000"}};
    for (const auto& [index, text] : cases) {
        EXPECT_EQ(CAlbumManager::getPageIndex(index), QString::fromLatin1(text)) << index;
        EXPECT_EQ(CAlbumManager::getPageName(index), page(text)) << index;
    }
}

// One row of the display table: the two album flags, the index of the sheet asked for and the text
// expected.
struct DisplayCase {
    bool cover;
    bool firstRight;
    int index;
    const char* display; // nullptr: no such page
};

// With a cover and the first page on the right, sheet 0 is the cover, sheet 1 holds page 1 alone,
// and sheet i from 2 on holds pages 2i-2 and 2i-1. For 20 pages sheet 10 is 18 and 19, sheet 11 is
// the lone page 20, and sheet 12 does not exist. With the first page on the left, sheet i after
// the cover holds 2i-1 and 2i.
TEST_F(AlbumManager, PanoramicAlbumsShowSpreads)
{
    const DisplayCase cases[] = {
        {true, true, 0, "Cover"},
        {true, true, 1, "Page001"},
        {true, true, 2, "Page002 - Page003"},
        {true, true, 11, "Page020"},
        {true, true, 12, nullptr},
        {true, true, -1, nullptr},
        {true, false, 1, "Page001 - Page002"},
        // Without a cover, the first page on the left: ten spreads of the twenty pages.
        {false, false, 0, "Page001 - Page002"},
        {false, false, 1, "Page003 - Page004"},
        {false, false, 9, "Page019 - Page020"},
        // The first page on the right: a lone first page, nine spreads, a lone last page.
        {false, true, 0, "Page001"},
        {false, true, 1, "Page002 - Page003"},
        {false, true, 10, "Page020"},
    };
    album.setIsPanaromic(true);
    // The sheets are worked out from this number alone; no page or document is added to the album.
    album.setNoOfPages(20);
    for (const DisplayCase& c : cases) {
        album.setHasCoverPage(c.cover);
        album.setAlbumFirstPgPosition(c.firstRight);
        const QString display = album.getPageNameForDisplay(c.index);
        if (c.display)
            EXPECT_EQ(display, QString::fromLatin1(c.display)) << c.index;
        else
            EXPECT_TRUE(display.isNull()) << c.index;
    }
    // An ordinary album has one page to a sheet, so index 4 is page 5 whatever the two flags were
    // left at by the last row.
    album.setIsPanaromic(false);
    EXPECT_EQ(album.getPageNameForDisplay(4), page("005"));
}

// Must agree with getPageNameForDisplay on the same sheets. The cover has no number and gives an
// empty optional, just as an index outside the album does, so a caller can't tell the two apart
// from this answer.
TEST_F(AlbumManager, QuestionsNamePagesByTheNumbersTheDisplayNamesShow)
{
    // The same pages as the display names above, as numbers counted from 1 (0: a single page).
    struct NumbersCase {
        bool cover;
        bool firstRight;
        int index;
        // Without a cover and with the first page on the right, sheet i from 1 on holds 2i and
        // 2i+1: sheet 1 is {2, 3}, and sheet 10 would be {20, 21} but ends at 20, giving {20, 0}.
        std::optional<std::pair<int, int>> numbers;
    };
    const NumbersCase cases[] = {
        {true, true, 0, std::nullopt},        {true, true, 1, std::pair{1, 0}},
        {true, true, 2, std::pair{2, 3}},     {true, true, 10, std::pair{18, 19}},
        {true, true, 11, std::pair{20, 0}},   {true, true, 12, std::nullopt},
        {true, true, -1, std::nullopt},       {true, false, 1, std::pair{1, 2}},
        {false, false, 0, std::pair{1, 2}},   {false, false, 1, std::pair{3, 4}},
        {false, false, 9, std::pair{19, 20}}, {false, true, 0, std::pair{1, 0}},
        {false, true, 1, std::pair{2, 3}},    {false, true, 10, std::pair{20, 0}},
    };
    album.setIsPanaromic(true);
    album.setNoOfPages(20);
    for (const NumbersCase& c : cases) {
        album.setHasCoverPage(c.cover);
        album.setAlbumFirstPgPosition(c.firstRight);
        EXPECT_EQ(album.pageNumbersOf(c.index), c.numbers) << c.index;
    }
    album.setIsPanaromic(false);
    // Index 4 of an ordinary album is page 5 with no partner.
    EXPECT_EQ(album.pageNumbersOf(4), (std::pair<int, int>{5, 0}));
}

// Side 1 asks for the lower number of a spread and side 0 for the higher: sheet 2 after a cover,
// first page on the right, gives "Page 002" for side 1 and "Page 003" for side 0. A lone last page
// answers to side 0, and these texts have a space that the page names lack.
TEST_F(AlbumManager, PageNumbersOfSpreadsFollowTheSide)
{
    struct Case {
        bool panoramic, cover, firstRight;
        int index, side;
        const char* text;
    };
    // The ordinary album in the first row takes its number as it stands: 5 gives "Page 005". The
    // panoramic rows count sheets from 0, so without a cover and with the first page on the left,
    // sheet 3 holds pages 7 and 8 and side 0 gives "Page 008".
    const Case cases[] = {
        {false, false, false, 5, 0, "Page 005"}, {true, true, true, 0, 0, "Cover"},
        {true, true, true, 1, 0, "Page 001"},    {true, true, true, 2, 0, "Page 003"},
        {true, true, true, 2, 1, "Page 002"},    {true, true, true, 11, 0, "Page 020"},
        {true, true, true, 12, 0, nullptr},      {true, true, false, 2, 0, "Page 004"},
        {true, true, false, 2, 1, "Page 003"},   {true, false, false, 0, 1, "Page 001"},
        {true, false, false, 0, 0, "Page 002"},  {true, false, false, 3, 0, "Page 008"},
        {true, false, false, 9, 0, "Page 020"},  {true, false, true, 0, 1, "Page 001"},
        {true, false, true, 3, 0, "Page 007"},   {true, false, true, 10, 0, "Page 020"},
    };
    album.setNoOfPages(20);
    for (const Case& c : cases) {
        album.setIsPanaromic(c.panoramic);
        album.setHasCoverPage(c.cover);
        album.setAlbumFirstPgPosition(c.firstRight);
        const QString text = album.getPageNameFromDocNo(c.index, c.side);
        if (c.text)
            EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.index << " " << c.side;
        else
            EXPECT_TRUE(text.isNull()) << c.index;
    }
}

// The two albums differ in the flag on purpose. With the first page on the right, sheet 11 is the
// lone page 20; on the left it would hold pages 21 and 22, which a 20-page album lacks. The answer
// Page020 thus shows that the flag came from the controller's album.
TEST_F(AlbumManager, PageNumbersTakeTheFirstPageSideOfTheOpenAlbum)
{
    CAlbumManager open;
    open.setAlbumFirstPgPosition(true);
    services.controller->album = &open;
    album.setIsPanaromic(true);
    album.setHasCoverPage(true);
    album.setNoOfPages(20);
    EXPECT_EQ(album.getPageNameForDisplay(11), page("020"));
}

// The file list keeps one entry for each placement and the unique list one for each photo. Paths
// are compared without regard to case and stored in upper case.
TEST(CAlbumManagerFiles, AUseIsCountedPerPlacementAndAPhotoOnce)
{
    CAlbumManager album;
    album.addToFileList(QStringLiteral("/p/a.jpg"), true);
    album.addToFileList(QStringLiteral("/P/A.JPG"), true);
    EXPECT_EQ(album.getNoOfFilesUsedInAlbum(), 2);
    EXPECT_EQ(album.getUniquePhotoList(), QStringList{QStringLiteral("/P/A.JPG")});
    // Takes away one of the two placements. The photo stays in the unique list as long as another
    // placement is left.
    album.removeFromFileList(QStringLiteral("/p/a.jpg"), true);
    EXPECT_EQ(album.getFileList(), QStringList{QStringLiteral("/P/A.JPG")});
    EXPECT_EQ(album.getNoOfUniquePhotosUsedInAlbum(), 1);
    EXPECT_TRUE(album.isFileUsedInAlbum(QStringLiteral("/p/A.jpg")));
    // A path that is not in the list is passed over without touching the other entries.
    album.removeFromFileList(QStringLiteral("/unused.jpg"), true);
    album.removeFromFileList(QStringLiteral("/p/a.jpg"), true);
    EXPECT_TRUE(album.getFileList().isEmpty());
    EXPECT_TRUE(album.getUniquePhotoList().isEmpty());

    // With false the file is counted as used but not as a photo, so the unique list stays empty.
    album.addToFileList(QStringLiteral("/frames/f.png"), false);
    EXPECT_TRUE(album.getUniquePhotoList().isEmpty());
}

// Adding puts a photo at the front, appending puts it at the end. Both store the path in upper
// case.
TEST(CAlbumManagerFiles, FavouritesAreNewestFirstAndCaseInsensitive)
{
    CAlbumManager album;
    album.addFileToFavPhotoList(QStringLiteral("/p/one.jpg"));
    album.addFileToFavPhotoList(QStringLiteral("/p/two.jpg"));
    // The same photo in another case is already in the list: it is neither added again nor moved
    // to the front, so TWO stays ahead of ONE.
    album.addFileToFavPhotoList(QStringLiteral("/P/ONE.jpg"));
    ASSERT_EQ(album.getNoFavPhotosInAlbum(), 2);
    EXPECT_EQ(album.getAtOfFavFileName(0), QStringLiteral("/P/TWO.JPG"));
    EXPECT_EQ(album.getAtOfFavFileName(1), QStringLiteral("/P/ONE.JPG"));
    // An index past the end gives a null string.
    EXPECT_TRUE(album.getAtOfFavFileName(2).isNull());
    EXPECT_TRUE(album.isFileUsedInFavorites(QStringLiteral("/p/Two.JPG")));
    album.appendFileToFavPhotoList(QStringLiteral("/p/three.jpg"));
    EXPECT_EQ(album.getAtOfFavFileName(2), QStringLiteral("/P/THREE.JPG"));
    album.removeFileFromFavPhotoList(QStringLiteral("/p/two.jpg"));
    EXPECT_FALSE(album.isFileUsedInFavorites(QStringLiteral("/P/TWO.JPG")));
    EXPECT_EQ(album.getNoFavPhotosInAlbum(), 2);
}

// The list is handed over with its duplicates: two placements of one photo give two entries, in
// the upper case in which they are stored.
TEST_F(AlbumManager, FileListGoesToTheImportList)
{
    album.addToFileList(QStringLiteral("/a.jpg"), true);
    album.addToFileList(QStringLiteral("/a.jpg"), true);
    album.add_FileList_Data_To_ImportList();
    EXPECT_EQ(services.host->importList, (std::vector<QString>{"/A.JPG", "/A.JPG"}));
}

// The last argument is the mode. 0 and 1 append an entry or replace the one with the same page
// path, 2 removes it, and another number changes nothing.
TEST(CAlbumManagerTemplates, IndicationsAreAppendedReplacedAndRemovedByPagePath)
{
    CAlbumManager album;
    // In mode 0 an empty template name for an unlisted page adds nothing.
    album.appendOrReplaceTemplate(QString(), QStringLiteral("/x/p1.xpg"), 0);
    EXPECT_EQ(album.getSizeForTemplateIndication(true), 0);
    album.appendOrReplaceTemplate(QStringLiteral("T1"), QStringLiteral("/x/p1.xpg"), 0);
    album.appendOrReplaceTemplate(QStringLiteral("T2"), QStringLiteral("/x/p2.xpg"), 0);
    // The path matches the first entry apart from its case, so T3 takes the place of T1 and the
    // order stays.
    album.appendOrReplaceTemplate(QStringLiteral("T3"), QStringLiteral("/X/P1.XPG"), 1);
    EXPECT_EQ(album.getTemplateArr(), (QStringList{"T3", "T2"}));
    // Mode 1, unlike mode 0, does add an entry whose template name is empty.
    album.appendOrReplaceTemplate(QString(), QStringLiteral("/x/p9.xpg"), 1);
    EXPECT_EQ(album.getSizeForTemplateIndication(true), 3);
    // The first argument picks one of two parallel lists: true the template names, false the page
    // paths. They must stay equally long, since one index serves both.
    EXPECT_EQ(album.getAtForTemplateIndication(false, 2), QStringLiteral("/x/p9.xpg"));
    album.appendOrReplaceTemplate(QString(), QStringLiteral("/x/none.xpg"), 2);
    album.appendOrReplaceTemplate(QStringLiteral("T"), QStringLiteral("/x/p1.xpg"), 5);
    EXPECT_EQ(album.getSizeForTemplateIndication(false), 3);
    // Removal goes by the path and takes the entry out of both lists: T2 disappears, and p9 moves
    // from index 2 to 1 in each.
    album.appendOrReplaceTemplate(QString(), QStringLiteral("/x/P2.xpg"), 2);
    EXPECT_EQ(album.getTemplateArr(), (QStringList{"T3", ""}));
    EXPECT_EQ(album.getAtForTemplateIndication(false, 1), QStringLiteral("/x/p9.xpg"));
    EXPECT_EQ(album.getAtForTemplateIndication(true, 7), QStringLiteral(""));
    // Needed besides the line before, because a null QString compares equal to an empty one. Past
    // the end the answer is empty but not null.
    EXPECT_FALSE(album.getAtForTemplateIndication(true, 7).isNull());
}

// Guides are held by shared pointers, and adding the same object a second time does not list it
// twice.
TEST(CAlbumManagerGuides, AGuideIsKeptOnceAndFoundByItsRectangle)
{
    CAlbumManager album;
    auto first = std::make_shared<GridLine>();
    first->setGirddLineRect({0, 0, 10, 10});
    auto second = std::make_shared<GridLine>();
    second->setGirddLineRect({5, 5, 10, 10});
    album.addAlbumGridLine(first);
    album.addAlbumGridLine(second);
    album.addAlbumGridLine(first);
    EXPECT_EQ(album.getAlbumGridLinesCount(), 2);
    // The point lies in both rectangles, and the guide added first is the one found.
    EXPECT_EQ(album.getGridLineFromPoint({7, 7}), first);
    EXPECT_EQ(album.getGridLineFromPoint({50, 50}), nullptr);
    // Removal goes by the object's address. The second guide then moves up to index 0, and index 1
    // is past the end.
    album.removeAlbumGridLine(first.get());
    EXPECT_EQ(album.getGridLineObject(0), second);
    EXPECT_EQ(album.getGridLineObject(1), nullptr);
}

// The first two rows sit on the bounds and must pass: a description of 1 to 50 characters, width
// and height 0 to 30000, DPI 0 to 600, unit 0 to 3, margins 0 to 10000. Each other row steps
// outside just one of these.
TEST(CAlbumManagerSettings, PageSettingsAreCheckedWithTheirBounds)
{
    struct Case {
        int descriptionLength, width, dpi, unit, margin;
        bool valid;
    };
    const Case cases[] = {
        {50, 30000, 600, 3, 10000, true}, {1, 0, 0, 0, 0, true},
        {51, 100, 300, 0, 0, false},      {0, 100, 300, 0, 0, false},
        {10, 100, 601, 0, 0, false},      {10, 30001, 300, 0, 0, false},
        {10, 100, 300, 4, 0, false},      {10, 100, 300, 0, 10001, false},
        {10, -1, 300, 0, 0, false},
    };
    for (const Case& c : cases) {
        // A new album for each row, so that no value is carried over from the row before.
        CAlbumManager album;
        album.setDescription(QString(c.descriptionLength, QLatin1Char('d')));
        album.setAlbumWidth(c.width);
        // One value serves as both width and height, and one margin serves as top, left and
        // outline below. A refused row therefore does not tell which of these fields was at fault.
        album.setAlbumHeight(c.width);
        album.setDPI(c.dpi);
        album.setAlbumUnit(c.unit);
        album.setAlbumTopMargin(c.margin);
        album.setAlbumLeftMargin(c.margin);
        album.setAlbumOutlineWidth(c.margin);
        EXPECT_EQ(album.isValidPageSettings(), c.valid)
            << c.descriptionLength << " " << c.width << " " << c.dpi << " " << c.unit << " "
            << c.margin;
    }
}

// Fractions are cut off and not rounded when the size is stored: 1200.9 becomes 1200. Asking for
// the size later gives the cut value back.
TEST(CAlbumManagerSettings, SizesAndForwardsReachTheSettingsObjects)
{
    CAlbumManager album;
    album.setAlbumSize({1200.9, 800.4});
    EXPECT_EQ(album.getAlbumWidth(), 1200);
    EXPECT_EQ(album.getAlbumHeight(), 800);
    album.setCoverPageWidth(2500);
    EXPECT_EQ(album.getPageSettings().coverPageWidth(), 2500.0f);
    album.setSpineWidth(12.5f);
    album.setBarcodePath(QStringLiteral("/b.png"));
    EXPECT_EQ(album.getProjectSettings().spineWidth(), 12.5f);
    EXPECT_EQ(album.barCodePath(), QStringLiteral("/b.png"));
    album.setProjPath(QStringLiteral("/albums"));
    album.setProjName(QStringLiteral("Summer"));
    // The path of the album file is put together from the project folder, the project name and the
    // extension .xlb.
    EXPECT_EQ(album.get_LBM_FilePath(), QStringLiteral("/albums/Summer.xlb"));
    EXPECT_EQ(album.getAlbumSize().width, 1200.0);
}

// The size depends on which page the controller reports as current: at index 0 of an album with a
// cover it is the cover's size, and at index 1 the album's own. Code that needs a certain one has
// to mind the current index.
TEST_F(AlbumManager, TheCoverSizeIsTheAlbumSizeWhileTheCoverIsCurrent)
{
    album.setAlbumSize({1000, 700});
    album.setHasCoverPage(true);
    album.getPageSettings().setCoverPageWidth(2100.5f);
    album.getPageSettings().setCoverPageHeight(750.0f);
    EXPECT_EQ(album.getAlbumSize().width, 2100.5);
    services.controller->albumIndex = 1;
    EXPECT_EQ(album.getAlbumSize().width, 1000.0);
}

// Detaching a document leaves its page in the album, which is then a closed page. Attaching
// another document sets its title, takes its photo count and marks the page as not new.
TEST_F(AlbumManager, DocumentsAreAttachedAndDetached)
{
    addPages(2);
    album.removeDocument(0);
    album.removeDocument(1);
    EXPECT_EQ(album.getOpenDocumentCount(), 0);
    FakeDocument opened;
    opened.photos = 4;
    album.setActiveAlbumPage(&opened, 1);
    EXPECT_EQ(album.getDocPtr(1), &opened);
    EXPECT_FALSE(album.getActiveAlbumPage(1)->isNew());
    // The count is taken from the document just attached and replaces the 11 that came with the
    // first one.
    EXPECT_EQ(album.getNoOfPhotos().at(1), 4);
    EXPECT_EQ(opened.fileTitle, page("002"));
    EXPECT_EQ(album.getOpenDocumentCount(), 1);
    EXPECT_EQ(album.getDocPtr(2), nullptr);
    EXPECT_EQ(album.getActiveAlbumPage(-1), nullptr);
    album.setActivePg(1, true);
    // Position 5 does not exist in this two-page album, and the call passes over it.
    album.setActivePg(5, false);
    EXPECT_TRUE(album.getActiveAlbumPage(1)->isNew());
    // Page 0 has no document at this point, yet a null pointer is not matched with it.
    EXPECT_EQ(album.getIndex(nullptr), -1);
}

// Adds a real folder to the album. The project lies one level below the temporary root and the
// pages one level below the project, so a path that climbs out by a step or two still ends inside
// the root, which is deleted with the fixture.
class AlbumFolder : public AlbumManager {
protected:
    void SetUp() override
    {
        // The base must run first, since it makes this album the open one.
        AlbumManager::SetUp();
        ASSERT_TRUE(root.isValid());
        project = root.path() + QStringLiteral("/album");
        ASSERT_TRUE(QDir().mkpath(project + QStringLiteral("/Trip")));
        album.setProjPath(project);
        album.setProjName(QStringLiteral("Trip"));
    }

    // Writes one byte, which tests can later look for to see whether a file was rewritten. A
    // failed check leaves only this helper, and the test goes on.
    void touch(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    QString pageFile(const char* name, const char* extension) const
    {
        return project + QStringLiteral("/Trip/") + QString::fromLatin1(name)
            + QString::fromLatin1(extension);
    }

    QTemporaryDir root;
    QString project;
};

// Later pages change their position but not their name, so their files stay as they are on disk
// and only the look-up by position moves. Both the .xpg and the .xbi file of the deleted page must
// go.
TEST_F(AlbumFolder, DeletingAPageRemovesItsFilesAndMovesTheLaterPagesDown)
{
    addPages(3);
    for (const char* name : {"Page001", "Page002", "Page003"}) {
        touch(pageFile(name, ".xpg"));
        touch(pageFile(name, ".xbi"));
    }
    album.deletePage(1);
    EXPECT_FALSE(QFile::exists(pageFile("Page002", ".xpg")));
    EXPECT_FALSE(QFile::exists(pageFile("Page002", ".xbi")));
    EXPECT_TRUE(QFile::exists(pageFile("Page003", ".xpg")));
    EXPECT_EQ(album.getPageNameFromLst(1), page("003"));
    EXPECT_EQ(counts(), (std::vector<int>{10, 12}));
    // The path is built from the page's name and not from its position: position 1 now leads to
    // Page003.
    EXPECT_EQ(album.getPagePath(1, QStringLiteral(".xpg")), pageFile("Page003", ".xpg"));
}

TEST_F(AlbumFolder, PageAndProjectNamesThatLeaveTheFolderTouchNothing)
{
    addPages(1);
    // The two files lie just where the bad names would lead: "../x" from the Trip folder is x.xpg
    // in the project, and page "x" in a project called ".." is x.xpg in the root.
    touch(project + QStringLiteral("/x.xpg"));
    touch(root.path() + QStringLiteral("/x.xpg"));
    // For a parent step, an absolute path or an empty name the answer is an empty path, which
    // callers must take as no file.
    for (const char* name : {"../x", "..", "/x", ""}) {
        album.getActiveAlbumPage(0)->setAlbumPageName(QString::fromLatin1(name));
        EXPECT_TRUE(album.getPagePath(0, QStringLiteral(".xpg")).isEmpty()) << name;
    }
    album.getActiveAlbumPage(0)->setAlbumPageName(QStringLiteral("x"));
    // The page name is harmless now, so the empty path comes from the project name alone.
    album.setProjName(QStringLiteral(".."));
    EXPECT_TRUE(album.getPagePath(0, QStringLiteral(".xpg")).isEmpty());
    album.getActiveAlbumPage(0)->setAlbumPageName(QStringLiteral("../x"));
    album.setProjName(QStringLiteral("Trip"));
    // The page still leaves the album although it has no usable path; only the work on files is
    // skipped.
    album.deletePage(0);
    EXPECT_EQ(album.getNoOfAlbumPages(), 0);
    EXPECT_TRUE(QFile::exists(project + QStringLiteral("/x.xpg")));
    EXPECT_TRUE(QFile::exists(root.path() + QStringLiteral("/x.xpg")));
}

// A page counts as missing when its .xpg file is not there. No .xbi files are made here, and
// Page001 and Page003 are kept all the same.
TEST_F(AlbumFolder, MissingPagesAreDroppedInMemoryOrWithTheAlbumFileRewritten)
{
    addPages(3);
    for (const char* name : {"Page001", "Page003"})
        touch(pageFile(name, ".xpg"));
    const QString albumFile = album.get_LBM_FilePath();
    touch(albumFile);
    // Only looking: the pages go from the model, the album file stays as it was.
    EXPECT_TRUE(album.dropMissingPageFiles());
    EXPECT_EQ(album.getNoOfAlbumPages(), 2);
    EXPECT_EQ(album.getPageNameFromLst(1), page("003"));
    // Page002 takes its count of 11 along, and Page003 moves to position 1 with its 12.
    EXPECT_EQ(counts(), (std::vector<int>{10, 12}));
    QFile file(albumFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("x"));
    // The same QFile is opened again further down, which fails while it is still open.
    file.close();
    // The result tells whether something was dropped; with the two remaining files present there
    // is nothing left to do.
    EXPECT_FALSE(album.dropMissingPageFiles());
    // Validating drops as well and rewrites the album file.
    addPages(1);
    // The page just added is Page004 and has no file, so it is the one dropped here.
    album.validatePageFileList();
    EXPECT_EQ(album.getNoOfAlbumPages(), 2);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_NE(file.readAll(), QByteArray("x"));
}

// Opening closed pages into documents whose canvas record the test keeps.
class OpenPage : public AlbumFolder {
protected:
    void SetUp() override
    {
        AlbumFolder::SetUp();
        // Each document made gets the address of the fixture's canvas, so a test can read what
        // opening did to the canvas without going through the document.
        services.factory->make = [this] {
            auto document = std::make_unique<FakeDocument>();
            document->canvasRecord = &canvas;
            return document;
        };
        album.setAlbumSize({1000, 600});
        album.setDPI(300);
        // DPI and size equal the album's, so opening a page changes nothing that counts as an edit
        // until a test makes the two differ.
        canvas.setDPI(300);
        canvas.setCanvasSize({1000, 600});
        addPages(4);
        // The pages are first added with documents and then detached, which leaves four closed
        // pages, Page001 to Page004.
        for (int i = 0; i < 4; ++i)
            album.removeDocument(i);
    }

    // Opens a closed page and expects true, meaning that a new document was made and handed over
    // in opened. The pointer returned holds only until the next call, which replaces that
    // document.
    FakeDocument* open(int index)
    {
        IPageDocument* document = nullptr;
        EXPECT_TRUE(album.returnUpdatedDocument(index, document, opened));
        EXPECT_EQ(document, opened.get());
        return dynamic_cast<FakeDocument*>(opened.get());
    }

    // Shared by all documents the factory makes, so what one opening sets is still there at the
    // next unless the test resets it.
    CCanvasData canvas;
    std::unique_ptr<IPageDocument> opened;
};

// For a page that is already open the answer is false and the existing document. Nothing is handed
// over and the factory is not asked, so the caller has nothing to own.
TEST_F(OpenPage, AnOpenPageGivesItsDocument)
{
    FakeDocument shown;
    album.setActiveAlbumPage(&shown, 2);
    IPageDocument* document = nullptr;
    EXPECT_FALSE(album.returnUpdatedDocument(2, document, opened));
    EXPECT_EQ(document, &shown);
    EXPECT_EQ(opened, nullptr);
    EXPECT_TRUE(services.factory->opened.empty());
}

// Unit, margins, description, outline width and code are copied to the canvas without marking the
// document as edited. Size and DPI already agree, so nothing is rearranged either.
TEST_F(OpenPage, AClosedPageIsReadWithTheAlbumSettings)
{
    album.setAlbumUnit(2);
    album.setAlbumLeftMargin(12);
    album.setAlbumTopMargin(14);
    album.setDescription(QStringLiteral("A4"));
    album.setAlbumOutlineWidth(3);
    album.setAlbumCode(QStringLiteral("AC"));
    FakeDocument* document = open(1);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(services.factory->opened, (std::vector<QString>{pageFile("Page002", ".xpg")}));
    EXPECT_EQ(canvas.getCanvasUnit(), 2);
    EXPECT_EQ(canvas.getCanvasLeftMargin(), 12);
    EXPECT_EQ(canvas.getCanvasTopMargin(), 14);
    EXPECT_EQ(canvas.getDescription(), QStringLiteral("A4"));
    EXPECT_EQ(canvas.getCanvasOutlineWidth(), 3);
    EXPECT_EQ(canvas.getAlbumCode(), QStringLiteral("AC"));
    EXPECT_FALSE(document->edited);
    EXPECT_TRUE(document->rearranged.empty());
    EXPECT_TRUE(document->sideFiles.empty());
}

// The flag holds back settings such as the unit, which stays 0 although the album says 2. The DPI
// is taken over regardless, and going from 300 to 200 marks the document as edited.
TEST_F(OpenPage, APageWithItsOwnSettingsKeepsThemButTakesTheAlbumDPI)
{
    album.getActiveAlbumPage(0)->setApplyAlbumManagerSettings(false);
    album.setAlbumUnit(2);
    album.setDPI(200);
    FakeDocument* document = open(0);
    EXPECT_EQ(canvas.getCanvasUnit(), 0);
    EXPECT_EQ(canvas.getDPI(), 200);
    EXPECT_TRUE(document->edited);
}

// With a cover the album's width of 1000 is that of a whole spread. Pages 2 and 3 share sheet 2
// and keep it, while page 1 on sheet 1 and page 4 on sheet 3 stand alone and get half, 500. The
// cover has its own size.
TEST_F(OpenPage, TheCanvasTakesTheSizeOfItsPlaceInAPanoramicAlbum)
{
    album.setIsPanaromic(true);
    album.setHasCoverPage(true);
    album.setAlbumFirstPgPosition(true);
    album.setNoOfPages(4); // sheets: cover, 1, 2, 3
    album.setCoverPageWidth(2200);
    album.setCoverPageHeight(700);
    // As the export run opens them: the canvas answers its own size, not the current cover's.
    services.controller->exporting = true;
    struct Case {
        int index;
        platform::Size target;
    };
    for (const Case& c :
         {Case{0, {2200, 700}}, Case{1, {500, 600}}, Case{2, {1000, 600}}, Case{3, {500, 600}}}) {
        // Puts the shared canvas back, so that each sheet starts from the album's size and not
        // from the one set for the sheet before.
        canvas.setCanvasSize({1000, 600});
        FakeDocument* document = open(c.index);
        EXPECT_EQ(canvas.getCanvasSize().width, c.target.width) << c.index;
        EXPECT_EQ(canvas.getCanvasSize().height, c.target.height) << c.index;
        // Only a canvas that really changes size is rearranged, once, and marked as edited. Sheet
        // 2 already fits and stays unedited.
        const bool changed = c.target.width != 1000.0;
        EXPECT_EQ(document->edited, changed) << c.index;
        EXPECT_EQ(document->rearranged.size(), changed ? 1u : 0u) << c.index;
    }
}

// Without a cover the album's width is that of a single page, so a spread needs two of them less
// the binding on each: 2 * (1000 - 20) = 1960.
TEST_F(OpenPage, SpreadsOfAnAlbumWithoutCoverAreTwoPagesLessTheBinding)
{
    album.setIsPanaromic(true);
    album.setNoOfPages(6); // the first page on the left: spreads 0 to 2
    album.setBindWidth(20);
    FakeDocument* document = open(0);
    EXPECT_EQ(canvas.getCanvasSize().width, 1960.0);
    ASSERT_EQ(document->rearranged.size(), 1u);
    // The first value recorded is the size before the change, from which the contents are
    // rearranged.
    EXPECT_EQ(document->rearranged[0].first.width, 1000.0);
    open(2);
    EXPECT_EQ(canvas.getCanvasSize().width, 1960.0);
    // The first page on the right (sheets 0 to 3): the lone last page keeps the page's size.
    album.setAlbumFirstPgPosition(true);
    open(1);
    EXPECT_EQ(canvas.getCanvasSize().width, 1960.0);
    // Six pages starting on the right make sheets 1, 2-3, 4-5 and 6. Sheet 3 is page 6 alone, so
    // the canvas goes back from 1960 to 1000 with no binding taken off.
    open(3);
    EXPECT_EQ(canvas.getCanvasSize().width, 1000.0);
}

// The .xbi file beside the page is read only because the host reports this export dialog; the
// ordinary opening tested above leaves it alone.
TEST_F(OpenPage, TheSlideShowExportReadsTheSideFile)
{
    services.host->exportDialog = 1;
    FakeDocument* document = open(3);
    ASSERT_EQ(document->sideFiles.size(), 1u);
    EXPECT_EQ(document->sideFiles[0].first, pageFile("Page004", ".xbi"));
    EXPECT_FALSE(document->sideFiles[0].second);
}

// The second request finds the panel already made and does not ask the host for another.
TEST_F(AlbumManager, TheInformationPanelIsMadeOnceAndClosedWithTheAlbum)
{
    jorv::test::FakeInfoPanel* made = nullptr;
    int makes = 0;
    services.host->makePanel = [&made, &makes] {
        ++makes;
        auto panel = std::make_unique<jorv::test::FakeInfoPanel>();
        // Only watches the panel: ownership passes on with the returned pointer.
        made = panel.get();
        return panel;
    };
    {
        // Lives in a block of its own so that its destructor has run before the last check.
        CAlbumManager withPanel;
        services.host->open = true;
        withPanel.onCreateShowInfoDlg();
        withPanel.onCreateShowInfoDlg();
        EXPECT_EQ(makes, 1);
        EXPECT_EQ(withPanel.oDlgSizePhoto(), made);
        EXPECT_FALSE(services.host->open);
        // Raised again so that the check after the block shows the work of the destructor and not
        // that of the creation.
        services.host->open = true;
    }
    EXPECT_FALSE(services.host->open);
}

// The version is the first value written. Restoring gives a new album with its starting values, 6
// and 0, and not the 7 and 9 that were set, so archiving alone does not carry an album's state
// over.
TEST(CAlbumManagerCoding, OnlyTheHeaderValuesAreWrittenAndNothingIsReadBack)
{
    CAlbumManager album;
    album.setVersion(7);
    album.setLastPageNo(9);
    platform::ArchiveWriter writer;
    album.encodeWithCoder(writer);
    platform::ArchiveReader reader(writer.data());
    // Reading moves the reader on, so the restoring call below starts behind the version.
    EXPECT_EQ(reader.decodeInt32(), 7);
    const auto restored = CAlbumManager::initWithCoder(reader);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->getVersion(), 6);
    EXPECT_EQ(restored->getLastPageNo(), 0);
}

} // namespace
