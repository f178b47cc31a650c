// Reading the album file: every value back as written, the album id, the project path of a moved
// folder, names that would leave the project folder, damaged files, and saving where the user may
// not write.
#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/QUBArchiver.h"
#include "QUBArchiving/QUBUnarchiver.h"
#include "TestFiles.h"

#include "../support/TestEnvironment.h"
#include "AlbumHostFakes.h"

#include "platform/Alert.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using jorv::test::readAll;
using jorv::test::writeAll;

using platform::Color;
using platform::Point;
using platform::Rect;

// Both end points come from the rectangle's corners, so Rect(0, 100, 3508, 1) gives a start of (0,
// 100) and an end of (3508, 101). Lock, direction, points and rectangle are all set, so a
// comparison after a round trip has a chosen value for each of them.
std::shared_ptr<GridLine> guide(int direction, bool locked, const Rect& rect)
{
    auto line = std::make_shared<GridLine>();
    line->setGirddLine_Direction(direction);
    line->setGridLineLock(locked ? 1 : 0);
    line->setGirddLine_Start_Point({rect.x(), rect.y()});
    line->setGirddLine_End_Point({rect.x() + rect.width(), rect.y() + rect.height()});
    line->setGirddLineRect(rect);
    return line;
}

// The null check must be an ASSERT because the lines after it dereference both guides. It leaves
// only this helper: the calling test records the failure and goes on with its next line.
void expectSameGuide(const GridLine* a, const GridLine* b)
{
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getGridLineLock(), b->getGridLineLock());
    EXPECT_EQ(a->getGirddLine_Direction(), b->getGirddLine_Direction());
    EXPECT_EQ(a->getGirddLine_Start_Point(), b->getGirddLine_Start_Point());
    EXPECT_EQ(a->getGirddLine_End_Point(), b->getGirddLine_End_Point());
    EXPECT_EQ(a->getGirddLineRect(), b->getGirddLineRect());
}

// Gives each test an empty album named Trip in a temporary folder, with the fake host and an alert
// recorder installed. The tests save the album through QUBArchiver, often change the bytes on
// disk, then load them with read() and compare the result, the alerts and the host's dialog size.
// Members are destroyed in reverse order, so the album goes first while the fakes are still
// installed.
class AlbumFileReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // The project folder is a level below the temporary root. A test can therefore rename the
        // whole folder, or put stray files beside it, and everything is still removed with the
        // root.
        folder = root.filePath(QStringLiteral("Albums"));
        ASSERT_TRUE(QDir().mkpath(folder));
        album.setProjPath(folder);
        album.setProjName(QStringLiteral("Trip"));
    }

    // The path follows from the project path and the project name given in SetUp, so it holds only
    // while the album keeps both.
    QString albumFile() const { return folder + QStringLiteral("/Trip.xlb"); }

    // A null result means the file was refused. The temporary byte array from toUtf8() lives until
    // the end of the full expression, so the pointer stays valid for the whole call.
    std::unique_ptr<CAlbumManager> read(const QString& path)
    {
        return QUBUnarchiver().unarchiveAlbum(path.toUtf8().constData());
    }

    // An album with every setting, page detail and list set to something a new one lacks.
    void fill()
    {
        album.setVersion(7);
        album.setDPI(300);
        album.setAlbumUnit(2);
        album.setAlbumHeight(2480);
        album.setAlbumWidth(3508);
        album.setAlbumLeftMargin(35);
        album.setAlbumTopMargin(40);
        album.setAlbumOutlineWidth(3);
        album.setDescription(QStringLiteral("A4 quer – Sommer"));
        album.setAlbumOutlineColor(Color(0.25f, 0.5f, 0.75f, 1.0f));
        // The file keeps only the whole part of this width: 1234.9 is written as 1234, cut and not
        // rounded, and that is the value the round trip expects back.
        album.getPageSettings().setCoverPageWidth(1234.9f);
        album.setCoverPageHeight(900);
        album.setCoverPageLeftMargin(11);
        album.setCoverPageTopMargin(12);
        album.setCenterMargin(13);
        album.setCoverPageStyle(QStringLiteral("Linen"));
        album.setCoverPageType(QStringLiteral("Hard"));
        album.setIsCoverPage(true);
        album.setAlbumCode(QStringLiteral("ALB-7"));
        album.setAlbumFirstPgPosition(true);
        album.setIsPanaromic(true);
        album.setNoOfPages(20);
        album.setNoOfCopies(2);
        // This value does not survive unchanged. The file holds two decimals, so 12.345 becomes
        // 12.35, and the value read back must be compared with 12.35 and not with the album's own.
        album.setSpineWidth(12.345f);
        album.setBindWidth(4.5f);
        album.setAlbumType(QStringLiteral("Photo book"));
        album.setfJPEGQuality(0.8f);
        album.setBarCodeX(1.25f);
        album.setBarCodeY(2.5f);
        album.setBarCodeWidth(30);
        album.setBarCodeHeight(10);
        album.setBarCodePath(QStringLiteral("/codes/bar.png"));
        album.setHasCoverPage(true);

        for (int i = 0; i < 3; ++i)
            album.addActiveDoc(nullptr, i);
        // A new page applies the album manager's settings, so false on one page shows that the
        // flag was read from the file and not left at its default.
        album.getActiveAlbumPage(1)->setApplyAlbumManagerSettings(false);
        // The two guides differ in direction, lock and shape, so mixing them up or losing their
        // order shows in the comparison. Pages 0 and 2 stay without guides and cover the empty
        // list.
        album.getActiveAlbumPage(1)->addActivePageGridLine(guide(1, true, Rect(0, 100, 3508, 1)));
        album.getActiveAlbumPage(1)->addActivePageGridLine(guide(2, false, Rect(50, 0, 1, 2480)));
        album.setActivePg(2, false);
        // Each pair is an index and a photo count. The zero count for index 1 has to come back as
        // an entry of its own, and the three counts add up to the 10 set as the album's total
        // further down.
        album.getNoOfPhotos() = {{0, 3}, {1, 0}, {2, 7}};
        // The same photo is added twice and a second path is added with the other flag value, so
        // the file list and the unique photo list are both compared for input that holds a repeat.
        album.addToFileList(QStringLiteral("/photos/a.jpg"), true);
        album.addToFileList(QStringLiteral("/photos/a.jpg"), true);
        album.addToFileList(QStringLiteral("/clips/star.png"), false);
        for (const char* favourite : {"/photos/a.jpg", "/photos/b.jpg", "/photos/c.jpg"})
            album.addFileToFavPhotoList(QString::fromLatin1(favourite));
        album.addAlbumGridLine(guide(1, false, Rect(0, 1240, 3508, 1)));
        album.appendOrReplaceTemplate(QStringLiteral("Wedding/2"),
                                      folder + QStringLiteral("/Trip/Page002.xpg"), 0);
        album.appendOrReplaceTemplate(QStringLiteral("Travel/1"),
                                      folder + QStringLiteral("/Trip/Page003.xpg"), 0);
        album.setNoOfPhotos(10);
        // An album file without this flag is read as true, so only false can prove that the stored
        // value was used.
        album.setReExportFlag(false);
        // The new-album dialog's size lives in the host and not in the album. Saving takes it from
        // there and reading puts it back, so it has to be set before the album is archived.
        services.host->dialogWidth = 3508;
        services.host->dialogHeight = 2480;
    }

    jorv::test::albumfakes::Installed services;
    platform::AlertTestHook alerts;
    QTemporaryDir root;
    QString folder;
    CAlbumManager album;
};

TEST_F(AlbumFileReader, RoundTripKeepsEverythingAndWritesTheSameBytes)
{
    fill();
    ASSERT_TRUE(QUBArchiver().archiveAlbum(album));
    const QByteArray written = readAll(albumFile());
    EXPECT_TRUE(written.contains("<SpineWidth>12.35</SpineWidth>"));
    EXPECT_TRUE(written.contains("<CoverPageWidth>1234</CoverPageWidth>"));
    // Clearing the host's size here means that the 3508 and 2480 checked after reading can only
    // have come from the file. The comparison of the rewritten text at the end depends on this
    // restored size as well.
    services.host->dialogWidth = services.host->dialogHeight = 0;

    const auto back = read(albumFile());
    ASSERT_TRUE(back);
    EXPECT_EQ(alerts.count(), 0);
    EXPECT_EQ(back->getVersion(), 7);
    EXPECT_EQ(back->getDPI(), 300);
    EXPECT_EQ(back->getAlbumUnit(), 2);
    EXPECT_EQ(back->getAlbumHeight(), 2480);
    EXPECT_EQ(back->getAlbumWidth(), 3508);
    EXPECT_EQ(back->getAlbumLeftMargin(), 35);
    EXPECT_EQ(back->getAlbumTopMargin(), 40);
    EXPECT_EQ(back->getAlbumOutlineWidth(), 3);
    EXPECT_EQ(back->getDescription(), album.getDescription());
    EXPECT_EQ(back->getAlbumOutlineColor(), album.getAlbumOutlineColor());
    // The album in memory still holds 1234.9, so the expected value is the written one.
    EXPECT_EQ(back->coverPageWidth(), 1234.0f);
    EXPECT_EQ(back->coverPageHeight(), 900.0f);
    EXPECT_EQ(back->coverPageLeftMargin(), 11);
    EXPECT_EQ(back->coverPageTopMargin(), 12);
    EXPECT_EQ(back->centerMargin(), 13);
    EXPECT_EQ(back->getCoverPageStyle(), QStringLiteral("Linen"));
    EXPECT_EQ(back->getCoverPageType(), QStringLiteral("Hard"));
    EXPECT_TRUE(back->isCoverPage());
    EXPECT_EQ(back->getAlbumCode(), QStringLiteral("ALB-7"));
    EXPECT_EQ(back->getProjectName(), QStringLiteral("Trip"));
    EXPECT_EQ(back->get_LBM_ParentPath(), folder);
    EXPECT_TRUE(back->getAlbumFirstPgPosition());
    EXPECT_TRUE(back->isPanaromic());
    EXPECT_EQ(back->noOfPages(), 20);
    EXPECT_EQ(back->noOfCopies(), 2);
    // Reading gives the rounded 12.35. Writing that again gives the same text, which is why the
    // second pass can match the first byte for byte.
    EXPECT_FLOAT_EQ(back->spineWidth(), 12.35f);
    EXPECT_FLOAT_EQ(back->bindWidth(), 4.5f);
    EXPECT_EQ(back->albumType(), QStringLiteral("Photo book"));
    EXPECT_FLOAT_EQ(back->fJPEGQuality(), 0.8f);
    EXPECT_FLOAT_EQ(back->barCodeX(), 1.25f);
    EXPECT_FLOAT_EQ(back->barCodeY(), 2.5f);
    EXPECT_FLOAT_EQ(back->barCodeWidth(), 30.0f);
    EXPECT_FLOAT_EQ(back->barCodeHeight(), 10.0f);
    EXPECT_EQ(back->barCodePath(), QStringLiteral("/codes/bar.png"));
    EXPECT_TRUE(back->hasCoverPage());

    // The loop below indexes both albums up to 2, so a wrong page count has to end the test here.
    ASSERT_EQ(back->getNoOfAlbumPages(), 3);
    for (int i = 0; i < 3; ++i) {
        const CActiveAlbumPage* page = back->getActiveAlbumPage(i);
        const CActiveAlbumPage* original = album.getActiveAlbumPage(i);
        EXPECT_EQ(page->getAlbumPageName(), original->getAlbumPageName()) << i;
        EXPECT_EQ(page->applyAlbumManagerSettings(), original->applyAlbumManagerSettings()) << i;
        EXPECT_EQ(page->m_ptrDoc(), nullptr) << i; // closed
        EXPECT_TRUE(page->isNew()) << i;
        // Equal counts are required before the guides are compared in pairs, because an index past
        // the end gives a null guide.
        ASSERT_EQ(page->getPageGridLinesCount(), original->getPageGridLinesCount()) << i;
        for (int g = 0; g < page->getPageGridLinesCount(); ++g)
            expectSameGuide(page->getGridLineObject(g).get(), original->getGridLineObject(g).get());
    }
    EXPECT_EQ(back->getNoOfPhotos(), album.getNoOfPhotos());
    EXPECT_EQ(back->getFileList(), album.getFileList());
    EXPECT_EQ(back->getUniquePhotoList(), album.getUniquePhotoList());
    // The count is asserted first so that the three positions read below exist in the album that
    // was loaded.
    ASSERT_EQ(back->getNoFavPhotosInAlbum(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(back->getAtOfFavFileName(i), album.getAtOfFavFileName(i))
            << "favourites keep their order";
    ASSERT_EQ(back->getAlbumGridLinesCount(), 1);
    expectSameGuide(back->getGridLineObject(0).get(), album.getGridLineObject(0).get());
    EXPECT_EQ(back->getTemplateArr(), album.getTemplateArr());
    EXPECT_EQ(back->getAtForTemplateIndication(false, 1),
              album.getAtForTemplateIndication(false, 1));
    EXPECT_EQ(back->getNoOfPhotosUsedInAlbum(), 10);
    EXPECT_EQ(back->getLastPageNo(), 3);
    EXPECT_FALSE(back->getReExportFlag());
    EXPECT_EQ(services.host->dialogWidth, 3508);
    EXPECT_EQ(services.host->dialogHeight, 2480);

    // Writing the loaded album again must reproduce the file exactly. This also catches a lost
    // value that none of the getters above compares, and any change in the order of elements.
    EXPECT_EQ(QByteArray::fromStdString(QUBArchiver::albumText(*back)), written);
}

TEST_F(AlbumFileReader, TheAlbumIdDecides)
{
    // The album is saved without fill(), so this also shows that an album with no pages is valid.
    // Its bytes are the base into which each case puts another id.
    ASSERT_TRUE(QUBArchiver().archiveAlbum(album));
    const QByteArray good = readAll(albumFile());
    ASSERT_TRUE(read(albumFile()));
    // The id must be the number 9001, but only its leading digits count: 9001abc is accepted,
    // while 9002 and an empty element are refused with an alert.
    const struct {
        const char* id;
        bool album;
        bool alert;
    } cases[] = {
        {"<AlbumID>9002</AlbumID>", false, true},
        {"<AlbumID></AlbumID>", false, true},
        {"<AlbumID>9001abc</AlbumID>", true, false},
        {"<Other>9001</Other>", true, false}, // the first child is the id whatever its name
    };
    for (const auto& c : cases) {
        QByteArray bytes = good;
        bytes.replace("<AlbumID>9001</AlbumID>", c.id);
        writeAll(albumFile(), bytes);
        // The recorder keeps the alerts of earlier cases, so each case compares against the count
        // taken just before its own read.
        const int before = alerts.count();
        EXPECT_EQ(read(albumFile()) != nullptr, c.album) << c.id;
        // An ASSERT, because the lines below take the last record, which has to exist and belong
        // to this read.
        ASSERT_EQ(alerts.count(), before + (c.alert ? 1 : 0)) << c.id;
        if (c.alert) {
            const platform::AlertRecord alert = alerts.records().back();
            EXPECT_EQ(alert.request.style, platform::AlertStyle::Critical);
            EXPECT_EQ(alert.request.titleKey, QStringLiteral("Error"));
            EXPECT_EQ(alert.request.textKey, QStringLiteral("IDS_ERR_OPENALBUM"));
            EXPECT_EQ(alert.request.defaultButtonKey, QStringLiteral("OK"));
            // The message offers a single button: with the album refused there is no second choice
            // to make.
            EXPECT_TRUE(alert.request.alternateButtonKey.isEmpty());
        }
    }
    // Root and album manager are the first elements whatever their names; an album manager
    // without children is no album.
    writeAll(albumFile(),
             "<?xml version=\"1.0\" ?><A><M><Id>9001</Id><ProjectSetting><Name>Trip</Name>"
             "</ProjectSetting></M></A>");
    EXPECT_TRUE(read(albumFile()));
    // The XML is well formed but there is no id element to examine. This is refused silently,
    // unlike a wrong id, which raises the alert.
    writeAll(albumFile(), "<?xml version=\"1.0\" ?><Album><AlbumManager/></Album>");
    const int before = alerts.count();
    EXPECT_FALSE(read(albumFile()));
    EXPECT_EQ(alerts.count(), before);
}

TEST_F(AlbumFileReader, DamagedFilesAreRefusedAndLeftAsTheyWere)
{
    // A full album makes the truncated case end in the middle of real content.
    fill();
    ASSERT_TRUE(QUBArchiver().archiveAlbum(album));
    const QByteArray good = readAll(albumFile());
    // The cases go from a file cut in half, through a declaration with no root element and a file
    // of no bytes, to raw bytes and a closing tag that does not match. The length 9 covers the
    // whole garbage string, including the bytes that are not text.
    const struct {
        const char* what;
        QByteArray bytes;
        bool alert;
    } cases[] = {
        {"truncated", good.left(good.size() / 2), true},
        {"cut after the declaration", good.left(good.indexOf("<Album")), true},
        {"empty", QByteArray(), true},
        {"garbage", QByteArray("\x01\x02<<>>&&\xff", 9), true},
        {"unbalanced",
         "<?xml version=\"1.0\" ?><Album><AlbumManager><AlbumID>9001</AlbumManager></Album>", true},
    };
    for (const auto& c : cases) {
        const QString path = root.filePath(QStringLiteral("damaged.xlb"));
        writeAll(path, c.bytes);
        const int before = alerts.count();
        EXPECT_FALSE(read(path)) << c.what;
        EXPECT_EQ(alerts.count(), before + (c.alert ? 1 : 0)) << c.what;
        // Refusing must not repair, truncate or rewrite the file: the user's damaged album stays
        // on disk byte for byte.
        EXPECT_EQ(readAll(path), c.bytes) << c.what;
    }
    // A missing file, a folder and a pipe give no album and no message, and never block.
    const int before = alerts.count();
    EXPECT_FALSE(read(root.filePath(QStringLiteral("missing.xlb"))));
    EXPECT_FALSE(read(folder));
    // No process ever opens this pipe for writing, so a plain blocking open for reading would wait
    // forever and hang the test. The reader has to turn away anything that is not a regular file
    // before it waits on it.
    ASSERT_EQ(::mkfifo(root.filePath(QStringLiteral("fifo.xlb")).toUtf8().constData(), 0600), 0);
    EXPECT_FALSE(read(root.filePath(QStringLiteral("fifo.xlb"))));
    EXPECT_FALSE(QUBUnarchiver().unarchiveAlbum(nullptr));
    // None of the four reads above may raise an alert, so the count is the one taken before them.
    EXPECT_EQ(alerts.count(), before);
}

TEST_F(AlbumFileReader, AMovedFolderIsFoundWhereItLies)
{
    fill();
    ASSERT_TRUE(QUBArchiver().archiveAlbum(album));
    const QString moved = root.filePath(QStringLiteral("Elsewhere"));
    // The rename moves the album file together with its folder, but the path stored inside the
    // file still names the old place.
    ASSERT_TRUE(QDir().rename(folder, moved));
    const auto back = read(moved + QStringLiteral("/Trip.xlb"));
    ASSERT_TRUE(back);
    // The folder in which the file was found wins over the stored path. Page paths are built from
    // it, so keeping the old one would send every page look-up to a folder that is gone.
    EXPECT_EQ(back->get_LBM_ParentPath(), moved);
    EXPECT_EQ(back->getPagePath(0, QStringLiteral(".xpg")),
              moved + QStringLiteral("/Trip/Page001.xpg"));

    // Letter case names another folder on this file system: the folder of the file holds.
    QByteArray bytes = readAll(moved + QStringLiteral("/Trip.xlb"));
    // The stored path now becomes the true folder in capitals. A comparison that ignores case
    // would take the two for the same folder and keep the wrong spelling, which does not exist
    // here.
    bytes.replace(folder.toUtf8(), moved.toUpper().toUtf8());
    writeAll(moved + QStringLiteral("/Trip.xlb"), bytes);
    EXPECT_EQ(read(moved + QStringLiteral("/Trip.xlb"))->get_LBM_ParentPath(), moved);
}

TEST_F(AlbumFileReader, NamesThatLeaveTheProjectFolderAreRefused)
{
    // Two pages give the file Page001 at index 0 and Page002 at index 1, the texts that the
    // replacements below look for.
    for (int i = 0; i < 2; ++i)
        album.addActiveDoc(nullptr, i);
    ASSERT_TRUE(QUBArchiver().archiveAlbum(album));
    const QByteArray good = readAll(albumFile());
    // What "../x" would reach from the folder of pages.
    const QString outside = folder + QStringLiteral("/x.xpg");
    writeAll(outside, "keep");
    // One byte more than a page or project name may have: the album could never be saved.
    const QByteArray tooLong(CActiveAlbumPage::kMaxNameBytes + 1, 'n');
    // Each row makes one replacement in a valid file. Changing index 1 to 2 leaves place 1 without
    // a page, and changing index 0 to -1 leaves place 0 without one. Giving the second page the
    // name Page001 would make both pages share one page file. One bad name refuses the whole
    // album, not just that page.
    const struct {
        const char* what;
        QByteArray from;
        QByteArray to;
    } cases[] = {
        {"page ../x", "<AlbumPageName>Page002</AlbumPageName>",
         "<AlbumPageName>../x</AlbumPageName>"},
        {"page ..", "<AlbumPageName>Page002</AlbumPageName>", "<AlbumPageName>..</AlbumPageName>"},
        {"page .", "<AlbumPageName>Page002</AlbumPageName>", "<AlbumPageName>.</AlbumPageName>"},
        {"page a/b", "<AlbumPageName>Page002</AlbumPageName>",
         "<AlbumPageName>a/b</AlbumPageName>"},
        {"page /x", "<AlbumPageName>Page002</AlbumPageName>", "<AlbumPageName>/x</AlbumPageName>"},
        {"empty page name", "<AlbumPageName>Page002</AlbumPageName>",
         "<AlbumPageName></AlbumPageName>"},
        {"page without name", "<AlbumPageName>Page002</AlbumPageName>", ""},
        {"project ..", "<Name>Trip</Name>", "<Name>..</Name>"},
        {"project ../Trip", "<Name>Trip</Name>", "<Name>../Trip</Name>"},
        {"empty project name", "<Name>Trip</Name>", "<Name />"},
        {"page indexes with a gap", "<Index>1</Index>", "<Index>2</Index>"},
        {"negative page index", "<Index>0</Index>", "<Index>-1</Index>"},
        {"two pages of one name", "<AlbumPageName>Page002</AlbumPageName>",
         "<AlbumPageName>Page001</AlbumPageName>"},
        {"page name too long for a file", "<AlbumPageName>Page002</AlbumPageName>",
         "<AlbumPageName>" + tooLong + "</AlbumPageName>"},
        {"project name too long for a file", "<Name>Trip</Name>", "<Name>" + tooLong + "</Name>"},
    };
    for (const auto& c : cases) {
        QByteArray bytes = good;
        // If the text to replace were absent, the file would stay valid and the row would test
        // nothing, so the test stops here and names the row.
        ASSERT_TRUE(bytes.contains(c.from)) << c.what;
        bytes.replace(c.from, c.to);
        writeAll(albumFile(), bytes);
        const int before = alerts.count();
        EXPECT_FALSE(read(albumFile())) << c.what;
        ASSERT_EQ(alerts.count(), before + 1) << c.what;
        EXPECT_EQ(alerts.records().back().request.textKey, QStringLiteral("IDS_ERR_OPENALBUM"))
            << c.what;
        // The file must still hold the changed bytes: the reader neither corrects a bad name nor
        // saves the album on its own.
        EXPECT_EQ(readAll(albumFile()), bytes) << c.what;
    }
    // This file lies where a page named ../x would point, so its unchanged content shows that no
    // refused name led to a write there.
    EXPECT_EQ(readAll(outside), "keep");
    // The refused file did not change the new-album dialog either.
    EXPECT_EQ(services.host->dialogWidth, 0);
}

TEST_F(AlbumFileReader, FileOrderRulesOfTheReader)
{
    // Settings groups: the first child is the DPI and the project name whatever its name; the
    // pages are placed by their index in any order; empty list entries are skipped.
    writeAll(albumFile(), R"(<?xml version="1.0" encoding="utf-8" ?>
<Album><AlbumManager><AlbumID>9001</AlbumID>
<PageSetting><Unit>2</Unit><Width>800</Width><LeftMargin>-12.9</LeftMargin></PageSetting>
<ProjectSetting><Title>Trip</Title><NoOfPages>4</NoOfPages></ProjectSetting>
<ActiveAlbumPages>
<AlbumPage><Index>1</Index><PgDtls><AlbumPageName>B</AlbumPageName></PgDtls></AlbumPage>
<AlbumPage><PgDtls><AlbumPageName>skipped: no index</AlbumPageName></PgDtls></AlbumPage>
<AlbumPage><Index>0</Index><PgDtls><ApplyAlbumMngrStngs>false</ApplyAlbumMngrStngs>
<AlbumPageName>A</AlbumPageName></PgDtls></AlbumPage>
<AlbumPage><Index>2</Index></AlbumPage>
</ActiveAlbumPages>
<TemplateList><TemplateFileName></TemplateFileName><TemplateFileName>T</TemplateFileName></TemplateList>
<FavoritePhotoList><FavPhFileName>/b.jpg</FavPhFileName><FavPhFileName/><FavPhFileName>/a.jpg</FavPhFileName></FavoritePhotoList>
<NoOfPhotoList><NoOfPhotos><Index>1</Index><Count>4</Count></NoOfPhotos><NoOfPhotos><Index>0</Index></NoOfPhotos></NoOfPhotoList>
<AlbumGridLines><AlbumGridLine><GridDirection>2</GridDirection></AlbumGridLine><AlbumGridLine/></AlbumGridLines>
<PageWidth>640</PageWidth>
</AlbumManager></Album>)");
    // While the host reports an import, reading an album must leave the dialog's size alone. The
    // same file is read again below with the flag off.
    services.host->importing = true;
    const auto back = read(albumFile());
    ASSERT_TRUE(back);
    // The first child of the page settings is a Unit element holding 2, and it is taken as the
    // DPI. The unit itself therefore keeps its default of 0.
    EXPECT_EQ(back->getDPI(), 2);
    EXPECT_EQ(back->getAlbumUnit(), 0);
    EXPECT_EQ(back->getAlbumWidth(), 800);
    // The fraction is cut towards zero: -12.9 gives -12, where rounding down would give -13.
    EXPECT_EQ(back->getAlbumLeftMargin(), -12);
    EXPECT_EQ(back->getProjectName(), QStringLiteral("Trip"));
    EXPECT_EQ(back->noOfPages(), 4);
    // Of the four page elements, the one without an index and the one without page details are
    // dropped. Those left have indexes 1 and 0, which fill the places without a gap, so the album
    // is accepted.
    ASSERT_EQ(back->getNoOfAlbumPages(), 2);
    EXPECT_EQ(back->getPageNameFromLst(0), QStringLiteral("A"));
    EXPECT_TRUE(back->getActiveAlbumPage(0)->applyAlbumManagerSettings()); // only after the name
    EXPECT_EQ(back->getPageNameFromLst(1), QStringLiteral("B"));
    // The empty first entry is skipped and only T is counted.
    EXPECT_EQ(back->getSizeForTemplateIndication(true), 1);
    // Favourite paths come back in capitals, so /b.jpg is compared as /B.JPG. The empty entry
    // between the two is skipped and the file's order is kept.
    EXPECT_EQ(back->getAtOfFavFileName(0), QStringLiteral("/B.JPG"));
    EXPECT_EQ(back->getAtOfFavFileName(1), QStringLiteral("/A.JPG"));
    // The entry for index 0 has no count and is left out, so it does not turn into a zero.
    EXPECT_EQ(back->getNoOfPhotos(), (CAlbumManager::PhotoCounts{{1, 4}}));
    // Unlike the empty list entries above, an empty guide element still produces a guide, one with
    // default values.
    ASSERT_EQ(back->getAlbumGridLinesCount(), 2);
    EXPECT_EQ(back->getGridLineObject(0)->getGirddLine_Direction(), 2);
    EXPECT_EQ(back->getGridLineObject(1)->getGirddLineRect(), GridLine().getGirddLineRect());
    // The file names no version and no re-export flag, so both take the values of a new album.
    EXPECT_EQ(back->getVersion(), CAlbumManager::kNewAlbumVersion);
    EXPECT_TRUE(back->getReExportFlag());
    EXPECT_EQ(services.host->dialogWidth, 0); // pages are being imported
    services.host->importing = false;
    ASSERT_TRUE(read(albumFile()));
    // With the import over, the same PageWidth element now reaches the dialog.
    EXPECT_EQ(services.host->dialogWidth, 640);
    EXPECT_EQ(QUBUnarchiver::getGridLineFromElem(nullptr), nullptr);
}

TEST_F(AlbumFileReader, ANewPageNeverTakesTheNameOfAnExistingOne)
{
    for (int i = 0; i < 3; ++i)
        album.addActiveDoc(nullptr, i);
    // The renamed page leaves a hole among the numbered names, so neither the number of such names
    // nor their position gives the highest number in use.
    album.getActiveAlbumPage(1)->setAlbumPageName(QStringLiteral("Cover"));
    ASSERT_TRUE(QUBArchiver().archiveAlbum(album));
    QByteArray bytes = readAll(albumFile());
    // The file now claims that 1 was the last number, although a page with a higher number exists.
    bytes.replace("<LastPageNo>3</LastPageNo>", "<LastPageNo>1</LastPageNo>");
    writeAll(albumFile(), bytes);
    const auto back = read(albumFile());
    ASSERT_TRUE(back);
    // The reader raises the stored number to the highest one found among the page names. Trusting
    // the 1 would sooner or later give a new page the name of an existing one, and both would
    // share a file.
    EXPECT_EQ(back->getLastPageNo(), 3);
    back->addActiveDoc(nullptr, 3);
    EXPECT_EQ(back->getPageNameFromLst(3), CAlbumManager::getPageName(3));
}

// Root passes every permission check, so the save into a read-only folder runs as an ordinary
// user in a child, which works in the folder by relative paths.
TEST_F(AlbumFileReader, SavingIntoAReadOnlyFolderFailsAndKeepsTheOldFile)
{
    fill();
    // A relative project path makes the save depend on the current folder, so the child needs no
    // access to the private temporary folders above it.
    album.setProjPath(QStringLiteral("."));
    ASSERT_EQ(QDir::setCurrent(folder), true);
    ASSERT_TRUE(album.saveProject());
    // From here the path "." no longer means the project folder for this process. The child is
    // handed that folder explicitly.
    ASSERT_TRUE(QDir::setCurrent(root.path()));
    const QByteArray before = readAll(albumFile());
    // The user may write the file itself: only the folder stands in the way.
    ASSERT_EQ(::chmod(albumFile().toUtf8().constData(), 0666), 0);
    // The change makes the album differ from the file, so a save that went through would show in
    // the bytes.
    album.setDescription(QStringLiteral("changed"));

    // Without write permission on the folder, no entry can be created, renamed or removed in it,
    // while reading and entering it still work.
    ASSERT_EQ(::chmod(folder.toUtf8().constData(), 0555), 0);
    // The child reports through its return value: 0 means the save was refused as expected, 1 that
    // the folder was writable after all, and 2 that the save succeeded.
    const int refused = jorv::test::runAsOrdinaryUser(folder, [this] {
        if (::access(".", W_OK) == 0)
            return 1; // the folder would not stop this user
        return album.saveProject() ? 2 : 0;
    });
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(readAll(albumFile()), before);
    // Hidden files are counted too, so a temporary file left behind by the failed save would make
    // this 2.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // The same save now runs with the folder opened to everyone. Its success shows that the
    // permission alone caused the refusal.
    ASSERT_EQ(::chmod(folder.toUtf8().constData(), 0777), 0);
    const int saved = jorv::test::runAsOrdinaryUser(folder,
                                                    [this] { return album.saveProject() ? 0 : 1; });
    ::chmod(folder.toUtf8().constData(), 0700);
    EXPECT_EQ(saved, 0);
    EXPECT_TRUE(readAll(albumFile()).contains("<PageDesc>changed</PageDesc>"));
}

} // namespace
